// KedamaBulletManager: the player's kedama shot. On the player's object it holds
// the pool of bullet copies, fires them, and once per frame tests the live
// bullets against the stage's shot targets (a fit: combo, happy points through
// the combo rate, pop-ups and the fit sound) and then against the kedama
// obstacles (the combo resets).
#pragma once

#include <string>
#include <vector>

#include "player/aim/aim_contracts.h"
#include "engine/core/object.h"
#include "engine/math/vector.h"
#include "foundation/pool/nu_pool.h"

namespace engine {
class Archive;
}

class FitComboManager;
class FitEffectManager;
class GameEventDispatcher;
class KedamaBullet;
class KedamaParamObj;
class ShotTargetBase;
class ShotTargetManager;

class KedamaBulletManager : public engine::Component, public IKedamaShooter {
public:
    // The fit sound of a combo count (after the fit's AddCombo).
    static const char* FitSoundOfCombo(int combo);

    // Fires the first free copy from shotPos toward cursorPos and keeps the combo
    // counter for the awards that follow. False (nothing fired, nothing kept) when
    // every copy is in use or the manager has no template or tuning.
    bool Fire(const engine::Vector3& shotPos, const engine::Vector3& cursorPos, FitComboManager* fitComboManager) override;
    // A bullet reached its end point: the combo resets.
    void OnFitFailure();
    bool isDeletable(const KedamaBullet& bullet) const;
    float bulletRadius() const override { return _bulletRadius; }
    const std::vector<engine::Ref<KedamaBullet>>& activeBullets() const { return _activeBullets; }
    Nu::Pool* pool() const { return _objectPool.Get(); }

    // Stand-ins for the stage's services (a manager outside a stage scene);
    // unset ones come from the stage manager. Not owned.
    void SetShotTargetManager(ShotTargetManager* m) { _shotTargetManagerOverride = m; }
    void SetGameEvent(GameEventDispatcher* hub) { _gameEventOverride = hub; }
    void SetFitEffectManager(FitEffectManager* m);
    void SetKedamaParam(const KedamaParamObj* param) { _kedamaParam = param; }
    // Scene data, for managers built in code (before Start).
    void SetBulletPrefab(std::string path, int bulletNumMax) {
        _bulletPrefab = std::move(path);
        _bulletNumMax = bulletNumMax;
    }

    void Start() override;
    void Update() override;
    void Serialize(engine::Archive& ar);
    // Makes the pool now when Start has not run yet.
    void InitPool();

private:
    // The combo back to 0 after a miss or a blocked kedama (traced when one was running).
    void ResetCombo(const char* why);
    void TestShotTargets();
    void TestObstacles();
    void AwardShotFit(KedamaBullet& bullet, ShotTargetBase& target);
    ShotTargetManager* shotTargetManager() const;
    GameEventDispatcher* gameEvent() const;
    FitEffectManager* fitEffectManager() const;

    int _bulletNumMax = 10;
    std::string _bulletPrefab;  // the bullet template, by resource path
    std::string _kedamaParamPath;
    std::vector<engine::Ref<KedamaBullet>> _activeBullets;
    engine::Ref<Nu::Pool> _objectPool;
    const KedamaParamObj* _kedamaParam = nullptr;
    FitComboManager* _fitComboManager = nullptr;  // the player's; lives as long as the player
    float _bulletRadius = 0.0f;
    bool _poolMade = false;
    ShotTargetManager* _shotTargetManagerOverride = nullptr;
    GameEventDispatcher* _gameEventOverride = nullptr;
    engine::Ref<FitEffectManager> _fitEffectManagerOverride;
};
