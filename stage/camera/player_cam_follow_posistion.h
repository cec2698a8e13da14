// The point on the player that the stage camera follows. Normally the player's
// position plus an offset that eases back to its default; during a pole move it
// travels to the pole's target on its own; fixed, it stays where it was put.
#pragma once

#include "engine/core/object.h"
#include "engine/math/vector.h"

namespace engine {
class Archive;
}

class IStagePlayer;

class PlayerCamFollowPosistion : public engine::Component {
public:
    enum class State : int { Normal = 0, PoleMove = 1, Fix = 2 };

    void Start() override;
    void Serialize(engine::Archive& ar);

    void UpdatePos(const IStagePlayer& player, float deltaTime);
    // A hair line to a pole starts; target is the pole's camera point.
    void BeginPoleKenobashi(engine::Vector3 target);
    // The player pulls itself up: both axes arrive together from here.
    void BeginPolePull();
    void EndPoleMove();
    void BeginFixPos(engine::Vector3 pos);
    void EndFixPos();

    engine::Vector3 followPos() const { return _followPos; }
    bool calcIdealYSelf() const { return _calcIdealYSelf; }
    void SetCalcIdealYSelf(bool v) { _calcIdealYSelf = v; }
    State state() const { return _state; }

    // Moves cur toward target by at most delta, without overshooting.
    static float ToTarget(float target, float cur, float delta);

    float _moveSpdKenobashi = 10.0f;
    float _minKenobashiMoveDuration = 0.3f;
    float _moveOfsSpd = 2.0f;

private:
    void UpdateStatePoleMove(float deltaTime);
    void EnsureStarted();

    bool _calcIdealYSelf = false;
    float _actualMoveSpdXKenobashi = 0.0f;
    float _actualMoveSpdYKenobashi = 0.0f;
    engine::Vector3 _defaultLocalPos;
    engine::Vector3 _followPos;
    engine::Vector3 _kenobashiTrgPos;
    engine::Vector3 _curLocalPos;
    State _state = State::Normal;
    bool _started = false;
};
