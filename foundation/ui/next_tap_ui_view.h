// The tap-to-continue view (scene NextTap): reports the first new touch of each
// showing, also while its entry animation still runs.
#pragma once

#include "engine/core/object.h"
#include "engine/core/serialization.h"
#include "engine/rx/subject.h"
#include "engine/ui/canvas.h"
#include "foundation/input/touch_input.h"
#include "foundation/ui/additive_ui_scene_default_anm.h"
#include "foundation/ui/i_simple_additive_ui_scene_state.h"

class NextTapUIView : public engine::Component, public ISimpleAdditiveUISceneState {
public:
    void OnCreate() override;
    void Update() override;

    void Entry(const std::any& entryInfo) override;
    void Exit() override;
    void SetCamera(const CameraAsUICamera* camera) override;
    engine::rx::Observable<engine::rx::Unit> onEntryComplete() const override;
    engine::rx::Observable<engine::rx::Unit> onExitComplete() const override;
    engine::rx::Observable<engine::rx::Unit> onTap() const { return _onTap.AsObservable(); }
    bool tapped() const { return _tapped; }

    void Serialize(engine::Archive& ar) {
        ar("_canvas", _canvas);
        ar("_defaultAnm", _defaultAnm);
        ar("_touchInput", _touchInput);
    }

    engine::Ref<engine::ui::Canvas> _canvas;
    engine::Ref<AdditiveUISceneDefaultAnm> _defaultAnm;
    // None: the first touch poller found in the loaded scenes.
    engine::Ref<TouchInput> _touchInput;

private:
    AdditiveUISceneDefaultAnm* defaultAnm();
    TouchInput* touchInput();
    void Hook();

    engine::rx::Subject<engine::rx::Unit> _onTap;
    bool _tapped = false;
    bool _hooked = false;
};
