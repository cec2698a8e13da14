// The loop parts that can appear in one level, in the order of the root's children.
#pragma once

#include <vector>

#include "engine/core/object.h"
#include "stage/field/i_field_loop_parts.h"

namespace engine {
class Random;
}

class LoopPartsLevelInfo {
public:
    LoopPartsLevelInfo(int level, std::vector<engine::Ref<IFieldLoopParts>> parts)
        : _level(level), _parts(std::move(parts)) {}

    int level() const { return _level; }
    const std::vector<engine::Ref<IFieldLoopParts>>& parts() const { return _parts; }

    // One of the parts not in ignoreList, with equal chances; null when none is left.
    IFieldLoopParts* GetRandom(const std::vector<IFieldLoopParts*>& ignoreList, engine::Random& random);

private:
    int _level;
    std::vector<engine::Ref<IFieldLoopParts>> _parts;
    std::vector<IFieldLoopParts*> _randomGetWorkBuffer;
};
