/*
 * Runs the balloon ride from judgement to cancel, leaving the motion itself to the balloon
 * behavior. Start loads the tuning, resets the placement and binds both evaluators to OnEvaluate,
 * which either reports a fit or enters Failure. OnFit then hands the controller, tuning and speed
 * ratio to the balloon, and while _state is Fit, UpdateInput and Move forward to it. Relocate
 * returns everything to Idle so that a new judgement can count.
 */
#include "actions/ride/balloon/ride_fit_balloon.h"

#include "actions/ride/balloon/ride_fit_balloon_balloon_behavior.h"
#include "actions/ride/balloon/ride_fit_balloon_fit_evaluator.h"
#include "actions/ride/balloon/ride_fit_balloon_param.h"
#include "actions/ride/balloon/ride_fit_balloon_piero_behavior.h"
#include "actions/ride/ride_fit_judge.h"
#include "engine/assets/resources.h"
#include "engine/core/log.h"
#include "engine/core/serialization.h"
#include "foundation/sound/sound_resource_manager.h"
#include "player/constant_player_move_spd_ratio.h"
#include "player/ride/i_ride_fit_player_controller.h"
#include "stage/manager/stage_manager.h"

namespace {
// An unset reference yields a null transform instead of a dereference, so ReportFit can be handed
// null for either marker.
engine::Transform* TransformOf(const engine::Ref<engine::GameObject>& o) {
    engine::GameObject* g = o.Get();
    return g != nullptr ? &g->transform() : nullptr;
}
}  // namespace

RideFitBalloon::RideFitBalloon() = default;
// Defined here because the header only forward-declares IPlayerMoveSpdRatio, and destroying the
// unique_ptr needs the complete type.
RideFitBalloon::~RideFitBalloon() = default;

void RideFitBalloon::Serialize(engine::Archive& ar) {
    ar("_balloonFitEvaluator", _balloonFitEvaluator);
    ar("_pieroFitEvaluator", _pieroFitEvaluator);
    ar("_balloonBehavior", _balloonBehavior);
    ar("_pieroBehavior", _pieroBehavior);
    ar("_param", _paramPath);
    ar("_fitTextPos", _fitTextPos);
    ar("_fitEffectPos", _fitEffectPos);
}

void RideFitBalloon::Start() {
    if (_param == nullptr && !_paramPath.empty()) {
        _param = engine::Resources::Load<RideFitBalloonParam>(_paramPath);
        if (_param == nullptr) engine::Log::Dev("RideFitBalloon '" + name() + "': no tuning '" + _paramPath + "'");
    }
    if (_balloonBehavior.Get() == nullptr) engine::Log::Dev("RideFitBalloon '" + name() + "': no balloon");
    // Relocate also makes the balloon run its own Setup, so it does not matter which of the two
    // components starts first.
    Relocate();
    // The callback captures this, hence the binding goes into disposables() along with the sound
    // bank subscription.
    RideFitJudge::Bind(
        {_balloonFitEvaluator.Get(), _pieroFitEvaluator.Get()}, [this](bool forBalloon) { OnEvaluate(forBalloon); },
        disposables());
    if (SoundResourceManager::IsAlive()) {
        SoundResourceManager::Instance()
            ->LoadSoundBankAsync("RFT_Balloon")
            .Subscribe([](engine::rx::Unit) {})
            .AddTo(disposables());
    }
}

void RideFitBalloon::Relocate() {
    _isFitAlready = false;
    _state = State::Idle;
    if (RideFitBalloonBalloonBehavior* b = _balloonBehavior.Get()) b->Relocate();
}

