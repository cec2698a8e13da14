// The two animator queries the game asks by animator rather than by state machine;
// the same answers as AnmUtil.
#pragma once

#include <string_view>

#include "foundation/nu/anm_util.h"

namespace Nu {

class AnimatorUtil {
public:
    static bool IsName(engine::Animator* _thisAnimator, std::string_view name, int layerIdx) {
        return AnmUtil::IsBusyState(name, _thisAnimator, layerIdx);
    }
    static float GetNormalizedTime(engine::Animator* _thisAnimator, int layerIdx) {
        return AnmUtil::GetNormalizedTime(_thisAnimator, layerIdx);
    }
};

}  // namespace Nu
