/*
 * Takes a placed coin through a cycle: Start readies it through Relocate, Update turns it, and a
 * touch by the player's body credits it and switches it off until the next Relocate. Body, model
 * and enabled flag change together, off in the trigger and on in Relocate, so a new part of the
 * coin's state has to be handled in both. The event hub and effect manager are fetched at the
 * moment of the touch.
 */
#include "stage/coin/item_coin.h"

#include <limits>

#include "engine/core/log.h"
#include "engine/core/serialization.h"
#include "engine/core/world.h"
#include "engine/physics/rigidbody_2d.h"
#include "common/i_player_collision.h"
#include "stage/coin/coin_effect_manager.h"
#include "stage/coin/stage_object_services.h"
#include "stage/event/game_event_dispatcher.h"
#include "stage/shadow/marukage.h"

void ItemCoin::Serialize(engine::Archive& ar) {
    ar("_modelObject", _modelObject);
    ar("_rotSpdDeg", _rotSpdDeg);
    ar("_amount", _amount);
    ar("_colorType", _colorType);
    ar("_marukage", _marukage);
}

void ItemCoin::OnCreate() { _rigidBody = engine::Ref<engine::Rigidbody2D>(GetComponent<engine::Rigidbody2D>()); }

void ItemCoin::Start() { Relocate(); }

void ItemCoin::Relocate() {
    _curRotDeg = 0.0f;
    if (engine::GameObject* model = _modelObject.Get()) {
        model->transform().SetLocalRotation(engine::Quaternion::identity());
        model->SetActive(true);
    }
    if (engine::Rigidbody2D* body = _rigidBody.Get()) body->SetSimulated(true);
    if (Marukage* shadow = _marukage.Get()) {
        shadow->OnRelocate();
        shadow->Cast(false);
    }
    SetEnabled(true);
}

void ItemCoin::Update() {
    // The shadow is cast again only once it reports having moved from where it was last cast,
    // which spares a coin at rest the work.
    if (Marukage* shadow = _marukage.Get(); shadow != nullptr && shadow->moveFromCastPos()) shadow->Cast(true);
    Spin(world().clock().deltaTime());
}

namespace {

// Coins that started together turn through the same angles, one after another in a
// frame: the last turn is kept so that they share it.
engine::Quaternion SpinTurn(float deg) {
    // NaN differs from every number, itself included, so the first call always computes the turn.
    static float lastDeg = std::numeric_limits<float>::quiet_NaN();
    static engine::Quaternion last;
    if (deg != lastDeg) {
        last = engine::Quaternion::Euler(0.0f, deg, 0.0f);
        lastDeg = deg;
    }
    return last;
}

}  // namespace

void ItemCoin::Spin(float deltaTime) {
    _curRotDeg += _rotSpdDeg * deltaTime;
    // One subtraction is enough as long as the speed is not negative and a step turns less than
    // 360 degrees: 359 + 2 = 361 becomes 1.
    if (_curRotDeg >= 360.0f) _curRotDeg -= 360.0f;
    if (engine::GameObject* model = _modelObject.Get()) model->transform().SetLocalRotation(SpinTurn(_curRotDeg));
}

void ItemCoin::OnTriggerEnter2D(engine::Collider2D& other) {
    // A disabled coin has already been taken, so a late contact must not credit it twice.
    if (!enabled() || !IsPlayerBodyCollision(&other)) return;
    GameEventDispatcher* hub = StageObjectServices::gameEvent();
    // Returning before anything is switched off leaves the coin in place, so a later touch can
    // still credit it.
    if (hub == nullptr) {
        engine::Log::Dev("ItemCoin '" + name() + "': no stage event hub; the coin is not credited");
        return;
    }
    hub->OnNextGetCoin(_amount);
    // The effect is optional: without a manager the coin is still credited and removed.
    if (CoinEffectManager* effects = StageObjectServices::coinEffectManager()) {
        effects->ShowEffect(_colorType, transform().position());
    }
    if (engine::Rigidbody2D* body = _rigidBody.Get()) body->SetSimulated(false);
    if (engine::GameObject* model = _modelObject.Get()) model->SetActive(false);
    if (Marukage* shadow = _marukage.Get()) shadow->gameObject().SetActive(false);
    SetEnabled(false);
}
