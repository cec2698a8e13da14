// Hand-written shot targets that run along the ground on a 2D body once Pom is
// near: a child, a turtle that swims and then runs, a drunkard who staggers back
// and forth, and a police officer chasing a thief.
#pragma once

#include <string>
#include <vector>

#include "actions/shot_target/shot_target_hand_written.h"
#include "engine/anim/animator.h"
#include "foundation/nu/nu_move.h"
#include "stage/field/i_movable_object.h"
#include "stage/hazard/pond.h"

namespace engine {
class CircleCollider2D;
class Collider2D;
class Rigidbody2D;
}  // namespace engine

// A shot target on a body that runs on the ground (layers Field and ShotFitField).
class ShotTargetGroundRunner : public ShotTargetHandWritten, public IMovableObject {
public:
    bool Deletable(const engine::Camera* camera) const override;

protected:
    void TakeBody();
    bool TouchesGround() const;
    // Sets the horizontal velocity; the vertical one is kept.
    void SetRunSpeed(float vx);
    void SetGravity(float scale);
    // Target x less the player's x.
    float DistanceToPlayer() const;

    engine::Ref<engine::Rigidbody2D> _rigidbody2D;
    float _deletableHi = 1.2f;
};

struct ShotTargetChildDadaParam {
    float _moveSpeedBefore = 0.0f;
    float _moveSpeedAfter = 0.0f;
    float _gravity = 1.0f;
    float _moveStartDistance = 0.0f;
    void Serialize(engine::Archive& ar);
};

class ShotTargetChildDada : public ShotTargetGroundRunner {
public:
    void OnCreate() override;
    void Start() override;
    void Update() override;
    void Relocate() override;
    void OnHitBullet(OnHitEffectInfo& info) override;
    void Serialize(engine::Archive& ar);
    void SetParam(const ShotTargetChildDadaParam* p) { _param = p; }

private:
    std::string _paramPath;
    const ShotTargetChildDadaParam* _param = nullptr;
};

struct ShotTargetTurtleParam {
    float _moveSpeedBefore = 0.0f;
    float _moveSpeedAfter = 0.0f;
    float _moveSpeedAfterWater = 0.0f;
    float _gravity = 1.0f;
    float _moveStartDistance = 0.0f;
    void Serialize(engine::Archive& ar);
};

// Swims in its pond once Pom is near; fitted, it runs at fixed speeds, in the
// water while its pond holds it and on land after.
class ShotTargetTurtle : public ShotTargetGroundRunner {
public:
    enum class State : int { Wait = 0, Swim = 1, Run = 2 };

    ~ShotTargetTurtle() override;
    void OnCreate() override;
    void Start() override;
    void Update() override;
    void Relocate() override;
    void OnHitBullet(OnHitEffectInfo& info) override;
    void Serialize(engine::Archive& ar);
    void SetParam(const ShotTargetTurtleParam* p) { _param = p; }
    State state() const { return _state; }
    const Pond* pond() const { return _pond.Get(); }

private:
    bool InPond() const;

    std::string _paramPath;
    const ShotTargetTurtleParam* _param = nullptr;
    engine::Ref<engine::CircleCollider2D> _circleCollider2D;
    State _state = State::Wait;
    engine::Ref<Pond> _pond;
    // Every pond of the stage, gathered once for all turtles.
    static std::vector<engine::Ref<Pond>> _Ponds;
};

struct ShotTargetDrunkardParam {
    enum class FinalMoveDir : int { Left = 0, Right = 1 };
    std::vector<float> _randMoveX;
    FinalMoveDir _finalMoveDir = FinalMoveDir::Right;
    float _gravity = 1.0f;
    float _moveStartDist = 0.0f;
    void Serialize(engine::Archive& ar);
};

class ShotTargetDrunkard : public ShotTargetGroundRunner {
public:
    enum class State : int { Wait = 0, Move = 1, End = 2 };

    void OnCreate() override;
    void Start() override;
    void Update() override;
    void Relocate() override;
    void OnHitBullet(OnHitEffectInfo& info) override;
    void Serialize(engine::Archive& ar);
    void SetParam(const ShotTargetDrunkardParam* p) { _param = p; }
    State state() const { return _state; }
    int moveIdx() const { return _moveIdx; }
    float moveSpeed() const { return _moveSpeed; }
    float moveValue() const { return _moveF.value(); }

private:
    // Σ _randMoveX and Σ |_randMoveX|.
    float SumMoveX() const;
    void StartWalk();
    void Walk(float dt);
    void PlayWalk(float dir, float normalizedTime);

    std::string _paramPath;
    const ShotTargetDrunkardParam* _param = nullptr;
    engine::Ref<engine::Animator> _beforeFitAnimator;
    int _moveIdx = 0;
    State _state = State::Wait;
    float _moveSpeed = 0.0f;
    Nu::MoveF _moveF;
    engine::AnimationCurve _easeInOut = engine::AnimationCurve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f);
};

struct ShotTargetPoliceAndTheifParam {
    float _policeSpeed = 0.0f;
    float _theifSpeed = 0.0f;
    float _theifSpeedAcc = 0.0f;
    float _gravity = 1.0f;
    float _moveStartDist = 0.0f;
    void Serialize(engine::Archive& ar);
};

class ShotTargetPoliceAndTheif : public ShotTargetGroundRunner {
public:
    enum class Type : int { Police = 0, Theif = 1 };
    enum class State : int { Wait = 0, Run = 1, Escape = 2, End = 3 };

    void OnCreate() override;
    void Start() override;
    void Update() override;
    void Relocate() override;
    void OnHitBullet(OnHitEffectInfo& info) override;
    void Serialize(engine::Archive& ar);
    void SetParam(const ShotTargetPoliceAndTheifParam* p) { _param = p; }

    Type type() const { return _type; }
    State state() const { return _state; }
    void SetState(State s) { _state = s; }
    // The partner was fitted.
    void BuddyReaction();

private:
    float OwnSpeed() const;
    ShotTargetPoliceAndTheif* buddy() const { return _buddyObj.Get(); }

    std::string _paramPath;
    const ShotTargetPoliceAndTheifParam* _param = nullptr;
    Type _type = Type::Police;
    engine::Ref<engine::GameObject> _afterFitObj2;
    engine::Ref<ShotTargetPoliceAndTheif> _buddyObj;
    State _state = State::Wait;
    float _speedRatioOld = 1.0f;
};
