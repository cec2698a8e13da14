/*
 * Computes one displacement per step from the run speed and, in the air, from the jump integrator.
 * The jump methods all go through StartJump(), and special jumps also start two curve players that
 * scale gravity and horizontal speed. Update() then advances the curves, the integrator and the
 * averaged x step in that order, and leaves the result in _delta.
 */
#include "player/player_move.h"

#include "stage/field/i_player_move_spd_ratio.h"

void PlayerMove::Param::Serialize(engine::Archive& ar) {
    ar("defaultSpdX", defaultSpdX);
    ar("normalJumpSpd", normalJumpSpd);
    ar("swingJumpSpd", swingJumpSpd);
    ar("kenobashiStartJumpSpd", kenobashiStartJumpSpd);
    ar("jumpGravityScale", jumpGravityScale);
    ar("fallSpdLimit", fallSpdLimit);
    ar("swingJumpGravityRatioTime", swingJumpGravityRatioTime);
    ar("swingJumpMoveSpdXRatioTime", swingJumpMoveSpdXRatioTime);
    ar("swingJumpGravityRatio", swingJumpGravityRatio);
    ar("swingJumpMoveSpdXRatio", swingJumpMoveSpdXRatio);
    ar("_explosionJumpSpd", _explosionJumpSpd);
    ar("_explosionJumpGravityRatioTime", _explosionJumpGravityRatioTime);
    ar("_explosionJumpMoveSpdXRatioTime", _explosionJumpMoveSpdXRatioTime);
    ar("_explosionJumpGravityRatio", _explosionJumpGravityRatio);
    ar("_explosionJumpMoveSpdXRatio", _explosionJumpMoveSpdXRatio);
}

void PlayerMove::MoveT::Start(const engine::AnimationCurve& curve, float totalTime) {
    _curve = &curve;
    _totalTime = totalTime;
    _elapsedTime = 0.0f;
    _isBusy = true;
}

void PlayerMove::MoveT::Update(float deltaTime) {
    if (!_isBusy) return;
    _elapsedTime += deltaTime;
    // Reaching the total ends the run: with a total of 0.5, two steps of 0.25 stop it, and t()
    // goes to 1 whatever the curve's last value is.
    _isBusy = _elapsedTime < _totalTime;
}

float PlayerMove::MoveT::t() const {
    // The total is tested before the division below, so a zero-length run gives the neutral factor
    // 1.
    if (!_isBusy || _totalTime <= 0.0f || _curve == nullptr) return 1.0f;
    return _curve->Evaluate(_elapsedTime / _totalTime);
}

PlayerMove::PlayerMove(const Param& param, IPlayerMoveSpdRatio* runMoveSpdRatio,
                       IPlayerMoveSpdRatio* jumpMoveSpdRatio)
    : _param(param), _runMoveSpdRatio(runMoveSpdRatio), _jumpMoveSpdRatio(jumpMoveSpdRatio) {}

void PlayerMove::MoveStart() {
    _isMoving = true;
    // Seeds the average in Update(): at a default speed of 5 and a ratio of 1, the first step
    // covers 5 * dt, where a previous speed of 0 would give 2.5 * dt.
    _prevSpdX = _param.defaultSpdX;
}

void PlayerMove::Update(float deltaTime) {
    // An early return leaves _delta as it was, so delta() still reports the last step during a
    // pause, not zero.
    if (!_isMoving || _pause) return;
    IPlayerMoveSpdRatio* ratio = _jumpMove.isJumping() ? _jumpMoveSpdRatio : _runMoveSpdRatio;
    const float r = ratio != nullptr ? ratio->spdRatio() : 1.0f;
    float spdX = _param.defaultSpdX * r * _playerStatusMoveSpdRatio;
    float dy = 0.0f;
    if (_jumpMove.isJumping()) {
        // Scales the jump clock by the speed relative to the default: 10 against 5 turns a 1/60 s
        // frame into 1/30 s of jump time. The curve factor and _spdRatioX are applied later, so
        // they change the distance covered but not the timing of the arc.
        const float jdt = _spdRatioY * (spdX / _param.defaultSpdX * deltaTime);
        _specialJumpMoveSpdRatio.Update(jdt);
        _specialJumpGravityRatio.Update(jdt);
        // Set after the curves advance and before the integrator runs, so this step uses the
        // current gravity. Once the curve has stopped, its factor is 1 and only _gravityScale
        // remains.
        _jumpMove.set_gravityT(_specialJumpGravityRatio.t() * _gravityScale);
        _jumpMove.Update(jdt);
        dy = _jumpMove.delta();
        spdX *= _specialJumpMoveSpdRatio.t();
    }
    spdX *= _spdRatioX;
    // Averages the speeds of the last and the current step: going from 5 to 10 over 1/60 s moves
    // 0.125.
    const float dx = _enableMoveX ? (_prevSpdX + spdX) * 0.5f * deltaTime : 0.0f;
    _delta = engine::Vector2(dx, dy);
    _prevSpdX = spdX;
}

