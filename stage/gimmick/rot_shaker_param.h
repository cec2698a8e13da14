// A rotation shake as a data asset.
#pragma once

#include "stage/gimmick/rot_shaker.h"

class RotShakerParam {
public:
    RotShakerParam() = default;
    explicit RotShakerParam(RotShaker::Param p) : _param(p) {}
    const RotShaker::Param& param() const { return _param; }

private:
    RotShaker::Param _param;
};
