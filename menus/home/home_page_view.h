// What every home page shares: hidden until entered, "On" on Entry and "Off"
// on Exit through AdditiveUISceneDefaultAnm (input blocked meanwhile), hidden
// again once the exit animation has finished.
#pragma once

#include "engine/core/object.h"
#include "engine/core/serialization.h"
#include "engine/rx/observable.h"
#include "engine/rx/unit.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "foundation/ui/additive_ui_scene_default_anm.h"
#include "foundation/ui/i_simple_additive_ui_scene_state.h"

class HomePageView : public engine::Component, public ISimpleAdditiveUISceneState {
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
    // Activates the page and plays "On".
    void Show();
    static engine::rx::Observable<engine::rx::Unit> Clicks(const engine::ui::Button* button);

private:
    void Hook();
    bool _hooked = false;
    bool _entered = false;
};
