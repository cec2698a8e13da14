/*
 * Runs a walking enemy whose place is worked out from the player's x instead of time, and which
 * drives the states of the bomb it refers to. Start fixes the x values that the standby and walk
 * routines measure against. Standby waits for the player to reach the first of them and plays the
 * walk animation. The marker class passes animation states to SetAnimationState, which stops the
 * old routine and its sound before BeginState starts the next. Once done, it starts no routine
 * until it is relocated.
 */
#include "enemies/field/enemy_karakuri.h"

#include "enemies/field/enemy_karakuri_bomb.h"
#include "engine/anim/animator.h"
#include "engine/core/serialization.h"
#include "engine/physics/collider_2d.h"
#include "engine/core/world.h"
#include "engine/physics/rigidbody_2d.h"
#include "foundation/sound/sound_player.h"
#include "stage/manager/stage_manager.h"

using State = EnemyKarakuri::State;
using BombState = EnemyKarakuriBomb::State;

void EnemyKarakuri::Serialize(engine::Archive& ar) {
    RosterFieldEnemy::Serialize(ar);
    ar("_param", _paramPath);
    ar("_Bomb", _Bomb);
}

void EnemyKarakuri::OnCreate() {
    _param = LoadParam<EnemyKarakuriParam>(_paramPath);
    SetupBasicBehavior();
}

void EnemyKarakuri::Start() {
    LoadSoundBank();
    _basicBehavior.Start();
    const engine::Rigidbody2D* body = rigidbody();
    const float x = body != nullptr ? body->position().x : transform().position().x;
    // Taken once: a relocated karakuri keeps the start values of its first frame.
    _targetStartX = x - (_param != nullptr ? _param->_walkStartDistance : 0.0f);
    // With a start at x 100 and distances of 20 and 5, Pom sets it off at 80 and the two meet at
    // 95.
    _hitScheduleX = x - (_param != nullptr ? _param->_walkHitDistance : 0.0f);
    _myStartX = x;
    _started = true;
    // A state the animation reported before the first frame begins now.
    BeginState();
}

void EnemyKarakuri::StopActive() {
    if (_activeCoroutine.id == 0) return;
    world().StopRoutine(_activeCoroutine);
    _activeCoroutine = {};
    _soundWalk.Stop();
    _soundWalk.Reset();
}

void EnemyKarakuri::SetAnimationState(State state) {
    StopActive();
    OnSetAnimationState(state);
}

void EnemyKarakuri::OnSetAnimationState(State state) {
    _state = state;
    BeginState();
}

void EnemyKarakuri::BeginState() {
    if (_isDone || _state == State::Initalize || !_started) return;
    switch (_state) {
        case State::Move: _activeCoroutine = world().StartRoutine(this, WalkRoutine()); break;
        case State::Standby: _activeCoroutine = world().StartRoutine(this, StandbyRoutine()); break;
        default: _isDone = true; break;
    }
}

engine::Routine EnemyKarakuri::StandbyRoutine() {
    for (;;) {
        StageManager* stage = Stage();
        if (stage != nullptr && stage->player() != nullptr && _targetStartX <= stage->playerPosition().x) {
            // Cleared before Play, because a Move report coming in during that call would
            // otherwise make StopActive stop this routine while it runs.
            _activeCoroutine = {};
            if (!_basicBehavior.anim().empty()) {
                if (engine::Animator* a = _basicBehavior.anim()[0].Get()) a->Play("Walk", 0);
            }
            co_return;
        }
        co_await engine::NextFrame();
    }
}

engine::Routine EnemyKarakuri::WalkRoutine() {
    _soundWalk = SoundPlayer::PlayAt("SE_E_Karakuri_Move", transform().position());
    const float span = _hitScheduleX - _targetStartX;
    if (span == 0.0f) {
        // Equal walk distances leave no run to share out: it stays at its start.
        ReportOnce("_walkHitDistance equals _walkStartDistance; it stays at its start");
    }
    for (;;) {
        StageManager* stage = Stage();
        if (span != 0.0f && stage != nullptr && stage->player() != nullptr) {
            // With the start at 100 and distances of 20 and 5, Pom at 87.5 gives a ratio of 0.5,
            // so 2.5 has been moved and the karakuri stands at 97.5. It halts when Pom halts and
            // backs up when Pom goes back.
            const float ratio = (stage->playerPosition().x - _targetStartX) / span;
            const float moved = (_myStartX - _hitScheduleX) * ratio;
            engine::Vector3 p = transform().position();
            p.x = _myStartX - moved;
            transform().SetPosition(p);
            if (engine::Rigidbody2D* body = rigidbody()) body->SetPosition({p.x, body->position().y});
            EnemyKarakuriBomb* bomb = _Bomb.Get();
            if (bomb != nullptr && _param != nullptr) {
                // Tested before the sign, so a step that passes both distances at once goes
                // straight to the explosion; the walk ends with it.
                if (bomb->AnimationState() != BombState::Explosion && moved >= _param->_bombMyselfDistance) {
                    bomb->SetAnimationState(BombState::Explosion);
                    co_return;
                }
                if (bomb->AnimationState() == BombState::Normal && moved >= _param->_bombSignDistance) {
                    bomb->SetAnimationState(BombState::Sign);
                }
            }
        }
        _soundWalk.SetPosition(transform().position());
        co_await engine::NextFrame();
    }
}

engine::Vector3 EnemyKarakuri::GetMistakeThrowPoint() const {
    // Measured from the first-frame start, not from where it has walked to: a start of 100 and a
    // distance of 3 give x 97.
    return {_myStartX - (_param != nullptr ? _param->_bombMistakeDistance : 0.0f), 0.0f, 0.0f};
}

float EnemyKarakuri::GetMistakeThrowAngle() const { return _param != nullptr ? _param->_bombMistakeAngle : 0.0f; }

float EnemyKarakuri::GetMistakeThrowRotation() const {
    StageManager* stage = Stage();
    const float ratio = stage != nullptr ? stage->playerMoveSpdRatio() : 1.0f;
    // Without a stage the ratio is 1 and the tuned value passes unchanged; a ratio of 1.5 turns 90
    // into 135.
    return (_param != nullptr ? _param->_bombMistakeRotation : 0.0f) * ratio;
}

void EnemyKarakuri::OnTriggerEnterContact(engine::Collider2D& other) {
    const EnemyKarakuriBomb* own = _Bomb.Get();
    // Contact with its own bomb is dropped before the shared contact rule sees it.
    if (own != nullptr && &other.gameObject() == &own->gameObject()) return;
    ContactRule(other);
}

void EnemyKarakuri::OnAttack(const OnAttackParam&) {
    if (EnemyKarakuriBomb* bomb = _Bomb.Get()) bomb->SetAnimationState(BombState::Explosion);
}

void EnemyKarakuri::OnRelocate() {
    _basicBehavior.OnRelocate();
    _isDone = false;
    // Stops the walk and its sound; Initalize starts no routine, so the karakuri rests until its
    // animation reports again.
    SetAnimationState(State::Initalize);
}

void EnemyKarakuriStateBehaviour::OnStateEnter(engine::Animator& animator, const engine::AnimatorStateNotice&) {
    if (EnemyKarakuri* k = animator.gameObject().GetComponentInParent<EnemyKarakuri>()) k->SetAnimationState(_newState);
}
