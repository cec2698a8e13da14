// A loop-part slot that shows one of several variant parts, chosen by weight each
// time it is placed (also at a warp).
#pragma once

#include <vector>

#include "engine/core/object.h"
#include "stage/field/i_field_loop_parts.h"

namespace engine {
class Archive;
}

class RandomFieldLoopParts : public engine::Component, public IFieldLoopParts {
public:
    struct Parts {
        engine::Ref<engine::GameObject> _parts;
        int _weight = 1;
        // The variant's own loop part.
        IFieldLoopParts* fieldParts() const;
        void Serialize(engine::Archive& ar);
    };

    // A variant by weight; null when no variant carries a loop part.
    IFieldLoopParts* GetField();

    void Relocate(engine::Vector2 position) override;
    bool Deletable(const engine::Camera* camera, int curLevel) override;
    void Delete() override;
    bool CanAppear(int level) const override;
    engine::Vector2 partsStartOffSet() override;
    engine::Vector2 partsStartPos() override;
    engine::Vector2 partsEndPos() override;

    void AddParts(engine::GameObject* variant, int weight);
    void SetLevels(std::vector<int> levels) { _level = std::move(levels); }
    IFieldLoopParts* activeParts() { return _activeParts(); }

    void Serialize(engine::Archive& ar);

private:
    // The variant placed last, choosing one when there is none.
    IFieldLoopParts* _activeParts();

    std::vector<Parts> _partsArray;
    std::vector<int> _level;
    bool _firstTime = true;
    int _totalWeight = 0;
    engine::Ref<IFieldLoopParts> _internalActiveParts;
};
