/*
 * Owns scenes, objects, components and routines, and moves them through one frame per Tick. New
 * components wait in pending lists, which the next Tick merges into the phase lists before
 * anything updates. Destroy only marks and queues; Flush, near the end of the frame, runs the
 * callbacks, and CompactAfterDestroy then drops the leftover pointers and frees the memory. Type
 * lookups use registries built on first request and sorted again only when needed. Routines are
 * coroutines resumed once per frame, after Update and before LateUpdate.
 */
#include "engine/core/world.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/rx/subject.h"

namespace engine {
namespace {
// The world whose clock answers CurrentFrame and CurrentTime. The constructor, Tick, Quit and the
// destructor each set it, so with several worlds it is the last one to do any of these.
World* g_current = nullptr;

}  // namespace

namespace detail {
// With no current world, this and CurrentTime answer 0, so callers need not check for one.
std::int64_t CurrentFrame() { return g_current ? g_current->clock().frameCount() : 0; }
double CurrentTime(bool realtime) {
    if (!g_current) return 0.0;
    return realtime ? g_current->clock().realtimeSinceStartup() : g_current->clock().time();
}
}  // namespace detail

namespace {
// Child lists of destroyed objects kept for reuse.
constexpr std::size_t kSpareChildLists = 64;
}  // namespace

World::World(std::uint64_t seed) : _random(seed) {
    _spareChildLists.reserve(kSpareChildLists);
    _persistent.reset(new Scene(this, "DontDestroyOnLoad", true));
    g_current = this;
    rx::FrameScheduler::SetCurrent(&_scheduler);
}

World::~World() {
    // OnDisable and OnDestroy handlers run during teardown and may ask for the time, which must
    // come from this world.
    g_current = this;
    _quitting = true;
    _tearingDown = true;
    // Coroutine frames go first, while the components and objects they may refer to still exist.
    for (auto& e : _routines) {
        if (e.handle) e.handle.destroy();
    }
    _routines.clear();
    _queuedRoutines.clear();
    auto teardown = [this](Scene& s) {
        // DestroyNow takes each root out of the scene's own list, so the loop walks a copy.
        std::vector<GameObject*> roots = s._roots;
        for (GameObject* r : roots) DestroyNow(r);
    };
    for (auto& s : _scenes) teardown(*s);
    teardown(*_persistent);
    CompactAfterDestroy();
    _scenes.clear();
    _persistent.reset();
    while (!_services.empty()) _services.pop_back();
    _hooks.clear();
    if (g_current == this) g_current = nullptr;
    // Cleared only while it is still this world's scheduler; one installed by another world stays
    // in place.
    if (rx::FrameScheduler::Current() == &_scheduler) rx::FrameScheduler::SetCurrent(nullptr);
}

World* World::Current() { return g_current; }

// ---------------------------------------------------------------- the frame

void World::Tick(double unscaledDt) {
    // Set again every frame, so that worlds ticked in turn each see their own clock and scheduler.
    g_current = this;
    rx::FrameScheduler::SetCurrent(&_scheduler);
    RunHooks(FramePhase::Poll);
    _clock.BeginFrame(unscaledDt);

    // Merging comes before Start, so a component created inside a Start call joins the phase lists
    // on the next Tick, not this one.
    MergePendingPhases();
    RunStartPhase();

    while (_clock.TakeFixedStep()) {
        _clock._inFixedStep = true;
        // The raw pointer and the size are taken once, so nothing called from the loop may rebuild
        // the call list. That holds because RegisterComponent adds to _pendingPhase instead, and a
        // component that should no longer run is skipped through _callable. The Update and
        // LateUpdate loops rely on the same rule.
        Component* const* calls = _fixedUpdateCalls.data();
        for (std::size_t i = 0, n = _fixedUpdateCalls.size(); i < n; ++i) {
            if (calls[i]->_callable) calls[i]->FixedUpdate();
        }
        RunHooks(FramePhase::Physics);
        _clock._inFixedStep = false;
    }

    {
        Component* const* calls = _updateCalls.data();
        for (std::size_t i = 0, n = _updateCalls.size(); i < n; ++i) {
            if (calls[i]->_callable) calls[i]->Update();
        }
    }

    RunHooks(FramePhase::Tweens);
    RunRoutines();
    // The scheduler advances after the routines, so what it runs sees their results from this
    // frame.
    _scheduler.Advance(_clock.deltaTime(), _clock.unscaledDeltaTime());
    RunHooks(FramePhase::Timers);
    RunHooks(FramePhase::Animators);

    {
        Component* const* calls = _lateUpdateCalls.data();
        for (std::size_t i = 0, n = _lateUpdateCalls.size(); i < n; ++i) {
            if (calls[i]->_callable) calls[i]->LateUpdate();
        }
    }
    RunHooks(FramePhase::AfterLateUpdate);

    // Objects destroyed earlier in the frame are still in memory during LateUpdate, but are gone
    // before the AfterFlush and Render hooks.
    Flush();
    RunHooks(FramePhase::AfterFlush);
    RunHooks(FramePhase::Render);
}

void World::Quit() {
    if (_quitting) return;
    g_current = this;
    // The components are gathered before the first callback, so a handler that creates objects or
    // scenes does not disturb the walk.
    std::vector<Component*> all;
    auto collect = [&all](Scene& s) {
        for (auto& o : s._objects) {
            if (o->_destroyed) continue;
            for (auto& c : o->_components) {
                if (!c->_destroyed && c->_created) all.push_back(c.get());
            }
        }
    };
    collect(*_persistent);
    for (auto& s : _scenes) collect(*s);
    for (Component* c : all) c->OnApplicationQuit();
    // Set after the callbacks, so handlers still see a world that is not quitting.
    _quitting = true;
}

int World::AddPhaseHook(FramePhase phase, PhaseHook hook) {
    int id = _nextHookId++;
    // The function is held by shared pointer so that RunHooks can keep it alive while it runs. An
    // empty hook still gets an id, but its entry is never called and is swept out with the removed
    // ones.
    _hooks.push_back({id, phase, hook ? std::make_shared<const PhaseHook>(std::move(hook)) : nullptr});
    return id;
}

// Only drops the function. The entry keeps its place, because RunHooks may be walking the list by
// index at this moment.
void World::RemovePhaseHook(int id) {
    for (auto& h : _hooks) {
        if (h.id == id) h.fn.reset();
    }
}

void World::RunHooks(FramePhase phase) {
    // The count is fixed at the start, so a hook added by another hook is first called in a later
    // run.
    for (std::size_t i = 0, n = _hooks.size(); i < n; ++i) {
        if (_hooks[i].phase == phase && _hooks[i].fn) {
            const std::shared_ptr<const PhaseHook> fn = _hooks[i].fn;  // the hook may add or remove hooks
            (*fn)();
        }
    }
    // Render is the last phase of a Tick and its own loop has ended, so entries can be erased here
    // without shifting the list under that loop.
    if (phase == FramePhase::Render) {
        _hooks.erase(std::remove_if(_hooks.begin(), _hooks.end(), [](const Hook& h) { return !h.fn; }),
                     _hooks.end());
    }
}

// Queues the component once for each phase bit it has: one with Update and LateUpdate gets two
// entries, both with the same order and serial.
void World::RegisterComponent(Component* c) {
    c->_serial = _nextSerial++;
    int order = c->executionOrder();
    for (unsigned bit : {unsigned{kPhaseUpdate}, unsigned{kPhaseLateUpdate}, unsigned{kPhaseFixedUpdate}}) {
        if (c->_phases & bit) _pendingPhase.push_back({c, order, c->_serial, bit});
    }
    _pendingStart.push_back(c);
    _startMaybeDue = true;
    if (order != 0) _pendingStartDirty = true;
    AddToRegistries(c);
}

// ---------------------------------------------------------------- type registries

struct World::LookupKey {
    // Compared from left to right: scene, then object within the scene, then component within the
    // object. This is the order in which type lookups list their results.
    std::uint64_t scene, object, component;
    bool operator<(const LookupKey& o) const {
        if (scene != o.scene) return scene < o.scene;
        if (object != o.object) return object < o.object;
        return component < o.component;
    }
};

// The persistent scene always counts as 0, whatever its _order holds. The key changes when an
// object moves to another scene, so whoever moves objects must also call UnsortRegistries.
World::LookupKey World::KeyOf(const Component* c) {
    const GameObject* o = c->_gameObject;
    return {o->_scene->_persistent ? 0 : o->_scene->_order, o->_sceneSerial, c->_serial};
}

// Registries also hold inactive components and those waiting to be destroyed, so this check is
// what separates them from the ones a lookup may return.
bool World::Listed(const Component* c) {
    const GameObject* o = c->_gameObject;
    return !c->_destroyed && !c->_destroyPending && !o->_destroyed && o->_activeInHierarchy &&
           !o->_scene->_unloadPending;
}

// The first request for a type walks all live components once. After that, AddToRegistries and
// CompactAfterDestroy keep the list current. Each registry sits behind its own unique_ptr, so the
// returned reference stays valid when _registries grows.
const World::TypeRegistry& World::RegistryOf(const std::type_info& type, CastFn cast) const {
    TypeRegistry* found = nullptr;
    // The same type nearly always has the same type_info object: look for it first,
    // as comparing two different ones compares their names.
    for (const auto& r : _registries) {
        if (r->type == &type) {
            found = r.get();
            break;
        }
    }
    if (found == nullptr) {
        for (const auto& r : _registries) {
            if (*r->type == type) {
                found = r.get();
                break;
            }
        }
    }
    if (found == nullptr) {
        _registries.push_back(std::make_unique<TypeRegistry>(TypeRegistry{&type, cast, {}, true}));
        found = _registries.back().get();
        auto collect = [found, cast](const Scene& s) {
            for (const auto& o : s._objects) {
                if (o->_destroyed) continue;
                for (const auto& c : o->_components) {
                    if (c->_destroyed) continue;
                    // The converted pointer is stored beside the component because the two
                    // addresses can differ, as when the type is a second base class.
                    if (void* t = cast(c.get())) found->members.push_back({c.get(), t});
                }
            }
        };
        collect(*_persistent);
        for (const auto& s : _scenes) collect(*s);
    }
    // Sorting waits until a lookup needs it, so many additions or moves between two lookups cost
    // one sort.
    if (!found->sorted) {
        std::sort(found->members.begin(), found->members.end(),
                  [](const TypeEntry& a, const TypeEntry& b) { return KeyOf(a.component) < KeyOf(b.component); });
        found->sorted = true;
    }
    return *found;
}

void World::AddToRegistries(Component* c) {
    for (auto& r : _registries) {
        void* t = r->cast(c);
        if (t == nullptr) continue;
        // A component of an older object, or of an object that moved scenes, lands
        // out of lookup order.
        if (!r->members.empty() && KeyOf(c) < KeyOf(r->members.back().component)) r->sorted = false;
        r->members.push_back({c, t});
    }
}

void World::UnsortRegistries() {
    // The lists keep their members; only the next RegistryOf call for each type pays for sorting.
    for (auto& r : _registries) r->sorted = false;
}

void World::MergePendingPhases() {
    if (_pendingPhase.empty()) return;
    bool resort[3] = {false, false, false};
    std::vector<PhaseEntry>* lists[3] = {&_update, &_lateUpdate, &_fixedUpdate};
    for (const PhaseEntry& e : _pendingPhase) {
        if (e.component->_destroyed) continue;
        int k = e.phase == kPhaseUpdate ? 0 : e.phase == kPhaseLateUpdate ? 1 : 2;
        auto& list = *lists[k];
        // A full sort is needed only if an entry belongs before the current end. With a list
        // ending in order 10, a new entry of order 0 forces one, while a new entry of order 10 is
        // simply appended.
        if (!list.empty() && e.order < list.back().order) resort[k] = true;
        list.push_back(e);
    }
    _pendingPhase.clear();
    for (int k = 0; k < 3; ++k) {
        // std::sort is not stable, so the serial breaks ties and keeps components of equal order
        // in creation order.
        if (resort[k]) std::sort(lists[k]->begin(), lists[k]->end(), [](const PhaseEntry& a, const PhaseEntry& b) {
            return a.order != b.order ? a.order < b.order : a.serial < b.serial;
        });
    }
    RebuildCallLists();
}

void World::RebuildCallLists() {
    auto rebuild = [](const std::vector<PhaseEntry>& from, std::vector<Component*>& to) {
        to.clear();
        for (const PhaseEntry& e : from) to.push_back(e.component);
    };
    rebuild(_update, _updateCalls);
    rebuild(_lateUpdate, _lateUpdateCalls);
    rebuild(_fixedUpdate, _fixedUpdateCalls);
}

void World::RunStartPhase() {
    // A pending component becomes due only through the events that set the flag; a
    // walk without one would start nothing. One set during the walk makes the next
    // frame walk again.
    if (!_startMaybeDue) return;
    _startMaybeDue = false;
    if (_pendingStart.empty()) return;
    if (_pendingStartDirty) {
        // A stable sort, so components of equal execution order start in the order they were
        // created.
        std::stable_sort(_pendingStart.begin(), _pendingStart.end(), [](Component* a, Component* b) {
            return a->executionOrder() < b->executionOrder();
        });
        _pendingStartDirty = false;
    }
    bool removed = false;
    // Start may create components and so grow this list. It is therefore indexed rather than
    // iterated, and with n fixed the newcomers wait for the next frame.
    for (std::size_t i = 0, n = _pendingStart.size(); i < n; ++i) {
        Component* c = _pendingStart[i];
        if (c == nullptr) continue;
        if (c->_destroyed) {
            _pendingStart[i] = nullptr;
            removed = true;
            continue;
        }
        // Stays in the list, to be looked at again in a walk after _startMaybeDue has been set.
        if (!c->isActiveAndEnabled() || c->_destroyPending) continue;
        // Cleared rather than erased, since erasing would shift the entries still to be visited.
        // The gaps are closed after the loop.
        _pendingStart[i] = nullptr;
        removed = true;
        c->_started = true;
        c->Start();
        c->RefreshCallable();
    }
    if (removed) {
        _pendingStart.erase(std::remove(_pendingStart.begin(), _pendingStart.end(), nullptr), _pendingStart.end());
    }
}

// Counts merged entries only: a component created since the last merge is not included, while one
// that is merely not callable is. Any value other than Update or LateUpdate gives the FixedUpdate
// count.
std::int64_t World::componentsInPhase(unsigned phase) const {
    const std::vector<PhaseEntry>& l =
        phase == kPhaseUpdate ? _update : phase == kPhaseLateUpdate ? _lateUpdate : _fixedUpdate;
    return static_cast<std::int64_t>(l.size());
}

// ---------------------------------------------------------------- scenes and objects

Scene* World::CreateScene(std::string name) {
    _scenes.emplace_back(new Scene(this, std::move(name), false));
    Scene* s = _scenes.back().get();
    s->_order = _nextSceneOrder++;
    // The first scene becomes active by itself; later ones do so only if there is no active scene
    // at that moment.
    if (_active == nullptr) _active = s;
    return s;
}

std::vector<Scene*> World::scenes() const {
    std::vector<Scene*> out;
    for (const auto& s : _scenes) {
        if (!s->_unloadPending) out.push_back(s.get());
    }
    return out;
}

Scene* World::FindScene(std::string_view name) const {
    for (const auto& s : _scenes) {
        if (!s->_unloadPending && s->_name == name) return s.get();
    }
    return nullptr;
}

// Only marks the scene, whose objects live until Flush. The lookups skip it from now on, and the
// first remaining scene takes over as the active one, or none if all are going. The persistent
// scene cannot be unloaded.
void World::UnloadScene(Scene* scene) {
    if (scene == nullptr || scene == _persistent.get()) return;
    scene->_unloadPending = true;
    scene->_loaded = false;
    if (_active == scene) {
        _active = nullptr;
        for (auto& s : _scenes) {
            if (!s->_unloadPending) {
                _active = s.get();
                break;
            }
        }
    }
}

GameObject* World::CreateGameObject(std::string name, Scene* scene) {
    // With no scene given and none active, a scene named "Untitled" is created and becomes the
    // active one.
    if (scene == nullptr) scene = _active ? _active : CreateScene("Untitled");
    scene->_objects.emplace_back(new GameObject(this, scene, std::move(name)));
    GameObject* o = scene->_objects.back().get();
    o->_sceneSerial = _nextSceneSerial++;
    scene->AddRoot(o);
    o->RefreshActiveInHierarchy();
    return o;
}

GameObject* World::CreateGameObject(std::string name, Transform* parent) {
    if (parent == nullptr) return CreateGameObject(std::move(name), static_cast<Scene*>(nullptr));
    // Created in the parent's scene, so attaching it afterwards does not cross scenes.
    GameObject* o = CreateGameObject(std::move(name), parent->gameObject().scene());
    o->transform().SetParent(parent, false);
    return o;
}

// Clears the mark on each transform together with the list, so the two stay in agreement. Entries
// may be null.
void World::ClearMovedTransforms() {
    for (Transform* t : _movedTransforms) {
        if (t != nullptr) t->_listed = false;
    }
    _movedTransforms.clear();
}

// Hands ownership of a root and all its descendants to another scene. It leaves the root lists
// alone; MoveToScene updates those around this call.
void World::MoveSubtreeToScene(GameObject* root, Scene* to) {
    Scene* from = root->_scene;
    if (from == to) return;
    std::vector<GameObject*> subtree;
    std::vector<GameObject*> stack{root};
    while (!stack.empty()) {
        GameObject* o = stack.back();
        stack.pop_back();
        subtree.push_back(o);
        for (GameObject* c : o->_transform._children) stack.push_back(c);
    }
    // Keep the old scene's creation order among the moved objects.
    for (auto it = from->_objects.begin(); it != from->_objects.end();) {
        // Walking the old scene's list, not the subtree, is what sets the order. If the scene
        // holds A, B, C and B is the parent of A, they arrive as A, B with new serials in that
        // order.
        if (std::find(subtree.begin(), subtree.end(), it->get()) != subtree.end()) {
            (*it)->_scene = to;
            (*it)->_sceneSerial = _nextSceneSerial++;
            to->_objects.push_back(std::move(*it));
            it = from->_objects.erase(it);
        } else {
            ++it;
        }
    }
    // Scene and serial are both part of the lookup key, so registries sorted by the old keys are
    // out of date.
    UnsortRegistries();
}

// Moves whole hierarchies only: it climbs to the topmost parent first, so marking a child
// persistent takes its root and siblings along.
void World::MoveToScene(GameObject* o, Scene* scene) {
    if (o == nullptr || scene == nullptr) return;
    while (o->_transform._parent) o = o->_transform._parent;
    if (o->_scene == scene) return;
    // Must come before the move, while _scene still names the scene that lists this root.
    o->_scene->RemoveRoot(o);
    MoveSubtreeToScene(o, scene);
    scene->AddRoot(o);
}

void World::MarkPersistent(GameObject* o) { MoveToScene(o, _persistent.get()); }

void World::ForEachActiveObject(const std::function<void(GameObject&)>& fn) const {
    auto visit = [&fn](const Scene& s) {
        if (s._unloadPending) return;
        // Indexed with the size read each time, so fn may add objects to the scene being visited,
        // and active ones are visited too. It must not create scenes, since the loop over _scenes
        // holds iterators.
        for (std::size_t i = 0; i < s._objects.size(); ++i) {
            GameObject* o = s._objects[i].get();
            if (!o->_destroyed && o->_activeInHierarchy) fn(*o);
        }
    };
    visit(*_persistent);
    for (const auto& s : _scenes) visit(*s);
}

std::vector<GameObject*> World::FindGameObjectsWithTag(std::string_view tag) const {
    std::vector<GameObject*> out;
    ForEachWithTag(tag, [&out](GameObject& o) { out.push_back(&o); });
    return out;
}

GameObject* World::FindWithTag(std::string_view tag) const {
    GameObject* found = nullptr;
    ForEachWithTag(tag, [&found](GameObject& o) {
        if (found == nullptr) found = &o;
    });
    return found;
}

GameObject* World::Find(std::string_view name) const {
    GameObject* found = nullptr;
    ForEachActiveObject([&](GameObject& o) {
        // The walk has no early exit, so the first match is kept and later ones are ignored. The
        // persistent scene is searched first.
        if (found == nullptr && o.name() == name && !o._destroyPending) found = &o;
    });
    return found;
}

// ---------------------------------------------------------------- destruction

void World::MarkDestroyPending(GameObject* o) {
    o->_destroyPending = true;
    for (auto& c : o->_components) {
        c->_destroyPending = true;
        c->RefreshCallable();
    }
    for (GameObject* child : o->_transform._children) MarkDestroyPending(child);
}

void World::Destroy(GameObject* o) {
    if (o == nullptr || o->_destroyed || o->_destroyPending) return;
    MarkDestroyPending(o);
    _destroyQueue.push_back(o);
}

void World::Destroy(GameObject* o, double seconds) {
    if (o == nullptr || o->_destroyed) return;
    if (seconds <= 0.0) {
        Destroy(o);
        return;
    }
    // The handle is stored, not the pointer, because the object may be gone before it is due. At
    // time 10 with a delay of 2.5, it goes in the first Flush where time() is at least 12.5; until
    // then it is not marked and behaves as usual.
    _delayedDestroys.push_back({o->handle(), _clock.time() + seconds});
}

void World::Destroy(Component* c) {
    if (c == nullptr || c->_destroyed || c->_destroyPending) return;
    c->_destroyPending = true;
    c->RefreshCallable();
    _componentDestroyQueue.push_back(c);
}

void World::DestroyComponentNow(Component* c) {
    if (c->_destroyed) return;
    if (c->_enabledState) {
        // Cleared before the callback, so if destruction is entered again from OnDisable, that
        // handler is not called twice.
        c->_enabledState = false;
        c->OnDisable();
    }
    StopAllRoutines(c);
    if (c->_created) c->OnDestroy();
    c->_disposables.Clear();
    // The object stays allocated with this mark until CompactAfterDestroy, because the phase,
    // start and type lists still point to it.
    c->_destroyed = true;
    c->_callable = false;
    HandleTable::Release(c->_handle);
    _anyDestroyed = true;
}

void World::DestroyNow(GameObject* o) {
    if (o->_destroyed) return;
    // Each child removes itself from _children as it goes, so the loop needs a copy. Children are
    // destroyed before their parent.
    std::vector<GameObject*> children = o->_transform._children;
    for (GameObject* child : children) DestroyNow(child);

    StopRoutinesOfObject(o);
    // All components are disabled before the first one is destroyed, so an OnDestroy handler finds
    // its sibling components still present but already disabled. DestroyComponentNow then sees
    // _enabledState false and skips OnDisable.
    for (std::size_t i = 0; i < o->_components.size(); ++i) {
        Component* c = o->_components[i].get();
        if (c->_enabledState) {
            c->_enabledState = false;
            c->OnDisable();
        }
    }
    for (std::size_t i = 0; i < o->_components.size(); ++i) DestroyComponentNow(o->_components[i].get());
    o->_destroyed = true;
    o->_activeInHierarchy = false;
    o->_transform.NoteChange();
    HandleTable::Release(o->_handle);

    if (GameObject* p = o->_transform._parent) {
        auto& siblings = p->_transform._children;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), o), siblings.end());
        o->_transform._parent = nullptr;
    } else {
        o->_scene->RemoveRoot(o);
    }
    _anyDestroyed = true;
}

