/*
 * Plays the wig's fit pose from its first frame and then waits for the stage's result event to
 * trigger the next one. The subscription captures this object, so OnDestroy has to dispose it.
 */
#include "actions/goal_fit/pom_goal_fit_form.h"

#include "engine/anim/animator.h"
#include "engine/core/log.h"
#include "engine/core/serialization.h"
#include "stage/manager/stage_manager.h"

void PomGoalFitForm::Serialize(engine::Archive& ar) { ar("_animator", _animator); }

void PomGoalFitForm::OnFit() {
    engine::Animator* anim = _animator.Get();
    // The animator found is stored in _animator below, because the result callback reads only that
    // reference.
    if (anim == nullptr) anim = gameObject().GetComponentInChildren<engine::Animator>(true);
    if (anim != nullptr) {
        _animator = engine::Ref<engine::Animator>(anim);
        anim->Play("On", 0, 0.0f);
    } else {
        engine::Log::Dev("PomGoalFitForm '" + name() + "': no animator for the pose");
    }
    // A repeated fit replays the pose but must not subscribe twice. Without a stage or dispatcher
    // the flag stays false, so a later fit can still subscribe.
    if (_subscribed || !StageManager::IsAlive()) return;
    GameEventDispatcher* hub = StageManager::Instance()->gameEvent();
    if (hub == nullptr) return;
    _subscribed = true;
    _onShowResult = hub->onShowResult().Subscribe([this](engine::rx::Unit) {
        if (engine::Animator* a = _animator.Get()) a->SetTrigger("ShowResult");
    });
}
