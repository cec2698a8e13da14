// PlayerPresentation: the player's hold on the character model of its form. It
// builds the model, the change-sequence model, the two down models and the button
// model from the resource loader's templates and runs the model's part of the
// player's frame. The player owns one and keeps it for the stage.
#pragma once

#include "engine/core/object.h"
#include "player/player_state_params.h"
#include "common/player_type.h"
#include "player/presentation/pom_button_controller.h"
#include "player/presentation/pom_controller.h"
#include "player/presentation/pom_controlloer_change_button.h"

class PomDashController;
class PlayerResourceLoader;

class PlayerPresentation {
public:
    // Destroys the models of an earlier build, then builds the form's models as
    // children of `player` (the button model without a parent, handed to the
    // button controller). Missing templates or components are skipped.
    void Build(engine::GameObject& player, PlayerType form, const PomControllerParam& param,
               const PlayerResourceLoader* loader, PomButtonController* buttonController,
               PomDashController* dashController);
    // The model's part of the player's frame: the blink while it runs, then the landing flag.
    void FrameStep(bool blinkBusy, bool blinkVisible, bool isLanding);

    PomController* pomController() const { return _pomController.Get(); }
    PomControlloer_ChangeButton* changeButtonMdlController() const { return _changeButtonMdlController.Get(); }
    PomButtonController* buttonController() const { return _buttonController.Get(); }
    const PlayerResourceLoader* resLoader() const { return _resLoader; }
    engine::GameObject* mdlObj() const { return _mdlObj.Get(); }

private:
    void Clear();

    engine::Ref<engine::GameObject> _mdlObj;
    engine::Ref<engine::GameObject> _changeMdlObj;
    engine::Ref<engine::GameObject> _hetariObj;
    engine::Ref<engine::GameObject> _fireDeadObj;
    engine::Ref<engine::GameObject> _buttonObj;
    engine::Ref<PomController> _pomController;
    engine::Ref<PomControlloer_ChangeButton> _changeButtonMdlController;
    engine::Ref<PomButtonController> _buttonController;
    const PlayerResourceLoader* _resLoader = nullptr;
};
