/*
 * Runs one stage from boot to exit. OnCreate copies the boot info, Start finds the camera and
 * player and builds the states and event hub, and Update waits for the backend and scenes before
 * entering Initialize. From then on the state machine drives the run, and Setup wires pools,
 * speeds, player, HUD and camera together once resources are there. Other objects reach the run
 * through the registration, range and pause methods. CreateMissionResult gathers the score, and
 * ExitRunGame or LeaveBroken leads out.
 */
#include "stage/manager/stage_manager.h"

#include <algorithm>

#include "data/backend/local_save_system.h"
#include "engine/assets/object_template.h"
#include "engine/assets/resources.h"
#include "engine/core/component_registry.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/platform/platform.h"
#include "foundation/scene/scene_loader.h"
#include "foundation/scene/scene_router.h"
#include "foundation/startup/foundation_system.h"
#include "foundation/startup/ui_camera.h"
#include "common/i_event_progress.h"
#include "common/life_bar_view.h"
#include "engine/core/serialization.h"
#include "foundation/pool/nu_pool.h"
#include "stage/camera/game_camera_controller.h"
#include "stage/camera/i_camera_follow_target.h"
#include "stage/field/fit_street_loop_manager.h"
#include "stage/field/fit_street_ui_presenter.h"
#include "stage/field/i_player_move_spd_ratio.h"
#include "stage/field/normal_stage_player_move_spd_ratio.h"
#include "stage/hud/stage_ui_controller.h"
#include "stage/hud/stage_ui_manager.h"
#include "stage/box/collection_icon_provider.h"
#include "stage/cave/bili_bili_cave_info.h"
#include "stage/coin/coin_effect_manager.h"
#include "stage/coin/kanee_splasher.h"
#include "stage/level/stage_common_effect_pool.h"
#include "stage/manager/stage_manager_states.h"
#include "stage/resource/stage_resource_loader.h"

namespace {

// Default reach along x on either side of the player. Both limits are exclusive.
constexpr float kActiveRange = 8.0f;

// The subsystems' parts of every run, in registration order.
std::vector<IStageExtension*>& Extensions() {
    // Built on first use, so extensions can be added at start-up in any order. The list holds
    // plain pointers and owns nothing: an extension must outlive every stage run.
    static std::vector<IStageExtension*> extensions;
    return extensions;
}

}  // namespace

StageManager::StageManager() = default;
StageManager::~StageManager() = default;

// ------------------------------------------------------------------ static

const std::vector<GameScenes>& StageManager::_AdditiveLoadScenes() { return SceneRouter::StageAdditiveScenes(); }

// Ownership passes to the router; OnCreate of the new stage copies the info back from there.
void StageManager::LoadScene(std::unique_ptr<StageBootInfo> bootInfo, GameScenes stageScene) {
    SceneRouter::LoadStage(std::move(bootInfo), stageScene);
}

// With no extension registered the answer is false.
bool StageManager::IsBossStage() {
    return std::any_of(Extensions().begin(), Extensions().end(), [](const IStageExtension* e) { return e->isBossStage(); });
}

void StageManager::AddExtension(IStageExtension& extension) {
    std::vector<IStageExtension*>& all = Extensions();
    // A second registration of the same object is ignored; otherwise its hooks would run twice and
    // its fitted rides would count double.
    if (std::find(all.begin(), all.end(), &extension) == all.end()) all.push_back(&extension);
}

// ------------------------------------------------------------------ lifecycle

void StageManager::OnCreate() {
    FoundationSystem::Instance();
    if (engine::IPlatform* platform = engine::Platform::Current()) {
        // Kept so that OnDestroySingleton can put the platform's setting back.
        _restoreMultiTouchEnabled = platform->multiTouchEnabled();
        platform->SetMultiTouchEnabled(true);
    }
    Instance();
    // Made ahead of the boot info check, because other components register their loaders in Start
    // even when this run turns out to be broken.
    _resourceManager = std::make_unique<StageResourceManager>();

    const StageBootInfo* bootInfo = SceneRouter::stageBootInfo();
    if (bootInfo == nullptr) {
        // Not started through LoadScene: the run cannot start; leave once the scenes are up.
        _broken = true;
        engine::Log::Dev("StageManager: the stage was started without a StageBootInfo; returning to the KIV top");
        return;
    }
    // The run works on its own copy, independent of the router's.
    _bootInfo = std::make_unique<StageBootInfo>(*bootInfo);
    _episodeSymbol = _bootInfo->episodeId();
}

