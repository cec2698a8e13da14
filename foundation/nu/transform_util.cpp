/*
 * Resets transforms, moves boxes between spaces, switches child objects on or off and replaces
 * single coordinates. The coordinate setters read the whole vector, change one component and write
 * it back, so the other two keep their values in that same space. The child walk is the one part
 * with state: its calls share a static stack, each using the range above what it found there.
 */
#include "foundation/nu/transform_util.h"

#include <vector>

#include "engine/core/object.h"

namespace Nu {

using engine::Bounds;
using engine::Transform;
using engine::Vector2;
using engine::Vector3;

void TransformUtil::ResetLocal(Transform& transform) {
    transform.SetLocalPosition(Vector3::zero());
    transform.SetLocalRotation(engine::Quaternion::identity());
    transform.SetLocalScale(Vector3::one());
}

void TransformUtil::ResetWorld(Transform& transform) {
    transform.SetPosition(Vector3::zero());
    transform.SetRotation(engine::Quaternion::identity());
    // The scales are read only after the rotation is set, as the world scale along the object's
    // axes can depend on its rotation under an unevenly scaled parent. With local 3 and world 6
    // the parent contributes 2; 3 / 6 = 0.5 then gives a world scale of 1.
    Vector3 local = transform.localScale();
    Vector3 lossy = transform.lossyScale();
    auto divide = [](float l, float w) { return w != 0.0f ? l / w : l; };
    transform.SetLocalScale({divide(local.x, lossy.x), divide(local.y, lossy.y), divide(local.z, lossy.z)});
}

Bounds TransformUtil::ToLocalPointBounds(const Transform& transform, const Bounds& worldBounds) {
    return Bounds::FromCenterExtents(transform.InverseTransformPoint(worldBounds.center), worldBounds.extents);
}

Bounds TransformUtil::ToWorldPointBounds(const Transform& transform, const Bounds& localBounds) {
    return Bounds::FromCenterExtents(transform.TransformPoint(localBounds.center), localBounds.extents);
}

namespace {

// The snapshots SetChildsActive walks, on one shared stack (by index, as nested calls
// may grow it), so that no call allocates once the stack has reached its peak.
std::vector<engine::Ref<engine::GameObject>>& ChildSnapshots() {
    // Pushes and resizes are not synchronised, so the walks have to stay on one thread.
    static std::vector<engine::Ref<engine::GameObject>> stack;
    return stack;
}

}  // namespace

bool TransformUtil::SetChildsActive(Transform& transform, bool setActive) {
    // A child's activation hooks may re-parent objects: walk a snapshot.
    std::vector<engine::Ref<engine::GameObject>>& stack = ChildSnapshots();
    // Entries below this index belong to outer calls still in progress and must be left alone.
    const std::size_t begin = stack.size();
    for (int i = 0; i < transform.childCount(); ++i) stack.emplace_back(&transform.GetChild(i)->gameObject());
    const std::size_t end = stack.size();
    for (std::size_t i = begin; i < end; ++i) {
        // The entry is looked up by index each time, because SetActive can run a hook that calls
        // back in here and makes the vector reallocate. The reference may also have become empty
        // through an earlier hook, and is then skipped.
        if (engine::GameObject* o = stack[i].Get()) o->SetActive(setActive);
    }
    // Drops only this call's entries; the capacity stays for later calls.
    stack.resize(begin);
    return setActive;
}

Vector3 TransformUtil::ToVector3_InMyZ(const Transform& transform, Vector2 v) {
    return {v.x, v.y, transform.position().z};
}

void TransformUtil::SetX(Transform& transform, float value) {
    Vector3 p = transform.position();
    p.x = value;
    // Under a rotated parent, changing one world coordinate may change several local ones.
    transform.SetPosition(p);
}

void TransformUtil::SetY(Transform& transform, float value) {
    Vector3 p = transform.position();
    p.y = value;
    transform.SetPosition(p);
}

void TransformUtil::SetZ(Transform& transform, float value) {
    Vector3 p = transform.position();
    p.z = value;
    transform.SetPosition(p);
}

void TransformUtil::SetLocalX(Transform& transform, float value) {
    Vector3 p = transform.localPosition();
    p.x = value;
    transform.SetLocalPosition(p);
}

void TransformUtil::SetLocalY(Transform& transform, float value) {
    Vector3 p = transform.localPosition();
    p.y = value;
    transform.SetLocalPosition(p);
}

void TransformUtil::SetLocalZ(Transform& transform, float value) {
    Vector3 p = transform.localPosition();
    p.z = value;
    transform.SetLocalPosition(p);
}

void TransformUtil::SetLocalScaleX(Transform& transform, float value) {
    Vector3 s = transform.localScale();
    s.x = value;
    transform.SetLocalScale(s);
}

void TransformUtil::SetLocalScaleY(Transform& transform, float value) {
    Vector3 s = transform.localScale();
    s.y = value;
    transform.SetLocalScale(s);
}

void TransformUtil::SetLocalScaleZ(Transform& transform, float value) {
    Vector3 s = transform.localScale();
    s.z = value;
    transform.SetLocalScale(s);
}

}  // namespace Nu
