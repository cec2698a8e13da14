// The stage camera. The camera rig films the stage from its virtual camera, which
// sits at the follow point and aims at the look-at point; the controller moves the
// look-at point (and with it, rigidly, the follow point) once per frame after all
// objects have moved. It follows an ICameraFollowTarget through one of five states.
#pragma once

#include <memory>

#include "engine/anim/animation_curve.h"
#include "engine/core/object.h"
#include "engine/math/vector.h"
#include "engine/rx/subscription.h"
#include "foundation/nu/nu_move.h"
#include "foundation/state_machine.h"
#include "common/player_type.h"
#include "stage/camera/i_camera_follow_target.h"
#include "stage/event/game_camera_hint_area_param.h"
#include "stage/event/game_event_dispatcher.h"
#include "stage/gimmick/value_smoother.h"
#include "stage/gimmick/volume_param.h"

namespace engine {
class Archive;
class Camera;
class CameraBrain;
}  // namespace engine

class GameCameraController : public engine::Component {
public:
    enum class OwnerState : int { Default = 0, Kenobashi = 1, GoalFit = 2, ButtonChange = 3, Null = 4 };

    // Physics layer masks of the ground watch: the floor watch (10, 12, 16, 19, 23),
    // the field (10, 19), enemies (12, 16) and the fallback ground layer 23.
    static constexpr std::uint32_t kFloorWatchMask = 0x891400u;
    static constexpr std::uint32_t kFieldMask = 0x80400u;
    static constexpr std::uint32_t kEnemyMask = 0x11000u;
    static constexpr std::uint32_t kFallbackGroundMask = 0x800000u;

    class CamState : public IState {
    public:
        virtual engine::Vector3 curCamTrg() const = 0;
        void OnFixedUpdate() override {}
    };

    class DefaultState;
    class KenobashiState;
    class GoalFitState;
    class ButtonChangeState;
    class NullState;

    struct GoalFitParam {
        float _toPreFitTime = 1.0f;
        engine::AnimationCurve _toPreFitInterpolateCurve;
        float _toPostFitTime = 1.0f;
        engine::AnimationCurve _toPostFitInterpolateCurve;

        float toPreFitTime() const { return _toPreFitTime; }
        const engine::AnimationCurve& toPreFitInterpolateCurve() const { return _toPreFitInterpolateCurve; }
        float toPostFitTime() const { return _toPostFitTime; }
        const engine::AnimationCurve& toPostFitInterpolateCurve() const { return _toPostFitInterpolateCurve; }
        void Serialize(engine::Archive& ar);
    };

    GameCameraController();
    ~GameCameraController() override;

    // Called once by the stage after the player is ready; Start must have run.
    // The form decides the first state: Normal goes straight to Default, any other
    // form plays the form-change intro first.
    void Initialize(ICameraFollowTarget* followTarget, GameEventDispatcher* gameEvent);
    void Initialize(ICameraFollowTarget* followTarget, GameEventDispatcher* gameEvent, PlayerType pomType);

    void ChangeState(OwnerState s);

    // Keeps the target's view box inside the display frame (vertically); true when
    // camTrg was corrected.
    bool ExecFramingConstraint(engine::Vector3& camTrg) const;
    // The ground height the look-at point should have.
    float CalcIdealY() const;
    // Straight down from (x, y); no caller needs it yet.
    float CalcIdealY(float x, float y) const;
    // Moves cur toward ideal by speed × deltaTime without overshooting.
    static float ToIdealPos(float idealPos, float curPos, float speed, float deltaTime, bool& arrive);
    // The hint areas' look-at offset plus the distance change along the view axis.
    engine::Vector3 CalcSystemCamLookAtOfs() const;
    void SetEnableSmoother(bool on);

    bool isPause() const { return _isPause; }
    void SetPause(bool pause) { _isPause = pause; }
    engine::Vector3 actualLookAt() const;
    engine::Vector3 camLookAt() const { return actualLookAt(); }
    float offsetYFromGround() const { return _offsetYFromGround; }
    OwnerState state() const { return _state; }
    bool enableSmoother() const { return _enableSmoother; }
    float minY() const { return _minY; }
    float camDist() const { return _camDistAnm.value(); }
    engine::Vector3 prevCamMoveVelocity() const { return _prevCamMoveVelocity; }

