#include "foundation/pool/poolable.h"

#include <vector>

#include "engine/assets/object_template.h"
#include "engine/core/log.h"
#include "engine/core/serialization.h"
#include "engine/core/world.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/rigidbody_2d.h"

void PoolableBehaviour::Rent(PoolableComponent& owner) {
    _poolableConponent = engine::Ref<PoolableComponent>(&owner);
    _rented = true;
    OnRent();
}

void PoolableBehaviour::Return() {
    OnReturn();
    if (!_rented) return;
    _rented = false;
    PoolableComponent* owner = _poolableConponent.Get();
    _poolableConponent.Reset();
    if (owner != nullptr) {
        owner->Return(*this);
    } else {
        // The pool went with its component: nothing takes the copy back.
        world().Destroy(&gameObject());
    }
}

PoolableComponent::Pool::~Pool() {
    Dispose();
    DropPrewarmed();
}

engine::Ref<PoolableBehaviour> PoolableComponent::Pool::CreateInstance() {
    // A copy made ahead that someone else destroyed meanwhile is skipped.
    while (!_prewarmed.empty()) {
        engine::Ref<PoolableBehaviour> copy = _prewarmed.front();
        _prewarmed.pop_front();
        if (copy.Get() != nullptr) return copy;
    }
    return MakeCopy();
}

engine::Ref<PoolableBehaviour> PoolableComponent::Pool::MakeCopy() {
    PoolableBehaviour* prefab = _poolableComponent.prefabBehaviour();
    if (prefab == nullptr) {
        engine::Log::Dev("PoolableComponent '" + _poolableComponent.name() + "': no template to copy");
        return {};
    }
    engine::GameObject* copy = engine::Instantiate(prefab->gameObject(), &_poolableComponent.transform(), true);
    if (copy == nullptr) return {};
    return engine::Ref<PoolableBehaviour>(copy->GetComponent<PoolableBehaviour>());
}

namespace {

// Runs the creation (and an enable and disable) of an inactive copy's components, so
// that its first rent builds none of it. Its bodies and colliders stay off meanwhile:
// the physics world gets them on the rent, as from a copy made there, and holds no
// more bodies than play needs.
void Wake(engine::GameObject& copy) {
    std::vector<engine::Component*> physics;
    for (engine::Rigidbody2D* b : copy.GetComponentsInChildren<engine::Rigidbody2D>(true)) physics.push_back(b);
    for (engine::Collider2D* c : copy.GetComponentsInChildren<engine::Collider2D>(true)) physics.push_back(c);
    std::erase_if(physics, [](const engine::Component* c) { return !c->enabled(); });
    for (engine::Component* c : physics) c->SetEnabled(false);
    copy.SetActive(true);
    copy.SetActive(false);
    for (engine::Component* c : physics) c->SetEnabled(true);
}

}  // namespace

void PoolableComponent::Pool::Prewarm(int count) {
    for (int i = 0; i < count; ++i) {
        engine::Ref<PoolableBehaviour> copy = MakeCopy();
        if (copy.Get() == nullptr) return;
        if (!copy->gameObject().activeSelf()) Wake(copy->gameObject());
        _prewarmed.push_back(std::move(copy));
    }
}

void PoolableComponent::Pool::DropPrewarmed() {
    for (engine::Ref<PoolableBehaviour>& copy : _prewarmed)
        if (PoolableBehaviour* b = copy.Get()) b->world().Destroy(&b->gameObject());
    _prewarmed.clear();
}

void PoolableComponent::Pool::OnBeforeRent(engine::Ref<PoolableBehaviour>& instance) {
    if (PoolableBehaviour* b = instance.Get()) b->gameObject().SetActive(true);
}

void PoolableComponent::Pool::OnBeforeReturn(engine::Ref<PoolableBehaviour>& instance) {
    if (PoolableBehaviour* b = instance.Get()) b->gameObject().SetActive(false);
}

void PoolableComponent::Pool::OnClear(engine::Ref<PoolableBehaviour>& instance) {
    if (PoolableBehaviour* b = instance.Get()) b->world().Destroy(&b->gameObject());
}

PoolableComponent::PoolableComponent() = default;
PoolableComponent::~PoolableComponent() = default;

void PoolableComponent::Serialize(engine::Archive& ar) {
    ar("_prefabBehaviour", _prefabBehaviour);
    ar("_prewarmCount", _prewarmCount);
}

void PoolableComponent::Start() {
    _pool = std::make_unique<Pool>(*this);
    if (_prewarmCount < 0) {
        engine::Log::Dev("PoolableComponent '" + name() + "': _prewarmCount " + std::to_string(_prewarmCount) +
                         " is below 0; no copies are made ahead");
        return;
    }
    _pool->Prewarm(_prewarmCount);
}

void PoolableComponent::OnDestroy() {
    if (_pool) {
        _pool->Dispose();
        _pool->DropPrewarmed();
    }
}

PoolableBehaviour* PoolableComponent::RentBehaviour() {
    if (!_pool) return nullptr;
    PoolableBehaviour* b = nullptr;
    // A waiting copy destroyed by someone else is skipped.
    while (b == nullptr) {
        bool fresh = _pool->count() == 0;
        b = _pool->Rent().Get();
        if (b == nullptr && fresh) return nullptr;
    }
    b->Rent(*this);
    return b;
}

void PoolableComponent::Return(PoolableBehaviour& obj) {
    if (!_pool) return;
    if (!_pool->Return(engine::Ref<PoolableBehaviour>(&obj))) {
        // A disposed pool takes nothing back: the copy goes quietly.
        world().Destroy(&obj.gameObject());
    }
}