// Also runs for a broken stage, where _bootInfo is null. Extensions are called twice, and the
// event hub does not exist yet in either call.
void StageManager::Start() {
    // The gimmick score text registers as a loader in its start step, before Initialize.
    for (IStageExtension* e : Extensions()) e->OnStageCreate(*this);
    _initializeState = std::make_unique<InitializeState>(this);
    _gameState = std::make_unique<GameState>(this);
    _goalFitState = std::make_unique<GoalFitState>(this);
    _resultState = std::make_unique<ResultState>(this);

    engine::World& world = gameObject().world();
    if (auto* main = world.FindObjectOfType<engine::Camera>(); main != nullptr) {
        engine::Camera* chosen = main;
        // The first camera found is only the fallback; the first tagged object that carries a
        // camera takes precedence.
        for (engine::GameObject* o : world.FindGameObjectsWithTag("MainCamera")) {
            if (auto* c = o->GetComponent<engine::Camera>()) {
                chosen = c;
                break;
            }
        }
        _camera = engine::Ref<engine::Camera>(chosen);
    }
    _uiCamera = engine::Ref<engine::Camera>(UICamera::camera());

    // The camera passed on is null when the world has none.
    for (IStageExtension* e : Extensions()) e->OnStageStart(*this, _camera.Get());
    _gameEventDispatcher = std::make_unique<GameEventDispatcher>();
    if (BiliBiliCaveInfo* cave = _bilibiliCaveInfo.Get()) {
        cave->Bind(_gameEventDispatcher->onDischarge(), _gameEventDispatcher->onBiliBiliLight(),
                   _gameEventDispatcher->offBiliBiliLight());
    }

    _gameEventDispatcher->onGetOmiyage()
        .Subscribe([this](const std::string& id) {
            // The provider is added in Setup, so an event before that records the id without
            // loading an icon. Repeated ids are kept.
            if (_collectionIconProvider != nullptr) _collectionIconProvider->LoadOmiyageIcon(id);
            _getOmiyageIDs.push_back(id);
        })
        .AddTo(_lifetime);

    _resourceLoader = std::make_unique<StageResourceLoader>(this);
    if (_bootInfo) _pomType = _bootInfo->pomType();

    for (engine::GameObject* o : world.FindGameObjectsWithTag("Player")) {
        // Tagged objects without the player interface are passed over. With no match _player stays
        // null, which the rest of the code has to allow for.
        if (auto* p = o->GetComponent<IStagePlayer>()) {
            _player = p;
            _playerObject = engine::Ref<engine::GameObject>(o);
            _cameraFollowTarget = o->GetComponent<ICameraFollowTarget>();
            break;
        }
    }

    // Wait for the backend, then for every scene, then one more frame.
    IBackend* backend = FoundationSystem::Instance()->backend();
    // Without a backend there is nothing to wait for, so it counts as ready; otherwise the boot
    // would wait for good.
    if (backend != nullptr) {
        backend->onInitialized().Subscribe([this](const BackendInitializeResult&) { _backendReady = true; }).AddTo(_lifetime);
    } else {
        _backendReady = true;
    }
    // With no transition running, the scenes are already up and no event is awaited.
    if (SceneLoader::IsTransitionRunning()) {
        SceneLoader::OnScenesLoaded().Subscribe([this](engine::rx::Unit) { _scenesLoaded = true; }).AddTo(_lifetime);
    } else {
        _scenesLoaded = true;
    }
}

