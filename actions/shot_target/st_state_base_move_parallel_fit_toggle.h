// ST_StateBase_MoveParallelFitToggle: the parallel state that raises
// `_onToggleEnable` / `_onToggleDisable` as Pom's run inside the range crosses
// each `_interval`, starting from `_initEnable`.
#pragma once

#include "actions/shot_target/st_state_base_move_parallel.h"
#include "engine/core/scene_event.h"

class ST_StateBase_MoveParallelFitToggle : public ST_StateBase_MoveParallel {
public:
    ST_StateBase_MoveParallelFitToggle();
    void Relocate() override;
    // Every frame, active or not.
    void Update() override;

    bool isEnable() const { return _isEnable; }
    engine::SceneEvent& onToggleEnable() { return _onToggleEnable; }
    engine::SceneEvent& onToggleDisable() { return _onToggleDisable; }

    void Serialize(engine::Archive& ar);

private:
    float _interval = 0.0f;
    bool _initEnable = false;
    engine::SceneEvent _onToggleEnable;
    engine::SceneEvent _onToggleDisable;
    engine::Color _enableRangeGizmoColor;
    bool _isEnable = false;
};
