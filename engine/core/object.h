// Object model: the World owns Scenes, a Scene owns its GameObjects, a GameObject
// owns its Components. Everything else refers to them through Ref<T>.
#pragma once

#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/type_match.h"
#include "engine/math/vector.h"
#include "engine/rx/subscription.h"

namespace engine {

class World;
class Scene;
class GameObject;
class Component;

// Common base of everything a Ref can point at: a handle and a stable instance id.
class Object {
public:
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object();

    // Unique for the life of the process; never reused.
    std::int64_t instanceId() const { return _instanceId; }
    Handle handle() const { return _handle; }

protected:
    Object();

    // Component's per-frame flag (active, enabled, started, not pending destroy).
    // It sits right after the vtable pointer so the frame loop reads one cache line
    // per component.
    bool _callable = false;

private:
    friend class World;
    friend class GameObject;
    Handle _handle;
    std::int64_t _instanceId;
};

template <class T>
Ref<T>::Ref(T* target) {
    if (target != nullptr) {
        if constexpr (std::is_base_of_v<Object, T>) {
            _handle = target->handle();
        } else {
            if (auto* o = dynamic_cast<Object*>(target)) _handle = o->handle();
        }
    }
}

template <class T>
T* Ref<T>::Get() const {
    Object* o = HandleTable::Resolve(_handle);
    if (o == nullptr) return nullptr;
    if constexpr (std::is_base_of_v<Object, T>) {
        return static_cast<T*>(o);
    } else {
        return dynamic_cast<T*>(o);
    }
}

// Position, rotation and scale of a GameObject relative to its parent.
// World values (world = parent · local) are kept from their last computation until
// a change to this transform or an ancestor marks them stale.
class Transform {
public:
    GameObject& gameObject() const { return *_owner; }

    Vector3 localPosition() const { return _localPosition; }
    Quaternion localRotation() const { return _localRotation; }
    Vector3 localScale() const { return _localScale; }
    void SetLocalPosition(Vector3 p) { Assign(_localPosition, p); }
    void SetLocalRotation(Quaternion q) { Assign(_localRotation, q); }
    void SetLocalScale(Vector3 s) { Assign(_localScale, s); }

    Vector3 position() const {
        if (_stale) Refresh();
        return _worldPosition;
    }
    Quaternion rotation() const {
        if (_stale) Refresh();
        return _worldRotation;
    }
    Vector3 lossyScale() const {
        if (_stale) Refresh();
        return _worldScale;
    }
    void SetPosition(Vector3 p);
    void SetRotation(Quaternion q);
    void SetPositionAndRotation(Vector3 p, Quaternion q);

    Vector3 TransformPoint(Vector3 local) const {
        return rotation() * Vector3::Scale(lossyScale(), local) + position();
    }
    Vector3 InverseTransformPoint(Vector3 world) const;
    Vector3 TransformDirection(Vector3 local) const { return rotation() * local; }
    Vector3 InverseTransformDirection(Vector3 world) const { return rotation().Inverse() * world; }

    Transform* parent() const;
    // keepWorld: recompute the local pose so the world pose stays as it is.
    void SetParent(Transform* parent, bool keepWorld = true);
    int childCount() const { return static_cast<int>(_children.size()); }
    // Room for `count` children beyond those it has, for an attach point that takes
    // children in play (a child list otherwise grows as they arrive).
    void ReserveChildren(int count);
    Transform* GetChild(int i) const;
    // Path of child names separated by '/', e.g. "Model/Body". Includes inactive children.
    Transform* Find(std::string_view path) const;
    int siblingIndex() const;
    void ResetLocal();

