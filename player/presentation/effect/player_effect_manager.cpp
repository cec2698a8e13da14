/*
 * Shows effects from pools that are built once, one per item. An effect's `Type` value is the
 * index into both `_items` and `_objectPools`, so the two lists must keep the same order and
 * length. Showing an effect takes a free copy from its pool and resets its whole placement,
 * because the copy may still carry the parent and transform of its last use.
 */
#include "player/presentation/effect/player_effect_manager.h"

#include "engine/assets/object_template.h"
#include "engine/assets/resources.h"
#include "engine/core/log.h"
#include "engine/core/serialization.h"
#include "foundation/pool/nu_pool.h"

void PlayerEffectManager::Item::Serialize(engine::Archive& ar) {
    ar("prefab", prefab);
    ar("effectPos", effectPos);
    ar("bufferNum", bufferNum);
}

void PlayerEffectManager::Serialize(engine::Archive& ar) { ar("_items", _items); }

void PlayerEffectManager::Start() { InitPools(); }

void PlayerEffectManager::InitPools() {
    if (_poolsMade) return;
    _poolsMade = true;
    _objectPools.clear();
    for (const Item& it : _items) {
        const auto* prefab = it.prefab.empty() ? nullptr : engine::Resources::Load<engine::ObjectTemplate>(it.prefab);
        Nu::Pool* pool = prefab != nullptr ? Nu::Pool::GetObjectPool(prefab) : nullptr;
        if (pool == nullptr) engine::Log::Dev("PlayerEffectManager: no effect template '" + it.prefab + "'");
        // A pool that is already filled keeps its size, and this item's `bufferNum` is then
        // ignored.
        if (pool != nullptr && !pool->isInit()) pool->Init(it.bufferNum);
        // A missing template still gets a null slot; skipping it would shift later pools onto the
        // wrong `Type`.
        _objectPools.emplace_back(pool);
    }
}

const PlayerEffectManager::Item* PlayerEffectManager::item(Type type) const {
    const auto i = static_cast<std::size_t>(type);
    return i < _items.size() ? &_items[i] : nullptr;
}

Nu::Pool* PlayerEffectManager::pool(Type type) const {
    const auto i = static_cast<std::size_t>(type);
    return i < _objectPools.size() ? _objectPools[i].Get() : nullptr;
}

engine::GameObject* PlayerEffectManager::ShowEffectCore(engine::Transform* parent, Type type, engine::Vector3 localPos) {
    InitPools();
    Nu::Pool* p = pool(type);
    if (p == nullptr) return nullptr;
    engine::GameObject* o = p->GetInstance();
    if (o == nullptr) return nullptr;  // every copy is still playing
    engine::Transform& t = o->transform();
    t.SetParent(parent, false);
    t.SetLocalScale(engine::Vector3::one());
    // Sets the world rotation, so it has to follow `SetParent`: under a parent turned by 30
    // degrees the copy gets a local turn of -30.
    t.SetRotation(engine::Quaternion::identity());
    t.SetLocalPosition(localPos);
    return o;
}

engine::GameObject* PlayerEffectManager::ShowEffectCore(engine::Transform* parent, Type type) {
    const Item* it = item(type);
    const engine::GameObject* at = it != nullptr ? it->effectPos.Get() : nullptr;
    engine::Vector3 pos;
    if (at != nullptr) pos = parent != nullptr ? at->transform().localPosition() : at->transform().position();
    return ShowEffectCore(parent, type, pos);
}
