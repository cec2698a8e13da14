/*
 * Creates the set of models a player form is shown with and hands them to the controllers that
 * drive them. Build clears the earlier set, instantiates each template the loader holds, passes
 * the dash controller, parameters and down models to the model's PomController, and gives the
 * button to the button controller. FrameStep then feeds that PomController for as long as it
 * exists. Templates are read during the Build call, so the loader must have finished by then.
 */
#include "player/presentation/player_presentation.h"

#include "engine/assets/object_template.h"
#include "engine/core/world.h"
#include "player/presentation/player_resource_loader.h"
#include "player/presentation/pom_button_controller.h"
#include "player/presentation/pom_controller.h"
#include "player/presentation/pom_controlloer_change_button.h"

namespace {

// A copy of the template attached to `parent` at its origin.
engine::GameObject* AtOrigin(const engine::ObjectTemplate* t, engine::Transform& parent) {
    return t != nullptr ? engine::Instantiate(*t, &parent, false) : nullptr;
}

}  // namespace

void PlayerPresentation::Clear() {
    // Each model is destroyed through its own reference, because they are siblings under the
    // player or, for the button, under the attach point; destroying the main model would not take
    // the others along.
    for (auto* r : {&_mdlObj, &_changeMdlObj, &_hetariObj, &_fireDeadObj, &_buttonObj}) {
        if (engine::GameObject* o = r->Get()) o->world().Destroy(o);
        *r = engine::Ref<engine::GameObject>();
    }
    _pomController = engine::Ref<PomController>();
    _changeButtonMdlController = engine::Ref<PomControlloer_ChangeButton>();
}

void PlayerPresentation::Build(engine::GameObject& player, PlayerType form, const PomControllerParam& param,
                               const PlayerResourceLoader* loader, PomButtonController* buttonController,
                               PomDashController* dashController) {
    Clear();
    _resLoader = loader;
    _buttonController = engine::Ref<PomButtonController>(buttonController);
    // By now the earlier models are cleared, so without a loader pomController() gives null and
    // FrameStep does nothing.
    if (loader == nullptr) return;
    engine::Transform& parent = player.transform();

    engine::GameObject* mdl = AtOrigin(loader->pomPrefab(), parent);
    _mdlObj = engine::Ref<engine::GameObject>(mdl);
    PomController* pc = mdl != nullptr ? mdl->GetComponent<PomController>() : nullptr;
    _pomController = engine::Ref<PomController>(pc);
    if (pc != nullptr) {
        pc->SetDashPom(dashController);
        pc->SetParam(form, param);
    }

    if (form != PlayerType::Normal) {
        engine::GameObject* change = AtOrigin(loader->pomPrefabForButtonChange(), parent);
        _changeMdlObj = engine::Ref<engine::GameObject>(change);
        _changeButtonMdlController = engine::Ref<PomControlloer_ChangeButton>(
            change != nullptr ? change->GetComponent<PomControlloer_ChangeButton>() : nullptr);
    }

    const engine::Vector3 at = parent.position();
    if (const engine::ObjectTemplate* t = loader->hetariPrefab()) {
        engine::GameObject* o = engine::Instantiate(*t, at, engine::Quaternion::identity(), &parent);
        _hetariObj = engine::Ref<engine::GameObject>(o);
        if (pc != nullptr) pc->SetHetariMdl(o);
    }
    if (const engine::ObjectTemplate* t = loader->fireDeadPrefab()) {
        engine::GameObject* o = engine::Instantiate(*t, at, engine::Quaternion::identity(), &parent);
        _fireDeadObj = engine::Ref<engine::GameObject>(o);
        if (pc != nullptr) pc->SetFireDeadMdl(o);
    }
    if (const engine::ObjectTemplate* t = loader->buttonPrefab()) {
        // Created without a parent because SetButton hangs it from the attach point and resets its
        // local transform.
        engine::GameObject* o = engine::Instantiate(*t, at, engine::Quaternion::identity(), nullptr);
        _buttonObj = engine::Ref<engine::GameObject>(o);
        if (buttonController != nullptr) buttonController->SetButton(o);
    }
}

void PlayerPresentation::FrameStep(bool blinkBusy, bool blinkVisible, bool isLanding) {
    PomController* pc = _pomController.Get();
    if (pc == nullptr) return;
    // Outside a blink the flag is not forwarded, so visibility stays as the last call left it.
    if (blinkBusy) pc->SetBlinkVisible(blinkVisible);
    pc->set_isLanding(isLanding);
}
