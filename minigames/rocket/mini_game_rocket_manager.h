// The Rocket minigame: hold the pad while Pom swells and the countdown runs,
// lift as late as possible. An early lift cancels, a lift before the success
// window is a weak launch, running out is an overfull launch, a lift in the
// window is a success ranked 0 (worst) to 4 (best), which flies Pom to the
// destination of its rank. A tap on the tap-to-continue view returns to the KIV top.
#pragma once

#include <array>
#include <memory>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/audio/sound_handle.h"
#include "engine/camera/camera.h"
#include "engine/core/object.h"
#include "engine/core/serialization.h"
#include "engine/physics/collider_2d.h"
#include "engine/rx/subject.h"
#include "engine/rx/subscription.h"
#include "engine/rx/unit.h"
#include "engine/tween/tween.h"
#include "foundation/input/touch_input.h"
#include "foundation/state_machine.h"
#include "minigames/toy/mini_game_toy_button_recognizer.h"

class MiniGameRocketTimer;
class MiniGameRocketUIManager;
class MiniGameRocketMainCameraAdjust;
class MiniGameRocketLowerCameraMove;
class MiniGameToyButtonUI;
class MiniGamePauseButton;
class NextTapUIView;

// The flight to the destination of a success's rank and the view it ends on.
class MiniGameRocketResultManager : public engine::Component {
public:
    // Pairs the two references a flight to one destination needs. MovePom takes the pair as a
    // whole, so an object and a camera of different ranks cannot be mixed as long as each entry is
    // filled in correctly.
    struct TargetSet {
        engine::Ref<engine::GameObject> _pom;
        engine::Ref<engine::Camera> _camera;
        void Serialize(engine::Archive& ar) {
            // The keys are spelled like the fields. Renaming one means renaming it in the
            // serialized data too.
            ar("_pom", _pom);
            ar("_camera", _camera);
        }
    };

    void OnCreate() override;
    void Serialize(engine::Archive& ar);

    void Prepare();
    // Takes a rank, so it is no override of the parameterless Start that MiniGameRocketManager
    // overrides. It runs when it is called with the rank of a success, an index into _targetSet.
    void Start(int rank);
    void MovePom(const TargetSet& target);
    // Hands out the observable side alone: others can subscribe, but only this class can emit
    // through _onSeqComplete.
    engine::rx::Observable<engine::rx::Unit> onSeqComplete() const { return _onSeqComplete.AsObservable(); }

    engine::Ref<engine::Camera> _mainCamera;
    // SuccessResult has the ranks 0 to 4, so the list needs five entries, in the same order as
    // _remainTimeSuccess of the manager.
    std::vector<TargetSet> _targetSet;  // by rank, 0 = worst
    engine::Ref<engine::Camera> _defaultCamera;
    engine::Ref<engine::GameObject> _pomStart;
    engine::Ref<engine::GameObject> _pom;
    engine::Ref<engine::GameObject> _resultRoot;
    float _pomFlyMoveDuration = 1.0f;
    float _postWaitFlyMoveTime = 0.3f;
    float _cameraZoominDuration = 0.6f;

private:
    engine::SequenceHandle _seq;
    engine::rx::Subject<engine::rx::Unit> _onSeqComplete;
};

class MiniGameRocketManager : public engine::Component {
public:
    enum class State { Intro = 0, Main = 1, FinishDisplayTimer = 2, FinishLaunch = 3, Result = 4 };
    // Invalid has two uses: it is the start value before anything is decided, and it is what
    // JudgeRelease returns for a cancel.
    enum class FinishResult { Invalid = -1, Success = 0, FailPoor = 1, FailFull = 2 };
    // The values of Rank0 to Rank4 double as indices, so their order must match the lists kept by
    // rank. Num is the count of ranks and no result itself.
    enum class SuccessResult { Invalid = -1, Rank0 = 0, Rank1 = 1, Rank2 = 2, Rank3 = 3, Rank4 = 4, Num = 5 };

    // Each of the four flags is a bit of its own, so they can be combined in one int in whatever
    // order the parts end. A new flag takes the next free bit, 16, and has to be added to
    // END_FLAG_ALL as well.
    static constexpr int END_FLAG_BODY_ANM = 1;
    static constexpr int END_FLAG_FACE_ANM = 2;
    static constexpr int END_FLAG_CAMERA_ANM = 4;
    static constexpr int END_FLAG_LOWER_CAMERA = 8;
    // The sum of the four bits above: 1 + 2 + 4 + 8 = 15.
    static constexpr int END_FLAG_ALL = 15;

    // Static, because it is called before a manager exists. Its return does not mean that the game
    // is ready: a caller has to wait until the manager can be found and has reached Main.
    static void LoadScene();

    void OnCreate() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void Serialize(engine::Archive& ar);

    // The defaults let a change that carries no result name the state alone. A rank belongs with
    // FinishResult::Success; with the other results it stays Invalid.
    void ChangeManagerState(State state, FinishResult finishResult = FinishResult::Invalid,
                            SuccessResult successResult = SuccessResult::Invalid);
    // The release rule: a rank for r at or below the first success bound,
    // Invalid (cancel) at or above the cancel bound, FailPoor between.
    FinishResult JudgeRelease(float remainTime, SuccessResult& rank) const;

    State state() const { return _state; }
    FinishResult finishResult() const { return _finishResult; }
    SuccessResult successResult() const { return _successResult; }
    MiniGameRocketTimer* timer() const;

