// PomButtonController: on the player object; carries the button model that lands
// on Pom in the form-change sequence and falls off it in an enemy-attack down.
#pragma once

#include "engine/core/object.h"
#include "engine/rx/subscription.h"

namespace engine {
class Animator;
class Archive;
}  // namespace engine

class PomButtonController : public engine::Component {
public:
    void OnCreate() override;
    void OnDestroy() override;
    void Serialize(engine::Archive& ar);

    // Keeps the button model, hangs it from the attach point at rest, hidden.
    void SetButton(engine::GameObject* buttonObject);
    // Shows the button; it plays its change animation and hides itself after it.
    void StartChangeButton();
    // Shows the button falling, the rig turned to `rotDeg` about Y.
    void StartDead(float rotDeg);

    engine::GameObject* buttonObj() const { return _buttonObj.Get(); }

private:
    engine::Ref<engine::Animator> _buttonAnm;
    engine::Ref<engine::GameObject> _buttonAttachTrg;
    engine::Ref<engine::GameObject> _mdlRoot;
    engine::Ref<engine::GameObject> _buttonObj;
    engine::rx::DisposeBag _disposers;
};
