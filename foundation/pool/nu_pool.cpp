/*
 * A slot is free when its object is inactive; no separate list of free copies is kept. Init fills
 * the slots, GetInstance scans them from the front, and Term destroys the objects they still refer
 * to. GetObjectPool matches pools to templates by pointer, so two templates with equal content
 * have different pools.
 */
#include "foundation/pool/nu_pool.h"

#include "engine/assets/object_template.h"
#include "engine/assets/resources.h"
#include "engine/core/log.h"
#include "engine/core/serialization.h"
#include "engine/core/world.h"

namespace Nu {

void Pool::Serialize(engine::Archive& ar) {
    ar("prefab", _prefabPath);
    // A newly read path makes the cached template stale; prefab() loads the new one on its next
    // call.
    if (ar.isReading()) _prefab = nullptr;
}

const engine::ObjectTemplate* Pool::prefab() const {
    if (_prefab == nullptr && !_prefabPath.empty()) {
        _prefab = engine::Resources::Load<engine::ObjectTemplate>(_prefabPath);
    }
    return _prefab;
}

void Pool::SetPrefab(const engine::ObjectTemplate* prefab) {
    _prefab = prefab;
    // Without this, setting a null template would make prefab() load the old path again.
    _prefabPath.clear();
}

void Pool::Init(int maxCount) { Init(maxCount, &transform()); }

void Pool::Init(int maxCount, engine::Transform* parent) {
    _pooledObjs.assign(static_cast<std::size_t>(maxCount < 0 ? 0 : maxCount), {});
    // Set before the template check, so a pool without a template still counts as initialised; its
    // slots stay empty and GetInstance gives null.
    _initialized = true;
    const engine::ObjectTemplate* t = prefab();
    if (t == nullptr) {
        engine::Log::Dev("Nu::Pool '" + name() + "': no template to copy");
        return;
    }
    for (auto& slot : _pooledObjs) {
        engine::GameObject* copy = engine::Instantiate(*t, parent, true);
        if (copy == nullptr) continue;
        copy->SetActive(false);
        slot = engine::Ref<engine::GameObject>(copy);
    }
}

engine::GameObject* Pool::GetInstance() { return GetInstance(&transform()); }

engine::GameObject* Pool::GetInstance(engine::Transform* parent) {
    for (const auto& slot : _pooledObjs) {
        engine::GameObject* o = slot.Get();
        // Destruction is deferred, so a copy already marked for it can still be reached here and
        // must not be handed out.
        if (o == nullptr || o->destroyPending() || o->activeSelf()) continue;
        o->transform().SetParent(parent, true);
        o->SetActive(true);
        return o;
    }
    return nullptr;
}

void Pool::Term() {
    if (!_initialized) return;
    for (auto& slot : _pooledObjs) {
        if (engine::GameObject* o = slot.Get()) o->world().Destroy(o);
        slot.Reset();
    }
    _pooledObjs.clear();
    _initialized = false;
}

void Pool::OnDestroy() {
    engine::GameObject* h = _PoolAttachedObject.Get();
    if (h == nullptr) return;
    if (h->GetComponents<Pool>().size() == 1) _PoolAttachedObject.Reset();
    Term();
}

Pool* Pool::GetObjectPool(const engine::ObjectTemplate* obj) {
    engine::World* world = engine::World::Current();
    if (world == nullptr) return nullptr;
    engine::GameObject* h = _PoolAttachedObject.Get();
    if (h == nullptr || h->destroyPending()) {
        // An object of that name already in the world is reused before a new one is made.
        h = world->Find(kHolderName);
        if (h == nullptr) h = world->CreateGameObject(kHolderName);
        _PoolAttachedObject = engine::Ref<engine::GameObject>(h);
    }
    for (Pool* p : h->GetComponents<Pool>()) {
        if (p->prefab() == obj) return p;
    }
    for (Pool* p : world->FindObjectsOfType<Pool>()) {
        if (p->prefab() == obj) return p;
    }
    Pool* made = h->AddComponent<Pool>();
    made->SetPrefab(obj);
    return made;
}

}  // namespace Nu
