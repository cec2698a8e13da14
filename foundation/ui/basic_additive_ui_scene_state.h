// The minimal view: Entry shows the object and plays "On", Exit plays "Off", and
// the object hides itself when the exit animation completes.
#pragma once

#include "common/front_menu_disp_status.h"
#include "engine/core/object.h"
#include "engine/core/serialization.h"
#include "foundation/ui/additive_ui_scene_default_anm.h"
#include "foundation/ui/i_simple_additive_ui_scene_state.h"

class BasicAdditiveUISceneState : public engine::Component, public ISimpleAdditiveUISceneState {
public:
    void Start() override;

    void Entry(const std::any& entryInfo) override;
    void Exit() override;
    // The canvas on this object renders through `camera`.
    void SetCamera(const CameraAsUICamera* camera) override;
    engine::rx::Observable<engine::rx::Unit> onEntryComplete() const override;
    engine::rx::Observable<engine::rx::Unit> onExitComplete() const override;

    AdditiveUISceneDefaultAnm* defaultAnm();
    // The front-menu buttons wanted while this view shows (scene data).
    const FrontMenuDispStatus& frontMenuDispStatus() const { return _frontMenuDispStatus; }
    void Serialize(engine::Archive& ar) {
        ar("_defaultAnm", _defaultAnm);
        ar("_frontMenuDispStatus", _frontMenuDispStatus);
    }

private:
    void Hook();

    engine::Ref<AdditiveUISceneDefaultAnm> _defaultAnm;
    FrontMenuDispStatus _frontMenuDispStatus;
    bool _hooked = false;
    bool _entered = false;
};
