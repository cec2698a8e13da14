// A pooled bubble of the boss crab: shot from the boss's shot point towards the
// player, it rises linearly with the distance closed so that it reaches its
// target height at the player's x; any contact hurts the player with water
// damage and bursts it; left far enough behind the player it vanishes silently.
#pragma once

#include <string>
#include <vector>

#include "data/master/mst_enemy_data.h"
#include "engine/anim/animation_curve.h"
#include "engine/core/object.h"
#include "engine/math/vector.h"
#include "engine/rx/subscription.h"

namespace engine {
class Archive;
class ParticleSystem;
class Rigidbody2D;
}  // namespace engine

class EnemyCollision;
class IStagePlayer;

class EnemyBossCrabBubbleParam {
public:
    float _targetY = 0.0f;
    engine::AnimationCurve _moveSpdXRatioCurve = engine::AnimationCurve::Linear(0.0f, 1.0f, 1.0f, 1.0f);
    float _spdRatioAnimDuration = 0.0f;
    float _moveSpdXBase = 0.0f;
    float _deleteDistX = 0.0f;
    void Serialize(engine::Archive& ar);
};

class EnemyBossCrabBubbleShotPattern {
public:
    enum class Dir : int { Up = 0, Side = 1 };
    float _shotInterval = 0.0f;
    std::vector<Dir> _shotTable;
    void Serialize(engine::Archive& ar);
};

class EnemyBossCrabBubble : public engine::Component {
public:
    enum class State : int { None = 0, Shot = 1, WaitBreakEffectEnd = 2 };

    void Shot(const IStagePlayer* player, const EnemyBossCrabBubbleParam* param, const MstEnemyData::Param& enemyParam,
              engine::Vector2 position);
    void Break(bool force);
    // One frame of flight (the component's Update with the frame time).
    void Step(float dt);
    State state() const { return _state; }
    float addYPer1m() const { return _addYPer1m; }

    void Start() override;
    void Update() override;
    void Serialize(engine::Archive& ar);

private:
    void OnHit();
    void Place(engine::Vector2 p);

    State _state = State::None;
    const EnemyBossCrabBubbleParam* _param = nullptr;
    const IStagePlayer* _player = nullptr;
    float _timeForSpdRatioAnm = 0.0f;
    float _distXAtShot = 0.0f;
    float _shotPosY = 0.0f;
    float _addYPer1m = 0.0f;
    engine::Ref<engine::Rigidbody2D> _rigidBody;
    engine::Ref<EnemyCollision> _enemyCollision;
    engine::Ref<engine::GameObject> _ballRoot;
    engine::Ref<engine::ParticleSystem> _breakEffect;
    MstEnemyData::Param _enemyParam;
    engine::rx::Subscription _onHit;
};
