/*
 * Keeps one inactive copy of the item's template waiting and hands it out on a drop. MakeReady
 * fills _readyObj, Drop moves that copy to _droppedObj and launches it, and ReturnBag destroys the
 * dropped copy and prepares the next. The _dropped flag blocks a second drop until ReturnBag
 * clears it.
 */
#include "enemies/field/enemy_thief_monkey_item.h"

#include "enemies/field/enemy_thief_monkey.h"
#include "engine/assets/object_template.h"
#include "engine/assets/resources.h"
#include "engine/core/log.h"
#include "engine/core/serialization.h"
#include "engine/core/world.h"
#include "engine/physics/rigidbody_2d.h"
#include "stage/gimmick/banana.h"
#include "stage/shadow/marukage.h"

void EnemyThiefMonkeyItem::Serialize(engine::Archive& ar) {
    ar("_dropped", _dropped);
    ar("_itemPrefab", _itemPrefab);
}

void EnemyThiefMonkeyItem::Start() { ReturnBag(); }

void EnemyThiefMonkeyItem::ReturnBag() {
    if (engine::GameObject* copy = _droppedObj.Get()) world().Destroy(copy);
    _droppedObj = nullptr;
    _dropped = false;
    MakeReady();
}

void EnemyThiefMonkeyItem::MakeReady() {
    // A waiting copy is kept, so repeated ReturnBag calls, from Start and then from the bag, do
    // not pile up copies.
    if (_readyObj.Get() != nullptr || _itemPrefab.empty()) return;
    const auto* t = engine::Resources::Load<engine::ObjectTemplate>(_itemPrefab);
    if (t == nullptr || t->root().is_null()) return;
    // Built inactive: its components wake on the drop, as a copy built there would.
    engine::Json root = t->root();
    // Changes this local copy of the JSON only; the loaded template keeps its own active setting
    // for the fallback in Drop.
    root["active"] = false;
    _readyObj = engine::Instantiate(engine::ObjectTemplate::FromJson(std::move(root), t->source()), &transform());
    if (const engine::GameObject* ready = _readyObj.Get()) {
        // The search includes inactive objects (true), since the whole copy is still inactive
        // here.
        for (Marukage* shadow : ready->GetComponentsInChildren<Marukage>(true)) shadow->PrepareRenderer();
    }
}

void EnemyThiefMonkeyItem::Drop(EnemyThiefMonkey* owner, engine::Vector2 position, engine::Vector2 impulse) {
    if (_dropped) return;
    const auto* t = _itemPrefab.empty() ? nullptr : engine::Resources::Load<engine::ObjectTemplate>(_itemPrefab);
    if (t == nullptr) {
        engine::Log::Dev("EnemyThiefMonkeyItem '" + name() + "': no item template at '" + _itemPrefab + "'");
        // Counts as dropped even with nothing to show, otherwise the bag's Update would ask again
        // and log this every frame.
        _dropped = true;
        return;
    }
    engine::GameObject* copy = _readyObj.Get();
    // Cleared so that the next MakeReady builds a new copy instead of keeping this one, which is
    // now in play.
    _readyObj = nullptr;
    if (copy != nullptr) {
        copy->SetActive(true);
    } else {
        copy = engine::Instantiate(*t, &transform());
        if (copy == nullptr) return;
    }
    copy->transform().SetPosition({position.x, position.y, 0.0f});
    copy->SetActive(true);
    if (auto* body = copy->GetComponent<engine::Rigidbody2D>()) {
        body->SetPosition(position);
        body->AddForce(impulse, engine::ForceMode2D::Impulse);
    }
    // Looks at direct children only; a Banana on the copy's root or deeper down is not told about
    // the owner.
    for (int i = 0; i < copy->transform().childCount(); ++i) {
        engine::Transform* child = copy->transform().GetChild(i);
        if (Banana* banana = child != nullptr ? child->gameObject().GetComponent<Banana>() : nullptr) {
            banana->Drop(owner);
        }
    }
    _droppedObj = copy;
    _dropped = true;
}
