// The endless run's values for the HUD and the result.
#pragma once

#include "engine/core/object.h"
#include "engine/rx/observable.h"
#include "engine/rx/reactive_property.h"
#include "engine/rx/subject.h"

namespace engine {
class Archive;
}

class FitStreetModel : public engine::Component {
public:
    // Distance run.
    engine::rx::ReactiveProperty<float> curDistance{0.0f};
    // The quota: a happy-score target.
    engine::rx::ReactiveProperty<int> normaScore{0};
    // Where the run ratio stands between the first and the last level, 0..1.
    engine::rx::ReactiveProperty<float> spdLevelT{0.0f};

    // km/h of each speed-up.
    engine::rx::Observable<int> onSpeedLevelUp() const { return _onSpeedLevelUp.AsObservable(); }
    void OnNextSpeedLevelUp(int speed) { _onSpeedLevelUp.OnNext(speed); }

    void Serialize(engine::Archive&) {}

private:
    engine::rx::Subject<int> _onSpeedLevelUp;
};
