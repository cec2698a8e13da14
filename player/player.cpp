/*
 * Ties Pom's parts together. Start loads the tuning and makes the status companions; Initialize
 * then builds the states, event wiring, model and mover for one form, and may be run again for
 * another. In each Update the mover proposes a step, the field test corrects it, and the state
 * machine runs on the resulting position. Stage events arrive through a GameEventDispatcher and
 * change the state or feed a companion. Many parts may be absent, so the code tests its pointers
 * and carries on without them.
 */
#include "player/player.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/assets/resources.h"
#include "engine/core/component_registry.h"
#include "engine/core/log.h"
#include "engine/core/serialization.h"
#include "engine/core/world.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/rigidbody_2d.h"
#include "engine/platform/flick_gesture.h"
#include "foundation/startup/foundation_system.h"
#include "foundation/startup/ui_camera.h"
#include "player/fit/fit_combo_manager.h"
#include "player/fit/i_fit_device_effect.h"
#include "player/goal_fit/goal_fit_award.h"
#include "player/goal_fit/goal_ft_collision.h"
#include "player/goal_fit/goal_ft_param.h"
#include "player/goal_fit/i_goal_ft_fit.h"
#include "player/ride/i_ride_fit_target.h"
#include "player/aim/aim_contracts.h"
#include "player/collision/player_hit_test_event.h"
#include "player/player_bili_bili_param.h"
#include "player/player_fuwa_fuwa_param.h"
#include "player/player_macho_param.h"
#include "player/pom_graph_param.h"
#include "player/presentation/player_life_view.h"
#include "player/presentation/player_resource_loader.h"
#include "player/presentation/pom_dash_controller.h"
#include "player/state/down_enemy_attack_state.h"
#include "player/state/down_fire_state.h"
#include "player/state/down_ike_state.h"
#include "player/state/down_naraku_state.h"
#include "player/state/game_start_state.h"
#include "player/state/stumble_state.h"
#include "player/state/wall_up_state.h"
#include "player/state/zutsuki_state.h"
#include "player/state/dash_gate_state.h"
#include "player/state/guru_guru_pole_state.h"
#include "player/state/kenobashi_state.h"
#include "player/state/normal_pole_state.h"
#include "player/state/swing_jump_state.h"
#include "stage/shadow/marukage.h"
#include "player/state/goal_fit_hit_failure_state.h"
#include "player/state/goal_fit_passing_failure_state.h"
#include "player/state/goal_fit_state.h"
#include "player/state/player_state_ride_fit.h"
#include "player/state/boss_fit_state.h"
#include "player/state/chance_time_state.h"
#include "player/state/run_state_base.h"
#include "player/state/run_state_bili.h"
#include "player/state/run_state_fuwa.h"
#include "player/state/run_state_gomo.h"
#include "player/state/run_state_macho.h"
#include "stage/camera/player_cam_follow_posistion.h"
#include "stage/manager/stage_manager.h"

namespace {

// Carries offset, size, direction and world rotation, but not the position: what is built from it
// stays relative to the player, and callers add the position themselves.
Nu::CapsuleCollider2DShape ShapeOf(const engine::CapsuleCollider2D& c) {
    Nu::CapsuleCollider2DShape s;
    s.offset = c.offset();
    s.size = c.size();
    s.direction = c.direction() == engine::CapsuleDirection2D::Horizontal ? Nu::CapsuleDirection2D::Horizontal
                                                                          : Nu::CapsuleDirection2D::Vertical;
    s.worldRotation = c.transform().rotation();
    return s;
}

// An empty path means that no asset was named, so nothing is loaded and callers get null.
template <class T>
const T* LoadParam(const std::string& path) {
    if (path.empty()) return nullptr;
    return engine::Resources::Load<T>(path);
}

}  // namespace

Player::Player() = default;

// Defined here, where the types behind the unique_ptr members are complete; destroying those
// members needs that.
Player::~Player() = default;

// Tuning assets are stored as paths, and Start turns them into pointers. The key strings belong to
// the saved data and must keep their spelling.
void Player::Serialize(engine::Archive& ar) {
    ar("_defaultParam", _defaultParamPath);
    ar("_graphParam", _graphParamPath);
    ar("_machoParam", _machoParamPath);
    ar("_fuwaParam", _fuwaParamPath);
    ar("_biliParam", _biliParamPath);
    ar("_bodyCollision", _bodyCollision);
    ar("_forCheckStepOff", _forCheckStepOff);
    ar("_buttonController", _buttonController);
    ar("_dashPomController", _dashPomController);
    ar("_marukage", _marukage);
    ar("_fitColCircleCenter", _fitColCircleCenter);
    ar("_fitColCircleRadius", _fitColCircleRadius);
    ar("_damageTextPos", _damageTextPos);
    ar("_viewVolumeMin", _viewVolumeMin);
    ar("_viewVolumeMax", _viewVolumeMax);
    ar("_cursorRangeCenter", _cursorRangeCenter);
    ar("_cursorRangeExtents", _cursorRangeExtents);
    ar("_footCollisionCenter", _footCollisionCenter);
    ar("_footCollisionExtents", _footCollisionExtents);
}

// ---------------------------------------------------------------- start

