/*
 * Runs a frog that jumps by curve, with its animation and routines taking turns. Animation markers
 * report states to SetAnimationState, BeginState starts the routine for a state, and the routines
 * play the next animation. Jump moves the body through Sweep and switches the spikes and the stomp
 * ratio on the way; Fall takes over when a hit interrupts a jump in the air. Start has to fill in
 * _param before a routine runs, because the routines read it without a null check.
 */
#include "enemies/field/enemy_fighting_frog.h"

#include <cmath>
#include <utility>

#include "enemies/damage/i_battle_player.h"
#include "enemies/field/field_capsule.h"
#include "engine/anim/animator.h"
#include "engine/assets/curve_field.h"
#include "engine/core/serialization.h"
#include "engine/core/world.h"
#include "engine/physics/rigidbody_2d.h"
#include "player/collision/field_collision.h"
#include "stage/manager/stage_manager.h"

using State = EnemyFightingFrog::State;

void EnemyFightingFrogParam::Serialize(engine::Archive& ar) {
    ar("_startDistance", _startDistance);
    ar("_jumpIntervalSec", _jumpIntervalSec);
    ar("_jumpSignSec", _jumpSignSec);
    ar("_jumpCurve", _jumpCurve);
    ar("_jumpHigh", _jumpHigh);
    ar("_jumpDuration", _jumpDuration);
    ar("_fallingCurve", _fallingCurve);
    ar("_speedRatioMin", _speedRatioMin);
}

void EnemyFightingFrog::Serialize(engine::Archive& ar) {
    RosterFieldEnemy::Serialize(ar);
    ar("_param", _paramPath);
    ar("_fieldHitCollider", _fieldHitCollider);
    ar("_stompRatioYJumping", _stompRatioYJumping);
}

void EnemyFightingFrog::OnCreate() {
    _param = LoadParam<EnemyFightingFrogParam>(_paramPath);
    SetupBasicBehavior();
}

void EnemyFightingFrog::Start() {
    LoadSoundBank();
    _basicBehavior.Start();
    if (engine::CapsuleCollider2D* c = _fieldHitCollider.Get()) _fieldCollider.SetLocalCapsule(FieldCapsuleOf(*c));
    if (engine::Animator* a = firstAnim()) a->SetBool("IsFloating", false);
    // Kept so that Jump can restore the normal ratio on landing after using _stompRatioYJumping in
    // the air.
    _stompRatioYBase = _basicBehavior.stompRatioY();
    // Without tuning every value is zero.
    if (_param == nullptr) _param = &_zeroParam;
    // The first jump's routine is made now (suspended), so starting it in play allocates nothing.
    _preparedJump = Jump();
    _started = true;
    // A state the animation reported before the first frame begins now.
    BeginState();
}

engine::Animator* EnemyFightingFrog::firstAnim() const {
    return _basicBehavior.anim().empty() ? nullptr : _basicBehavior.anim()[0].Get();
}

void EnemyFightingFrog::Play(const char* state) {
    if (engine::Animator* a = firstAnim()) a->Play(state, 0);
}

float EnemyFightingFrog::speedRatio() const {
    StageManager* stage = Stage();
    const float r = stage != nullptr ? stage->playerMoveSpdRatio() : 1.0f;
    const float min = _param != nullptr ? _param->_speedRatioMin : 0.0f;
    return r > min ? r : min;
}

void EnemyFightingFrog::Update() {
    if (engine::Animator* a = firstAnim()) a->SetSpeed(speedRatio());
}

void EnemyFightingFrog::SetAnimationState(State state) {
    // Jump plays the animations that belong to these three states itself, so their reports must
    // not stop it in mid-air. Any other state ends the running routine.
    if (state != State::JumpUp && state != State::JumpDown && state != State::JumpLand) {
        if (_activeCoroutine.id != 0) world().StopRoutine(_activeCoroutine);
        _activeCoroutine = {};
    }
    OnSetAnimationState(state);
}

void EnemyFightingFrog::OnSetAnimationState(State state) {
    // BeginState needs the state before this one to tell the two kinds of Standby apart, so it is
    // saved before being overwritten.
    _prevState = _state;
    _state = state;
    BeginState();
}

