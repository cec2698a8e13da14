// What the episode select, the stage map and the toy screen share: their
// pages' entry and exit, the menu fade times, the multi-touch switch, the
// additive scenes that exist in this build, and the way home.
#pragma once

#include <any>
#include <functional>
#include <vector>

#include "common/game_scenes.h"
#include "engine/core/object.h"
#include "engine/core/serialization.h"
#include "engine/rx/observable.h"
#include "engine/rx/unit.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "foundation/ui/additive_ui_scene_default_anm.h"
#include "foundation/ui/ui_process_manager.h"
#include "foundation/ui/i_simple_additive_ui_scene_state.h"

namespace MenuScreen {

// The fade times of the menu's common parameters (0 without them).
float FadeOutTime();
float FadeInTime();
void SetMultiTouch(bool enabled);
// A button's presses; none for a missing button.
engine::rx::Observable<engine::rx::Unit> Clicks(const engine::Ref<engine::ui::Button>& button);
// The scenes of `scenes` that have a scene file, in order: a bar that comes
// with another screen is left out quietly until its scene is there.
std::vector<GameScenes> ExistingScenes(const std::vector<GameScenes>& scenes);
// Changes to the home screen (black fade of `duration`), by its scene id.
void LoadHome(float duration);
// Starts `scene` with the fade-out time and a black fade, the main scene's
// additive scenes filtered by ExistingScenes.
void LoadMenuScene(GameScenes scene, float duration, const std::vector<GameScenes>& additive);
// A menu screen's start: `onLoaded` once its scenes are loaded, the "Menu" bank
// into slot 1 of `process` (at once, reported, without a sound manager), and
// `enter` once every slot is done.
void StartMenuScreen(engine::Component& owner, UIProcessManager<bool>& process, std::function<void()> onLoaded,
                     std::function<void()> enter);

}  // namespace MenuScreen

// A page of an additive scene: hidden when it starts, shown on Entry, entry and
// exit through "On" and "Off" with input blocked meanwhile, hidden again when
// its exit has completed.
class MenuPageView : public engine::Component, public ISimpleAdditiveUISceneState {
public:
    void Start() override;
    void Entry(const std::any& entryInfo) override;
    void Exit() override;
    void SetCamera(const CameraAsUICamera* camera) override;
    engine::rx::Observable<engine::rx::Unit> onEntryComplete() const override;
    engine::rx::Observable<engine::rx::Unit> onExitComplete() const override;
    bool isShown() const { return isActiveAndEnabled(); }

    engine::Ref<AdditiveUISceneDefaultAnm> _defaultAnm;
    engine::Ref<engine::ui::Canvas> _canvas;

protected:
    void SerializePage(engine::Archive& ar) {
        ar("_defaultAnm", _defaultAnm);
        ar("_canvas", _canvas);
    }
    AdditiveUISceneDefaultAnm* defaultAnm();
    // Shows the page and plays its entry.
    void Show();
    bool _started = false;
};
