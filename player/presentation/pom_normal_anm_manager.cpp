/*
 * Turns named character actions into parameter writes on the body and face animators, so both get
 * the same state id, triggers and layer weights. An action usually stores a state id, sets a
 * trigger, or does both. Update advances what needs time: the fades between the four surface
 * rates, the weight of the kedama-shot layer and the wait for the down animation to end. OnCreate
 * has to run first, because it sets the starting rates and builds the layer weight controller.
 */
#include "player/presentation/pom_normal_anm_manager.h"

#include <algorithm>

#include "engine/anim/animator.h"
#include "engine/core/component_registry.h"
#include "engine/core/serialization.h"
#include "engine/core/world.h"
#include "foundation/symbol_anim.h"

namespace {

using Ids = Symbol::Anim::Pom;

float FrameTime(const engine::Component& c) { return c.world().clock().deltaTime(); }

}  // namespace

// ---------------------------------------------------------------- LinearFade

void PomNormalAnmManager::LinearFade::Start(float to, float duration) {
    // The fade starts from the value reached so far, so a change of target halfway causes no jump.
    // A fade from 0 to 1 that is redirected to 0 at 0.5 goes down from 0.5 and takes the full new
    // duration.
    _from = _value;
    _to = to;
    _time = 0.0f;
    _duration = duration;
    _running = true;
    // A duration of zero or less lands on the target at once and never reaches the division by
    // _duration in Step.
    if (duration <= 0.0f) {
        _value = to;
        _running = false;
    }
}

void PomNormalAnmManager::LinearFade::Step(float dt) {
    if (!_running) return;
    _time += dt;
    // The clamp keeps a long frame from overshooting. With a duration of 0.3, an elapsed 0.15
    // gives k = 0.5, and an elapsed 0.4 gives 1.0.
    const float k = std::min(_time / _duration, 1.0f);
    _value = _from + (_to - _from) * k;
    if (k >= 1.0f) {
        // Assigns the target itself, so no rounding error from the interpolation remains.
        _value = _to;
        _running = false;
    }
}

// ---------------------------------------------------------------- kedama-shot layer

PomNormalAnmManager::KedamaShotLayerWeightController::KedamaShotLayerWeightController(engine::Animator* bodyAnimator,
                                                                                      float onTime, float offTime)
    : _blendDurationOn(onTime), _blendDurationOff(offTime), _bodyAnimator(bodyAnimator) {
    _weightAnm.Set(0.0f);
    if (bodyAnimator == nullptr) return;
    _eventDisposer = bodyAnimator->onStateEnter().Subscribe([this](const engine::AnimatorStateNotice& n) {
        // Notices from other layers are ignored, so only the shot layer can begin the wait for the
        // end of the shot.
        if (n.layer != Ids::Layer::KedamaShot) return;
        // Either of the two state names marks the closing part of the shot; Step then watches for
        // its end.
        if (n.IsName("BallShotOff") || n.IsName("PomJTemplatefuwa_ball_shot_off")) _state = State::CheckKedamaShotOff;
    });
}

void PomNormalAnmManager::KedamaShotLayerWeightController::BlendTo(float target, float duration) {
    _weightAnm.Start(target, duration);
    // A fade without duration is already finished here, and Step publishes only while a fade is
    // running. Without this line an instant blend would never reach the subscribers of weight().
    if (!_weightAnm.isRunning()) _weight.SetValue(_weightAnm.value());
}

// A new shot during the closing wait or the fade-out puts the state back to ShotOn and brings the
// weight back up.
void PomNormalAnmManager::KedamaShotLayerWeightController::OnKedamaShot() {
    _state = State::ShotOn;
    BlendTo(1.0f, _blendDurationOn);
}

