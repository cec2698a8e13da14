/*
 * Runs a target that trades its before-fit look for an after-fit one when hit. Start goes through
 * Relocate, which arms the target, and the first hit after that picks a look and fills `info` with
 * the positions for the effects. `_beforeFit` ties these together: it makes later hits do nothing
 * until Relocate sets it again.
 */
#include "actions/shot_target/shot_target_simple.h"

#include <string>

#include "actions/shot_target/volume_aabb.h"
#include "foundation/nu/world_circle.h"
#include "engine/core/log.h"
#include "engine/core/serialization.h"
#include "engine/core/world.h"

void ShotTargetSimple::Serialize(engine::Archive& ar) {
    SerializeBase(ar);
    ar("_beforeFitObj", _beforeFitObj);
    ar("_afterFitObjs", _afterFitObjs);
    ar("_fitTextPos", _fitTextPos);
    ar("_type", _type);
    ar("_fixedTypeAfterObjIdx", _fixedTypeAfterObjIdx);
    ar("_score", _score);
}

void ShotTargetSimple::OnCreate() {
    _worldCircle = engine::Ref<WorldCircle>(GetComponent<WorldCircle>());
    _aabb = engine::Ref<VolumeAABB>(GetComponent<VolumeAABB>());
    // A missing part is only logged, and setup carries on.
    if (_worldCircle.Get() == nullptr || _aabb.Get() == nullptr) {
        engine::Log::Dev("ShotTargetSimple: '" + gameObject().name() +
                         "' needs a WorldCircle and a VolumeAABB on its object; the missing one reads as a point");
    }
    _soundEffectForOld.LoadSoundBank();
}

void ShotTargetSimple::Start() { Relocate(); }

void ShotTargetSimple::Update() {
    if (SoundEffectForOld::IsOutScreen(transform())) _soundEffectForOld.StopLoopSE();
}

void ShotTargetSimple::Relocate() {
    _isHitEnable = true;
    _isTargetable = true;
    ReadBulletVolume(_worldCircle.Get(), _aabb.Get());
    if (engine::GameObject* o = _beforeFitObj.Get()) o->SetActive(true);
    for (const auto& ref : _afterFitObjs) {
        if (engine::GameObject* o = ref.Get()) o->SetActive(false);
    }
    _shownAfterFitObj.Reset();
    _beforeFit = true;
    _soundEffectForOld.StopLoopSE();
}

int ShotTargetSimple::PickAfterFitIndex() {
    const int count = static_cast<int>(_afterFitObjs.size());
    // An empty list skips the random draw and gives -1, which the check below turns away.
    const int idx = _type == Type::Random ? (count > 0 ? world().random().Range(0, count) : -1) : _fixedTypeAfterObjIdx;
    // An empty slot counts as no look, and Random doesn't draw again. In Fixed mode, index 3 with
    // three looks also ends in -1.
    if (idx < 0 || idx >= count || _afterFitObjs[static_cast<std::size_t>(idx)].Get() == nullptr) {
        engine::Log::Dev("ShotTargetSimple: '" + gameObject().name() + "' has no after-fit look at index " +
                         std::to_string(idx) + " of " + std::to_string(count) + "; fitted without one");
        return -1;
    }
    return idx;
}

void ShotTargetSimple::OnHitBullet(OnHitEffectInfo& info) {
    // Cleared before the early return, so a repeated hit hands back no positions from an earlier
    // one.
    info = OnHitEffectInfo{};
    if (!_beforeFit) return;
    _isTargetable = false;
    _beforeFit = false;
    if (engine::GameObject* o = _beforeFitObj.Get()) o->SetActive(false);

    // Without a usable look the target still counts as fitted: the old look is already hidden,
    // nothing replaces it, and `fitEffectPos` stays as cleared.
    if (const int idx = PickAfterFitIndex(); idx >= 0) {
        engine::GameObject* look = _afterFitObjs[static_cast<std::size_t>(idx)].Get();
        look->SetActive(true);
        _shownAfterFitObj = engine::Ref<engine::GameObject>(look);
        // Searched under the chosen look, so each look can place the particles differently.
        info.fitEffectPos = look->transform().Find(FIT_PARTICLE_POS_NAME);
    }
    if (engine::GameObject* o = _fitTextPos.Get()) info.fitTextPos = &o->transform();
    _soundEffectForOld.PlayFitSuccessSE(transform());
}
