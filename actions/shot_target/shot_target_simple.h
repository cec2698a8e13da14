// ShotTargetSimple: a standing shot target that swaps its before-fit look for
// one of several after-fit looks when a kedama fits it.
#pragma once

#include <utility>
#include <vector>

#include "actions/shot_target/shot_target_base.h"
#include "engine/core/object.h"
#include "stage/field/i_relocatable.h"

class WorldCircle;
class VolumeAABB;

class ShotTargetSimple : public ShotTargetBase, public IRelocatable {
public:
    // How the after-fit look is chosen.
    enum class Type : int { Fixed = 0, Random = 1 };

    static constexpr const char* FIT_PARTICLE_POS_NAME = "FitParticlePos";

    // Takes the circle and the box of its own object; asks for the sound bank.
    void OnCreate() override;
    void Start() override;
    // Stops the loop sound once the target is out of the active range.
    void Update() override;

    // Fittable again: flags on, circle and box read once, before-fit look shown.
    void Relocate() override;
    void OnHitBullet(OnHitEffectInfo& info) override;
    bool isFitAlready() const override { return !_beforeFit; }
    int happyAmount() const override { return _score; }

    Type type() const { return _type; }
    void SetType(Type type) { _type = type; }
    void SetFixedTypeAfterObjIdx(int idx) { _fixedTypeAfterObjIdx = idx; }
    const std::vector<engine::Ref<engine::GameObject>>& afterFitObjs() const { return _afterFitObjs; }
    void SetAfterFitObjs(std::vector<engine::Ref<engine::GameObject>> objs) { _afterFitObjs = std::move(objs); }
    // The after-fit look shown by the last fit (null before it or when none could be chosen).
    engine::GameObject* shownAfterFitObj() const { return _shownAfterFitObj.Get(); }

    void Serialize(engine::Archive& ar);

private:
    // The index of the look to show; -1 when the settings give none.
    int PickAfterFitIndex();

    engine::Ref<engine::GameObject> _beforeFitObj;
    std::vector<engine::Ref<engine::GameObject>> _afterFitObjs;
    engine::Ref<engine::GameObject> _fitTextPos;
    Type _type = Type::Fixed;
    int _fixedTypeAfterObjIdx = 0;
    int _score = 0;
    engine::Ref<WorldCircle> _worldCircle;
    engine::Ref<VolumeAABB> _aabb;
    bool _beforeFit = true;
    engine::Ref<engine::GameObject> _shownAfterFitObj;
};
