// Player: the scene component of Pom in a stage. It sits on the object tagged
// "Player" with the body capsule, a kinematic 2D body and a flick gesture.
//
// It owns its plain companions (mover, input, jump rules, speed ratios, action
// evaluator), the 21 state slots and the state machine over OwnerState, and runs
// the fixed frame order: input, the mover's step swept through the field, the
// body placed, the current state, velocity, the fall-out test, the jump rules,
// the zone status, the blink, the special ratio and a deferred down. Life, coins
// and happy points are reactive counters driven by the hub's events. Other subsystems reach it through the stage's event hub,
// its public members and the interfaces it implements (the camera's follow
// target, the stage's and the looping field's view of the player, and the
// contact test's player collision).
//
// A state slot is filled only once its state is built; ChangeState to an empty
// slot reports the refusal and leaves the machine and the current state as they are.
#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/object.h"
#include "engine/math/vector.h"
#include "engine/rx/reactive_property.h"
#include "engine/rx/subject.h"
#include "engine/rx/subscription.h"
#include "engine/rx/unit.h"
#include "foundation/nu/nu_math.h"
#include "common/damage_type.h"
#include "foundation/state_machine.h"
#include "player/collision/field_collision.h"
#include "common/i_player_collision.h"
#include "player/input/player_action_evaluator.h"
#include "player/input/player_input.h"
#include "player/life/i_player_life_view.h"
#include "player/life/player_blink.h"
#include "player/life/player_damage_param.h"
#include "player/player_jump_status.h"
#include "player/player_move.h"
#include "player/player_special_move_spd_ratio.h"
#include "player/player_state_params.h"
#include "player/player_status_spd_ratio.h"
#include "common/player_type.h"
#include "common/pom_button_param.h"
#include "player/pom_default_param_obj.h"
#include "player/aim/aim_contracts.h"
#include "player/aim/player_actions.h"
#include "player/aim/player_aim.h"
#include "player/presentation/effect/pom_form_effects.h"
#include "player/presentation/player_presentation.h"
#include "player/presentation/player_state_effects.h"
#include "player/state/i_fit_state_player.h"
#include "common/i_ride_fit_player.h"
#include "player/ride/i_ride_fit_player_controller.h"
#include "stage/box/i_box_attack_status.h"
#include "player/status/player_abnormal_status.h"
#include "player/status/player_attack_status.h"
#include "stage/camera/i_camera_follow_target.h"
#include "stage/camera/player_cam_follow_posistion.h"
#include "stage/event/game_event_dispatcher.h"
#include "stage/field/i_field_loop_player.h"
#include "stage/manager/i_stage_player.h"

namespace engine {
class Archive;
class CapsuleCollider2D;
class Collider2D;
class ComponentRegistry;
class Rigidbody2D;
}  // namespace engine

class IEnemy;
class StageManager;
class FitComboManager;
class IPlayerStateEffects;
class Marukage;
class PomGraphParam;
class PlayerMachoParam;
class PlayerFuwaFuwaParam;
class PlayerBiliBiliParam;

