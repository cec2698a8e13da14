// PlayerBiliBiliParam: the Biribiri form's charge and discharge
// ("Game/Param/PlayerBiliBiliParam").
#pragma once

#include <string>
#include <vector>

#include "engine/core/serialization.h"

class PlayerBiliBiliParam {
public:
    static constexpr const char* ASSET_PATH = "Game/Param/PlayerBiliBiliParam";
    float beginChargeWaitTime() const { return _beginChargeWaitTime; }
    // Charge time of button level n (entry n - 1); a level outside the table is
    // clamped into it, and an empty table gives 0.
    float GetChargeCompleteTime(int level) const;
    float dischargeTime() const { return _dischargeTime; }
    float dischargeAttackCoolTime() const { return _dischargeAttackCoolTime; }
    float dischargeAttackCntTime() const { return _dischargeAttackCntTime; }
    void Serialize(engine::Archive& ar) {
        ar("_beginChargeWaitTime", _beginChargeWaitTime);
        ar("_chargeCompleteTimes", _chargeCompleteTimes);
        ar("_dischargeTime", _dischargeTime);
        ar("_dischargeAttackCoolTime", _dischargeAttackCoolTime);
        ar("_dischargeAttackCntTime", _dischargeAttackCntTime);
    }
    bool Validate(std::string& reason) const {
        if (_chargeCompleteTimes.empty()) {
            reason = "_chargeCompleteTimes needs at least one level";
            return false;
        }
        return true;
    }

    float _beginChargeWaitTime = 0.0f;
    std::vector<float> _chargeCompleteTimes;
    float _dischargeTime = 0.0f;
    float _dischargeAttackCoolTime = 0.0f;
    float _dischargeAttackCntTime = 0.0f;
};
