/*
 * Shows a separately built button model on an animated rig. SetButton hangs the button hidden from
 * the attach point; StartChangeButton and StartDead each play a rig animation and show it. The
 * subscription made in OnCreate hides it again when the rig leaves startbuttonChange, while dead2
 * has no such handler here and leaves the button shown.
 */
#include "player/presentation/pom_button_controller.h"

#include "engine/anim/animator.h"
#include "engine/core/serialization.h"
#include "foundation/symbol_anim.h"

namespace {
using States = Symbol::Anim::PomButtonAnm::State;
}

void PomButtonController::Serialize(engine::Archive& ar) {
    ar("_buttonAnm", _buttonAnm);
    ar("_buttonAttachTrg", _buttonAttachTrg);
    ar("_mdlRoot", _mdlRoot);
}

void PomButtonController::OnCreate() {
    // An animator set by the data wins over the one on this object.
    if (!_buttonAnm) _buttonAnm = engine::Ref<engine::Animator>(GetComponent<engine::Animator>());
    engine::Animator* anm = _buttonAnm.Get();
    if (anm == nullptr) return;
    _disposers.Add(anm->onStateExit().Subscribe([this](const engine::AnimatorStateNotice& n) {
        if (n.fullPathHash != States::startbuttonChange) return;
        if (engine::GameObject* b = _buttonObj.Get()) b->SetActive(false);
    }));
}

void PomButtonController::OnDestroy() { _disposers.Clear(); }

void PomButtonController::SetButton(engine::GameObject* buttonObject) {
    _buttonObj = engine::Ref<engine::GameObject>(buttonObject);
    if (buttonObject == nullptr) return;
    engine::GameObject* attach = _buttonAttachTrg.Get();
    // The resets that follow put the button exactly on the attach point, wherever it was
    // instantiated.
    buttonObject->transform().SetParent(attach != nullptr ? &attach->transform() : &transform(), false);
    buttonObject->transform().SetLocalPosition(engine::Vector3::zero());
    buttonObject->transform().SetLocalScale(engine::Vector3::one());
    buttonObject->transform().SetLocalRotation(engine::Quaternion::identity());
    buttonObject->SetActive(false);
}

void PomButtonController::StartChangeButton() {
    if (engine::Animator* anm = _buttonAnm.Get()) anm->Play(States::startbuttonChange, 0, 0.0f);
    if (engine::GameObject* b = _buttonObj.Get()) b->SetActive(true);
}

void PomButtonController::StartDead(float rotDeg) {
    if (engine::GameObject* root = _mdlRoot.Get()) {
        // Set in world space, so the player's own turn is not added to rotDeg.
        root->transform().SetRotation(engine::Quaternion::Euler(0.0f, rotDeg, 0.0f));
    }
    if (engine::Animator* anm = _buttonAnm.Get()) anm->Play(States::dead2, 0, 0.0f);
    if (engine::GameObject* b = _buttonObj.Get()) b->SetActive(true);
}
