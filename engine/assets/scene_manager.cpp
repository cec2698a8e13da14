/*
 * Carries out scene loads and unloads in two steps around the world's flush. A request waits in
 * _pending until its frame comes. The hook after late update then moves it to _due and, for a
 * Single load with a readable file, unloads the old scenes. The hook after the flush builds the
 * new scene and marks the operation done. A request and its operation point at each other with raw
 * pointers, so whichever goes first has to clear the other's pointer.
 */
#include "engine/assets/scene_manager.h"

#include <algorithm>

#include "engine/assets/object_template.h"
#include "engine/assets/resources.h"
#include "engine/core/log.h"

namespace engine {
namespace {
// Head of a chain linked through _previous, so a second manager can take over and later hand back.
SceneManager* g_current = nullptr;

const char* ModeName(LoadSceneMode m) { return m == LoadSceneMode::Single ? "Single" : "Additive"; }
}  // namespace

// _owner is null once the request has completed or the manager has gone, so a late destruction
// does not call into a dead manager.
SceneOperation::~SceneOperation() {
    if (_owner != nullptr) _owner->Forget(this);
}

// _previous is read in the initializer list, before the body overwrites g_current. The hooks
// capture this, which is why the destructor has to remove them.
SceneManager::SceneManager(World& world, const ComponentRegistry& registry)
    : _world(world), _registry(registry), _previous(g_current) {
    _hookBefore = _world.AddPhaseHook(FramePhase::AfterLateUpdate, [this] { BeforeFlush(); });
    _hookAfter = _world.AddPhaseHook(FramePhase::AfterFlush, [this] { AfterFlush(); });
    g_current = this;
}

SceneManager::~SceneManager() {
    _world.RemovePhaseHook(_hookBefore);
    _world.RemovePhaseHook(_hookAfter);
    for (auto* list : {&_pending, &_due}) {
        for (Request& r : *list) {
            if (r.op) r.op->_owner = nullptr;
        }
    }
    if (g_current == this) g_current = _previous;
}

SceneManager* SceneManager::Current() { return g_current; }

// Clears the pointer but leaves the request listed, so dropping an operation does not cancel its
// load.
void SceneManager::Forget(SceneOperation* op) {
    for (auto* list : {&_pending, &_due}) {
        for (Request& r : *list) {
            if (r.op == op) r.op = nullptr;
        }
    }
}

// The file is not read here, so a bad name shows up only when the request falls due. With
// loadFrames() at 2, a request made at frame 0 is due at frame 2: the first tick passes it over
// and the second completes it.
std::unique_ptr<SceneOperation> SceneManager::LoadScene(const std::string& name, LoadSceneMode mode) {
    std::unique_ptr<SceneOperation> op(new SceneOperation(this, name));
    Trace::Write("scene", "load start " + name + " (" + ModeName(mode) + ")");
    Request r{name, mode, _world.clock().frameCount() + _loadFrames, op.get(), false, false, nullptr};
    _pending.push_back(std::move(r));
    return op;
}

std::unique_ptr<SceneOperation> SceneManager::UnloadSceneAsync(const std::string& name) {
    return UnloadSceneAsync(_world.FindScene(name));
}

std::unique_ptr<SceneOperation> SceneManager::UnloadSceneAsync(Scene* scene) {
    std::string name = scene ? scene->name() : std::string();
    std::unique_ptr<SceneOperation> op(new SceneOperation(this, name));
    auto loaded = _world.scenes();
    if (scene == nullptr || std::find(loaded.begin(), loaded.end(), scene) == loaded.end()) {
        Log::Dev("SceneManager: cannot unload '" + name + "': no such loaded scene");
        // Done with _ok still false, so a waiting caller is released at once.
        op->_done = true;
        op->_owner = nullptr;  // never listed: nothing to forget
        return op;
    }
    Trace::Write("scene", "unload " + name);
    _world.UnloadScene(scene);
    // Due in the current frame, so the next BeforeFlush takes it and AfterFlush reports it once
    // the objects are gone. The mode is a filler, as unloads skip the mode checks.
    Request r{name, LoadSceneMode::Additive, _world.clock().frameCount(), op.get(), true, true, scene};
    _pending.push_back(std::move(r));
    return op;
}

const Json* SceneManager::ReadSceneFile(const std::string& name) {
    const std::string path = ScenePath(name);
    const Json* doc = Resources::LoadJson(path);
    if (doc == nullptr) {
        Log::Dev("SceneManager: scene '" + name + "' cannot be loaded (" + path + ")");
        return nullptr;
    }
    const Json* list = doc;
    if (doc->is_object()) {
        auto it = doc->find("objects");
        // A missing "objects" key gives null and ends in the same error as a value of the wrong
        // type.
        list = it == doc->end() ? nullptr : &*it;
    }
    if (list == nullptr || !list->is_array()) {
        Log::Dev(path + ": a scene is an array of root objects or {\"objects\": [...]}");
        return nullptr;
    }
    return list;
}

void SceneManager::UnloadAllLoaded() {
    for (Scene* s : _world.scenes()) _world.UnloadScene(s);
}

Scene* SceneManager::Build(const std::string& name, const Json& roots, LoadSceneMode mode) {
    Scene* scene = _world.CreateScene(name);
    // One builder takes every root before Finish, so a root may refer to a later one in the file.
    ObjectBuilder builder(_world, _registry, ScenePath(name));
    builder.SetTrace(true);
    for (const Json& node : roots) builder.BuildRoot(node, scene, nullptr);
    builder.Finish();
    if (mode == LoadSceneMode::Single || _world.activeScene() == nullptr) _world.SetActiveScene(scene);
    Trace::Write("scene", "load finish " + name + " (" + std::to_string(scene->rootObjects().size()) + " roots)");
    return scene;
}

Scene* SceneManager::LoadSceneNow(const std::string& name, LoadSceneMode mode) {
    Trace::Write("scene", "load start " + name + " (" + ModeName(mode) + ")");
    const Json* roots = ReadSceneFile(name);
    if (roots == nullptr) {
        Trace::Write("scene", "load failed " + name);
        return nullptr;
    }
    // Comes after the file check, so a failed load leaves the world as it was. Unlike LoadScene,
    // the new scene is built before the flush that destroys the old objects.
    if (mode == LoadSceneMode::Single) UnloadAllLoaded();
    return Build(name, *roots, mode);
}

void SceneManager::Complete(Request& r, bool ok) {
    if (r.op != nullptr) {
        r.op->_done = true;
        r.op->_owner = nullptr;  // off the lists: it may outlive the manager
        r.op->_ok = ok;
    }
}

void SceneManager::BeforeFlush() {
    const std::int64_t frame = _world.clock().frameCount();
    for (auto it = _pending.begin(); it != _pending.end();) {
        if (it->dueFrame > frame) {
            ++it;
            continue;
        }
        Request r = std::move(*it);
        // erase returns the next request, so this branch must not advance the iterator as well.
        it = _pending.erase(it);
        if (!r.isUnload) {
            // Checked before the unload below, since the old scenes could not be brought back
            // after the flush.
            r.ok = ReadSceneFile(r.name) != nullptr;
            if (r.ok && r.mode == LoadSceneMode::Single) UnloadAllLoaded();
        }
        _due.push_back(std::move(r));
    }
}

void SceneManager::AfterFlush() {
    std::vector<Request> due;
    // Empties _due for the next frame. A load requested while a scene is being built goes to
    // _pending and waits for a later BeforeFlush.
    due.swap(_due);
    for (std::size_t i = 0; i < due.size(); ++i) {
        Request& r = due[i];
        if (r.isUnload) {
            Complete(r, true);
            continue;
        }
        // Read again rather than kept: the cache answers, and holds the document.
        const Json* roots = r.ok ? ReadSceneFile(r.name) : nullptr;
        if (roots == nullptr) {
            Trace::Write("scene", "load failed " + r.name);
            Complete(r, false);
            continue;
        }
        // A Single load after other loads of the same frame replaces them too; their
        // objects go in the next flush.
        if (r.mode == LoadSceneMode::Single && i > 0) UnloadAllLoaded();
        Build(r.name, *roots, r.mode);
        Complete(r, true);
    }
}

}  // namespace engine
