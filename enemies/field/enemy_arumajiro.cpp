/*
 * Drives a field enemy that waits until the stage reports it in range, starts up, then rolls along
 * and bounces off the field. Update runs the states from Wait through SpinBegin to Spin;
 * OnCollisionEnter2D switches to Bounce, and Update returns to Spin when the bounce animation is
 * over. Damage leads to Stay or Down, in which Update moves nothing, and OnRelocate starts again
 * at Wait. The state names passed to the two animators must exist in their controllers.
 */
#include "enemies/field/enemy_arumajiro.h"

#include <cmath>

#include "engine/core/serialization.h"
#include "engine/math/mathf.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/rigidbody_2d.h"
#include "stage/gimmick/gravity_time_scaler.h"
#include "stage/manager/stage_manager.h"

namespace {
constexpr int kFieldLayer = 10;
// The circumference of a ball of radius 0.32.
constexpr float kDefaultCircumference = 2.0106194f;
}  // namespace

void EnemyArumajiroParam::Serialize(engine::Archive& ar) {
    ar("_moveBeginLengthCustom", _moveBeginLengthCustom);
    ar("_moveBeginLength", _moveBeginLength);
    ar("_moveSpeed", _moveSpeed);
}

void EnemyArumajiro::Serialize(engine::Archive& ar) {
    RosterFieldEnemy::Serialize(ar);
    ar("_param", _paramPath);
    ar("_stayAnimator", _stayAnimator);
    ar("_spinAnimator", _spinAnimator);
    ar("_spinRotateTransform", _spinRotateTransform);
}

void EnemyArumajiro::OnCreate() {
    _param = LoadParam<EnemyArumajiroParam>(_paramPath);
    // Taken before anything moves the enemy; OnRelocate puts it back here, relative to its parent.
    _initLocalPos = transform().localPosition();
    SetupBasicBehavior();
}

void EnemyArumajiro::Start() {
    _basicBehavior.Start();
    if (auto* circle = GetComponent<engine::CircleCollider2D>()) {
        // Spin divides by this length to turn distance into rotation.
        _circumferenceLength = 2.0f * circle->radius() * 3.1415927f;
    } else {
        _circumferenceLength = kDefaultCircumference;
    }
    _gravityTimeScaler = GetComponent<GravityTimeScaler>();
    if (GravityTimeScaler* g = _gravityTimeScaler.Get()) {
        if (StageManager* s = Stage()) g->set_timeScale(s->playerSpecialMoveSpdRatio());
    }
}

float EnemyArumajiro::moveLength() const {
    StageManager* s = Stage();
    const float ratio = s != nullptr ? s->playerSpecialMoveSpdRatio() : 1.0f;
    // Distance for this frame: speed 2, frame time 0.02 and ratio 0.5 give 0.02 units. Without a
    // parameter asset it is 0.
    return (_param != nullptr ? _param->moveSpeed() : 0.0f) * frameTime() * ratio;
}

bool EnemyArumajiro::InState(engine::Animator* a, const char* state) {
    return a != nullptr && a->GetCurrentStateInfo(0).IsName(state);
}

