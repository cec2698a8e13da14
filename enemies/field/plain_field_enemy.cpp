/*
 * Passes the enemy base's callbacks on to the basic behaviour held as a member, and feeds it the
 * serialized id. Creation runs the set-up with that id, so the id has to be in place before
 * OnCreate. Start then requests the sound bank and starts the behaviour.
 */
#include "enemies/field/plain_field_enemy.h"

#include "engine/core/log.h"
#include "engine/core/serialization.h"
#include "foundation/sound/sound_resource_manager.h"

void PlainFieldEnemy::Serialize(engine::Archive& ar) {
    EnemyBase::Serialize(ar);
    ar("_basicBehavior", _basicBehavior);
    ar("_enemyId", _enemyId);
    ar("_soundBank", _soundBank);
    ar("_attackSe", _attackSe);
    ar("_deadSe", _deadSe);
}

void PlainFieldEnemy::OnCreate() { _basicBehavior.Setup(this, _enemyId); }

void PlainFieldEnemy::Start() {
    if (_soundBank.empty()) {
        engine::Log::Dev("PlainFieldEnemy: " + gameObject().name() + " names no sound bank");
    } else if (SoundResourceManager* sounds = SoundResourceManager::Instance()) {
        // The load is not waited for: the behaviour starts below whether or not the bank has
        // arrived.
        sounds->LoadSoundBankAsync(_soundBank).Subscribe([](engine::rx::Unit) {}).AddTo(disposables());
    }
    _basicBehavior.Start();
}

float PlainFieldEnemy::footPosY() const { return transform().position().y + _basicBehavior.footOffsetY(); }
float PlainFieldEnemy::headPosY() const { return transform().position().y + _basicBehavior.headOffsetY(); }

void PlainFieldEnemy::OnReceiveDamage(bool down, DamageType damageType) {
    _basicBehavior.OnReceiveDamage(down, damageType);
}

void PlainFieldEnemy::OnAttack(const OnAttackParam& param) { _basicBehavior.OnAttack(param); }

void PlainFieldEnemy::OnRelocate() { _basicBehavior.OnRelocate(); }
