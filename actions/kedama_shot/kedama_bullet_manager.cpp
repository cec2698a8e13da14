/*
 * Runs the shot from pool to award. Fire takes a free copy, starts it and lists it; Update first
 * drops ended bullets, then tests the rest against the shot targets and after that against the
 * obstacles. A bullet that hits has its hit flag cleared at once, so later tests in the same frame
 * skip it and it counts once. Fits raise the combo counter handed in by the last successful Fire,
 * and misses and obstacles reset it. Services come from the overrides first and from the stage
 * otherwise.
 */
#include "actions/kedama_shot/kedama_bullet_manager.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "player/fit/fit_combo_manager.h"
#include "actions/fit/fit_effect_manager.h"
#include "actions/kedama_shot/kedama_bullet.h"
#include "actions/kedama_shot/kedama_collision_base.h"
#include "actions/kedama_shot/kedama_collision_manager.h"
#include "actions/kedama_shot/kedama_param_obj.h"
#include "actions/shot_target/shot_target_manager.h"
#include "engine/assets/object_template.h"
#include "engine/assets/resources.h"
#include "engine/core/log.h"
#include "engine/core/serialization.h"
#include "foundation/pool/nu_pool.h"
#include "foundation/sound/sound_player.h"
#include "stage/event/game_event_dispatcher.h"
#include "stage/manager/stage_manager.h"

// Takes the count after the fit was added: 1 gives the plain sound, 2 and 3 their own, 4 and above
// the last one. A count of 0, as when there is no combo counter, also gives the plain sound.
const char* KedamaBulletManager::FitSoundOfCombo(int combo) {
    if (combo < 2) return "SE_POM_CMN_KedamaShotFit";
    if (combo == 2) return "SE_POM_Fit02";
    if (combo == 3) return "SE_POM_Fit03";
    return "SE_POM_Fit04";
}

void KedamaBulletManager::Serialize(engine::Archive& ar) {
    ar("_bulletNumMax", _bulletNumMax);
    ar("_bulletPrefab", _bulletPrefab);
    ar("_kedamaParam", _kedamaParamPath);
}

void KedamaBulletManager::SetFitEffectManager(FitEffectManager* m) {
    _fitEffectManagerOverride = engine::Ref<FitEffectManager>(m);
}

void KedamaBulletManager::Start() { InitPool(); }

// Called from Start and from each Fire, so a shot before Start works too. The flag is set before
// anything loads: a failed load is not tried again, and later shots return false.
void KedamaBulletManager::InitPool() {
    if (_poolMade) return;
    _poolMade = true;
    // Tuning set through SetKedamaParam wins over the path.
    if (_kedamaParam == nullptr && !_kedamaParamPath.empty()) {
        _kedamaParam = engine::Resources::Load<KedamaParamObj>(_kedamaParamPath);
        if (_kedamaParam == nullptr) engine::Log::Dev("KedamaBulletManager: no tuning '" + _kedamaParamPath + "'");
    }
    const auto* prefab = engine::Resources::Load<engine::ObjectTemplate>(_bulletPrefab);
    if (prefab == nullptr) {
        engine::Log::Dev("KedamaBulletManager: no bullet template '" + _bulletPrefab + "'");
        return;
    }
    Nu::Pool* pool = Nu::Pool::GetObjectPool(prefab);
    if (pool == nullptr) return;
    // The pool may already be initialised when it is handed out; its size then stays as it is.
    if (!pool->isInit()) pool->Init(_bulletNumMax);
    _objectPool = engine::Ref<Nu::Pool>(pool);
    // A negative count cast to size_t would become a huge reservation, hence the clamp to 0.
    _activeBullets.reserve(static_cast<std::size_t>(std::max(_bulletNumMax, 0)));
    // One copy is borrowed to read the hit radius from its component, then deactivated so that it
    // is free for the first shot.
    if (engine::GameObject* copy = pool->GetInstance()) {
        if (const KedamaBullet* b = copy->GetComponent<KedamaBullet>()) _bulletRadius = b->radius();
        copy->SetActive(false);
    }
}

bool KedamaBulletManager::Fire(const engine::Vector3& shotPos, const engine::Vector3& cursorPos,
                               FitComboManager* fitComboManager) {
    InitPool();
    Nu::Pool* pool = _objectPool.Get();
    if (pool == nullptr || _kedamaParam == nullptr) return false;
    engine::GameObject* copy = pool->GetInstance();
    if (copy == nullptr) return false;  // every bullet is in flight or still bursting
    KedamaBullet* bullet = copy->GetComponent<KedamaBullet>();
    if (bullet == nullptr) {
        copy->SetActive(false);
        return false;
    }
    bullet->Fire(shotPos, cursorPos, *_kedamaParam, this);
    // A copy that ended this frame may still be listed; it is listed once.
    const bool listed = std::any_of(_activeBullets.begin(), _activeBullets.end(),
                                    [bullet](const engine::Ref<KedamaBullet>& r) { return r.Get() == bullet; });
    if (!listed) _activeBullets.emplace_back(bullet);
    // Stored only after a successful start, so a refused shot leaves the earlier counter in place.
    _fitComboManager = fitComboManager;
    return true;
}

void KedamaBulletManager::OnFitFailure() { ResetCombo("miss"); }

void KedamaBulletManager::ResetCombo(const char* why) {
    // Null until the first successful shot, or when the shooter passed no counter.
    if (_fitComboManager == nullptr) return;
    if (_fitComboManager->curComboNum() > 0 && engine::Trace::enabled()) {
        engine::Trace::Write("fit", std::string("shot combo reset, ") + why);
    }
    _fitComboManager->ResetCombo();
}

