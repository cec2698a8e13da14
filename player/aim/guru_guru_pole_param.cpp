/*
 * Reads and writes the pole tuning under its field names and checks the values that must not be
 * negative.
 */
#include "player/aim/guru_guru_pole_param.h"

#include <string>

#include "engine/assets/curve_field.h"
#include "engine/core/serialization.h"

void GuruGuruPoleParam::Serialize(engine::Archive& ar) {
    ar("_upDownSpd", _upDownSpd);
    ar("_waitForChangeDir", _waitForChangeDir);
    ar("_rotSpd", _rotSpd);
    ar("_rotRadius", _rotRadius);
    ar("_jumpSpd", _jumpSpd);
    ar("_gravityRatioAnm", _gravityRatioAnm);
    ar("_gravityRatioAnmTime", _gravityRatioAnmTime);
    ar("_moveSpdRatioAnm", _moveSpdRatioAnm);
    ar("_moveSpdRatioAnmTime", _moveSpdRatioAnmTime);
    ar("_camAnm_Guruguru", _camAnm_Guruguru);
    ar("_camAnm_Back", _camAnm_Back);
}

bool GuruGuruPoleParam::Validate(std::string& reason) const {
    // Zero is accepted. _rotSpd is not limited here, so a negative circling speed passes, and
    // reason is written only on failure.
    if (_upDownSpd < 0.0f || _waitForChangeDir < 0.0f || _rotRadius < 0.0f) {
        reason = "_upDownSpd, _waitForChangeDir and _rotRadius must not be negative";
        return false;
    }
    return true;
}
