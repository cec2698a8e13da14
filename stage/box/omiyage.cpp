/*
 * Runs a pickup that reacts to one touch. Start shows the model for an item not yet acquired and
 * starts the idle effect of the matching effect set; the first trigger contact hides the models
 * and switches that same set to its get effect.
 */
#include "stage/box/omiyage.h"

#include "engine/core/serialization.h"
#include "engine/fx/particle_system.h"
#include "engine/physics/rigidbody_2d.h"
#include "stage/coin/stage_object_services.h"
#include "stage/event/game_event_dispatcher.h"

void Omiyage::EffectSet::Serialize(engine::Archive& ar) {
    ar("_idleEffect", _idleEffect);
    ar("_getEffect", _getEffect);
}

void Omiyage::EffectSet::StartIdle() {
    if (engine::ParticleSystem* idle = _idleEffect.Get()) idle->Play();
}

void Omiyage::EffectSet::OnGet() {
    if (engine::ParticleSystem* idle = _idleEffect.Get()) {
        idle->Stop(true, true);
        idle->Clear();
    }
    if (engine::ParticleSystem* get = _getEffect.Get()) get->Play();
}

void Omiyage::Serialize(engine::Archive& ar) {
    ar("_rigidBody", _rigidBody);
    ar("_mdlRoot", _mdlRoot);
    ar("_mdl_NotAcquired", _mdl_NotAcquired);
    ar("_effect_NotAcquired", _effect_NotAcquired);
    ar("_mdl_Acquired", _mdl_Acquired);
    ar("_effect_Acquired", _effect_Acquired);
    ar("_omiyageID", _omiyageID);
}

void Omiyage::OnCreate() {
    // A body set in the scene wins; otherwise the one on this object is used.
    if (!_rigidBody) _rigidBody = engine::Ref<engine::Rigidbody2D>(GetComponent<engine::Rigidbody2D>());
}

void Omiyage::Start() {
    _acquired = false;
    if (engine::GameObject* m = _mdl_Acquired.Get()) m->SetActive(false);
    if (engine::GameObject* m = _mdl_NotAcquired.Get()) m->SetActive(true);
    // The pointer refers to a member of this component. Start has just cleared _acquired, so the
    // set chosen is _effect_NotAcquired.
    _targetEffectSet = _acquired ? &_effect_Acquired : &_effect_NotAcquired;
    _targetEffectSet->StartIdle();
}

void Omiyage::OnTriggerEnter2D(engine::Collider2D&) {
    if (_hitted) return;
    // Set before anything else, so further contacts return at the top and the effect plays once.
    _hitted = true;
    if (engine::Rigidbody2D* body = _rigidBody.Get()) body->SetSimulated(false);
    if (engine::GameObject* root = _mdlRoot.Get()) root->SetActive(false);
    // A touch that comes before Start finds no set chosen yet.
    if (_targetEffectSet == nullptr) _targetEffectSet = &_effect_NotAcquired;
    _targetEffectSet->OnGet();
    // A souvenir raises no event and records nothing: the result builds no collection entry.
}
