// The Kematome minigame: dragging over the screen gathers Pom's hair. The dragged
// distance, which drains away, shapes the blob towards Pom, brings the camera
// closer, raises a tornado of hair and, past the human shape, spins the model
// with the drag speed. At the full distance a finishing spin swaps the blob for
// Pom's normal model; its finishing pose leads to the tap-to-continue view.
#pragma once

#include <memory>

#include "engine/anim/animation_curve.h"
#include "engine/anim/animator.h"
#include "engine/audio/sound_handle.h"
#include "engine/camera/camera.h"
#include "engine/core/object.h"
#include "engine/core/serialization.h"
#include "engine/fx/particle_system.h"
#include "engine/math/vector.h"
#include "engine/rx/subject.h"
#include "engine/rx/unit.h"
#include "engine/tween/tween.h"
#include "foundation/input/touch_input.h"
#include "foundation/state_machine.h"
#include "minigames/frame/mini_game_scr_unit.h"

// Forward declarations are enough here, since this header only names these classes in pointers,
// references and Ref handles. Code that calls into them has to include their own headers.
class MiniGameKematomeManager;
class MiniGameToyButtonRecognizer;
class MiniGameToyButtonSE;
class MiniGameToyButtonUI;
class MiniGameDragSpeedRecorder;
class MiniGamePauseButton;
class NextTapUIView;

// The state that turns finger movement into drag distance. It keeps the manager and the Param by
// reference, not by copy, so both must outlive it, and a later change to that Param object is seen
// here.
class MiniGameKematomeDrag final : public IState {
public:
    enum class TouchState { NONE = 0, DRAG = 1 };
    enum class SeTornadoState { NONE = 0, S = 1, L = 2 };

    struct Param {
        engine::Ref<engine::GameObject> _pomTouchCenter;
        float _dragDistAttnNotTouch = 0.5f;
        // Screen units drained per second while the finger is down: held still for half a second,
        // it costs 0.3 * 0.5 = 0.15 units.
        float _dragDistAttnTouch = 0.3f;
        engine::AnimationCurve _dragAnmCurve;
        engine::AnimationCurve _dragWeightCurve;
        float _dragWeightAddPerSec = 2.0f;
        float _dragWeightDecPerSec = 2.0f;
        engine::AnimationCurve _dragRotAnmCurve;
        float _dragRotDragSpdMin = 0.5f;
        float _dragRotDragSpdMax = 4.0f;
        // The sign decides the direction of the spin. With both speeds at -90 the model turns
        // backwards, and on falling below the spin's distance it snaps to its rest angle instead
        // of easing there.
        float _dragRotAngSpdMin = 90.0f;
        float _dragRotAngSpdMax = 720.0f;
        engine::AnimationCurve _dragFxEmissionAnmCurve;
        float _dragFxTornadoEmissionMin = 0.0f;
        float _dragFxTornadoEmissionMax = 0.0f;
        float _dragFxHairEmissionMin = 0.0f;
        float _dragFxHairEmissionMax = 0.0f;
        float _dragSeTornadoDragSpdChangeL = 2.0f;
        float _dragSeTornadoStopFadeTime = 0.2f;
        void Serialize(engine::Archive& ar);
    };

    struct ParamCache {
        float dragDistAttnNotTouchByDot = 0.0f;
        float dragDistAttnTouchByDot = 0.0f;
        engine::Vector2 pomTouchCenterByScreenDot;
    };

    MiniGameKematomeDrag(MiniGameKematomeManager& manager, const Param& param);

    void OnEntry() override;
    void OnExit() override;
    void OnUpdate() override;
    void OnFixedUpdate() override {}

    float dragRotDeg() const { return _dragRotDeg; }
    float dragRotDegDefault() const { return _dragRotDegDefault; }
    float dragRotLastAngSpd() const { return _dragRotLastAngSpd; }
    // The sum is kept in dots and converted only when asked for. Limits in screen units have to be
    // compared with this value, not with the raw sum, or they would shift with the screen size.
    float dragDistSumByScrUnit() const { return _scrUnit.DotToScrUnit(_dragDistSum); }
    // Both operands are in dots, so a sum of 300 with a maximum of 1200 gives 0.25. A maximum of
    // zero, as before it has been set, gives 1 and so reads as full; this also avoids the division
    // by zero.
    float dragDistRate() const { return _dragDistMaxByDot > 0.0f ? _dragDistSum / _dragDistMaxByDot : 1.0f; }
    float dragAvgSpd() const;
    float dragDistMaxByDot() const { return _dragDistMaxByDot; }
    float dragRotBeginDragDistByScrUnit() const { return _dragRotBeginDragDistByScrUnit; }
    // Asks the tween itself instead of a separate flag, so there is no second value to keep in
    // step with it.
    bool isEasingBack() const { return _dragRotTween.isActive(); }
    // Both overloads hand the value back unchanged, so fractions of a dot survive: 10.6 stays
    // 10.6.
    static float Round(float v) { return v; }
    static engine::Vector2 Round(engine::Vector2 v) { return v; }
    // One frame of the drag after dt seconds (the frame's time step in play).
    void Step(float dt);

private:
    void UpdateRot(float dt);
    void UpdateSeTornado(float dragSpeed);
    void StopSeTornado();
    void StopRotTween();

