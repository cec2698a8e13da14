#include "enemies/field/enemy_cat.h"

#include "engine/core/serialization.h"
#include "foundation/sound/sound_resource_manager.h"

void EnemyCat::Serialize(engine::Archive& ar) {
    EnemyBase::Serialize(ar);
    ar("_basicBehavior", _basicBehavior);
    ar("_fishBoneRootTransform", _fishBoneRootTransform);
}

void EnemyCat::OnCreate() {
    if (engine::GameObject* bone = _fishBoneRootTransform.Get()) {
        _fishBoneRootInitialLocalPos = bone->transform().localPosition();
    }
    _basicBehavior.Setup(this, kEnemyId);
}

void EnemyCat::Start() {
    SoundResourceManager::Instance()->LoadSoundBankAsync(kSoundBank).Subscribe([](engine::rx::Unit) {}).AddTo(disposables());
    _basicBehavior.Start();
}

float EnemyCat::footPosY() const { return transform().position().y + _basicBehavior.footOffsetY(); }
float EnemyCat::headPosY() const { return transform().position().y + _basicBehavior.headOffsetY(); }

void EnemyCat::OnReceiveDamage(bool down, DamageType damageType) { _basicBehavior.OnReceiveDamage(down, damageType); }

void EnemyCat::OnAttack(const OnAttackParam& param) { _basicBehavior.OnAttack(param); }

void EnemyCat::OnRelocate() {
    _basicBehavior.OnRelocate();
    if (engine::GameObject* bone = _fishBoneRootTransform.Get()) {
        bone->transform().SetLocalPosition(_fishBoneRootInitialLocalPos);
        bone->SetActive(true);
    }
}
