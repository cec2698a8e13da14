/*
 * Runs the fat cat as a small state machine driven by its own animation. Markers call
 * SetAnimationState, which stops the running routine, stores the state and lets BeginState start
 * the matching one: DropWait watches the player's distance, Falling moves the cat down to the
 * field, and OnLanded makes the effect and the damage. The routines only play animations and do
 * not set the state themselves. States reported before Start are stored and begun at its end, and
 * OnRelocate returns the machine to Initalize.
 */
#include "enemies/field/enemy_fat_cat.h"

#include <cmath>
#include <utility>

#include "enemies/base/enemy_stage.h"
#include "enemies/damage/damage_calculator.h"
#include "enemies/damage/i_battle_player.h"
#include "enemies/field/field_capsule.h"
#include "engine/anim/animator.h"
#include "engine/assets/object_template.h"
#include "engine/core/serialization.h"
#include "engine/core/world.h"
#include "engine/physics/rigidbody_2d.h"
#include "player/collision/field_collision.h"
#include "stage/event/game_event_dispatcher.h"
#include "stage/manager/i_stage_player.h"
#include "stage/manager/stage_manager.h"

void EnemyFatCat::Serialize(engine::Archive& ar) {
    RosterFieldEnemy::Serialize(ar);
    ar("_param", _paramPath);
    ar("_fieldHitCollider", _fieldHitCollider);
    ar("_effectLanding", _effectLanding);
}

void EnemyFatCat::OnCreate() {
    _param = LoadParam<EnemyFatCatParam>(_paramPath);
    SetupBasicBehavior();
}

void EnemyFatCat::Start() {
    LoadSoundBank();
    _basicBehavior.Start();
    if (engine::CapsuleCollider2D* c = _fieldHitCollider.Get()) _fieldCollider.SetLocalCapsule(FieldCapsuleOf(*c));
    // With no tuning the cat stays where it was placed.
    _isFalled = _param == nullptr || _param->_startGround;
    // The fall's routine is made now (suspended), so starting it in play allocates nothing.
    _preparedFalling = Falling();
    // Must be set before BeginState, which does nothing while it is false.
    _started = true;
    // A state the animation reported before the first frame begins now.
    BeginState();
}

void EnemyFatCat::SetAnimationState(State state) {
    // The old routine is stopped before the new state begins, so no more than one state routine
    // runs at a time.
    if (_activeCoroutine.id != 0) world().StopRoutine(_activeCoroutine);
    _activeCoroutine = {};
    OnSetAnimationState(state);
}

void EnemyFatCat::OnSetAnimationState(State state) {
    _state = state;
    BeginState();
}

void EnemyFatCat::BeginState() {
    // These early exits skip only the routine; _state has already been stored. After Done nothing
    // more starts until OnRelocate clears _isDone.
    if (_isDone || _state == State::Initalize || !_started) return;
    switch (_state) {
        case State::Standby:
            if (!_isFalled) {
                // Set when the wait begins, not when the cat drops, so isFalled() is already true
                // while it still hangs overhead. A repeated Standby therefore starts no second
                // wait.
                _isFalled = true;
                StartActive(DropWait());
            }
            break;
        // The routine made in Start serves the first fall; once it has been moved out, a later
        // fall makes its own.
        case State::Falling: StartActive(_preparedFalling.valid() ? std::move(_preparedFalling) : Falling()); break;
        case State::Done: _isDone = true; break;
        default: break;
    }
}

void EnemyFatCat::StartActive(engine::Routine routine) {
    _activeCoroutine = world().StartRoutine(this, std::move(routine));
}

engine::Routine EnemyFatCat::DropWait() {
    for (;;) {
        StageManager* stage = Stage();
        // Only the horizontal distance counts, on either side: with _startDistance 5, a cat at x
        // 20 drops once the player is between 15 and 25.
        if (stage != nullptr && _param != nullptr &&
            std::fabs(transform().position().x - stage->playerPosition().x) <= _param->_startDistance) {
            if (!_basicBehavior.anim().empty()) {
                // This only switches the animation. The cat starts to move when a marker reports
                // State::Falling and BeginState starts that routine.
                if (engine::Animator* a = _basicBehavior.anim()[0].Get()) a->Play("Fall", 0);
            }
            co_return;
        }
        co_await engine::NextFrame();
    }
}

