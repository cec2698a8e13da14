// A cave lamp: a discharge while the player's body touches its trigger switches it
// on for the parameter's sustain time; while on it removes lightPower (a curve over
// its on time) from the cave's darkness. Its glow colour blends between off and on.
#pragma once

#include <string>

#include "engine/core/object.h"
#include "engine/math/color.h"
#include "engine/physics/physics_callbacks_2d.h"
#include "engine/render/material_property_block.h"
#include "engine/rx/subscription.h"

namespace engine {
class Archive;
class Collider2D;
class ParticleSystem;
class Renderer;
}  // namespace engine
class BiliBiliLightParam;
class BiliBiliLightGrapParam;

class BiliBiliLight : public engine::Component, public engine::IPhysicsCallbacks2D {
public:
    enum class State : int { Off = 0, On = 1 };

    float lightPower() const { return _lightPower; }
    State state() const { return _state; }
    engine::Color ldrColor() const { return _ldrColor; }

    void OnDischarge();
    void SetLightOnOff(bool on);
    void SetColor(engine::Color c);

    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;
    void OnTriggerExit2D(engine::Collider2D& other) override;
    void Serialize(engine::Archive& ar);

private:
    float _lightPower = 0.0f;
    State _state = State::Off;
    float _timer = 0.0f;
    engine::Ref<engine::Collider2D> _playerCollider;
    float _intencity = 0.0f;
    engine::Color _ldrColor;
    engine::MaterialPropertyBlock _matProperty;
    engine::Ref<engine::Renderer> _renderer;
    std::string _paramPath;
    std::string _graphParamPath;
    const BiliBiliLightParam* _param = nullptr;
    const BiliBiliLightGrapParam* _graphParam = nullptr;
    engine::Ref<engine::ParticleSystem> _dischargeEffect;
    // The glow's colour blend.
    engine::Color _colorFrom;
    engine::Color _colorTo;
    float _colorElapsed = 0.0f;
    float _colorDuration = 0.0f;
    bool _colorBlending = false;
    engine::rx::DisposeBag _subscriptions;
};
