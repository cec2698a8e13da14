/*
 * Answers the enemy base's queries from a roster entry fixed at construction. The entry selects
 * the foot height, stomp ratio and attack reaction, while the basic behaviour supplies the offsets
 * and carries the reactions out. Set-up and sound loading are left for subclasses to call.
 */
#include "enemies/field/roster_field_enemy.h"

#include <cassert>

#include "engine/core/serialization.h"
#include "engine/core/world.h"
#include "foundation/sound/sound_resource_manager.h"
#include "stage/manager/stage_manager.h"

RosterFieldEnemy::RosterFieldEnemy(std::string_view className) : _entry(FieldEnemyRoster::Find(className)) {
    // The accessors read through the entry, so a new subclass needs a roster row under the exact
    // name it passes here.
    assert(_entry != nullptr && "every roster enemy class is listed in FieldEnemyRoster");
}

void RosterFieldEnemy::Serialize(engine::Archive& ar) {
    EnemyBase::Serialize(ar);
    ar("_basicBehavior", _basicBehavior);
}

float RosterFieldEnemy::footPosY() const {
    const float y = transform().position().y;
    switch (_entry->geometry) {
        case FieldEnemyRoster::Geometry::Base:
        // Both of these stand on the origin; within this class they differ only in stompRatioY,
        // where Base takes the enemy base's ratio and BaseWithRatio the behaviour's.
        case FieldEnemyRoster::Geometry::BaseWithRatio: return y;
        default: return y + _basicBehavior.footOffsetY();
    }
}

float RosterFieldEnemy::headPosY() const { return transform().position().y + _basicBehavior.headOffsetY(); }

float RosterFieldEnemy::stompRatioY() const {
    return _entry->geometry == FieldEnemyRoster::Geometry::Base ? EnemyBase::stompRatioY()
                                                                : _basicBehavior.stompRatioY();
}

void RosterFieldEnemy::LoadSoundBank() {
    if (_entry->soundBank.empty()) return;
    if (SoundResourceManager* sounds = SoundResourceManager::Instance()) {
        sounds->LoadSoundBankAsync(std::string(_entry->soundBank))
            .Subscribe([](engine::rx::Unit) {})
            .AddTo(disposables());
    }
}

void RosterFieldEnemy::RosterAttack(const OnAttackParam& param) {
    switch (_entry->reaction) {
        case FieldEnemyRoster::Reaction::SpikeUp: _basicBehavior.OnAttack_TogeUp(param); break;
        case FieldEnemyRoster::Reaction::SpikeWhole: _basicBehavior.OnAttack_TogeWhole(param); break;
        default: _basicBehavior.OnAttack(param); break;
    }
}

void RosterFieldEnemy::ReportOnce(const std::string& message) {
    // Messages already logged are kept and searched, so a caller that repeats itself every frame
    // adds one line.
    if (_reported.find(message) != std::string::npos) return;
    _reported += message + "\n";
    engine::Log::Dev(std::string(_entry->className) + " '" + name() + "': " + message);
}

// Instance is asked for only while the manager is alive, so callers have to handle null.
StageManager* RosterFieldEnemy::Stage() { return StageManager::IsAlive() ? StageManager::Instance() : nullptr; }

float RosterFieldEnemy::frameTime() const { return static_cast<float>(world().clock().deltaTime()); }