    MiniGameKematomeManager& _manager;
    const Param& _param;
    ParamCache _paramCache;
    MiniGameScrUnit _scrUnit;
    // The same limit is held in two units; whoever changes one has to change the other, as
    // dragDistRate() reads only the dots.
    float _dragDistMaxByScrUnit = 0.0f;
    float _dragDistMaxByDot = 0.0f;
    float _dragDistSum = 0.0f;
    float _dragWeight = 0.0f;
    float _dragDirAnmRate = 0.0f;
    TouchState _touchState = TouchState::NONE;
    engine::Vector2 _prevTouchPos;
    // In screen units, unlike _dragDistSum, so it is to be compared with dragDistSumByScrUnit().
    // Above this distance the model spins; below it the model returns to its rest angle.
    float _dragRotBeginDragDistByScrUnit = 0.0f;
    float _dragRotDeg = 0.0f;
    float _dragRotDegDefault = 0.0f;
    float _dragRotLastAngSpd = 0.0f;
    // Carries the model back to its rest angle. The angle is first put below the rest angle and
    // then rises to it, so the model keeps turning forwards on its way back.
    engine::TweenHandle _dragRotTween;
    SeTornadoState _seTornadoState = SeTornadoState::NONE;
    engine::SoundHandle _seTornado;
};

// The state of the finishing spin. It refers to the drag state as well as to the manager, so the
// drag state must stay alive as long as this one.
class MiniGameKematomeTransition final : public IState {
public:
    // Each part of the transition has a bit of its own, so the parts may end in any order. Drag
    // and rotation alone give 1 + 4 = 5; only with the face bit 2 does the mask reach 7. A new
    // part needs a new bit and a larger COMPLETE_MASK_ALL.
    static constexpr int COMPLETE_MASK_DRAG = 1;
    static constexpr int COMPLETE_MASK_FACE = 2;
    static constexpr int COMPLETE_MASK_ROT = 4;
    static constexpr int COMPLETE_MASK_ALL = 7;

    struct Param {
        float _dragRestoreTime = 0.25f;
        float _rotTime = 0.5f;
        // Turns added once the current turn is closed. With 2, a model at 10 degrees with rest
        // angle 0 ends at 360 + 720 = 1080; one already at 0 ends at 720.
        float _rotCount = 2.0f;
        void Serialize(engine::Archive& ar) {
            ar("_dragRestoreTime", _dragRestoreTime);
            ar("_rotTime", _rotTime);
            ar("_rotCount", _rotCount);
        }
    };

    MiniGameKematomeTransition(MiniGameKematomeManager& manager, const Param& param, MiniGameKematomeDrag& drag)
        : _manager(manager), _param(param), _stateDrag(drag) {}
    void OnEntry() override;
    void OnExit() override {}
    void OnUpdate() override {}
    void OnFixedUpdate() override {}

    // The finishing spin's end: the start angle after the current turn and `rotCount` more.
    static float RotEnd(float rotDeg, float rotDegDefault, float rotCount);

private:
    void Complete(int bit);

    MiniGameKematomeManager& _manager;
    const Param& _param;
    MiniGameKematomeDrag& _stateDrag;
    int _completeMask = 0;
    float _rotDeg = 0.0f;
};

class MiniGameKematomeFinish final : public IState {
public:
    struct Param {
        float preWaitNextTap = 0.5f;
        void Serialize(engine::Archive& ar) { ar("preWaitNextTap", preWaitNextTap); }
    };

    MiniGameKematomeFinish(MiniGameKematomeManager& manager, const Param& param);
    void OnEntry() override;
    void OnExit() override {}
    void OnUpdate() override;
    void OnFixedUpdate() override {}

private:
    MiniGameKematomeManager& _manager;
    const Param& _param;
    float _wait = -1.0f;
};

