/*
 * Translates animator notices and clip events into the streams the rest of the player code listens
 * to. OnCreate finds the animator, subscribes to its state enter, update and exit notices and
 * binds the clip events by name. Notices are filtered to the base layer and matched by full path
 * hash, so same-named states on other layers have no effect.
 */
#include "player/presentation/pom_normal_anm_event_listner.h"

#include "engine/anim/animation_events.h"
#include "engine/anim/animator.h"
#include "engine/core/serialization.h"
#include "foundation/symbol_anim.h"
#include "stage/manager/stage_manager.h"

namespace {

using States = Symbol::Anim::Pom::State;
constexpr int kBaseLayer = Symbol::Anim::Pom::Layer::BaseLayer;

}  // namespace

void PomNormalAnmEventListner::Serialize(engine::Archive& ar) { ar("_animator", _animator); }

void PomNormalAnmEventListner::OnCreate() {
    engine::Animator* anim = _animator.Get();
    // Without a serialized reference the animator on this same object is used. The result is
    // stored back so that animator() returns it too.
    if (anim == nullptr) anim = GetComponent<engine::Animator>();
    if (anim == nullptr) return;
    _animator = engine::Ref<engine::Animator>(anim);
    _disposers.Add(anim->onStateEnter().Subscribe([this](const engine::AnimatorStateNotice& n) { OnEnter(n); }));
    _disposers.Add(anim->onStateUpdate().Subscribe([this](const engine::AnimatorStateNotice& n) { OnStay(n); }));
    _disposers.Add(anim->onStateExit().Subscribe([this](const engine::AnimatorStateNotice& n) { OnExit(n); }));

    // The clips' events are delivered on the animator's object.
    engine::AnimationEvents& events = engine::AnimationEvents::Of(anim->gameObject());
    // The strings are the lookup keys for the events in the clips, so renaming a method here must
    // leave its string unchanged.
    events.Bind("AnmEventShot", this, [this] { AnmEventShot(); });
    events.Bind("line_jump_off_turn", this,
                [this](const engine::AnimationEventArg& e) { line_jump_off_turn(e.floatArg); });
    events.Bind("run_dash_start", this, [this] { run_dash_start(); });
    events.Bind("onStart_headbutt_drop", this, [this] { onStart_headbutt_drop(); });
    events.Bind("playWalkSE", this, [this] { playWalkSE(); });
    events.Bind("ShowStartText", this, [this] { ShowStartText(); });
    events.Bind("goToGameCamera", this, [this] { goToGameCamera(); });
}

void PomNormalAnmEventListner::OnDestroy() { _disposers.Clear(); }

void PomNormalAnmEventListner::ShowStartText() {
    // The event is dropped when no stage manager is alive or it has no event hub.
    if (!StageManager::IsAlive()) return;
    if (GameEventDispatcher* hub = StageManager::Instance()->gameEvent()) hub->OnNextShowStartText();
}

void PomNormalAnmEventListner::OnEnter(const engine::AnimatorStateNotice& n) {
    if (n.layer != kBaseLayer) return;
    if (n.fullPathHash == States::dead2) {
        _onStartDead2.OnNext();
    } else if (n.fullPathHash == States::dash_on) {
        // Arms the check in OnStay, which disarms it on firing. The completion is therefore sent
        // at most once per entry into dash_on.
        _checkDashOnComplete = true;
    }
}

void PomNormalAnmEventListner::OnStay(const engine::AnimatorStateNotice& n) {
    if (!_checkDashOnComplete || n.layer != kBaseLayer || n.fullPathHash != States::dash_on) return;
    // A normalized time of 1.0 is one full pass of the clip. Updates at 0.97 and then 1.02 fire on
    // the second one.
    if (n.normalizedTime < 1.0f) return;
    _checkDashOnComplete = false;
    _onCompleteDashOn.OnNext();
}

// These completions mean that the state was left; how far its clip had played is not checked.
void PomNormalAnmEventListner::OnExit(const engine::AnimatorStateNotice& n) {
    if (n.layer != kBaseLayer) return;
    const auto h = n.fullPathHash;
    if (h == States::FitCrash) {
        _onCompleteFitCrash.OnNext();
    } else if (h == States::RunStart) {
        _onCompleteGameStart.OnNext();
    } else if (h == States::Ground2) {
        _onCompletePoleDance.OnNext();
    } else if (h == States::battle_attack_on) {
        _onCompleteBattleAttackOn.OnNext();
    } else if (h == States::GroundOff) {
        _onCompleteGroundOff.OnNext();
    } else if (h == States::WallUp) {
        _onCompleteWallUp.OnNext();
    } else if (h == States::battle_charge_on) {
        _onCompleteBattleChargeOn.OnNext();
    }
}
