/*
 * Drives the crab's animator through two integers and a trigger, and reports back through streams
 * fed by animator state notices. Each start method sets the main state, returns the sub state to 0
 * and then fires its trigger; a later sub state of 1 moves a tackle, chance time or defeat on to
 * its next phase. The walk sound follows the walk state rather than StartMove, and runs until
 * chance time, win, lose or destruction stops it.
 */
#include "enemies/boss/enemy_boss_crab_anim_manager.h"

#include "engine/anim/animator.h"
#include "engine/core/serialization.h"
#include "foundation/sound/sound_player.h"

void EnemyBossCrabAnimManager::Serialize(engine::Archive& ar) { ar("_animator", _animator); }

engine::Animator* EnemyBossCrabAnimManager::animator() const { return _animator.Get(); }

// Without an animator nothing is subscribed, so none of the streams ever emits.
void EnemyBossCrabAnimManager::Start() {
    engine::Animator* a = _animator.Get();
    if (a == nullptr) return;
    // The events come from leaving a state, not from the request that led to it: StartBubbleAttack
    // only asks for the animation, and onBubbleShot emits once B_Crabatk2_B is left.
    _disposers.Add(a->onStateExit().Subscribe([this](const engine::AnimatorStateNotice& n) {
        if (n.IsName("B_Crabdown_D_end")) {
            _onRecoverChanceTime.OnNext(engine::rx::Unit{});
        } else if (n.IsName("B_Crabdead_A")) {
            _onFITReady.OnNext(engine::rx::Unit{});
        } else if (n.IsName("B_Crabatk2_B")) {
            _onBubbleShot.OnNext(engine::rx::Unit{});
        } else if (n.IsName("B_Crabdown_A")) {
            _onChanceTimeDown.OnNext(engine::rx::Unit{});
        }
    }));
    _disposers.Add(a->onStateEnter().Subscribe([this](const engine::AnimatorStateNotice& n) {
        if (n.IsName("B_Crabwalk")) TryPlayMoveSE();
    }));
}

// The loop also clears the requested trigger itself, so the set must come after it. "Damage" is
// not in the list, and DoDamage bypasses this method, so a hit leaves a pending start request
// alone.
void EnemyBossCrabAnimManager::SetTrigger(const char* name) {
    engine::Animator* a = _animator.Get();
    if (a == nullptr) return;
    // A start request not yet taken must not fire after a later one.
    for (const char* start : {"StartMove", "StartUpwardTackle", "StartDownwardTackle", "StartBubbleAttack",
                              "StartChanceTime", "StartWin", "StartLose"}) {
        a->ResetTrigger(start);
    }
    a->SetTrigger(name);
}

void EnemyBossCrabAnimManager::SetMainStateID(MainStateID id) {
    if (engine::Animator* a = _animator.Get()) a->SetInteger("MainStateID", static_cast<int>(id));
}

void EnemyBossCrabAnimManager::SetSubStateID(int id) {
    if (engine::Animator* a = _animator.Get()) a->SetInteger("SubStateID", id);
}

void EnemyBossCrabAnimManager::PlaySE(const char* id) {
    if (engine::GameObject* o = _audioSource.Get()) {
        SoundPlayer::PlayAt(id, o->transform().position());
    } else {
        SoundPlayer::PlayAt(id, transform().position());
    }
}

void EnemyBossCrabAnimManager::StartMove() {
    SetMainStateID(MainStateID::Moving);
    // Clears the 1 that FinishTackle or StartChanceTimeRecover may have left, which would
    // otherwise carry over into the new main state.
    SetSubStateID(0);
    SetTrigger("StartMove");
}

void EnemyBossCrabAnimManager::StartUpwardTackle() {
    PlaySE("SE_E_BossKani_Hasami");
    SetMainStateID(MainStateID::UpwardTackle);
    SetSubStateID(0);
    SetTrigger("StartUpwardTackle");
}

void EnemyBossCrabAnimManager::StartDownwardTackle() {
    PlaySE("SE_E_BossKani_Hasami");
    SetMainStateID(MainStateID::DownwardTackle);
    SetSubStateID(0);
    SetTrigger("StartDownwardTackle");
}

void EnemyBossCrabAnimManager::StartBubbleAttack() {
    SetMainStateID(MainStateID::BubbleAttack);
    SetSubStateID(0);
    SetTrigger("StartBubbleAttack");
    PlaySE("SE_E_BossKani_AwaShot");
}

void EnemyBossCrabAnimManager::DoDamage() {
    if (engine::Animator* a = _animator.Get()) a->SetTrigger("Damage");
}

void EnemyBossCrabAnimManager::StartChanceTime() {
    TryStopMoveSE();
    SetMainStateID(MainStateID::ChanceTime);
    SetSubStateID(0);
    SetTrigger("StartChanceTime");
}

void EnemyBossCrabAnimManager::StartWin() {
    TryStopMoveSE();
    SetMainStateID(MainStateID::Win);
    SetSubStateID(0);
    SetTrigger("StartWin");
}

void EnemyBossCrabAnimManager::StartLose() {
    TryStopMoveSE();
    SetMainStateID(MainStateID::Lose);
    SetSubStateID(0);
    SetTrigger("StartLose");
}

void EnemyBossCrabAnimManager::TryPlayMoveSE() {
    // The walk state can be entered again while the sound still runs; this keeps a second copy
    // from starting.
    if (_walkSE.isPlaying()) return;
    engine::GameObject* o = _audioSource.Get();
    _walkSE = SoundPlayer::Play("SE_E_BossKani_Move", o != nullptr ? o->transform() : transform());
}

void EnemyBossCrabAnimManager::TryStopMoveSE() {
    _walkSE.Stop();
    _walkSE = {};
}