// Three phases: leave if broken, wait to boot, then run. In the running phase the ratios come
// after the state machine, so they use the player position it leaves behind.
void StageManager::Update() {
    if (_broken) {
        LeaveBroken("the stage cannot run");
        return;
    }
    if (!_booted) {
        if (_backendReady && _scenesLoaded) {
            // With both flags set on frame N, that frame only sets the delay, N+1 enters
            // Initialize, and N+2 is the first to update the state machine.
            if (_bootDelayFrame) {
                _booted = true;
                OnSceneLoaded();
            } else {
                _bootDelayFrame = true;
            }
        }
        return;
    }
    _resourceManager->RemoveFinishedLoaders();
    _stateMachine.Update();
    // SetupSpeedRatios makes the run and jump ratios together, so checking one covers both. In an
    // endless run neither exists.
    if (_normalStageRunMoveSpdRatio) {
        const float x = playerPosition().x;
        _normalStageRunMoveSpdRatio->Update(x);
        _normalStageJumpMoveSpdRatio->Update(x);
    }
}

void StageManager::OnDestroySingleton() {
    // The current state is left first, while the members it may use still exist.
    _stateMachine.Exit();
    if (engine::IPlatform* platform = engine::Platform::Current()) {
        platform->SetMultiTouchEnabled(_restoreMultiTouchEnabled);
    }
    // A stage destroyed while paused would otherwise leave the world's clock stopped.
    if (_pause) {
        if (engine::World* w = engine::World::Current()) w->clock().SetPaused(false);
    }
}

void StageManager::Serialize(engine::Archive& ar) {
    ar("_kaneeSplasher", _kaneeSplasher);
    ar("_goalFTParam", _goalFTParam);
    ar("_bilibiliCaveInfo", _bilibiliCaveInfo);
}

void StageManager::OnSceneLoaded() { ChangeOwnerState(OwnerState::Initialize); }

// ------------------------------------------------------------------ operations

void StageManager::RegisterResourceLoader(IStageResourceLoader* loader) { _resourceManager->Register(loader); }

// Must happen before Setup, which reads the flag and the pointer to choose the endless-run speeds
// and UI.
void StageManager::RegisterFitStreetLoopManager(FitStreetLoopManager* loopManager) {
    _isFitStreet = true;
    _fitStreetLoopManager = loopManager;
}

KaneeSplasher* StageManager::kaneeSplasher() const { return _kaneeSplasher.Get(); }

BiliBiliCaveInfo* StageManager::caveInfo() const { return _bilibiliCaveInfo.Get(); }

Nu::Pool* StageManager::enemyLifeBarPool() const { return _enemyLifeBarPool.Get(); }

void StageManager::ShowEnemyLifeBar(engine::Transform* attachTrg, float trgT) {
    Nu::Pool* pool = _enemyLifeBarPool.Get();
    engine::GameObject* copy = pool != nullptr ? pool->GetInstance() : nullptr;
    if (copy == nullptr) return;  // no pool, or all in use
    if (LifeBarView* bar = copy->GetComponent<LifeBarView>()) {
        bar->StartDisp(attachTrg, trgT);
    } else {
        // Deactivating gives the copy back; left active, it would take up a place in the pool
        // without showing a bar.
        copy->SetActive(false);
    }
}

// Needs both the registered loop manager and the event hub, whose damage events the ratio
// receives. The caller owns the result and must accept null.
std::unique_ptr<IPlayerMoveSpdRatio> StageManager::CreateFitStreetPlayerMoveSpdRatioInterface(float defaultSpd,
                                                                                           bool forRun) {
    if (_fitStreetLoopManager == nullptr || _gameEventDispatcher == nullptr) {
        engine::Log::Dev("StageManager: no endless-run loop manager (or no hub yet); no endless-run speed ratio");
        return nullptr;
    }
    return _fitStreetLoopManager->CreatePlayerMoveSpdRatioInterface(defaultSpd, _gameEventDispatcher->onDamage(),
                                                                    forRun);
}

// At most one pair of ratios is made per run, so the order of the checks does not matter. Null
// until SetupSpeedRatios has run; the manager keeps ownership.
IPlayerMoveSpdRatio* StageManager::runMoveSpdRatio() const {
    if (_normalStageRunMoveSpdRatio) return _normalStageRunMoveSpdRatio.get();
    return _fitStreetRunMoveSpdRatio.get();
}

