/*
 * Loads the boss stage's templates, turns them into live objects and then serves as the meeting
 * point between player and boss. Start creates the loader, Update polls it, and its completion
 * event leads to OnLoadComplete, which instantiates the templates and binds gauge to view. After
 * that the manager mostly forwards calls to the boss, gauge, effect pool or view. Each of these
 * may be absent, in which case a query gives a neutral value and a command does nothing.
 */
#include "enemies/boss/boss_stage_manager.h"

#include "enemies/boss/chance_attack_gauge_model.h"
#include "enemies/boss/chance_attack_presenter.h"
#include "enemies/boss/chance_attack_view.h"
#include "enemies/boss/enemy_boss_crab.h"
#include "engine/assets/object_template.h"
#include "engine/assets/resources.h"
#include "engine/core/log.h"
#include "foundation/sound/sound_resource_manager.h"
#include "stage/manager/stage_manager.h"
#include "stage/resource/stage_resource_manager.h"

// ------------------------------------------------------------------ loader

BossStageResourceLoader::BossStageResourceLoader(StageResourceManager* resManager) {
    // The slots are fixed: Step reads 0 as the UI, 1 as the gauge and 2 as the effect pool.
    _requests[0] = engine::Resources::LoadAsync<engine::ObjectTemplate>(kChanceAttackUIPath);
    _requests[1] = engine::Resources::LoadAsync<engine::ObjectTemplate>(kChanceAttackGaugeModelPath);
    _requests[2] = engine::Resources::LoadAsync<engine::ObjectTemplate>(kEffectPoolPath);
    if (SoundResourceManager* sounds = SoundResourceManager::Instance()) {
        // The sound bank is not among the polled requests, so Step neither waits for it nor counts
        // it in failed().
        _soundBank = sounds->LoadSoundBankAsync(kSoundBank).Subscribe([](engine::rx::Unit) {});
    }
    _loading = true;
    // Registered last, when the requests exist and loading() is already true, so the resource
    // manager does not see an idle loader.
    if (resManager != nullptr) resManager->Register(this);
}

BossStageResourceLoader::~BossStageResourceLoader() = default;

void BossStageResourceLoader::Step() {
    if (!_loading) return;
    // Nothing is stored until all three requests are done; one still running ends this step and
    // the next frame tries again.
    for (const auto& r : _requests) {
        if (!r || !r->isDone()) return;
    }
    chanceAttackUIPrefab = _requests[0]->asset();
    chanceAttackGaugeModelPrefab = _requests[1]->asset();
    bossStageEffectPool = _requests[2]->asset();
    // A missing asset is logged and marks the loader failed, but completion is still raised, so
    // the subscriber must cope with null templates.
    for (const auto& r : _requests) {
        if (r->asset() == nullptr) {
            engine::Log::Dev("BossStageResourceLoader: cannot load " + r->path());
            _failed = true;
        }
    }
    // Raised while loading() is still true: the manager builds and wires its objects inside this
    // call, before the stage can see the loading end. Clearing the flag afterwards makes later
    // steps return at once, so the event comes once.
    _onLoadComplete.OnNext(engine::rx::Unit{});
    _loading = false;
    for (auto& r : _requests) r.reset();
}

// ------------------------------------------------------------------ manager

BossStageManager::BossStageManager() = default;
BossStageManager::~BossStageManager() = default;

void BossStageManager::OnCreate() {
    // The one instance, also when an earlier stage's lookup found none.
    AdoptInstance(this);
    IBossBattleStage::Register(this, this);
}

void BossStageManager::OnDestroySingleton() {
    IBossBattleStage::Unregister(this);
    // The callback captures a plain this, so the subscription must end with the manager.
    _onLoadComplete.Dispose();
}

void BossStageManager::Start() {
    StageResourceManager* res = StageManager::IsAlive() ? StageManager::Instance()->resManager() : nullptr;
    _resLoader = std::make_unique<BossStageResourceLoader>(res);
    // Subscribing here cannot miss the event, because the loader raises it from Step, which runs
    // from Update and not from its constructor.
    _onLoadComplete = _resLoader->onLoadComplete().Subscribe([this](engine::rx::Unit) { OnLoadComplete(); });
}

