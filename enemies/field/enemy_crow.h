// The crow: a plain field enemy that only plays its animations.
#pragma once

#include "enemies/base/enemy_base.h"

class EnemyCrow : public EnemyBase {
public:
    static constexpr const char* kEnemyId = "EnemyCrow";
    static constexpr const char* kSoundBank = "E_Crow";

    void OnCreate() override;
    void Start() override;
    void Serialize(engine::Archive& ar);

    float footPosY() const override;
    float headPosY() const override;
    float stompRatioY() const override { return _basicBehavior.stompRatioY(); }
    std::string attackSe() const override { return "SE_E_Crow_Atk"; }
    std::string deadSe() const override { return "SE_E_Crow_Down"; }

    EnemyBase::BasicBehavior& basicBehavior() { return _basicBehavior; }

protected:
    void OnReceiveDamage(bool down, DamageType damageType) override;
    void OnAttack(const OnAttackParam& param) override;
    void OnRelocate() override;

private:
    EnemyBase::BasicBehavior _basicBehavior;
};
