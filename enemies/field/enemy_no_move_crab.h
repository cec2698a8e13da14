// The standing crab: spikes up, hurts a Pom that lands on it from above or the side.
#pragma once

#include "enemies/field/roster_field_enemy.h"

class EnemyNoMoveCrab : public RosterFieldEnemy {
public:
    EnemyNoMoveCrab() : RosterFieldEnemy("EnemyNoMoveCrab") {}
    void Serialize(engine::Archive& ar) { RosterFieldEnemy::Serialize(ar); }
    void OnCreate() override {
        SetupBasicBehavior();
        LoadSoundBank();
    }
    void Start() override { _basicBehavior.Start(); }
};
