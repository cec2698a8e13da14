/*
 * Draws one loop part at random from a level's list by filtering the live, not ignored parts into
 * a reused buffer and indexing it uniformly.
 */
#include "stage/field/loop_parts_level_info.h"

#include <algorithm>

#include "engine/core/random.h"

IFieldLoopParts* LoopPartsLevelInfo::GetRandom(const std::vector<IFieldLoopParts*>& ignoreList, engine::Random& random) {
    _randomGetWorkBuffer.clear();
    for (const auto& ref : _parts) {
        IFieldLoopParts* p = ref.Get();
        if (p == nullptr) continue;
        if (std::find(ignoreList.begin(), ignoreList.end(), p) != ignoreList.end()) continue;
        _randomGetWorkBuffer.push_back(p);
    }
    if (_randomGetWorkBuffer.empty()) return nullptr;
    // The upper bound is exclusive: three candidates give index 0, 1 or 2.
    const int i = random.Range(0, static_cast<int>(_randomGetWorkBuffer.size()));
    return _randomGetWorkBuffer[static_cast<std::size_t>(i)];
}
