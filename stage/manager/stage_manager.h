// The one controller component of every stage scene. It reads the boot
// information, builds the stage services, waits for the backend and the scene
// load and runs its four owner states (Initialize, Game, GoalFit, Result).
// Every stage object reaches it through StageManager::Instance().
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/camera/camera.h"
#include "engine/core/object.h"
#include "engine/math/color.h"
#include "engine/math/vector.h"
#include "engine/rx/subscription.h"
#include "common/game_scenes.h"
#include "foundation/singleton_as_component.h"
#include "foundation/state_machine.h"
#include "common/player_type.h"
#include "stage/event/game_event_dispatcher.h"
#include "stage/manager/i_goal_ft.h"
#include "stage/manager/i_shot_target_manager.h"
#include "stage/manager/i_stage_extension.h"
#include "stage/manager/i_stage_player.h"
#include "common/stage_boot_info.h"
#include "stage/manager/stage_manager_param_obj.h"
#include "stage/manager/stage_services.h"
#include "stage/resource/stage_resource_manager.h"
#include "stage/result/stage_mission_result.h"

namespace engine {
class Camera;
class Archive;
}  // namespace engine

class IBackendDataRoot;
class IPlayerMoveSpdRatio;
class ICameraFollowTarget;
class FitStreetLoopManager;
class PauseUIManager;
class StageUIManager;
class ResultUIManager;
class GameCameraController;
class CoinEffectManager;
class StageCommonEffectPool;
class CollectionIconProvider;
class BiliBiliCaveInfo;
class KaneeSplasher;
class StageResourceLoader;
class NormalStagePlayerMoveSpdRatio;
namespace Nu {
class Pool;
}
namespace engine {
class ComponentRegistry;
}

class StageManager : public SingletonAsComponent<StageManager> {
public:
    enum class OwnerState : int { Initialize = 0, Game = 1, GoalFit = 2, Result = 3 };
    // Copies of the enemy life bar made at set-up.
    static constexpr int kEnemyLifeBarPoolSize = 10;
    class InitializeState;
    class GameState;
    class GoalFitState;
    class ResultState;

    StageManager();
    ~StageManager() override;

    // ---- static
    // Starts a stage: the stage scene with the boot information and the additive scenes.
    static void LoadScene(std::unique_ptr<StageBootInfo> bootInfo, GameScenes stageScene);
    // ResultUIManager, NextTap, ResultContentsStageClear, PauseBaseUI, StageUI, PauseUIManager.
    static const std::vector<GameScenes>& _AdditiveLoadScenes();
    // Adds a subsystem's part of every stage run; once each, at start-up. Not owned.
    static void AddExtension(IStageExtension& extension);

    // ---- operations used by stage objects
    void RegisterResourceLoader(IStageResourceLoader* loader);
    void RegisterFitStreetLoopManager(FitStreetLoopManager* loopManager);
    void AddStageOtakaraNum() { ++_totalOtakaraNum; }
    // Shows a pooled enemy life bar on attachTrg at trgT (0..1); nothing when none is free.
    void ShowEnemyLifeBar(engine::Transform* attachTrg, float trgT);
    // The endless run's speed ratio for run or jump, bound to the hub's onDamage;
    // null without a loop manager or before the hub exists.
    std::unique_ptr<IPlayerMoveSpdRatio> CreateFitStreetPlayerMoveSpdRatioInterface(float defaultSpd, bool forRun);
    // Leaves the stage for the KIV top (or, once, the thank-you screen).
    void ExitRunGame(engine::Color fadeColor);
    void ChangeOwnerState(OwnerState state);
    // Opens or closes the pause: the world clock's pause, `pause` and the hub's pause flag.
    void SetPause(bool pause);
    // Pause requests (the HUD's pause button, the back key) and the pause window's
    // end; only the Game state acts on them.
    void RequestPause();
    void OnPauseFinish(bool exitGame);

    std::optional<float> GetMyLengthFromPlayer(float myPosX) const;
    bool IsInsideOfLeftRange(float myPosX, std::optional<float> customRange = std::nullopt) const;
    bool IsInsideOfRightRange(float myPosX, std::optional<float> customRange = std::nullopt) const;
    bool IsInsideOfActiveRange(float myPosX) const;