IPlayerMoveSpdRatio* StageManager::jumpMoveSpdRatio() const {
    if (_normalStageJumpMoveSpdRatio) return _normalStageJumpMoveSpdRatio.get();
    return _fitStreetJumpMoveSpdRatio.get();
}

// Chooses the way out: the KIV top when there is no data root, the thank-you scene when the event
// progress asks for it, and the KIV top otherwise. The fade colour applies only to the KIV top.
void StageManager::ExitRunGame(engine::Color fadeColor) {
    const float fadeOut = Param().fadeOutTime();
    if (_bootInfo == nullptr || _bootInfo->dbSys() == nullptr) {
        // Nothing can be recorded without a data root; still leave instead of staying stuck.
        engine::Log::Dev("StageManager::ExitRunGame: no data root; returning to the KIV top");
        SceneRouter::LoadKIVTop(fadeOut, fadeColor);
        return;
    }
    if (IEventProgress* progress = IEventProgress::Current(); progress != nullptr && progress->shouldShowThankYou()) {
        SceneRouter::LoadThankYou(fadeOut);
        return;
    }
    SceneRouter::LoadKIVTop(fadeOut, fadeColor);
}

// Update calls this on every frame of a broken run, so it works in small steps and _leaving lets
// the final load through only once.
void StageManager::LeaveBroken(const char* reason) {
    if (_leaving) return;
    // A change still running (the stage's own, waiting for its open) would drop the request.
    if (SceneLoader::IsTransitionRunning()) {
        if (_scenesLoaded || !_waitingToOpen) {
            // Subscribes once. While the scenes are still loading, later calls do nothing until
            // the event sets _scenesLoaded.
            if (!_waitingToOpen) {
                _waitingToOpen = true;
                SceneLoader::OnScenesLoaded().Subscribe([this](engine::rx::Unit) { _scenesLoaded = true; }).AddTo(_lifetime);
            }
            // Opening lets the running change finish; a later call then finds no transition and
            // goes on to the load below.
            if (_scenesLoaded) SceneLoader::Open(0.0f);
        }
        return;
    }
    _leaving = true;
    engine::Log::Dev(std::string("StageManager: leaving for the KIV top: ") + reason);
    const float fadeOut = Param().fadeOutTime();
    SceneRouter::LoadKIVTop(fadeOut, engine::Color::black());
}

void StageManager::ChangeOwnerState(OwnerState state) {
    IState* next = nullptr;
    switch (state) {
        case OwnerState::Initialize: next = _initializeState.get(); break;
        case OwnerState::Game: next = _gameState.get(); break;
        case OwnerState::GoalFit: next = _goalFitState.get(); break;
        case OwnerState::Result: next = _resultState.get(); break;
    }
    // A state that has not been built, as before Start, leaves both the machine and _ownerState
    // untouched.
    if (next == nullptr) return;
    // Set before Entry, so code run on entering already sees the new owner state.
    _ownerState = state;
    _stateMachine.Entry(next);
}

// Keeps the flag, the event hub and the world clock in step. Repeating the same value is harmless,
// and only a real change is traced.
void StageManager::SetPause(bool pause) {
    if (pause != _pause) engine::Trace::Write("stage", pause ? "pause" : "resume");
    _pause = pause;
    if (_gameEventDispatcher) _gameEventDispatcher->SetPause(pause);
    gameObject().world().clock().SetPaused(pause);
}

void StageManager::RequestPause() {
    // Requests outside the game state are dropped. The second test matters before Start, when both
    // pointers are null and would compare equal.
    if (_stateMachine.state() == _gameState.get() && _gameState) _gameState->OnPressPause();
}

void StageManager::OnPauseFinish(bool exitGame) {
    if (_stateMachine.state() == _gameState.get() && _gameState) _gameState->OnPauseFinish(exitGame);
}