void BossStageManager::Update() {
    if (_resLoader) _resLoader->Step();
}

// Runs inside the loader's Step. A template that failed to load leaves its Ref empty, and the
// others are still set up.
void BossStageManager::OnLoadComplete() {
    if (const engine::ObjectTemplate* t = _resLoader->chanceAttackUIPrefab) {
        _view = engine::Ref<ChanceAttackView>(engine::Instantiate(*t)->GetComponentInChildren<ChanceAttackView>(true));
    }
    if (const engine::ObjectTemplate* t = _resLoader->chanceAttackGaugeModelPrefab) {
        _model = engine::Ref<ChanceAttackGaugeModel>(
            engine::Instantiate(*t)->GetComponentInChildren<ChanceAttackGaugeModel>(true));
    }
    if (const engine::ObjectTemplate* t = _resLoader->bossStageEffectPool) {
        _effectPool = engine::Ref<BossStageEffectPool>(engine::Instantiate(*t)->GetComponentInChildren<BossStageEffectPool>(true));
    }
    auto* presenter = gameObject().AddComponent<ChanceAttackPresenter>();
    ChanceAttackGaugeModel* model = _model.Get();
    ChanceAttackView* view = _view.Get();
    // The gauge is initialized before it is bound, so the presenter gets one that already knows
    // the player's form. This happens without a view too, and StartCharge then still reaches the
    // gauge.
    if (model != nullptr) {
        model->Initialize(StageManager::IsAlive() ? StageManager::Instance()->pomType() : PlayerType::Normal);
    }
    if (model != nullptr && view != nullptr) {
        presenter->Bind(*view, *model);
    } else {
        engine::Log::Dev("BossStageManager: the chance attack has no gauge or no view");
    }
}

EnemyBossCrab* BossStageManager::boss() const { return _boss.Get(); }
ChanceAttackGaugeModel* BossStageManager::chanceAttackGaugeModel() const { return _model.Get(); }
ChanceAttackView* BossStageManager::chanceAttackView() const { return _view.Get(); }

// A later registration replaces the earlier boss, and all forwarding follows the new one.
void BossStageManager::RegisterBoss(EnemyBossCrab* boss) { _boss = engine::Ref<EnemyBossCrab>(boss); }

engine::Vector3 BossStageManager::chanceTimeStompPos() const {
    // A zero vector can also be a real position, so callers that must tell the difference ask
    // hasBoss() first. The same holds for the other jump values below.
    return boss() != nullptr ? boss()->chanceTimeStompPos() : engine::Vector3();
}
float BossStageManager::autoJumpStartPosX() const { return boss() != nullptr ? boss()->autoJumpStartPosX() : 0.0f; }
float BossStageManager::autoJumpTopY() const { return boss() != nullptr ? boss()->autoJumpTopY() : 0.0f; }
engine::Vector3 BossStageManager::autoJumpEndPos() const {
    return boss() != nullptr ? boss()->autoJumpEndPos() : engine::Vector3();
}

engine::Transform* BossStageManager::attackPos() const {
    return boss() != nullptr ? boss()->attackPosTransform() : nullptr;
}

void BossStageManager::OnReceiveShotFitAttack(int damage) {
    // Without a boss the damage is dropped, not kept for one that registers later.
    if (EnemyBossCrab* b = boss()) b->OnReceiveShotFitAttack(damage);
}

void BossStageManager::ShowShotFitAttackEffect(engine::Vector3 worldPosition) {
    if (BossStageEffectPool* pool = _effectPool.Get()) pool->ShowShotFitAttackEffect(worldPosition);
}

void BossStageManager::StartCharge() {
    if (ChanceAttackGaugeModel* m = _model.Get()) m->StartCharge();
}

float BossStageManager::powerRatio() const {
    const ChanceAttackGaugeModel* m = _model.Get();
    return m != nullptr ? m->powerRatio() : 0.0f;
}

engine::rx::Observable<engine::rx::Unit> BossStageManager::onCompleteCutin() const {
    const ChanceAttackView* v = _view.Get();
    // Without a view the caller still gets a stream it can subscribe to, but nothing is ever
    // emitted on _noCutin, so waiting for it alone would not end.
    return v != nullptr ? v->onCompleteCutin() : _noCutin.AsObservable();
}
