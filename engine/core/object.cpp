/*
 * Implements the object tree: handles tied to object lifetime, lazily computed world poses, and
 * activity passed down to components and children. MarkStale flags a subtree, and Refresh later
 * recomputes a transform from its parent. SetParent relinks the child lists and then lets
 * RefreshActiveInHierarchy run the component callbacks. Transforms share bookkeeping kept in the
 * World: the moved list, the watch count and the spare child lists.
 */
#include "engine/core/object.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/parent_hook.h"
#include "engine/core/scene.h"
#include "engine/core/world.h"

namespace engine {
namespace {
std::int64_t g_nextInstanceId = 1;
}

// ---------------------------------------------------------------- Object

Object::Object() : _handle(HandleTable::Acquire(this)), _instanceId(g_nextInstanceId++) {}

// Runs after the derived destructors, so handles still resolve while those execute.
Object::~Object() { HandleTable::Release(_handle); }

// ---------------------------------------------------------------- Transform

Transform* Transform::parent() const { return _parent ? &_parent->_transform : nullptr; }

// Skipping a stale child skips its whole subtree. That relies on nothing below a stale transform
// being fresh, which Refresh upholds by refreshing the parent first.
void Transform::MarkStale() {
    _stale = true;
    for (GameObject* c : _children) {
        if (!c->_transform._stale) c->_transform.MarkStale();
    }
}

void Transform::Refresh() const {
    if (_parent == nullptr) {
        _worldPosition = _localPosition;
        _worldRotation = _localRotation;
        _worldScale = _localScale;
        _hierarchyStamp = _stamp;
    } else {
        const Transform& p = _parent->_transform;
        if (p._stale) p.Refresh();
        // The local offset is scaled, then rotated, then moved: under an unrotated parent at x =
        // 10 with scale 2, local x = 3 lands at 16.
        _worldPosition = p._worldRotation * Vector3::Scale(p._worldScale, _localPosition) + p._worldPosition;
        _worldRotation = p._worldRotation * _localRotation;
        _worldScale = Vector3::Scale(p._worldScale, _localScale);
        // Taking the larger stamp lets a newer one on an ancestor reach every descendant when it
        // refreshes.
        _hierarchyStamp = std::max(_stamp, p._hierarchyStamp);
    }
    _stale = false;
}

void Transform::Watch() {
    World& w = *_owner->_world;
    // Stopping at the first watched ancestor is right only while everything above a watched
    // transform is watched too; SetParent keeps that true for a new parent.
    for (Transform* t = this; t != nullptr && !t->_watched; t = t->parent()) {
        t->_watched = true;
        ++w._watchedTransforms;
    }
    // Each watched transform is listed at most once: room for all of them.
    auto& list = w._movedTransforms;
    if (list.capacity() < w._watchedTransforms) list.reserve(std::max(w._watchedTransforms, list.capacity() * 2));
}

void Transform::ListMoved() {
    auto& list = _owner->_world->_movedTransforms;
    _listed = true;
    // The stored index lets ~GameObject clear its entry without a search.
    _listIndex = static_cast<std::uint32_t>(list.size());
    list.push_back(this);
}

// Tries to gain room for one more child without allocating. If no list can be traded, the
// push_back in SetParent grows the list as usual.
void Transform::RoomForChild(GameObject* oldParent) {
    std::vector<GameObject*>& mine = _children;
    if (mine.size() < mine.capacity()) return;
    // Trade lists: the old parent's, when this child was its last, or a spare one of a
    // destroyed object; the list given away keeps its room for a later taker.
    std::vector<GameObject*>* other = nullptr;
    // Capacity must exceed the current size, not just match it: four children need a list with
    // room for at least five.
    const bool fromOldParent = oldParent != nullptr && oldParent->_transform._children.empty() &&
                               oldParent->_transform._children.capacity() > mine.size();
    if (fromOldParent) {
        other = &oldParent->_transform._children;
    } else {
        for (auto& spare : _owner->_world->_spareChildLists) {
            if (spare.capacity() > mine.size()) {
                other = &spare;
                break;
            }
        }
    }
    if (other == nullptr) return;
    // The children fit the other list's capacity, so this copy does not allocate. After the swap
    // this transform owns the roomier storage and the other list holds the old one, emptied.
    other->assign(mine.begin(), mine.end());
    mine.clear();
    mine.swap(*other);
    auto& spares = _owner->_world->_spareChildLists;
    // A spare that received storage without room is useless, so it is swapped with the last and
    // dropped; the order of spares does not matter.
    if (!fromOldParent && other->capacity() == 0) {
        std::swap(*other, spares.back());
        spares.pop_back();
    }
}

void Transform::ReserveChildren(int count) {
    if (count > 0) _children.reserve(_children.size() + static_cast<std::size_t>(count));
}

Transform* Transform::GetChild(int i) const {
    if (i < 0 || i >= childCount()) return nullptr;
    return &_children[static_cast<std::size_t>(i)]->_transform;
}

// Undoes the steps of Refresh in reverse: with the parent at x = 10 and scale 2, world 16 gives
// local 3. An axis with zero scale has no inverse and yields 0 instead of infinity.
Vector3 Transform::InverseTransformPoint(Vector3 world) const {
    Vector3 s = lossyScale();
    Vector3 p = rotation().Inverse() * (world - position());
    auto inv = [](float v) { return v != 0.0f ? 1.0f / v : 0.0f; };
    return {p.x * inv(s.x), p.y * inv(s.y), p.z * inv(s.z)};
}

void Transform::SetPosition(Vector3 p) {
    Assign(_localPosition, _parent ? _parent->_transform.InverseTransformPoint(p) : p);
}

void Transform::SetRotation(Quaternion q) {
    Assign(_localRotation, _parent ? _parent->_transform.rotation().Inverse() * q : q);
}

void Transform::SetPositionAndRotation(Vector3 p, Quaternion q) {
    SetPosition(p);
    SetRotation(q);
}

void Transform::ResetLocal() {
    Assign(_localPosition, Vector3::zero());
    Assign(_localRotation, Quaternion::identity());
    Assign(_localScale, Vector3::one());
}

int Transform::siblingIndex() const {
    const std::vector<GameObject*>& list =
        _parent ? _parent->_transform._children : _owner->_scene->_roots;
    auto it = std::find(list.begin(), list.end(), _owner);
    // -1 means the owner is not in the list it was looked up in.
    return it == list.end() ? -1 : static_cast<int>(it - list.begin());
}

// Follows one child name per segment and takes the first match that is not destroyed, without
// backtracking: given two children "a", the path "a/b" searches only the first. An empty path
// returns this transform, and inactive children are found too.
Transform* Transform::Find(std::string_view path) const {
    const Transform* t = this;
    while (!path.empty()) {
        std::size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        const Transform* next = nullptr;
        for (GameObject* c : t->_children) {
            if (!c->_destroyed && c->name() == part) {
                next = &c->_transform;
                break;
            }
        }
        if (next == nullptr) return nullptr;
        t = next;
        if (slash == std::string_view::npos) break;
        path.remove_prefix(slash + 1);
    }
    return const_cast<Transform*>(t);
}

namespace {
ParentChangedHook g_parentChanged = nullptr;
}  // namespace

void SetParentChangedHook(ParentChangedHook hook) { g_parentChanged = hook; }

// Moves this object under newParent, or to the roots of its current scene when that is null. With
// keepWorld false the local values stay and are read relative to the new parent.
void Transform::SetParent(Transform* newParent, bool keepWorld) {
    GameObject* self = _owner;
    GameObject* np = newParent ? &newParent->gameObject() : nullptr;
    if (np == _parent) return;
    // The walk starts at the new parent itself, so this also refuses an object as its own parent.
    for (GameObject* a = np; a != nullptr; a = a->_transform._parent) {
        if (a == self) {
            Log::Dev("Transform::SetParent: '" + self->name() + "' cannot become a child of its own descendant");
            return;
        }
    }
    // The world pose must be read before unlinking; afterwards it would be computed from the new
    // parent.
    Vector3 worldPos = position();
    Quaternion worldRot = rotation();
    Vector3 worldScale = lossyScale();
    GameObject* oldParent = _parent;

    if (_parent) {
        auto& siblings = _parent->_transform._children;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), self), siblings.end());
    } else {
        self->_scene->RemoveRoot(self);
    }
    _parent = np;
    NoteChange();
    if (_watched && np != nullptr) np->_transform.Watch();
    if (np) {
        // Comes after the erase above, so an old parent that just lost its last child can give up
        // its list.
        np->_transform.RoomForChild(oldParent);
        np->_transform._children.push_back(self);
        if (np->_scene != self->_scene) self->_world->MoveSubtreeToScene(self, np->_scene);
    } else {
        self->_scene->AddRoot(self);
    }
    if (keepWorld) {
        SetPosition(worldPos);
        SetRotation(worldRot);
        Vector3 ps = np ? np->_transform.lossyScale() : Vector3::one();
        // World scale 6 under a parent of scale 2 becomes local 3; under a zero scale the world
        // value is kept.
        auto div = [](float a, float b) { return b != 0.0f ? a / b : a; };
        _localScale = {div(worldScale.x, ps.x), div(worldScale.y, ps.y), div(worldScale.z, ps.z)};
        // The scale was written directly, so cached poses are flagged here. If this transform is
        // already stale, so is its subtree.
        if (!_stale) MarkStale();
    }
    // Runs component callbacks, so the links, scene and pose must be settled by now. The hook
    // follows once activity is up to date, and gets a null old parent for a former root.
    self->RefreshActiveInHierarchy();
    if (g_parentChanged != nullptr) g_parentChanged(*self, oldParent);
}