    // ---- properties
    const std::string& episodeSymbol() const { return _episodeSymbol; }
    IStagePlayer* player() const { return _player; }
    engine::GameObject* playerObject() const { return _playerObject.Get(); }
    ICameraFollowTarget* cameraFollowTarget() const { return _cameraFollowTarget; }
    IGoalFT* goalFT() const { return _goalFT; }
    void SetGoalFT(IGoalFT* goalFT) { _goalFT = goalFT; }
    bool existGoalFT() const { return _goalFT != nullptr; }
    // Null only before the manager's first frame.
    GameEventDispatcher* gameEvent() const { return _gameEventDispatcher.get(); }
    IShotTargetManager* shotTargetManager() const { return _services.Find<IShotTargetManager>(); }
    // The run's services of the subsystems above the stage runtime.
    StageServices& services() { return _services; }
    const StageServices& services() const { return _services; }
    engine::Camera* gameCamera() const { return _camera.Get(); }
    PlayerType pomType() const { return _pomType; }
    // The fit and enemy effect managers' objects, made from their templates at set-up.
    engine::GameObject* fitEffectManagerObject() const { return _fitEffectManagerObject.Get(); }
    engine::GameObject* enemyEffectManagerObject() const { return _enemyEffectManagerObject.Get(); }
    CoinEffectManager* coinEffectManager() const { return _coinEffectManager; }
    StageCommonEffectPool* effectPool() const { return _effectPool; }
    bool isFitStreet() const { return _isFitStreet; }
    void SetIsFitStreet(bool v) { _isFitStreet = v; }
    FitStreetLoopManager* fitStreetLoopManager() const { return _fitStreetLoopManager; }
    // The dark cave's state the scene names; null when it names none.
    BiliBiliCaveInfo* caveInfo() const;
    // The coin splasher the scene names; null when it names none.
    KaneeSplasher* kaneeSplasher() const;
    StageUIManager* stageUIManager() const { return _stageUIManager; }
    PauseUIManager* pauseUIManager() const { return _pauseUIManager; }
    // The boot information's data root; null without one.
    IBackendDataRoot* dbSys() const { return _bootInfo ? _bootInfo->dbSys() : nullptr; }
    // Null when the stage was not started through LoadScene.
    const StageBootInfo* bootInfo() const { return _bootInfo.get(); }
    GameCameraController* camController() const { return _cameraController; }
    void SetCamController(GameCameraController* c) { _cameraController = c; }
    StageResourceManager* resManager() const { return _resourceManager.get(); }
    bool pause() const { return _pause; }
    // A registered subsystem says the running stage is a boss stage.
    static bool IsBossStage();
    // The loaded parameter asset; null until the stage loader has it.
    const StageManagerParamObj* _param() const;
    // The goal-fit tuning the scene names, as its resource path (the goal fit loads
    // it); empty when the scene names none.
    const std::string& goalFTParam() const { return _goalFTParam; }
    CollectionIconProvider* collectionIconProvider() const { return _collectionIconProvider; }
    // The life-bar pool made at set-up; null before it or without the template.
    Nu::Pool* enemyLifeBarPool() const;
    float playerMoveSpdRatio() const { return _player ? _player->moveSpdRatio() : 1.0f; }
    float playerSpecialMoveSpdRatio() const { return _player ? _player->specialMoveSpdRatio() : 1.0f; }
    engine::Vector3 playerPosition() const { return _player ? _player->position() : engine::Vector3{}; }
    engine::Vector3 playerShotCursorPos() const { return _player ? _player->cursorRangePosition() : engine::Vector3{}; }

    // Run state, read by the HUD, the result and tests.
    OwnerState ownerState() const { return _ownerState; }
    bool hasOwnerState() const { return _stateMachine.existState(); }
    const StageMissionResult* missionResult() const { return _missionResult ? &*_missionResult : nullptr; }
    const std::map<std::string, int>& enemyDownInfo() const { return _enemyDownInfo; }
    const std::vector<std::string>& getOmiyageIDs() const { return _getOmiyageIDs; }
    int getOtakaraNum() const { return _getOtakaraNum; }
    int totalOtakaraNum() const { return _totalOtakaraNum; }
    // Seconds of play counted by the Game state (scaled time, from the first move).
    float playTime() const;
    StageResourceLoader* resourceLoader() const { return _resourceLoader.get(); }
    ResultUIManager* resultUI() const { return _resultUI; }
    // The speed ratios handed to the player at setup (null before it).
    IPlayerMoveSpdRatio* runMoveSpdRatio() const;
    IPlayerMoveSpdRatio* jumpMoveSpdRatio() const;
    InitializeState* initializeState() const { return _initializeState.get(); }
    GameState* gameState() const { return _gameState.get(); }
    ResultState* resultState() const { return _resultState.get(); }
    // True once the stage gave up and asked for the KIV top.
    bool leaving() const { return _leaving; }