void EnemyFightingFrog::BeginState() {
    if (_isDone || _state == State::Initalize || !_started) return;
    switch (_state) {
        case State::JumpSign: StartActive(_preparedJump.valid() ? std::move(_preparedJump) : Jump()); break;
        case State::Standby:
            // Standby straight after Initalize waits for the player to come near; after any other
            // state it waits a fixed time.
            if (_prevState == State::Initalize)
                StartActive(Approach());
            else
                StartActive(Interval());
            break;
        default: _isDone = true; break;
    }
}

void EnemyFightingFrog::StartActive(engine::Routine routine) {
    _activeCoroutine = world().StartRoutine(this, std::move(routine));
}

engine::Routine EnemyFightingFrog::Approach() {
    for (;;) {
        StageManager* stage = Stage();
        engine::Rigidbody2D* body = rigidbody();
        const float x = body != nullptr ? body->position().x : transform().position().x;
        // The distance is horizontal and counts on both sides of the frog. With zero tuning it is
        // met only when both x values are equal.
        if (stage != nullptr && std::fabs(x - stage->playerPosition().x) <= _param->_startDistance) {
            Play("JumpSign");
            co_return;
        }
        co_await engine::NextFrame();
    }
}

engine::Routine EnemyFightingFrog::Interval() {
    co_await engine::WaitSeconds(_param->_jumpIntervalSec);
    Play("JumpSign");
}

// Moves the frog by one frame's displacement, not by a speed, so callers must already have allowed
// for the frame time. The hit test may shorten the move, and its resulting position goes to both
// transform and body.
bool EnemyFightingFrog::Sweep(engine::Vector2 move) {
    const engine::Vector3 p = transform().position();
    Nu::Math::Capsule2D capsule = _fieldCollider.localCapsule();
    capsule.st = capsule.st + engine::Vector2{p.x, p.y};
    capsule.ed = capsule.ed + engine::Vector2{p.x, p.y};
    FieldCollision::ObjectHitTestResult result;
    FieldCollision::ObjectHitTest(result, capsule, move, {p.x, p.y}, true, true, -1.0f);
    transform().SetPosition({result.newPos.x, result.newPos.y, 0.0f});
    if (engine::Rigidbody2D* body = rigidbody()) body->SetPosition(result.newPos);
    return result.onLanding;
}

engine::Routine EnemyFightingFrog::Jump() {
    co_await engine::WaitSeconds(_param->_jumpSignSec);
    if (engine::Animator* a = firstAnim()) a->SetBool("IsFloating", true);
    Play("JumpStart");
    SetAttribute(EnemyCollisionTester::Attribute::TogeUp);
    _basicBehavior.SetStompRatioY(_stompRatioYJumping);
    float key = 0.0f;
    // Read after the sign wait, so the curve is measured from where the frog actually takes off.
    const float startY = transform().position().y;
    engine::Vector2 move{0.0f, 0.0f};
    bool rising = true;
    co_await engine::NextFrame();
    for (;;) {
        // key is the progress along the curve. With a frame of 0.02, speed ratio 1.25 and duration
        // 0.5 it grows by 0.05 a frame. Once it reaches 1 the curve is no longer read and the last
        // move repeats until the frog lands.
        if (key < 1.0f) {
            // A zero duration jumps at once to the curve's end.
            key = _param->_jumpDuration > 0.0f ? key + frameTime() * speedRatio() / _param->_jumpDuration : 1.0f;
            // The step from the present height to the curve's height. With start 0 and _jumpHigh
            // 2, curve values 0.5, 0.9 and 0.85 aim at 1.0, 1.8 and 1.7, giving steps of 1.0, 0.8
            // and -0.1 if nothing blocks the way; the third one ends the rise.
            const float dy = startY + _param->_jumpCurve.Evaluate(key) * _param->_jumpHigh - transform().position().y;
            if (rising) {
                move.y = dy;
                rising = dy > 0.0f;
                if (!rising) {
                    Play("JumpDownLoop");
                    // The spikes go in at the top of the jump, so on the way down the frog has its
                    // normal attribute.
                    SetAttribute(EnemyCollisionTester::Attribute::Normal);
                }
            } else if (dy < move.y) {
                move.y = dy;
            }
        }
        if (Sweep(move)) {
            _basicBehavior.SetStompRatioY(_stompRatioYBase);
            if (engine::Animator* a = firstAnim()) a->SetBool("IsFloating", false);
            Play("JumpLand");
            co_return;
        }
        co_await engine::NextFrame();
    }
}

