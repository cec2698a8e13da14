// What the player's aim and actions use of the fit-target subsystem: its
// hair-line targets, shot targets, kedama obstacles and the bullet manager on
// the player's object. That subsystem implements these and registers where they
// come from (`PlayerAimSources::SetResolver`); the player never names its classes.
#pragma once

#include "engine/math/vector.h"
#include "foundation/nu/nu_math.h"
#include "player/input/player_action_evaluator.h"
#include "stage/camera/i_camera_follow_target.h"

namespace engine {
class Transform;
}

class FitComboManager;
class GuruGuruPoleParam;

// A circling pole as the circling-pole state moves round it.
class IGuruGuruPoleAimTarget {
public:
    virtual ~IGuruGuruPoleAimTarget() = default;
    virtual float poleTopY() const = 0;
    virtual float poleBottomY() const = 0;
    // The point on the circle at angleDeg about the vertical axis.
    virtual void GetPolePosXZFromRotInfo(float& x, float& z, float angleDeg) const = 0;
    // The line's end follows Pom up and down the pole.
    virtual void SetAttachPosY(float y) = 0;
    // Null when the tuning asset is missing.
    virtual const GuruGuruPoleParam* param() const = 0;
};

// A hair-line target as the player aims at it and swings on it.
class IKenobashiAimTarget : public ICameraKenobashiTarget {
public:
    // Where the hair line attaches.
    virtual engine::Vector3 attachPos() const = 0;
    // The player has started its line toward the target.
    virtual void OnStartKenobashi() = 0;
    // The grapple succeeded: the target's gimmick score.
    virtual void OnGimmickSucces() {}
    // The target's own world position (a dash gate's x ends the dash).
    virtual engine::Vector3 targetPosition() const { return attachPos(); }
    // Where a dash gate's hands go; the attach point for other kinds.
    virtual engine::Vector3 leftArmAttachPos() const { return attachPos(); }
    virtual engine::Vector3 rightArmAttachPos() const { return attachPos(); }
    // The circling pole behind this target, or null for other kinds.
    virtual IGuruGuruPoleAimTarget* guruGuruPole() { return nullptr; }
};

// The strand on the character's model (the model owns it).
class IKenobashiLine {
public:
    virtual ~IKenobashiLine() = default;
    // Shoots the line from the tuft toward the target; false without a target.
    virtual bool Begin(engine::Transform* ahoge, IKenobashiAimTarget* target, float speed) = 0;
    virtual void StartSwing() = 0;
    virtual void StartSwingJump() = 0;
    virtual void StartAshibaJump() = 0;
    // The strand model is shown.
    virtual bool isVisible() const = 0;
    virtual bool isAttached() const = 0;
    // The target shot at; null when idle.
    virtual IKenobashiAimTarget* lineTarget() const = 0;
};

// The hair-line targets in reach, in registration order.
class IKenobashiAimTargets : public IKenobashiTargetsInReach {
public:
    // The first live one, or null.
    virtual IKenobashiAimTarget* firstAimTarget() const = 0;
};

// The shot targets in reach of the cursor, as the cursor locks on.
class IShotAimTargets {
public:
    virtual ~IShotAimTargets() = default;
    // Entries, destroyed ones included.
    virtual int aimTargetCount() const = 0;
    // The bullet collision of entry i; false for a destroyed one.
    virtual bool AimTargetAt(int i, engine::Vector3& center, float& radius) const = 0;
};

// The obstacles a fluff ball cannot pass.
class IKedamaAimObstacles {
public:
    virtual ~IKedamaAimObstacles() = default;
    // The world box of the nearest obstacle a sphere moving along the line meets; null when none.
    virtual const Nu::Math::AABB* HitTestMovingSphereBox(const engine::Vector3& pt, float radius,
                                                         const engine::Vector3& moveDirN, float moveDist) const = 0;
};

// The fluff-ball gun on the player's object.
class IKedamaShooter {
public:
    virtual ~IKedamaShooter() = default;
    // Fires from shotPos toward cursorPos; the fit counts on the combo. False when nothing was fired.
    virtual bool Fire(const engine::Vector3& shotPos, const engine::Vector3& cursorPos, FitComboManager* fitCombo) = 0;
    virtual float bulletRadius() const = 0;
};
