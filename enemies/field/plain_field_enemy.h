// A field enemy that only plays its animations through the shared basic
// behaviour. Its master-data id, sound bank and sounds come from its template.
#pragma once

#include <string>
#include <string_view>

#include "enemies/base/enemy_base.h"

class PlainFieldEnemy : public EnemyBase {
public:
    void OnCreate() override;
    void Start() override;
    void Serialize(engine::Archive& ar);

    float footPosY() const override;
    float headPosY() const override;
    float stompRatioY() const override { return _basicBehavior.stompRatioY(); }
    std::string_view attackSe() const override { return _attackSe; }
    std::string_view deadSe() const override { return _deadSe; }

    EnemyBase::BasicBehavior& basicBehavior() { return _basicBehavior; }
    // What the template gives, for an enemy built without one; before creation.
    void SetIdentity(std::string enemyId, std::string soundBank, std::string attackSe, std::string deadSe) {
        _enemyId = std::move(enemyId);
        _soundBank = std::move(soundBank);
        _attackSe = std::move(attackSe);
        _deadSe = std::move(deadSe);
    }

protected:
    void OnReceiveDamage(bool down, DamageType damageType) override;
    void OnAttack(const OnAttackParam& param) override;
    void OnRelocate() override;

    EnemyBase::BasicBehavior _basicBehavior;

private:
    std::string _enemyId;
    std::string _soundBank;
    std::string _attackSe;
    std::string _deadSe;
};
