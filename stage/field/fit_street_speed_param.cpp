/*
 * Turns a speed level and a player form into the km/h figure to show. The rates are stored as
 * named fields and gathered into an array indexed by form, which PostLoad caches.
 */
#include "stage/field/fit_street_speed_param.h"

#include <algorithm>
#include <cmath>

#include "engine/core/serialization.h"

void FitStreetSpeedParam::Serialize(engine::Archive& ar) {
    ar("_speedList", _speedList);
    ar("_rateNormal", _rateNormal);
    ar("_rateMacho", _rateMacho);
    ar("_rateByun", _rateByun);
    ar("_rateNoro", _rateNoro);
    ar("_rateKachi", _rateKachi);
    ar("_rateChapu", _rateChapu);
    ar("_rateBiri", _rateBiri);
    ar("_rateBomb", _rateBomb);
    ar("_rateFuwa", _rateFuwa);
    ar("_ratePito", _ratePito);
    ar("_rateByon", _rateByon);
    ar("_rateGyu", _rateGyu);
    ar("_rateMaki", _rateMaki);
}

std::array<float, FitStreetSpeedParam::kFormCount> FitStreetSpeedParam::RateTable() const {
    // Form order: Bousui (4) takes the water rate, Goumou (5) the hard-hair rate.
    return {_rateNormal, _rateMacho, _rateByun, _rateNoro, _rateChapu, _rateKachi, _rateBiri,
            _rateBomb,   _rateFuwa,  _ratePito, _rateByon, _rateGyu,   _rateMaki};
}

void FitStreetSpeedParam::PostLoad() {
    // The cache is a snapshot: a rate changed afterwards has no effect until PostLoad runs again.
    _rateTbl = RateTable();
    _built = true;
}

int FitStreetSpeedParam::GetSpeed(int level, int playerType) const {
    if (_speedList.empty() || playerType < 0 || playerType >= kFormCount) return 0;
    // Without PostLoad the table is built on each call, so the result is the same.
    const std::array<float, kFormCount> rates = _built ? _rateTbl : RateTable();
    // Levels past either end take the nearest entry; the empty list was ruled out above.
    const int i = std::clamp(level, 0, static_cast<int>(_speedList.size()) - 1);
    const int speed = static_cast<int>(std::floor(static_cast<float>(_speedList[static_cast<std::size_t>(i)]) *
                                                  rates[static_cast<std::size_t>(playerType)]));
    // Integer division drops the last digit: 80 at rate 1.3 gives 104, then 100.
    return speed / 10 * 10;
}
