// KenobashiTargetBase: a hair-line target (hook, pole, dash gate or circling
// pole). While the player's body collider is inside the target's 2D trigger the
// target sits in the stage's registry, where the aiming and the line press find it.
// A successful grapple shows the gimmick score text and credits its happy points
// through the hub, without the fit combo.
#pragma once

#include "engine/core/object.h"
#include "engine/math/vector.h"
#include "engine/physics/physics_callbacks_2d.h"
#include "player/aim/aim_contracts.h"
#include "stage/camera/i_camera_follow_target.h"
#include "stage/field/i_relocatable.h"

namespace engine {
class Archive;
}  // namespace engine

class GameEventDispatcher;
class KenobashiTargetManager;

class KenobashiTargetBase : public engine::Component,
                            public engine::IPhysicsCallbacks2D,
                            public IRelocatable,
                            public IKenobashiAimTarget {
public:
    using Type = KenobashiTargetType;

    // Its part was placed again: OnRelocate.
    void Relocate() override;
    // OnStart, then OnRelocate.
    void Start() override;
    // Leaves the registry when it is in one.
    void OnDisable() override;

    // The player starts the line toward this target.
    void OnStartKenobashi() override {}
    // The world point where the line attaches.
    engine::Vector3 attachPos() const override = 0;
    // The grapple succeeded: score text and happy points.
    void OnGimmickSucces() override;
    engine::Vector3 targetPosition() const override;

    void OnTriggerEnter2D(engine::Collider2D& other) override;
    void OnTriggerExit2D(engine::Collider2D& other) override;

    // ---- ICameraKenobashiTarget
    Type type() const override { return _type; }
    // The camera's look-at point while the line holds this target.
    engine::Vector3 lookAt() const override { return attachPos(); }

    int gimmickScore() const { return _gimmickScore; }
    bool registered() const { return _registered; }
    // The registry and the hub to use; by default the stage manager's.
    void SetManager(KenobashiTargetManager* manager) { _manager = manager; }
    void SetGameEvent(GameEventDispatcher* hub) { _gameEvent = hub; }

protected:
    explicit KenobashiTargetBase(Type type) : _type(type) {}

    virtual void OnStart() {}
    virtual void OnRelocate() {}
    // The fields every kind shares but the kind itself.
    void SerializeBase(engine::Archive& ar);
    // The world position of a marker, or this object's when the marker is unset.
    engine::Vector3 PositionOf(const engine::Ref<engine::GameObject>& marker) const;

    Type _type;
    int _gimmickScore = 0;
    engine::Ref<engine::GameObject> _gimmickScoreTextPos;
    bool _registered = false;

private:
    KenobashiTargetManager* manager() const;
    GameEventDispatcher* gameEvent() const;

    KenobashiTargetManager* _manager = nullptr;
    GameEventDispatcher* _gameEvent = nullptr;
};
