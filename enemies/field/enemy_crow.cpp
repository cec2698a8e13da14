/*
 * Hands the crow's setup, start, damage, attack and relocation to _basicBehavior, and adds that
 * object's foot and head offsets to the current height.
 */
#include "enemies/field/enemy_crow.h"

#include "engine/core/serialization.h"
#include "foundation/sound/sound_resource_manager.h"

void EnemyCrow::Serialize(engine::Archive& ar) {
    EnemyBase::Serialize(ar);
    ar("_basicBehavior", _basicBehavior);
}

void EnemyCrow::OnCreate() { _basicBehavior.Setup(this, kEnemyId); }

void EnemyCrow::Start() {
    // The load runs asynchronously and Start does not wait for it; the subscription is kept in
    // disposables().
    SoundResourceManager::Instance()->LoadSoundBankAsync(kSoundBank).Subscribe([](engine::rx::Unit) {}).AddTo(disposables());
    _basicBehavior.Start();
}

float EnemyCrow::footPosY() const { return transform().position().y + _basicBehavior.footOffsetY(); }
float EnemyCrow::headPosY() const { return transform().position().y + _basicBehavior.headOffsetY(); }

void EnemyCrow::OnReceiveDamage(bool down, DamageType damageType) { _basicBehavior.OnReceiveDamage(down, damageType); }

void EnemyCrow::OnAttack(const OnAttackParam& param) { _basicBehavior.OnAttack(param); }

void EnemyCrow::OnRelocate() { _basicBehavior.OnRelocate(); }
