// RideFitNinjaHero: the ninja run. Pom's body drops onto the hero, who then runs
// right at a speed that follows the player's own run ratio. A tap strikes with the
// sword ("Attack01", "Attack02" in turn); start points on the field make him leap
// to their goal points. When the boss falls he finishes his strike, celebrates,
// holds his pose and Pom jumps off. A foot soldier's hit staggers him (he blinks)
// while the ride goes on; the boss's touch, a down or the cancel switch end it.
//
// Scene data: the hero body with its animator (states "Success", "SuccessLoop",
// "Fail", "Move", "MoveLoop", "Attack01", "Attack02", "Jump", "Landing", "Damage",
// "Victory", "VictoryLoop"; bool "DownPlayer") and model, the terrain capsule, the
// ride's player collision, the sword collision (RideFitNinjaHeroAttackCollision),
// the exit point, two evaluators and the pop-up anchors. On an object tagged
// "MiddleFT".
#pragma once

#include <string>

#include "actions/ride/ninja/ride_fit_ninja_hero_param.h"
#include "actions/ride/ninja/ride_fit_ninja_markers.h"
#include "engine/anim/animator.h"
#include "engine/core/object.h"
#include "engine/physics/collider_2d.h"
#include "foundation/nu/nu_math.h"
#include "player/life/player_blink.h"
#include "player/ride/i_ride_fit_player_controller.h"
#include "player/ride/i_ride_fit_target.h"
#include "stage/field/i_movable_object.h"
#include "stage/field/i_relocatable.h"

namespace engine {
class Animator;
class Archive;
class CapsuleCollider2D;
}  // namespace engine
class Player;

class RideFitNinjaHero final : public engine::Component,
                               public IRideFitTarget,
                               public IRelocatable,
                               public IMovableObject {
public:
    enum class State : int {
        Idle = 0,
        Standby = 1,
        Move = 2,
        VictoryBossStandby = 3,
        VictoryBoss = 4,
        VictoryPose = 5,
        Cancel = 6
    };
    enum class JumpState : int { Off = 0, On = 1 };
    enum class AttackState : int { Off = 0, Standby = 1, On = 2 };
    enum class CancelState : int { Damage = 0, Down = 1, Victory = 2 };

    static constexpr int ATTACK_COUNT_MAX = 2;
    static constexpr float ATTACK_COL_MOVE_EPSILON = 0.01f;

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

    // Starts a leap to goal with its apex jumpTopRel above the start.
    void OnEnterAutoJumpStartPoint(engine::Vector2 goal, float jumpTopRel);
    // From the strikes' animation events.
    void ActivateAttackCollision();
    void DeactivateAttackCollision();
    // The boss has taken its last hit point from the sword.
    void OnDownBoss();
    void OnVictoryBossStandby() { _state = State::VictoryBossStandby; }

    // ---- reads for tests and tools
    State state() const { return _state; }
    JumpState jumpState() const { return _jumpState; }
    AttackState attackState() const { return _attackState; }
    bool isEnablePlayerInput() const { return _isEnablePlayerInput; }
    const RideFitNinjaHeroParam* param() const { return _param; }
    engine::GameObject* ninjaObj() const { return _ninjaObj.Get(); }
    engine::GameObject* attackCol() const { return _attackCol.Get(); }
    engine::Animator* animator() const { return _ninjaAnimator.Get(); }
    const PlayerBlink& blink() const { return _blink; }
    engine::Vector2 initialAttackColLocalPos() const { return _initialAttackColLocalPos; }

    void Start() override;
    void Update() override;
    void Serialize(engine::Archive& ar);

private:
    void OnJudged(bool success);
    void Play(const char* state);
    bool IsCurrent(const char* state) const;
    float CurrentNormalizedTime() const;
    void Victory();
    void CancelCore(CancelState cancelState);
    void SetModelVisible(bool visible);

    bool _isFitAlready = false;
    engine::Vector2 _footPos;
    engine::Ref<engine::GameObject> _ninjaObj;
    engine::Ref<engine::GameObject> _ninjaModel;
    engine::Ref<engine::Animator> _ninjaAnimator;
    engine::Ref<engine::CapsuleCollider2D> _colliderForTerrain;
    engine::Ref<engine::GameObject> _playerCol;
    engine::Ref<engine::GameObject> _attackCol;
    engine::Ref<engine::GameObject> _exitPos;
    engine::Ref<RideFitNinjaFitEvaluator> _successFitEvaluator;
    engine::Ref<RideFitNinjaFitEvaluator> _failFitEvaluator;
    std::string _paramPath;
    const RideFitNinjaHeroParam* _param = nullptr;
    engine::Ref<engine::GameObject> _fitTextPos;
    engine::Ref<engine::GameObject> _fitEffectPos;
    engine::Vector3 _initialLocalPosition;
    engine::Vector2 _initialAttackColLocalPos;
    Nu::Math::Capsule2D _localCapsuleForTerrain;
    State _state = State::Idle;
    float _time = 0.0f;
    IRideFitPlayerController* _playerController = nullptr;
    engine::Ref<Player> _player;
    bool _isEnablePlayerInput = false;
    engine::Vector2 _moveDir{1.0f, 0.0f};
    PlayerBlink _blink;
    JumpState _jumpState = JumpState::Off;
    engine::Vector2 _jumpBasePos;
    float _jumpTopRel = 0.0f;
    engine::Vector2 _jumpDistance;
    AttackState _attackState = AttackState::Off;
    int _attackCount = 0;
    bool _nudgeLeftNext = false;  // the sword's nudge alternates about its base
};
