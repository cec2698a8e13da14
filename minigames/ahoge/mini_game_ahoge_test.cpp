#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/game_main.h"
#include "engine/assets/resources.h"
#include "engine/assets/scene_manager.h"
#include "engine/audio/recording_audio_sink.h"
#include "engine/camera/camera.h"
#include "engine/camera/screen_size.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/platform/headless_platform.h"
#include "engine/platform/platform_hook.h"
#include "engine/platform/platform_screen_size.h"
#include "engine/platform/programmatic_input_source.h"
#include "engine/save/preferences.h"
#include "engine/save/save_storage.h"
#include "engine/save/scoped_temp_folder.h"
#include "foundation/scene/scene_loader.h"
#include "foundation/sound/world_audio.h"
#include "foundation/startup/logo_ui_manager.h"
#include "minigames/frame/mini_game_utility.h"
#include <cmath>

#include "minigames/ahoge/mini_game_ahoge.h"
#include "tests/support/game_assets.h"
#include "tests/support/run_until.h"

namespace {

using Ahoge = MiniGameAhogeSceneManager;

// The real game booted headless; the logo leaves for the Ahoge minigame.
class AhogePlayTest : public ::testing::Test {
protected:
    // The spin centre (the accepting area) on the portrait screen, and a point below the strand.
    static constexpr engine::Vector2 kCentre{540.0f, 1145.0f};
    static constexpr engine::Vector2 kBelow{540.0f, 600.0f};

    void SetUp() override {
        engine::Resources::SetAssetRoot(test_support::GameAssetRoot());
        engine::SaveStorage::Shared().SetFolder(_data.path().string());
        engine::Preferences::SetFolder(_data.path());
        engine::Trace::SetSink([this](std::string_view line) { _trace.emplace_back(line); });
        auto input = std::make_unique<engine::ProgrammaticInputSource>();
        _input = input.get();
        _platform.SetInputSource(std::move(input));
        engine::InstallPlatform(_world, _platform);
        engine::ScreenSize::SetSource(&_screen);
        WorldAudio::Of(_world).SetSink(&_sink);
        RegisterGameComponents(engine::ComponentRegistry::Main());
        RegisterGameStartupHooks();
        LogoUIManager::SetLeaveAction([](float, engine::Color) { Ahoge::LoadScene(); });
        _scenes = std::make_unique<engine::SceneManager>(_world);
        ASSERT_TRUE(BootGame(_world, *_scenes));
        ASSERT_TRUE(test_support::RunUntil(_world, [this] { return Traced("ahoge: wait for a pinch") > 0; }, 900));
    }
    void TearDown() override {
        _scenes.reset();
        LogoUIManager::SetLeaveAction(nullptr);
        engine::ScreenSize::SetSource(nullptr);
        engine::Trace::SetSink(nullptr);
        engine::Platform::SetCurrent(nullptr);
        engine::Preferences::SetFolder(engine::Preferences::DefaultFolder());
        MiniGameUtility::SetEnableTouchInGame(true);
    }
    Ahoge* Manager() {
        for (Ahoge* o : _world.FindObjectsOfType<Ahoge>()) return o;
        return nullptr;
    }
    void Tick(int n = 1) {
        for (int i = 0; i < n; ++i) _world.Tick();
    }
    int Traced(const std::string& text) const {
        int n = 0;
        for (const std::string& l : _trace) n += l.find(text) != std::string::npos;
        return n;
    }
    int Played(const std::string& id) const {
        int n = 0;
        for (const engine::AudioEvent& e : _sink.events())
            n += e.id == id && (e.op == engine::AudioOp::Play || e.op == engine::AudioOp::Silent);
        return n;
    }
    // `turns` circles of 300 pixels about the spin centre, clockwise or not.
    void Circle(float turns, bool clockwise) {
        const int frames = static_cast<int>(turns * 36.0f);
        for (int i = 1; i <= frames; ++i) {
            const float a = static_cast<float>(i) * 10.0f * 3.14159265f / 180.0f * (clockwise ? 1.0f : -1.0f);
            _input->Move(0, {kCentre.x + 300.0f * std::sin(a), kCentre.y + 300.0f * std::cos(a)});
            Tick();
        }
    }

