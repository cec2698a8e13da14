/*
 * Moves the bag model between the carrier and a physics body, and tells the loot items when to
 * drop. CarryBag puts the model on the carrier and takes all loot back; DropBag hands it to the
 * body and launches it; the body's field contact then reaches OnFieldCollision, which spills the
 * second item list. Two flags keep the order: a drop needs a carried bag, and a spill needs a
 * dropped bag that has not landed yet.
 */
#include "enemies/field/enemy_thief_monkey_bag.h"

#include "enemies/field/enemy_thief_monkey.h"
#include "enemies/field/enemy_thief_monkey_item.h"
#include "engine/core/serialization.h"
#include "engine/physics/rigidbody_2d.h"
#include "stage/field_marker/on_field_collision.h"

void EnemyThiefMonkeyBag::Serialize(engine::Archive& ar) {
    ar("_owner", _owner);
    ar("_bagParentTrans", _bagParentTrans);
    ar("_bagBody", _bagBody);
    ar("_bagModel", _bagModel);
    ar("_bagDropVec", _bagDropVec);
    ar("_carryDropItems", _carryDropItems);
    ar("_carryDropVec", _carryDropVec);
    ar("_awayedDropItems", _awayedDropItems);
    ar("_awayedDropVec", _awayedDropVec);
    ar("_awayedDropAddVec", _awayedDropAddVec);
}

void EnemyThiefMonkeyBag::Start() {
    engine::Rigidbody2D* body = _bagBody.Get();
    if (body == nullptr) return;
    if (auto* relay = body->gameObject().GetComponent<::OnFieldCollision>()) {
        // The contact is reported on the body's object, so it comes here through the relay on that
        // object. Without a relay this class does not hear of the landing.
        relay->onField().Subscribe([this](engine::rx::Unit) { OnFieldCollision(); }).AddTo(disposables());
    }
}

void EnemyThiefMonkeyBag::CarryBag(EnemyThiefMonkey* owner) {
    _owner = owner;
    _carried = true;
    _landed = false;
    // Both lists are taken back, so a bag picked up again can drop all its loot a second time.
    for (const auto& i : _carryDropItems) {
        if (EnemyThiefMonkeyItem* item = i.Get()) item->ReturnBag();
    }
    for (const auto& i : _awayedDropItems) {
        if (EnemyThiefMonkeyItem* item = i.Get()) item->ReturnBag();
    }
    engine::GameObject* model = _bagModel.Get();
    engine::GameObject* carry = _bagParentTrans.Get();
    if (model != nullptr && carry != nullptr) {
        model->transform().SetParent(&carry->transform(), false);
        model->transform().SetLocalPosition({0.0f, 0.0f, 0.0f});
        model->transform().SetLocalRotation(engine::Quaternion::identity());
        model->transform().SetLocalScale({1.0f, 1.0f, 1.0f});
    }
    if (engine::Rigidbody2D* body = _bagBody.Get()) {
        // A carried bag must follow its carrier, so gravity and leftover speed are taken off the
        // body.
        body->SetBodyType(engine::BodyType2D::Kinematic);
        body->SetVelocity({0.0f, 0.0f});
    }
}

void EnemyThiefMonkeyBag::DropBag() {
    engine::Rigidbody2D* body = _bagBody.Get();
    engine::GameObject* model = _bagModel.Get();
    engine::GameObject* carry = _bagParentTrans.Get();
    if (body == nullptr || model == nullptr || !_carried) return;
    _carried = false;
    // Read before the model changes parent, so the fall starts where the bag was carried. Without
    // a carrier object the model's own place serves.
    const engine::Vector3 at = carry != nullptr ? carry->transform().position() : model->transform().position();
    body->transform().SetPosition(at);
    body->SetPosition({at.x, at.y});
    model->transform().SetParent(&body->transform(), false);
    model->transform().SetLocalPosition({0.0f, 0.0f, 0.0f});
    model->transform().SetLocalRotation(engine::Quaternion::identity());
    model->transform().SetLocalScale({1.0f, 1.0f, 1.0f});
    // This world rotation replaces the local one set above, so the bag starts its fall at the same
    // angle however the body is turned.
    model->transform().SetRotation(engine::Quaternion::Euler(90.0f, 90.0f, 0.0f));
    body->SetBodyType(engine::BodyType2D::Dynamic);
    body->AddForce(_bagDropVec, engine::ForceMode2D::Impulse);
}

void EnemyThiefMonkeyBag::Update() {
    engine::GameObject* model = _bagModel.Get();
    if (model == nullptr) return;
    const engine::Vector3 m = model->transform().position();
    for (const auto& i : _carryDropItems) {
        EnemyThiefMonkeyItem* item = i.Get();
        // The item's own flag makes this a single drop per placement, though the test below stays
        // true once the model has moved past it to the right.
        if (item == nullptr || item->dropped()) continue;
        if (m.x > item->transform().position().x) item->Drop(_owner.Get(), {m.x, m.y}, _carryDropVec);
    }
}

void EnemyThiefMonkeyBag::OnFieldCollision() {
    // Only the dropped bag spills, once per drop.
    if (_carried || _landed) return;
    _landed = true;
    if (engine::Rigidbody2D* body = _bagBody.Get()) {
        body->SetBodyType(engine::BodyType2D::Kinematic);
        body->SetVelocity({0.0f, 0.0f});
    }
    engine::GameObject* model = _bagModel.Get();
    const engine::Vector3 m = model != nullptr ? model->transform().position() : transform().position();
    for (std::size_t i = 0; i < _awayedDropItems.size(); ++i) {
        EnemyThiefMonkeyItem* item = _awayedDropItems[i].Get();
        if (item == nullptr) continue;
        // Each later item gets a stronger push, which fans the loot out. With the default vectors
        // item 0 gets (2, 1) and item 2 gets (2, 1) + (0.5, 0.5) * 2 = (3, 2). A null entry still
        // uses up its index.
        item->Drop(_owner.Get(), {m.x, m.y}, _awayedDropVec + _awayedDropAddVec * static_cast<float>(i));
    }
}
