// Nu::Pool: a fixed-size pool of inactive copies of one object template. A copy
// is handed out by activating it and comes back by being deactivated by its user.
// GetObjectPool finds or makes the pool of a template; pools made on demand live
// on the shared object "ObjectPool".
#pragma once

#include <string>
#include <vector>

#include "engine/core/object.h"

namespace engine {
class Archive;
class ObjectTemplate;
}  // namespace engine

namespace Nu {

class Pool : public engine::Component {
public:
    static constexpr const char* kHolderName = "ObjectPool";

    void Serialize(engine::Archive& ar);
    void OnDestroy() override;

    // The template; a serialized pool names it by resource path ("prefab").
    const engine::ObjectTemplate* prefab() const;
    void SetPrefab(const engine::ObjectTemplate* prefab);

    void Init(int maxCount);
    // maxCount copies under `parent` (world placement kept), deactivated, in order.
    // An earlier array is dropped without destroying its copies.
    void Init(int maxCount, engine::Transform* parent);
    bool isInit() const { return _initialized; }

    engine::GameObject* GetInstance();
    // The first inactive copy, re-parented under `parent` (world placement kept) and
    // activated; null when every copy is active.
    engine::GameObject* GetInstance(engine::Transform* parent);
    // Destroys every copy and drops the array.
    void Term();

    const std::vector<engine::Ref<engine::GameObject>>& pooledObjs() const { return _pooledObjs; }

    // The pool for a template: on the holder, else anywhere in the loaded scenes,
    // else a new (uninitialised) pool on the holder.
    static Pool* GetObjectPool(const engine::ObjectTemplate* obj);
    // The shared holder object, when it exists.
    static engine::GameObject* holder() { return _PoolAttachedObject.Get(); }

private:
    std::string _prefabPath;
    mutable const engine::ObjectTemplate* _prefab = nullptr;
    std::vector<engine::Ref<engine::GameObject>> _pooledObjs;
    bool _initialized = false;

    static inline engine::Ref<engine::GameObject> _PoolAttachedObject;
};

// Kept for the editor side; holds nothing.
class GizmosUtil {
public:
    GizmosUtil() = default;
};

}  // namespace Nu
