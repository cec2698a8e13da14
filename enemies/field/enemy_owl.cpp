/*
 * Flies an owl round a circle whose angle follows Pom's x instead of time. Animation markers and
 * IdleRoutine both report states through SetAnimationState, which ends the running routine before
 * BeginState starts the next. Standby waits for Pom to come near, Moving flies, and other later
 * states finish the owl and its group. _isDone then keeps new states from beginning until
 * OnRelocate clears it.
 */
#include "enemies/field/enemy_owl.h"

#include <cmath>
#include <numbers>

#include "engine/anim/animator.h"
#include "engine/core/serialization.h"
#include "engine/core/world.h"
#include "engine/physics/rigidbody_2d.h"
#include "foundation/sound/sound_player.h"
#include "stage/manager/stage_manager.h"

using State = EnemyOwl::State;

void EnemyOwlParam::Serialize(engine::Archive& ar) {
    ar("_startDistance", _startDistance);
    ar("_contactOffsetX", _contactOffsetX);
    ar("_contactAngle", _contactAngle);
    ar("_circularMotionRadius", _circularMotionRadius);
    ar("_circularMotionSpeed", _circularMotionSpeed);
    ar("_isClockwise", _isClockwise);
}

// At distance 0 the result is _contactAngle. With angle 90, speed 30 and _isClockwise set,
// distances 2, 1 and 0 give 30, 60 and 90 degrees.
float EnemyOwlParam::AngleAt(float d) const {
    const float turnRate = _circularMotionSpeed * (_isClockwise ? 1.0f : -1.0f);
    return std::fmod(_contactAngle - d * turnRate, 360.0f);
}

void EnemyOwl::Serialize(engine::Archive& ar) {
    RosterFieldEnemy::Serialize(ar);
    ar("_param", _paramPath);
    ar("_groupNumber", _groupNumber);
}

void EnemyOwl::OnCreate() {
    _param = LoadParam<EnemyOwlParam>(_paramPath);
    SetupBasicBehavior();
}

void EnemyOwl::Start() {
    LoadSoundBank();
    _basicBehavior.Start();
    // A negative group number means the owl has no siblings and ends alone.
    if (_siblingsList.empty() && _groupNumber >= 0) FindSiblings();
    _started = true;
    // A state the animation reported before the first frame begins now.
    if (!_isDone) BeginState(_pendingPrevious);
}

void EnemyOwl::FindSiblings() {
    std::vector<EnemyOwl*> owls;
    if (engine::Transform* parent = transform().parent()) {
        owls = parent->gameObject().GetComponentsInChildren<EnemyOwl>();
    } else {
        // Owls at the top of a scene share the scene as their parent.
        for (EnemyOwl* o : world().FindObjectsOfType<EnemyOwl>()) {
            if (o->transform().parent() == nullptr && o->gameObject().scene() == gameObject().scene() &&
                o->gameObject().activeInHierarchy()) {
                owls.push_back(o);
            }
        }
    }
    for (EnemyOwl* o : owls) {
        if (o != this && o->_groupNumber == _groupNumber) _siblingsList.emplace_back(o);
    }
}

void EnemyOwl::SetAnimationState(State state) {
    // The old routine and its sound must end before the new state begins, because BeginState
    // stores the next routine in the same handle. This also runs for a finished owl, so a
    // sibling's Done stops a flight.
    if (_activeCoroutine && world().IsRoutineRunning(_activeCoroutine)) {
        world().StopRoutine(_activeCoroutine);
        _activeCoroutine = {};
        _soundWalk.Stop();
        _soundWalk.Reset();
    }
    OnSetAnimationState(state);
}

void EnemyOwl::OnSetAnimationState(State state) {
    const State previous = _state;
    _state = state;
    if (_isDone) return;
    if (!_started) {
        // _state already holds the new value, so the one before it is kept for Start, where
        // BeginState needs it to tell a first Standby from a later one.
        _pendingPrevious = previous;
        return;
    }
    BeginState(previous);
}

void EnemyOwl::BeginState(State previous) {
    switch (_state) {
        case State::Initalize: return;
        case State::Standby:
            if (previous == State::Initalize) {
                // The routine may write Moving in its first step, which makes the flight the
                // active routine: keep that handle then.
                const engine::RoutineHandle h = world().StartRoutine(this, IdleRoutine());
                if (_state == State::Standby && world().IsRoutineRunning(h)) _activeCoroutine = h;
                return;
            }
            break;
        case State::Moving: _activeCoroutine = world().StartRoutine(this, MovingRoutine()); return;
        default: break;
    }
    // Must be set before the loop: each sibling passes Done back to this owl, and the flag is what
    // stops the two from calling each other endlessly.
    _isDone = true;
    for (const engine::Ref<EnemyOwl>& ref : _siblingsList) {
        if (EnemyOwl* sibling = ref.Get()) sibling->SetAnimationState(State::Done);
    }
}

engine::Routine EnemyOwl::IdleRoutine() {
    for (;;) {
        StageManager* stage = Stage();
        if (stage != nullptr && _param != nullptr &&
            std::fabs(transform().position().x - stage->playerPosition().x) <= _param->_startDistance) {
            SetAnimationState(State::Moving);
            co_return;
        }
        co_await engine::NextFrame();
    }
}

engine::Routine EnemyOwl::MovingRoutine() {
    _soundWalk = SoundPlayer::PlayAt("SE_E_Owl_Move", transform().position());
    // The place where the flight begins becomes the centre of the circle, so it is read once,
    // before the loop moves the owl.
    _centre = transform().position();
    const float contactX = _centre.x - (_param != nullptr ? _param->_contactOffsetX : 0.0f);
    const float radius = _param != nullptr ? _param->_circularMotionRadius : 0.0f;
    for (;;) {
        StageManager* stage = Stage();
        // With the centre at 50 and an offset of 3, the contact point is 47; Pom at 45 gives 2. If
        // Pom stands still, so does the owl, and without a stage the distance is 0.
        const float d = contactX - (stage != nullptr ? stage->playerPosition().x : contactX);
        const float angle = (_param != nullptr ? _param->AngleAt(d) : 0.0f) * std::numbers::pi_v<float> / 180.0f;
        // (0, radius) turned by the angle about z: positive angles turn from +y toward −x.
        const engine::Vector3 p{_centre.x - radius * std::sin(angle), _centre.y + radius * std::cos(angle), _centre.z};
        if (engine::Rigidbody2D* body = rigidbody()) body->SetPosition({p.x, p.y});
        transform().SetPosition(p);
        _soundWalk.SetPosition(p);
        co_await engine::NextFrame();
    }
}

void EnemyOwl::OnDisable() {
    // A flight sound never outlives its owl's activity.
    _soundWalk.Stop();
}

void EnemyOwl::OnRelocate() {
    _basicBehavior.OnRelocate();
    // Both resets are needed for another flight: a set flag blocks new states, and Standby starts
    // the idle routine only when it follows Initalize.
    _isDone = false;
    SetAnimationState(State::Initalize);
}

void EnemyOwlStateBehaviour::OnStateEnter(engine::Animator& animator, const engine::AnimatorStateNotice&) {
    // The owl is searched for upward, so the animator may sit on a child model.
    if (EnemyOwl* owl = animator.gameObject().GetComponentInParent<EnemyOwl>()) owl->SetAnimationState(_newState);
}