    engine::Ref<TouchInput> _touchInput;
    engine::Ref<MiniGameToyButtonRecognizer> _toyButtonRecognizer;
    engine::Ref<engine::Camera> _mainCamera;
    engine::Ref<engine::Camera> _lowerCamera;
    engine::Ref<MiniGameRocketTimer> _timer;
    engine::Ref<engine::Animator> _bodyAnm;
    engine::Ref<engine::Animator> _faceAnm;
    engine::Ref<engine::Animator> _fatBodyAnm;
    engine::Ref<engine::Animator> _mainCameraAnm;
    engine::Ref<engine::GameObject> _pomSePlayer;
    engine::Ref<engine::GameObject> _buttonPutFollow;
    engine::Ref<engine::Collider2D> _toyButtonCollider;
    engine::Ref<MiniGameRocketMainCameraAdjust> _mainCameraAdjust;
    engine::Ref<MiniGameRocketLowerCameraMove> _lowerCameraMove;
    engine::Ref<engine::GameObject> _mainGameRoot;
    engine::Ref<MiniGameRocketResultManager> _resultManager;

    // In seconds left, and to be kept above the first entry of _remainTimeSuccess, or no time is
    // left for a weak launch. With the defaults a lift at 2.0 cancels, one at 1.5 is weak, and one
    // at 0.5 is a success of rank 0.
    float _remainTimeCancel = 2.0f;
    // By rank, 0 = worst; five entries, falling.
    std::vector<float> _remainTimeSuccess{0.5f, 0.4f, 0.3f, 0.2f, 0.1f};
    float _resultTimerDisplayTime = 0.5f;
    float _fatCountRevTansitionDurationCache = 0.3f;

private:
    // Gives the IState callbacks empty bodies, so that a state overrides just the ones it uses. As
    // nested classes, the states can reach the private members of the manager through _owner.
    class StateBase : public IState {
    public:
        explicit StateBase(MiniGameRocketManager& owner) : _owner(owner) {}
        void OnEntry() override {}
        void OnExit() override {}
        void OnUpdate() override {}
        void OnFixedUpdate() override {}

    protected:
        // A reference, not an owning pointer. The manager holds the states in its own unique_ptr
        // members, so they do not outlive it.
        MiniGameRocketManager& _owner;
    };
    class StateIntro final : public StateBase {
    public:
        using StateBase::StateBase;
        // Set on entry rather than in the initializer, so that entering the state again starts a
        // full wait.
        void OnEntry() override { _wait = 1.0f; }
        void OnUpdate() override;

    private:
        float _wait = 0.0f;
    };
    class StateMain final : public StateBase {
    public:
        // Hides the manager's State inside StateMain, where the outer one has to be qualified.
        // WaitStartTrigger and Initial are the same value, so they compare equal and cannot both
        // be case labels in one switch.
        enum class State { WaitStartTrigger = 0, Initial = 0, Putting = 1, Canceled = 2 };
        explicit StateMain(MiniGameRocketManager& owner);
        void OnEntry() override;
        void OnExit() override;
        void OnUpdate() override;

    private:
        void StartGasLeak();
        void StopGasLeak();
        void WatchCountOn();
        bool IsRewound() const;

        State _state = State::WaitStartTrigger;
        engine::rx::DisposeBag _disposeAnmObserver;
        engine::SoundHandle _seGasLeak;
    };
    class StateFinishDisplayTimer final : public StateBase {
    public:
        using StateBase::StateBase;
        void OnEntry() override;
        void OnUpdate() override;

    private:
        float _wait = 0.0f;
    };
    class StateFinishLaunch final : public StateBase {
    public:
        using StateBase::StateBase;
        void OnEntry() override;
        void OnUpdate() override;

    private:
        int _endFlag = 0;
        // Starts below zero, so that a wait not yet set can be told from one that has just reached
        // 0.
        float _nextTapWait = -1.0f;
    };
    class StateResult final : public StateBase {
    public:
        using StateBase::StateBase;
        void OnEntry() override;
        void OnUpdate() override;

    private:
        float _wait = -1.0f;
    };

    void OnScenesLoaded();
    bool IsPutting() const;
    void BeginCount();
    void ResetAndShowTimer();
    void ReturnToIdle();
    void ShowNextTap();

    engine::Ref<MiniGameRocketUIManager> _ui;
    engine::Ref<MiniGameToyButtonUI> _uiToyButton;
    engine::Ref<MiniGamePauseButton> _uiPauseButton;
    engine::Ref<NextTapUIView> _uiNextTap;

    // Works on the states through IState, while the unique_ptr members below own them. Members are
    // destroyed in reverse order, so the states go before the machine.
    StateMachine<IState> _stateMachine;
    std::unique_ptr<StateIntro> _intro;
    std::unique_ptr<StateMain> _main;
    std::unique_ptr<StateFinishDisplayTimer> _finishDisplayTimer;
    std::unique_ptr<StateFinishLaunch> _finishLaunch;
    std::unique_ptr<StateResult> _result;
    // What state() reports. It is kept beside the state machine, so a change of state must go
    // through ChangeManagerState for the two to agree.
    State _state = State::Intro;
    bool _nextTapShown = false;
    FinishResult _finishResult = FinishResult::Invalid;
    SuccessResult _successResult = SuccessResult::Invalid;
};
