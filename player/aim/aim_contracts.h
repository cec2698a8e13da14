// What the player's aim and actions use of the fit-target subsystem: its
// hair-line targets, shot targets, kedama obstacles and the bullet manager on
// the player's object. That subsystem implements these and registers where they
// come from (`PlayerAimSources::SetResolver`); the player never names its classes.
#pragma once

#include "engine/math/vector.h"
#include "foundation/nu/nu_math.h"
#include "player/input/player_action_evaluator.h"
#include "stage/camera/i_camera_follow_target.h"

class FitComboManager;

// A hair-line target as the player aims at it and swings on it.
class IKenobashiAimTarget : public ICameraKenobashiTarget {
public:
    // Where the hair line attaches.
    virtual engine::Vector3 attachPos() const = 0;
    // The player has started its line toward the target.
    virtual void OnStartKenobashi() = 0;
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
