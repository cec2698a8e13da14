#include "foundation/effect/camera_shake_controller.h"

#include <algorithm>

#include "foundation/effect/camera_shaker.h"

namespace Nu::Effect {

std::vector<engine::Ref<CameraShaker>>& CameraShakeController::Targets() {
    static std::vector<engine::Ref<CameraShaker>> targets = [] {
        std::vector<engine::Ref<CameraShaker>> v;
        v.reserve(4);
        return v;
    }();
    return targets;
}

void CameraShakeController::Play(const CameraShakeParam& shakeParam) {
    // By index over the shakers present at the start: one that registers while
    // the request goes round misses it, and the list may grow under the loop.
    const std::vector<engine::Ref<CameraShaker>>& targets = Targets();
    const std::size_t count = targets.size();
    for (std::size_t i = 0; i < count && i < targets.size(); ++i) {
        if (CameraShaker* s = targets[i].Get()) s->Play(shakeParam);
    }
}

void CameraShakeController::Reserve(const CameraShakeParam& shakeParam) {
    for (const auto& ref : Targets()) {
        if (CameraShaker* s = ref.Get()) s->Reserve(shakeParam);
    }
}

void CameraShakeController::RegisterShaker(CameraShaker* shaker) {
    if (shaker != nullptr) Targets().emplace_back(shaker);
}

void CameraShakeController::UnRegisterShaker(CameraShaker* shaker) {
    auto& t = Targets();
    // Also drops entries whose shaker is gone (a world torn down without destroy calls).
    t.erase(std::remove_if(t.begin(), t.end(),
                           [shaker](const engine::Ref<CameraShaker>& r) {
                               CameraShaker* s = r.Get();
                               return s == nullptr || s == shaker;
                           }),
            t.end());
}

int CameraShakeController::shakerCount() {
    int n = 0;
    for (const auto& r : Targets())
        if (r.Get() != nullptr) ++n;
    return n;
}

}  // namespace Nu::Effect