void EnemyArumajiro::Update() {
    StageManager* stage = Stage();
    const float d = spinSign();
    switch (_state) {
        case State::Wait:
            // Without parameters or a stage the enemy keeps waiting.
            if (_param != nullptr && stage != nullptr &&
                stage->IsInsideOfRightRange(transform().position().x, _param->moveBeginLength())) {
                if (engine::Animator* a = _stayAnimator.Get()) a->Play("MoveBegin", 0);
                _state = State::SpinBegin;
            }
            break;
        case State::SpinBegin:
            // The code plays MoveBegin and waits for the controller to reach Move by itself, so
            // rolling starts only after that animation.
            if (InState(_stayAnimator.Get(), "Move")) {
                if (engine::Animator* a = _spinAnimator.Get()) a->Play("MoveBegin", 0);
                _spinDir = false;
                _state = State::Spin;
            }
            break;
        case State::Spin: {
            const float l = moveLength();
            transform().SetPosition(transform().position() + engine::Vector3{l * d, 0.0f, 0.0f});
            if (engine::GameObject* spin = _spinRotateTransform.Get()) {
                // Rolls without slipping: one circumference travelled is a full turn. With the
                // default 2.0106 and l = 0.20106 the angle is 36 degrees, negative when d is 1.
                const float deg = -(l / _circumferenceLength * 360.0f) * d;
                spin->transform().SetLocalRotation(
                    spin->transform().localRotation() *
                    engine::Quaternion::AngleAxis(deg, engine::Vector3{0.0f, 0.0f, 1.0f}));
            }
            break;
        }
        case State::Bounce:
            transform().SetPosition(transform().position() + engine::Vector3{moveLength() * d, 0.0f, 0.0f});
            // The first Bounce update skips this check, because the animator may still report the
            // Move state from before Play, which would end the bounce at once.
            if (!_animaPlayWait && InState(_spinAnimator.Get(), "Move")) {
                if (engine::Animator* a = _stayAnimator.Get()) a->Play("Move", 0);
                _state = State::Spin;
            }
            _animaPlayWait = false;
            break;
        case State::Stay:
        case State::Down: break;
    }
    if (GravityTimeScaler* g = _gravityTimeScaler.Get()) {
        // Refreshed every frame so that gravity follows the same ratio as the rolling speed.
        if (stage != nullptr) g->set_timeScale(stage->playerSpecialMoveSpdRatio());
    }
}

void EnemyArumajiro::OnCollisionEnter2D(const engine::Collision2D& collision) {
    if (_state == State::Wait || _state == State::Stay) return;
    if (collision.gameObject == nullptr || collision.gameObject->layer() != kFieldLayer) return;
    for (const engine::ContactPoint2D& c : collision.contacts) {
        // A side contact sets the direction from the normal: x of 1 makes _spinDir true, -1 makes
        // it false. A floor contact keeps the direction. A slanted normal such as (0.7, 0.7)
        // matches neither branch and causes no bounce.
        if (engine::Mathf::Approximately(std::fabs(c.normal.x), 1.0f)) {
            _spinDir = c.normal.x > 0.0f;
            Bounce("ScaleSide");
        } else if (engine::Mathf::Approximately(c.normal.y, 1.0f)) {
            Bounce("ScaleLength");
        }
    }
}

void EnemyArumajiro::Bounce(const char* animation) {
    if (engine::GameObject* spin = _spinRotateTransform.Get()) {
        // Clears the accumulated roll so that the bounce animation starts from an unrotated ball.
        spin->transform().SetRotation(engine::Quaternion::identity());
    }
    if (engine::Animator* a = _spinAnimator.Get()) a->Play(animation, 0);
    _state = State::Bounce;
    _animaPlayWait = true;
}

void EnemyArumajiro::OnTriggerEnterContact(engine::Collider2D& other) {
    ContactRule(other);
    // Runs after ContactRule, so the body ends up simulated whatever the rule did to it.
    if (engine::Rigidbody2D* body = rigidbody()) body->SetSimulated(true);
}

void EnemyArumajiro::OnReceiveDamage(bool down, DamageType damageType) {
    _basicBehavior.OnReceiveDamage(down, damageType);
    _state = down ? State::Down : State::Stay;
}

void EnemyArumajiro::OnAttack(const OnAttackParam& param) {
    // While rolling, the basic attack reaction is skipped: the animators just learn whether the
    // player went down, and the roll goes on.
    if (_state != State::Spin) {
        _basicBehavior.OnAttack(param);
        return;
    }
    for (const auto& ref : _basicBehavior.anim()) {
        if (engine::Animator* a = ref.Get()) a->SetBool("DownPlayer", param.playerDown);
    }
}

void EnemyArumajiro::OnRelocate() {
    transform().SetLocalPosition(_initLocalPos);
    _basicBehavior.OnRelocate();
    _state = State::Wait;
}
