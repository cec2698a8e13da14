/*
 * Hands out pooled pop-ups, bursts and ride effects and places them under the caller's anchors.
 * Each public request first makes sure the pools exist, takes a copy, and gives up quietly when
 * none is free. Score texts go through ShowText, which leaves the layout to FitEffect; the burst
 * and the ride effect are positioned here.
 */
#include "actions/fit/fit_effect_manager.h"

#include "stage/manager/stage_manager.h"
#include "actions/fit/fit_effect.h"
#include "engine/assets/object_template.h"
#include "engine/assets/resources.h"
#include "engine/core/log.h"
#include "engine/core/serialization.h"
#include "foundation/pool/nu_pool.h"

namespace {

engine::Ref<Nu::Pool> MakePool(const std::string& path, int count, const std::string& owner) {
    // An empty path or a missing template gives an empty reference, which Take turns into "no
    // copy", so the matching requests show nothing.
    if (path.empty()) return {};
    const auto* prefab = engine::Resources::Load<engine::ObjectTemplate>(path);
    if (prefab == nullptr) {
        engine::Log::Dev("FitEffectManager '" + owner + "': no template '" + path + "'");
        return {};
    }
    Nu::Pool* pool = Nu::Pool::GetObjectPool(prefab);
    // A pool that is already initialised keeps its size; the count applies only to a fresh one.
    if (pool != nullptr && !pool->isInit()) pool->Init(count);
    return engine::Ref<Nu::Pool>(pool);
}

}  // namespace

void FitEffectManager::Serialize(engine::Archive& ar) {
    ar("_fitTextEffect", _fitTextEffect);
    ar("_fitParticleBack", _fitParticleBack);
    ar("_fitDeviceEffect", _fitDeviceEffect);
    ar("_shotFitScale", _shotFitScale);
    ar("_shotParticleScale", _shotParticleScale);
    ar("_goalFitScoreScale", _goalFitScoreScale);
    ar("_middleFitScoreScale", _middleFitScoreScale);
}

void FitEffectManager::Start() { InitPools(); }

void FitEffectManager::InitPools() {
    if (_poolsMade) return;
    // Set before loading, so a template that failed to load is not tried again on every request.
    _poolsMade = true;
    _objectPoolFitTextEffect = MakePool(_fitTextEffect, _EFFECT_OBJ_NUM, name());
    _objectPoolBackFitParticleEffect = MakePool(_fitParticleBack, _EFFECT_OBJ_NUM, name());
    // With a single copy, a second ride effect has to wait until the first is back in the pool.
    _objectPoolFitDeviceEffect = MakePool(_fitDeviceEffect, 1, name());
}

engine::GameObject* FitEffectManager::Take(const engine::Ref<Nu::Pool>& pool) const {
    Nu::Pool* p = pool.Get();
    return p != nullptr ? p->GetInstance() : nullptr;
}

// Expects the pools to have been made by the caller. A null anchor is passed on, and the offset
// then acts as a world position.
void FitEffectManager::ShowText(engine::Transform* anchor, engine::Vector3 offset, int happyAmount, int combo,
                                float scale, bool withCaption) {
    engine::GameObject* copy = Take(_objectPoolFitTextEffect);
    if (copy == nullptr) return;
    FitEffect* fx = copy->GetComponent<FitEffect>();
    if (fx == nullptr) {
        // GetInstance handed out an active copy; without a FitEffect nothing would end it, so it
        // goes straight back.
        copy->SetActive(false);
        return;
    }
    if (withCaption) {
        fx->Show(anchor, offset, happyAmount, scale, combo);
    } else {
        fx->ShowScoreOnly(anchor, offset, happyAmount, scale, combo);
    }
}

void FitEffectManager::ShowShotFitText(engine::Transform* anchor, int happyAmount, int combo) {
    if (anchor == nullptr) return;
    InitPools();
    ShowText(anchor, engine::Vector3{}, happyAmount, combo, _shotFitScale, true);
}

void FitEffectManager::ShowGoalFitText(engine::Transform* anchor, engine::Vector3 offset, int happyAmount, int combo) {
    // Unlike the shot fit, no anchor check here: the goal text may stand free in the world.
    InitPools();
    ShowText(anchor, offset, happyAmount, combo, _goalFitScoreScale, false);
}

void FitEffectManager::ShowBackFitParticle(engine::Transform* anchor) {
    if (anchor == nullptr) return;
    InitPools();
    engine::GameObject* copy = Take(_objectPoolBackFitParticleEffect);
    if (copy == nullptr) return;
    engine::Transform& t = copy->transform();
    t.SetParent(anchor, false);
    t.SetLocalScale({_shotParticleScale, _shotParticleScale, _shotParticleScale});
    // Sets the world rotation, so it must follow SetParent: the burst stays upright even under a
    // turned anchor.
    t.SetRotation(engine::Quaternion::identity());
    t.SetLocalPosition(engine::Vector3{});
}

void FitEffectManager::ShowFitDeviceEffect(engine::Transform* effectAnchor, engine::Transform* textAnchor,
                                           int happyAmount, int combo) {
    InitPools();
    engine::GameObject* device = Take(_objectPoolFitDeviceEffect);
    // Leaving here ties the score text to the ride effect, so the two appear together or not at
    // all.
    if (device == nullptr) return;
    device->transform().SetLocalPosition(engine::Vector3{});
    device->transform().SetParent(effectAnchor, false);
    ShowText(textAnchor, engine::Vector3{}, happyAmount, combo, _middleFitScoreScale, true);
}

FitEffectManager* FitEffectManager::OfStage(const StageManager* stage) {
    engine::GameObject* o = stage != nullptr ? stage->fitEffectManagerObject() : nullptr;
    return o != nullptr ? o->GetComponent<FitEffectManager>() : nullptr;
}