void RideFitBalloon::OnEvaluate(bool forBalloon) {
    // Once the state is Failure or Fit, later reports from either evaluator are dropped until
    // Relocate sets Idle again.
    if (_state != State::Idle) return;
    if (forBalloon) {
        // Without tuning or a balloon the ride cannot carry anyone: no fit.
        if (_param == nullptr || _balloonBehavior.Get() == nullptr) return;
        // This branch does not set _state; OnFit does. On a false result the clown must not play
        // its success animation.
        if (!RideFitJudge::ReportFit(*this, TransformOf(_fitEffectPos), TransformOf(_fitTextPos), _param->_score)) {
            return;
        }
        if (RideFitBalloonPieroBehavior* p = _pieroBehavior.Get()) p->PlaySuccess();
        return;
    }
    // Leaving Idle first blocks a later balloon judgement, so a balloon that is flying away cannot
    // be fitted.
    _state = State::Failure;
    if (RideFitBalloonPieroBehavior* p = _pieroBehavior.Get()) p->PlayFailed();
    if (RideFitBalloonBalloonBehavior* b = _balloonBehavior.Get()) b->Fail();
}

void RideFitBalloon::OnFit(IRideFitPlayerController* playerController) {
    _isFitAlready = true;
    _state = State::Fit;
    _playerController = playerController;
    if (playerController == nullptr) return;
    // CancelCore reverts both of these settings, so keep the two places in step.
    playerController->SetCalcIdealYSelf(true);
    playerController->SetCursorDispEnable(false);
    // Built on the first ride and reused afterwards. The balloon receives only a raw pointer, so
    // this member has to keep the object alive. Outside a fit street, or if the stage returns
    // null, a constant ratio of 1 leaves the tuned speed unchanged.
    if (_playerMoveSpdRatioCache == nullptr) {
        StageManager* stage = StageManager::IsAlive() ? StageManager::Instance() : nullptr;
        if (stage != nullptr && stage->isFitStreet()) {
            _playerMoveSpdRatioCache = stage->CreateFitStreetPlayerMoveSpdRatioInterface(1.0f, true);
        }
        if (_playerMoveSpdRatioCache == nullptr)
            _playerMoveSpdRatioCache = std::make_unique<ConstantPlayerMoveSpdRatio>(1.0f);
    }
    if (RideFitBalloonBalloonBehavior* b = _balloonBehavior.Get()) {
        b->StartRide(_param, playerController, _playerMoveSpdRatioCache.get());
    }
}

RideFitNextState RideFitBalloon::UpdateInput(float deltaTime, const PlayerInput* playerInput) {
    RideFitBalloonBalloonBehavior* b = _balloonBehavior.Get();
    if (_state != State::Fit || b == nullptr) return RideFitNextState::RideFit;
    return b->UpdateInput(deltaTime, playerInput);
}

RideFitNextState RideFitBalloon::Move(float deltaTime, bool& isLanding,
                                      FieldCollision::PlayerHitTestResult& hitResult) {
    RideFitBalloonBalloonBehavior* b = _balloonBehavior.Get();
    // Without an active ride the result is a landed player standing at the balloon, so the caller
    // still gets a filled hitResult.
    if (_state == State::Fit && b != nullptr) return b->Move(deltaTime, isLanding, hitResult);
    isLanding = true;
    hitResult = {};
    hitResult.newPos = footPos();
    return RideFitNextState::RideFit;
}

engine::Vector3 RideFitBalloon::camFollowPosition() const {
    // footPos is derived from this value, which keeps the camera target and the reported foot
    // position together, including when the balloon reference is unset.
    const RideFitBalloonBalloonBehavior* b = _balloonBehavior.Get();
    return b != nullptr ? b->position() : transform().position();
}

engine::Vector2 RideFitBalloon::footPos() const {
    const engine::Vector3 p = camFollowPosition();
    return {p.x, p.y};
}

void RideFitBalloon::Cancel(RideFitCancelType) { CancelCore(); }

void RideFitBalloon::OnDamage(bool, const DamageEvent&) { CancelCore(); }

void RideFitBalloon::CancelCore() {
    // CancelRide acts only while the balloon is carrying Pom, but the controller settings below
    // are restored in any case, so a second cancel does no further ride change.
    if (RideFitBalloonBalloonBehavior* b = _balloonBehavior.Get()) b->CancelRide();
    if (_playerController != nullptr) {
        _playerController->SetCalcIdealYSelf(false);
        _playerController->SetCursorDispEnable(true);
    }
}