// Signed distance: positive when the point lies to the right. A point at 12 with the player at 10
// gives 2. Without a player there is no value, which the range checks treat as outside.
std::optional<float> StageManager::GetMyLengthFromPlayer(float myPosX) const {
    if (_player == nullptr) return std::nullopt;
    return myPosX - _player->position().x;
}

// customRange is a signed limit, not a width: -12 reaches 12 units to the left, whereas 12 would
// demand a point more than 12 to the right.
bool StageManager::IsInsideOfLeftRange(float myPosX, std::optional<float> customRange) const {
    const std::optional<float> length = GetMyLengthFromPlayer(myPosX);
    if (!length) return false;
    return *length > customRange.value_or(-kActiveRange);
}

bool StageManager::IsInsideOfRightRange(float myPosX, std::optional<float> customRange) const {
    const std::optional<float> length = GetMyLengthFromPlayer(myPosX);
    if (!length) return false;
    // The limit is signed here too, and a point exactly on it is outside.
    return *length < customRange.value_or(kActiveRange);
}

// With the player at 100, a point at 93 is inside (-7), while 92 is not, since -8 is not greater
// than -8.
bool StageManager::IsInsideOfActiveRange(float myPosX) const {
    return IsInsideOfLeftRange(myPosX) && IsInsideOfRightRange(myPosX);
}

const StageManagerParamObj* StageManager::_param() const {
    return _resourceLoader ? _resourceLoader->stageManagerParam() : nullptr;
}

// Falls back to default values while the asset is not there, so the exit paths can read their fade
// time even when loading failed.
const StageManagerParamObj& StageManager::Param() const {
    static const StageManagerParamObj defaults;
    const StageManagerParamObj* p = _param();
    return p != nullptr ? *p : defaults;
}

float StageManager::playTime() const { return _gameState ? _gameState->playTime() : 0.0f; }

// ------------------------------------------------------------------ setup

void StageManager::Setup() {
    // Passes a missing template on as null, so each step below is skipped without stopping the
    // set-up.
    auto instantiate = [](const engine::ObjectTemplate* t) -> engine::GameObject* {
        return t != nullptr ? engine::Instantiate(*t) : nullptr;
    };
    // The fit, enemy and coin effect managers are built from their templates; their
    // components come with their own subsystems, and are skipped until then.
    if (engine::GameObject* o = instantiate(_resourceLoader->fitEffectManagerPrefab())) {
        _fitEffectManagerObject = engine::Ref<engine::GameObject>(o);
    }
    if (engine::GameObject* o = instantiate(_resourceLoader->enemyEffectManagerPrefab())) {
        _enemyEffectManagerObject = engine::Ref<engine::GameObject>(o);
    }
    if (engine::GameObject* o = instantiate(_resourceLoader->coinEffectManagerPrefab())) {
        _coinEffectManager = o->GetComponent<CoinEffectManager>();
    }
    _collectionIconProvider = gameObject().AddComponent<CollectionIconProvider>();
    if (const engine::ObjectTemplate* bar = _resourceLoader->enemyLifeBarPrefab()) {
        Nu::Pool* pool = Nu::Pool::GetObjectPool(bar);
        // Pools are looked up by template, so one that is already initialised must not be
        // initialised again.
        if (pool != nullptr && !pool->isInit()) pool->Init(kEnemyLifeBarPoolSize);
        _enemyLifeBarPool = engine::Ref<Nu::Pool>(pool);
    } else {
        engine::Log::Dev("StageManager: no enemy life bar template; no life bar is shown");
    }
    if (engine::GameObject* o = instantiate(_resourceLoader->stageCommonEffectPoolPrefab())) {
        _effectPool = o->GetComponent<StageCommonEffectPool>();
    }

    // Comes before the player's Initialize, which receives the ratio pointers made here.
    SetupSpeedRatios();

    if (_player != nullptr) {
        // The ratios are lent as plain pointers and may be null in an endless run whose loop
        // manager gave none.
        _player->Initialize(_pomType, _bootInfo->buttonParam(), runMoveSpdRatio(), jumpMoveSpdRatio(), _playerResLoader.get());
        _player->SetReverseInputLayout(InitializeState::_IsReverseInputButtonLayout);
    }
    // Subscribes to the player's observables, so it follows the player's own initialisation.
    SetupHud();

    if (_isFitStreet) {
        auto* presenter = gameObject().AddComponent<FitStreetUIPresenter>();
        presenter->Bind();
    }

    // Only the first camera controller found is initialised and kept.
    std::vector<GameCameraController*> cameras = gameObject().world().FindObjectsOfType<GameCameraController>();
    if (!cameras.empty()) {
        cameras.front()->Initialize(_cameraFollowTarget, _gameEventDispatcher.get());
        _cameraController = cameras.front();
    }
}

