// The standing urchin: spikes all round; accents its idle now and then.
#pragma once

#include <string>

#include "enemies/field/enemy_uni_grp_param.h"
#include "enemies/field/enemy_uni_idle_accent_animation_control.h"
#include "enemies/field/roster_field_enemy.h"

// Describes an urchin whose frame update only passes frame time to its idle accent control; it
// keeps no movement state, unlike the travelling urchin.
class EnemyNoMoveUni : public RosterFieldEnemy {
public:
    EnemyNoMoveUni() : RosterFieldEnemy("EnemyNoMoveUni") {}
    void Serialize(engine::Archive& ar);

    void OnCreate() override;
    void Start() override;
    void Update() override { _idleAccentAnimControl.Update(frameTime()); }

    const EnemyUniIdleAccentAnimationControl& idleAccent() const { return _idleAccentAnimControl; }

protected:
    void OnAttack(const OnAttackParam& param) override;
    void OnRelocate() override;

private:
    std::string _grpParamPath;
    // Null until assigned, and const, so the graphic tuning can be read but not changed through
    // it.
    const EnemyNoMoveUniGrpParam* _grpParam = nullptr;
    EnemyUniIdleAccentAnimationControl _idleAccentAnimControl;
};