// Owns the states and the state machine that runs them, and gives them access to the scene's
// animators, effects and camera through its methods.
class MiniGameKematomeManager : public engine::Component {
public:
    // Static, because no manager exists yet when it is called: the component comes with the scene.
    static void LoadScene();

    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void Serialize(engine::Archive& ar);

    void PlayAnmTransHuman(float progress);
    void PlayAnmCameraApproach(float progress);
    void PlayAnmTouchMove(float dir, float drag);
    float GetAnmTouchMoveDir();
    float GetAnmTouchMoveDrag();
    void SetAnmFaceConditions(bool isTouch, bool isTransHumanWeightZero);
    void SetAnmFaceWeight(float weight);
    float GetAnmnFaceWeight();
    void SetFxTornado(bool isDrag, float emissionRateOverTornado, float emissionRateOverHair);
    void SetFxLight(bool isDrag, float progress);
    void SetKematomeRotY(float rotY);
    float GetKematomeRotY() const;
    void SetButtonActiveRound();
    void SetButtonInactiveRound();
    void ChangeStateTransition();
    void ChangeStateFinish();
    void AppearPomNormal();
    // May be called again after the tap view is up; the repeated calls do not bring a second view.
    void OnPomNormalAnmEnd();
    // The tap-to-continue view, shown once.
    void ShowNextTap();

    engine::Camera* mainCamera() const { return _mainCamera.Get(); }
    MiniGameToyButtonRecognizer* toyButtonRecognizer() const;
    MiniGameToyButtonSE* toyButtonSE() const;
    MiniGameDragSpeedRecorder* dragSpeedRecorder() const;
    NextTapUIView* uiNextTap() const;
    engine::GameObject* pomTouchCenter() const { return _paramStateDrag._pomTouchCenter.Get(); }
    // Given out as an observable, so that outside code can subscribe but cannot send the notice
    // itself.
    engine::rx::Observable<engine::rx::Unit> onPomNormalAnmEnd() const { return _onPomNormalAnmEnd.AsObservable(); }
    // Null until the states have been created, which happens after the manager itself exists; code
    // that looks for it at start-up has to check.
    MiniGameKematomeDrag* stateDrag() const { return _stateDrag.get(); }
    // Compare with stateDrag() to learn whether the drag is still running.
    IState* state() const { return _stateMachine.state(); }
    bool nextTapShown() const { return _nextTapShown; }

    engine::Ref<engine::GameObject> _pomKematome;
    engine::Ref<engine::Animator> _pomKematomeAnimator;
    engine::Ref<engine::GameObject> _pomNormal;
    engine::Ref<engine::Animator> _pomNormalBodyAnimator;
    engine::Ref<engine::Animator> _pomNormalFaceAnimator;
    engine::Ref<TouchInput> _touchInput;
    engine::Ref<MiniGameToyButtonRecognizer> _toyButtonRecognizer;
    engine::Ref<MiniGameToyButtonSE> _toyButtonSE;
    engine::Ref<MiniGameDragSpeedRecorder> _dragSpeedRecorder;
    engine::Ref<engine::Camera> _mainCamera;
    engine::Ref<engine::Animator> _mainCameraAnimator;
    engine::Ref<engine::ParticleSystem> _fxTornado;
    engine::Ref<engine::ParticleSystem> _fxHair;
    engine::Ref<engine::ParticleSystem> _fxLight;
    engine::Ref<engine::ParticleSystem> _fxAppear;
    float _fxLightProgressThreshold = 0.5f;
    // The drag state works on this very object, so values changed during play take effect without
    // restarting the scene.
    MiniGameKematomeDrag::Param _paramStateDrag;
    MiniGameKematomeTransition::Param _paramStateTransition;
    MiniGameKematomeFinish::Param _paramStateFinish;

private:
    void OnScenesLoaded();
    bool BlobAnimatorLive() const;

    StateMachine<IState> _stateMachine;
    // Members are destroyed in reverse order, so the transition goes before the drag state it
    // refers to. Keep this declaration above _stateTransition.
    std::unique_ptr<MiniGameKematomeDrag> _stateDrag;
    std::unique_ptr<MiniGameKematomeTransition> _stateTransition;
    std::unique_ptr<MiniGameKematomeFinish> _stateFinish;
    engine::rx::Subject<engine::rx::Unit> _onPomNormalAnmEnd;
    int _pomNormalAnmEndCount = 0;
    bool _nextTapShown = false;
    engine::Ref<MiniGameToyButtonUI> _uiToyButton;
    engine::Ref<MiniGamePauseButton> _uiPauseButton;
    engine::Ref<NextTapUIView> _uiNextTap;
};