// Hits are disabled when a flight ends, so a bullet leaves the list while its burst may still be
// playing.
bool KedamaBulletManager::isDeletable(const KedamaBullet& bullet) const { return !bullet.isHitEnable(); }

// Targets go before obstacles: a bullet touching both in one frame scores the fit and keeps the
// combo. Bullets that end during these passes stay listed until the next Update, and the hit flag
// keeps them out of further tests.
void KedamaBulletManager::Update() {
    std::erase_if(_activeBullets, [this](const engine::Ref<KedamaBullet>& r) {
        const KedamaBullet* b = r.Get();
        return b == nullptr || isDeletable(*b);
    });
    if (_activeBullets.empty()) return;
    TestShotTargets();
    TestObstacles();
}

void KedamaBulletManager::TestShotTargets() {
    const ShotTargetManager* targets = shotTargetManager();
    if (targets == nullptr) return;
    for (const auto& targetRef : targets->allTargets()) {
        ShotTargetBase* target = targetRef.Get();
        if (target == nullptr || !target->isHitEnable() || !target->isTargetable()) continue;
        // By index: an award's listeners may fire and so append to the list.
        for (std::size_t i = 0; i < _activeBullets.size(); ++i) {
            KedamaBullet* bullet = _activeBullets[i].Get();
            if (bullet == nullptr || !bullet->isHitEnable()) continue;
            // Two spheres compared by squared distance, touching included: radii 0.1 and 0.5 reach
            // 0.6, so a squared distance up to 0.36 is a hit.
            const float reach = bullet->radius() + target->bulletCollisionRadius();
            if ((bullet->center() - target->bulletCollisionCenter()).sqrMagnitude() > reach * reach) continue;
            // Asked per bullet, so once a target is fitted, a second bullet touching it in the
            // same pass ends with the success burst but without points or combo.
            if (target->isFitAlready()) {
                bullet->OnHit(true);
            } else {
                AwardShotFit(*bullet, *target);
            }
        }
    }
}

// The combo is raised before the rate is applied, so a fit is paid at its own count: with a rate
// of 1.5 from combo 2 on, the second fit in a row already gets it. Without a counter the plain
// amount is paid and the combo shown is 0.
void KedamaBulletManager::AwardShotFit(KedamaBullet& bullet, ShotTargetBase& target) {
    int happy = target.happyAmount();  // before the target is told of the hit
    int combo = 0;
    float rate = 1.0f;
    if (_fitComboManager != nullptr) {
        _fitComboManager->AddCombo();
        happy = _fitComboManager->ApplyComboHappyRate(happy);
        combo = _fitComboManager->curComboNum();
        rate = _fitComboManager->GetHappyRate(combo);
    }
    char rateText[16];
    std::snprintf(rateText, sizeof rateText, "%.2f", static_cast<double>(rate));
    if (engine::Trace::enabled()) {
        engine::Trace::Write(
            "fit", "shot combo " + std::to_string(combo) + " rate " + rateText + " happy " + std::to_string(happy));
    }
    if (GameEventDispatcher* hub = gameEvent()) hub->OnNextGetHappy(happy);
    bullet.OnHit(true);
    ShotTargetBase::OnHitEffectInfo info;
    // Has to run before the effects below, which take their positions from info afterwards.
    target.OnHitBullet(info);
    if (FitEffectManager* effects = fitEffectManager()) {
        effects->ShowShotFitText(info.fitTextPos, happy, combo);
        effects->ShowBackFitParticle(info.fitEffectPos);
    }
    SoundPlayer::PlayAt(FitSoundOfCombo(combo), transform().position());
}

void KedamaBulletManager::TestObstacles() {
    // Asked first because Instance would create the registry when there is none.
    if (!KedamaCollisionManager::IsAlive()) return;
    // An obstacle's reaction may switch obstacles on or off: walk the registry as it was.
    const std::vector<engine::Ref<KedamaCollisionBase>> obstacles = KedamaCollisionManager::Instance()->collisions();
    for (const auto& obstacleRef : obstacles) {
        for (std::size_t i = 0; i < _activeBullets.size(); ++i) {
            // Resolved again for each bullet, since the reaction to the previous one may have
            // destroyed the obstacle. One that was merely switched off fails HitTest instead.
            KedamaCollisionBase* obstacle = obstacleRef.Get();
            KedamaBullet* bullet = _activeBullets[i].Get();
            if (obstacle == nullptr) break;
            if (bullet == nullptr || !bullet->isHitEnable()) continue;
            if (!obstacle->HitTest(bullet->center(), bullet->radius())) continue;
            // The bullet is ended before the obstacle reacts, so the callback already finds it
            // with hits disabled.
            bullet->OnHitKedamaCollision(*obstacle);
            obstacle->HitKedama();
            ResetCombo("blocked");
        }
    }
}

ShotTargetManager* KedamaBulletManager::shotTargetManager() const {
    return _shotTargetManagerOverride != nullptr ? _shotTargetManagerOverride : ShotTargetManager::Current();
}

GameEventDispatcher* KedamaBulletManager::gameEvent() const {
    if (_gameEventOverride != nullptr) return _gameEventOverride;
    return StageManager::IsAlive() ? StageManager::Instance()->gameEvent() : nullptr;
}

// When the override reference yields null, the lookup falls back to the stage's effects.
FitEffectManager* KedamaBulletManager::fitEffectManager() const {
    if (FitEffectManager* m = _fitEffectManagerOverride.Get()) return m;
    return FitEffectManager::OfStage(StageManager::IsAlive() ? StageManager::Instance() : nullptr);
}