// Order matters here: due delayed destroys join the queue, both queues are drained, scenes marked
// for unloading lose their objects, and only then is memory freed.
void World::Flush() {
    if (!_delayedDestroys.empty()) {
        const double now = _clock.time();
        // The index stays put after an erase, because the next entry has moved into its place.
        for (std::size_t i = 0; i < _delayedDestroys.size();) {
            if (_delayedDestroys[i].dueTime <= now) {
                Object* target = HandleTable::Resolve(_delayedDestroys[i].object);
                _delayedDestroys.erase(_delayedDestroys.begin() + static_cast<std::ptrdiff_t>(i));
                if (auto* o = dynamic_cast<GameObject*>(target)) Destroy(o);
            } else {
                ++i;
            }
        }
    }
    // OnDestroy handlers may queue further destroys: drain until both queues are empty.
    while (!_destroyQueue.empty() || !_componentDestroyQueue.empty()) {
        std::vector<Ref<Component>> comps;
        // Swapped out so that handlers append to an empty queue and not to the vector being
        // walked. The Refs give null for entries already destroyed on the way, such as a child
        // queued before its parent.
        comps.swap(_componentDestroyQueue);
        for (const Ref<Component>& c : comps) {
            if (Component* live = c.Get()) DestroyComponentNow(live);
        }
        std::vector<Ref<GameObject>> objs;
        objs.swap(_destroyQueue);
        for (const Ref<GameObject>& o : objs) {
            if (GameObject* live = o.Get()) DestroyNow(live);
        }
    }
    for (auto& s : _scenes) {
        if (!s->_unloadPending) continue;
        std::vector<GameObject*> roots = s->_roots;
        for (GameObject* r : roots) DestroyNow(r);
    }
    // Must run before the scenes are erased: it reads _destroyed through the component pointers in
    // its lists, and erasing a scene frees those components.
    CompactAfterDestroy();
    _scenes.erase(std::remove_if(_scenes.begin(), _scenes.end(),
                                 [](const std::unique_ptr<Scene>& s) { return s->_unloadPending; }),
                  _scenes.end());
}

