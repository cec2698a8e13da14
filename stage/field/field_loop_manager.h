// The looping field: keeps two loop parts placed, appends a part of the current
// level behind the newest as soon as one has left the view, and once the player
// has run 2000 units warps the run back by the player's x (hub event, player,
// warp total, active parts, in this order).
#pragma once

#include <vector>

#include "engine/core/object.h"
#include "stage/field/field_loop_stage.h"
#include "stage/field/i_field_loop_manager.h"
#include "stage/field/i_field_loop_parts.h"
#include "stage/field/loop_parts_level_info.h"

namespace engine {
class Camera;
}

class FieldLoopManager final : public IFieldLoopManager {
public:
    static constexpr int _ActivePartsNum = 2;
    static constexpr float _StartWarpCheckPosX = 2000.0f;

    // Parts are the IFieldLoopParts of the root's direct children. The stage (hub
    // and player) is asked each frame; by default it is the stage manager's.
    FieldLoopManager(engine::Camera* camera, engine::GameObject* rootObject, int levelNum,
                     engine::GameObject* startParts,
                     FieldLoopStageProvider stage = &FieldLoopStage::FromStageManager);

    void Update(int level) override;
    float warpDeltaTotal() const override { return _warpDeltaTotal; }

    // The placed parts, oldest first.
    std::vector<IFieldLoopParts*> activeParts() const;

private:
    void UpdateParts(int level);
    IFieldLoopParts* Pick(int level);

    std::vector<engine::Ref<IFieldLoopParts>> _activeList;
    std::vector<IFieldLoopParts*> _randomIgnoreList;
    std::vector<LoopPartsLevelInfo> _levelParts;
    float _warpDeltaTotal = 0.0f;
    engine::Ref<engine::Camera> _camera;
    engine::Ref<engine::GameObject> _root;
    FieldLoopStageProvider _stage;
};
