// RideFitKart: the kart ride. Pom drops into the kart, which then drives right on
// its own, speeding up to a cruising speed. A held finger charges, the lift dashes
// (an attack collision that hits enemies) for a while, then the kart slows back
// to cruising. A dash over a RideFitKartSlope ramp jumps. Damage flashes the kart;
// only a down or the cancel switch ends the ride.
//
// Scene data: the kart body with its animator ("Success", "SuccessLoop", "Fail",
// "Dash", "Stop", "Idle") and FlashingEffect, the terrain and dash-landing
// capsules, the ride's player and attack collision objects, two evaluators, the
// pop-up anchors, the exit point and the optional particle effects. The main
// component sits on an object tagged "MiddleFT".
#pragma once

#include <string>

#include "actions/ride/kart/ride_fit_kart_markers.h"
#include "actions/ride/kart/ride_fit_kart_param.h"
#include "engine/anim/animator.h"
#include "engine/core/object.h"
#include "engine/physics/collider_2d.h"
#include "foundation/nu/nu_math.h"
#include "player/ride/i_ride_fit_player_controller.h"
#include "player/ride/i_ride_fit_target.h"
#include "stage/field/i_movable_object.h"
#include "stage/field/i_relocatable.h"

namespace engine {
class Animator;
class Archive;
class CapsuleCollider2D;
class ParticleSystem;
}  // namespace engine

class RideFitKart final : public engine::Component, public IRideFitTarget, public IRelocatable, public IMovableObject {
public:
    enum class State : int { Idle = 0, Standby = 1, Move = 2, Cancel = 3 };
    enum class DashState : int { Off = 0, Charge = 1, On = 2, SpeedDown = 3 };
    enum class JumpState : int { Off = 0, RunUp = 1, On = 2 };

    static constexpr float kMaxTiltStepDeg = 10.0f;
    static constexpr float kDropHeight = 0.1f;

    // One step of the tilt towards target, at most kMaxTiltStepDeg.
    static float CalcKartAngleDeg(float current, float target);

    // ---- IRideFitTarget
    bool isFitAlready() const override { return _isFitAlready; }
    void OnFit(IRideFitPlayerController* playerController) override;
    RideFitNextState UpdateInput(float deltaTime, const PlayerInput* playerInput) override;
    RideFitNextState Move(float deltaTime, bool& isLanding, FieldCollision::PlayerHitTestResult& hitResult) override;
    bool overrideSystemMove() const override { return true; }
    bool overrideCamFollowPosition() const override { return false; }
    engine::Vector3 camFollowPosition() const override { return {}; }
    void Cancel(RideFitCancelType cancelType) override;
    void OnDamage(bool down, const DamageEvent& damageEvent) override;
    engine::Vector2 footPos() const override { return _footPos; }

    // ---- IRelocatable, IMovableObject
    void Relocate() override;
    bool Deletable(const engine::Camera* camera) const override;

    bool isEnablePlayerInput() const { return _jumpState == JumpState::Off && _state == State::Move; }

    // ---- reads for tests and tools
    State state() const { return _state; }
    DashState dashState() const { return _dashState; }
    JumpState jumpState() const { return _jumpState; }
    bool isCharged() const { return _isCharged; }
    bool isDrop() const { return _isDrop; }
    float moveSpd() const { return _moveSpd; }
    float kartAngleDeg() const { return _kartAngleDeg; }
    float dashTimeLeft() const { return _time; }
    engine::Vector2 moveDir() const { return _moveDir; }
    const RideFitKartParam* param() const { return _param; }
    engine::GameObject* kartObj() const { return _kartObj.Get(); }
    engine::GameObject* playerCol() const { return _playerCol.Get(); }
    engine::GameObject* rideFitAttackCol() const { return _rideFitAttackCol.Get(); }

    void Start() override;
    void Update() override;
    void Serialize(engine::Archive& ar);

private:
    void OnJudged(bool success);
    void Play(const char* state);
    void Charge();
    void Charging(float deltaTime);
    void Dash(bool forceCharge);
    float ForwardDistance(float deltaTime);
    void SpeedStep();
    void JumpStateStep(bool onField);
    bool DashLandingCast(engine::Collider2D*& hit) const;
    void TiltStep(engine::Vector2 prev);
    void EffectsStep();
    void CancelCore(bool down, bool release);
    void SetCols(bool playerColOn);

    bool _isFitAlready = false;
    engine::Vector2 _footPos;
    engine::Ref<engine::GameObject> _kartObj;
    engine::Ref<engine::Animator> _kartAnimator;
    std::string _paramPath;
    const RideFitKartParam* _param = nullptr;
    engine::Ref<engine::CapsuleCollider2D> _colliderForTerrain;
    engine::Ref<engine::CapsuleCollider2D> _colliderForDashLanding;
    engine::Ref<engine::GameObject> _playerCol;
    engine::Ref<engine::GameObject> _rideFitAttackCol;
    engine::Ref<RideFitKartFitEvaluator> _successFitEvaluator;
    engine::Ref<RideFitKartFitEvaluator> _failFitEvaluator;
    engine::Ref<engine::GameObject> _fitTextPos;
    engine::Ref<engine::GameObject> _fitEffectPos;
    engine::Ref<engine::GameObject> _exitPos;
    engine::Ref<engine::ParticleSystem> _particleRun;
    engine::Ref<engine::ParticleSystem> _particleDash1;
    engine::Ref<engine::ParticleSystem> _particleDash2;
    engine::Ref<engine::ParticleSystem> _particleCharge1;
    engine::Ref<engine::ParticleSystem> _particleCharge2;
    engine::Vector3 _initialLocalPosition;
    State _state = State::Idle;
    DashState _dashState = DashState::Off;
    JumpState _jumpState = JumpState::Off;
    float _time = 0.0f;
    IRideFitPlayerController* _playerController = nullptr;
    engine::Ref<FlashingEffect> _flashingEffect;
    float _moveSpd = 0.0f;
    float _jumpDistance = 0.0f;
    engine::Vector2 _moveDir{1.0f, 0.0f};
    float _kartAngleDeg = 0.0f;
    bool _isLanding = false;
    bool _isDrop = false;
    bool _isCharged = false;  // this kart's charge is full
    float _chargeTime = 0.0f;
    Nu::Math::Capsule2D _localCapsuleForTerrain;
};