// Purges every list of raw pointers first and frees components and objects last, since the purge
// itself reads the dead components. Without any destruction since the last call it returns at
// once.
void World::CompactAfterDestroy() {
    if (!_anyDestroyed) return;
    _anyDestroyed = false;
    auto deadEntry = [](const PhaseEntry& e) { return e.component->_destroyed; };
    for (auto* list : {&_update, &_lateUpdate, &_fixedUpdate, &_pendingPhase}) {
        list->erase(std::remove_if(list->begin(), list->end(), deadEntry), list->end());
    }
    RebuildCallLists();
    for (auto& r : _registries) {
        r->members.erase(std::remove_if(r->members.begin(), r->members.end(),
                                        [](const TypeEntry& e) { return e.component->_destroyed; }),
                         r->members.end());
    }
    _pendingStart.erase(std::remove_if(_pendingStart.begin(), _pendingStart.end(),
                                       [](Component* c) { return c == nullptr || c->_destroyed; }),
                        _pendingStart.end());
    auto compactScene = [](Scene& s) {
        for (auto& o : s._objects) {
            // A destroyed object's components are freed along with it below.
            if (o->_destroyed) continue;
            auto& comps = o->_components;
            comps.erase(std::remove_if(comps.begin(), comps.end(),
                                       [](const std::unique_ptr<Component>& c) { return c->_destroyed; }),
                        comps.end());
        }
        s._objects.erase(std::remove_if(s._objects.begin(), s._objects.end(),
                                        [](const std::unique_ptr<GameObject>& o) { return o->_destroyed; }),
                         s._objects.end());
    };
    compactScene(*_persistent);
    for (auto& s : _scenes) compactScene(*s);
}