// Makes either the endless-run pair or the normal pair. The event hub must exist, since both kinds
// react to damage.
void StageManager::SetupSpeedRatios() {
    const PomButtonParam& button = _bootInfo->buttonParam();
    if (_isFitStreet && _fitStreetLoopManager != nullptr) {
        // The norma is handed over before the ratios are created from the loop manager.
        _fitStreetLoopManager->SetNorma(_bootInfo->fitStreetNorma());
        _fitStreetRunMoveSpdRatio = CreateFitStreetPlayerMoveSpdRatioInterface(button.normalMoveSpdRate(), true);
        _fitStreetJumpMoveSpdRatio = CreateFitStreetPlayerMoveSpdRatioInterface(button.jumpMoveSpdRate(), false);
        return;
    }
    // Without a player the base speed is 0, and so are both target speeds.
    const float d = _player != nullptr ? _player->defaultSpdX() : 0.0f;
    NormalStagePlayerMoveSpdRatio::Param accel;
    if (const auto* tuning = engine::Resources::Load<StageRunAccelParam>(StageRunAccelParam::ASSET_PATH)) {
        accel = tuning->_accelParam;
    } else {
        engine::Log::Dev(std::string("StageManager: cannot load ") + StageRunAccelParam::ASSET_PATH +
                         "; the run speed does not grow");
    }
    // The button rate scales the base speed: 6 with a rate of 1.5 gives 9. Run and jump have their
    // own rates but share the acceleration values.
    _normalStageRunMoveSpdRatio = std::make_unique<NormalStagePlayerMoveSpdRatio>(d, d * button.normalMoveSpdRate(), accel);
    _normalStageJumpMoveSpdRatio = std::make_unique<NormalStagePlayerMoveSpdRatio>(d, d * button.jumpMoveSpdRate(), accel);
    _gameEventDispatcher->onDamage()
        .Subscribe([this](const DamageEvent&) {
            // Both ratios are told the same position, so they react to the hit from the same
            // point.
            const float x = playerPosition().x;
            _normalStageRunMoveSpdRatio->OnDamage(x);
            // Dereferenced unchecked: this subscription exists only on the path that has just made
            // both ratios.
            _normalStageJumpMoveSpdRatio->OnDamage(x);
        })
        .AddTo(_lifetime);
}

// Feeds player values and game events to the HUD. Without a common UI it returns early and
// subscribes to nothing.
void StageManager::SetupHud() {
    StageUIManager* hud = _stageUIManager;
    StageUIController* common = hud != nullptr ? hud->commonUI() : nullptr;
    if (common == nullptr) return;
    // The same flag goes to the player in Setup, so the buttons drawn and the input read agree.
    common->SetInputLayoutReverse(InitializeState::_IsReverseInputButtonLayout);
    // The HUD scene may go before the player when the stage unloads.
    const engine::Ref<StageUIController> ui(common);
    if (_player != nullptr) {
        // The callbacks capture the reference and resolve it on each event, so a HUD that is
        // already gone is skipped. The other subscriptions follow the same pattern.
        _player->onCoinChanged()
            .Subscribe([ui](int v) { if (auto* c = ui.Get()) c->OnCoinChanged(v); })
            .AddTo(_lifetime);
        _player->onHappyChanged()
            .Subscribe([ui](int v) { if (auto* c = ui.Get()) c->OnHappyChanged(v); })
            .AddTo(_lifetime);
        _player->onLifeChanged()
            .Subscribe([ui](int v) { if (auto* c = ui.Get()) c->OnLifeChanged(v); })
            .AddTo(_lifetime);
        _player->onJumpActionInputStatusChanged()
            .Subscribe([ui](bool v) { if (auto* c = ui.Get()) c->OnJumpActionInputStatusChanged(v); })
            .AddTo(_lifetime);
        _player->onKeActionInputStatusChanged()
            .Subscribe([ui](bool v) { if (auto* c = ui.Get()) c->OnKeActionInputStatusChanged(v); })
            .AddTo(_lifetime);
    }
    const engine::Ref<StageUIManager> root(hud);
    _gameEventDispatcher->onFitGoal()
        .Subscribe([root](engine::rx::Unit) { if (auto* h = root.Get()) h->Disappear(); })
        .AddTo(_lifetime);
    if (StageUIAnimationController* anm = common->uiAnmController()) anm->SubscribeEvent(*_gameEventDispatcher);
}

