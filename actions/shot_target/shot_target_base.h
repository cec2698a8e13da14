// ShotTargetBase: what every shot target gives the kedama shot and the aiming.
// Subclasses keep the protected fields current whenever the target moves or
// changes state (the base sets no defaults).
#pragma once

#include <string>

#include "actions/shot_target/sound_effect_for_old.h"
#include "engine/core/object.h"
#include "engine/math/vector.h"
#include "foundation/nu/nu_math.h"

namespace engine {
class Archive;
}
class VolumeAABB;
class WorldCircle;

class ShotTargetBase : public engine::Component {
public:
    // Where a fit's pop-ups appear; either may be null (no anchor). Valid for the
    // length of the call that returned it.
    struct OnHitEffectInfo {
        engine::Transform* fitEffectPos = nullptr;  // the burst behind the target
        engine::Transform* fitTextPos = nullptr;    // the score pop-up
    };

    // A bullet that fits this target hit it: change state, report the anchors.
    virtual void OnHitBullet(OnHitEffectInfo& info) = 0;
    virtual bool isFitAlready() const = 0;
    // Happy points of a fit before the combo rate.
    virtual int happyAmount() const = 0;
    // No album entry: empty.
    virtual std::string fitAlbumID() const { return {}; }

    // The flag, and the target's object is active in the hierarchy.
    bool isTargetable() const { return _isTargetable && gameObject().activeInHierarchy(); }
    const Nu::Math::AABB& worldViewVolume() const { return _worldViewVolume; }
    engine::Vector3 bulletCollisionCenter() const { return _bulletCollisionCenter; }
    float bulletCollisionRadius() const { return _bulletHitRadius; }
    bool isHitEnable() const { return _isHitEnable; }
    const SoundEffectForOld& soundEffectForOld() const { return _soundEffectForOld; }

protected:
    // The sound settings as scene data ("_soundEffectForOld").
    void SerializeBase(engine::Archive& ar);
    // The bullet circle from `circle` and the aim box from `box`; a missing one
    // shrinks to the object's position.
    void ReadBulletVolume(const WorldCircle* circle, const VolumeAABB* box);

    SoundEffectForOld _soundEffectForOld;
    Nu::Math::AABB _worldViewVolume;
    bool _isTargetable = false;
    engine::Vector3 _bulletCollisionCenter;
    float _bulletHitRadius = 0.0f;
    bool _isHitEnable = false;
};
