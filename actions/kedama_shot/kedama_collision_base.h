// KedamaCollisionBase: an object that stops kedama bullets. Its box is set on the
// object (centre and size in the object's frame, scaled by the object's world
// scale when `_applyObjectScale`); the world box and its bounding sphere are
// recomputed at start, on Relocate and by UpdateCollision. It is in the
// obstacle registry while enabled.
#pragma once

#include "engine/core/object.h"
#include "engine/math/bounds.h"
#include "foundation/nu/nu_math.h"
#include "stage/field/i_relocatable.h"

namespace engine {
class Archive;
}

class KedamaCollisionBase : public engine::Component, public IRelocatable {
public:
    static constexpr const char* TAG = "KedamaCollision";

    void Relocate() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

    // Sphere pre-test, then the box against the circle; false while inactive.
    bool HitTest(const engine::Vector3& center, float radius) const;
    // Slab test of a moving sphere against the box; hitDist is the entry distance
    // (negative when the start is inside or the box lies behind).
    bool HitTestMovingSphere(float& hitDist, const engine::Vector3& pt, float radius,
                             const engine::Vector3& moveDirN, float moveDist) const;
    // OnHitKedama, while active.
    void HitKedama();
    void UpdateCollision();
    // The local box (centre, extents) before scale.
    void SetCollisionBounds(const engine::Bounds& bounds);

    bool playFitSuccessEffect() const { return _playFitSuccessEffect; }
    void SetPlayFitSuccessEffect(bool v) { _playFitSuccessEffect = v; }
    engine::Vector3 centerPos() const { return _worldSphereCenter; }
    const Nu::Math::AABB& aabb() const { return _worldAABB; }
    float radius() const { return _radius; }

    void Serialize(engine::Archive& ar);

protected:
    virtual void OnHitKedama() {}
    virtual void OnRelocate() {}

private:
    engine::Bounds _collision{engine::Vector3{}, engine::Vector3{1.0f, 1.0f, 1.0f}};
    bool _applyObjectScale = true;
    bool _playFitSuccessEffect = false;
    Nu::Math::AABB _worldAABB;
    engine::Vector3 _worldSphereCenter;
    float _radius = 0.0f;
};
