// PlayerCursor: the aiming cursor, a child object of the player. It rests at its
// start-time local position and only its depth follows the aimed target. Two
// looks: the shot cursor (idle or locked on) and the hair-line lock-on.
#pragma once

#include "engine/core/object.h"
#include "engine/math/vector.h"

namespace engine {
class Animator;
class Archive;
class ComponentRegistry;
}  // namespace engine

class PlayerCursor : public engine::Component {
public:
    enum class Type : int { Default = 0, LockOnShotTarget = 1, LockOnKenobashi = 2 };

    static constexpr float _ShotTargetOfsZ = -0.51f;

    void Start() override;
    void Serialize(engine::Archive& ar);

    // Nothing when the look is already `type`.
    void SetType(Type type);
    // World x and y stay; world z = shotPosZ + _ShotTargetOfsZ.
    void SetCursorPosZFromShotPosZ(float shotPosZ);
    // Back to the rest position (all three axes).
    void SetDefaultCursorPosZ();

    // The parent's world position + the rest position.
    engine::Vector3 kedamaShotDefaultTrgPos() const;
    // The cursor's world position.
    engine::Vector3 kedamaShotActualTrgPos() const;

    Type curType() const { return _curType; }
    engine::Vector3 defaultLocalPos() const { return _defaultLocalPos; }
    // The looks, for cursors built in code (before Start).
    void SetLooks(engine::GameObject* lockOnCursor, engine::GameObject* cursorForShotTarget);

private:
    engine::Ref<engine::GameObject> _lockOnCursor;
    engine::Ref<engine::Animator> _anm;
    engine::Ref<engine::GameObject> _cursorForShotTarget;
    engine::Ref<engine::Animator> _anmForShotTarget;
    Type _curType = Type::Default;
    engine::Vector3 _defaultLocalPos;
};

// Registers PlayerCursor under "PlayerCursor".
void RegisterPlayerAimComponents(engine::ComponentRegistry& registry);
