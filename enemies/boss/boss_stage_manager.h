// The boss stage's one-instance manager. Its presence makes the stage a boss
// stage. Before play it loads the chance-attack UI, the chance-attack gauge and
// the boss effect pool (the stage's initialize step waits for them), wires the
// gauge to its view, and is where the boss registers itself. It is the player's
// view of the boss stage (IBossBattleStage) while it exists.
#pragma once

#include <memory>

#include "engine/rx/subject.h"
#include "engine/rx/subscription.h"
#include "foundation/singleton_as_component.h"
#include "player/state/i_boss_battle_stage.h"
#include "stage/level/simple_effect_manager.h"
#include "stage/resource/i_stage_resource_loader.h"

namespace engine {
class Archive;
class ObjectTemplate;
template <class T>
class ResourceRequest;
}  // namespace engine

class ChanceAttackGaugeModel;
class ChanceAttackView;
class EnemyBossCrab;
class StageResourceManager;

// Effect 0: a shot-target attack hitting the boss.
class BossStageEffectPool : public SimpleEffectManager {
public:
    void ShowShotFitAttackEffect(engine::Vector3 worldPosition) { TryShowEffectWorld(0, worldPosition); }
};

// Loads the boss stage's three templates; the stage waits while it loads.
class BossStageResourceLoader final : public IStageResourceLoader {
public:
    static constexpr const char* kChanceAttackUIPath = "Game/Prefab/BossStage/ChanceAttack/ChanceAttackUI";
    static constexpr const char* kChanceAttackGaugeModelPath = "Game/Prefab/BossStage/ChanceAttack/ChanceAttackGaugeModel";
    static constexpr const char* kEffectPoolPath = "Game/Prefab/BossStage/BossStageEffectPool";
    static constexpr const char* kSoundBank = "BossStage_Common";

    // Starts the loads and registers with the resource manager when there is one.
    explicit BossStageResourceLoader(StageResourceManager* resManager);
    ~BossStageResourceLoader() override;

    bool loading() const override { return _loading; }
    bool failed() const override { return _failed; }
    engine::rx::Observable<engine::rx::Unit> onLoadComplete() const { return _onLoadComplete.AsObservable(); }
    // Polls the loads; when all are done, stores them, raises onLoadComplete, then stops loading.
    void Step();

    const engine::ObjectTemplate* chanceAttackUIPrefab = nullptr;
    const engine::ObjectTemplate* chanceAttackGaugeModelPrefab = nullptr;
    const engine::ObjectTemplate* bossStageEffectPool = nullptr;

private:
    bool _loading = true;
    bool _failed = false;
    engine::rx::Subject<engine::rx::Unit> _onLoadComplete;
    std::unique_ptr<engine::ResourceRequest<engine::ObjectTemplate>> _requests[3];
    engine::rx::Subscription _soundBank;
};

class BossStageManager : public SingletonAsComponent<BossStageManager>, public IBossBattleStage {
public:
    BossStageManager();
    ~BossStageManager() override;

    // True while a boss-stage manager exists.
    static bool IsBossStage() { return IsAlive(); }

    void RegisterBoss(EnemyBossCrab* boss);
    EnemyBossCrab* boss() const;
    ChanceAttackGaugeModel* chanceAttackGaugeModel() const;
    ChanceAttackView* chanceAttackView() const;
    BossStageEffectPool* effectPool() const { return _effectPool.Get(); }
    const BossStageResourceLoader* resLoader() const { return _resLoader.get(); }

    // IBossBattleStage
    bool hasBoss() const override { return boss() != nullptr; }
    engine::Vector3 chanceTimeStompPos() const override;
    float autoJumpStartPosX() const override;
    float autoJumpTopY() const override;
    engine::Vector3 autoJumpEndPos() const override;
    engine::Transform* attackPos() const override;
    void OnReceiveShotFitAttack(int damage) override;
    void ShowShotFitAttackEffect(engine::Vector3 worldPosition) override;
    void StartCharge() override;
    float powerRatio() const override;
    engine::rx::Observable<engine::rx::Unit> onCompleteCutin() const override;

    void OnCreate() override;
    void Start() override;
    void Update() override;
    void OnDestroySingleton() override;
    void Serialize(engine::Archive&) {}

private:
    void OnLoadComplete();

    engine::Ref<EnemyBossCrab> _boss;
    engine::Ref<ChanceAttackView> _view;
    engine::Ref<ChanceAttackGaugeModel> _model;
    engine::Ref<BossStageEffectPool> _effectPool;
    std::unique_ptr<BossStageResourceLoader> _resLoader;
    engine::rx::Subject<engine::rx::Unit> _noCutin;
    engine::rx::Subscription _onLoadComplete;
};