void Player::Start() {
    // A pointer that is already set wins over its path.
    if (_defaultParam == nullptr) _defaultParam = LoadParam<PomDefaultParamObj>(_defaultParamPath);
    if (_graphParam == nullptr) _graphParam = LoadParam<PomGraphParam>(_graphParamPath);
    if (_machoParam == nullptr) _machoParam = LoadParam<PlayerMachoParam>(_machoParamPath);
    if (_fuwaParam == nullptr) _fuwaParam = LoadParam<PlayerFuwaFuwaParam>(_fuwaParamPath);
    if (_biliParam == nullptr) _biliParam = LoadParam<PlayerBiliBiliParam>(_biliParamPath);
    // Missing tuning is logged but does not stop the start. Later code falls back to defaults, and
    // Initialize makes no mover.
    if (_defaultParam == nullptr) engine::Log::Dev("Player: no tuning asset '" + _defaultParamPath + "'");

    // 1. the enemy-attack down launch
    if (_graphParam != nullptr) _actualDownEnemyAttackParam = _graphParam->downParam();
    // 2. the body
    _rigidBodyCache = engine::Ref<engine::Rigidbody2D>(GetComponent<engine::Rigidbody2D>());
    // A collider assigned in the data comes first; the player's own capsule is the fallback.
    if (!_bodyCollision) _bodyCollision = engine::Ref<engine::CapsuleCollider2D>(GetComponent<engine::CapsuleCollider2D>());
    _camFollowPosision =
        engine::Ref<PlayerCamFollowPosistion>(gameObject().GetComponentInChildren<PlayerCamFollowPosistion>(true));
    // 5. the stage
    if (StageManager::IsAlive()) _stageManager = StageManager::Instance();
    // 6. body box
    if (engine::CapsuleCollider2D* capsule = _bodyCollision.Get()) {
        // Measured once, at the capsule's rotation of this moment; UpdateWorldAABB later just adds
        // the position.
        Nu::Math::GetLocalAABB(_localAABB, ShapeOf(*capsule));
    }
    UpdateWorldAABB();
    // 8. input
    TouchInput* touch = FoundationSystem::IsAlive() ? FoundationSystem::Instance()->touchInput() : nullptr;
    _playerInput = std::make_unique<PlayerInput>(touch, UICamera::camera(), GetComponent<engine::FlickGesture>());
    // 9. status companions
    _jumpStatus = std::make_unique<PlayerJumpStatus>(_defaultParam != nullptr ? _defaultParam->jumpNum() : 2);
    _abnormalStatus = std::make_unique<PlayerAbnormalStatus>();
    _blink = std::make_unique<PlayerBlink>();
    _statusSpdRatio = std::make_unique<PlayerStatusSpdRatio>();
    // 10. the stage's goal fit tuning, read now so that the fit reads nothing in play
    if (StageManager::IsAlive() && !StageManager::Instance()->goalFTParam().empty()) {
        engine::Resources::Load<GoalFTParam>(StageManager::Instance()->goalFTParam());
    }
    _started = true;
}

// ---------------------------------------------------------------- initialize

std::unique_ptr<IStageResourceLoader> Player::StartResourceLoad(PlayerType form, StageResourceManager& resources) {
    // The caller gets ownership and is meant to pass the loader back to Initialize, which recovers
    // its concrete type by dynamic_cast.
    auto loader = std::make_unique<PlayerResourceLoader>();
    loader->StartLoad(form, &resources);
    return loader;
}

