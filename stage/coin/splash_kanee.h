// A pooled coin moved by tweens, for show only: it jumps away from its splash
// point in a random direction with a spin, bounces once, shows the bronze coin
// effect and goes back to its pool. The jump's ranges are the shared
// CommonEnemyFuttobiParam, loaded with the first instance.
#pragma once

#include "engine/math/vector.h"
#include "engine/tween/tween.h"
#include "foundation/pool/poolable.h"

namespace engine {
class Archive;
}
class CommonEnemyFuttobiParamObj;

class SplashKanee : public PoolableBehaviour {
public:
    void OnCreate() override;
    void OnDestroy() override;
    void Serialize(engine::Archive&) {}

    void Splash(engine::Vector3 splashPos);

    // The shared jump parameters; null until an instance loaded them, after any
    // instance is destroyed, or when the asset does not load.
    static const CommonEnemyFuttobiParamObj* commonFuttobiParam() { return _CommonFuttobiParam; }
    bool isSplashing() const { return _jump.isActive() || _bound.isActive(); }

protected:
    void OnRent() override {}
    void OnReturn() override;

private:
    void Bound(engine::Vector3 offset, float power, float duration, float ratio);
    void KillTweens();

    static inline const CommonEnemyFuttobiParamObj* _CommonFuttobiParam = nullptr;
    engine::TweenHandle _jump;
    engine::TweenHandle _spin;
    engine::TweenHandle _bound;
};
