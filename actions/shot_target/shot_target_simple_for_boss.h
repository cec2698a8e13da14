// ShotTargetSimpleForBoss: a standing shot target of the boss stage. Once fitted
// its model shrinks away, reappears at the boss's attack point, strikes the boss
// and hops off. The sequence runs on after a relocation.
#pragma once

#include <string>

#include "actions/shot_target/shot_target_simple.h"
#include "engine/math/vector.h"

namespace engine {
class Archive;
}

class ShotTargetSimpleForBossParam {
public:
    int _damage = 0;
    float _warpInScaleDuration = 0.0f;
    float _wapOutWait = 0.0f;
    float _warpOutScaleDuration = 0.0f;
    float _attackWaitDuration = 0.0f;
    float _exitJumpTopY = 0.0f;
    float _exitJumpEndY = 0.0f;
    float _exitJumpDuration = 0.0f;
    float _exitJumpMoveX = 0.0f;
    float warpOutWait() const { return _wapOutWait; }
    void Serialize(engine::Archive& ar);
};

class ShotTargetSimpleForBoss : public ShotTargetSimple {
public:
    void OnCreate() override;
    void Start() override;
    void Relocate() override;
    void OnHitBullet(OnHitEffectInfo& info) override;
    // The two steps of the boss sequence that act on the boss.
    void AttachBoss();
    void ExitJump();

    void Serialize(engine::Archive& ar);

private:
    const ShotTargetSimpleForBossParam& param() const;

    std::string _forBossParamPath;
    mutable const ShotTargetSimpleForBossParam* _forBossParam = nullptr;
    engine::Ref<engine::GameObject> _mdlRoot;
    engine::Ref<engine::GameObject> _defaultParent;
    engine::Vector3 _defaultLocalPos;
};
