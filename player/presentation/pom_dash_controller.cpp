/*
 * Switches the dash model on and off together with its particle systems, and passes jumps and
 * shots on to the manager of its animator. The manager ignores parameter writes while the animator
 * is missing or inactive in the hierarchy.
 */
#include "player/presentation/pom_dash_controller.h"

#include "engine/anim/animator.h"
#include "engine/core/serialization.h"
#include "engine/fx/particle_system.h"

void PomDashAnimManager::Serialize(engine::Archive& ar) { ar("_anim", _anim); }

bool PomDashAnimManager::animActive() const {
    engine::Animator* a = _anim.Get();
    return a != nullptr && a->gameObject().activeInHierarchy();
}

void PomDashAnimManager::On() {
    if (engine::Animator* a = _anim.Get()) a->Play("On", 0, 0.0f);
    // Clears a jump flag that may be left from an earlier dash, since Off doesn't touch the
    // animator.
    SetJumping(false);
}

void PomDashAnimManager::SetJumping(bool jumping) {
    if (animActive()) _anim.Get()->SetBool("Jumping", jumping);
}

void PomDashAnimManager::Shot() {
    if (animActive()) _anim.Get()->SetTrigger("Shot");
}

void PomDashController::Serialize(engine::Archive& ar) {
    ar("_model", _model);
    ar("_staticParticles", _staticParticles);
    ar("_pomDashAnm", _pomDashAnm);
}

void PomDashController::Start() {
    if (engine::GameObject* m = _model.Get()) m->SetActive(false);
}

void PomDashController::On() {
    // The model is activated before the manager's On, whose Jumping write would be dropped on an
    // inactive animator.
    if (engine::GameObject* m = _model.Get()) m->SetActive(true);
    for (auto& p : _staticParticles) {
        if (engine::ParticleSystem* ps = p.Get()) ps->Play();
    }
    if (PomDashAnimManager* a = _pomDashAnm.Get()) a->On();
}

void PomDashController::Off() {
    if (engine::GameObject* m = _model.Get()) m->SetActive(false);
    for (auto& p : _staticParticles) {
        if (engine::ParticleSystem* ps = p.Get()) ps->Stop();
    }
}

void PomDashController::SetJumping(bool isJumping) {
    if (PomDashAnimManager* a = _pomDashAnm.Get()) a->SetJumping(isJumping);
}

void PomDashController::BallShotOn() {
    if (PomDashAnimManager* a = _pomDashAnm.Get()) {
        // The jump flag is cleared before the shot is triggered.
        a->SetJumping(false);
        a->Shot();
    }
}
