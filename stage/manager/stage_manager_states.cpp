/*
 * Runs a stage through four owner states that share their data through the StageManager in _owner.
 * Initialize waits for both the HUD's report and the resource load, then sets the stage up and
 * hands over to Game. Game collects play time, downs and treasures; a reached goal leads through
 * GoalFit to Result, while a game over goes to Result in the endless run and leaves at once on a
 * normal stage. The mission result must be created before Result starts, because Result builds its
 * screen model from it.
 */
#include "stage/manager/stage_manager_states.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/rx/combine.h"
#include "foundation/startup/ui_camera.h"
#include "foundation/ui/ui_utility.h"
#include "data/master/mst_enemy_data.h"
#include "data/model/enemy_data_base_model.h"
#include "data/model/episode_data_base_model.h"
#include "stage/box/collection_icon_provider.h"
#include "stage/hud/normal_stage_ui_view.h"
#include "stage/pause/pause_ui_data_model.h"
#include "stage/pause/pause_ui_manager.h"
#include "stage/result_screen/result_ui_data_model.h"
#include "stage/result_screen/result_ui_manager.h"
#include "data/root/larder_data_base.h"
#include "foundation/startup/ui_manager.h"
#include "stage/field/fit_street_loop_manager.h"
#include "engine/core/world.h"
#include "foundation/input/touch_input.h"
#include "foundation/scene/scene_loader.h"
#include "foundation/sound/sound_player.h"
#include "foundation/startup/foundation_system.h"
#include "foundation/scene/scene_router.h"
#include "stage/hud/stage_ui_controller.h"
#include "stage/hud/stage_ui_manager.h"
#include "stage/resource/stage_resource_loader.h"

namespace {

// Falls back to 0 without a current world, so the timers that use it stand still for that frame.
float FrameTime() {
    engine::World* w = engine::World::Current();
    return w != nullptr ? w->clock().deltaTime() : 0.0f;
}

}  // namespace

// ------------------------------------------------------------------ Initialize

void StageManager::InitializeState::OnEntry() {
    // Set first because OnInitializeUI can run before this method returns, and a later assignment
    // would undo any state change it made.
    _state = State::WaitUIInitialize;
    if (_owner->_bootInfo) _buttonParam = _owner->_bootInfo->buttonParam();
    if (_owner->_player != nullptr) {
        // The character model of the form loads beside the stage's own resources.
        _owner->_playerResLoader = _owner->_player->StartResourceLoad(_owner->_pomType, *_owner->_resourceManager);
    }
    // Stays null when no object has the tag or the tagged object lacks the component; the later
    // steps accept both cases.
    StageUIManager* hud = nullptr;
    if (engine::GameObject* o = _owner->gameObject().world().FindWithTag("UIController")) {
        hud = o->GetComponent<StageUIManager>();
    }
    _owner->_stageUIManager = hud;
    _owner->_pauseUIManager = UIUtility::GetUIViewFromScene<PauseUIManager>(GameScenes::PauseUIManager);
    if (_owner->_pauseUIManager == nullptr) engine::Log::Dev("StageManager: no pause screen (scene PauseUIManager)");
    _owner->_resultUI = UIUtility::GetUIViewFromScene<ResultUIManager>(GameScenes::ResultUIManager);
    if (_owner->_resultUI != nullptr) _owner->_resultUI->SetCamera(UICamera::uiCamera());
    StageUIController* common = hud != nullptr ? hud->commonUI() : nullptr;
    if (common == nullptr) {
        // A stage without a HUD has nothing to wait for.
        OnInitializeUI();
        return;
    }
    using StageType = StageUIManager::StageType;
    // The endless run is tested first, so a run that also counts as a boss stage still gets the
    // FitStreet layout.
    hud->Initialize(_owner->_isFitStreet     ? StageType::FitStreet
                    : StageManager::IsBossStage() ? StageType::Boss
                                            : StageType::Normal);
    // The subscription has to exist before InitializeUIInfo, which reports during the call; in the
    // other order the report could be missed and OnUpdate would keep waiting.
    _onInitializedUI = common->onUIInitialized().Subscribe([this](engine::rx::Unit) { OnInitializeUI(); });
    // The HUD resets and reports at once.
    common->InitializeUIInfo(StageUIInitInfo{_buttonParam.life(), _owner->_pomType});
}

