// Hands one shake request to every live CameraShaker, in registration order.
// Holds no ownership: shakers add and remove themselves.
#pragma once

#include <vector>

#include "engine/core/handle.h"
#include "foundation/effect/camera_shake_param.h"

namespace Nu::Effect {

class CameraShaker;

class CameraShakeController {
public:
    static void Play(const CameraShakeParam& shakeParam);
    // Lets every idle shaker make room for `shakeParam` (see CameraShaker::Reserve).
    static void Reserve(const CameraShakeParam& shakeParam);
    static void RegisterShaker(CameraShaker* shaker);
    static void UnRegisterShaker(CameraShaker* shaker);
    // Live registered shakers (stale entries of destroyed shakers are skipped).
    static int shakerCount();

private:
    static std::vector<engine::Ref<CameraShaker>>& Targets();
};

}  // namespace Nu::Effect
