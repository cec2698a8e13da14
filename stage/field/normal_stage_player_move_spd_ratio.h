// The speed ratio of a normal stage: the form's base speed plus a gain per unit
// run since the last damage (or the start), capped, over the default speed.
#pragma once

#include "stage/field/i_player_move_spd_ratio.h"

namespace engine {
class Archive;
}

class NormalStagePlayerMoveSpdRatio final : public IPlayerMoveSpdRatio {
public:
    // The tuning asset's accelParam.
    struct Param {
        float _addSpdXLimit = 0.0f;
        float _addSpdXPer1Meter = 0.0f;
        float addSpdXLimit() const { return _addSpdXLimit; }
        float addSpdXPer1Meter() const { return _addSpdXPer1Meter; }
        void Serialize(engine::Archive& ar);
    };

    NormalStagePlayerMoveSpdRatio(float defaultSpd, float baseSpd, Param param);

    // A default speed of 0 gives ratio 1 (no speed to scale).
    float spdRatio() const override;
    void Update(float curPosX);
    void OnDamage(float curPosX);

    float accSpd() const { return _accSpd; }

private:
    float _defaultSpd;
    float _baseSpd;
    float _accSpd = 0.0f;
    float _accMoveStartX = 0.0f;
    Param _param;
};

// The run-speed growth as the stage reads it from the player's shared tuning
// asset (the rest of that asset is the player's own).
struct StageRunAccelParam {
    static constexpr const char* ASSET_PATH = "Game/Param/PomDefaultParamObj";
    NormalStagePlayerMoveSpdRatio::Param _accelParam;
    void Serialize(engine::Archive& ar);
};