    engine::ScopedTempFolder _data{"pom_ahoge"};
    std::vector<std::string> _trace;
    engine::RecordingAudioSink _sink;
    engine::World _world{1};
    engine::HeadlessPlatform _platform{engine::PlatformConfig{}};
    engine::PlatformScreenSize _screen{_platform};
    engine::ProgrammaticInputSource* _input = nullptr;
    std::unique_ptr<engine::SceneManager> _scenes;
};

TEST_F(AhogePlayTest, APinchWithSpinsBothWaysIsJudgedAtTheReleaseAndReturnsInLandscape) {
    EXPECT_EQ(_platform.screenWidth(), 1080) << "the game plays in portrait";
    // Put down below the strand and slid onto it: nothing starts.
    _input->Press(0, kBelow);
    Tick();
    for (int i = 1; i <= 10; ++i) {
        _input->Move(0, {kBelow.x, kBelow.y + 54.5f * static_cast<float>(i)});
        Tick();
    }
    Tick(5);
    EXPECT_EQ(Traced("ahoge: pinch"), 0);
    _input->Release(0, kCentre);
    Tick(3);

    _input->Press(0, kCentre);
    Tick();
    EXPECT_EQ(Traced("ahoge: pinch"), 1);
    _input->Move(0, {kCentre.x, kCentre.y + 300.0f});
    Tick();
    Circle(3.0f, true);
    Circle(3.0f, false);
    MiniGameAhogeGuruRecognizer* guru = Manager()->guruRecognizer();
    Tick(30);
    EXPECT_GT(guru->rotNumRight, 0) << "clockwise drives the right disk";
    EXPECT_GT(guru->rotNumLeft, 0) << "counter-clockwise the left";
    // A pinch far below the head pulls as if it lay at the lowest height.
    _input->Move(0, {540.0f, 100.0f});
    Tick(30);
    const Rope* rope = Manager()->_keController.Get()->rope();
    EXPECT_NEAR(rope->points().back().y, 1.0f, 1e-4f) << "the strand's tip held at the lowest pinch height";
    const int turns = guru->rotNumLeft + guru->rotNumRight;
    _input->Release(0, {540.0f, 100.0f});
    Tick();
    ASSERT_EQ(Traced("ahoge: release: turns " + std::to_string(turns)), 1) << "both disks' turns are added";
    EXPECT_EQ(Played("SE_MG_Ahoge_Release"), 1);
    EXPECT_EQ(Played("SE_MG_Common_ReleaseButton"), 1);

    ASSERT_TRUE(test_support::RunUntil(_world, [&] { return Manager()->nextTapShown(); }, 300));
    Tick(30);
    _input->Press(0, {540.0f, 960.0f});
    Tick(3);
    _input->Release(0, {540.0f, 960.0f});
    ASSERT_TRUE(test_support::RunUntil(_world, [&] { return Traced("scene: loaded KIV_TopUIManager") > 0; }, 900));
    Tick(5);
    EXPECT_EQ(_platform.screenWidth(), 1920) << "the KIV top is landscape";
}

TEST_F(AhogePlayTest, TheVerticalPauseEndsAPinchAsARelease) {
    _input->Press(0, kCentre);
    Tick(5);
    _input->PressBack();
    Tick(2);
    EXPECT_EQ(_world.clock().timeScale(), 0.0f) << "the vertical pause stops the game";
    EXPECT_EQ(Traced("ahoge: release"), 1) << "touches disabled while pinching: a release";
    EXPECT_TRUE(Manager()->finished());
}

TEST(AhogeRules, TheStyleAndFaceFollowTurnsPullAndTheRareDraw) {
    engine::World world;
    auto* m = world.CreateGameObject("Ahoge")->AddComponent<Ahoge>();
    using K = MiniGameAhogeKeController::KeType;
    using F = MiniGameAhogeFaceAnimController::FaceType;
    using G = Ahoge::GuruguruAmount;
    struct Case {
        int turns;
        float ratio;
        K ke;
        F face;
        G amount;
    };
    for (const Case& c : std::vector<Case>{{0, 0.5f, K::Straight, F::Normal, G::Small},
                                           {1, 0.5f, K::Wave, F::Normal, G::Middle},
                                           {4, 0.9f, K::Wave, F::Normal, G::Middle},
                                           {5, 1.0f, K::Spring, F::Bad, G::Large},
                                           {0, 0.49f, K::Rampage, F::Bad, G::Small},
                                           {3, 0.0f, K::Curl, F::Good, G::Middle},
                                           {9, 0.2f, K::Circle, F::Bad, G::Large}}) {
        const Ahoge::PlayResult r = m->EvaluatePlayResult(c.turns, c.ratio, 0);
        EXPECT_EQ(r.keType, c.ke) << c.turns << " " << c.ratio;
        EXPECT_EQ(r.faceType, c.face) << c.turns << " " << c.ratio;
        EXPECT_EQ(r.guruguruAmount, c.amount) << c.turns;
        EXPECT_EQ(r.pinching, c.ratio >= 0.5f) << "a ratio equal to the threshold is pulled";
    }
    // _unkoPercentage 0: never, whatever the draw in [0, 100); 100: always.
    for (int draw : {0, 1, 50, 99}) EXPECT_NE(m->EvaluatePlayResult(2, 0.7f, draw).keType, K::Unko) << draw;
    m->_unkoPercentage = 100;
    for (int draw : {0, 50, 99}) {
        const Ahoge::PlayResult r = m->EvaluatePlayResult(2, 0.7f, draw);
        EXPECT_EQ(r.keType, K::Unko) << draw;
        EXPECT_EQ(r.faceType, F::Good);
    }
    m->_unkoPercentage = 3;
    EXPECT_EQ(m->EvaluatePlayResult(0, 0.0f, 2).keType, K::Unko);
    EXPECT_NE(m->EvaluatePlayResult(0, 0.0f, 3).keType, K::Unko);
}

TEST(AhogeRules, TheSpinDetectorsFirstSampleOnlySetsTheReference) {
    engine::World world;
    auto* guru = world.CreateGameObject("Guru")->AddComponent<MiniGameAhogeGuruRecognizer>();
    world.Tick();
    guru->UpdatePosition(false, true, {3.0f, 4.0f});
    EXPECT_FALSE(guru->forceInfo().dirty) << "no force measured from the zero vector";
    guru->UpdatePosition(false, true, {3.5f, 4.0f});
    EXPECT_TRUE(guru->forceInfo().dirty);
    guru->UpdatePosition(false, false, {9.0f, 9.0f});
    EXPECT_FALSE(guru->forceInfo().dirty) << "a sample without a held touch pushes nothing";
}

}  // namespace
