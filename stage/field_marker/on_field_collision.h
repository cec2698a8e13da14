// Landing relay on a physics body: when the body starts touching field (an object
// tagged "FieldCollision" or "SpecialFieldCollision") on top of it, the landing
// fires once for that start of contact. Contacts on walls and ceilings fire nothing.
//
// The scene sets the callbacks by name (`_onField`): each is dispatched to the
// handlers bound under that name on the object's AnimationEvents. Code observes
// onField() instead.
#pragma once

#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/serialization.h"
#include "engine/physics/physics_callbacks_2d.h"
#include "engine/rx/observable.h"
#include "engine/rx/subject.h"
#include "engine/rx/unit.h"

namespace engine {
class Archive;
}

class OnFieldCollision : public engine::Component, public engine::IPhysicsCallbacks2D {
public:
    static constexpr const char* FIELD_TAG = "FieldCollision";

    void Serialize(engine::Archive& ar) { ar("_onField", _onField); }
    void OnCollisionEnter2D(const engine::Collision2D& collision) override;

    // True when the collision is a landing on top of field.
    static bool IsLanding(const engine::Collision2D& collision);

    engine::rx::Observable<engine::rx::Unit> onField() const { return _onFieldSubject.AsObservable(); }
    const std::vector<std::string>& callbacks() const { return _onField; }
    void SetCallbacks(std::vector<std::string> names) { _onField = std::move(names); }

private:
    void Invoke();

    std::vector<std::string> _onField;
    engine::rx::Subject<engine::rx::Unit> _onFieldSubject;
};