    // Process-wide count of changes to any transform's pose or parent and to any
    // object's layer or active state. A cache of world poses that saw the same count
    // has nothing to update.
    static std::uint64_t changeCount() { return _changeCount; }
    // The count at the newest such change to this transform or any of its ancestors
    // (their object's layer and active state included): a cache of this world pose
    // made at count N is current while this is at most N.
    std::uint64_t hierarchyStamp() const {
        if (_stale) Refresh();
        return _hierarchyStamp;
    }
    // Marks this transform and its ancestors, present and future, as watched: the
    // changes among changeCount() that touch a watched transform are counted apart.
    // A watched transform that changes is also put once on its world's list of moved
    // transforms (World::movedTransforms): there, it stands for itself and for every
    // watched transform under it.
    void Watch();
    bool watched() const { return _watched; }
    // On the world's moved list now.
    bool moved() const { return _listed; }
    static std::uint64_t watchedChangeCount() { return _watchedChangeCount; }

private:
    friend class GameObject;
    friend class World;
    explicit Transform(GameObject* owner) : _owner(owner) {}
    void NoteChange() {
        _stamp = ++_changeCount;
        _watchedChangeCount += _watched ? 1u : 0u;
        if (_watched && !_listed) ListMoved();
        if (!_stale) MarkStale();
    }
    void ListMoved();
    // Makes room for one more child without allocating when a spare list can serve.
    void RoomForChild(GameObject* oldParent);
    // Marks this transform and its descendants stale. A stale transform's
    // descendants are all stale, so the walk stops at the first stale one.
    void MarkStale();
    // Recomputes the world values and the hierarchy stamp from the parent's.
    void Refresh() const;
    // Writes `value`, counting a change only when a bit differs (a layout pass that
    // puts everything where it already is changes nothing).
    template <class T>
    void Assign(T& field, const T& value) {
        static_assert(std::is_trivially_copyable_v<T>);
        if (std::memcmp(&field, &value, sizeof(T)) == 0) return;
        field = value;
        NoteChange();
    }

    static inline std::uint64_t _changeCount = 0;
    static inline std::uint64_t _watchedChangeCount = 0;

    GameObject* _owner;
    GameObject* _parent = nullptr;
    std::uint64_t _stamp = 0;
    bool _watched = false;
    bool _listed = false;  // on the world's moved list, at _listIndex
    mutable bool _stale = true;
    std::uint32_t _listIndex = 0;
    std::vector<GameObject*> _children;
    Vector3 _localPosition;
    Quaternion _localRotation;
    Vector3 _localScale = Vector3::one();
    // Valid while not stale.
    mutable std::uint64_t _hierarchyStamp = 0;
    mutable Vector3 _worldPosition;
    mutable Quaternion _worldRotation;
    mutable Vector3 _worldScale;
};

// Per-frame phases a component can take part in. AddComponent<T> registers a
// component only for the phases whose hook T (or a base below Component) overrides.
enum PhaseMask : unsigned {
    kPhaseNone = 0,
    kPhaseUpdate = 1u << 0,
    kPhaseLateUpdate = 1u << 1,
    kPhaseFixedUpdate = 1u << 2,
};

class Component : public Object {
public:
    ~Component() override;

    GameObject& gameObject() const { return *_gameObject; }
    Transform& transform() const;  // defined after GameObject
    World& world() const;
    // A component is named after its object.
    const std::string& name() const;

    bool enabled() const { return _enabled; }
    void SetEnabled(bool enabled);
    bool isActiveAndEnabled() const;  // defined after GameObject
    bool destroyPending() const { return _destroyPending; }

    // Lower runs earlier in every phase; ties keep creation order.
    virtual int executionOrder() const { return 0; }

    // Lifecycle hooks, in order: OnCreate (once, when first active), OnEnable
    // (each activation), Start (once, before the first FixedUpdate/Update),
    // FixedUpdate / Update / LateUpdate, OnDisable (each deactivation and before
    // destruction), OnDestroy, OnApplicationQuit (before teardown).
    virtual void OnCreate() {}
    virtual void OnEnable() {}
    // Engine bookkeeping that must not wait for the first activation: runs once, as the
    // component joins its object (active or not), before its OnCreate.
    virtual void OnAttach() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationQuit() {}

    template <class T>
    T* GetComponent() const;

    // Subscriptions disposed when this component is destroyed (after OnDestroy).
    rx::DisposeBag& disposables() { return _disposables; }

protected:
    Component() = default;

private:
    friend class GameObject;
    friend class World;
    void RefreshCallable();

    GameObject* _gameObject = nullptr;
    rx::DisposeBag _disposables;
    std::uint64_t _serial = 0;
    unsigned _phases = kPhaseNone;
    bool _enabled = true;
    bool _created = false;
    bool _enabledState = false;  // OnEnable ran without a matching OnDisable
    bool _started = false;
    bool _destroyPending = false;
    bool _destroyed = false;
};

template <class T>
constexpr unsigned PhasesOf() {
    unsigned m = kPhaseNone;
    if constexpr (!std::is_same_v<decltype(&T::Update), void (Component::*)()>) m |= kPhaseUpdate;
    if constexpr (!std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>) m |= kPhaseLateUpdate;
    if constexpr (!std::is_same_v<decltype(&T::FixedUpdate), void (Component::*)()>) m |= kPhaseFixedUpdate;
    return m;
}

class GameObject : public Object {
public:
    ~GameObject() override;

