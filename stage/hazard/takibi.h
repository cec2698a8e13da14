// One fire of a bonfire: a body with an explosion zone and a damage zone (child
// triggers). The player's body inside a zone sets the hub's inOnalaExplosionZone
// or inTakibi; the fire loops its idling sound while it is near the view.
#pragma once

#include "engine/audio/sound_handle.h"
#include "engine/core/object.h"
#include "engine/physics/physics_callbacks_2d.h"

namespace engine {
class Archive;
class Camera;
class Collider2D;
class Rigidbody2D;
}  // namespace engine

class Takibi : public engine::Component, public engine::IPhysicsCallbacks2D {
public:
    static constexpr const char* kIdlingSe = "SE_GMK_Fire_Idling";

    void SetVisible(bool visible);
    void SetRigidBodyVisible(bool visible);
    void TryPlayLoopSE();
    void TryStopLoopSE();

    bool enterOnalaZone() const { return _enterOnalaZone; }
    bool enterDamageZone() const { return _enterDamageZone; }
    bool isVisible() const { return _isVisible; }
    bool inDisplay() const { return _inDisplay; }
    bool isPlayingLoopSE() const { return _idlingSe.isAlive(); }

    void OnCreate() override;
    void Start() override;
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;
    void OnTriggerExit2D(engine::Collider2D& other) override;
    void Serialize(engine::Archive& ar);

private:
    engine::Ref<engine::Collider2D> _onalaZone;
    engine::Ref<engine::Collider2D> _damageZone;
    engine::Ref<engine::GameObject> _mdlRoot;
    engine::Ref<engine::Rigidbody2D> _rigidBody;
    bool _enterOnalaZone = false;
    bool _enterDamageZone = false;
    bool _isVisible = true;
    bool _inDisplay = false;
    engine::Ref<engine::Camera> _gameCamera;
    engine::SoundHandle _idlingSe;
};