engine::Routine EnemyFatCat::Falling() {
    engine::Vector2 velocity{0.0f, 0.0f};
    co_await engine::NextFrame();
    for (;;) {
        // Despite its name this is the movement for one frame: the tuned speed times the frame
        // time, worked out afresh each frame, so the fall does not accelerate.
        velocity.y = (_param != nullptr ? _param->_fallingVelocityY : 0.0f) * frameTime();
        const engine::Vector3 p = transform().position();
        Nu::Math::Capsule2D capsule = _fieldCollider.localCapsule();
        // The stored capsule is relative to the cat, so both ends are shifted to its present
        // position before the hit test.
        capsule.st = capsule.st + engine::Vector2{p.x, p.y};
        capsule.ed = capsule.ed + engine::Vector2{p.x, p.y};
        FieldCollision::ObjectHitTestResult result;
        FieldCollision::ObjectHitTest(result, capsule, velocity, {p.x, p.y}, true, true, -1.0f);
        transform().SetPosition({result.newPos.x, result.newPos.y, 0.0f});
        if (engine::Rigidbody2D* body = rigidbody()) body->SetPosition(result.newPos);
        if (result.onLanding) {
            OnLanded();
            co_return;
        }
        co_await engine::NextFrame();
    }
}

void EnemyFatCat::OnLanded() {
    if (!_basicBehavior.anim().empty()) {
        if (engine::Animator* a = _basicBehavior.anim()[0].Get()) a->Play("Land", 0);
    }
    if (engine::GameObject* effect = _effectLanding.Get()) {
        if (engine::GameObject* copy = engine::Instantiate(*effect, &transform())) {
            // The copy is taken out from under the cat, keeping its world position, so that it
            // does not follow the cat afterwards; it is then put at height 0 below it.
            copy->transform().SetParent(transform().parent(), true);
            const engine::Vector3 p = transform().position();
            copy->transform().SetPosition({p.x, 0.0f, p.z});
            copy->SetActive(true);
            world().Destroy(copy, 2.0);
        }
    }
    StageManager* stage = Stage();
    IStagePlayer* player = stage != nullptr ? stage->player() : nullptr;
    // The wave hurts only a player who is on the ground at the moment of landing; one in the air
    // escapes it.
    if (player == nullptr || !player->isLanding()) return;
    const int damage =
        DamageCalculator::CalcDamagePlayerReceive(DamageAttackRateParam::EnemyAttackType::FatCatWave, enemyParam());
    EnemyStage* es = EnemyStage::Current();
    if (GameEventDispatcher* hub = es != nullptr ? es->gameEvent() : nullptr) {
        hub->OnNextDamage(damage, DamageEvent::Type::NormalEnemy, damageEventUserData());
    }
}

void EnemyFatCat::CalcPlayerAttackDamage(IBattlePlayer& player, const DamageTester::Target& target,
                                         const DamageTester::Result& result) {
    // Leaving before the base call means a stomp deals no damage, while other attacks are worked
    // out as usual.
    if (result.damageType == ::DamageType::EnemyDamage_Stomp) return;
    EnemyBase::CalcPlayerAttackDamage(player, target, result);
}

void EnemyFatCat::OnReceiveDamage(bool down, DamageType damageType) {
    _basicBehavior.OnReceiveDamage(down, damageType);
    if (damageType != DamageType::Stomp || _param == nullptr) return;
    // The stomp still counts as a hit here, and changes how strongly the player bounces off.
    if (IBattlePlayer* p = _basicBehavior.player()) p->SetScaleEnemyStomp(_param->_scaleStompJump);
}

void EnemyFatCat::OnRelocate() {
    _basicBehavior.OnRelocate();
    // Cleared before the state is set. Initalize starts no routine, so the cat stays idle until
    // its animation reports another state.
    _isDone = false;
    SetAnimationState(State::Initalize);
}

void EnemyFatCatStateBehaviour::OnStateEnter(engine::Animator& animator, const engine::AnimatorStateNotice&) {
    // The animator may sit on a child object, so the cat is looked up through the parents.
    if (EnemyFatCat* cat = animator.gameObject().GetComponentInParent<EnemyFatCat>()) cat->SetAnimationState(_newState);
}
