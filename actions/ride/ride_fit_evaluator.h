// One side of a ride's fit judgement: a 2D trigger that publishes true (success
// side, when Pom falls into it) or false (failure side, at once). Rides own two
// and merge their verdicts with RideFitJudge.
#pragma once

#include "engine/core/object.h"
#include "engine/physics/physics_callbacks_2d.h"
#include "engine/rx/observable.h"
#include "engine/rx/subject.h"

namespace engine {
class Archive;
}

class RideFitEvaluator : public engine::Component, public engine::IPhysicsCallbacks2D {
public:
    void OnTriggerEnter2D(engine::Collider2D& other) override;
    void Serialize(engine::Archive& ar);

    engine::rx::Observable<bool> onEvaluate() const { return _onEvaluate.AsObservable(); }

    bool forSuccess() const { return _forSuccess; }
    void SetForSuccess(bool v) { _forSuccess = v; }
    // Only the player's body collision is judged (else any collider).
    void SetOnlyPlayerBody(bool v) { _onlyPlayerBody = v; }
    // The success side publishes true without the falling test.
    void SetSuccessWithoutFalling(bool v) { _successWithoutFalling = v; }

protected:
    // The verdict for a collider that passed the filter.
    void Evaluate();

private:
    bool _forSuccess = true;
    bool _onlyPlayerBody = false;
    bool _successWithoutFalling = false;
    engine::rx::Subject<bool> _onEvaluate;
};