class Player : public engine::Component,
               public ICameraFollowTarget,
               public IStagePlayer,
               public IFieldLoopPlayer,
               public IPlayerCollision,
               public IFitStatePlayer,
               public IRideFitPlayer,
               public IRideFitPlayerController,
               public IBoxAttackStatus {
public:
    using Type = PlayerType;

    enum class OwnerState : int {
        Normal = 0,
        RideFit = 1,
        Kenobashi = 2,
        GoalFit = 3,
        Idle = 4,
        GameStart = 5,
        WallUp = 6,
        DownNaraku = 7,
        DownEnemy = 8,
        DownFire = 9,
        DownIke = 10,
        DashGate = 11,
        Zutsuki = 12,
        GuruGuruPole = 13,
        NormalPole = 14,
        SwingJump = 15,
        BossFit = 16,
        ChanceTime = 17,
        GoalFitHitFailure = 18,
        GoalFitPassingFailure = 19,
        Stumble = 20,
    };
    static constexpr int kOwnerStateNum = 21;

    using FitFailureParam = PlayerFitFailureParam;

    Player();
    ~Player() override;

    // ---- lifecycle
    void Start() override;
    void Update() override;
    void LateUpdate() override { _aim.LateStep(); }
    void FixedUpdate() override;
    void OnDestroy() override;
    void Serialize(engine::Archive& ar);

    // ---- set-up
    // Sets the player up for the stage in its form. The ratios are the stage's and
    // must outlive the player's run; the loader is not used before the model Parts.
    std::unique_ptr<IStageResourceLoader> StartResourceLoad(PlayerType form, StageResourceManager& resources) override;
    void Initialize(PlayerType pomType, const PomButtonParam& buttonParam, IPlayerMoveSpdRatio* runMoveSpdRatio,
                    IPlayerMoveSpdRatio* jumpMoveSpdRatio, IStageResourceLoader* playerResLoader) override;
    // The hub used when no stage manager is alive (a player outside a stage scene).
    void SetGameEvent(GameEventDispatcher* gameEvent) { _fallbackGameEvent = gameEvent; }
    // Tuning assets; a set asset replaces the one named in scene data.
    void SetDefaultParam(const PomDefaultParamObj* param) { _defaultParam = param; }
    // The model's side of the life and zone rules; not owned, may be null.
    void SetLifeView(IPlayerLifeView* view) { _lifeView = view; }
    IPlayerLifeView* lifeView() const { return _lifeView; }

    // ---- states
    // False (nothing changes) when the state's slot holds no state.
    bool ChangeState(OwnerState state);
    OwnerState state() const { return _state; }
    bool hasState(OwnerState state) const;
    // The state object of a slot (null for an empty one).
    IState* stateOf(OwnerState state) const { return _states[static_cast<std::size_t>(state)].get(); }
    bool existCurrentState() const { return _stateMachine.existState(); }

    // ---- actions and contact
    // Asks the jump rules for the next jump; starts it and returns true unless refused.
    bool TryJump();
    void SendPlayerHitTestEvent(const FieldCollision::PlayerHitTestResult& result);
    void OnStompEnemyPostDamage(IEnemy* enemy);
    static bool IsPlayerBodyCollision(const engine::Collider2D* collider);
    bool CompareBodyCollision(const engine::Collider2D* collider) const;
    // Told by an enemy after every contact test; a tackle hit plays its sound.
    void OnBattle(DamageType damageType);

    // ---- life, damage, downs, coins and happy points (hub handlers)
    void OnDamage(const DamageEvent& event);
    // The first down of the stage: Pom is dead; the down state follows at once, or
    // once the hair line lets go.
    void OnDown(GameEventDispatcher::DownType downType);
    void ChangeToDownState(GameEventDispatcher::DownType downType);
    void OnGetCoin(int amount);
    // Never below 0.
    void OnLostCoin(int amount);
    void OnGetHappy(int amount);

    // ---- other operations
    void Warp(float posX) override;
    bool warpAvailable() const override;
    bool isLandingCheckStepOff() const;
    void SetSystemMovePause(bool pause) override;
    void SetPosition(engine::Vector2 pos) override;
    void SetColEnable(bool enable) override;
    void SetCursorDispEnable(bool enable) override { _cursorDispEnable = enable; }
    void SetSpecialMoveMove(bool enable) override;
    void set_scaleEnemyStomp(float v);
    void SetDownEnemyAttackParam(const DownEnemyAttackStateParam& p) override { _actualDownEnemyAttackParam = p; }
    void ResetDownEnemyAttackParam() override;

    // ---- fits and rides
    void OnHitRideFitTarget(IRideFitTarget* ride, engine::Transform* fitEffectPos, engine::Transform* fitTextPos,
                            int happyAmount) override;
    void TryCancelRideFit(RideFitCancelType cancelType) override;
    void OnGoalFit(IGoalFTFit* goalFT, GoalFITResult result) override;
    void SetIsLanding(bool isLanding) override { _isLanding = isLanding; }
    const GameEventDispatcher::GaolFitFailureEventData& goalFitFailureEventData() const override {
        return _goalFitFailureEventData;
    }
    IRideFitTarget* rideFitTarget() const;
    // Fires a fluff ball toward the cursor (the bullet manager on the player's object).
    void KedamaShot() override { _actions.KedamaShot(); }
    // Starts the hair line at the first target in reach.
    void Kenobashi() { _actions.Kenobashi(); }
    void Jump() override { _actions.TryJump(); }
    PlayerActions& actions() { return _actions; }
    void SetStateEffects(IPlayerStateEffects* effects) { _stateEffects = effects; }
    IPlayerStateEffects* stateEffects() const { return _stateEffects; }
    // The form's effect components on its model (empty refs before Initialize).
    const PomFormEffects& formEffects() const { return _formEffects; }
    PlayerMove::Param playerMoveParam() const override {
        return _defaultParam ? _defaultParam->moveParam() : PlayerMove::Param{};
    }
    bool isSpecialAttackTackle() const override;


    // ---- properties
    engine::Vector2 moveVelocity() const override { return _moveVelocity; }
    engine::Vector2 deltaMoveVelocity() const { return _deltaMoveVelocity; }
    bool isLanding() const override { return _isLanding; }
    bool isJumping() const override { return _playerMove != nullptr && _playerMove->isJumping(); }
    bool isFalling() const override { return isJumping() && _moveVelocity.y < 0.0f; }
    bool isBusyKenobashi() const override { return curKenobashiTarget() != nullptr; }
    ICameraKenobashiTarget* curKenobashiTarget() const override { return _curKenobashiTarget.Get(); }
    // The hair-line target the line states work on; null when none.
    IKenobashiAimTarget* curKenobashiAimTarget() const { return _curKenobashiTarget.Get(); }
    void SetCurKenobashiTarget(IKenobashiAimTarget* target) { _curKenobashiTarget = engine::Ref<IKenobashiAimTarget>(target); }
    // The current ride's point while that ride overrides the camera, else Pom's own.
    engine::Vector3 camFollowPosition() const override;
    bool calcIdealYSelf() const override;
    void SetCalcIdealYSelf(bool v) override;
    PlayerCamFollowPosistion* camFollowPoint() const { return _camFollowPosision.Get(); }
    Nu::Math::AABB2D footCollision() const override;
    Nu::Math::AABB2D viewVolume() const override;
    engine::rx::Observable<float> onWarp() const override { return _onWarp.AsObservable(); }
    engine::rx::Observable<engine::rx::Unit> onPolePull() const override { return _onPolePull.AsObservable(); }

    engine::Vector2 forwardDir() const { return _forwardDir; }
    const Nu::Math::AABB& worldAABB() const { return _worldAABB; }
    const Nu::Math::Capsule2D& localCapsule() const { return _localCapsule; }
    engine::Vector3 footPos() const override { return position(); }
    float footPosY() const { return position().y; }
    float latestJumpTopY() const { return _jumpStatus ? _jumpStatus->maxY() : 0.0f; }
    bool isStumble() const override { return _state == OwnerState::Stumble; }
    bool isDead() const override { return _isDead; }
    PlayerType pomType() const override { return _pomType; }
    const PomDefaultParamObj* defaultParam() const { return _defaultParam; }
    const PomButtonParam& buttonParam() const { return _buttonParam; }
    int barrierDamage() const { return _barrierDamage; }
    float landingMoveSpdX() const { return _playerMove ? _playerMove->CalcLandingMoveSpdX() : 0.0f; }
    float landingMoveSpdRatio() const;
    float moveSpdRatioRaw() const;
    float moveSpdRatio() const override;
    float specialMoveSpdRatio() const override { return _specialMoveSpdRatio.spdRatio(); }
    bool canChangeToDownState() const { return _state != OwnerState::Kenobashi && _state != OwnerState::NormalPole; }
    bool canPlayDamageAnm() const { return canChangeToDownState(); }
    bool isReverseInputLayout() const { return _playerInput && _playerInput->reverseLayout(); }
    void SetReverseInputLayout(bool reverse) override;
    bool cursorDispEnable() const { return _cursorDispEnable; }
    // The blink is idle and the state is neither BossFit nor ChanceTime.
    bool canReceiveAbnormal() const;
    // Normal state, landed and no zone effect.
    bool canStartDownBoss() const;
    // Macho in a tackle, not in the falling part of a jump.
    bool isTackleForm() const;
    int actualCoin() const;
    // The speed bonus record of a normal stage's run and jump ratios.
    const NormalStagePlayerMoveSpdRatio::Param& accelParam() const;
    // Null before Initialize.
    PlayerAttackStatus* attackStatus() const { return _attackStatus.get(); }
    const PlayerDamageParam& damageParam() const { return _playerDamageParam; }
    const PlayerAbnormalStatus* abnormalStatus() const { return _abnormalStatus.get(); }
    const PlayerBlink* blink() const { return _blink.get(); }
    PlayerBlink* blink() { return _blink.get(); }

    // Companions, for the states and the rides (null before the step that makes them).
    PlayerMove* playerMove() const { return _playerMove.get(); }
    PlayerInput* playerInput() const { return _playerInput.get(); }
    PlayerJumpStatus* jumpStatus() const { return _jumpStatus.get(); }
    PlayerStatusSpdRatio* statusSpdRatio() const { return _statusSpdRatio.get(); }
    PlayerActionEvaluator* actionEvaluator() const override { return _actionEvaluator.get(); }
    GameEventDispatcher* gameEvent() const { return _gameEvent; }
    const DownEnemyAttackStateParam& actualDownEnemyAttackParam() const { return _actualDownEnemyAttackParam; }
    const PomGraphParam* graphParam() const { return _graphParam; }
    const PlayerMachoParam* machoParam() const { return _machoParam; }
    const PlayerFuwaFuwaParam* fuwaParam() const { return _fuwaParam; }
    const PlayerBiliBiliParam* biliParam() const { return _biliParam; }
    engine::Collider2D* bodyCollision() const;
    // The character model of the form (null before Initialize or without a model).
    PomController* pomController() const override { return _presentation.pomController(); }
    FitComboManager* fitComboManager() const { return _fitComboManager.get(); }
    const PlayerPresentation& presentation() const { return _presentation; }
    // The model rigs scene data names; set before Initialize (code-built players).
    void SetPresentationRigs(PomButtonController* button, PomDashController* dash);

    // Own streams.
    engine::rx::Observable<engine::Collider2D*> onLanding() const { return _onLanding.AsObservable(); }
    engine::rx::Observable<engine::Collider2D*> onHitWall() const { return _onHitWall.AsObservable(); }
    engine::rx::Observable<IEnemy*> onStompEnemy() const { return _onStompEnemy.AsObservable(); }
    engine::rx::Observable<engine::rx::Unit> onSwingJump() const { return _onSwingJump.AsObservable(); }
    engine::rx::Observable<engine::rx::Unit> onStartDashGate() const { return _onStartDashGate.AsObservable(); }
    // Raised by the line states.
    void RaiseSwingJump() { _onSwingJump.OnNext(engine::rx::Unit{}); }
    void RaisePolePull() { _onPolePull.OnNext(engine::rx::Unit{}); }
    void RaiseStartDashGate() { _onStartDashGate.OnNext(engine::rx::Unit{}); }

    // ---- IStagePlayer
    engine::rx::Observable<int> onCoinChanged() const override { return _coinAmount.AsObservable(); }
    engine::rx::Observable<int> onHappyChanged() const override { return _happyAmount.AsObservable(); }
    engine::rx::Observable<int> onLifeChanged() const override { return _life.AsObservable(); }
    engine::rx::Observable<bool> onJumpActionInputStatusChanged() const override;
    engine::rx::Observable<bool> onKeActionInputStatusChanged() const override;
    int maxKedamaShotCombo() const override;
    bool receiveDamage() const override { return _receiveDamage; }
    int happy() const override { return _happyAmount.value(); }
    float happyRate() const override { return _buttonParam.happyRate(); }
    int actualHappy() const override;
    int coin() const override { return _coinAmount.value(); }
    float coinRate() const override { return _buttonParam.kaneeRate(); }
    float defaultSpdX() const override { return _defaultParam ? _defaultParam->moveParam().defaultSpdX : 0.0f; }
    engine::Vector3 position() const override;
    Nu::Math::AABB cursorRangeWorldBox() const override;
    engine::Vector3 cursorRangePosition() const override;
    int life() const { return _life.value(); }

    // ---- IPlayerCollision (the body)
    PlayerCollisionType collisionType() const override { return PlayerCollisionType::Player; }
    bool isAttackRange() const override { return false; }
    PomAttackType rideAtkType() const override { return PomAttackType::Accel; }

private:
    void CreateState(PlayerType form);
    std::unique_ptr<IState> NewState(OwnerState state);
    void SubscribeEvent(PlayerType form);
    void OnJumpingBoardJump(const JumpingBoardParam& param);
    void OnGoalFitFailure(const GameEventDispatcher::GaolFitFailureEventData& data);
    void OnInPond(bool inPond);
    void OnInMizutamari(bool in);
    void OnInTakibi(bool in);
    void OnZoneEffectChanged(bool received);
    void PlaySoundAtPlayer(const char* id) const;
    engine::Vector3 damageTextPosition() const;
    void MoveStep(float dt, engine::Vector2 p0, engine::Vector2& p);
    SpecialFieldCollision::ActionType SpecialColActionType() const;
    bool stagePaused() const;
    void UpdateWorldAABB();

    // Scene data.
    std::string _defaultParamPath = PomDefaultParamObj::ASSET_PATH;
    std::string _graphParamPath = "Game/Param/PomGraphParam";
    std::string _machoParamPath = "Game/Param/PlayerMachoParam";
    std::string _fuwaParamPath = "Game/Param/PlayerFuwaFuwaParam";
    std::string _biliParamPath = "Game/Param/PlayerBiliBiliParam";
    engine::Ref<engine::CapsuleCollider2D> _bodyCollision;  // own capsule when unset
    engine::Ref<engine::GameObject> _forCheckStepOff;
    engine::Ref<PomButtonController> _buttonController;
    engine::Ref<PomDashController> _dashPomController;
    engine::Ref<Marukage> _marukage;  // the blob shadow under Pom
    engine::Ref<engine::GameObject> _damageTextPos;  // the player's position when unset
    engine::Vector2 _viewVolumeMin{-1.0f, -0.5f};
    engine::Vector2 _viewVolumeMax{1.0f, 1.5f};
    // The circle cast down against goal figures while falling (local to the player).
    engine::Vector2 _fitColCircleCenter{0.0f, 0.3f};
    float _fitColCircleRadius = 0.3f;
    // Boxes relative to the player's position (centre, extents).
    engine::Vector3 _cursorRangeCenter;
    engine::Vector3 _cursorRangeExtents{1.0f, 1.0f, 1.0f};
    engine::Vector2 _footCollisionCenter;
    engine::Vector2 _footCollisionExtents{0.5f, 0.1f};

    engine::Vector2 _moveVelocity;
    engine::Vector2 _deltaMoveVelocity;
    bool _isLanding = false;
    engine::rx::Subject<float> _onWarp;
    bool _isDead = false;
    GameEventDispatcher::DownType _downType = GameEventDispatcher::DownType::EnemyAttack;
    bool _checkChangeToDownState = false;
    PlayerSpecialMoveSpdRatio _specialMoveSpdRatio{0.1f};
    StageManager* _stageManager = nullptr;
    GameEventDispatcher* _gameEvent = nullptr;
    GameEventDispatcher* _fallbackGameEvent = nullptr;
    Nu::Math::AABB _worldAABB;
    Nu::Math::AABB _localAABB;
    std::unique_ptr<PlayerMove> _playerMove;
    engine::Vector2 _forwardDir{1.0f, 0.0f};
    Nu::Math::Capsule2D _localCapsule;
    Nu::Math::AABB2D _capsuleContainingAABB;
    engine::Ref<engine::Collider2D> _wallCollider;
    bool _cursorDispEnable = true;
    engine::Ref<engine::Rigidbody2D> _rigidBodyCache;
    const PomDefaultParamObj* _defaultParam = nullptr;
    const PomGraphParam* _graphParam = nullptr;
    const PlayerBiliBiliParam* _biliParam = nullptr;
    const PlayerFuwaFuwaParam* _fuwaParam = nullptr;
    const PlayerMachoParam* _machoParam = nullptr;
    DownEnemyAttackStateParam _actualDownEnemyAttackParam;
    engine::rx::Subject<engine::Collider2D*> _onLanding;
    engine::rx::Subject<engine::Collider2D*> _onHitWall;
    engine::rx::Subject<IEnemy*> _onStompEnemy;
    StateMachine<IState> _stateMachine;
    OwnerState _state = OwnerState::Normal;
    std::array<std::unique_ptr<IState>, kOwnerStateNum> _states;
    std::unique_ptr<PlayerInput> _playerInput;
    PlayerType _pomType = PlayerType::Normal;
    PomButtonParam _buttonParam;
    std::unique_ptr<PlayerStatusSpdRatio> _statusSpdRatio;
    std::unique_ptr<PlayerJumpStatus> _jumpStatus;
    std::unique_ptr<PlayerAbnormalStatus> _abnormalStatus;
    std::unique_ptr<PlayerBlink> _blink;
    int _barrierDamage = 0;
    engine::rx::ReactiveProperty<int> _life{0};
    engine::rx::ReactiveProperty<int> _coinAmount{0};
    engine::rx::ReactiveProperty<int> _happyAmount{0};
    engine::rx::Subject<engine::rx::Unit> _onSwingJump;
    engine::rx::Subject<engine::rx::Unit> _onStartDashGate;
    engine::rx::Subject<engine::rx::Unit> _onPolePull;
    std::unique_ptr<PlayerActionEvaluator> _actionEvaluator;
    std::unique_ptr<PlayerAttackStatus> _attackStatus;
    PlayerDamageParam _playerDamageParam;
    IPlayerLifeView* _lifeView = nullptr;
    PlayerPresentation _presentation;
    PomFormEffects _formEffects;
    PlayerStateEffects _ownStateEffects;
    IPlayerStateEffects* _stateEffects = &_ownStateEffects;  // the effects the states show
    PlayerActions _actions{*this};
    PlayerAim _aim{*this};
    std::unique_ptr<FitComboManager> _fitComboManager;
    GameEventDispatcher::GaolFitFailureEventData _goalFitFailureEventData;
    bool _receiveDamage = false;
    bool _calcIdealYSelf = false;  // kept only while there is no follow point
    engine::Ref<PlayerCamFollowPosistion> _camFollowPosision;
    engine::Ref<IKenobashiAimTarget> _curKenobashiTarget;
    bool _started = false;
    // The hub subscriptions of the last Initialize; a new Initialize replaces them.
    engine::rx::DisposeBag _eventSubscriptions;
};

// Registers Player under "Player".
void RegisterPlayerComponents(engine::ComponentRegistry& registry);