// The order of steps matters: the states are created before the subscriptions that can enter them,
// and the model is built before the effects taken from it. Calling this before Start logs a
// message and changes nothing.
void Player::Initialize(PlayerType pomType, const PomButtonParam& buttonParam, IPlayerMoveSpdRatio* runMoveSpdRatio,
                        IPlayerMoveSpdRatio* jumpMoveSpdRatio, IStageResourceLoader* playerResLoader) {
    if (!_started) {
        engine::Log::Dev("Player::Initialize: called before the player's start step; ignored");
        return;
    }
    _pomType = pomType;
    _buttonParam = buttonParam;
    _life.SetValue(buttonParam.life());
    _attackStatus = std::make_unique<PlayerAttackStatus>(pomType);
    _playerDamageParam =
        PlayerDamageParam(buttonParam.power(), buttonParam.defence(), 0, pomType, ChangeButtonLevel::Normal);
    CreateState(pomType);
    SubscribeEvent(pomType);
    _fitComboManager = std::make_unique<FitComboManager>(_defaultParam ? _defaultParam->fitComboParam()
                                                                       : std::vector<FitComboManagerParam>{});
    // A null loader, or one of another type, reaches Build as null.
    _presentation.Build(gameObject(), pomType, _defaultParam ? _defaultParam->controllerParam() : PomControllerParam{},
                        dynamic_cast<PlayerResourceLoader*>(playerResLoader), _buttonController.Get(),
                        _dashPomController.Get());
    // Must follow Build, since the effects are looked up on the model it made.
    _formEffects = PomFormEffects::Take(_presentation.mdlObj());
    // The life view on the player's effect rig shows damage, blink and zones on the model.
    if (auto* view = gameObject().GetComponentInChildren<PlayerLifeView>(true)) {
        view->SetPomController(pomController());
        SetLifeView(view);
    }
    _ownStateEffects.Bind(gameObject().GetComponentInChildren<PlayerLifeView>(true), _formEffects);

    if (_defaultParam != nullptr) {
        // Made anew each time, so no speed or jump of an earlier form carries over.
        _playerMove = std::make_unique<PlayerMove>(_defaultParam->moveParam(), runMoveSpdRatio, jumpMoveSpdRatio);
    } else {
        engine::Log::Dev("Player::Initialize: no tuning asset; the player cannot move");
        _playerMove.reset();
    }

    // Reset first, so that without a collider no capsule from an earlier Initialize remains.
    _localCapsule = Nu::Math::Capsule2D{};
    if (engine::CapsuleCollider2D* capsule = _bodyCollision.Get()) {
        _localCapsule.SetLocalCapsuleUnScaled(ShapeOf(*capsule));
    }
    _localCapsule.GetContainingAABB(_capsuleContainingAABB);

    // Cleared for every form, so changing away from Goumou drops its barrier.
    _barrierDamage = 0;
    if (pomType == PlayerType::Goumou && _defaultParam != nullptr) {
        // The cast cuts the fraction: life 5 at a rate of 0.5 gives 2.
        _barrierDamage = static_cast<int>(static_cast<float>(buttonParam.life()) * _defaultParam->gomoBarrierRate());
    }
    // Without a stage the evaluator gets null for the aim targets. The abnormal status is lent,
    // not handed over.
    _actionEvaluator = std::make_unique<PlayerActionEvaluator>(
        _stageManager != nullptr ? _stageManager->services().Find<IKenobashiAimTargets>() : nullptr, _abnormalStatus.get());
}

void Player::CreateState(PlayerType /*form*/) {
    // The machine never keeps a pointer into an old array across a re-initialise.
    _stateMachine.Exit();
    // Each assignment destroys the state that held the slot, which is why the machine had to let
    // go of it first.
    for (int i = 0; i < kOwnerStateNum; ++i) _states[static_cast<std::size_t>(i)] = NewState(static_cast<OwnerState>(i));
}

std::unique_ptr<IState> Player::NewState(OwnerState state) {
    // A slot stays empty until its state is built (the Normal slot by form).
    switch (state) {
        case OwnerState::Normal:
            switch (_pomType) {
                case PlayerType::Macho: return std::make_unique<RunStateMacho>(*this, _actions);
                case PlayerType::Goumou: return std::make_unique<RunStateGomo>(*this, _actions);
                case PlayerType::Biribiri: return std::make_unique<RunStateBili>(*this, _actions);
                case PlayerType::Fuwa: return std::make_unique<RunStateFuwa>(*this, _actions);
                // Forms without a run state of their own, such as Bousui, share this one.
                default: return std::make_unique<RunStateBase>(*this, _actions);
            }
        case OwnerState::GameStart: return std::make_unique<GameStartState>(*this, _presentation);
        case OwnerState::WallUp: return std::make_unique<WallUpState>(*this);
        case OwnerState::DownNaraku: return std::make_unique<DownNarakuState>(*this, _stateEffects);
        case OwnerState::DownEnemy: return std::make_unique<DownEnemyAttackState>(*this);
        case OwnerState::DownFire: return std::make_unique<DownFireState>(*this, _stateEffects);
        case OwnerState::DownIke: return std::make_unique<DownIkeState>(*this);
        case OwnerState::Zutsuki: return std::make_unique<ZutsukiState>(*this, _stateEffects);
        case OwnerState::Stumble: return std::make_unique<StumbleState>(*this);
        case OwnerState::Kenobashi: return std::make_unique<KenobashiState>(*this);
        case OwnerState::DashGate: return std::make_unique<DashGateState>(*this);
        case OwnerState::GuruGuruPole: return std::make_unique<GuruGuruPoleState>(*this);
        case OwnerState::NormalPole: return std::make_unique<NormalPoleState>(*this);
        case OwnerState::SwingJump: return std::make_unique<SwingJumpState>(*this);
        case OwnerState::RideFit: return std::make_unique<PlayerStateRideFit>(*this, *this, *this);
        case OwnerState::GoalFit: return std::make_unique<GoalFitState>(*this, _presentation);
        case OwnerState::GoalFitHitFailure:
            return std::make_unique<GoalFitHitFailureState>(*this, *this, _presentation);
        case OwnerState::GoalFitPassingFailure:
            return std::make_unique<GoalFitPassingFailureState>(*this, *this, _presentation);
        case OwnerState::BossFit: return std::make_unique<BossFitState>(*this);
        case OwnerState::ChanceTime: return std::make_unique<StateChanceTimeNormal>(*this);
        // An unknown value leaves its slot null, and ChangeState then refuses it.
        default: return nullptr;
    }
}