    void OnCreate() override;
    void Start() override;
    void Update() override;
    void FixedUpdate() override {}
    void Serialize(engine::Archive& ar);

protected:
    void OnDestroySingleton() override;

private:
    friend class InitializeState;
    friend class GameState;
    friend class GoalFitState;
    friend class ResultState;

    void OnSceneLoaded();
    // The loaded parameters, or the defaults when none are loaded.
    const StageManagerParamObj& Param() const;
    void Setup();
    void SetupSpeedRatios();
    void SetupHud();
    void CreateMissionResult(bool successGoalFit, float playTime);
    // Leaves for the KIV top with a black fade when the run cannot go on.
    void LeaveBroken(const char* reason);


    IGoalFT* _goalFT = nullptr;
    bool _isFitStreet = false;
    std::string _episodeSymbol;
    bool _pause = false;
    FitStreetLoopManager* _fitStreetLoopManager = nullptr;
    StageServices _services;
    std::unique_ptr<GameEventDispatcher> _gameEventDispatcher;
    IStagePlayer* _player = nullptr;
    engine::Ref<engine::GameObject> _playerObject;
    ICameraFollowTarget* _cameraFollowTarget = nullptr;
    PauseUIManager* _pauseUIManager = nullptr;
    StageUIManager* _stageUIManager = nullptr;
    ResultUIManager* _resultUI = nullptr;
    StateMachine<IState> _stateMachine;
    std::unique_ptr<InitializeState> _initializeState;
    std::unique_ptr<GameState> _gameState;
    std::unique_ptr<GoalFitState> _goalFitState;
    std::unique_ptr<ResultState> _resultState;
    OwnerState _ownerState = OwnerState::Initialize;
    engine::Ref<engine::GameObject> _fitEffectManagerObject;
    engine::Ref<engine::GameObject> _enemyEffectManagerObject;
    std::unique_ptr<StageBootInfo> _bootInfo;
    bool _restoreMultiTouchEnabled = false;
    CoinEffectManager* _coinEffectManager = nullptr;
    std::optional<StageMissionResult> _missionResult;
    std::map<std::string, int> _enemyDownInfo;
    engine::Ref<engine::Camera> _camera;
    GameCameraController* _cameraController = nullptr;
    std::unique_ptr<NormalStagePlayerMoveSpdRatio> _normalStageRunMoveSpdRatio;
    std::unique_ptr<NormalStagePlayerMoveSpdRatio> _normalStageJumpMoveSpdRatio;
    // The endless run's ratios; the loop manager updates them while both exist.
    std::unique_ptr<IPlayerMoveSpdRatio> _fitStreetRunMoveSpdRatio;
    std::unique_ptr<IPlayerMoveSpdRatio> _fitStreetJumpMoveSpdRatio;
    CollectionIconProvider* _collectionIconProvider = nullptr;
    StageCommonEffectPool* _effectPool = nullptr;
    int _getOtakaraNum = 0;
    int _totalOtakaraNum = 0;
    PlayerType _pomType = PlayerType::Normal;
    engine::Ref<engine::Camera> _uiCamera;
    std::vector<std::string> _getOmiyageIDs;
    engine::Ref<BiliBiliCaveInfo> _bilibiliCaveInfo;
    std::unique_ptr<StageResourceManager> _resourceManager;
    std::unique_ptr<StageResourceLoader> _resourceLoader;
    std::unique_ptr<IStageResourceLoader> _playerResLoader;
    engine::Ref<KaneeSplasher> _kaneeSplasher;
    std::string _goalFTParam;
    engine::Ref<Nu::Pool> _enemyLifeBarPool;
    bool _broken = false;
    bool _backendReady = false;
    bool _scenesLoaded = false;
    bool _bootDelayFrame = false;
    bool _booted = false;
    bool _waitingToOpen = false;
    bool _leaving = false;
    engine::rx::DisposeBag _lifetime;
};

// Registers the stage manager and the stage-side components it starts with.
void RegisterStageManagerComponents(engine::ComponentRegistry& registry);
