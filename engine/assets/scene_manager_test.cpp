/*
 * Runs the scene manager against a real world and scene files, and checks when operations
 * complete, which scenes remain and what the components saw. Most checks follow one pattern:
 * request, tick the world, then look at the operation, the scene list and the shared event log.
 * Frame counts matter throughout, because a request completes only inside a tick, around its
 * flush. The event log and asset root are shared between tests, so the fixture resets them before
 * each one.
 */
#include "engine/assets/scene_manager.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/assets/test_components.h"
#include "engine/core/log.h"
#include "engine/save/scoped_temp_folder.h"

namespace engine {
namespace {

using test::Aimer;
using test::Events;

std::vector<std::string> RootNames(const Scene* s) {
    std::vector<std::string> out;
    for (GameObject* o : s->rootObjects()) out.push_back(o->name());
    return out;
}

class SceneManagerTest : public ::testing::Test {
protected:
    // Runs after the members below are constructed. That works because the manager keeps a
    // reference to the main registry, which is filled here before a scene is loaded. It also puts
    // back the asset root that one test points at a temporary folder.
    void SetUp() override { test::UseTestAssets(); }
    World world;
    // Declared after world so that it is destroyed first, as its destructor removes hooks from the
    // world.
    SceneManager scenes{world};
};

TEST_F(SceneManagerTest, SingleLoadCompletesNextFrameAndReplacesTheOldScene) {
    Scene* old = world.CreateScene("Old");
    GameObject* keeper = world.CreateGameObject("Keeper", old);
    keeper->AddComponent<Aimer>();
    // Takes Keeper out of the fate of its scene: it must survive the Single load and leave no
    // disable or destroy event.
    world.MarkPersistent(keeper);
    world.CreateGameObject("Doomed", old)->AddComponent<Aimer>();
    // Drops what the setup logged, so the list compared at the end holds only the effects of the
    // load.
    Events().clear();

    auto op = scenes.LoadScene("StageA", LoadSceneMode::Single);
    EXPECT_FALSE(op->isDone());
    EXPECT_EQ(op->progress(), 0.0f);
    EXPECT_EQ(scenes.GetSceneByName("StageA"), nullptr);
    world.Tick();
    ASSERT_TRUE(op->isDone());
    EXPECT_TRUE(op->ok());
    EXPECT_EQ(op->progress(), 1.0f);

    Scene* a = scenes.GetSceneByName("StageA");
    ASSERT_NE(a, nullptr);
    EXPECT_TRUE(a->isLoaded());
    EXPECT_EQ(scenes.activeScene(), a);
    EXPECT_EQ(RootNames(a), (std::vector<std::string>{"Ground", "Hero"}));
    EXPECT_EQ(scenes.GetSceneByName("Old"), nullptr);
    EXPECT_EQ(world.Find("Doomed"), nullptr);
    EXPECT_NE(world.Find("Keeper"), nullptr);  // persistent
    // The old scene's objects went first, then the new scene was built; a reference
    // across two roots of the file resolved before OnCreate.
    EXPECT_EQ(Events(), (std::vector<std::string>{"disable Doomed", "destroy Doomed", "create Ground muzzle=Hero",
                                                  "enable Ground"}));
}

TEST_F(SceneManagerTest, AdditiveLoadsKeepTheActiveSceneAndCompleteInOrder) {
    scenes.LoadSceneNow("StageA");
    Scene* a = scenes.activeScene();
    // Both loads are requested in the same frame and fall due two frames later, so the first tick
    // must leave them pending and the second must complete them in request order.
    scenes.SetLoadFrames(2);
    auto hud = scenes.LoadScene("HudB", LoadSceneMode::Additive);
    auto pause = scenes.LoadScene("PauseC", LoadSceneMode::Additive);
    world.Tick();
    EXPECT_FALSE(hud->isDone());
    world.Tick();
    EXPECT_TRUE(hud->isDone() && hud->ok());
    EXPECT_TRUE(pause->isDone() && pause->ok());
    EXPECT_EQ(scenes.activeScene(), a);
    std::vector<std::string> names;
    for (Scene* s : world.scenes()) names.push_back(s->name());
    EXPECT_EQ(names, (std::vector<std::string>{"StageA", "HudB", "PauseC"}));
    EXPECT_EQ(scenes.GetSceneByName("HudB")->rootObjects().front()->GetComponent<Aimer>()->_label, "hud");

    // A Single load replaces all of them.
    auto single = scenes.LoadScene("PauseC", LoadSceneMode::Single);
    // Two frames again, because the load delay of 2 set above still applies.
    world.RunFrames(2);
    ASSERT_TRUE(single->ok());
    ASSERT_EQ(world.scenes().size(), 1u);
    EXPECT_EQ(scenes.activeScene()->name(), "PauseC");
}

TEST_F(SceneManagerTest, AFailedLoadKeepsTheLoadedScenes) {
    scenes.LoadSceneNow("StageA");
    for (const char* name : {"NoSuchScene", "Malformed"}) {
        SCOPED_TRACE(name);
        ScopedLogCapture log;
        // Single is the mode that would unload StageA, so this shows that the file is checked
        // before anything is unloaded.
        auto op = scenes.LoadScene(name, LoadSceneMode::Single);
        world.Tick();
        EXPECT_TRUE(op->isDone());
        EXPECT_FALSE(op->ok());
        EXPECT_TRUE(log.Contains(std::string("Scenes/") + name));
        ASSERT_NE(scenes.activeScene(), nullptr);
        EXPECT_EQ(scenes.activeScene()->name(), "StageA");
        EXPECT_NE(world.Find("Hero"), nullptr);
    }
}

// Scene files the loader cannot take are load errors naming the file; a file
// nested far too deep is refused before anything walks it.
TEST_F(SceneManagerTest, SceneFilesInNeitherFormOrTooDeepFailToLoad) {
    std::string deep;
    // Each step opens an object and an array, so the text is 200,000 levels deep before the leaf.
    for (int i = 0; i < 100000; ++i) deep += "{\"name\":\"N\",\"children\":[";
    deep += "{\"name\":\"Leaf\"}";
    for (int i = 0; i < 100000; ++i) deep += "]}";
    struct Case {
        const char* name;
        std::string text;
        // A piece of the expected log message, so a case cannot pass by failing for another
        // reason.
        const char* says;
    };
    const Case cases[] = {
        {"Deep", "[" + deep + "]", "nested deeper than"},
        {"DeepObjects", "{\"objects\":[" + deep + "]}", "nested deeper than"},
        {"Number", "5", "a scene is an array"},
        {"ObjectsNotAList", "{\"objects\":{}}", "a scene is an array"},
        {"NoObjects", "{\"roots\":[]}", "a scene is an array"},
    };
    ScopedTempFolder root("pom-scenes");
    // ScenePath puts "Scenes/" before the name, so the files must lie in that subfolder of the
    // asset root.
    std::filesystem::create_directories(root.path() / "Scenes");
    for (const Case& c : cases) {
        // The temporary stream closes at the end of the statement, so the text is on disk before a
        // load reads it.
        std::ofstream(root.path() / "Scenes" / (std::string(c.name) + ".json")) << c.text;
    }
    Resources::SetAssetRoot(root.path().string());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScopedLogCapture log;
        EXPECT_EQ(scenes.LoadSceneNow(c.name), nullptr);
        EXPECT_TRUE(log.Contains(std::string("Scenes/") + c.name)) << c.name;
        EXPECT_TRUE(log.Contains(c.says)) << c.name;
        // The same file goes through the delayed path, which reports failure through the operation
        // instead of a null scene.
        auto op = scenes.LoadScene(c.name, LoadSceneMode::Additive);
        world.Tick();
        EXPECT_TRUE(op->isDone());
        EXPECT_FALSE(op->ok());
    }
    // A refused file must not leave an empty scene behind: Build, which creates the scene, is not
    // reached.
    EXPECT_TRUE(world.scenes().empty());
}

// A routine may still hold an operation when the manager goes (at shutdown the
// world destroys its routines after the manager): done or not, it lets go.
TEST_F(SceneManagerTest, AnOperationMayOutliveItsManager) {
    for (bool done : {true, false}) {
        SCOPED_TRACE(done ? "done" : "pending");
        // A second manager on the fixture's world, with its own hooks and request lists. It is
        // held by pointer so that it can go before its operations.
        auto manager = std::make_unique<SceneManager>(world);
        std::unique_ptr<SceneOperation> loaded = manager->LoadScene("StageA", LoadSceneMode::Additive);
        std::unique_ptr<SceneOperation> missing = manager->UnloadSceneAsync("NoSuchScene");
        // Ticked, the load completes and Complete clears the operation's owner. Not ticked, the
        // request is still pending and the manager's destructor has to clear it.
        if (done) world.Tick();
        EXPECT_EQ(loaded->isDone(), done);
        EXPECT_TRUE(missing->isDone());
        manager.reset();
        // With the owner cleared on either path, destroying the operation does not reach the
        // deleted manager.
        loaded.reset();
        missing.reset();
    }
}

TEST_F(SceneManagerTest, UnloadAndDroppedOperations) {
    scenes.LoadSceneNow("StageA");
    {
        // The operation dies at the end of this block while its request is pending, so Forget
        // clears the request's pointer and the later completion has nothing to write to.
        auto dropped = scenes.LoadScene("HudB", LoadSceneMode::Additive);
    }
    world.Tick();
    ASSERT_NE(scenes.GetSceneByName("HudB"), nullptr);  // the load happened anyway

    Events().clear();
    auto op = scenes.UnloadSceneAsync("HudB");
    EXPECT_FALSE(op->isDone());
    world.Tick();
    EXPECT_TRUE(op->isDone() && op->ok());
    EXPECT_EQ(scenes.GetSceneByName("HudB"), nullptr);
    EXPECT_EQ(Events(), (std::vector<std::string>{"disable Hud", "destroy Hud"}));

    ScopedLogCapture log;
    // HudB is already gone, so the lookup gives null and the operation comes back done without a
    // tick.
    auto none = scenes.UnloadSceneAsync("HudB");
    EXPECT_TRUE(none->isDone());
    EXPECT_FALSE(none->ok());
}

// Records the frame in which a routine resumes after waiting for a load. The operation is a local
// of the coroutine, so it stays alive across the wait.
class SceneWaiter : public Component {
public:
    std::vector<std::int64_t> frames;
    Routine Run(SceneManager& scenes) {
        auto op = scenes.LoadScene("HudB", LoadSceneMode::Additive);
        co_await WaitDone(*op);
        frames.push_back(world().clock().frameCount());
    }
};

TEST_F(SceneManagerTest, TraceShowsLoadsAndCreatedObjectsAndRoutinesWait) {
    std::vector<std::string> trace;
    // The sink writes to the local vector by reference, so it must be unset before the test ends.
    Trace::SetSink([&](std::string_view l) { trace.emplace_back(l); });
    scenes.LoadSceneNow("StageA");
    Trace::SetSink(nullptr);
    // No tick has run, so the lines carry frame 0. Hero/Hat is a child: it gets a create line but
    // is not counted among the 2 roots.
    EXPECT_EQ(trace, (std::vector<std::string>{"[00000] scene: load start StageA (Single)",
                                               "[00000] scene: create Ground", "[00000] scene: create Hero",
                                               "[00000] scene: create Hero/Hat",
                                               "[00000] scene: load finish StageA (2 roots)"}));

    GameObject* o = world.CreateGameObject("Waiter", world.persistentScene());
    SceneWaiter* w = o->AddComponent<SceneWaiter>();
    world.StartRoutine(w, w->Run(scenes));
    // The load is requested at frame 0 and due at 0 + 1 = 1. The third frame would show a second,
    // unwanted resume as another entry.
    world.RunFrames(3);
    EXPECT_EQ(w->frames, (std::vector<std::int64_t>{2}));  // done in frame 1's flush, seen in frame 2
}

}  // namespace
}  // namespace engine
