// Queries and time control on one layer of an Animator. Every operation looks at
// the layer's current state only, never at a state being blended into. A null
// animator, one without a controller or a bad layer answers false / 0 and
// changes nothing.
#pragma once

#include <cstdint>
#include <string_view>

namespace engine {
class Animator;
}

namespace Nu {

class AnmUtil {
public:
    AnmUtil() = default;

    // Restarts the current state on the layer at normalised time t, when the layer
    // currently plays at least one clip; otherwise nothing. Applied by the
    // animator's next evaluation.
    static void SetAnmT(float t, engine::Animator* anm, int layerIdx);
    // The current state answers to the name (short name or "Layer.State").
    static bool IsBusyState(std::string_view stateName, engine::Animator* anm, int layerIdx);
    // The current state's short-name hash is stateNameHash.
    static bool IsBusyState(std::int32_t stateNameHash, engine::Animator* anm, int layerIdx);
    static bool IsBusyStateFullPathHash(std::int32_t stateNameHash, engine::Animator* anm, int layerIdx);
    // Whole part = completed loops.
    static float GetNormalizedTime(engine::Animator* anm, int layerIdx);
    // The current state has played through at least once.
    static bool IsCompAnm(engine::Animator* anm, int layerIdx);
};

}  // namespace Nu
