/*
 * Stores the fish bone's local position at creation and, on each relocation, puts the bone back
 * there and switches it on again; with no bone set, both steps are skipped.
 */
#include "enemies/field/enemy_cat.h"

#include "engine/core/serialization.h"

void EnemyCat::Serialize(engine::Archive& ar) {
    PlainFieldEnemy::Serialize(ar);
    ar("_fishBoneRootTransform", _fishBoneRootTransform);
}

void EnemyCat::OnCreate() {
    if (engine::GameObject* bone = _fishBoneRootTransform.Get()) {
        _fishBoneRootInitialLocalPos = bone->transform().localPosition();
    }
    PlainFieldEnemy::OnCreate();
}

void EnemyCat::OnRelocate() {
    PlainFieldEnemy::OnRelocate();
    if (engine::GameObject* bone = _fishBoneRootTransform.Get()) {
        bone->transform().SetLocalPosition(_fishBoneRootInitialLocalPos);
        bone->SetActive(true);
    }
}
