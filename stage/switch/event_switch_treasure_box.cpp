/*
 * Start adds the box to the stage's total, Update turns the model, and the first body contact with
 * a hub present marks the box taken, reports it and swaps the visuals. The references to children
 * are optional: a missing one skips only its own step.
 */
#include "stage/switch/event_switch_treasure_box.h"

#include "engine/core/log.h"
#include "engine/core/serialization.h"
#include "engine/core/world.h"
#include "engine/physics/rigidbody_2d.h"
#include "common/i_player_collision.h"
#include "stage/coin/stage_object_services.h"
#include "stage/event/game_event_dispatcher.h"
#include "stage/manager/stage_manager.h"
#include "stage/shadow/basic_marukage_behavior.h"

void EventSwitchTreasureBox::Serialize(engine::Archive& ar) {
    ar("_rotSpdDeg", _rotSpdDeg);
    ar("_model", _model);
    ar("_idleEffect", _idleEffect);
    ar("_getEffect", _getEffect);
    ar("_marukage", _marukage);
    ar("_activeBoxIdx", _activeBoxIdx);
}

void EventSwitchTreasureBox::Start() {
    if (StageManager::IsAlive()) {
        StageManager::Instance()->AddStageOtakaraNum();
    } else {
        engine::Log::Dev("EventSwitchTreasureBox '" + name() + "': no stage manager; the box is not counted");
    }
    _rigidBody = engine::Ref<engine::Rigidbody2D>(GetComponent<engine::Rigidbody2D>());
}

void EventSwitchTreasureBox::Update() { Spin(world().clock().deltaTime()); }

void EventSwitchTreasureBox::Spin(float deltaTime) {
    _curRotDeg += _rotSpdDeg * deltaTime;
    // At 90 degrees a second, a 0.1 second step takes 355 to 364, which wraps to 4. One
    // subtraction is enough while a step adds no more than 360.
    if (_curRotDeg >= 360.0f) _curRotDeg -= 360.0f;
    if (engine::GameObject* model = _model.Get()) {
        model->transform().SetRotation(engine::Quaternion::Euler(0.0f, _curRotDeg, 0.0f));
    }
}

void EventSwitchTreasureBox::OnTriggerEnter2D(engine::Collider2D& other) {
    if (_taken || !IsPlayerBodyCollision(&other)) return;
    GameEventDispatcher* hub = StageObjectServices::gameEvent();
    if (hub == nullptr) {
        engine::Log::Dev("EventSwitchTreasureBox '" + name() + "': no stage event hub; the box is not taken");
        return;
    }
    // Set before the hub is told, so a contact arriving while observers run cannot report the box
    // twice. The return above leaves it false, so a box met without a hub can still be taken.
    _taken = true;
    hub->OnNextGetTreasure(this);
    if (engine::GameObject* o = _model.Get()) o->SetActive(false);
    if (engine::GameObject* o = _idleEffect.Get()) o->SetActive(false);
    if (BasicMarukageBehavior* shadow = _marukage.Get()) shadow->SetVisible(false);
    if (engine::GameObject* o = _getEffect.Get()) o->SetActive(true);
    if (engine::Rigidbody2D* body = _rigidBody.Get()) body->SetSimulated(false);
}
