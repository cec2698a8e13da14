// The states of GameCameraController. Each holds its owner and answers the
// look-at point it wants this frame.
#pragma once

#include "stage/camera/game_camera_controller.h"

// Follows the player on the ground and in jumps: the height is held while rising and moved towards
// the ideal height otherwise.
class GameCameraController::DefaultState final : public CamState {
public:
    explicit DefaultState(GameCameraController& owner) : _owner(owner) {}
    engine::Vector3 curCamTrg() const override { return _actualCamTrg; }
    void OnEntry() override;
    void OnExit() override {}
    void OnUpdate() override;

private:
    GameCameraController& _owner;
    float _idealY = 0.0f;
    // The followed point before the system camera offset; the next frame's height step starts from
    // it.
    engine::Vector3 _curCamTrg;
    engine::Vector3 _actualCamTrg;
    // Seconds since the fall began, compared with _timeForToMaxSpdAtJumping; it stops growing once
    // it reaches that.
    float _fallTime = 0.0f;
    bool _prevIsFalling = false;
};

// Follows the player on a hair-line target, with rules chosen by the kind of target seen on entry.
// It lasts until the player is both released and landed.
class GameCameraController::KenobashiState final : public CamState {
public:
    explicit KenobashiState(GameCameraController& owner) : _owner(owner) {}
    engine::Vector3 curCamTrg() const override { return _actualCamTrg; }
    void OnEntry() override;
    void OnExit() override;
    void OnUpdate() override;

private:
    GameCameraController& _owner;
    engine::Vector3 _curCamTrg;
    engine::Vector3 _actualCamTrg;
    float _idealY = 0.0f;
    bool _enableFramingConstraint = false;
    bool _waitPlayerMoveForNormalPole = false;
    KenobashiTargetType _targetType = KenobashiTargetType::Hook;
    // Borrowed, not owned; set on entry and cleared on exit.
    ICameraKenobashiTarget* _kenobashiTarget = nullptr;
    engine::rx::Subscription _onPolePullDisposer;
};

// Moves the view to the goal position, then to the post-fit position when that event comes. It
// never asks for another state itself.
class GameCameraController::GoalFitState final : public CamState {
public:
    // A position tween along a curve.
    class PosAnm {
    public:
        void Start(engine::Vector3 from, engine::Vector3 to, const engine::AnimationCurve* curve, float time);
        engine::Vector3 Update(float deltaTime);
        bool isBusy() const { return _isBusy; }

    private:
        engine::Vector3 _from;
        engine::Vector3 _to;
        float _curTime = 0.0f;
        float _anmTime = 0.0f;
        bool _isBusy = false;
        // Kept as a bare pointer, so the curve must outlive the tween; null means linear.
        const engine::AnimationCurve* _interpolateCurve = nullptr;
    };

    explicit GoalFitState(GameCameraController& owner) : _owner(owner) {}
    engine::Vector3 curCamTrg() const override { return _curCamTrg; }
    void OnEntry() override;
    void OnExit() override;
    void OnUpdate() override;

private:
    GameCameraController& _owner;
    engine::Vector3 _curCamTrg;
    engine::rx::Subscription _onFitEventDisposer;
    PosAnm _posAnm;
};

// Keeps the look-at point still while the intro camera shows, and hands over to the default state
// after the blend back.
class GameCameraController::ButtonChangeState final : public CamState {
public:
    enum class State : int { WaitGoToGameCame = 0, WaitBlendingStart = 1, WaitBlendingComplete = 2 };

    explicit ButtonChangeState(GameCameraController& owner) : _owner(owner) {}
    engine::Vector3 curCamTrg() const override { return _curCamTrg; }
    void OnEntry() override;
    void OnExit() override;
    void OnUpdate() override;
    State state() const { return _state; }

private:
    GameCameraController& _owner;
    engine::Vector3 _curCamTrg;
    engine::rx::Subscription _eventDisposer;
    State _state = State::WaitGoToGameCame;
    float _blendStartWait = 0.0f;
};

// Freezes the view: the point is taken once on entry and OnUpdate leaves it alone.
class GameCameraController::NullState final : public CamState {
public:
    explicit NullState(GameCameraController& owner) : _owner(owner) {}
    engine::Vector3 curCamTrg() const override { return _curCamTrg; }
    void OnEntry() override { _curCamTrg = _owner.lookAtPosition(); }
    void OnExit() override {}
    void OnUpdate() override {}

private:
    GameCameraController& _owner;
    engine::Vector3 _curCamTrg;
};