void Player::SubscribeEvent(PlayerType form) {
    // A second Initialize replaces the subscriptions of the first.
    _eventSubscriptions.Clear();
    // Without a stage the fallback dispatcher is used. It may be null as well, hence the tests of
    // hub below.
    _gameEvent = _stageManager != nullptr ? _stageManager->gameEvent() : _fallbackGameEvent;
    GameEventDispatcher* hub = _gameEvent;
    // The lambdas hold a bare this, so the bag must be cleared before the player goes away;
    // OnDestroy does so.
    auto& bag = _eventSubscriptions;
    using engine::rx::Unit;

    if (hub != nullptr) {
        bag.Add(hub->onDamage().Subscribe([this](const DamageEvent& e) { OnDamage(e); }));
        bag.Add(hub->onGetCoin().Subscribe([this](int n) { OnGetCoin(n); }));
        bag.Add(hub->onLostCoin().Subscribe([this](int n) { OnLostCoin(n); }));
        bag.Add(hub->onGetHappy().Subscribe([this](int n) { OnGetHappy(n); }));
        bag.Add(hub->onDownPlayer().Subscribe([this](GameEventDispatcher::DownType t) { OnDown(t); }));
        bag.Add(hub->onStartStageStartTransition().Subscribe([this](Unit) { ChangeState(OwnerState::GameStart); }));
        bag.Add(hub->pause().Subscribe([this](bool paused) {
            if (_playerInput) _playerInput->SetPause(paused);
        }));
    }
    // Landing and stomping come from the player's own streams, so the jump status hears of them
    // even without a dispatcher.
    bag.Add(_onLanding.Subscribe([this](engine::Collider2D*) { _jumpStatus->OnLanding(); }));
    bag.Add(_onStompEnemy.Subscribe([this](IEnemy*) { _jumpStatus->OnStompEnemy(position().y); }));
    if (hub != nullptr) {
        bag.Add(hub->inJumpEnableArea().Subscribe([this](bool v) { _jumpStatus->SetInJumpEnableArea(v); }));
    }
    bag.Add(_abnormalStatus->receiveEffectChanged().Subscribe(
        [this](bool v) { _jumpStatus->SetReceiveAbnormalEffect(v); }));
    if (hub != nullptr) {
        bag.Add(hub->inOnalaExplosionZone().Subscribe([this](bool v) { _jumpStatus->SetInExplosionArea(v); }));
        bag.Add(hub->onMiddleFit().Subscribe([this](Unit) { _jumpStatus->OnRideFit(); }));
        bag.Add(hub->onJumpingBoardJump().Subscribe([this](const JumpingBoardParam* p) {
            if (p != nullptr) OnJumpingBoardJump(*p);
        }));
        // The first value is dropped, so only later ones count as entering or leaving the pond.
        bag.Add(hub->inPond().Skip(1).Subscribe([this](bool v) { OnInPond(v); }));
        bag.Add(hub->onStartBossDown().Subscribe([this](Unit) { ChangeState(OwnerState::BossFit); }));
        bag.Add(hub->onStartChanceTime().Subscribe([this](Unit) { ChangeState(OwnerState::ChanceTime); }));
        // Bousui gets no subscription at all here, so puddle events never reach its handler.
        if (form != PlayerType::Bousui) {
            bag.Add(hub->inMizutamari().Subscribe([this](bool v) { OnInMizutamari(v); }));
        }
        bag.Add(hub->inTakibi().Subscribe([this](bool v) { OnInTakibi(v); }));
    }
    bag.Add(_abnormalStatus->receiveEffectChanged().Subscribe([this](bool v) { OnZoneEffectChanged(v); }));
    // What follows needs the dispatcher; the wiring above stays in place without it.
    if (hub == nullptr) return;
    // A banana under a downed Pom does not stand him up again.
    bag.Add(hub->onHitBanana().Subscribe([this](Unit) {
        if (!_isDead) ChangeState(OwnerState::Stumble);
    }));
    // Damage raised by the abnormal status is sent out through the dispatcher and so comes back to
    // OnDamage by the same path as other hits.
    bag.Add(_abnormalStatus->onDamage().Subscribe([hub](const DamageEvent& e) {
        hub->OnNextDamage(e.damage(), e.type(), nullptr);
    }));
    bag.Add(hub->onFirstGoalFitFailure().Subscribe(
        [this](const GameEventDispatcher::GaolFitFailureEventData& d) { OnGoalFitFailure(d); }));
}

void Player::OnJumpingBoardJump(const JumpingBoardParam& param) {
    // Takes the height before anything moves, so the jump status knows where the jump began.
    _jumpStatus->OnJump(PlayerJumpStatus::JumpType::JumpingBoardJump, position().y);
    if (_playerMove) {
        _playerMove->SpecialJump(param.jumpSpd(), param.gravityRatioAnm(), param.gravityRatioAnmTime(),
                                 param.moveSpdRatioAnm(), param.moveSpdRatioAnmTime());
    }
    if (PomController* pc = pomController()) pc->JumpOn();
    // The test avoids entering the run state a second time when the board is hit while running.
    if (_state != OwnerState::Normal) ChangeState(OwnerState::Normal);
}

void Player::OnGoalFitFailure(const GameEventDispatcher::GaolFitFailureEventData& data) {
    // Once the goal fit has begun, a failure reported late no longer counts.
    if (_state == OwnerState::GoalFit) return;
    // Stored before the change, so the data is in place when the failure state is entered.
    _goalFitFailureEventData = data;
    ChangeState(data.type == GameEventDispatcher::GoalFitFailureType::Passing ? OwnerState::GoalFitPassingFailure
                                                                               : OwnerState::GoalFitHitFailure);
}

