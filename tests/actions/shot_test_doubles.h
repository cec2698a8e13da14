// Test-only shot target: a ShotTargetBase whose circle, box, flags and score the
// test sets, and which records the hits it is told of.
#pragma once

#include <vector>

#include "actions/shot_target/shot_target_base.h"

namespace shot_test {

class TestShotTarget final : public ShotTargetBase {
public:
    // Circle around the object's position, box of half size `half` around it.
    void Place(float radius, float half = 0.5f) {
        const engine::Vector3 p = transform().position();
        _bulletCollisionCenter = p;
        _bulletHitRadius = radius;
        _worldViewVolume = Nu::Math::AABB(p - engine::Vector3{half, half, half}, p + engine::Vector3{half, half, half});
        _isTargetable = true;
        _isHitEnable = true;
    }
    void SetTargetable(bool v) { _isTargetable = v; }
    void SetFitted(bool v) { fitted = v; }

    void OnHitBullet(OnHitEffectInfo& info) override {
        ++hits;
        amountAtHit = score;
        fitted = true;
        _isTargetable = false;  // later bullets pass a fitted target
        info.fitEffectPos = &transform();
        info.fitTextPos = &transform();
    }
    bool isFitAlready() const override { return fitted; }
    int happyAmount() const override { return score; }

    int score = 10;
    bool fitted = false;
    int hits = 0;
    int amountAtHit = -1;
};

}  // namespace shot_test
