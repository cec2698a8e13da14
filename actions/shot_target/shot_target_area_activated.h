// Hand-written shot targets that wake when Pom's body box enters an area: a
// mermaid leaping through the waves, a flying hero and a sleeper falling out of
// a hammock.
#pragma once

#include <string>

#include "actions/shot_target/shot_target_hand_written.h"
#include "engine/anim/animation_curve.h"
#include "engine/fx/particle_system.h"
#include "foundation/nu/nu_math.h"
#include "stage/field/i_movable_object.h"
#include "stage/gimmick/parabola_2d.h"

// True when the player's body box overlaps `area` in x and y (touching not included).
bool PlayerBoxMeets(const Player* player, const Nu::Math::AABB& area);

struct ShotTargetMermaidParam {
    float _moveSpeedOffset = 0.0f;
    float _jumpDistance = 1.0f;
    float _jumpTop = 0.0f;
    float _moveDirAngleApplyRatio = 0.0f;
    void Serialize(engine::Archive& ar);
    // Being const, it can judge the tuning but not repair it. The verdict is the return value, and
    // the text for the caller comes back through `reason`.
    bool Validate(std::string& reason) const;
};

class ShotTargetMermaid : public ShotTargetHandWritten, public IMovableObject {
public:
    // The numbers are fixed explicitly and waiting is 0, the value `_state` starts with.
    enum class State : int { WaitForActivate = 0, Move = 1 };

    void OnCreate() override;
    void Start() override;
    void Update() override;
    void Relocate() override;
    void OnHitBullet(OnHitEffectInfo& info) override;
    bool Deletable(const engine::Camera* camera) const override;
    void Serialize(engine::Archive& ar);
    // Stores the pointer alone and copies nothing, so the tuning must outlive the mermaid or be
    // replaced by another call. Null is accepted here and is also the starting value.
    void SetParam(const ShotTargetMermaidParam* p) { _param = p; }

    State state() const { return _state; }
    // Returned by value, as is `splashPos()`, so a caller gets a snapshot and cannot shift the
    // leap through it.
    engine::Vector2 moveBasePosition() const { return _moveBasePosition; }
    engine::Vector3 splashPos() const { return _splashPos; }

private:
    // Seconds of one leap; 0 when the speeds give none.
    float LeapDuration() const;
    void Move(float dt);

    std::string _paramPath;
    // Read through a const pointer: several mermaids may share one tuning object, and none of them
    // can change it from here.
    const ShotTargetMermaidParam* _param = nullptr;
    engine::Ref<VolumeAABB> _activateArea;
    engine::Ref<engine::ParticleSystem> _beforeSplash;
    engine::Ref<engine::ParticleSystem> _afterSplash;
    State _state = State::WaitForActivate;
    float _time = 0.0f;
    engine::Vector2 _moveBasePosition;
    Nu::Math::AABB _activateAreaAABB;
    engine::Vector3 _splashPos;
};

// Shared tuning of every flying hero, "Game/Param/HeroParamObj".
struct HeroParamObj {
    static constexpr const char* ASSET_PATH = "Game/Param/HeroParamObj";
    float _moveSpdXOfs = 2.0f;
    int _happyAmout = 0;
    float moveSpdXOfs() const { return _moveSpdXOfs; }
    int happyAmount() const { return _happyAmout; }
    void Serialize(engine::Archive& ar);
};

// Has two states and starts in Wait. Its tuning comes from two places: the fields below belong to
// one hero, while `_Param` is common to the class.
class ShotTargetFlyingMan : public ShotTargetHandWritten {
public:
    enum class State : int { Wait = 0, Go = 1 };

    void OnCreate() override;
    void Start() override;
    void Update() override;
    void Relocate() override;
    void OnHitBullet(OnHitEffectInfo& info) override;
    int happyAmount() const override;
    void Serialize(engine::Archive& ar);

    // Read-only view of the state; this class offers no public setter, unlike the hammock with its
    // `ChangeState()`.
    State state() const { return _state; }

private:
    engine::Ref<VolumeAABB> _activateArea;
    engine::Ref<engine::GameObject> _fitEffectAttachTrg;
    float _fitPostMoveSpdRateAnmTime = 1.0f;
    engine::AnimationCurve _fitPostMoveSpdRateAnmCurve;
    State _state = State::Wait;
    bool _enableMoveSpdAnm = false;
    float _elapsedFitTime = 0.0f;
    Nu::Math::AABB _activateAreaAABB;
    // One pointer for the whole class, so replacing it changes the tuning of each flying hero at
    // once, including those already in the stage.
    static const HeroParamObj* _Param;
};

struct ShotTargetHammockParam {
    float _fallingTime = 1.0f;
    int _score = 0;
    void Serialize(engine::Archive& ar);
};

class ShotTargetHammock : public ShotTargetHandWritten {
public:
    // The values follow the order of the fall, with Before as the starting state. Keep the numbers
    // in step with anything that stores or compares them as integers.
    enum class State : int { Before = 0, FallingDown = 1, Dropped = 2, After = 3 };

    void OnCreate() override;
    void Start() override;
    void Update() override;
    void Relocate() override;
    void OnHitBullet(OnHitEffectInfo& info) override;
    // Gives 0 while no tuning is set, so asking early is harmless. With a `_score` of 30 it
    // returns 30, before the combo rate is applied.
    int happyAmount() const override { return _param != nullptr ? _param->_score : 0; }
    void Serialize(engine::Archive& ar);

    State state() const { return _state; }
    void ChangeState(State s);
    // Hands out the object without ownership. The reference starts unset, so check the result for
    // null.
    engine::GameObject* fallingDownObj() const { return _fallingDownObj.Get(); }

private:
    void ObjSetActive(State s, bool on);

    std::string _paramPath;
    const ShotTargetHammockParam* _param = nullptr;
    engine::Ref<VolumeAABB> _fallingArea;
    engine::Ref<engine::GameObject> _fallingDownObj;
    engine::Ref<engine::GameObject> _droppedObj;
    // Both sounds start as NONE rather than as an empty string, so code that tests for silence
    // should compare with that constant.
    std::string _fallingSE = SoundEffectForOld::NONE;
    std::string _crashSE = SoundEffectForOld::NONE;
    engine::Ref<Parabola2D> _fallingParabola;
    State _state = State::Before;
    engine::Vector3 _fallingLocalPos;
    Nu::Math::AABB _fallingAreaAABB;
    float _fallingTime = 0.0f;
    engine::Vector3 _circleOfs0;  // the circle's centre offset at the start
};