// Builds the result from the world as it stands, so it has to run while enemies, ride targets and
// player still exist. Any earlier result is replaced.
void StageManager::CreateMissionResult(bool successGoalFit, float playTime) {
    StageMissionResult* r = &_missionResult.emplace();
    engine::World& world = gameObject().world();
    int enemies = 0;
    int down = 0;
    world.ForEachWithTag("Enemy", [&](engine::GameObject& o) {
        ++enemies;
        // A tagged object without IEnemy counts as an enemy but not as down, so it rules out a
        // complete down.
        if (const IEnemy* e = o.GetComponent<IEnemy>(); e != nullptr && e->dead()) ++down;
    });
    int rideTargets = 0;
    world.ForEachWithTag("MiddleFT", [&rideTargets](engine::GameObject&) { ++rideTargets; });
    int fittedRides = 0;
    // Fitted rides are summed over the extensions and compared below with the number of objects
    // tagged "MiddleFT".
    for (const IStageExtension* e : Extensions()) fittedRides += e->fittedRideCount(world);
    const IShotTargetManager* shots = shotTargetManager();
    const int fittedShots = shots ? shots->CalcFitNum() : 0;
    const int totalShots = shots ? shots->totalFitTargetNum() : 0;

    r->SetIsClear(true);
    r->SetMaxShotCombo(_player ? _player->maxKedamaShotCombo() : 0);
    r->SetIsNoDamage(_player ? !_player->receiveDamage() : true);
    // A stage without enemies counts as complete, since 0 equals 0.
    r->SetIsCompleteDown(down == enemies);
    // Needs the goal as well as every shot and ride target; with no such targets the goal alone
    // decides.
    r->SetIsCompleteFit(successGoalFit && fittedShots == totalShots && fittedRides == rideTargets);
    // Unlike the checks above, a total of zero does not count as complete.
    r->SetIsCompleteTreasure(_getOtakaraNum == _totalOtakaraNum && _totalOtakaraNum > 0);
    // The goal adds one: 3 shots, 2 rides and a fitted goal make 6.
    r->SetFitSuccessCount(fittedShots + fittedRides + (successGoalFit ? 1 : 0));
    // Integer division drops the fraction of a second: 83.5 s becomes 83500, then 83, then 83000
    // ms.
    r->SetPlayTimeMilliSec(static_cast<int>(playTime * 1000.0f) / 1000 * 1000);
    r->SetActualHappyScore(_player ? _player->actualHappy() : 0);
    if (_isFitStreet && _fitStreetLoopManager != nullptr) {
        r->SetMoveDist(static_cast<int>(_fitStreetLoopManager->moveDist()));
    } else {
        // Uses the player's x as the distance, cut to whole units.
        r->SetMoveDist(_player ? static_cast<int>(_player->position().x) : 0);
    }
    r->SetEnemyDownNum(down);
    // One collected id is enough here.
    r->SetIsCompleteOmiyage(!_getOmiyageIDs.empty());
}

// Must run before a scene or template that names StageManager is instantiated.
void RegisterStageManagerComponents(engine::ComponentRegistry& registry) {
    registry.Register<StageManager>("StageManager");
}
