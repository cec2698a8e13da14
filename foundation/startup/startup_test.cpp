/*
 * Tests the start-up objects in a real engine world on a headless platform, driven by hand through
 * Refresh and Poll calls or by running whole frames. StartupTest sets up assets, component names,
 * preferences and platform, and undoes the global settings afterwards. LogoTest adds a logo with a
 * chosen length and an action that counts departures instead of loading a scene. Frame counts in
 * the logo tests assume 60 frames a second.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include "app/game_main.h"
#include "data/backend/local_save_system.h"
#include "engine/anim/animator.h"
#include "engine/assets/resources.h"
#include "engine/assets/scene_manager.h"
#include "engine/camera/camera.h"
#include "engine/core/component_registry.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/platform/flick_gesture.h"
#include "engine/platform/headless_platform.h"
#include "engine/rx/subject.h"
#include "engine/save/preferences.h"
#include "engine/save/scoped_temp_folder.h"
#include "foundation/graphics/graphics_components.h"
#include "foundation/graphics/letter_box.h"
#include "foundation/graphics/pl_screen_setting.h"
#include "engine/assets/engine_components.h"
#include "foundation/input/input_registration.h"
#include "foundation/startup/animator_controller_loader.h"
#include "foundation/startup/foundation_system.h"
#include "foundation/startup/input_block_canvas.h"
#include "foundation/startup/logo_ui_manager.h"
#include "foundation/startup/startup_components.h"
#include "foundation/startup/ui_camera.h"
#include "foundation/startup/ui_manager.h"
#include "foundation/ui/ui_utility.h"
#include "tests/support/game_assets.h"

namespace {

using engine::ScreenOrientation;

// A data root whose report the test releases.
class HeldDataRoot final : public IBackendDataRoot {
public:
    // Borrows the subject without owning it. Since HandleInitial does nothing, no result appears
    // until the test itself calls OnNext.
    explicit HeldDataRoot(engine::rx::Subject<DBResult>* report) : _report(report) {}
    engine::rx::Observable<DBResult> onInitialized() const override { return _report->AsObservable(); }
    void HandleInitial() override {}
    void Dispose() override {}

private:
    engine::rx::Subject<DBResult>* _report;
};

// Each test gets its own world and temporary preferences folder. The hooks and settings that
// TearDown clears are static and would otherwise carry over into the next test.
class StartupTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Resources::SetAssetRoot(test_support::GameAssetRoot());
        RegisterGameComponents(engine::ComponentRegistry::Main());
        engine::Preferences::SetFolder(_prefs.path());
        MakePlatform(1920, 1080);
    }
    void TearDown() override {
        // The world goes first, while the platform and the hooks its components may use are still
        // in place.
        _world.reset();
        LogoUIManager::SetLeaveAction(nullptr);
        LocalSaveSystem::SetDataRootFactory(nullptr);
        engine::Platform::SetCurrent(nullptr);
        engine::Preferences::SetFolder(engine::Preferences::DefaultFolder());
        LetterBox::Reset();
        PLScreenSetting::Reset();
        UICamera::Reset();
    }
    // Can be called again inside a test to change the screen, as the letter box test does before
    // it creates its camera.
    void MakePlatform(int w, int h) {
        engine::PlatformConfig c;
        c.screenWidth = w;
        c.screenHeight = h;
        c.deviceIdFolder = _prefs.path().string();
        // A turn takes two polls, which lets a test look at the state halfway through.
        c.orientationSwitchFrames = 2;
        _platform = std::make_unique<engine::HeadlessPlatform>(c);
        engine::Platform::SetCurrent(_platform.get());
    }
    engine::World& world() { return *_world; }

    engine::ScopedTempFolder _prefs{"pom-startup"};
    std::unique_ptr<engine::HeadlessPlatform> _platform;
    std::unique_ptr<engine::World> _world = std::make_unique<engine::World>();
};

// Follows the count through 1, 2, 1, 0, then through a surplus Pass. The canvas must go down only
// when the count comes back to 0, and PassForce must clear it whatever the count is.
TEST_F(StartupTest, NestedBlocksKeepTheCanvasUpUntilTheLastPass) {
    InputBlockCanvas::OnGameStart();
    ASSERT_NE(InputBlockCanvas::blockingCanvas(), nullptr);
    InputBlockCanvas* blocker = InputBlockCanvas::Instance();
    EXPECT_FALSE(blocker->gameObject().activeSelf()) << "the component's own object is not the canvas";
    EXPECT_FALSE(blocker->IsBlock());

    blocker->Block();
    blocker->Block();
    blocker->Pass();
    EXPECT_TRUE(blocker->IsBlock());
    EXPECT_EQ(blocker->counter(), 1);
    blocker->Pass();
    EXPECT_FALSE(blocker->IsBlock());
    blocker->Pass();
    EXPECT_EQ(blocker->counter(), 0);
    blocker->Block();
    EXPECT_TRUE(blocker->IsBlock()) << "an unbalanced Pass does not eat a later Block";
    blocker->PassForce();
    EXPECT_FALSE(blocker->IsBlock());
    EXPECT_EQ(blocker->counter(), 0);
}

TEST_F(StartupTest, LetterBoxIsReappliedOnlyOnChangeAndOnceTheOrientationIsReady) {
    MakePlatform(2048, 1536);
    engine::GameObject* o = world().CreateGameObject("UICommonCamera");
    auto* camera = o->AddComponent<engine::Camera>();
    auto* common = o->AddComponent<UICommonCamera>();
    common->_camera = engine::Ref<engine::Camera>(camera);

    EXPECT_TRUE(common->Refresh());
    // The expected offset is that of a 16:9 picture on a 4:3 screen: 2048 wide gives a height of
    // 1152, which leaves 384 of 1536 over, so 192 at each edge, and 192 / 1536 = 0.125.
    EXPECT_FLOAT_EQ(camera->rect().y, 0.125f);
    // The rectangle is spoiled on purpose. If the second Refresh applied the letter box again, y
    // would return to 0.125 instead of staying 0.
    camera->SetRect({0.0f, 0.0f, 1.0f, 1.0f});
    EXPECT_FALSE(common->Refresh()) << "nothing changed";
    EXPECT_FLOAT_EQ(camera->rect().y, 0.0f);

    _platform->ResizeScreen(1920, 1080);
    EXPECT_TRUE(common->Refresh());
    // 1920 x 1080 is already 16:9, so the picture fills the height.
    EXPECT_FLOAT_EQ(camera->rect().height, 1.0f);

    // While the screen turns, nothing is applied; once it has turned, it is.
    PLScreenSetting::SetPortrait();
    // Another marker value: y stays at 0.3 for as long as Refresh refuses to act. Refusing leaves
    // the cached size and orientation alone, so the change is still noticed once the turn is over.
    camera->SetRect({0.0f, 0.3f, 1.0f, 0.4f});
    EXPECT_FALSE(common->Refresh());
    _platform->Poll(1);
    EXPECT_FALSE(common->Refresh());
    EXPECT_FLOAT_EQ(camera->rect().y, 0.3f);
    _platform->Poll(2);
    EXPECT_TRUE(common->Refresh());
    EXPECT_FLOAT_EQ(camera->rect().y, 0.0f) << "portrait shows no letter box";
}

// Runs the start-up hooks for the camera and the UI parameters against the game's own assets, then
// checks how canvases and the change button use what they set up.
TEST_F(StartupTest, StartupTemplatesAndParams) {
    UICamera::OnGameStart();
    ASSERT_NE(UICamera::camera(), nullptr);
    EXPECT_EQ(UICamera::camera()->gameObject().scene(), world().persistentScene());

    UIManager::OnGameStart();
    ASSERT_NE(UIManager::param(), nullptr);
    EXPECT_GT(UIManager::param()->fadeInTime(), 0.0f);
    ASSERT_NE(UIManager::itemIconProvider(), nullptr);
    EXPECT_EQ(UIManager::itemIconProvider()->GetSprite("change/macho", 0), "");

    // A canvas put on the UI camera; its previous camera's object is switched off.
    engine::GameObject* old = world().CreateGameObject("OldCamera");
    // The adapter lives on the stack and the canvas is given only its address, so it has to stay
    // in scope until SetCanvasCamera has replaced it.
    CameraAsUICamera oldCamera(old->AddComponent<engine::Camera>());
    engine::GameObject* ui = world().CreateGameObject("Canvas");
    auto* canvas = ui->AddComponent<engine::ui::Canvas>();
    canvas->SetWorldCamera(&oldCamera);
    UIUtility::SetCanvasCamera(*canvas, UICamera::uiCamera());
    EXPECT_EQ(canvas->worldCamera(), UICamera::uiCamera());
    EXPECT_FALSE(old->activeSelf());

    // The current change button's icon comes through the installed id source.
    EXPECT_EQ(UIManager::buttonIconImage(), "");
    struct Icons : IItemIconProvider {
        std::string GetSprite(const std::string& id, int type) const override {
            return "icon:" + id + ":" + std::to_string(type);
        }
    };
    // Installing an id source is not enough: the provider made by OnGameStart answers with an
    // empty name for this id. Only after the provider is swapped does the id reach a visible
    // result, with type 0 passed along.
    UIManager::SetChangeButtonIdSource([] { return std::string("change/macho"); });
    EXPECT_EQ(UIManager::buttonIconImage(), "") << "this edition's icon source shows none";
    UIManager::SetItemIconProvider(std::make_unique<Icons>());
    EXPECT_EQ(UIManager::buttonIconImage(), "icon:change/macho:0");
    // An empty source makes buttonIconImage return before it asks the provider. It also keeps this
    // static source from reaching later tests.
    UIManager::SetChangeButtonIdSource({});
    EXPECT_EQ(UIManager::buttonIconImage(), "");
}

// Counts the objects as well as comparing the pointer, because a second call could return the same
// root and still add another backend or gesture component.
TEST_F(StartupTest, SecondCreateInstanceDoesNothing) {
    FoundationSystem::OnStartGame();
    EXPECT_FALSE(_platform->multiTouchEnabled());
    FoundationSystem::CreateInstance();
    FoundationSystem* root = FoundationSystem::Instance();
    ASSERT_NE(root, nullptr);
    ASSERT_NE(root->backend(), nullptr);
    EXPECT_EQ(root->gameObject().scene(), world().persistentScene());
    FoundationSystem::CreateInstance();
    EXPECT_EQ(FoundationSystem::Instance(), root);
    EXPECT_EQ(world().FindObjectsOfType<FoundationSystem>().size(), 1u);
    EXPECT_EQ(world().FindObjectsOfType<LocalSaveSystem>().size(), 1u);
    EXPECT_EQ(world().FindObjectsOfType<engine::FlickGesture>().size(), 1u);
    ASSERT_NE(world().Find(FoundationSystem::_GESTURE_RIG_NAME), nullptr);

    // The debug overlay arrives a few frames later under the root.
    world().RunFrames(3);
    EXPECT_NE(root->transform().Find("DebugInfo(Clone)"), nullptr);
}

// The logo: an animator that reaches "LogoFinish" after `logoSeconds`.
class LogoTest : public StartupTest {
protected:
    // Builds a two-state controller that moves on at the end of the first state, so 0.5 s means
    // about 30 frames. The manager's Start has not run when this returns, so a test can still
    // replace the controller or the timeout before the first frame.
    LogoUIManager* MakeLogo(float logoSeconds) {
        std::string error;
        auto controller = engine::AnimatorController::Parse(
            R"({"name": "Logo", "layers": [{"states": [{"name": "Logo", "length": )" + std::to_string(logoSeconds) +
                R"(}, {"name": "LogoFinish", "loop": true}],
                "transitions": [{"from": "Logo", "to": "LogoFinish", "hasExitTime": true, "exitTime": 1}]}]})",
            error);
        EXPECT_TRUE(controller.has_value()) << error;
        engine::GameObject* logo = world().CreateGameObject("Logo");
        auto* animator = logo->AddComponent<engine::Animator>();
        animator->SetController(*controller);
        auto* manager = world().CreateGameObject("LogoUIManager")->AddComponent<LogoUIManager>();
        manager->_animator = engine::Ref<engine::Animator>(animator);
        manager->_fadeDuration = 0.5f;
        // Replaces the scene load, so no KIV top is needed. The fade of 0.5 differs from the
        // default of 1, which shows that the manager's own field is passed on.
        LogoUIManager::SetLeaveAction([this](float duration, engine::Color c) {
            ++leaves;
            leaveFrame = world().clock().frameCount();
            EXPECT_FLOAT_EQ(duration, 0.5f);
            EXPECT_EQ(c, (engine::Color{1.0f, 1.0f, 1.0f, 1.0f}));
        });
        return manager;
    }
    int leaves = 0;
    // Stays -1 until the first departure.
    std::int64_t leaveFrame = -1;
};

TEST_F(LogoTest, LeavesOnceAfterAllThreeFlagsWithTheResultAlreadyPublished) {
    LogoUIManager* logo = MakeLogo(0.5f);  // 30 frames
    world().RunFrames(1);
    EXPECT_TRUE(logo->checkFinished());
    EXPECT_TRUE(logo->foundationSystemInitialized()) << "the stored result is replayed";
    EXPECT_FALSE(logo->logoFinished());
    // 26 frames have now run, about 0.43 s, which is short of the 30 the logo needs. The next 20
    // bring the total to 46, well past it.
    world().RunFrames(25);
    EXPECT_EQ(leaves, 0);
    world().RunFrames(20);
    EXPECT_TRUE(logo->logoFinished());
    EXPECT_EQ(leaves, 1);
    EXPECT_FALSE(logo->checkFinished());
    // Further frames show that the departure is not repeated while the logo scene lives on.
    world().RunFrames(30);
    EXPECT_EQ(leaves, 1);
}

// The opposite order to the test above: the animation ends after about 6 frames, and the backend's
// result is held back until frame 30 has passed.
TEST_F(LogoTest, LogoFinishBeforeTheBackendResultWaits) {
    engine::rx::Subject<DBResult> report;
    LocalSaveSystem::SetDataRootFactory(
        [&report](const std::string&) { return std::make_unique<HeldDataRoot>(&report); });
    LogoUIManager* logo = MakeLogo(0.1f);
    world().RunFrames(30);
    EXPECT_TRUE(logo->logoFinished());
    EXPECT_FALSE(logo->foundationSystemInitialized());
    EXPECT_EQ(leaves, 0);

    report.OnNext(DBResult::Desc::Failure);  // the flag is the event, not its success
    std::int64_t reported = world().clock().frameCount();
    // The report sets the flag between frames, so the very next Update is the first that can act
    // on it.
    world().RunFrames(1);
    EXPECT_EQ(leaves, 1);
    EXPECT_EQ(leaveFrame, reported + 1) << "on the first frame on which all three hold";
    world().RunFrames(10);
    EXPECT_EQ(leaves, 1);
}

// A logo animation that never reaches "LogoFinish" no longer keeps the game on
// the logo: it is reported when it cannot, and the logo leaves after its bound.
TEST_F(LogoTest, ABrokenLogoAnimationLeavesAfterTheBound) {
    struct Case {
        const char* name;
        const char* controller;  // null: the animator has no controller
        const char* says;
    };
    // The first three are found by CanReach or the controller check and reported from Start. The
    // last has a transition, so CanReach accepts it, but its trigger is never set and only the
    // timeout in Update reports it.
    const Case cases[] = {
        {"no controller", nullptr, "has no controller"},
        {"no LogoFinish state", R"({"layers": [{"states": [{"name": "Logo"}]}]})", "cannot reach"},
        {"LogoFinish without a way in",
         R"({"layers": [{"states": [{"name": "Logo", "loop": true}, {"name": "LogoFinish"}]}]})", "cannot reach"},
        {"a way in that never opens",
         R"({"parameters": [{"name": "go", "type": "trigger"}],
             "layers": [{"states": [{"name": "Logo", "loop": true}, {"name": "LogoFinish"}],
                         "transitions": [{"from": "Logo", "to": "LogoFinish",
                                          "conditions": [{"mode": "If", "parameter": "go"}]}]}]})",
         "not reached in time"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh world for each case gives a new root object, backend and clock, so no flag or
        // subscription is left from the case before.
        _world = std::make_unique<engine::World>();
        leaves = 0;
        LogoUIManager* logo = MakeLogo(0.5f);
        auto* animator = logo->_animator.Get();
        if (c.controller == nullptr) {
            // No controller is expected at this path, which leaves the animator without one.
            animator->SetControllerPath("MenuUI/Anim/NoSuchAnimator");
        } else {
            std::string error;
            auto controller = engine::AnimatorController::Parse(c.controller, error);
            ASSERT_TRUE(controller.has_value()) << error;
            animator->SetController(*controller);
        }
        logo->_finishTimeout = 2.0f;
        // Capturing starts before the first frame because Start already writes the first three
        // messages.
        engine::ScopedLogCapture log;
        // The 2 s bound is 120 frames. After 118 the logo must still be waiting; after 122 it must
        // have left, and the 60 that follow must not add a second departure.
        world().RunFrames(118);
        EXPECT_EQ(leaves, 0);
        world().RunFrames(4);
        EXPECT_EQ(leaves, 1);
        EXPECT_TRUE(log.Contains(c.says));
        world().RunFrames(60);
        EXPECT_EQ(leaves, 1);
    }
}

// Uses the real scene and animation instead of a built controller. The loader is installed before
// the scene is loaded so that the animator can get its controller from the assets.
TEST_F(LogoTest, TheShippedLogoSceneReachesLogoFinish) {
    InstallAnimatorControllerLoader();
    engine::SceneManager scenes(world());
    ASSERT_NE(scenes.LoadSceneNow("LOGO"), nullptr);
    auto logos = world().FindObjectsOfType<LogoUIManager>();
    ASSERT_EQ(logos.size(), 1u);
    LogoUIManager::SetLeaveAction([this](float, engine::Color) { ++leaves; });
    // 240 frames are 4 s, less than the default bound of 10 s, so with that bound the flag can
    // only come from the animation itself.
    world().RunFrames(240);
    EXPECT_TRUE(logos[0]->logoFinished());
    EXPECT_EQ(leaves, 1);
}

}  // namespace
