// WorldCircle: a test circle around its object; the centre offset turns with the
// object.
#pragma once

#include "engine/core/object.h"
#include "foundation/nu/nu_math.h"

namespace engine {
class Archive;
}

class WorldCircle : public engine::Component {
public:
    // Object position + object rotation * centerOfs.
    engine::Vector3 center() const;
    Nu::Math::Circle circle() const;
    // Squared 3D distance to the centre within the radius (boundary included).
    bool Contain(const engine::Vector3& pos) const;

    void Serialize(engine::Archive& ar);

    float radius = 0.0f;
    engine::Vector3 centerOfs;
};
