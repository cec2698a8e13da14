// The cat: a plain field enemy that holds a fish bone, restored when its loop
// part is placed again.
#pragma once

#include "enemies/field/plain_field_enemy.h"

class EnemyCat : public PlainFieldEnemy {
public:
    void OnCreate() override;
    void Serialize(engine::Archive& ar);

protected:
    void OnRelocate() override;

private:
    engine::Ref<engine::GameObject> _fishBoneRootTransform;
    engine::Vector3 _fishBoneRootInitialLocalPos;
};
