// The stage's one cave state: the darkness colour every overlay follows and the
// size of the visible circle. A discharge clears the darkness and widens the
// circle for a while, then the dark returns; glowing lamps thin it further.
#pragma once

#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/math/color.h"
#include "engine/rx/observable.h"
#include "engine/rx/reactive_property.h"
#include "engine/rx/subscription.h"
#include "engine/rx/unit.h"
#include "stage/cave/bili_bili_cave_param.h"

namespace engine {
class Archive;
}
class BiliBiliLight;

class BiliBiliCaveInfo : public engine::Component {
public:
    enum class State : int { None = 0, Discharge = 1, ToDark = 2 };
    static constexpr std::size_t kActiveLightCapacity = 3;

    // Called once by the stage manager with the hub's discharge and lamp streams.
    void Bind(engine::rx::Observable<engine::rx::Unit> onDischarge, engine::rx::Observable<BiliBiliLight*> onLight,
              engine::rx::Observable<BiliBiliLight*> offLight);
    void BeginStateDischarge();
    void BeginStateToDark();

    const engine::rx::IReadOnlyReactiveProperty<float>& wipeSize() const { return _wipeSize; }
    const engine::rx::IReadOnlyReactiveProperty<engine::Color>& caveColor() const { return _caveColor; }
    engine::Color defaultCaveColor() const { return Param().defaultCaveColor(); }
    State state() const { return _state; }
    std::size_t activeLightCount() const { return _activeLightList.size(); }
    const BiliBiliCaveParam& Param() const;

    void OnCreate() override;
    void Update() override;
    void OnDestroy() override;
    void Serialize(engine::Archive& ar);

private:
    void LoadParam();

    State _state = State::None;
    float _stateElapsedTime = 0.0f;
    std::string _paramPath;
    const BiliBiliCaveParam* _param = nullptr;
    engine::rx::ReactiveProperty<float> _wipeSize{0.0f};
    engine::rx::ReactiveProperty<engine::Color> _caveColor;
    std::vector<engine::Ref<BiliBiliLight>> _activeLightList;
    engine::rx::DisposeBag _subscriptions;
};