// ---------------------------------------------------------------- states

bool Player::hasState(OwnerState state) const {
    // An out-of-range value and an empty slot both give false, so ChangeState may index the array
    // without further tests.
    const int i = static_cast<int>(state);
    return i >= 0 && i < kOwnerStateNum && _states[static_cast<std::size_t>(i)] != nullptr;
}

bool Player::ChangeState(OwnerState state) {
    if (!hasState(state)) {
        engine::Log::Dev("Player::ChangeState: state " + std::to_string(static_cast<int>(state)) +
                         " is not available; the current state is kept");
        return false;
    }
    // The machine gets a plain pointer while _states keeps ownership. _state is written only after
    // Entry returns, so code run inside Entry still sees the former value.
    _stateMachine.Entry(_states[static_cast<std::size_t>(state)].get());
    _state = state;
    return true;
}

int Player::maxKedamaShotCombo() const { return _fitComboManager ? _fitComboManager->maxComboNum() : 0; }

// Has to be called before Initialize, which passes both rigs to the presentation.
void Player::SetPresentationRigs(PomButtonController* button, PomDashController* dash) {
    _buttonController = engine::Ref<PomButtonController>(button);
    _dashPomController = engine::Ref<PomDashController>(dash);
}

// ---------------------------------------------------------------- fits and rides

IRideFitTarget* Player::rideFitTarget() const {
    // The cast also gives null for an empty slot, so this may be asked before Initialize.
    const auto* ride = dynamic_cast<const PlayerStateRideFit*>(_states[static_cast<std::size_t>(OwnerState::RideFit)].get());
    return ride != nullptr ? ride->rideFitTarget() : nullptr;
}

void Player::OnHitRideFitTarget(IRideFitTarget* ride, engine::Transform* fitEffectPos, engine::Transform* fitTextPos,
                                int happyAmount) {
    // A downed Pom starts no ride, and neither combo nor happy is given then.
    if (_isDead || ride == nullptr || _fitComboManager == nullptr) return;
    auto* state = dynamic_cast<PlayerStateRideFit*>(_states[static_cast<std::size_t>(OwnerState::RideFit)].get());
    if (state == nullptr) return;
    // Counted before the rate is applied, so this fit's own place in the combo decides its reward.
    _fitComboManager->AddCombo();
    const int happy = _fitComboManager->ApplyComboHappyRate(happyAmount);
    if (_gameEvent != nullptr) _gameEvent->OnNextGetHappy(happy);
    if (_stageManager != nullptr) {
        engine::GameObject* effects = _stageManager->fitEffectManagerObject();
        if (IFitDeviceEffect* fx = effects != nullptr ? effects->GetComponent<IFitDeviceEffect>() : nullptr) {
            fx->ShowFitDeviceEffect(fitEffectPos, fitTextPos, happy, _fitComboManager->curComboNum());
        }
    }
    // Must come before ChangeState, so the ride state has its target when it is entered.
    state->SetRideFitTarget(ride);
    ChangeState(OwnerState::RideFit);
}

void Player::TryCancelRideFit(RideFitCancelType cancelType) {
    // This only tells the ride; the player's state is not changed here.
    if (IRideFitTarget* ride = rideFitTarget()) ride->Cancel(cancelType);
}

void Player::OnGoalFit(IGoalFTFit* goalFT, GoalFITResult result) {
    // Unlike a ride, the goal fit is not refused while Pom is down.
    if (goalFT == nullptr || _fitComboManager == nullptr) return;
    // The reward is settled while Pom is still in his former state; the change follows.
    GoalFitAward::Apply(*goalFT, result, _pomType, *_fitComboManager, GoalFTParam::Current(), _gameEvent);
    ChangeState(OwnerState::GoalFit);
}

bool Player::isSpecialAttackTackle() const {
    return _attackStatus != nullptr &&
           _attackStatus->specialAttackStatus() == PlayerAttackStatus::SpecialAttack::Tackle;
}

// ---------------------------------------------------------------- frame

bool Player::stagePaused() const { return _stageManager != nullptr && _stageManager->pause(); }

