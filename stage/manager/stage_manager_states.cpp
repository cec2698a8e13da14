#include "stage/manager/stage_manager_states.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "enemies/boss_stage_manager.h"
#include "foundation/input/touch_input.h"
#include "foundation/scene/scene_loader.h"
#include "foundation/sound/sound_player.h"
#include "foundation/startup/foundation_system.h"
#include "menus/kiv_top_ui_manager.h"
#include "stage/hud/stage_ui_controller.h"
#include "stage/hud/stage_ui_manager.h"
#include "stage/resource/stage_resource_loader.h"

namespace {

float FrameTime() {
    engine::World* w = engine::World::Current();
    return w != nullptr ? w->clock().deltaTime() : 0.0f;
}

}  // namespace

// ------------------------------------------------------------------ Initialize

void StageManager::InitializeState::OnEntry() {
    _state = State::WaitUIInitialize;
    if (_owner->_bootInfo) _buttonParam = _owner->_bootInfo->buttonParam();
    StageUIManager* hud = nullptr;
    if (engine::GameObject* o = _owner->gameObject().world().FindWithTag("UIController")) {
        hud = o->GetComponent<StageUIManager>();
    }
    _owner->_stageUIManager = hud;
    StageUIController* common = hud != nullptr ? hud->commonUI() : nullptr;
    if (common == nullptr) {
        // A stage without a HUD has nothing to wait for.
        OnInitializeUI();
        return;
    }
    using StageType = StageUIManager::StageType;
    hud->Initialize(_owner->_isFitStreet               ? StageType::FitStreet
                    : BossStageManager::IsBossStage() ? StageType::Boss
                                                       : StageType::Normal);
    _onInitializedUI = common->onUIInitialized().Subscribe([this](engine::rx::Unit) { OnInitializeUI(); });
    // The HUD resets and reports at once.
    common->InitializeUIInfo(StageUIInitInfo{_buttonParam.life(), _owner->_pomType});
}

void StageManager::InitializeState::OnUpdate() {
    StageResourceManager& res = *_owner->_resourceManager;
    if (res.failed()) {
        _owner->_broken = true;
        _owner->LeaveBroken("a stage resource could not be loaded");
        return;
    }
    if (_state != State::WaitResload || res.loading()) return;
    _owner->Setup();
    SoundPlayer::PlayMusic("BGM_Stage");
    SceneLoader::Open(_owner->Param().fadeInTime());
    _owner->_gameEventDispatcher->OnNextStartStageStartTransition();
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
    _disposers.push_back(hub.onGetTreasure().Subscribe([this](EventSwitchTreasureBox*) {
        ++_owner->_getOtakaraNum;
        SoundPlayer::Play("SE_ITM_Treasure_Get");
    }));
    if (TouchInput* touch = FoundationSystem::Instance()->touchInput()) {
        _disposers.push_back(touch->onPressBackButton().Subscribe([this](engine::rx::Unit) { OnPressPause(); }));
    }
    if (!_owner->_isFitStreet && _owner->_goalFT != nullptr) _goalFTPosX = _owner->_goalFT->goalPosX();
    _startPosX = _owner->playerPosition().x;
    _owner->_enemyDownInfo.clear();
    _disposers.push_back(hub.onDownEnemy().Subscribe([this](IEnemy* enemy) { OnDownEnemy(enemy); }));
}

void StageManager::GameState::OnUpdate() {
    if (_owner->_shotTargetManager && _owner->_player != nullptr) {
        _owner->_shotTargetManager->UpdateTargetableObjects(_owner->_player->cursorRangeWorldBox());
    }
    if (_timerStart) _playTime += FrameTime();
}

void StageManager::GameState::OnExit() { _disposers.clear(); }

void StageManager::GameState::OnGameOver() {
    _owner->CreateMissionResult(_successGoalFit, _playTime);
    if (_owner->_isFitStreet) {
        _owner->ChangeOwnerState(OwnerState::Result);
        return;
    }
    if (_owner->dbSys() == nullptr) engine::Log::Dev("StageManager: game over without a data root");
    // A down (or a quit) on a normal stage: straight back, no result, nothing saved.
    KIV_TopUIManager::LoadScene(_owner->Param().fadeOutTime(), engine::Color::black());
}

void StageManager::GameState::OnGoalFit() {
    _successGoalFit = true;
    _owner->CreateMissionResult(_successGoalFit, _playTime);
    _owner->ChangeOwnerState(OwnerState::GoalFit);
}

void StageManager::GameState::OnDownEnemy(IEnemy* enemy) {
    if (enemy == nullptr) return;
    ++_owner->_enemyDownInfo[enemy->enemyID()];
}

void StageManager::GameState::OnPressPause() {
    if (_visiblePauseWindow) return;
    SoundPlayer::Play("SE_UI_Decision");
    _owner->SetPause(true);
    _visiblePauseWindow = true;
}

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
    _timer = _owner->Param().toResultWaitTime();
    _onFinishGoalFitSequence = _owner->_gameEventDispatcher->onFinishGoalFitsSquence().Subscribe(
        [this](engine::rx::Unit) { _owner->ChangeOwnerState(OwnerState::Result); });
    _playResultJingle = false;
}

void StageManager::GoalFitState::OnUpdate() {
    if (_playResultJingle) return;
    _timer -= FrameTime();
    if (_timer <= 0.0f) {
        SoundPlayer::PlayMusic("BGM_StageClear");
        _playResultJingle = true;
    }
}

void StageManager::GoalFitState::OnExit() { _onFinishGoalFitSequence.Dispose(); }

// ------------------------------------------------------------------ Result

void StageManager::ResultState::OnEntry() { _state = State::Loading; }

void StageManager::ResultState::OnUpdate() {
    if (_state == State::Loading) StartResult();
}

void StageManager::ResultState::StartResult() {
    _state = State::ResultBusy;
    // The result screen builds its model from the data root's models; without them
    // (or without the screen) there is nothing to show or save: leave as it would.
    if (_owner->dbSys() == nullptr || _owner->_resultUI == nullptr) {
        if (_owner->dbSys() == nullptr) engine::Log::Dev("StageManager: no data root; the result is not shown");
        _owner->_gameEventDispatcher->OnNextShowResult();
        _owner->ExitRunGame(engine::Color::white());
        return;
    }
    _owner->_gameEventDispatcher->OnNextShowResult();
}

void StageManager::ResultState::OnExit() { _onResultFinishDisposer.Dispose(); }
