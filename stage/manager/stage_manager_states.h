// The stage manager's four owner states.
#pragma once

#include <memory>
#include <vector>

#include "engine/rx/subscription.h"
#include "foundation/state_machine.h"
#include "common/pom_button_param.h"
#include "stage/manager/stage_manager.h"
#include "stage/pause/i_pause_ui_data_model.h"
#include "stage/result_screen/result_ui_data_model.h"

// Waits in two steps. _state starts at WaitUIInitialize, OnInitializeUI moves it to WaitResload,
// and the stage goes on to Game only after the registered resource loaders have finished.
class StageManager::InitializeState final : public IState {
public:
    enum class State : int { WaitUIInitialize = 0, WaitResload = 1 };
    // Static, so one value serves every instance and keeps its setting from one stage to the next.
    static inline bool _IsReverseInputButtonLayout = false;

    explicit InitializeState(StageManager* owner) : _owner(owner) {}
    void OnEntry() override;
    void OnExit() override;
    void OnUpdate() override;
    void OnFixedUpdate() override {}

    State state() const { return _state; }
    // The HUD reported its initialisation.
    void OnInitializeUI() { _state = State::WaitResload; }

private:
    StageManager* _owner;
    engine::rx::Subscription _onInitializedUI;
    PomButtonParam _buttonParam;
    State _state = State::WaitUIInitialize;
};

class StageManager::GameState final : public IState {
public:
    explicit GameState(StageManager* owner) : _owner(owner) {}
    void OnEntry() override;
    void OnExit() override;
    void OnUpdate() override;
    void OnFixedUpdate() override {}

    void OnPressPause();
    // False resumes play. True leaves the stage without a result, and the clock stays stopped
    // until the scene change.
    void OnPauseFinish(bool exitGame);
    float playTime() const { return _playTime; }
    bool visiblePauseWindow() const { return _visiblePauseWindow; }
    // The state keeps ownership: the pointer is null while there is no model and must not be used
    // after the state is gone.
    const IPauseUIDataModel* pauseUIDataModel() const { return _pauseUIDataModel.get(); }

private:
    void OnGameOver();
    void OnGoalFit();
    void OnDownEnemy(IEnemy* enemy);

    std::vector<engine::rx::Subscription> _disposers;
    StageManager* _owner;
    // Guards the goal fit: a second goal event must not count again, so one run yields a success
    // count of 1.
    bool _successGoalFit = false;
    float _goalFTPosX = 0.0f;
    float _startPosX = 0.0f;
    // The clock depends on the player's move-start event: raised first, six ticks of 0.1 s bring
    // _playTime to 0.6.
    bool _timerStart = false;
    float _playTime = 0.0f;
    // While this is true, a further pause request is ignored.
    bool _visiblePauseWindow = false;
    std::unique_ptr<IPauseUIDataModel> _pauseUIDataModel;
};

class StageManager::GoalFitState final : public IState {
public:
    explicit GoalFitState(StageManager* owner) : _owner(owner) {}
    void OnEntry() override;
    void OnExit() override;
    void OnUpdate() override;
    void OnFixedUpdate() override {}
    bool playResultJingle() const { return _playResultJingle; }

private:
    StageManager* _owner;
    engine::rx::Subscription _onFinishGoalFitSequence;
    float _timer = 0.0f;
    bool _playResultJingle = false;
};

class StageManager::ResultState final : public IState {
public:
    // Starts at Loading, so entering the state does not yet mean that a result is on screen.
    enum class State : int { Loading = 0, ResultBusy = 1 };

    explicit ResultState(StageManager* owner) : _owner(owner) {}
    void OnEntry() override;
    void OnExit() override;
    void OnUpdate() override;
    void OnFixedUpdate() override {}
    State state() const { return _state; }

private:
    void StartResult();

    State _state = State::Loading;
    StageManager* _owner;
    engine::rx::Subscription _onResultFinishDisposer;
    // Lives until the scene unloads: the result screen reads it until then.
    std::unique_ptr<ResultUIDataModel> _resultModel;
};