// Brings the frog down after Jump has been stopped in the air. It starts from a standstill and
// accepts only downward steps, so it does not carry on the rise.
engine::Routine EnemyFightingFrog::Fall() {
    if (engine::Animator* a = firstAnim()) a->SetBool("IsFloating", true);
    float key = 0.0f;
    const float startY = transform().position().y;
    engine::Vector2 move{0.0f, 0.0f};
    co_await engine::NextFrame();
    for (;;) {
        if (key < 1.0f) {
            key += frameTime() * speedRatio();
            // Unlike the jump, the curve value is used directly as a height offset and key has no
            // duration: at speed ratio 1 it reaches 1 after one unit of frame time. A curve value
            // of -0.3 on the first step moves the frog down by 0.3.
            const float dy = startY + _param->_fallingCurve.Evaluate(key) - transform().position().y;
            if (dy < move.y) move.y = dy;
        }
        if (Sweep(move)) {
            if (engine::Animator* a = firstAnim()) a->SetBool("IsFloating", false);
            co_return;
        }
        co_await engine::NextFrame();
    }
}

void EnemyFightingFrog::OnReceiveDamage(bool down, DamageType damageType) {
    // A hit may stop Jump before it reaches the line that takes the spikes in, so they are taken
    // in here first.
    SetAttribute(EnemyCollisionTester::Attribute::Normal);
    _basicBehavior.OnReceiveDamage(down, damageType);
    if (damageType == DamageType::Stomp && (_state == State::JumpUp || _state == State::JumpDown)) {
        // Jump must be stopped before Fall starts, or both would move the frog in the same frame.
        if (_activeCoroutine.id != 0) world().StopRoutine(_activeCoroutine);
        _activeCoroutine = {};
        world().StartRoutine(this, Fall());
    }
}

void EnemyFightingFrog::OnAttack(const OnAttackParam& param) {
    SetAttribute(EnemyCollisionTester::Attribute::Normal);
    // These contacts return before _basicBehavior sees them, so the jump goes on: a stomp while
    // rising, a push from below while falling, and some side contacts while falling.
    if (_state == State::JumpUp && param.playerApproach == DamageTester::PlayerApproach::Stomp) return;
    if (_state == State::JumpDown && param.playerApproach == DamageTester::PlayerApproach::PushUp) return;
    if (_state == State::JumpDown && param.playerApproach == DamageTester::PlayerApproach::Side) {
        IBattlePlayer* p = _basicBehavior.player();
        // A side contact is ignored only if it is the player's body collider and the player's feet
        // are lower than the frog's: feet at 0.4 against 1.0 are ignored, feet at 1.2 are not.
        if (p != nullptr && p->CompareBodyCollision(param.playerCollider) && p->footPos().y < footPosY()) return;
    }
    _basicBehavior.OnAttack(param);
    if (_state == State::JumpUp || _state == State::JumpDown) {
        if (_activeCoroutine.id != 0) world().StopRoutine(_activeCoroutine);
        _activeCoroutine = {};
        world().StartRoutine(this, Fall());
    }
}

void EnemyFightingFrog::OnRelocate() {
    _basicBehavior.OnRelocate();
    _isDone = false;
    // Stops the running routine and leaves Initalize as the state, so the next Standby waits for
    // the player's approach again.
    SetAnimationState(State::Initalize);
}

void EnemyFightingFrogStateBehaviour::OnStateEnter(engine::Animator& animator, const engine::AnimatorStateNotice&) {
    if (EnemyFightingFrog* frog = animator.gameObject().GetComponentInParent<EnemyFightingFrog>()) {
        frog->SetAnimationState(_newState);
    }
}
