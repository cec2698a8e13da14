// The Ahoge minigame: one pinch of the hair strand on Pom's head. How far it is
// pulled and how often it is spun while held choose the style it settles into
// and Pom's face; a small chance gives the rare style. The spin is counted by two
// hinged physics disks the finger's drag pushes round.
#pragma once

#include <memory>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/camera/camera.h"
#include "engine/core/object.h"
#include "engine/core/serialization.h"
#include "engine/math/vector.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/rigidbody_2d.h"
#include "foundation/input/touch_input.h"
#include "foundation/state_machine.h"
#include "minigames/ahoge/rope.h"
#include "minigames/frame/mini_game_scr_unit.h"

class MiniGameToyButtonRecognizer;
class MiniGameToyButtonUI;
class MiniGameDragSpeedRecorder;
class MiniGamePauseButton;
class NextTapUIView;

// The spin detector: a clockwise drag about the spin centre pushes the right disk,
// a counter-clockwise one the left; each wrap of a disk's angle is a turn.
class MiniGameAhogeGuruRecognizer : public engine::Component {
public:
    // Holds the result of the latest sample. A held sample that has moved from an earlier one sets
    // dirty; a sample without a held touch leaves it false, so an old force is not taken for a new
    // one.
    struct ForceInfo {
        bool rotRight = false;
        engine::Vector3 forceOfsDir;
        engine::Vector2 force;
        bool dirty = false;
    };

    void OnCreate() override;
    void FixedUpdate() override;
    void Serialize(engine::Archive& ar);

    // The first held sample only stores a reference position. Held at (3, 4) and then at (3.5, 4),
    // the second call is the first to yield a force.
    void UpdatePosition(bool isTrg, bool isCnt, engine::Vector2 worldPos);
    engine::Collider2D* inputAcceptingArea() const { return _rotCenterAndAcceptiongArea.Get(); }
    engine::Vector2 spinCenter() const;
    const ForceInfo& forceInfo() const { return _forceInfo; }

    // The two directions are counted apart and added for the verdict at the release, so three
    // turns right and two left count as five and do not cancel out.
    int rotNumRight = 0;
    int rotNumLeft = 0;
    float _forceT = 1.0f;
    engine::Ref<engine::Rigidbody2D> _rigidBodyRight;
    engine::Ref<engine::Rigidbody2D> _rigidBodyLeft;
    engine::Ref<engine::CircleCollider2D> _rightDiskCircle;
    engine::Ref<engine::CircleCollider2D> _leftDiskCircle;
    engine::Ref<engine::CircleCollider2D> _rotCenterAndAcceptiongArea;

private:
    engine::Vector3 _prevPos;
    bool _hasPrevPos = false;
    float _prevRightDiskRotZ = 0.0f;
    float _prevLeftDiskRotZ = 0.0f;
    ForceInfo _forceInfo;
};

// Decides which touches count as a pinch. A plain class, not a component, so it moves on only when
// its owner calls Update.
class MiniGameAhogePinchInput {
public:
    enum class State { WaitFirstInput = 0, Pinching = 1 };

    // A pinch has to begin with a press inside the area: a finger put down outside and slid in
    // starts nothing. Once begun, it goes on when the finger leaves the area.
    void Update(const MiniGameToyButtonRecognizer& toyButtonRecognizer, const engine::Camera& camera,
                float touchWorldPosZ, const engine::Collider2D* inputAcceptingArea);

    bool cntPinchInput = false;
    bool trgPinchInput = false;
    engine::Vector3 pinchWorldPos;
    State state() const { return _state; }

private:
    State _state = State::WaitFirstInput;
};

class MiniGameAhogeKeController : public engine::Component {
public:
    enum class KeType { Rampage = 0, Touch = 1, Curl = 2, Wave = 3, Circle = 4, Spring = 5, Unko = 6, Straight = 7 };
    enum class State { WaitPinch = 0, Pinching = 1, ReleasePinchBackToDefaultLocalPos = 2, ReleasePinch = 3 };
    struct BoneInfo {
        engine::Transform* transform = nullptr;
        engine::Vector3 defaultLocalPos;
        engine::Vector3 localPosOnPinchiRelease;
    };

    void OnCreate() override;
    void Update() override;
    void Serialize(engine::Archive& ar);

    void OnPinchHair();
    void UpdatePosition(bool existPinchInput, engine::Vector3 pinchPos);
    void OnReleasePinch(KeType keType);
    void PlaySeSwing();
    void SetAnmState(KeType keType);
    void SetSeSwingPlayIntervalMin(float seconds) { _seSwingPlayIntervalMin = seconds; }