// A failed resource is checked before the state, so the stage is given up even while the HUD has
// not reported yet.
void StageManager::InitializeState::OnUpdate() {
    StageResourceManager& res = *_owner->_resourceManager;
    if (res.failed()) {
        _owner->_broken = true;
        _owner->LeaveBroken("a stage resource could not be loaded");
        return;
    }
    // Setup needs both conditions: the state has reached WaitResload and the resource manager has
    // nothing left to load.
    if (_state != State::WaitResload || res.loading()) return;
    _owner->Setup();
    SoundPlayer::PlayMusic("BGM_Stage");
    SceneLoader::Open(_owner->Param().fadeInTime());
    _owner->_gameEventDispatcher->OnNextStartStageStartTransition();
    // Comes last because it ends this state; Game makes its hub subscriptions on entry, after the
    // start transition has been announced.
    _owner->ChangeOwnerState(OwnerState::Game);
}

void StageManager::InitializeState::OnExit() { _onInitializedUI.Dispose(); }

// ------------------------------------------------------------------ Game

void StageManager::GameState::OnEntry() {
    _timerStart = false;
    _playTime = 0.0f;
    _successGoalFit = false;
    _visiblePauseWindow = false;
    GameEventDispatcher& hub = *_owner->_gameEventDispatcher;
    _disposers.push_back(hub.onFirstGameOver().Subscribe([this](engine::rx::Unit) { OnGameOver(); }));
    _disposers.push_back(hub.onFirstFitGoal().Subscribe([this](engine::rx::Unit) { OnGoalFit(); }));
    _disposers.push_back(hub.onPlayerMoveStart().Subscribe([this](engine::rx::Unit) { _timerStart = true; }));
    // The box in the event is not needed; the count alone is handed to the result model later.
    _disposers.push_back(hub.onGetTreasure().Subscribe([this](EventSwitchTreasureBox*) {
        ++_owner->_getOtakaraNum;
        SoundPlayer::Play("SE_ITM_Treasure_Get");
    }));
    const StageBootInfo* boot = _owner->_bootInfo.get();
    EpisodeDataBaseModel* episode = boot != nullptr ? boot->episodeModel() : nullptr;
    // Kept as a member because Prepare and each later Entry take it by reference. Without boot
    // information it gets an empty stage id and null episode data.
    _pauseUIDataModel = std::make_unique<PauseUIDataModel>(boot != nullptr ? boot->stageId() : std::string(),
                                                           episode != nullptr ? episode->mstData() : nullptr, episode,
                                                           _owner->_isFitStreet);
    // Pause requests: the HUD's pause button and the back key.
    std::vector<engine::rx::Observable<engine::rx::Unit>> requests;
    if (StageUIManager* hud = _owner->_stageUIManager; hud != nullptr && hud->commonUI() != nullptr) {
        requests.push_back(hud->commonUI()->onPressPause());
    }
    if (TouchInput* touch = FoundationSystem::Instance()->touchInput()) requests.push_back(touch->onPressBackButton());
    // Both sources end in one handler, so the button and the back key pressed together open the
    // pause once: the second request finds _visiblePauseWindow set.
    _disposers.push_back(engine::rx::Merge(std::move(requests)).Subscribe([this](engine::rx::Unit) { OnPressPause(); }));
    if (PauseUIManager* pause = _owner->_pauseUIManager) {
        _disposers.push_back(pause->isFinished().Subscribe([this](bool exitGame) { OnPauseFinish(exitGame); }));
        pause->Prepare(*_pauseUIDataModel);
    }
    _disposers.push_back(hub.onShowStartText().Subscribe([this](engine::rx::Unit) {
        if (StageUIManager* hud = _owner->_stageUIManager) hud->ShowStartText();
    }));
    if (!_owner->_isFitStreet && _owner->_goalFT != nullptr) _goalFTPosX = _owner->_goalFT->goalPosX();
    // Fixed once on entry as the zero point of the goal progress; without a player it is 0.
    _startPosX = _owner->playerPosition().x;
    _owner->_enemyDownInfo.clear();
    // Every enemy kind of the episode starts at 0, so a down adds no entry.
    if (const IDataBase* db = IDataBase::From(_owner->dbSys());
        db != nullptr && db->enemyModel() != nullptr && episode != nullptr) {
        // Rows are keyed by enemy id and episode id, and only those of the running episode are
        // seeded.
        if (const MstEnemyData* enemies = db->enemyModel()->enemyData()) {
            for (const auto& row : enemies->GetData()) {
                const auto& [enemyId, episodeId] = row.first;
                if (episodeId == episode->episodeId()) _owner->_enemyDownInfo.try_emplace(enemyId, 0);
            }
        }
    }
    _disposers.push_back(hub.onDownEnemy().Subscribe([this](IEnemy* enemy) { OnDownEnemy(enemy); }));
}

