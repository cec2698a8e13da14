// PlayerTrigger2DEvents: the trigger events of a stage object, narrowed to the
// player's body. When a 2D trigger on its object is entered, stayed in or left by
// a collider that is the player's body (Player::IsPlayerBodyCollision), the
// matching event fires; other colliders, the player's attack ranges included,
// are ignored. The events start with no handler.
#pragma once

#include "engine/core/object.h"
#include "engine/physics/physics_callbacks_2d.h"
#include "engine/rx/subject.h"
#include "engine/rx/unit.h"

namespace engine {
class Archive;
}

class PlayerTrigger2DEvents : public engine::Component, public engine::IPhysicsCallbacks2D {
public:
    void Serialize(engine::Archive&) {}

    void OnTriggerEnter2D(engine::Collider2D& other) override;
    void OnTriggerStay2D(engine::Collider2D& other) override;
    void OnTriggerExit2D(engine::Collider2D& other) override;

    engine::rx::Observable<engine::rx::Unit> onTriggerEnter2D() const { return _onTriggerEnter2D.AsObservable(); }
    engine::rx::Observable<engine::rx::Unit> onTriggerStay2D() const { return _onTriggerStay2D.AsObservable(); }
    engine::rx::Observable<engine::rx::Unit> onTriggerExit2D() const { return _onTriggerExit2D.AsObservable(); }

private:
    engine::rx::Subject<engine::rx::Unit> _onTriggerEnter2D;
    engine::rx::Subject<engine::rx::Unit> _onTriggerExit2D;
    engine::rx::Subject<engine::rx::Unit> _onTriggerStay2D;
};