    State state() const { return _state; }
    const std::vector<BoneInfo>& bones() const { return _bones; }
    // Null until the rope has been made; the controller keeps ownership.
    const Rope* rope() const { return _string.get(); }

    int _pointNum = 6;
    float _pointInterval = 0.3f;
    // Rope keeps a reference to its Param and makes no copy, so a rope built on this one must not
    // outlive it, and a changed value counts from the next step.
    Rope::Param _param;
    engine::Ref<engine::GameObject> _stringModelRoot;
    engine::Ref<engine::Animator> _animator;
    float _localPosResetTime = 0.1f;
    engine::Ref<engine::GameObject> _fxRare;

private:
    // A Rope built on this list writes each step back into it by index, so the list must not
    // shrink while the rope lives. Declared before _string, it is destroyed after it.
    std::vector<engine::Vector3> _points;
    std::unique_ptr<Rope> _string;
    std::vector<BoneInfo> _bones;
    State _state = State::WaitPinch;
    float _resetAnmTimer = 0.0f;
    bool _seSwingEnableFlag = true;
    float _seSwingWait = 0.0f;
    float _seSwingPlayIntervalMin = 0.0f;
    engine::Transform* _seSwingPlayer = nullptr;
};

class MiniGameAhogeFaceAnimController : public engine::Component {
public:
    // The values equal those of the State entries with the same names, so a cast maps one to the
    // other; renumber both together.
    enum class FaceType { Bad = 2, Normal = 3, Good = 4 };
    enum class State { WaitPlayStart = 0, Play = 1, Bad = 2, Normal = 3, Good = 4 };
    enum class Layer { Rot = 0, Scale = 1, Idle = 2, OverrideIdle = 3 };

    void OnCreate() override;
    void Serialize(engine::Archive& ar);

    void OnPinchHair();
    void UpdatePosition(bool existPinchInput, engine::Vector3 pinchPos);
    void OnReleasePinch(FaceType faceType);
    void SetStateId(State state);
    void SetLayerWeight(Layer layer, float weight);
    // Returns the target and not the current value, so a lag between the two does not reach the
    // caller.
    float pinchRatioT() const { return _targetSclT; }
    float targetRotT() const { return _targetRotT; }

    engine::Ref<engine::Animator> _faceAnm;
    engine::Ref<engine::GameObject> _centerPoint;
    float _angleLimitDeg = 45.0f;
    float _scaleStartDist = 1.0f;
    float _scaleEndDist = 2.0f;
    float _anmSpdT = 0.8f;

private:
    float _curSclT = 0.0f;
    float _curRotT = 0.5f;
    float _targetSclT = 0.0f;
    float _targetRotT = 0.5f;
    State _state = State::WaitPlayStart;
};

class MiniGameAhogeFaceController : public engine::Component {
public:
    void OnCreate() override;
    void Serialize(engine::Archive& ar);

    void OnPinchHair();
    void UpdatePosition(bool existPinchInput, engine::Vector3 pinchPos);
    // Face and hair are separate arguments since the face does not settle the style: Bad goes with
    // Rampage, Circle and Spring alike.
    void OnReleasePinch(MiniGameAhogeFaceAnimController::FaceType faceType, MiniGameAhogeKeController::KeType keType);
    float pinchRatioT() const;
    // The pinch point raised to at least the height of `_pinchDownLimitY`.
    engine::Vector3 LimitPinch(engine::Vector3 p) const;

    engine::Ref<MiniGameAhogeKeController> _keController;
    engine::Ref<MiniGameAhogeFaceAnimController> _faceAnmController;
    // Only its height counts. In the play test a finger dragged far below the head leaves the
    // strand's tip at y = 1.
    engine::Ref<engine::GameObject> _pinchDownLimitY;
    engine::Ref<engine::GameObject> _goodEffect;
    engine::Ref<engine::GameObject> _normalEffect;
    engine::Ref<engine::GameObject> _badEffect;
};

// Runs the game as a state machine: Initialize hands over to Main, the release of the pinch leads
// to Finish, and Finish waits before the tap prompt. The states act on the manager through their
// owner reference.
class MiniGameAhogeSceneManager : public engine::Component {
public:
    enum class ManagerState { Initialize = 0, Main = 1, Finish = 2 };
    // With the default limits 0 turns are Small, 1 to 4 Middle and 5 or more Large.
    enum class GuruguruAmount { Small = 0, Middle = 1, Large = 2 };
    using KeType = MiniGameAhogeKeController::KeType;
    using FaceType = MiniGameAhogeFaceAnimController::FaceType;