// ---------------------------------------------------------------- routines

RoutineHandle World::StartRoutine(Component* owner, Routine routine) {
    Routine::HandleType h = routine.Release();
    if (!h) return {};
    if (owner == nullptr || owner->_destroyed || !owner->_gameObject->_activeInHierarchy) {
        Log::Dev("StartRoutine: the owner is inactive or destroyed; the routine does not run");
        h.destroy();
        return {};
    }
    std::uint64_t id = _nextRoutineId++;
    _routines.push_back({id, owner, h});
    ResumeEntry(_routines.size() - 1);
    return {id};
}

void World::ResumeEntry(std::size_t index) {
    std::uint64_t id = _routines[index].id;
    Routine::HandleType inner = _routines[index].handle;
    while (inner.promise().child) inner = inner.promise().child;
    // Cleared before resuming, because the resumed code sets its next wait in the same promise.
    inner.promise().wait = Routine::Wait::None;
    inner.promise().predicate = nullptr;

    // Calls can nest: a routine may start another, which comes through here while the first is
    // still running. The earlier id is put back afterwards.
    std::uint64_t previous = _runningRoutine;
    _runningRoutine = id;
    inner.resume();
    _runningRoutine = previous;

    // The list may have grown meanwhile: find the entry again.
    for (auto& e : _routines) {
        if (e.id != id) continue;
        // A routine that stopped itself was only marked, as its frame was in use; it can be
        // destroyed now that control has returned. The emptied entry stays until RunRoutines
        // erases it.
        if (e.handle && (e.cancelled || e.handle.done())) {
            e.handle.destroy();
            e.handle = {};
        }
        break;
    }
}