    World& world() const { return *_world; }
    Scene* scene() const { return _scene; }
    const std::string& name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }
    Transform& transform() { return _transform; }
    const Transform& transform() const { return _transform; }

    const std::string& tag() const { return _tag; }
    void SetTag(std::string tag) { _tag = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return _tag == tag; }
    int layer() const { return _layer; }
    void SetLayer(int layer) {
        if (_layer == layer) return;
        _layer = layer;
        _transform.NoteChange();
    }

    bool activeSelf() const { return _activeSelf; }
    bool activeInHierarchy() const { return _activeInHierarchy; }
    void SetActive(bool active);
    bool destroyPending() const { return _destroyPending; }

    // Constructs T, then runs its OnCreate and (when enabled and active) OnEnable
    // before returning. Start follows in the next frame's start phase.
    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = c.get();
        AttachComponent(std::move(c), PhasesOf<T>());
        return raw;
    }
    // The same, for a component made elsewhere (factories); phases as given.
    Component* AttachComponent(std::unique_ptr<Component> c, unsigned phases);

    template <class T>
    T* GetComponent() const {
        for (const auto& c : _components) {
            if (c->_destroyed || !ConvertsTo<T>(c.get())) continue;
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        }
        return nullptr;
    }
    // fn(T&) for each component GetComponents<T> would list, in order, without the
    // list; fn must not add or remove components of this object.
    template <class T, class F>
    void ForEachComponent(F&& fn) const {
        for (const auto& c : _components) {
            if (c->_destroyed || !ConvertsTo<T>(c.get())) continue;
            if (auto* t = dynamic_cast<T*>(c.get())) fn(*t);
        }
    }
    // The first component of type T for which pred(T&) holds, without a list.
    template <class T, class P>
    T* FindComponent(P&& pred) const {
        for (const auto& c : _components) {
            if (c->_destroyed || !ConvertsTo<T>(c.get())) continue;
            if (auto* t = dynamic_cast<T*>(c.get()); t != nullptr && pred(*t)) return t;
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (const auto& c : _components) {
            if (c->_destroyed || !ConvertsTo<T>(c.get())) continue;
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        }
        return out;
    }
    // Depth-first in sibling order, this object first.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !_activeInHierarchy) return nullptr;
        if (T* t = GetComponent<T>()) return t;
        for (GameObject* child : _transform._children) {
            if (T* t = child->GetComponentInChildren<T>(includeInactive)) return t;
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        CollectInChildren(out, includeInactive);
        return out;
    }
    template <class T>
    T* GetComponentInParent() const {
        for (const GameObject* o = this; o != nullptr; o = o->_transform._parent) {
            if (T* t = o->GetComponent<T>()) return t;
        }
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return _components; }

private:
    friend class World;
    friend class Transform;
    friend class Component;
    GameObject(World* world, Scene* scene, std::string name);

    template <class T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !_activeInHierarchy) return;
        for (const auto& c : _components) {
            if (c->_destroyed || !ConvertsTo<T>(c.get())) continue;
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        }
        for (GameObject* child : _transform._children) child->CollectInChildren(out, includeInactive);
    }
    void RefreshActiveInHierarchy();
    bool parentActive() const;

    World* _world;
    Scene* _scene;
    std::uint64_t _sceneSerial = 0;  // order of arrival in its scene
    std::string _name;
    Transform _transform;
    std::vector<std::unique_ptr<Component>> _components;
    std::string _tag = "Untagged";
    int _layer = 0;
    bool _activeSelf = true;
    bool _activeInHierarchy = false;
    bool _destroyPending = false;
    bool _destroyed = false;
};

template <class T>
T* Component::GetComponent() const {
    return _gameObject->GetComponent<T>();
}

inline Transform& Component::transform() const { return _gameObject->_transform; }

inline World& Component::world() const { return *_gameObject->_world; }

inline bool Component::isActiveAndEnabled() const {
    return _enabled && !_destroyed && _gameObject->_activeInHierarchy;
}

}  // namespace engine
