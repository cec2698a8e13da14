// The frame of a field enemy whose id, sound bank, sounds, stomp geometry and
// reaction to hurting the player come from its FieldEnemyRoster entry. Holds the
// basic behaviour; subclasses add their movement.
#pragma once

#include <string>
#include <string_view>

#include "enemies/base/enemy_base.h"
#include "enemies/field/field_enemy_roster.h"
#include "engine/assets/resources.h"
#include "engine/core/log.h"

class StageManager;

class RosterFieldEnemy : public EnemyBase {
public:
    void Serialize(engine::Archive& ar);

    float footPosY() const override;
    float headPosY() const override;
    float stompRatioY() const override;
    std::string_view attackSe() const override { return _entry->attackSe; }
    std::string_view deadSe() const override { return _entry->deadSe; }

    EnemyBase::BasicBehavior& basicBehavior() { return _basicBehavior; }
    const FieldEnemyRoster::Entry& rosterEntry() const { return *_entry; }

protected:
    explicit RosterFieldEnemy(std::string_view className);
    explicit RosterFieldEnemy(const FieldEnemyRoster::Entry& entry) : _entry(&entry) {}

    // The basic behaviour's set-up with the roster's master id (relocates the enemy).
    void SetupBasicBehavior() { _basicBehavior.Setup(this, std::string(_entry->masterId)); }
    // Asks for the roster's sound bank; nothing for a kind without one.
    void LoadSoundBank();
    // The reaction the roster names.
    void RosterAttack(const OnAttackParam& param);

    void OnReceiveDamage(bool down, DamageType damageType) override {
        _basicBehavior.OnReceiveDamage(down, damageType);
    }
    void OnAttack(const OnAttackParam& param) override { RosterAttack(param); }
    void OnRelocate() override { _basicBehavior.OnRelocate(); }

    // The tuning asset at path; null (reported once) when the path is empty or holds none.
    template <class T>
    const T* LoadParam(const std::string& path) {
        const T* p = path.empty() ? nullptr : engine::Resources::Load<T>(path);
        if (p == nullptr) ReportOnce("no tuning asset at '" + path + "'; it stays where it was placed");
        return p;
    }
    // One development-log line per enemy and message.
    void ReportOnce(const std::string& message);

    static StageManager* Stage();
    float frameTime() const;

    EnemyBase::BasicBehavior _basicBehavior;

private:
    const FieldEnemyRoster::Entry* _entry;
    std::string _reported;
};