bool World::RoutineReady(const Routine::promise_type& p) const {
    const std::int64_t frame = _clock.frameCount();
    // No wait ends in the frame it names. With waitFrame 7 the answer is false through frame 7,
    // and the condition below is first checked in frame 8.
    if (frame <= p.waitFrame && p.wait != Routine::Wait::None) return false;
    switch (p.wait) {
        case Routine::Wait::None:
        case Routine::Wait::NextFrame:
            return true;
        case Routine::Wait::Until:
            // A missing predicate counts as satisfied, as does a missing operation below, so
            // neither can hold a routine for ever.
            return p.predicate ? p.predicate() : true;
        case Routine::Wait::Done:
            return p.operation == nullptr || p.operation->isDone();
        case Routine::Wait::Seconds:
            return _clock.time() >= p.waitTarget;
        case Routine::Wait::SecondsRealtime:
            return _clock.realtimeSinceStartup() >= p.waitTarget;
    }
    return true;
}

namespace {
// Wraps a routine so that its end is announced: one value, then completion, once the inner routine
// has finished.
Routine Publishing(Routine inner, std::shared_ptr<rx::Subject<rx::Unit>> subject) {
    co_await std::move(inner);
    subject->OnNext();
    subject->OnCompleted();
}
}  // namespace

rx::Observable<rx::Unit> World::StartRoutineAsObservable(Component* owner, Routine routine) {
    auto subject = std::make_shared<rx::Subject<rx::Unit>>();
    // Queued rather than started, so the caller can subscribe before the routine runs; it starts
    // in the next RunRoutines if its owner still exists.
    _queuedRoutines.push_back({Ref<Component>(owner), Publishing(std::move(routine), subject)});
    return rx::Observable<rx::Unit>([subject](rx::Observer<rx::Unit> o) { return subject->Subscribe(std::move(o)); });
}