// ---------------------------------------------------------------- Component

Component::~Component() = default;

const std::string& Component::name() const { return _gameObject->name(); }

// Caches the combined test, so it must run again after any of these flags changes.
void Component::RefreshCallable() {
    _callable = _started && _enabled && !_destroyPending && !_destroyed && _gameObject->_activeInHierarchy;
}

// _enabled is the requested setting, while _enabledState records that OnEnable has run without its
// OnDisable. On an inactive object only the setting changes, and OnEnable waits for activation.
void Component::SetEnabled(bool enabled) {
    if (_enabled == enabled || _destroyed) return;
    _enabled = enabled;
    if (enabled && !_started) _gameObject->_world->_startMaybeDue = true;
    if (_gameObject->_activeInHierarchy) {
        if (enabled && _created && !_enabledState) {
            // Set before the callback, so that an OnEnable which disables its own component still
            // gets the matching OnDisable.
            _enabledState = true;
            OnEnable();
        } else if (!enabled && _enabledState) {
            _enabledState = false;
            OnDisable();
        }
    }
    RefreshCallable();
}

// ---------------------------------------------------------------- GameObject

GameObject::GameObject(World* world, Scene* scene, std::string name)
    : _world(world), _scene(scene), _name(std::move(name)), _transform(this) {}