void PlayerMove::StartJump(float spd) {
    _jumpMove.Start(spd, _param.jumpGravityScale, _param.fallSpdLimit, 0.0f);
    // A gravity scale set during an earlier jump does not carry over; a caller that wants another
    // one must set it after starting the jump.
    _gravityScale = _DefaultGravityScale;
}

void PlayerMove::Jump() { StartJump(_param.normalJumpSpd); }
void PlayerMove::Jump(float jumpSpd) { StartJump(jumpSpd); }
void PlayerMove::OnEnemyStomp() { StartJump(_param.normalJumpSpd * _scaleEnemyStomp); }
void PlayerMove::KenobashiStartJump() { StartJump(_param.kenobashiStartJumpSpd); }

void PlayerMove::SpecialJump(float jumpSpd, const engine::AnimationCurve& gravityRatioCurve,
                             float guravityRatioAnmTime, const engine::AnimationCurve& moveSpdRatioCurve,
                             float moveSpdRatioAnmTime) {
    StartJump(jumpSpd);
    _specialJumpGravityRatio.Stop();
    _specialJumpMoveSpdRatio.Stop();
    _specialJumpGravityRatio.Start(gravityRatioCurve, guravityRatioAnmTime);
    _specialJumpMoveSpdRatio.Start(moveSpdRatioCurve, moveSpdRatioAnmTime);
}

void PlayerMove::ExplosionJump() {
    // The curves passed here belong to the mover's own _param copy, so the pointers kept by the
    // curve players do not depend on the caller's Param.
    SpecialJump(_param._explosionJumpSpd, _param._explosionJumpGravityRatio, _param._explosionJumpGravityRatioTime,
                _param._explosionJumpMoveSpdXRatio, _param._explosionJumpMoveSpdXRatioTime);
}

void PlayerMove::SwingJump() {
    SpecialJump(_param.swingJumpSpd, _param.swingJumpGravityRatio, _param.swingJumpGravityRatioTime,
                _param.swingJumpMoveSpdXRatio, _param.swingJumpMoveSpdXRatioTime);
}

void PlayerMove::OnLanding() {
    // StartJump() does not touch the curve players, so without these stops a plain jump after
    // landing could still be bent by an unfinished special jump.
    _specialJumpGravityRatio.Stop();
    _specialJumpMoveSpdRatio.Stop();
    _jumpMove.Stop();
}

void PlayerMove::OnHitCeiling() {
    // Only a rising jump is turned; a ceiling contact during a fall leaves the velocity alone.
    if (_jumpMove.velocity() > 0.0f) _jumpMove.StartForcedFall();
}

void PlayerMove::OnFallingStart() {
    _jumpMove.StartFreeFall(_param.jumpGravityScale, _param.fallSpdLimit, 0.0f);
    _gravityScale = _DefaultGravityScale;
}

void PlayerMove::OnDamageDownFallingStart() {
    OnFallingStart();
    _enableMoveX = false;
}

float PlayerMove::CalcLandingMoveSpdX() const { return runMoveSpdXRaw() * _playerStatusMoveSpdRatio; }

// Uses the run ratio even in the air and leaves out the status ratio, which CalcLandingMoveSpdX()
// adds; a null ratio counts as 1.
float PlayerMove::runMoveSpdXRaw() const {
    const float r = _runMoveSpdRatio != nullptr ? _runMoveSpdRatio->spdRatio() : 1.0f;
    return _param.defaultSpdX * r;
}