void Player::Update() {
    // A stage pause stops the whole frame, input and blink included. The mover's own pause further
    // down skips only the movement.
    if (stagePaused()) return;
    const float dt = world().clock().deltaTime();
    if (_playerInput) _playerInput->Update(dt);

    // Kept as the frame's starting point: the velocity below is measured from it and so includes
    // whatever the states move.
    const engine::Vector3 pos0 = transform().position();
    const engine::Vector2 p0(pos0.x, pos0.y);
    engine::Vector2 p = p0;
    if (_playerMove && !_playerMove->pause() && _playerMove->isMoving()) MoveStep(dt, p0, p);

    // Body and transform get the same place, so physics and the object agree before the states
    // run.
    if (engine::Rigidbody2D* body = _rigidBodyCache.Get()) body->SetPosition(p);
    transform().SetPosition(engine::Vector3(p.x, p.y, 0.0f));

    _stateMachine.Update();

    // Read again, because a state may have moved the player since p was set.
    const engine::Vector3 pos1 = transform().position();
    _deltaMoveVelocity = engine::Vector2(pos1.x, pos1.y) - p0;
    // A shift of 0.1 in 0.02 seconds gives 5 per second; a zero time step gives zero velocity and
    // no division.
    _moveVelocity = dt > 0.0f ? _deltaMoveVelocity * (1.0f / dt) : engine::Vector2();

    // Fall-out: below the pit depth with no field anywhere below.
    if (_gameEvent != nullptr && _defaultParam != nullptr && p.y < _defaultParam->narakuY()) {
        const engine::ColliderHit2D hit = FieldCollision::Raycast(p, engine::Vector2(0.0f, -1.0f));
        if (!hit) {
            _gameEvent->OnNextDownPlayer(GameEventDispatcher::DownType::Naraku);
            // A listener to the event may already have entered this state; the test avoids
            // entering it again.
            if (_state != OwnerState::DownNaraku) ChangeState(OwnerState::DownNaraku);
        }
    }

    if (_jumpStatus) _jumpStatus->Update(pos1.y);
    if (Marukage* shadow = _marukage.Get(); shadow != nullptr && shadow->moveFromCastPos()) shadow->Cast(true);
    // Rebuilt at this point because both the mover and the states may have shifted the player.
    UpdateWorldAABB();
    if (_abnormalStatus) {
        _abnormalStatus->Update(dt);
        // Set after this frame's movement, so the new ratio first acts in the next MoveStep.
        _statusSpdRatio->SetInAbnormalZoneSpdRatio(_abnormalStatus->spdRatio());
    }
    // Goal-fit probe: only a falling jump fits onto a goal figure.
    if (_playerMove && _playerMove->isFallingJumping()) {
        const engine::Vector2 centre(p.x + _fitColCircleCenter.x, p.y + _fitColCircleCenter.y);
        // The sweep is only 0.01 long, which makes this nearly an overlap test at the fit circle.
        if (IGoalFTFit* goal = GoalFTCollision::CircleCast(centre, _fitColCircleRadius, engine::Vector2(0.0f, -1.0f),
                                                          0.01f)) {
            OnGoalFit(goal, GoalFITResult::Just);
        }
    }
    // The blink runs without a model too, so a headless stage still ends it.
    if (_blink && _blink->isBusy()) {
        _blink->Update(dt);
        // The timer above runs on its own; only the visible effect needs a view.
        if (_lifeView != nullptr) _lifeView->SetBlinkVisible(_blink->isVisible());
    }
    if (PlayerCamFollowPosistion* follow = _camFollowPosision.Get()) follow->UpdatePos(*this, dt);
    _specialMoveSpdRatio.Update(landingMoveSpdRatio(), moveSpdRatio());
    if (_checkChangeToDownState && canChangeToDownState()) {
        // The request waits here until a down state is allowed. The flag is cleared before the
        // change, so a request made during the change is not wiped out.
        _checkChangeToDownState = false;
        ChangeToDownState(_downType);
    }
    // Without a blink object the model counts as visible and not blinking.
    _presentation.FrameStep(_blink && _blink->isBusy(), !_blink || _blink->isVisible(), _isLanding);
}

// p0 is where the frame began and p receives the corrected position. The transform is not touched
// here; Update writes it afterwards.
void Player::MoveStep(float dt, engine::Vector2 p0, engine::Vector2& p) {
    PlayerMove& move = *_playerMove;
    // Has to be set before move.Update, or the ratio would act one step late.
    if (_statusSpdRatio) move.set_playerStatusMoveSpdRatio(_statusSpdRatio->spdRatio());
    move.Update(dt);
    const engine::Vector2 d = move.delta();
    // Horizontal travel follows _forwardDir while vertical travel stays upright: with a direction
    // of (0.8, 0.6), a delta of (1, 0) becomes (0.8, 0.6).
    const engine::Vector2 moveVec = _forwardDir * d.x + engine::Vector2(0.0f, d.y);
    // A copy is shifted into the world, so _localCapsule stays relative to the player for the next
    // step.
    Nu::Math::Capsule2D worldCapsule = _localCapsule;
    worldCapsule.st = worldCapsule.st + p0;
    worldCapsule.ed = worldCapsule.ed + p0;

    FieldCollision::PlayerHitTestResult result;
    FieldCollision::PlayerHitTest(result, worldCapsule, moveVec, p0, move.isJumping(), SpecialColActionType());
    // Listeners called from here still find the transform at the frame's start, because the new
    // position has not been written yet.
    SendPlayerHitTestEvent(result);
    if (result.onHitCeil) move.OnHitCeiling();

    p = result.newPos;
    const float r = _localCapsule.radius;
    // The foot probes sit at the capsule's front and rear edges, one radius above the player's
    // origin, so either end can still find ground at a ledge.
    const engine::Vector2 front(p.x + _capsuleContainingAABB.max.x, p.y + r);
    const engine::Vector2 back(p.x + _capsuleContainingAABB.min.x, p.y + r);
    bool landing = false;
    FieldCollision::CheckFootField(_forwardDir, landing, front, back, 2.0f * r);
    // Walking off an edge: no ground under the feet and no jump under way, so the mover is told to
    // start falling.
    if (!landing && !move.isJumping()) move.OnFallingStart();
    // Read from the mover after OnFallingStart, not from the probe, so it reflects the mover's
    // latest state.
    _isLanding = !move.isJumping();
}

