// A souvenir pickup: the first touch of any body plays its get effect, hides its
// models, stops its body and announces the souvenir id on the hub.
#pragma once

#include <string>

#include "engine/core/object.h"
#include "engine/physics/physics_callbacks_2d.h"

namespace engine {
class Archive;
class ParticleSystem;
class Rigidbody2D;
}  // namespace engine

class Omiyage : public engine::Component, public engine::IPhysicsCallbacks2D {
public:
    struct EffectSet {
        engine::Ref<engine::ParticleSystem> _idleEffect;
        engine::Ref<engine::ParticleSystem> _getEffect;
        void Serialize(engine::Archive& ar);
        void StartIdle();
        // Stops the idle effect at once (its particles cleared) and plays the get effect.
        void OnGet();
    };

    void OnCreate() override;
    void Start() override;
    void Serialize(engine::Archive& ar);
    void OnTriggerEnter2D(engine::Collider2D& other) override;

    bool hitted() const { return _hitted; }
    const std::string& omiyageID() const { return _omiyageID; }

private:
    bool _hitted = false;
    engine::Ref<engine::Rigidbody2D> _rigidBody;
    engine::Ref<engine::GameObject> _mdlRoot;
    engine::Ref<engine::GameObject> _mdl_NotAcquired;
    EffectSet _effect_NotAcquired;
    engine::Ref<engine::GameObject> _mdl_Acquired;
    EffectSet _effect_Acquired;
    std::string _omiyageID;
    bool _acquired = false;
    EffectSet* _targetEffectSet = nullptr;
};