void StageManager::GameState::OnUpdate() {
    if (IShotTargetManager* shots = _owner->shotTargetManager(); shots != nullptr && _owner->_player != nullptr) {
        shots->UpdateTargetableObjects(_owner->_player->cursorRangeWorldBox());
    }
    if (!_owner->_isFitStreet) {
        StageUIManager* hud = _owner->_stageUIManager;
        if (NormalStageUIView* view = hud != nullptr ? hud->normalStageUI() : nullptr) {
            const float span = _goalFTPosX - _startPosX;
            // Progress is the share of the start-to-goal distance covered: start 10, goal 110 and
            // player at 35 give 0.25. Walking back to 5 gives -0.05, which is clamped to 0. A zero
            // span would divide by zero, so it counts as no progress.
            const float t = span != 0.0f ? (_owner->playerPosition().x - _startPosX) / span : 0.0f;
            view->SetGoalT(std::clamp(t, 0.0f, 1.0f));
        }
    }
    // Frames before the player's first move are left out of the play time.
    if (_timerStart) _playTime += FrameTime();
}

void StageManager::GameState::OnExit() { _disposers.clear(); }

// The mission result is created before the state change because ResultState refuses to show
// anything without it. The normal stage stays in the Game state while the scene change runs.
void StageManager::GameState::OnGameOver() {
    _owner->CreateMissionResult(_successGoalFit, _playTime);
    if (_owner->_isFitStreet) {
        _owner->ChangeOwnerState(OwnerState::Result);
        return;
    }
    if (_owner->dbSys() == nullptr) engine::Log::Dev("StageManager: game over without a data root");
    // A down (or a quit) on a normal stage: straight back, no result, nothing saved.
    SceneRouter::LoadKIVTop(_owner->Param().fadeOutTime(), engine::Color::black());
}

// The flag is raised first because CreateMissionResult takes it as the success value.
void StageManager::GameState::OnGoalFit() {
    _successGoalFit = true;
    _owner->CreateMissionResult(_successGoalFit, _playTime);
    _owner->ChangeOwnerState(OwnerState::GoalFit);
}

void StageManager::GameState::OnDownEnemy(IEnemy* enemy) {
    if (enemy == nullptr) return;
    // A seeded enemy goes from 0 to 1; an id that was not seeded gets a new entry, also counted
    // from 1.
    ++_owner->_enemyDownInfo[enemy->enemyID()];
}

void StageManager::GameState::OnPressPause() {
    if (_visiblePauseWindow) return;
    SoundPlayer::Play("SE_UI_Decision");
    if (PauseUIManager* pause = _owner->_pauseUIManager; pause != nullptr && _pauseUIDataModel) {
        pause->Entry(*_pauseUIDataModel);
    }
    _owner->SetPause(true);
    _visiblePauseWindow = true;
}

// On a normal stage, quitting raises the hub's game over, which OnGameOver handles; the endless
// run leaves directly. _visiblePauseWindow stays true when quitting, so further pause requests are
// ignored.
void StageManager::GameState::OnPauseFinish(bool exitGame) {
    if (exitGame) {
        // The pause stays until the scene change resets the clock.
        if (_owner->_isFitStreet) {
            _owner->ExitRunGame(engine::Color::black());
        } else {
            _owner->_gameEventDispatcher->OnNextGameOver();
        }
        return;
    }
    _owner->SetPause(false);
    _visiblePauseWindow = false;
}

// ------------------------------------------------------------------ GoalFit

void StageManager::GoalFitState::OnEntry() {
    // This countdown only decides when the clear music starts. The move to Result waits for the
    // hub's end of the goal-fit sequence, so a sequence that ends sooner skips the music here.
    _timer = _owner->Param().toResultWaitTime();
    _onFinishGoalFitSequence = _owner->_gameEventDispatcher->onFinishGoalFitsSquence().Subscribe(
        [this](engine::rx::Unit) { _owner->ChangeOwnerState(OwnerState::Result); });
    _playResultJingle = false;
}

