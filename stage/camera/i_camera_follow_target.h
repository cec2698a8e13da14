// What the stage camera needs of the object it follows (the player).
#pragma once

#include "engine/math/vector.h"
#include "engine/rx/observable.h"
#include "engine/rx/unit.h"
#include "foundation/nu/nu_math.h"

// The kinds of hair-line target; the hair-line target base names it as its Type.
enum class KenobashiTargetType : int { Hook = 0, Pole = 1, Dash = 2, GuruguruPole = 3 };

// What the camera reads of a hair-line target: its kind and, for a circling
// pole, the point the camera looks at while circling.
class ICameraKenobashiTarget {
public:
    virtual ~ICameraKenobashiTarget() = default;
    virtual KenobashiTargetType type() const = 0;
    virtual engine::Vector3 lookAt() const = 0;
};

class ICameraFollowTarget {
public:
    virtual ~ICameraFollowTarget() = default;

    virtual engine::Vector2 moveVelocity() const = 0;
    // Attached to a hair-line target.
    virtual bool isBusyKenobashi() const = 0;
    // Stands on the ground.
    virtual bool isLanding() const = 0;
    virtual bool isJumping() const = 0;
    // Jumping with a negative vertical velocity.
    virtual bool isFalling() const = 0;
    // The current hair-line target, or null.
    virtual ICameraKenobashiTarget* curKenobashiTarget() const = 0;
    virtual engine::Vector3 camFollowPosition() const = 0;
    // When set, the camera takes the follow point's height as the ground height.
    virtual bool calcIdealYSelf() const = 0;
    // World-space foot box.
    virtual Nu::Math::AABB2D footCollision() const = 0;
    // The box that must stay inside the display frame.
    virtual Nu::Math::AABB2D viewVolume() const = 0;
    // The horizontal displacement of each warp.
    virtual engine::rx::Observable<float> onWarp() const = 0;
    // The target starts pulling itself up a pole.
    virtual engine::rx::Observable<engine::rx::Unit> onPolePull() const = 0;
};
