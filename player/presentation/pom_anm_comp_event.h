// PomAnmCompEvent: on a down model; reports once when the named state of its
// animator has played to its end.
#pragma once

#include <cstdint>
#include <string>

#include "engine/core/object.h"
#include "engine/rx/subject.h"
#include "engine/rx/unit.h"

namespace engine {
class Animator;
class Archive;
}  // namespace engine

class PomAnmCompEvent : public engine::Component {
public:
    void OnCreate() override;
    void Update() override;
    void Serialize(engine::Archive& ar);

    engine::rx::Observable<engine::rx::Unit> onComplete() const { return _onComplete.AsObservable(); }

private:
    engine::Ref<engine::Animator> _anm;
    int _layerIdx = 0;
    std::string _stateName;
    std::int32_t _stateHash = 0;
    bool _check = true;
    engine::rx::Subject<engine::rx::Unit> _onComplete;
};