void StageManager::GoalFitState::OnUpdate() {
    // Lets the music start once per entry. With a wait of 1.0 and frames of 0.25 seconds it starts
    // on the fourth update.
    if (_playResultJingle) return;
    _timer -= FrameTime();
    if (_timer <= 0.0f) {
        SoundPlayer::PlayMusic("BGM_StageClear");
        _playResultJingle = true;
    }
}

void StageManager::GoalFitState::OnExit() { _onFinishGoalFitSequence.Dispose(); }

// ------------------------------------------------------------------ Result

void StageManager::ResultState::OnEntry() {
    // The result is started from OnUpdate rather than here, so that collection icons still loading
    // can finish first.
    _state = State::Loading;
    if (_owner->_isFitStreet && _owner->_stageUIManager != nullptr) _owner->_stageUIManager->Disappear();
}

void StageManager::ResultState::OnUpdate() {
    const CollectionIconProvider* icons = _owner->_collectionIconProvider;
    // A missing icon provider counts as finished, so the result does not wait for it.
    if (_state == State::Loading && (icons == nullptr || !icons->isLoading())) StartResult();
}

void StageManager::ResultState::StartResult() {
    // Changed before the early returns, so that OnUpdate does not start the result again on the
    // next frame, whichever path is taken.
    _state = State::ResultBusy;
    // The result screen builds its model from the data root's models; without them
    // (or without the screen) there is nothing to show or save: leave as it would.
    if (_owner->dbSys() == nullptr || _owner->_resultUI == nullptr) {
        if (_owner->dbSys() == nullptr) engine::Log::Dev("StageManager: no data root; the result is not shown");
        // The show-result event is raised on the paths without a screen too, so its listeners are
        // notified either way.
        _owner->_gameEventDispatcher->OnNextShowResult();
        _owner->ExitRunGame(engine::Color::white());
        return;
    }
    IDataBase* db = IDataBase::From(_owner->dbSys());
    const StageBootInfo* boot = _owner->_bootInfo.get();
    const IStagePlayer* p = _owner->_player;
    // A data root may exist without yielding an IDataBase, so db is checked separately; the model
    // below dereferences all four.
    if (db == nullptr || boot == nullptr || p == nullptr || !_owner->_missionResult) {
        engine::Log::Dev("StageManager: the result has no data root, player or mission result; leaving");
        _owner->_gameEventDispatcher->OnNextShowResult();
        _owner->ExitRunGame(engine::Color::white());
        return;
    }
    // Subscribed before Entry, so a finish reported early by the screen is still received.
    _onResultFinishDisposer = _owner->_resultUI->onFinish().Subscribe(
        [this](engine::rx::Unit) { _owner->ExitRunGame(engine::Color::white()); });
    // Both speeds stay 0 when no loop manager is registered.
    int maxSpeed = 0;
    int limitSpeed = 0;
    if (const FitStreetLoopManager* loop = _owner->_fitStreetLoopManager) {
        maxSpeed = loop->curSpeedForResult();
        limitSpeed = loop->limitSpeedForResult();
    }
    // Held as a member because Entry takes it by reference and the screen goes on after this call
    // returns.
    _resultModel = std::make_unique<ResultUIDataModel>(
        boot->stageId(), _owner->_episodeSymbol, _owner->_isFitStreet, boot->fitStreetNorma(), p->happy(),
        p->happyRate(), p->coin(), p->coinRate(), maxSpeed, limitSpeed, _owner->_enemyDownInfo,
        _owner->_getOmiyageIDs, *_owner->_missionResult, boot->episodeModel(), db->itemModel(), db->statusModel(),
        db->missionModel(), db->lotteryModel(), db->omiyageModel(), db->enemyModel(), _owner->_getOtakaraNum,
        _owner->_collectionIconProvider);
    _owner->_resultUI->Entry(*_resultModel, UICamera::uiCamera());
    // Raised after Entry, so listeners find the result screen already started.
    _owner->_gameEventDispatcher->OnNextShowResult();
}

void StageManager::ResultState::OnExit() { _onResultFinishDisposer.Dispose(); }
