// A cave cap closes an opening until the player's body touches it: then its model
// hides and its body stops colliding; Relocate closes it again.
#pragma once

#include "engine/core/object.h"
#include "engine/physics/physics_callbacks_2d.h"
#include "stage/field/i_relocatable.h"

namespace engine {
class Archive;
class Rigidbody2D;
}  // namespace engine

class CaveCap : public engine::Component, public engine::IPhysicsCallbacks2D, public IRelocatable {
public:
    void Relocate() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;
    void Serialize(engine::Archive& ar);

private:
    engine::Ref<engine::Rigidbody2D> _rigidBody;
    engine::Ref<engine::GameObject> _mdlRoot;
};

// Marks the cave stage's root; it does nothing.
class BiliBiliCaveManager : public engine::Component {
public:
    void Serialize(engine::Archive&) {}
};
