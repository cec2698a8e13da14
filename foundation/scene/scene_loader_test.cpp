/*
 * Drives whole scene changes through SceneLoader in a real World, ticking frame by frame, and
 * checks the results. Most timing checks read the engine's trace: the fixture collects its lines,
 * and FrameOf() turns a line's text into the frame it was written in. Small scene files written to
 * a temporary folder stand in for the assets, so a scene without a file there serves as a failing
 * load. The last test switches to the project's own assets.
 */
#include "foundation/scene/scene_loader.h"

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/assets/engine_components.h"
#include "engine/assets/json_prefetch.h"
#include "engine/assets/resources.h"
#include "engine/assets/scene_manager.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/platform/headless_platform.h"
#include "engine/platform/platform_hook.h"
#include "foundation/scene/scene_loader_components.h"
#include "foundation/scene/scene_transition_manager.h"
#include "foundation/scene/scene_router.h"

namespace {

namespace fs = std::filesystem;
using engine::Color;

// Scenes of the fixture root; every other scene has no file.
const char* const kFixtureScenes[] = {"HomeUIManager", "HomeBaseUI", "MapUIManager", "MiniGameRocket"};

// The static's initializer runs once per process, and later calls return the same folder. Each
// scene file holds a single named object, for example [{"name": "MapUIManagerRoot"}]. Overwriting
// the template copy lets a folder left by an earlier run be used again.
std::string FixtureRoot() {
    static const std::string root = [] {
        fs::path dir = fs::path(::testing::TempDir()) / "pom_scene_loader_assets";
        fs::create_directories(dir / "Scenes");
        fs::create_directories(dir / "Utility/SceneLoader");
        fs::copy_file(fs::path(POM_SOURCE_DIR) / "assets/Utility/SceneLoader/TransitionDrawer.json",
                      dir / "Utility/SceneLoader/TransitionDrawer.json", fs::copy_options::overwrite_existing);
        for (const char* name : kFixtureScenes) {
            std::ofstream(dir / "Scenes" / (std::string(name) + ".json")) << "[{\"name\": \"" << name << "Root\"}]";
        }
        return dir.string();
    }();
    return root;
}

class SceneLoaderTest : public ::testing::Test {
protected:
    // The asset root is set before anything asks for the manager, so its template comes from the
    // fixture folder. HomeUIManager is the scene every change starts from unless a test sets
    // another.
    void SetUp() override {
        engine::RegisterEngineComponents(engine::ComponentRegistry::Main());
        RegisterSceneLoaderComponents(engine::ComponentRegistry::Main());
        _previousRoot = engine::Resources::assetRoot();
        UseRoot(FixtureRoot());
        SceneLoader::Reset();
        engine::Trace::SetSink([this](std::string_view line) { trace.emplace_back(line); });
        world.SetActiveScene(world.CreateScene("HomeUIManager"));
    }
    // The trace sink captures this fixture and a test's platform is a local already gone by now,
    // so both are unhooked before anything else runs. The former asset root is put back for tests
    // that follow in the same process.
    void TearDown() override {
        engine::Trace::SetSink(nullptr);
        engine::Platform::SetCurrent(nullptr);
        SceneLoader::Reset();
        UseRoot(_previousRoot);
    }
    // The cache is cleared with each switch, otherwise a path loaded under the old root could
    // still give its old asset.
    static void UseRoot(const std::string& root) {
        engine::Resources::SetAssetRoot(root);
        engine::Resources::ClearCache();
    }

