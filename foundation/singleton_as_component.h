// A one-instance scene component reached through a static instance.
//
// Instance() finds the single active T in the loaded scenes or, when there is
// none or more than one, makes a new object named after T with a T on it.
// Release() runs when any T is destroyed or the app quits (also for a T that was
// not the registered instance). Derived classes that must outlive scene changes
// mark their own object persistent. Derived classes use OnDestroySingleton and
// OnApplicationQuitSingleton instead of OnDestroy and OnApplicationQuit.
#pragma once

#include <vector>

#include "engine/core/world.h"
#include "foundation/type_name.h"

template <class T>
class SingletonAsComponent : public engine::Component {
public:
    static T* Instance() {
        if (!_Instance) CreateInstance();
        return _Instance.Get();
    }

    static void CreateInstance() {
        if (_Instance) return;
        _Instance = FindFromScene();
        _CheckedSceneObject = true;
        if (!_Instance) {
            engine::World* world = engine::World::Current();
            if (world == nullptr) return;
            engine::GameObject* o = world->CreateGameObject(UnqualifiedTypeName<T>());
            _Instance = o->AddComponent<T>();
        }
    }

    static bool IsAlive() {
        if (!_Instance && !_CheckedSceneObject) {
            _Instance = FindFromScene();
            _CheckedSceneObject = true;
        }
        T* t = _Instance.Get();
        return t != nullptr && t->_alive;
    }

    void OnDestroy() final {
        Release();
        OnDestroySingleton();
    }
    void OnApplicationQuit() final {
        Release();
        OnApplicationQuitSingleton();
    }

protected:
    SingletonAsComponent() = default;
    // Makes `self` the instance when there is none yet: for a T that a scene
    // brings in after an earlier lookup found nothing.
    static void AdoptInstance(T* self) {
        if (_Instance || self == nullptr) return;
        _Instance = engine::Ref<T>(self);
        _CheckedSceneObject = true;
    }
    virtual void OnDestroySingleton() {}
    virtual void OnApplicationQuitSingleton() {}

    void Release() {
        _Instance.Reset();
        _alive = false;
        _CheckedSceneObject = false;
    }

private:
    // Exactly one active T in the loaded scenes gives it; none or several give none.
    static T* FindFromScene() {
        engine::World* world = engine::World::Current();
        if (world == nullptr) return nullptr;
        std::vector<T*> all = world->FindObjectsOfType<T>();
        return all.size() == 1 ? all.front() : nullptr;
    }

    static inline engine::Ref<T> _Instance;
    static inline bool _CheckedSceneObject = false;
    bool _alive = true;
};