    // Pull and turns together pick the style. Pulled, it is Straight, Wave or Spring for Small,
    // Middle or Large; not pulled, it is Rampage, Curl or Circle. The rare style overrides this.
    struct PlayResult {
        FaceType faceType = FaceType::Normal;
        KeType keType = KeType::Straight;
        GuruguruAmount guruguruAmount = GuruguruAmount::Small;
        bool pinching = false;
    };

    static void LoadScene();
    static const char* KeTypeName(KeType k);
    static const char* FaceTypeName(FaceType f);

    void OnCreate() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void Serialize(engine::Archive& ar);

    void ChangeManagerState(ManagerState state);
    // rare: a draw in [0, 100); the rare style comes when it is below `_unkoPercentage`.
    PlayResult EvaluatePlayResult(int rotNum, float pinchRatioT, int rareDraw) const;
    // Takes no draw, so a caller cannot fix the rare outcome; use the form above where the result
    // must be repeatable.
    PlayResult EvaluatePlayResult(int rotNum, float pinchRatioT);

    // Already true while the prompt is still being waited for; nextTapShown tells when that has
    // come up.
    bool finished() const { return _managerState == ManagerState::Finish; }
    bool nextTapShown() const { return _nextTapShown; }
    const PlayResult& lastResult() const { return _lastResult; }
    MiniGameAhogeGuruRecognizer* guruRecognizer() const { return _guruguruRecoginizer.Get(); }

    engine::Ref<MiniGameAhogeFaceController> _faceController;
    engine::Ref<MiniGameAhogeKeController> _keController;
    engine::Ref<TouchInput> _touchInput;
    engine::Ref<MiniGameToyButtonRecognizer> _toyButtonRecognizer;
    engine::Ref<MiniGameDragSpeedRecorder> _dragSpeedRecorder;
    engine::Ref<engine::Camera> _mainCamera;
    engine::Ref<MiniGameAhogeGuruRecognizer> _guruguruRecoginizer;
    engine::Ref<engine::GameObject> _touchEffect;
    // A ratio equal to this counts as pulled: 0.5 does, 0.49 does not.
    float _pinchThrethold = 0.5f;
    int _guruguruSmallThrethold = 0;
    int _guruguruMiddleThrethold = 4;
    int _unkoPercentage = 0;
    float _preWaitNextTap = 0.0f;
    float _seSwingPlayDistance = 0.0f;
    float _seSwingPlayIntervalMin = 0.0f;
    float seSwingPlayIntervalMin() const { return _seSwingPlayIntervalMin; }

private:
    // Gives the hooks empty bodies so that a state overrides just what it needs. The manager owns
    // the states, so their reference to it stays valid.
    class StateBase : public IState {
    public:
        explicit StateBase(MiniGameAhogeSceneManager& owner) : _owner(owner) {}
        void OnEntry() override {}
        void OnExit() override {}
        void OnUpdate() override {}
        void OnFixedUpdate() override {}

    protected:
        MiniGameAhogeSceneManager& _owner;
    };
    class StateInitialize final : public StateBase {
    public:
        using StateBase::StateBase;
        // Leaves at its first update. ChangeManagerState is thus called while a state is still
        // running, and must allow for that.
        void OnUpdate() override { _owner.ChangeManagerState(ManagerState::Main); }
    };
    class StateMain final : public StateBase {
    public:
        enum class State { WaitPinchInput = 0, Pinching = 1, Result = 2 };
        using StateBase::StateBase;
        void OnEntry() override;
        void OnUpdate() override;

    private:
        State _state = State::WaitPinchInput;
        MiniGameAhogePinchInput _pinchInput;
    };
    class StateFinish final : public StateBase {
    public:
        using StateBase::StateBase;
        // Copied on each entry, so a later change of the setting does not affect a wait under way.
        void OnEntry() override { _wait = _owner._preWaitNextTap; }
        void OnUpdate() override;

    private:
        float _wait = -1.0f;
    };

    void OnScenesLoaded();
    void ShowNextTap();

    StateMachine<IState> _stateMachine;
    std::unique_ptr<StateInitialize> _initializeState;
    std::unique_ptr<StateMain> _mainState;
    std::unique_ptr<StateFinish> _finishState;
    ManagerState _managerState = ManagerState::Initialize;
    std::unique_ptr<MiniGameScrUnit> _scrUnit;
    engine::Ref<MiniGameToyButtonUI> _uiToyButton;
    engine::Ref<MiniGamePauseButton> _uiPauseButton;
    engine::Ref<NextTapUIView> _uiNextTap;
    // Until a verdict is stored, this reads as Normal, Straight and Small.
    PlayResult _lastResult;
    bool _nextTapShown = false;
};