void PomNormalAnmManager::KedamaShotLayerWeightController::Step(float dt) {
    if (_weightAnm.isRunning()) {
        _weightAnm.Step(dt);
        _weight.SetValue(_weightAnm.value());
    }
    // The layer keeps its weight while the closing clip plays and fades out only after one full
    // pass, so the clip isn't cut short.
    if (_state != State::CheckKedamaShotOff) return;
    engine::Animator* body = _bodyAnimator.Get();
    if (body == nullptr || body->GetCurrentStateInfo(Ids::Layer::KedamaShot).normalizedTime < 1.0f) return;
    BlendTo(0.0f, _blendDurationOff);
    // The state returns to None while the fade-out is still running; isBusy stays true until the
    // fade ends as well.
    _state = State::None;
}

// ---------------------------------------------------------------- manager

PomNormalAnmManager::PomNormalAnmManager() = default;
PomNormalAnmManager::~PomNormalAnmManager() = default;

void PomNormalAnmManager::Serialize(engine::Archive& ar) {
    ar("_bodyAnm", _bodyAnm);
    ar("_faceAnm", _faceAnm);
}

void PomNormalAnmManager::OnCreate() {
    _normalRate.Set(1.0f);
    _takibiRate.Set(0.0f);
    _mizutamariRate.Set(0.0f);
    _biliRate.Set(0.0f);
    // The targets equal the values just set, but starting the fades marks them as running. That
    // makes Update write the initial rates to the animators, which nothing else here does.
    SetAnimBlendingRate(PomState::Normal);
    // The on time of 0 gives the layer full weight in the same call as the shot, while the way out
    // takes 0.08 seconds. The controller reads its timing from the body animator alone.
    _kedamaShotLayerWeight = std::make_unique<KedamaShotLayerWeightController>(_bodyAnm.Get(), 0.0f, 0.08f);
    // The weight is worked out once and then written to both animators.
    _disposers.Add(_kedamaShotLayerWeight->weight().Subscribe(
        [this](float w) { SetLayerWeight(Ids::Layer::KedamaShot, w); }));
}

// A missing animator is skipped, so a model without a face needs no special handling in the
// writers below.
template <class F>
void PomNormalAnmManager::ForEachAnimator(F&& f) {
    if (engine::Animator* body = _bodyAnm.Get()) f(*body);
    if (engine::Animator* face = _faceAnm.Get()) f(*face);
}

void PomNormalAnmManager::SetInteger(std::int32_t paramHash, int value) {
    ForEachAnimator([&](engine::Animator& a) { a.SetInteger(paramHash, value); });
}
void PomNormalAnmManager::SetTrigger(std::int32_t triggerId) {
    ForEachAnimator([&](engine::Animator& a) { a.SetTrigger(triggerId); });
}
void PomNormalAnmManager::SetBool(std::int32_t paramHash, bool value) {
    ForEachAnimator([&](engine::Animator& a) { a.SetBool(paramHash, value); });
}
void PomNormalAnmManager::SetFloat(std::int32_t paramHash, float value) {
    ForEachAnimator([&](engine::Animator& a) { a.SetFloat(paramHash, value); });
}
void PomNormalAnmManager::SetLayerWeight(int layerIdx, float weight) {
    ForEachAnimator([&](engine::Animator& a) { a.SetLayerWeight(layerIdx, weight); });
}
void PomNormalAnmManager::PlayAnmState(std::int32_t stateHash, float normalizedTime) {
    ForEachAnimator([&](engine::Animator& a) { a.Play(stateHash, Ids::Layer::BaseLayer, normalizedTime); });
}

// Moves the current base-layer state to normalized time t by replaying it. Body and face each
// replay their own current state, and an animator with no current clip is left alone.
void PomNormalAnmManager::SetAnmT(float t) {
    ForEachAnimator([&](engine::Animator& a) {
        if (a.GetCurrentClipName(Ids::Layer::BaseLayer).empty()) return;
        a.Play(a.GetCurrentStateInfo(Ids::Layer::BaseLayer).shortNameHash, Ids::Layer::BaseLayer, t);
    });
}

