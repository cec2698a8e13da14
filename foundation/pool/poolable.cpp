#include "foundation/pool/poolable.h"

#include "engine/assets/object_template.h"
#include "engine/core/log.h"
#include "engine/core/serialization.h"
#include "engine/core/world.h"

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

engine::Ref<PoolableBehaviour> PoolableComponent::Pool::CreateInstance() {
    PoolableBehaviour* prefab = _poolableComponent.prefabBehaviour();
    if (prefab == nullptr) {
        engine::Log::Dev("PoolableComponent '" + _poolableComponent.name() + "': no template to copy");
        return {};
    }
    engine::GameObject* copy = engine::Instantiate(prefab->gameObject(), &_poolableComponent.transform(), true);
    if (copy == nullptr) return {};
    return engine::Ref<PoolableBehaviour>(copy->GetComponent<PoolableBehaviour>());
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

void PoolableComponent::Serialize(engine::Archive& ar) { ar("_prefabBehaviour", _prefabBehaviour); }

void PoolableComponent::Start() { _pool = std::make_unique<Pool>(*this); }

void PoolableComponent::OnDestroy() {
    if (_pool) _pool->Dispose();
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
