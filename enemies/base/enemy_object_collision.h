// An object that an enemy throws at other enemies. It hits a given enemy once,
// until it hits another one or RemoveHitObject runs.
#pragma once

#include <cstdint>

#include "data/master/mst_enemy_data.h"
#include "enemies/damage/damage_attack_rate_param.h"
#include "engine/core/object.h"

namespace engine {
class Archive;
}

class EnemyObjectCollision : public engine::Component {
public:
    DamageAttackRateParam::EnemyAttackType attackType() const { return _attackType; }
    // The thrower's master parameters; none unless the thrower's type supplies them.
    virtual const MstEnemyData::Param* GetParentParam() const { return nullptr; }
    virtual bool IsFirstHitObject(const engine::GameObject& object) const {
        return object.instanceId() != _beforeHitInstanceID;
    }
    virtual void SetHitObject(const engine::GameObject& object) { _beforeHitInstanceID = object.instanceId(); }
    virtual void RemoveHitObject() { _beforeHitInstanceID = 0; }

    void Serialize(engine::Archive& ar);

protected:
    DamageAttackRateParam::EnemyAttackType _attackType = DamageAttackRateParam::EnemyAttackType::NormalHit;
    std::int64_t _beforeHitInstanceID = 0;
};
