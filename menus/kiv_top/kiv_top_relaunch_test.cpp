/*
 * Checks that accepting the agreement page outlasts a restart of the app, by running the KIV top
 * twice over one save folder. A Launch installs its platform, world and hooks in process-wide
 * statics and takes them out in its destructor, so one launch has to end before the next begins.
 * The fixture owns the folder, which therefore outlives both launches and is the way the first can
 * affect the second. OpenTop loads the menu and ticks until it is usable, while Tick samples the
 * agreement page after each frame.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "app/game_main.h"
#include "data/backend/local_save_system.h"
#include "data/master/master_data_sources.h"
#include "data/model/episode_data_base_model.h"
#include "data/model/user_status_data_base_model.h"
#include "data/store/trn_user_episode_data_save.h"
#include "data/store/trn_user_player_status_data_save.h"
#include "engine/assets/engine_components.h"
#include "engine/assets/resources.h"
#include "engine/assets/scene_manager.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/platform/headless_platform.h"
#include "engine/rx/sources.h"
#include "engine/save/preferences.h"
#include "engine/save/save_storage.h"
#include "engine/save/scoped_temp_folder.h"
#include "foundation/input/input_registration.h"
#include "foundation/scene/scene_loader.h"
#include "foundation/scene/scene_loader_components.h"
#include "foundation/sound/sound_registration.h"
#include "foundation/startup/animator_controller_loader.h"
#include "foundation/startup/input_block_canvas.h"
#include "foundation/startup/startup_components.h"
#include "foundation/startup/ui_manager.h"
#include "foundation/ui/ui_framework_components.h"
#include "menus/kiv_data.h"
#include "menus/kiv_top/kiv_top_components.h"
#include "menus/kiv_top_ui_manager.h"
#include "tests/menus/kiv_test_data_root.h"
#include "tests/support/game_assets.h"

namespace {

using RelaunchDataRoot = kiv_test::KivTestDataRoot;

// One run of the app up to the KIV top over a given save folder: its own
// platform, world and start-up hooks; everything but the folder goes with it.
class Launch {
public:
    // The hooks set here are shared by the whole process. Two launches alive together would
    // overwrite each other's, and the one destroyed first would clear those of the other.
    explicit Launch(const std::filesystem::path& folder) {
        engine::SaveStorage::Shared().SetFolder(folder);
        engine::Preferences::SetFolder(folder);
        engine::PlatformConfig config;
        config.deviceIdFolder = folder.string();
        _platform = std::make_unique<engine::HeadlessPlatform>(config);
        engine::Platform::SetCurrent(_platform.get());
        SceneLoader::Reset();
        KIVData::OnGameStart();
        LocalSaveSystem::SetDataRootFactory(
            [](const std::string& userId) { return std::make_unique<RelaunchDataRoot>(userId); });
        // Both accessors downcast without a check, which holds because the factory just above
        // makes each root a RelaunchDataRoot. Change the two together. An unknown episode id gives
        // null.
        KIV_TopBaseUIDataModel::SetDataRootAccess(
            {[](IBackendDataRoot& r) { return &static_cast<RelaunchDataRoot&>(r).status; },
             [](IBackendDataRoot& r, const std::string& id) {
                 auto& root = static_cast<RelaunchDataRoot&>(r);
                 return id == root.episode.episodeId() ? &root.episode : nullptr;
             }});
        _world = std::make_unique<engine::World>();
        _scenes = std::make_unique<engine::SceneManager>(*_world);
        _world->SetActiveScene(_world->CreateScene("LOGO"));
        InputBlockCanvas::OnGameStart();
        UIManager::OnGameStart();
    }
    ~Launch() {
        // The scene manager was built on a reference to the world, so it goes first. The world
        // then goes while the hooks and the platform its components may use are still in place.
        _scenes.reset();
        _world.reset();
        SceneLoader::Reset();
        UIManager::Reset();
        LocalSaveSystem::SetDataRootFactory(nullptr);
        KIV_TopBaseUIDataModel::SetDataRootAccess({});
        // _platform is freed only after this body has run, so the shared pointer is cleared before
        // it could dangle.
        engine::Platform::SetCurrent(nullptr);
        // The folder ends with the fixture, so the shared save classes must not keep pointing at
        // it.
        engine::SaveStorage::Shared().SetFolder(engine::SaveStorage::DefaultFolder());
        engine::Preferences::SetFolder(engine::Preferences::DefaultFolder());
    }
    Launch(const Launch&) = delete;
    Launch& operator=(const Launch&) = delete;

    // Opens the KIV top and runs until its fade is open and its input free;
    // records whether the agreement page showed on any frame meanwhile.
    const KIV_TopViewList* OpenTop() {
        KIV_TopUIManager::LoadScene(0.1f, engine::Color::white());
        // The fade and the input block end separately, so both are awaited. The limit of 600 ticks
        // turns a fade that hangs into a null result instead of an endless loop.
        for (int i = 0; i < 600 && (SceneLoader::IsTransitionRunning() || Blocked()); ++i) Tick();
        if (SceneLoader::IsTransitionRunning()) return nullptr;
        const KIV_TopUIManager* manager = _world->FindObjectOfType<KIV_TopUIManager>();
        return manager != nullptr && manager->viewList().complete() ? &manager->viewList() : nullptr;
    }
    // The first tick is unconditional, so a block that a press raises only on the next frame is
    // not missed.
    void Settle() {
        Tick();
        for (int i = 0; i < 300 && Blocked(); ++i) Tick();
    }
    bool priorEverShown() const { return _priorEverShown; }

private:
    static bool Blocked() { return InputBlockCanvas::Instance()->IsBlock(); }
    // There is no manager until the top has loaded, and its agreement view may not be resolved
    // yet, so both are tested on each frame.
    void Tick() {
        _world->Tick();
        const KIV_TopUIManager* manager = _world->FindObjectOfType<KIV_TopUIManager>();
        if (manager != nullptr && manager->viewList().priorView.Get() != nullptr &&
            manager->viewList().priorView.Get()->isShown()) {
            _priorEverShown = true;
        }
    }

    std::unique_ptr<engine::HeadlessPlatform> _platform;
    std::unique_ptr<engine::World> _world;
    std::unique_ptr<engine::SceneManager> _scenes;
    // Once set it stays set for this launch, so even a single frame of the agreement page is
    // remembered.
    bool _priorEverShown = false;
};

class KIVTopRelaunchTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto& registry = engine::ComponentRegistry::Main();
        RegisterGameComponents(registry);
        engine::Resources::SetAssetRoot(test_support::GameAssetRoot());
        InstallAnimatorControllerLoader();
    }

    // The fixture is built anew for each test, so neither test sees an acceptance saved by the
    // other.
    engine::ScopedTempFolder _save{"pom-kivtop-relaunch"};
    engine::ScopedLogCapture logs;
};

TEST_F(KIVTopRelaunchTest, ASecondLaunchAfterAcceptingGoesStraightToTheTop) {
    {
        // The enclosing block destroys this launch before the second is built, leaving only the
        // folder behind.
        Launch first(_save.path());
        const KIV_TopViewList* views = first.OpenTop();
        ASSERT_NE(views, nullptr);
        ASSERT_TRUE(views->priorView.Get()->isShown()) << "a fresh folder shows the agreement page";
        EXPECT_FALSE(views->baseView.Get()->isShown());
        ASSERT_NE(views->priorView.Get()->_startButton.Get(), nullptr);
        views->priorView.Get()->_startButton.Get()->Press();
        // Accepting runs two animations in turn, the agreement page's exit and then the base
        // page's entry. One Settle may stop in the gap between them.
        first.Settle();
        first.Settle();
        EXPECT_FALSE(views->priorView.Get()->isShown());
        EXPECT_TRUE(views->baseView.Get()->isShown());
    }
    {
        Launch second(_save.path());
        const KIV_TopViewList* views = second.OpenTop();
        ASSERT_NE(views, nullptr);
        EXPECT_TRUE(views->baseView.Get()->isShown());
        // The end state alone would miss a page that opened and closed again during loading.
        EXPECT_FALSE(second.priorEverShown()) << "the agreement page opened on the second launch";
    }
}

TEST_F(KIVTopRelaunchTest, ALaunchThatLeavesWithoutAcceptingAsksAgain) {
    {
        Launch first(_save.path());
        const KIV_TopViewList* views = first.OpenTop();
        ASSERT_NE(views, nullptr);
        EXPECT_TRUE(views->priorView.Get()->isShown());
    }
    Launch second(_save.path());
    const KIV_TopViewList* views = second.OpenTop();
    ASSERT_NE(views, nullptr);
    EXPECT_TRUE(views->priorView.Get()->isShown());
    EXPECT_FALSE(views->baseView.Get()->isShown());
}

}  // namespace
