/*
 * Turns a serialized list of effect templates into object pools and hands out copies by slot
 * index. InitPools builds the pools once, from Start or from an earlier caller, and both show
 * methods go through TryGetInstance. A slot number means the same entry in _effectInfos and
 * _objectPools.
 */
#include "stage/level/simple_effect_manager.h"

#include "engine/assets/object_template.h"
#include "engine/assets/resources.h"
#include "engine/core/log.h"
#include "engine/core/serialization.h"

void SimpleEffectManager::Info::Serialize(engine::Archive& ar) {
    ar("prefab", prefab);
    ar("bufferNum", bufferNum);
}

void SimpleEffectManager::Serialize(engine::Archive& ar) { ar("_effectInfos", _effectInfos); }

void SimpleEffectManager::Start() { InitPools(); }

void SimpleEffectManager::InitPools() {
    // The first call wins: effect infos set after it no longer reach the pools.
    if (_poolsMade) return;
    _poolsMade = true;
    _objectPools.clear();
    for (const Info& info : _effectInfos) {
        const auto* prefab = engine::Resources::Load<engine::ObjectTemplate>(info.prefab);
        if (prefab == nullptr) {
            engine::Log::Dev("SimpleEffectManager '" + name() + "': no effect template '" + info.prefab + "'");
            // An empty entry holds the slot, so later effects keep their index and requests for
            // this one give null.
            _objectPools.emplace_back();
            continue;
        }
        Nu::Pool* pool = Nu::Pool::GetObjectPool(prefab);
        // A pool that is already initialised keeps the size it has.
        if (pool != nullptr && !pool->isInit()) pool->Init(info.bufferNum);
        _objectPools.emplace_back(pool);
    }
}

engine::GameObject* SimpleEffectManager::TryGetInstance(int idx) {
    if (idx < 0 || idx >= static_cast<int>(_objectPools.size())) return nullptr;
    Nu::Pool* pool = _objectPools[static_cast<size_t>(idx)].Get();
    return pool != nullptr ? pool->GetInstance() : nullptr;
}

engine::GameObject* SimpleEffectManager::TryShowEffectLocal(int idx, engine::Transform* parent,
                                                            engine::Vector3 localPosition) {
    engine::GameObject* copy = TryGetInstance(idx);
    if (copy == nullptr) return nullptr;
    engine::Transform& t = copy->transform();
    t.SetParent(parent, false);
    // Reused copies may carry the scale of their last showing, so it is reset here.
    t.SetLocalScale(engine::Vector3{1.0f, 1.0f, 1.0f});
    t.SetRotation(engine::Quaternion::identity());
    t.SetLocalPosition(localPosition);
    return copy;
}

engine::GameObject* SimpleEffectManager::TryShowEffectWorld(int idx, engine::Vector3 worldPosition) {
    // Without a parent, the local position is the world position.
    return TryShowEffectLocal(idx, nullptr, worldPosition);
}
