// A placed coin: spins, casts its blob shadow and, when the player's body touches
// it, credits its amount through the hub, shows its effect and goes (body off,
// model and shadow hidden, component disabled) until its loop part is placed again.
#pragma once

#include "common/player_path_snapable.h"
#include "engine/core/object.h"
#include "engine/physics/physics_callbacks_2d.h"
#include "stage/coin/coin_color_type.h"
#include "stage/field/i_relocatable.h"

namespace engine {
class Archive;
class Rigidbody2D;
}  // namespace engine
class Marukage;

class ItemCoin : public PlayerPathSnapable, public engine::IPhysicsCallbacks2D, public IRelocatable {
public:
    using ColorType = CoinColorType;

    void OnCreate() override;
    void Start() override;
    void Update() override;
    void Serialize(engine::Archive& ar);

    void OnTriggerEnter2D(engine::Collider2D& other) override;
    // Whole again: spin reset, body on, model and shadow back, enabled.
    void Relocate() override;

    ColorType color() const { return _colorType; }
    int amount() const { return _amount; }
    float curRotDeg() const { return _curRotDeg; }
    // One spin step of deltaTime seconds (the angle stays in [0, 360)).
    void Spin(float deltaTime);

private:
    engine::Ref<engine::GameObject> _modelObject;
    float _rotSpdDeg = 0.0f;
    int _amount = 1;
    ColorType _colorType = ColorType::Bronze;
    engine::Ref<Marukage> _marukage;
    float _curRotDeg = 0.0f;
    engine::Ref<engine::Rigidbody2D> _rigidBody;
};
