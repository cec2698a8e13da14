// RoundTripMove::TimeParam as a field of a tuning asset.
#pragma once

#include "engine/assets/curve_field.h"
#include "engine/core/serialization.h"
#include "stage/gimmick/round_trip_move.h"

struct RoundTripTimeParamField {
    static void Serialize(engine::Archive& ar, RoundTripMove::TimeParam& p) {
        ar("moveTime_FirstTime", p.moveTime_FirstTime);
        ar("moveSpeedCurve_FirstTime", p.moveSpeedCurve_FirstTime);
        ar("waitTime_FirstTime", p.waitTime_FirstTime);
        ar("moveTime_0to1", p.moveTime_0to1);
        ar("moveSpeedCurve_0to1", p.moveSpeedCurve_0to1);
        ar("waitTime_0to1", p.waitTime_0to1);
        ar("moveTime_1to0", p.moveTime_1to0);
        ar("moveSpeedCurve_1to0", p.moveSpeedCurve_1to0);
        ar("waitTime_1to0", p.waitTime_1to0);
    }
    // The legs exchanged: the 0-to-1 values become the 1-to-0 ones and back.
    static RoundTripMove::TimeParam Swapped(const RoundTripMove::TimeParam& p) {
        RoundTripMove::TimeParam s = p;
        std::swap(s.moveTime_0to1, s.moveTime_1to0);
        std::swap(s.moveSpeedCurve_0to1, s.moveSpeedCurve_1to0);
        std::swap(s.waitTime_0to1, s.waitTime_1to0);
        return s;
    }
};

// A record holding a TimeParam read through RoundTripTimeParamField.
struct RoundTripTimeParamRecord {
    RoundTripMove::TimeParam value;
    void Serialize(engine::Archive& ar) { RoundTripTimeParamField::Serialize(ar, value); }
};
