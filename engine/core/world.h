// The World owns the scenes and runs the frame.
//
// One frame (World::Tick), in this order:
//   1. Poll          platform events, this frame's touch snapshot      (hooks)
//   2. Time          unscaled dt (headless: exactly 1/fps), scaled dt, frame count,
//                    fixed accumulator in integer ticks
//   3. Start         Start of every due component (enabled, active), by execution
//                    order then creation order; components added since the last
//                    frame join the per-frame lists here
//   4. Fixed loop    while the accumulator holds a step: FixedUpdate, then the
//                    Physics hooks; time scale 0 gives no steps
//   5. Update
//   6. Tweens        (hooks)
//   7. Routines      routine waits, then the Timers hooks (delays, timers)
//   8. Animators     (hooks: animators, particles, audio bookkeeping)
//   9. LateUpdate    then the AfterLateUpdate hooks (camera-rig brain)
//  10. Flush         due delayed destroys, the destroy queue (children first),
//                    scene unloads, then the AfterFlush hooks
//  11. Render        (hooks)
// Each phase iterates its list as it was when the phase began: components added
// during a frame take part from the next frame on.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <typeindex>
#include <utility>
#include <vector>

#include "engine/core/clock.h"
#include "engine/core/object.h"
#include "engine/core/random.h"
#include "engine/core/routine.h"
#include "engine/core/scene.h"
#include "engine/rx/frame_scheduler.h"
#include "engine/rx/observable.h"
#include "engine/rx/unit.h"

namespace engine {

// A per-world service (audio, physics, tweens, ...). Services live as long as
// their world and are destroyed after every object, in reverse order of creation.
class IWorldService {
public:
    virtual ~IWorldService() = default;
};

enum class FramePhase {
    Poll,
    Physics,  // once per fixed step, after FixedUpdate
    Tweens,
    Timers,   // after routine waits
    Animators,
    AfterLateUpdate,
    AfterFlush,
    Render,
    Count
};

class World {
public:
    explicit World(std::uint64_t seed = 1);
    World(const World&) = delete;
    World& operator=(const World&) = delete;
    ~World();

    // The world whose frame is running, or the most recently created one.
    static World* Current();

    Clock& clock() { return _clock; }
    const Clock& clock() const { return _clock; }
    Random& random() { return _random; }

    // Runs one frame; unscaledDt < 0 uses the exact nominal frame time.
    void Tick(double unscaledDt = -1.0);
    void Tick(int frames, double unscaledDt) {
        for (int i = 0; i < frames; ++i) Tick(unscaledDt);
    }
    void RunFrames(int frames) {
        for (int i = 0; i < frames; ++i) Tick();
    }
    // Calls OnApplicationQuit on every live component.
    void Quit();
    // True while the world's destructor runs: systems can skip callbacks then.
    bool tearingDown() const { return _tearingDown; }

    // The service of type T, or null.
    template <class T>
    T* FindService() const {
        for (const auto& [type, service] : _services) {
            if (type == std::type_index(typeid(T))) return static_cast<T*>(service.get());
        }
        return nullptr;
    }
    // The service of type T, made with T(World&) or T() on first use.
    template <class T>
    T& Service() {
        if (T* t = FindService<T>()) return *t;
        std::unique_ptr<T> made;
        if constexpr (std::is_constructible_v<T, World&>) {
            made = std::make_unique<T>(*this);
        } else {
            made = std::make_unique<T>();
        }
        T& ref = *made;
        _services.emplace_back(std::type_index(typeid(T)), std::move(made));
        return ref;
    }

    using PhaseHook = std::function<void()>;
    // Hooks run in registration order; the id removes it again.
    int AddPhaseHook(FramePhase phase, PhaseHook hook);
    void RemovePhaseHook(int id);

    // Scenes.
    Scene* CreateScene(std::string name);
    Scene* persistentScene() { return _persistent.get(); }
    Scene* activeScene() const { return _active; }
    void SetActiveScene(Scene* s) { _active = s; }
    // Loaded scenes in load order (the persistent scene is not among them).
    std::vector<Scene*> scenes() const;
    Scene* FindScene(std::string_view name) const;
    // Unloads at the end of this frame: its objects are destroyed.
    void UnloadScene(Scene* scene);
    // Moves the root of `o` into the persistent scene.
    void MarkPersistent(GameObject* o);
    void MoveToScene(GameObject* o, Scene* scene);

