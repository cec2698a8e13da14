/*
 * Shows a model for the form-change sequence and turns its body animator's state changes into two
 * streams. StartChangeButton activates the model and plays the fade pose on both animators from
 * time zero. Entering the change pose then fires the start stream, leaving it fires the completion
 * stream, and reaching the none state hides the model again.
 */
#include "player/presentation/pom_controlloer_change_button.h"

#include "engine/anim/animator.h"
#include "engine/core/serialization.h"
#include "foundation/symbol_anim.h"

namespace {
using States = Symbol::Anim::PomNormalBodyAnmForChangeButton::State;
}

void PomControlloer_ChangeButton::Serialize(engine::Archive& ar) {
    ar("_bodyAnm", _bodyAnm);
    ar("_faceAnm", _faceAnm);
    ar("_mdlObj", _mdlObj);
}

void PomControlloer_ChangeButton::OnCreate() {
    if (engine::Animator* body = _bodyAnm.Get()) {
        _disposers.Add(body->onStateEnter().Subscribe([this](const engine::AnimatorStateNotice& n) {
            if (n.fullPathHash == States::pose_niou_change) {
                _onStartChangeAnm.OnNext();
            } else if (n.fullPathHash == States::none) {
                if (engine::GameObject* m = _mdlObj.Get()) m->SetActive(false);
            }
        }));
        // Completion is tied to leaving the pose, whichever state follows it.
        _disposers.Add(body->onStateExit().Subscribe([this](const engine::AnimatorStateNotice& n) {
            if (n.fullPathHash == States::pose_niou_change) _onCompleteChangeButton.OnNext();
        }));
    }
    // The model stays hidden until StartChangeButton is called.
    if (engine::GameObject* m = _mdlObj.Get()) m->SetActive(false);
}

void PomControlloer_ChangeButton::OnDestroy() { _disposers.Clear(); }

void PomControlloer_ChangeButton::StartChangeButton() {
    if (engine::GameObject* m = _mdlObj.Get()) m->SetActive(true);
    if (engine::Animator* body = _bodyAnm.Get()) body->Play(States::pose_niou_fade, 0, 0.0f);
    if (engine::Animator* face = _faceAnm.Get()) face->Play(States::pose_niou_fade, 0, 0.0f);
}
