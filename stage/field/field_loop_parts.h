// A loop part: a prepared piece of field under one root, with its start and end
// points and the levels in which it may be picked. Placing it resets every
// IRelocatable on it; its IMovableObjects can keep it from being dropped.
#pragma once

#include <vector>

#include "engine/core/object.h"
#include "stage/field/i_field_loop_parts.h"
#include "stage/field/i_movable_object.h"
#include "stage/field/i_relocatable.h"

namespace engine {
class Archive;
}

class FieldLoopParts : public engine::Component, public IFieldLoopParts {
public:
    // How far beyond its end (or before its start) a part counts as out of view.
    static constexpr float kViewMargin = 2.0f;

    void Relocate(engine::Vector2 position) override;
    bool Deletable(const engine::Camera* camera, int curLevel) override;
    void Delete() override;
    bool CanAppear(int level) const override;
    engine::Vector2 partsStartOffSet() override;
    engine::Vector2 partsStartPos() override;
    engine::Vector2 partsEndPos() override;

    void SetStartPoint(engine::GameObject* o) { _partsStartPos = engine::Ref<engine::GameObject>(o); }
    void SetEndPoint(engine::GameObject* o) { _partsEndPos = engine::Ref<engine::GameObject>(o); }
    void SetLevels(std::vector<int> levels) { _level = std::move(levels); }

    void Serialize(engine::Archive& ar);

private:
    // The relocatables and movables among the active children, taken once on
    // first use (the part's children are complete by then).
    void Collect();

    std::vector<engine::Ref<IRelocatable>> _relocatables;
    std::vector<engine::Ref<IMovableObject>> _movables;
    engine::Ref<engine::GameObject> _partsStartPos;
    engine::Ref<engine::GameObject> _partsEndPos;
    std::vector<int> _level;
    bool _collected = false;
};