void PomNormalAnmManager::SetRunAnmSpd(float anmSpd) {
    // The speed applies to the running animation, so calls made under another state id are
    // ignored.
    if (_curStateId != AnimStateId::Run) return;
    ForEachAnimator([&](engine::Animator& a) { a.SetSpeed(anmSpd); });
}

void PomNormalAnmManager::SetStateID(AnimStateId id) {
    // The id is kept here as well, so curStateId() and SetRunAnmSpd work without reading an
    // animator.
    _curStateId = id;
    SetInteger(Ids::Param::StateID, static_cast<int>(id));
}

// Reads from the body, which receives the same writes as the face, and gives 0 when there is no
// body animator.
int PomNormalAnmManager::GetInteger(std::int32_t paramHash) {
    engine::Animator* body = _bodyAnm.Get();
    return body != nullptr ? body->GetInteger(paramHash) : 0;
}

void PomNormalAnmManager::SetEnable(bool enable) {
    if (engine::Animator* body = _bodyAnm.Get()) body->SetEnabled(enable);
}

void PomNormalAnmManager::PoseNiou() { SetTrigger(Ids::Param::StartPoseNiou); }
void PomNormalAnmManager::PoseNiouChange() { SetTrigger(Ids::Param::StartPoseNiouChange); }

void PomNormalAnmManager::Tackle() {
    SetStateID(AnimStateId::Tackle);
    SetTrigger(Ids::Param::StartTackle);
}

void PomNormalAnmManager::Damage() { SetTrigger(Ids::Param::Damage); }

// The shared path of the four jump kinds. They all use the state id Jump (18) and differ in
// JumpType: a stomp writes 18 and 3. Both integers are written before the trigger, so they are in
// place when it is evaluated.
void PomNormalAnmManager::JumpOnCore(JumpType jumpType) {
    SetStateID(AnimStateId::Jump);
    SetInteger(Ids::Param::JumpType, static_cast<int>(jumpType));
    SetTrigger(Ids::Param::JumpOn);
}

void PomNormalAnmManager::WallUp() {
    SetTrigger(Ids::Param::WallUp);
    // The id is already Run while the wall-up animation plays, so no later call is needed to
    // return to running.
    SetStateID(AnimStateId::Run);
}

void PomNormalAnmManager::WallDown() {
    SetStateID(AnimStateId::WallDown);
    SetTrigger(Ids::Param::WallDown);
}

void PomNormalAnmManager::BallShotOn() {
    SetTrigger(Ids::Param::BallShot);
    // The trigger starts the shot animation and the controller raises the weight of the layer.
    if (_kedamaShotLayerWeight) _kedamaShotLayerWeight->OnKedamaShot();
}

void PomNormalAnmManager::LineSwing() {
    SetStateID(AnimStateId::LineSwing);
    PlayAnmState(Ids::State::LineSwing, engine::Animator::kKeepTime);
}

void PomNormalAnmManager::DownLand() {
    SetStateID(AnimStateId::DownLand);
    // Arms the check in Update that reports the end of the down animation.
    _checkDownComplete = true;
}

void PomNormalAnmManager::StartIkeDown() { PlayAnmState(Ids::State::water_dead, engine::Animator::kKeepTime); }
void PomNormalAnmManager::PanicOn() { SetTrigger(Ids::Param::PanicOn); }

void PomNormalAnmManager::PolePull() {
    SetStateID(AnimStateId::PolePull);
    SetTrigger(Ids::Param::PolePull);
}

void PomNormalAnmManager::PoleDance() {
    SetStateID(AnimStateId::Run);
    SetTrigger(Ids::Param::PoleDanceOn);
}

void PomNormalAnmManager::DashGateOn() { SetBool(Ids::Param::DashOn, true); }
void PomNormalAnmManager::DashGateOff() { SetBool(Ids::Param::DashOn, false); }
void PomNormalAnmManager::StartFitCrash() { SetTrigger(Ids::Param::FitCrash); }