void World::RunRoutines() {
    if (!_queuedRoutines.empty()) {
        std::vector<QueuedRoutine> queued;
        // Swapped out first, so observable routines queued by the ones starting here wait for the
        // next call.
        queued.swap(_queuedRoutines);
        for (QueuedRoutine& q : queued) {
            if (Component* owner = q.owner.Get()) StartRoutine(owner, std::move(q.routine));
        }
    }
    // The count is fixed, so routines started by others during this walk are not looked at until
    // the next frame.
    for (std::size_t i = 0, n = _routines.size(); i < n; ++i) {
        if (!_routines[i].handle || _routines[i].cancelled) continue;
        Routine::HandleType inner = _routines[i].handle;
        while (inner.promise().child) inner = inner.promise().child;
        if (RoutineReady(inner.promise())) ResumeEntry(i);
    }
    // Apart from the destructor, this is the only place that removes entries; elsewhere they are
    // emptied in place, so stopping a routine never shifts the list under a running loop.
    _routines.erase(std::remove_if(_routines.begin(), _routines.end(),
                                   [](const RoutineEntry& e) { return !e.handle; }),
                    _routines.end());
}

void World::StopRoutine(RoutineHandle h) {
    for (auto& e : _routines) {
        if (e.id != h.id || !e.handle) continue;
        // The routine being resumed cannot have its frame destroyed under it, so it is marked, and
        // ResumeEntry destroys it at its next suspension or end.
        if (e.id == _runningRoutine) {
            e.cancelled = true;
        } else {
            e.handle.destroy();
            e.handle = {};
        }
    }
}

void World::StopAllRoutines(const Component* owner) {
    for (auto& e : _routines) {
        // StopRoutine changes entries but not the vector, so calling it inside this loop is
        // allowed.
        if (e.owner == owner && e.handle) StopRoutine({e.id});
    }
}

void World::StopRoutinesOfObject(GameObject* o) {
    for (auto& e : _routines) {
        // An emptied entry may outlast its owner until RunRoutines erases it, so the handle is
        // tested before the owner pointer is followed.
        if (e.handle && e.owner->_gameObject == o) StopRoutine({e.id});
    }
}

bool World::IsRoutineRunning(RoutineHandle h) const {
    for (const auto& e : _routines) {
        // A cancelled routine counts as stopped even while its frame still exists.
        if (e.id == h.id) return e.handle && !e.cancelled;
    }
    return false;
}

}  // namespace engine
