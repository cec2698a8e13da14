/*
 * Reports the player's body in two zones to the event hub and runs a looping sound by screen
 * position. The trigger callbacks do not say which zone fired, so both handlers test each zone and
 * compare the result with the _enter flags, which hold what the hub was last told. Update acts
 * only when _inDisplay changes, while SetVisible switches the model and the body's simulation
 * together.
 */
#include "stage/hazard/takibi.h"

#include "common/i_player_collision.h"
#include "engine/camera/camera.h"
#include "engine/core/log.h"
#include "engine/core/serialization.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/rigidbody_2d.h"
#include "foundation/sound/sound_player.h"
#include "stage/coin/stage_object_services.h"
#include "stage/event/game_event_dispatcher.h"
#include "stage/manager/stage_manager.h"

namespace {
// Viewport x runs from 0 to 1 across the view, so these limits add a fifth of its width on each
// side: a fire at -0.1 is still heard, one at 1.3 is not.
constexpr float kDisplayMin = -0.2f;
constexpr float kDisplayMax = 1.2f;

bool Touches(const engine::Ref<engine::Collider2D>& zone, const engine::Collider2D& body) {
    const engine::Collider2D* z = zone.Get();
    return z != nullptr && z->IsTouching(body);
}
}  // namespace

void Takibi::Serialize(engine::Archive& ar) {
    ar("_onalaZone", _onalaZone);
    ar("_damageZone", _damageZone);
    ar("_mdlRoot", _mdlRoot);
}

void Takibi::OnCreate() { _rigidBody = engine::Ref<engine::Rigidbody2D>(GetComponent<engine::Rigidbody2D>()); }

void Takibi::Start() {
    // Without a stage manager the camera reference stays empty and Update returns before it
    // touches the sound.
    if (StageManager::IsAlive()) _gameCamera = engine::Ref<engine::Camera>(StageManager::Instance()->gameCamera());
}

void Takibi::OnTriggerEnter2D(engine::Collider2D& other) {
    if (!IsPlayerBodyCollision(&other)) return;
    GameEventDispatcher* hub = StageObjectServices::gameEvent();
    // Returning before the flags change keeps them in step with what the hub has been told.
    if (hub == nullptr) return;
    if (!_enterDamageZone && Touches(_damageZone, other)) {
        _enterDamageZone = true;
        hub->SetInTakibi(true);
        if (engine::Trace::enabled()) engine::Trace::Write("gimmick", name() + " inTakibi true");
        if (_enterOnalaZone) {
            _enterOnalaZone = false;
            hub->SetInOnalaExplosionZone(false);
            if (engine::Trace::enabled()) engine::Trace::Write("gimmick", name() + " inOnalaExplosionZone false");
        }
    }
    // Tested after the damage zone's step, so a body touching both zones ends this callback with
    // both flags true.
    if (!_enterOnalaZone && Touches(_onalaZone, other)) {
        _enterOnalaZone = true;
        hub->SetInOnalaExplosionZone(true);
        if (engine::Trace::enabled()) engine::Trace::Write("gimmick", name() + " inOnalaExplosionZone true");
    }
}

void Takibi::OnTriggerExit2D(engine::Collider2D& other) {
    if (!IsPlayerBodyCollision(&other)) return;
    GameEventDispatcher* hub = StageObjectServices::gameEvent();
    if (hub == nullptr) return;
    // Leaving one zone can happen while the body is still in the other, so a flag is cleared only
    // when its own zone is no longer touched.
    if (_enterDamageZone && !Touches(_damageZone, other)) {
        _enterDamageZone = false;
        hub->SetInTakibi(false);
        if (engine::Trace::enabled()) engine::Trace::Write("gimmick", name() + " inTakibi false");
    }
    if (_enterOnalaZone && !Touches(_onalaZone, other)) {
        hub->SetInOnalaExplosionZone(false);
        if (engine::Trace::enabled()) engine::Trace::Write("gimmick", name() + " inOnalaExplosionZone false");
        _enterOnalaZone = false;
    }
}

void Takibi::Update() {
    const engine::Camera* cam = _gameCamera.Get();
    if (cam == nullptr) return;
    const float vx = cam->WorldToViewportPoint(transform().position()).x;
    const bool inDisplay = vx >= kDisplayMin && vx <= kDisplayMax;
    if (inDisplay == _inDisplay) return;
    _inDisplay = inDisplay;
    if (inDisplay) {
        TryPlayLoopSE();
    } else {
        TryStopLoopSE();
    }
}

void Takibi::TryPlayLoopSE() {
    // A second Play would overwrite the handle of the running loop, which could then no longer be
    // stopped from here.
    if (_idlingSe.isAlive()) return;
    _idlingSe = SoundPlayer::Play(kIdlingSe, transform());
}

void Takibi::TryStopLoopSE() {
    if (!_idlingSe.isAlive()) return;
    _idlingSe.Stop(0.0f);
    _idlingSe.Reset();
}

void Takibi::OnDisable() {
    TryStopLoopSE();
    // Makes the first Update after enabling see a change and restart the loop if the fire is in
    // range.
    _inDisplay = false;
}

void Takibi::OnDestroy() { TryStopLoopSE(); }

void Takibi::SetVisible(bool visible) {
    // Compares with the last value set here. SetRigidBodyVisible does not update _isVisible, so
    // after a direct call the same value has no effect on the body.
    if (visible == _isVisible) return;
    SetRigidBodyVisible(visible);
    if (engine::GameObject* m = _mdlRoot.Get()) m->SetActive(visible);
    _isVisible = visible;
}

void Takibi::SetRigidBodyVisible(bool visible) {
    if (engine::Rigidbody2D* body = _rigidBody.Get()) body->SetSimulated(visible);
}
