// Scenes as data: the scene "Name" is the file <asset root>/Scenes/Name.json, a list
// of root objects in the template format (or {"objects": [...]}); local ids are
// shared by the whole file.
//
// LoadScene completes `loadFrames()` frames after the request: in that frame a
// Single load unloads every loaded scene (the frame's flush destroys their
// objects: OnDisable, OnDestroy) and then, after the flush, builds the new scene and
// makes it active; an Additive load builds its scene and keeps the active one.
// Loads due in the same frame complete in request order. A scene with no file (or a
// malformed one) completes with ok() == false and leaves the loaded scenes alone.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/component_registry.h"
#include "engine/core/routine.h"
#include "engine/core/world.h"

namespace engine {

enum class LoadSceneMode { Single, Additive };

class SceneOperation : public IAsyncOperation {
public:
    SceneOperation(const SceneOperation&) = delete;
    SceneOperation& operator=(const SceneOperation&) = delete;
    ~SceneOperation() override;

    bool isDone() const override { return _done; }
    bool ok() const { return _ok; }
    float progress() const { return _done ? 1.0f : 0.0f; }
    const std::string& sceneName() const { return _name; }

private:
    friend class SceneManager;
    SceneOperation(class SceneManager* owner, std::string name) : _owner(owner), _name(std::move(name)) {}
    class SceneManager* _owner;
    std::string _name;
    bool _done = false;
    bool _ok = false;
};

class SceneManager {
public:
    explicit SceneManager(World& world, const ComponentRegistry& registry = ComponentRegistry::Main());
    SceneManager(const SceneManager&) = delete;
    SceneManager& operator=(const SceneManager&) = delete;
    // Must go before its world. Pending loads are dropped.
    ~SceneManager();

    // The newest live manager (for game code that has no reference at hand).
    static SceneManager* Current();

    static std::string ScenePath(const std::string& name) { return "Scenes/" + name; }

    // The operation may be dropped; the load still happens.
    std::unique_ptr<SceneOperation> LoadScene(const std::string& name, LoadSceneMode mode = LoadSceneMode::Single);
    // Builds the scene now (start-up): unloads the loaded scenes for Single (destroyed
    // in this frame's flush), builds, activates. Null when it cannot be loaded.
    Scene* LoadSceneNow(const std::string& name, LoadSceneMode mode = LoadSceneMode::Single);
    // Completes after the flush that destroys its objects; ok() false for an unknown scene.
    std::unique_ptr<SceneOperation> UnloadSceneAsync(const std::string& name);
    std::unique_ptr<SceneOperation> UnloadSceneAsync(Scene* scene);

    Scene* activeScene() const { return _world.activeScene(); }
    // Null when no loaded scene has that name.
    Scene* GetSceneByName(const std::string& name) const { return _world.FindScene(name); }

    void SetLoadFrames(int frames) { _loadFrames = frames < 1 ? 1 : frames; }
    int loadFrames() const { return _loadFrames; }

private:
    friend class SceneOperation;
    struct Request {
        std::string name;
        LoadSceneMode mode;
        std::int64_t dueFrame;
        SceneOperation* op;
        bool ok = false;
        bool isUnload = false;
        Scene* unloadTarget = nullptr;
    };

    void BeforeFlush();
    void AfterFlush();
    void Forget(SceneOperation* op);
    // The scene's list of root objects, held by the asset cache; null when the
    // file is missing or in neither form.
    const Json* ReadSceneFile(const std::string& name);
    Scene* Build(const std::string& name, const Json& roots, LoadSceneMode mode);
    void UnloadAllLoaded();
    static void Complete(Request& r, bool ok);

    World& _world;
    const ComponentRegistry& _registry;
    int _loadFrames = 1;
    std::vector<Request> _pending;  // request order
    std::vector<Request> _due;      // prepared before this frame's flush
    int _hookBefore = 0;
    int _hookAfter = 0;
    SceneManager* _previous = nullptr;
};

}  // namespace engine
