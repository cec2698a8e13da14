/*
 * Polls the linked ST_Common in Update and turns its state into animation clips. The run goes one
 * way, from IMPOSSIBLE_IDLE through FALL to ELSE, and Relocate starts it again. The hanging and
 * the falling sloth are two separate objects, and ShowHanging switches one on as it switches the
 * other off.
 */
#include "actions/shot_target/shot_target_sloth_controller.h"

#include "actions/shot_target/st_common.h"
#include "engine/anim/animator.h"
#include "engine/assets/resources.h"
#include "engine/core/log.h"
#include "engine/core/serialization.h"

void ShotTargetSlothParam::Serialize(engine::Archive& ar) { ar("_animationSpeed", _animationSpeed); }

void ShotTargetSlothController::Serialize(engine::Archive& ar) {
    ar("_impossibleAnim", _impossibleAnim);
    ar("_fallAnim", _fallAnim);
    ar("_stCommon", _stCommon);
    ar("_trampolineAnim", _trampolineAnim);
    ar("_param", _paramPath);
}

// Also false when no ST_Common is linked, so a sloth without one drops on its first Update and, as
// isSuccess is false too, lands badly.
bool ShotTargetSlothController::isImpossible() const {
    const ST_Common* c = _stCommon.Get();
    return c != nullptr && c->activeStateKey() == ST_Common::FitState::Impossible;
}

bool ShotTargetSlothController::isSuccess() const {
    const ST_Common* c = _stCommon.Get();
    return c != nullptr && c->activeStateKey() == ST_Common::FitState::Success;
}

void ShotTargetSlothController::ShowHanging(bool hanging) {
    if (engine::Animator* a = _impossibleAnim.Get()) a->gameObject().SetActive(hanging);
    if (engine::Animator* a = _fallAnim.Get()) a->gameObject().SetActive(!hanging);
}

void ShotTargetSlothController::Start() {
    if (!_paramPath.empty()) {
        _param = engine::Resources::Load<ShotTargetSlothParam>(_paramPath);
        if (_param == nullptr) engine::Log::Dev("ShotTargetSlothController: no parameter '" + _paramPath + "'");
    }
    _nowState = SLOTH_STATE::IMPOSSIBLE_IDLE;
    ShowHanging(true);
    // Set after the load above, because animationSpeed() reads _param and falls back to 1.0
    // without it.
    if (engine::Animator* a = _impossibleAnim.Get()) a->SetSpeed(animationSpeed());
    if (engine::Animator* a = _fallAnim.Get()) a->SetSpeed(animationSpeed());
}

void ShotTargetSlothController::Relocate() {
    _nowState = SLOTH_STATE::IMPOSSIBLE_IDLE;
    ShowHanging(true);
}

void ShotTargetSlothController::Update() {
    switch (_nowState) {
        case SLOTH_STATE::IMPOSSIBLE_IDLE:
            if (isImpossible()) return;
            ShowHanging(false);
            if (engine::Animator* a = _fallAnim.Get()) a->Play(FALL_ANIM);
            _nowState = SLOTH_STATE::FALL;
            return;
        case SLOTH_STATE::FALL: {
            engine::Animator* fall = _fallAnim.Get();
            // A normalized time of 1.0 is the end of the clip: at 0.6 the sloth keeps falling, at
            // 1.02 it lands. Without a fall animator it stays in FALL until Relocate. The target's
            // success is read only after this point, so a fit made during the fall still counts.
            if (fall == nullptr || fall->GetCurrentStateInfo(0).normalizedTime <= 1.0f) return;
            if (isSuccess()) {
                fall->Play(JUMP_ANIM);
                if (engine::Animator* t = _trampolineAnim.Get()) t->Play(TRAMPOLINE_ON_ANIM);
            } else {
                fall->Play(CLASH_ANIM);
                // Going through the target's own method also refreshes its collision boxes for the
                // new state.
                if (ST_Common* c = _stCommon.Get()) c->SetStateForce(ST_Common::FitState::Failure);
            }
            _nowState = SLOTH_STATE::ELSE;
            return;
        }
        case SLOTH_STATE::ELSE:
            return;
    }
}
