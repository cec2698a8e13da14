/*
 * Reads the splash coin's tuning under fixed keys, checks that its ranges are ordered and draws
 * launch angles and powers from them.
 */
#include "stage/coin/splash_kanee_rigid_body_param.h"

#include "engine/core/random.h"
#include "engine/core/serialization.h"

void SplashKaneeRigidBodyParam::Serialize(engine::Archive& ar) {
    ar("_bounds", _bounds);
    ar("_impulseAngleMin", _impulseAngleMin);
    ar("_impulseAngleMax", _impulseAngleMax);
    ar("_impulsePowerMin", _impulsePowerMin);
    ar("_impulsePowerMax", _impulsePowerMax);
}

bool SplashKaneeRigidBodyParam::Validate(std::string& reason) const {
    // Equal ends pass, which fixes the value: 90 and 90 is valid, 120 and 60 is not. The reason is
    // written only on failure.
    if (_impulseAngleMin > _impulseAngleMax || _impulsePowerMin > _impulsePowerMax) {
        reason = "a minimum is above its maximum";
        return false;
    }
    return true;
}

float SplashKaneeRigidBodyParam::impulseAngle(engine::Random& random) const {
    // The result stays in degrees; the coin converts it to radians at launch.
    return random.Range(_impulseAngleMin, _impulseAngleMax);
}

float SplashKaneeRigidBodyParam::impulsePower(engine::Random& random) const {
    return random.Range(_impulsePowerMin, _impulsePowerMax);
}
