// A hinge (revolute joint) as a scene component: the object's body turns about
// `_anchor` (in the body's own space) on `_connectedBody`, or on the world when
// none is set. The joint is made from Start on, once both bodies exist, and ends
// with the component, its disabling or either body; an ended joint is remade only
// when the component is enabled again.
#pragma once

#include "engine/core/object.h"
#include "engine/math/vector.h"
#include "engine/physics/physics_types.h"
#include "engine/physics/rigidbody_2d.h"

namespace engine {

class Archive;

class HingeJoint2D : public Component {
public:
    void OnEnable() override;
    void Start() override;
    void FixedUpdate() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Serialize(Archive& ar);

    // True while the joint holds.
    bool isConnected() const;

    Ref<Rigidbody2D> _connectedBody;
    Vector2 _anchor;
    bool _enableCollision = false;

private:
    void Connect();
    void Disconnect();

    JointId _joint;
    bool _made = false;
    bool _started = false;
};

}  // namespace engine