void PomNormalAnmManager::StartChanceAttackIdle() {
    SetStateID(AnimStateId::ChanceAttack);
    SetTrigger(Ids::Param::StartChanceAttackIdle);
    // SubStateID selects the phase under the ChanceAttack id: 0 idle, 1 charge, 2 attack, 3 end.
    // Resetting it to 0 here clears the value left by an earlier run.
    SetInteger(Ids::Param::SubStateID, 0);
}
void PomNormalAnmManager::StartChanceAttackCharge() { SetInteger(Ids::Param::SubStateID, 1); }
void PomNormalAnmManager::StartChanceAttack() { SetInteger(Ids::Param::SubStateID, 2); }
void PomNormalAnmManager::StartChanceAttackLand() {
    SetStateID(AnimStateId::ChanceAttack);
    SetTrigger(Ids::Param::StartChanceAttackLand);
}
void PomNormalAnmManager::EndChanceAttack() {
    SetInteger(Ids::Param::SubStateID, 3);
    SetStateID(AnimStateId::Run);
}

void PomNormalAnmManager::StartFuwaFuwa() {
    SetStateID(AnimStateId::FuwaFuwaOn);
    SetTrigger(Ids::Param::FuwaFuwaOn);
}

void PomNormalAnmManager::SetFuwaStamina(float stamina) { SetFloat(Ids::Param::FuwaStamina, stamina); }

// One rate gets the target 1 and the others 0; Normal is the default. All four fades start
// together with the same duration, so the rates keep adding up to 1 apart from rounding. Going
// from Normal to Takibi, both rates are at 0.5 after 0.15 seconds.
void PomNormalAnmManager::SetAnimBlendingRate(PomState state) {
    float n = 1.0f, t = 0.0f, m = 0.0f, b = 0.0f;
    switch (state) {
        case PomState::Takibi: n = 0.0f; t = 1.0f; break;
        case PomState::Mizutamari: n = 0.0f; m = 1.0f; break;
        case PomState::BiliCharge: n = 0.0f; b = 1.0f; break;
        default: break;
    }
    _normalRate.Start(n, _BlendTime);
    _takibiRate.Start(t, _BlendTime);
    _mizutamariRate.Start(m, _BlendTime);
    _biliRate.Start(b, _BlendTime);
}

void PomNormalAnmManager::WriteRates() {
    SetFloat(Ids::Param::NormalRate, _normalRate.value());
    SetFloat(Ids::Param::TakibiRate, _takibiRate.value());
    SetFloat(Ids::Param::MizutamariRate, _mizutamariRate.value());
    SetFloat(Ids::Param::BiliBiliRate, _biliRate.value());
}

void PomNormalAnmManager::Update() {
    const float dt = FrameTime(*this);
    // Checking one fade is enough, because SetAnimBlendingRate starts all four together with equal
    // durations and they finish in the same step. The rates are also written in that last step, so
    // the animators receive the exact targets.
    if (_normalRate.isRunning()) {
        _normalRate.Step(dt);
        _takibiRate.Step(dt);
        _mizutamariRate.Step(dt);
        _biliRate.Step(dt);
        WriteRates();
    }
    if (_kedamaShotLayerWeight) _kedamaShotLayerWeight->Step(dt);
    if (_checkDownComplete) {
        engine::Animator* body = _bodyAnm.Get();
        if (body != nullptr) {
            const engine::AnimatorStateInfo info = body->GetCurrentStateInfo(Ids::Layer::BaseLayer);
            // Requires dead2 itself to be current and played through once, so the end of an
            // animation that comes before it doesn't count.
            if (info.fullPathHash == Ids::State::dead2 && info.normalizedTime >= 1.0f) {
                // The flag is cleared before the notice goes out, so a subscriber that calls
                // DownLand again keeps its new request.
                _checkDownComplete = false;
                _onDownComplete.OnNext();
            }
        }
    }
}