// Gives the field test the action of this step. Macho needs its tackle form; for Goumou a headbutt
// attack or simply the rising part of a jump is enough. Other forms give None.
SpecialFieldCollision::ActionType Player::SpecialColActionType() const {
    using Action = SpecialFieldCollision::ActionType;
    if (_pomType == PlayerType::Macho) return isTackleForm() ? Action::Tackle : Action::None;
    if (_pomType == PlayerType::Goumou) {
        const bool headbutt =
            _attackStatus && _attackStatus->specialAttackStatus() == PlayerAttackStatus::SpecialAttack::HeadButt;
        return headbutt || (_playerMove && _playerMove->isRisingJumping()) ? Action::Headbutt : Action::None;
    }
    return Action::None;
}

void Player::FixedUpdate() {
    if (stagePaused()) return;
    // Only the states run on the fixed step; the mover is stepped in Update.
    _stateMachine.FixedUpdate();
}

void Player::OnDestroy() {
    // The state leaves first, while the input and the subscriptions it may rely on are still
    // there.
    _stateMachine.Exit();
    if (_playerInput) _playerInput->OnDestroy();
    _eventSubscriptions.Clear();
}

void Player::UpdateWorldAABB() {
    const engine::Vector3 pos = position();
    _worldAABB = Nu::Math::AABB(_localAABB.min + pos, _localAABB.max + pos);
}

// ---------------------------------------------------------------- actions and contact

bool Player::TryJump() {
    // Returns false without changing anything before Initialize, or when the jump status offers no
    // jump.
    if (!_jumpStatus || !_playerMove) return false;
    const PlayerJumpStatus::JumpType type = _jumpStatus->nextJumpType();
    switch (type) {
        case PlayerJumpStatus::JumpType::ExplosionOnalaJump:
            _playerMove->ExplosionJump();
            break;
        case PlayerJumpStatus::JumpType::OnalaJump:
        // Both types make the same move; they differ only in what is reported to the jump status
        // below.
        case PlayerJumpStatus::JumpType::NormalJump:
            _playerMove->Jump();
            break;
        default:
            return false;
    }
    // Reached only when a jump was really started, so a refused one is never recorded.
    _jumpStatus->OnJump(type, position().y);
    return true;
}

void Player::SendPlayerHitTestEvent(const FieldCollision::PlayerHitTestResult& result) {
    PlayerHitTestEventTargets targets;
    // Left empty without a mover; the other targets are filled either way.
    if (_playerMove) targets.moveLanding = [this] { _playerMove->OnLanding(); };
    targets.onLanding = &_onLanding;
    targets.onHitWall = &_onHitWall;
    targets.hub = _gameEvent;
    // Saved before the events go out, so a listener to the wall hit can already read it.
    if (result.onHitWall) _wallCollider = engine::Ref<engine::Collider2D>(result.hitCollider);
    ::SendPlayerHitTestEvent(result, targets);
}

void Player::OnStompEnemyPostDamage(IEnemy* enemy) { _onStompEnemy.OnNext(enemy); }

// The leading colons pick the free function; without them the member would call itself.
bool Player::IsPlayerBodyCollision(const engine::Collider2D* collider) { return ::IsPlayerBodyCollision(collider); }

bool Player::CompareBodyCollision(const engine::Collider2D* collider) const {
    return ::CompareBodyCollision(bodyCollision(), collider);
}

engine::Collider2D* Player::bodyCollision() const { return _bodyCollision.Get(); }

// ---------------------------------------------------------------- other operations

void Player::Warp(float posX) {
    engine::Vector3 pos = transform().position();
    const float oldX = pos.x;
    pos.x = posX;
    transform().SetPosition(pos);
    if (PlayerCamFollowPosistion* follow = _camFollowPosision.Get()) {
        // Updated at once so the camera target has the new place before the event is sent.
        follow->UpdatePos(*this, world().clock().deltaTime());
    }
    // Listeners get the signed shift, not the target: a warp from 10 to 4 sends -6.
    _onWarp.OnNext(posX - oldX);
}

bool Player::warpAvailable() const {
    // No attack status, as before Initialize, counts as no special attack.
    const bool noSpecial =
        !_attackStatus || _attackStatus->specialAttackStatus() == PlayerAttackStatus::SpecialAttack::Default;
    return _state == OwnerState::Normal && _isLanding && noSpecial;
}

bool Player::isLandingCheckStepOff() const {
    engine::GameObject* probe = _forCheckStepOff.Get();
    const engine::Vector3 at = probe != nullptr ? probe->transform().position() : position();
    const float r = _localCapsule.radius;
    // The ray starts one radius up and is three long, so ground up to two radii below the probe
    // counts: with radius 0.3 it reaches 0.6 down.
    return static_cast<bool>(
        FieldCollision::Raycast(engine::Vector2(at.x, at.y + r), engine::Vector2(0.0f, -1.0f), 3.0f * r));
}

