// PlayerMove: the auto-run mover. Each step turns the frame time into one
// displacement: x along the ground direction, y from the jump integrator. While
// in the air the integrator's clock runs in proportion to the base run speed, so
// every jump has the same shape over the ground at every speed. Special jumps
// bend the arc with a gravity curve and a speed curve on that same clock.
// It holds no position: the owner applies `delta` through the field sweep and
// reports landings, ceilings and fall starts back.
#pragma once

#include "engine/anim/animation_curve.h"
#include "engine/assets/curve_field.h"
#include "engine/core/serialization.h"
#include "engine/math/vector.h"
#include "player/jump_move.h"

class IPlayerMoveSpdRatio;

class PlayerMove {
public:
    struct Param {
        float defaultSpdX = 0.0f;
        float normalJumpSpd = 0.0f;
        float swingJumpSpd = 0.0f;
        float kenobashiStartJumpSpd = 0.0f;
        float jumpGravityScale = 0.0f;
        float fallSpdLimit = 0.0f;
        float swingJumpGravityRatioTime = 0.0f;
        float swingJumpMoveSpdXRatioTime = 0.0f;
        engine::AnimationCurve swingJumpGravityRatio;
        engine::AnimationCurve swingJumpMoveSpdXRatio;
        float _explosionJumpSpd = 0.0f;
        float _explosionJumpGravityRatioTime = 0.0f;
        float _explosionJumpMoveSpdXRatioTime = 0.0f;
        engine::AnimationCurve _explosionJumpGravityRatio;
        engine::AnimationCurve _explosionJumpMoveSpdXRatio;

        void Serialize(engine::Archive& ar);
    };

    // One curve player: its value is the curve at elapsed / total while busy and
    // exactly 1 once it has stopped. The curve is held by reference: it belongs to
    // a tuning asset or the mover's parameters and outlives the run.
    class MoveT {
    public:
        void Start(const engine::AnimationCurve& curve, float totalTime);
        void Start(const engine::AnimationCurve&& curve, float totalTime) = delete;
        void Update(float deltaTime);
        void Stop() { _isBusy = false; }
        float t() const;
        bool isBusy() const { return _isBusy; }

    private:
        bool _isBusy = false;
        float _totalTime = 0.0f;
        float _elapsedTime = 0.0f;
        const engine::AnimationCurve* _curve = nullptr;
    };

    static constexpr float _DefaultGravityScale = 1.0f;
    static constexpr float _DefaultUpspdLimitAtMinusGravity = 0.0f;

    // The ratios are not owned and must outlive the mover.
    PlayerMove(const Param& param, IPlayerMoveSpdRatio* runMoveSpdRatio, IPlayerMoveSpdRatio* jumpMoveSpdRatio);

    void MoveStart();
    void Update(float deltaTime);

    void Jump();
    void Jump(float jumpSpd);
    void OnEnemyStomp();
    void KenobashiStartJump();
    void SpecialJump(float jumpSpd, const engine::AnimationCurve& gravityRatioCurve, float guravityRatioAnmTime,
                     const engine::AnimationCurve& moveSpdRatioCurve, float moveSpdRatioAnmTime);
    void ExplosionJump();
    void SwingJump();
    void OnLanding();
    void OnHitCeiling();
    void OnFallingStart();
    void OnDamageDownFallingStart();
    void ResetGravityScale() { _gravityScale = _DefaultGravityScale; }
    void ResetUpSpdLimitAtMinusGravity() { _jumpMove.set_upSpdLimit(_DefaultUpspdLimitAtMinusGravity); }

    // defaultSpdX x run ratio x status ratio: the ground speed now.
    float CalcLandingMoveSpdX() const;
    float runMoveSpdXRaw() const;

    engine::Vector2 delta() const { return _delta; }
    bool isMoving() const { return _isMoving; }
    bool pause() const { return _pause; }
    void set_pause(bool v) { _pause = v; }
    bool isJumping() const { return _jumpMove.isJumping(); }
    bool isRisingJumping() const { return _jumpMove.isJumping() && _jumpMove.velocity() >= 0.0f; }
    bool isFallingJumping() const { return _jumpMove.isJumping() && _jumpMove.velocity() < 0.0f; }
    bool isFreeFallJumping() const { return _jumpMove.isFreeFallJumping(); }
    Param param() const { return _param; }
    float playerStatusMoveSpdRatio() const { return _playerStatusMoveSpdRatio; }
    void set_playerStatusMoveSpdRatio(float v) { _playerStatusMoveSpdRatio = v; }
    float spdRatioX() const { return _spdRatioX; }
    void set_spdRatioX(float v) { _spdRatioX = v; }
    float spdRatioY() const { return _spdRatioY; }
    void set_spdRatioY(float v) { _spdRatioY = v; }
    float gravityScale() const { return _gravityScale; }
    void set_gravityScale(float v) { _gravityScale = v; }
    float upSpdLimitAtMinusGravity() const { return _jumpMove.upSpdLimit(); }
    void set_upSpdLimitAtMinusGravity(float v) { _jumpMove.set_upSpdLimit(v); }
    void set_scaleEnemyStomp(float v) { _scaleEnemyStomp = v; }
    float verticalVelocity() const { return _jumpMove.velocity(); }

private:
    void StartJump(float spd);

    engine::Vector2 _delta;
    bool _isMoving = false;
    bool _pause = false;
    float _playerStatusMoveSpdRatio = 1.0f;
    float _spdRatioX = 1.0f;
    float _spdRatioY = 1.0f;
    float _gravityScale = _DefaultGravityScale;
    Param _param;
    IPlayerMoveSpdRatio* _runMoveSpdRatio;
    IPlayerMoveSpdRatio* _jumpMoveSpdRatio;
    float _prevSpdX = 0.0f;
    JumpMove _jumpMove;
    bool _enableMoveX = true;
    MoveT _specialJumpGravityRatio;
    MoveT _specialJumpMoveSpdRatio;
    float _scaleEnemyStomp = 1.0f;
};