    // Frame of the first trace line that ends with `text`; -1 when none.
    int FrameOf(const std::string& text) const {
        for (const auto& line : trace) {
            if (line.size() >= text.size() && line.compare(line.size() - text.size(), text.size(), text) == 0) {
                // In a line that begins "[42]" the bracket closes at index 3, so substr(1, 2)
                // yields 42. Only line ends are compared: "load HomeBaseUI" does not match "load
                // additive HomeBaseUI".
                return std::stoi(line.substr(1, line.find(']') - 1));
            }
        }
        return -1;
    }
    bool Traced(const std::string& text) const { return FrameOf(text) >= 0; }
    // Ticks until the change has ended; false after `maxFrames`.
    bool RunChange(int maxFrames = 600) {
        // Stops as soon as the change ends, and makes no tick when none is running. The fade tests
        // count 60 ticks to a second, so the default limit is about 10 s.
        for (int i = 0; i < maxFrames && SceneLoader::IsTransitionRunning(); ++i) world.Tick();
        return !SceneLoader::IsTransitionRunning();
    }
    SceneTransitionManager& manager() { return *SceneLoader::TransitionManager(); }

    engine::ScopedLogCapture logs;
    std::vector<std::string> trace;
    engine::World world;
    // Declared after world because it is built on it; members are destroyed in reverse, so it also
    // goes first.
    engine::SceneManager scenes{world};

private:
    std::string _previousRoot;
};

// A change counts as running from the LoadScene call itself, before any tick, and a request made
// meanwhile is dropped, not queued. The first target must therefore win.
TEST_F(SceneLoaderTest, SecondRequestInTheSameFrameIsLost) {
    SceneLoader::LoadScene(GameScenes::MapUIManager, 0.2f, nullptr, std::nullopt, true, Color::black());
    EXPECT_TRUE(SceneLoader::IsTransitionRunning());
    SceneLoader::LoadScene(GameScenes::HomeBaseUI, 0.2f, nullptr, std::nullopt, true, Color::black());
    EXPECT_TRUE(Traced("dropped request HomeBaseUI (a change is running)"));
    ASSERT_TRUE(RunChange());
    EXPECT_EQ(world.activeScene()->name(), "MapUIManager");
    EXPECT_EQ(manager().currentGameScene(), GameScenes::MapUIManager);
    EXPECT_FALSE(Traced("load HomeBaseUI"));
    // The cover must stop catching pointer input once the change is over.
    EXPECT_FALSE(manager().coverImage()->raycastTarget());
}

// Both cases give permission to uncover before loading ends, one by autoMove and one by an early
// Open(). The fade-in must then start in the very frame of the all-loaded event, with no idle
// frame between.
TEST_F(SceneLoaderTest, FadeInStartsWithTheAllLoadedEventWhenOpenOrAutoMoveCameFirst) {
    struct Case {
        const char* name;
        bool autoMove;
        bool openEarly;
    };
    for (const Case& c : {Case{"autoMove", true, false}, Case{"Open before the load ends", false, true}}) {
        SCOPED_TRACE(c.name);
        // FrameOf() returns the first match, so lines of the previous case have to go.
        trace.clear();
        SceneLoader::LoadScene(GameScenes::MapUIManager, 0.2f, nullptr, std::vector{GameScenes::HomeBaseUI},
                               c.autoMove, Color::black());
        if (c.openEarly) SceneLoader::Open();
        std::int64_t loadedFrame = -1;
        // Subscribed after LoadScene: on an idle loader the event would fire at once and record
        // the wrong frame.
        auto sub = SceneLoader::OnScenesLoaded().Subscribe(
            [&](engine::rx::Unit) { loadedFrame = world.clock().frameCount(); });
        ASSERT_TRUE(RunChange());
        ASSERT_GT(loadedFrame, 0);
        EXPECT_EQ(FrameOf("fade in start (0.200000 s)"), loadedFrame);
        EXPECT_LT(FrameOf("load additive HomeBaseUI"), loadedFrame);
        EXPECT_NE(world.FindScene("HomeBaseUI"), nullptr);
    }
}

TEST_F(SceneLoaderTest, WithoutOpenTheCoverStaysUntilOpenWithItsOwnDuration) {
    // Open while idle does not carry over to the next change.
    SceneLoader::Open();
    SceneLoader::LoadScene(GameScenes::MapUIManager, 0.5f, nullptr, std::nullopt, false, Color::black());
    bool finished = false;
    auto sub = SceneLoader::OnTransitionFinished().Subscribe([&](engine::rx::Unit) { finished = true; });
    // 120 ticks are 2 s, far beyond the 0.5 s fade-out, so only the missing Open() can still be
    // holding the cover.
    for (int i = 0; i < 120; ++i) world.Tick();
    ASSERT_TRUE(Traced("all scenes loaded"));
    EXPECT_FALSE(Traced("fade in start (0.500000 s)"));
    EXPECT_TRUE(SceneLoader::IsTransitionRunning());
    EXPECT_TRUE(manager().coverImage()->raycastTarget());
    EXPECT_FLOAT_EQ(manager().transition()->color().a, 1.0f);

    SceneLoader::Open(2.0f);
    ASSERT_TRUE(RunChange());
    EXPECT_TRUE(finished);
    // Each fade keeps its own length: 0.5 s at 60 ticks a second is 30 frames, and the 2 s given
    // to Open() are 120. One frame of tolerance covers rounding at the ends.
    const int fadeOut = FrameOf("fade out end") - FrameOf("fade out start (0.500000 s)");
    const int fadeIn = FrameOf("fade in end") - FrameOf("fade in start (2.000000 s)");
    EXPECT_NEAR(fadeOut, 30, 1);
    EXPECT_NEAR(fadeIn, 120, 1);
    EXPECT_FALSE(manager().transition()->image()->enabled());
}

TEST_F(SceneLoaderTest, LandscapeToPortraitWaitsForTheTurnBeforeLoading) {
    engine::PlatformConfig config;
    // A turn that takes several frames makes the wait visible; an instant one would put the
    // request and the ready line in the same frame.
    config.orientationSwitchFrames = 3;
    engine::HeadlessPlatform platform(config);
    engine::InstallPlatform(world, platform);

    SceneLoader::LoadScene(GameScenes::MiniGameRocket, 0.1f, nullptr, std::nullopt, true, Color::black());
    ASSERT_TRUE(RunChange());
    const int asked = FrameOf("orientation portrait");
    const int ready = FrameOf("orientation ready");
    // The order checked is fade-out, turn, ready, load: the screen turns only behind the full
    // cover, and loading waits for it.
    ASSERT_GE(asked, FrameOf("fade out end"));
    EXPECT_GE(ready, asked + 2);
    EXPECT_GE(FrameOf("load MiniGameRocket"), ready);
    EXPECT_GE(platform.screenHeight(), platform.screenWidth());
    EXPECT_TRUE(engine::IsPortrait(platform.orientation()));

    // Same orientation: nothing switched or awaited.
    trace.clear();
    SceneLoader::LoadScene(GameScenes::MiniGameRocket, 0.1f, nullptr, std::nullopt, true, Color::black());
    ASSERT_TRUE(RunChange());
    EXPECT_FALSE(Traced("orientation portrait"));
}

// StageMap01_00 has no file in the fixture folder. autoMove is false and Open() is never called,
// so the change can end only because a failed load uncovers the old scene by itself.
TEST_F(SceneLoaderTest, FailedMainLoadFadesBackInOverTheKeptScenes) {
    int finished = 0;
    SceneLoader::LoadScene(GameScenes::StageMap01_00, 0.2f, nullptr, std::nullopt, false, Color::black());
    auto sub = SceneLoader::OnTransitionFinished().Subscribe([&](engine::rx::Unit) { ++finished; });
    ASSERT_TRUE(RunChange(120));
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(world.activeScene()->name(), "HomeUIManager");
    // The manager must still name the scene shown, since the next default pack takes its previous
    // scene from here.
    EXPECT_EQ(manager().currentGameScene(), GameScenes::HomeUIManager);
    EXPECT_TRUE(logs.Contains("scene 'StageMap01_00' could not be loaded"));
    EXPECT_TRUE(Traced("load failed StageMap01_00"));
    EXPECT_LT(manager().transition()->color().a, ScreenTransition::kHiddenAlpha);
    EXPECT_FALSE(manager().coverImage()->raycastTarget());

    // The loader takes requests again.
    SceneLoader::LoadScene(GameScenes::MapUIManager, 0.2f, nullptr, std::nullopt, true, Color::black());
    ASSERT_TRUE(RunChange());
    EXPECT_EQ(world.activeScene()->name(), "MapUIManager");
}

// A pack replaces the previous one only when its scene really loads. The first change stores a
// StageBootInfo, and the second fails.
TEST_F(SceneLoaderTest, FailedMainLoadKeepsThePackOfTheSceneShown) {
    auto boot = std::make_unique<StageBootInfo>(PlayerType::Macho, PomButtonParam{}, "episode", "stage01", 0, nullptr,
                                                nullptr, GameScenes::HomeUIManager, std::nullopt);
    SceneLoader::LoadScene(GameScenes::MapUIManager, 0.2f, std::move(boot), std::nullopt, true, Color::black());
    ASSERT_TRUE(RunChange());
    ASSERT_NE(SceneRouter::stageBootInfo(), nullptr);

    // The null pack becomes a DefaultSceneDataPack, which must not displace the boot info when the
    // load fails.
    SceneLoader::LoadScene(GameScenes::StageMap01_00, 0.2f, nullptr, std::nullopt, true, Color::black());
    ASSERT_TRUE(RunChange(120));
    ASSERT_TRUE(Traced("load failed StageMap01_00"));
    const StageBootInfo* kept = SceneRouter::stageBootInfo();
    ASSERT_NE(kept, nullptr);
    EXPECT_EQ(kept->pomType(), PlayerType::Macho);
    EXPECT_EQ(kept->stageId(), "stage01");
}

// Each subscriber gets a single event: at once if the moment has passed, otherwise when it comes.
// The counters are checked before any tick, so the first two events must arrive inside
// Subscribe().
TEST_F(SceneLoaderTest, LateSubscribersGetOneEventAtOnce) {
    int loaded = 0, finished = 0;
    auto a = SceneLoader::OnScenesLoaded().Subscribe([&](engine::rx::Unit) { ++loaded; });
    auto b = SceneLoader::OnTransitionFinished().Subscribe([&](engine::rx::Unit) { ++finished; });
    EXPECT_EQ(loaded, 1);
    EXPECT_EQ(finished, 1);

    // After the all-loaded event, during the fade-in: loaded at once, finished at the end.
    SceneLoader::LoadScene(GameScenes::MapUIManager, 0.2f, nullptr, std::nullopt, true, Color::black());
    while (!Traced("all scenes loaded")) world.Tick();
    auto c = SceneLoader::OnScenesLoaded().Subscribe([&](engine::rx::Unit) { ++loaded; });
    auto d = SceneLoader::OnTransitionFinished().Subscribe([&](engine::rx::Unit) { ++finished; });
    // One event came from the idle subscription and one from this late one; the first subscriber
    // was not called again by the new change. The fade-in still runs, so finished stays at 1 until
    // the end.
    EXPECT_EQ(loaded, 2);
    EXPECT_EQ(finished, 1);
    ASSERT_TRUE(RunChange());
    EXPECT_EQ(finished, 2);
}

// The clock is slowed in two ways and paused, so a fade on scaled time would never advance.
// Afterwards all three settings must be back to normal for the new scene.
TEST_F(SceneLoaderTest, ChangeFromAPausedSceneFadesInRealTimeAndResetsTheTimeScale) {
    world.clock().SetTimeScale(0.5f);
    world.clock().SetSlowMotion(0.2f);
    world.clock().SetPaused(true);
    SceneLoader::LoadScene(GameScenes::MapUIManager, 0.2f, nullptr, std::nullopt, true, Color::black());
    // Two fades of 0.2 s need about 24 ticks in real time, so 120 leaves ample room for loading.
    ASSERT_TRUE(RunChange(120));
    EXPECT_FLOAT_EQ(world.clock().timeScale(), 1.0f);
    EXPECT_FALSE(world.clock().paused());
    EXPECT_FALSE(world.clock().slowMotionActive());
}

// Start and target alpha are both 1 in the second fade, yet it must not end early: callers rely on
// its duration. 0.25 s is 15 ticks, so it is still busy after 14.
TEST_F(SceneLoaderTest, FadeToTheAlphaAlreadyShownStillTakesItsTime) {
    ScreenTransition& t = *manager().transition();
    t.SetFadeColor(Color::white());
    t.startFade(1.0f, 0.1f);
    for (int i = 0; i < 10 && t.isBusy(); ++i) world.Tick();
    ASSERT_FALSE(t.isBusy());
    t.startFade(1.0f, 0.25f);
    for (int i = 0; i < 14; ++i) world.Tick();
    EXPECT_TRUE(t.isBusy());
    world.Tick(2, -1.0);
    EXPECT_FALSE(t.isBusy());
    EXPECT_EQ(t.image()->color(), (Color{1.0f, 1.0f, 1.0f, 1.0f}));
    // The image is switched off only when hidden; at full alpha it has to stay on to cover the
    // screen.
    EXPECT_TRUE(t.image()->enabled());
}

// The real scene assets: the logo leaves for the KIV top with its six views.
TEST_F(SceneLoaderTest, KivTopLoadFromTheLogoHandsOnTheLogoAsPreviousScene) {
    // TearDown() puts the former root back, so the switch stays within this test.
    UseRoot(fs::path(POM_SOURCE_DIR) / "assets");
    world.SetActiveScene(world.CreateScene("LOGO"));
    // The manager is first asked for after LOGO became the active scene, since that is the scene
    // it must report as the one being left.
    SceneLoader::Reset();
    ASSERT_EQ(manager().currentGameScene(), GameScenes::LOGO);

    // Read ahead (as the logo does) and taken by the load.
    const std::vector<std::string> paths = SceneRouter::KIVTopScenePaths();
    // The main scene comes first, followed by one path for each additive view.
    ASSERT_EQ(paths.size(), SceneRouter::KIVTopAdditiveScenes().size() + 1);
    EXPECT_EQ(paths.front(), engine::SceneManager::ScenePath("KIV_TopUIManager"));
    SceneRouter::PrefetchKIVTop();
    for (const std::string& p : paths) EXPECT_TRUE(engine::JsonPrefetchPending(p)) << p;

    SceneRouter::LoadKIVTop(0.3f, Color::white());
    while (!Traced("all scenes loaded") && world.clock().frameCount() < 300) world.Tick();
    // A path no longer pending shows that the load took the prefetched data.
    for (const std::string& p : paths) EXPECT_FALSE(engine::JsonPrefetchPending(p)) << p;
    ASSERT_NE(SceneLoader::PreviousSceneData(), nullptr);
    EXPECT_EQ(SceneLoader::PreviousSceneData()->PreviousGameScene(), GameScenes::LOGO);
    auto* pack = dynamic_cast<DefaultSceneDataPack*>(SceneLoader::PreviousSceneData());
    ASSERT_NE(pack, nullptr);
    EXPECT_EQ(pack->AdditiveScenes(), SceneRouter::KIVTopAdditiveScenes());
    // The logo was not loaded with a list of additive scenes, so there is none to hand on.
    EXPECT_EQ(pack->PreviousAdditiveScene(), nullptr);

    std::vector<std::string> loaded;
    for (engine::Scene* s : world.scenes()) loaded.push_back(s->name());
    // The main scene leads, the views follow in list order, and LOGO is gone.
    EXPECT_EQ(loaded, (std::vector<std::string>{"KIV_TopUIManager", "KIV_TopBaseUI", "KIV_TopContentsConfirmUI",
                                                "KIV_TopContentsTermsUI", "KIV_TopContentsPauseUI",
                                                "KIV_TopContentsPriorUI", "KIV_TopContentsFitConfirmUI"}));
    EXPECT_EQ(manager().transition()->color(), Color::white());
    // The KIV top's own components are not registered here (this checks the loader
    // only), so the scenes build without them and nobody calls Open.
    EXPECT_TRUE(SceneLoader::IsTransitionRunning());
}

}  // namespace
