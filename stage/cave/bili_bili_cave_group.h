// A group of cave overlays (one on each direct child): any body entering its
// trigger switches the light effect on for all of them.
#pragma once

#include <vector>

#include "engine/core/object.h"
#include "engine/physics/physics_callbacks_2d.h"

namespace engine {
class Archive;
}
class BiliBiliCave;

class BiliBiliCaveGroup : public engine::Component, public engine::IPhysicsCallbacks2D {
public:
    void Start() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;
    void Serialize(engine::Archive&) {}

private:
    std::vector<engine::Ref<BiliBiliCave>> _caves;
};
