// ST_FitSlot: a slot machine of drums. A drum whose object is shown stands on a
// random picture; in a frame in which a drum stood, a line-up of one picture on
// every drum drops that picture's coins around the slot.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/math/color.h"

namespace engine {
class Archive;
}

class ST_FitSlotDram;
class ST_FitSlotParam;

class ST_FitSlot : public engine::Component {
public:
    ST_FitSlot();
    void Start() override;
    void Update() override;

    // The common picture of all drums, or none.
    std::optional<int> CheckBingo() const;
    // A copy of the coin template under the slot, moved along X within the drop range.
    void DropKanee(const std::string& kaneeTemplate);
    bool isAllDramStop() const;
    const ST_FitSlotParam* param() const { return _stFitSlotParam; }

    void Serialize(engine::Archive& ar);

private:
    std::string _paramPath;
    const ST_FitSlotParam* _stFitSlotParam = nullptr;
    std::vector<engine::Ref<ST_FitSlotDram>> _stFitSlotDrams;
    float _dropRangeRadius = 1.0f;
    engine::Color _dropRangeGizmoColor;
};
