// WorldCircle: a test circle around its object; the centre offset turns with the
// object.
#pragma once

#include "engine/core/object.h"
#include "foundation/nu/nu_math.h"

namespace engine {
class Archive;
class Camera;
}

class WorldCircle : public engine::Component {
public:
    // Object position + object rotation * centerOfs.
    engine::Vector3 center() const;
    Nu::Math::Circle circle() const;
    // Squared 3D distance to the centre within the radius (boundary included).
    bool Contain(const engine::Vector3& pos) const;

    // Screen tests of c = object position + centerOfs (without the object's
    // rotation): c +- (radius, 0, 0) and c +- (0, radius, 0), tested in the
    // order +x, -x, +y, -y, each inside when its viewport x and y lie in
    // [0, 1] (bounds included, depth not tested).
    bool InScreenCompletely(const engine::Camera& camera) const;
    bool InScreenAnyX(const engine::Camera& camera) const;
    bool InScreenCompletelyX(const engine::Camera& camera) const;

    void Serialize(engine::Archive& ar);

    float radius = 0.0f;
    engine::Vector3 centerOfs;
};
