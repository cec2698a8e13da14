// PomDashController (on the player object): shows the dash model that replaces
// Pom inside a dash gate and forwards jumps and shots to its animator manager.
// PomDashAnimManager drives the dash model's animator by parameter name.
#pragma once

#include <vector>

#include "engine/core/object.h"

namespace engine {
class Animator;
class Archive;
class ParticleSystem;
}  // namespace engine

class PomDashAnimManager : public engine::Component {
public:
    void Serialize(engine::Archive& ar);
    void On();
    void SetJumping(bool jumping);
    void Shot();

private:
    bool animActive() const;
    engine::Ref<engine::Animator> _anim;
};

class PomDashController : public engine::Component {
public:
    void Start() override;
    void Serialize(engine::Archive& ar);
    void On();
    void Off();
    void SetJumping(bool isJumping);
    void BallShotOn();

private:
    engine::Ref<engine::GameObject> _model;
    std::vector<engine::Ref<engine::ParticleSystem>> _staticParticles;
    engine::Ref<PomDashAnimManager> _pomDashAnm;
};