void Player::SetSystemMovePause(bool pause) {
    if (_playerMove) _playerMove->set_pause(pause);
}

void Player::SetPosition(engine::Vector2 pos) {
    transform().SetPosition(engine::Vector3(pos.x, pos.y, 0.0f));
    // The body is moved along with the transform so that the two do not drift apart.
    if (engine::Rigidbody2D* body = _rigidBodyCache.Get()) body->SetPosition(pos);
}

void Player::SetColEnable(bool enable) {
    // This switches the simulation of the whole body, not a single collider.
    if (engine::Rigidbody2D* body = _rigidBodyCache.Get()) body->SetSimulated(enable);
}

void Player::SetSpecialMoveMove(bool enable) {
    if (enable) {
        _specialMoveSpdRatio.Activate();
    } else {
        _specialMoveSpdRatio.Deactivate();
    }
}

void Player::set_scaleEnemyStomp(float v) {
    if (_playerMove) _playerMove->set_scaleEnemyStomp(v);
}

void Player::ResetDownEnemyAttackParam() {
    // Goes back to the values of the graph asset, dropping any changes to the working copy;
    // without the asset the defaults are used.
    _actualDownEnemyAttackParam = _graphParam != nullptr ? _graphParam->downParam() : DownEnemyAttackStateParam{};
}

void Player::SetReverseInputLayout(bool reverse) {
    if (_playerInput) _playerInput->SetReverseLayout(reverse);
}

// ---------------------------------------------------------------- properties

float Player::landingMoveSpdRatio() const {
    const float d = defaultSpdX();
    // A default speed of zero, or below, gives a ratio of 0 and avoids the division.
    return d > 0.0f ? landingMoveSpdX() / d : 0.0f;
}

float Player::moveSpdRatioRaw() const {
    const float d = defaultSpdX();
    // Keeps its sign: moving left at 2 with a default speed of 4 gives -0.5, which moveSpdRatio
    // then raises to 0.
    return d > 0.0f ? _moveVelocity.x / d : 0.0f;
}

float Player::moveSpdRatio() const { return std::max(moveSpdRatioRaw(), 0.0f); }

engine::Vector3 Player::camFollowPosition() const {
    const IRideFitTarget* ride = rideFitTarget();
    // A ride that asks for it decides first, then the follow object, and the player's own position
    // comes last.
    if (ride != nullptr && ride->overrideCamFollowPosition()) return ride->camFollowPosition();
    if (const PlayerCamFollowPosistion* follow = _camFollowPosision.Get()) return follow->followPos();
    return position();
}

bool Player::calcIdealYSelf() const {
    if (const PlayerCamFollowPosistion* follow = _camFollowPosision.Get()) return follow->calcIdealYSelf();
    return _calcIdealYSelf;
}

void Player::SetCalcIdealYSelf(bool v) {
    // The own copy answers when there is no follow object, so it is kept up to date along with it.
    _calcIdealYSelf = v;
    if (PlayerCamFollowPosistion* follow = _camFollowPosision.Get()) follow->SetCalcIdealYSelf(v);
}

Nu::Math::AABB2D Player::footCollision() const {
    const engine::Vector3 pos = position();
    const engine::Vector2 c(pos.x + _footCollisionCenter.x, pos.y + _footCollisionCenter.y);
    // The extents are half sizes: an x extent of 0.5 makes a box 1 wide.
    return Nu::Math::AABB2D(c - _footCollisionExtents, c + _footCollisionExtents);
}

Nu::Math::AABB2D Player::viewVolume() const {
    const engine::Vector3 pos = position();
    const engine::Vector2 p(pos.x, pos.y);
    // Unlike the foot box, the two corners here are stored as offsets from the player.
    return Nu::Math::AABB2D(p + _viewVolumeMin, p + _viewVolumeMax);
}

engine::rx::Observable<bool> Player::onJumpActionInputStatusChanged() const {
    if (_playerInput) return _playerInput->onJumpActionInputStatusChanged();
    // There is no input before Start, so callers get a default observable.
    return engine::rx::Observable<bool>();
}

engine::rx::Observable<bool> Player::onKeActionInputStatusChanged() const {
    if (_playerInput) return _playerInput->onKedamaShotActionInputStatusChanged();
    return engine::rx::Observable<bool>();
}

const NormalStagePlayerMoveSpdRatio::Param& Player::accelParam() const {
    // Static, so the returned reference stays valid after the call when there is no tuning.
    static const NormalStagePlayerMoveSpdRatio::Param kNone{};
    return _defaultParam != nullptr ? _defaultParam->accelParam() : kNone;
}

engine::Vector3 Player::position() const { return transform().position(); }

Nu::Math::AABB Player::cursorRangeWorldBox() const {
    const engine::Vector3 c = cursorRangePosition();
    // Half sizes again, measured around a centre that moves with the player.
    return Nu::Math::AABB(c - _cursorRangeExtents, c + _cursorRangeExtents);
}

engine::Vector3 Player::cursorRangePosition() const { return position() + _cursorRangeCenter; }

void RegisterPlayerComponents(engine::ComponentRegistry& registry) { registry.Register<Player>("Player"); }
