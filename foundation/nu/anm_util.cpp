/*
 * Reads the current state of an animator layer, or restarts it at a given time. All operations
 * share one guarded lookup that returns an empty optional when there is no state to read, so
 * callers only turn empty into false, 0 or no action. Nothing is cached between calls.
 */
#include "foundation/nu/anm_util.h"

#include <optional>

#include "engine/anim/animator.h"

namespace Nu {
namespace {

std::optional<engine::AnimatorStateInfo> Current(engine::Animator* anm, int layerIdx) {
    // The tests run left to right, so the null check must stay ahead of the calls on anm.
    if (anm == nullptr || !anm->hasController() || layerIdx < 0 || layerIdx >= anm->layerCount()) {
        return std::nullopt;
    }
    return anm->GetCurrentStateInfo(layerIdx);
}

}  // namespace

void AnmUtil::SetAnmT(float t, engine::Animator* anm, int layerIdx) {
    auto info = Current(anm, layerIdx);
    if (!info || info->clipCount < 1) return;
    // Replaying the hash just read keeps the same state and changes only its time.
    anm->Play(info->shortNameHash, layerIdx, t);
}

bool AnmUtil::IsBusyState(std::string_view stateName, engine::Animator* anm, int layerIdx) {
    auto info = Current(anm, layerIdx);
    return info && info->IsName(stateName);
}

bool AnmUtil::IsBusyState(std::int32_t stateNameHash, engine::Animator* anm, int layerIdx) {
    auto info = Current(anm, layerIdx);
    return info && info->shortNameHash == stateNameHash;
}

bool AnmUtil::IsBusyStateFullPathHash(std::int32_t stateNameHash, engine::Animator* anm, int layerIdx) {
    auto info = Current(anm, layerIdx);
    return info && info->fullPathHash == stateNameHash;
}

float AnmUtil::GetNormalizedTime(engine::Animator* anm, int layerIdx) {
    auto info = Current(anm, layerIdx);
    return info ? info->normalizedTime : 0.0f;
}

bool AnmUtil::IsCompAnm(engine::Animator* anm, int layerIdx) {
    auto info = Current(anm, layerIdx);
    // Looping states count too: 1.5 means the second loop is running, and the answer is true.
    return info && info->normalizedTime >= 1.0f;
}

}  // namespace Nu