    // Objects. A new object is active and a root of `scene` (the active scene if none).
    GameObject* CreateGameObject(std::string name, Scene* scene = nullptr);
    GameObject* CreateGameObject(std::string name, Transform* parent);
    void Destroy(GameObject* o);
    void Destroy(GameObject* o, double seconds);  // scaled time
    void Destroy(Component* c);

    // Lookups over active objects of loaded scenes (persistent scene first), in scene
    // order, then creation order. Each type's components are kept in a registry from
    // its first lookup on, so a lookup walks only the components of that type.
    template <class T>
    std::vector<T*> FindObjectsOfType() const {
        std::vector<T*> out;
        FindObjectsOfType(out);
        return out;
    }
    // The same into `out` (cleared first), so a caller can keep its capacity.
    template <class T>
    void FindObjectsOfType(std::vector<T*>& out) const {
        out.clear();
        ForEachObjectOfType<T>([&out](T& t) { out.push_back(&t); });
    }
    // fn(T&) for each component FindObjectsOfType<T> would list, in order, without
    // the list; fn must not add components of type T.
    template <class T, class F>
    void ForEachObjectOfType(F&& fn) const {
        const TypeRegistry& r = RegistryOf(typeid(T), &CastTo<T>);
        for (std::size_t i = 0, n = r.members.size(); i < n && i < r.members.size(); ++i) {
            if (Listed(r.members[i].component)) fn(*static_cast<T*>(r.members[i].target));
        }
    }
    template <class T>
    T* FindObjectOfType() const {
        const TypeRegistry& r = RegistryOf(typeid(T), &CastTo<T>);
        for (const TypeEntry& e : r.members) {
            if (Listed(e.component)) return static_cast<T*>(e.target);
        }
        return nullptr;
    }
    std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag) const;
    // fn(GameObject&) for each object FindGameObjectsWithTag would list, in its
    // order, without building the list.
    template <class F>
    void ForEachWithTag(std::string_view tag, F&& fn) const {
        VisitTagged(*_persistent, tag, fn);
        for (const auto& s : _scenes) VisitTagged(*s, tag, fn);
    }
    GameObject* FindWithTag(std::string_view tag) const;
    GameObject* Find(std::string_view name) const;

    // Routines.
    RoutineHandle StartRoutine(Component* owner, Routine routine);
    void StopRoutine(RoutineHandle h);
    void StopAllRoutines(const Component* owner);
    bool IsRoutineRunning(RoutineHandle h) const;
    // A routine as a hot stream: its first step runs in the next routine phase
    // (the same frame when called before it); the stream publishes one Unit and
    // completes when the routine ends. Late subscribers get nothing.
    rx::Observable<rx::Unit> StartRoutineAsObservable(Component* owner, Routine routine);

    // Delays, timers and frame delays of the reactive streams run on this
    // scheduler, in the routine phase (scaled and real time).
    rx::FrameScheduler& scheduler() { return _scheduler; }
    int routineCount() const { return static_cast<int>(_routines.size()); }

    // The watched transforms (Transform::Watch) whose pose, parent, layer or active
    // state changed since the last ClearMovedTransforms, each once, in the order of
    // their first change; null where one was destroyed since. A listed transform also
    // stands for the watched transforms under it.
    std::span<Transform* const> movedTransforms() const { return _movedTransforms; }
    void ClearMovedTransforms();

    // Frame of the last flush, for diagnostics and tests.
    std::int64_t componentsInPhase(unsigned phase) const;

private:
    friend class GameObject;
    friend class Component;
    friend class Transform;

    struct PhaseEntry {
        Component* component;
        int order;
        std::uint64_t serial;
        unsigned phase;
    };
    struct RoutineEntry {
        std::uint64_t id;
        Component* owner;
        Routine::HandleType handle;
        bool cancelled = false;
    };
    struct QueuedRoutine {
        Ref<Component> owner;
        Routine routine;
    };
    struct DelayedDestroy {
        Handle object;
        double dueTime;
    };
    struct Hook {
        int id;
        FramePhase phase;
        // Shared, so a running hook stays alive while it adds or removes hooks.
        std::shared_ptr<const PhaseHook> fn;
    };

