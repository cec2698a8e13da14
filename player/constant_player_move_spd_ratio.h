// A speed ratio that is a plain settable number (rides use it).
#pragma once

#include "stage/field/i_player_move_spd_ratio.h"

class ConstantPlayerMoveSpdRatio : public IPlayerMoveSpdRatio {
public:
    explicit ConstantPlayerMoveSpdRatio(float spdRatio) : _spdRatio(spdRatio) {}
    float spdRatio() const override { return _spdRatio; }
    void set_spdRatio(float v) { _spdRatio = v; }

private:
    float _spdRatio;
};