GameObject::~GameObject() {
    // The entry is nulled, not erased, because the other listed transforms hold indexes into this
    // list.
    if (_transform._listed) _world->_movedTransforms[_transform._listIndex] = nullptr;
    if (_transform._watched && _world->_watchedTransforms > 0) --_world->_watchedTransforms;
    // A child list with room goes to the world's spares, while they have room themselves.
    auto& spares = _world->_spareChildLists;
    // Checking size against capacity means the push_back below never reallocates the spares.
    if (_transform._children.capacity() > 0 && !_world->_tearingDown && spares.size() < spares.capacity()) {
        _transform._children.clear();
        spares.push_back(std::move(_transform._children));
    }
}

bool GameObject::parentActive() const {
    return _transform._parent == nullptr || _transform._parent->_activeInHierarchy;
}

void GameObject::SetActive(bool active) {
    if (_activeSelf == active || _destroyed) return;
    _activeSelf = active;
    _transform.NoteChange();
    RefreshActiveInHierarchy();
}

namespace {

std::vector<GameObject*>& ChildWalkStack() {
    thread_local std::vector<GameObject*> stack = [] {
        std::vector<GameObject*> s;
        s.reserve(1024);
        return s;
    }();
    return stack;
}

}  // namespace

// Recomputes the effective state and acts only if it changed, components first and then children.
// A child whose own state does not change returns at once, which ends the walk on that branch.
void GameObject::RefreshActiveInHierarchy() {
    bool now = _activeSelf && !_destroyed && parentActive();
    if (now == _activeInHierarchy) return;
    _activeInHierarchy = now;
    _transform.NoteChange();
    if (now) {
        // Looping by index allows a callback to attach components: the vector may move, but the
        // components it owns do not.
        for (std::size_t i = 0; i < _components.size(); ++i) {
            Component* c = _components[i].get();
            // A callback may have deactivated this object; the nested call has then already sent
            // the OnDisable calls.
            if (!_activeInHierarchy) break;
            if (c->_destroyed) continue;
            if (!c->_started) _world->_startMaybeDue = true;
            // OnCreate runs once, on first activation, even for a disabled component.
            if (!c->_created) {
                c->_created = true;
                c->OnCreate();
                if (!_activeInHierarchy) break;
            }
            if (c->_enabled && !c->_enabledState && !c->_destroyed) {
                c->_enabledState = true;
                c->OnEnable();
            }
            c->RefreshCallable();
        }
    } else {
        _world->StopRoutinesOfObject(this);
        for (std::size_t i = 0; i < _components.size(); ++i) {
            Component* c = _components[i].get();
            if (c->_enabledState) {
                c->_enabledState = false;
                c->OnDisable();
            }
            c->RefreshCallable();
        }
    }
    // The children list may change inside the callbacks: walk a copy, kept on a
    // shared stack (by index, as nested calls may grow it) so no call allocates
    // once it has reached its peak.
    std::vector<GameObject*>& stack = ChildWalkStack();
    const std::size_t begin = stack.size();
    stack.insert(stack.end(), _transform._children.begin(), _transform._children.end());
    // The end is fixed before the loop: nested calls push their own children above it and trim
    // back to it on return.
    const std::size_t end = stack.size();
    for (std::size_t i = begin; i < end; ++i) {
        GameObject* child = stack[i];
        if (!child->_destroyed) child->RefreshActiveInHierarchy();
    }
    stack.resize(begin);
}