    struct TypeEntry {
        Component* component;
        void* target;  // the component as the registry's type
    };
    using CastFn = void* (*)(Component*);
    struct TypeRegistry {
        const std::type_info* type;
        CastFn cast;
        std::vector<TypeEntry> members;  // every live component of the type, any state
        bool sorted = true;
    };
    template <class T>
    static void* CastTo(Component* c) {
        if (!ConvertsTo<T>(c)) return nullptr;
        return static_cast<void*>(dynamic_cast<T*>(c));
    }
    // The registry of `type`, made from a scan of all objects on first use and put
    // back in lookup order when something joined out of order.
    const TypeRegistry& RegistryOf(const std::type_info& type, CastFn cast) const;
    struct LookupKey;
    static LookupKey KeyOf(const Component* c);
    static bool Listed(const Component* c);
    void AddToRegistries(Component* c);
    void UnsortRegistries();
    void ForEachActiveObject(const std::function<void(GameObject&)>& fn) const;
    template <class F>
    static void VisitTagged(const Scene& s, std::string_view tag, F& fn) {
        if (s._unloadPending) return;
        for (std::size_t i = 0; i < s._objects.size(); ++i) {
            GameObject& o = *s._objects[i];
            if (!o._destroyed && o._activeInHierarchy && !o._destroyPending && o._tag == tag) fn(o);
        }
    }
    void RegisterComponent(Component* c);
    void MergePendingPhases();
    void RunStartPhase();
    void RunPhase(std::vector<PhaseEntry>& list, void (Component::*hook)());
    void RunHooks(FramePhase phase);
    void RunRoutines();
    bool RoutineReady(const Routine::promise_type& p) const;
    void ResumeEntry(std::size_t index);
    void StopRoutinesOfObject(GameObject* o);
    void MarkDestroyPending(GameObject* o);
    void Flush();
    void DestroyNow(GameObject* o);
    void DestroyComponentNow(Component* c);
    void CompactAfterDestroy();
    void RebuildCallLists();
    void MoveSubtreeToScene(GameObject* root, Scene* scene);

    Clock _clock;
    Random _random;
    std::unique_ptr<Scene> _persistent;
    std::vector<std::unique_ptr<Scene>> _scenes;
    Scene* _active = nullptr;

    std::uint64_t _nextSerial = 1;
    std::vector<PhaseEntry> _update, _lateUpdate, _fixedUpdate;
    // The components of each list in order: what the frame walks.
    std::vector<Component*> _updateCalls, _lateUpdateCalls, _fixedUpdateCalls;
    std::vector<PhaseEntry> _pendingPhase;  // joined at the next frame start
    std::vector<Component*> _pendingStart;
    bool _pendingStartDirty = false;
    // Set when a pending component may have become due (it joined, was enabled, or
    // its object became active): the start phase walks the list only then.
    bool _startMaybeDue = false;

    // Handles, not pointers: an entry whose target went another way (a scene
    // unload, its parent) resolves to null instead of to freed memory.
    std::vector<Ref<GameObject>> _destroyQueue;
    std::vector<Ref<Component>> _componentDestroyQueue;
    std::vector<DelayedDestroy> _delayedDestroys;
    bool _anyDestroyed = false;

    std::vector<RoutineEntry> _routines;
    std::uint64_t _nextRoutineId = 1;
    std::uint64_t _runningRoutine = 0;
    std::vector<QueuedRoutine> _queuedRoutines;
    rx::FrameScheduler _scheduler;

    mutable std::vector<std::unique_ptr<TypeRegistry>> _registries;
    std::uint64_t _nextSceneOrder = 1;
    std::uint64_t _nextSceneSerial = 1;

    std::vector<std::pair<std::type_index, std::unique_ptr<IWorldService>>> _services;
    std::vector<Hook> _hooks;
    int _nextHookId = 1;
    bool _quitting = false;
    bool _tearingDown = false;
    std::vector<Transform*> _movedTransforms;
    std::size_t _watchedTransforms = 0;  // room kept in _movedTransforms
    // Child lists of destroyed objects, handed to transforms whose list must grow.
    std::vector<std::vector<GameObject*>> _spareChildLists;
};

}  // namespace engine