    void OnWarp(float warpDeltaX);
    void OnDownPlayer(GameEventDispatcher::DownType type);
    void OnCamMoveToGoalFit(engine::Vector3 camTrg);
    void OnEnterCamHintArea(const GameCameraHintAreaParam& param);
    void OnExitCamHintArea(const GameCameraHintAreaParam& param);

    // Scene references, set in the scene or by code that builds the rig.
    void SetLookAt(engine::GameObject* o) { _lookAt = engine::Ref<engine::GameObject>(o); }
    void SetFollow(engine::GameObject* o) { _follow = engine::Ref<engine::GameObject>(o); }
    void SetButtonChangeVirtualCamera(engine::GameObject* o) { _buttonChangeVirtualCamera = engine::Ref<engine::GameObject>(o); }

    void Start() override;
    void LateUpdate() override;
    void OnDestroy() override;
    void Serialize(engine::Archive& ar);

    // Tuning (scene data).
    float _moveSpdY = 10.0f;
    float _moveSpdYOfs = 1.0f;
    float _timeForToMaxSpdAtJumping = 1.0f;
    VolumeParam _volumeParam;
    int _smoothHistoryNum = 4;
    float _flyingEnemyThreshold = 2.0f;
    float _camStateChangeTransitionTime = 0.5f;
    // Seconds the intro waits for the rig's blend back to start before it gives up.
    float _buttonChangeBlendStartWaitTime = 0.5f;
    GoalFitParam _goalFitParam;
    float _swingAddCamDist = 2.0f;
    engine::AnimationCurve _toSwingCamDistAnmCurve;
    float _toSwingCamDistTime = 0.5f;
    engine::AnimationCurve _toDefaultCamDistAnmCurve;
    float _toDefaultCamDistTime = 0.5f;
    engine::AnimationCurve _camHintInterpolateAnmCurve;

private:
    friend class DefaultState;
    friend class KenobashiState;
    friend class GoalFitState;
    friend class ButtonChangeState;
    friend class NullState;

    // The per-frame step; stops at once while Null or paused.
    void UpdateFrame(float deltaTime);
    void TraceFollow(float deltaTime);
    static const char* StateName(OwnerState s);
    float deltaTime() const;
    engine::Vector3 lookAtPosition() const;
    void SetLookAtPosition(engine::Vector3 p);
    CamState* StateObject(OwnerState s) const;
    engine::CameraBrain* rigBrain() const;
    // An empty curve in the scene data means a straight line.
    static const engine::AnimationCurve* CurveOrLinear(const engine::AnimationCurve& curve);

    bool _isPause = false;
    engine::Ref<engine::GameObject> _lookAt;
    engine::Ref<engine::GameObject> _follow;
    engine::Ref<engine::GameObject> _buttonChangeVirtualCamera;
    engine::Ref<engine::CameraBrain> _rigBrain;
    engine::Vector3 _toCamPosDir;
    ICameraFollowTarget* _followTarget = nullptr;
    GameEventDispatcher* _gameEvent = nullptr;
    float _defaultCamDist = 0.0f;
    bool _systemPause = false;
    bool _enableSmoother = true;
    std::unique_ptr<ValueSmoother> _valueSmootherX, _valueSmootherY, _valueSmootherZ;
    OwnerState _state = OwnerState::Null;
    engine::Vector3 _defaultOffset;
    float _offsetYFromGround = 0.0f;
    float _defaultY = 0.0f;
    float _minY = 0.0f;
    float _ellapsedTimeFromCamStateChange = 0.0f;
    engine::Vector3 _lookAtOnCamStateChange;
    engine::Vector3 _velocityOnCamStateChange;
    engine::Ref<engine::Camera> _camera;
    StateMachine<CamState> _stateMachine;
    std::unique_ptr<DefaultState> _defaultState;
    std::unique_ptr<KenobashiState> _kenobashiState;
    std::unique_ptr<GoalFitState> _goalFitState;
    std::unique_ptr<NullState> _nullState;
    std::unique_ptr<ButtonChangeState> _buttonChange;
    engine::Vector3 _onCamMoveToGoalFitEventArg;
    engine::Vector3 _prevCamMoveVelocity;
    // Once a second of following, a trace line of the look-at point and where Pom is on screen.
    static constexpr float kTraceInterval = 1.0f;
    float _traceElapsed = 0.0f;
    Nu::MoveF _camDistAnm;
    Nu::MoveF _camDistOfsAnm;
    Nu::MoveVector2 _camLookAtOfsAnm;
    bool _started = false;
};
