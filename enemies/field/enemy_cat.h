// The cat: a plain field enemy that only plays its animations. It holds a fish
// bone that is restored when its loop part is placed again.
#pragma once

#include "enemies/base/enemy_base.h"

class EnemyCat : public EnemyBase {
public:
    static constexpr const char* kEnemyId = "EnemyCat";
    static constexpr const char* kSoundBank = "E_Cat";

    void OnCreate() override;
    void Start() override;
    void Serialize(engine::Archive& ar);

    float footPosY() const override;
    float headPosY() const override;
    float stompRatioY() const override { return _basicBehavior.stompRatioY(); }
    std::string attackSe() const override { return "SE_E_Cat_Atk"; }
    std::string deadSe() const override { return "SE_E_Cat_Down"; }

    EnemyBase::BasicBehavior& basicBehavior() { return _basicBehavior; }

protected:
    void OnReceiveDamage(bool down, DamageType damageType) override;
    void OnAttack(const OnAttackParam& param) override;
    void OnRelocate() override;

private:
    EnemyBase::BasicBehavior _basicBehavior;
    engine::Ref<engine::GameObject> _fishBoneRootTransform;
    engine::Vector3 _fishBoneRootInitialLocalPos;
};
