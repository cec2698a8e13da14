/*
 * Reads the dog ride's tuning and rejects a negative speed or cool time; zero passes, and the
 * score is not checked.
 */
#include "actions/ride/dog/pom_dog_param.h"

#include "engine/core/serialization.h"

void PomDogParam::Serialize(engine::Archive& ar) {
    ar("_speed", _speed);
    ar("_attackCoolTime", _attackCoolTime);
    ar("_score", _score);
}

bool PomDogParam::Validate(std::string& reason) const {
    if (_speed < 0.0f || _attackCoolTime < 0.0f) {
        reason = "_speed and _attackCoolTime must not be negative";
        return false;
    }
    return true;
}
