// A pool of copies of one template object: PoolableComponent rents copies of its
// template PoolableBehaviour (the longest-waiting returned copy, else a new one
// parented under the component) and takes them back deactivated.
//
// The pool exists from the component's first frame until its destruction; renting
// before that gives none. It makes `_prewarmCount` copies (data) when it starts and
// hands them out where it would make a new copy, so that play with no more copies
// out at once than that makes none, and the copies are reused in the same order.
// Each copy made ahead is woken once there (activated and deactivated with its
// bodies and colliders off), so that its first rent creates nothing but its physics.
// When the component is destroyed the waiting copies are destroyed with the pool;
// copies rented at that moment stay, and returning one later destroys it quietly.
#pragma once

#include <deque>
#include <memory>

#include "engine/core/object.h"
#include "engine/rx/object_pool.h"

namespace engine {
class Archive;
}

class PoolableComponent;

// The base of a pooled scene object.
class PoolableBehaviour : public engine::Component {
public:
    // Called by the renting pool.
    void Rent(PoolableComponent& owner);
    // Runs OnReturn and gives the object back to its pool, if it is rented.
    void Return();

    bool isRented() const { return _rented; }
    PoolableComponent* poolableComponent() const { return _poolableConponent.Get(); }

protected:
    virtual void OnRent() = 0;
    virtual void OnReturn() = 0;

private:
    engine::Ref<PoolableComponent> _poolableConponent;
    bool _rented = false;
};

class PoolableComponent : public engine::Component {
public:
    class Pool final : public engine::rx::ObjectPool<engine::Ref<PoolableBehaviour>> {
    public:
        explicit Pool(PoolableComponent& owner) : _poolableComponent(owner) {}
        ~Pool() override;
        // Makes `count` copies kept for later rents, in order, each woken once; fewer
        // when a copy fails.
        void Prewarm(int count);
        // Copies made ahead and not yet handed out.
        std::size_t prewarmedCount() const { return _prewarmed.size(); }
        // Destroys the copies made ahead and not yet handed out.
        void DropPrewarmed();

    protected:
        engine::Ref<PoolableBehaviour> CreateInstance() override;
        void OnBeforeRent(engine::Ref<PoolableBehaviour>& instance) override;
        void OnBeforeReturn(engine::Ref<PoolableBehaviour>& instance) override;
        void OnClear(engine::Ref<PoolableBehaviour>& instance) override;

    private:
        engine::Ref<PoolableBehaviour> MakeCopy();

        PoolableComponent& _poolableComponent;
        std::deque<engine::Ref<PoolableBehaviour>> _prewarmed;
    };

    PoolableComponent();
    ~PoolableComponent() override;

    void Serialize(engine::Archive& ar);
    void Start() override;
    void OnDestroy() override;

    PoolableBehaviour* prefabBehaviour() const { return _prefabBehaviour.Get(); }
    void SetPrefabBehaviour(PoolableBehaviour* prefab) { _prefabBehaviour = engine::Ref<PoolableBehaviour>(prefab); }
    // Copies made when the pool starts; set before the first frame.
    void SetPrewarmCount(int count) { _prewarmCount = count; }
    // Null before the first frame.
    Pool* pool() const { return _pool.get(); }

    // A copy as T (activated, rented by this component), or null when there is no
    // pool yet or the copy is not a T.
    template <class T>
    T* Rent() {
        return dynamic_cast<T*>(RentBehaviour());
    }
    PoolableBehaviour* RentBehaviour();
    // Deactivates the copy and queues it; on a disposed pool the copy is destroyed.
    void Return(PoolableBehaviour& obj);

private:
    engine::Ref<PoolableBehaviour> _prefabBehaviour;
    std::unique_ptr<Pool> _pool;
    int _prewarmCount = 0;
};
