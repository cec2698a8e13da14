/*
 * Turns a distance into one of two fire levels and names the tuning fields for the archive.
 */
#include "stage/hazard/takibi_param.h"

#include <cmath>

#include "engine/core/serialization.h"

TakibiParam::Level TakibiParam::CalcLevel(float remDist) const {
    const float a = std::fabs(remDist);
    if (a <= _takibiFixDist || _minLevel == _maxLevel) return _finalLevel;
    // An interval of 0 would divide by zero: the fire keeps its final size.
    if (!(_levelChangeIntervalDist > 0.0f)) return _finalLevel;
    // With a fixed distance of 10 and an interval of 5, distance 17 gives k = 1; a final level
    // equal to the maximum makes it 2, hence the minimum level.
    int k = static_cast<int>((a - _takibiFixDist) / _levelChangeIntervalDist);
    if (_finalLevel == _maxLevel) k += 1;
    return static_cast<Level>(static_cast<int>(_minLevel) + k % 2);
}

void TakibiParam::Serialize(engine::Archive& ar) {
    ar("_takibiFixDist", _takibiFixDist);
    ar("_levelChangeIntervalDist", _levelChangeIntervalDist);
    ar("_finalLevel", _finalLevel);
    ar("_minLevel", _minLevel);
    ar("_maxLevel", _maxLevel);
}