// Takes ownership and returns a plain pointer to the component. OnAttach runs in either case, but
// on an inactive object OnCreate and OnEnable wait for RefreshActiveInHierarchy.
Component* GameObject::AttachComponent(std::unique_ptr<Component> owned, unsigned phases) {
    if (!owned) return nullptr;
    Component* c = owned.get();
    c->_gameObject = this;
    c->_phases = phases;
    // A component added to an object already awaiting destruction inherits that state, so
    // RefreshCallable keeps it uncallable.
    c->_destroyPending = _destroyPending;
    _components.push_back(std::move(owned));
    _world->RegisterComponent(c);
    c->OnAttach();
    if (_activeInHierarchy) {
        c->_created = true;
        c->OnCreate();
        // Everything is tested again because OnCreate may have deactivated the object, or disabled
        // or already enabled the component.
        if (_activeInHierarchy && c->_enabled && !c->_enabledState && !c->_destroyed) {
            c->_enabledState = true;
            c->OnEnable();
        }
    }
    c->RefreshCallable();
    return c;
}

// ---------------------------------------------------------------- Scene

Scene::Scene(World* world, std::string name, bool persistent)
    : _world(world), _name(std::move(name)), _persistent(persistent) {}

Scene::~Scene() = default;

void Scene::AddRoot(GameObject* o) {
    // Any object of the scene may become a root: room for as many as it holds.
    if (_roots.capacity() < _objects.capacity()) _roots.reserve(_objects.capacity());
    _roots.push_back(o);
}

// Keeps the order of the remaining roots, which siblingIndex reports, and does nothing if the
// object is not a root.
void Scene::RemoveRoot(GameObject* o) { _roots.erase(std::remove(_roots.begin(), _roots.end(), o), _roots.end()); }

}  // namespace engine
