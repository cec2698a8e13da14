// The knock-away hop of an enemy sent flying: one local jump of the target.
#pragma once

#include "engine/core/object.h"
#include "engine/math/vector.h"
#include "engine/rx/subject.h"
#include "engine/rx/unit.h"
#include "engine/tween/tween.h"

namespace engine {
class Archive;
}

class EnemyFuttobashi : public engine::Component {
public:
    void Futtobi(engine::Transform& target, float jumpPower, engine::Vector3 move, float duration);
    // Stops a running hop where it is, without its completion event.
    void Cancel();
    bool isBusy() const { return _glideSequence.isActive(); }
    engine::rx::Observable<engine::rx::Unit> onCompleteFuttobi() const { return _onCompleteFuttobi.AsObservable(); }

    void OnDestroy() override { Cancel(); }
    void Serialize(engine::Archive&) {}

private:
    engine::TweenHandle _glideSequence;
    engine::rx::Subject<engine::rx::Unit> _onCompleteFuttobi;
};
