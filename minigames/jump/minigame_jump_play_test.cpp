// Jump in play: the shipped Jump scenes with their real managers, driven by
// scripted touches on a headless platform.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/game_main.h"
#include "app/platform_ui_input.h"
#include "data/backend/local_save_system.h"
#include "data/root/larder_data_base.h"
#include "engine/assets/resources.h"
#include "engine/assets/scene_manager.h"
#include "engine/audio/recording_audio_sink.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/physics/rigidbody_2d.h"
#include "engine/platform/headless_platform.h"
#include "engine/platform/platform_hook.h"
#include "engine/platform/programmatic_input_source.h"
#include "engine/save/preferences.h"
#include "engine/save/save_storage.h"
#include "engine/save/scoped_temp_folder.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "foundation/nu/world_circle.h"
#include "foundation/scene/scene_loader.h"
#include "foundation/sound/world_audio.h"
#include "foundation/startup/animator_controller_loader.h"
#include "foundation/startup/input_block_canvas.h"
#include "foundation/startup/ui_camera.h"
#include "foundation/startup/ui_manager.h"
#include "minigames/frame/mini_game_pause_button.h"
#include "minigames/frame/mini_game_result_ui_view.h"
#include "minigames/frame/mini_game_utility.h"
#include "minigames/jump/minigame_jump_camera.h"
#include "minigames/jump/minigame_jump_ft.h"
#include "minigames/jump/minigame_jump_pom.h"
#include "minigames/jump/minigame_jump_scene_manager.h"
#include "tests/support/game_assets.h"

namespace {

using engine::Vector2;
using engine::Vector3;
using State = MinigameJumpSceneManager::ManagerState;

constexpr float kPi = 3.1415927f;

// Fixture that runs the whole game world and judges it mainly by its trace lines and recorded
// sounds. Open or Reopen must come before the helpers that reach the manager, the ball or the
// wheel.
class JumpPlayTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterGameComponents(engine::ComponentRegistry::Main());
        engine::Resources::SetAssetRoot(test_support::GameAssetRoot());
        InstallAnimatorControllerLoader();
        // Saves and preferences go to a temporary folder, so a run neither reads nor changes the
        // ones in the default folder.
        engine::SaveStorage::Shared().SetFolder(_save.path());
        engine::Preferences::SetFolder(_save.path());
        engine::Trace::SetSink([this](std::string_view line) { _trace.emplace_back(line); });
        // The game data is static and outlives a fixture, so it is reset both here and in
        // TearDown.
        MinigameJumpSceneManager::ResetGameData();
        MiniGameUtility::SetEnableTouchInGame(true);
    }
    void TearDown() override {
        if (InputBlockCanvas::IsAlive()) InputBlockCanvas::Instance()->PassForce();
        // The scenes go before the world they were built on, and the static UI helpers are reset
        // after both.
        _scenes.reset();
        _world.reset();
        _uiEvents.reset();
        SceneLoader::Reset();
        UICamera::Reset();
        UIManager::Reset();
        LocalSaveSystem::SetDataRootFactory(nullptr);
        // The sink lambda holds `this`, so it has to be removed before the fixture is destroyed.
        // By now the world is gone, and lines written during its destruction still reached _trace.
        engine::Trace::SetSink(nullptr);
        engine::Platform::SetCurrent(nullptr);
        engine::SaveStorage::Shared().SetFolder(engine::SaveStorage::DefaultFolder());
        engine::Preferences::SetFolder(engine::Preferences::DefaultFolder());
        MinigameJumpSceneManager::ResetGameData();
        MiniGameUtility::SetEnableTouchInGame(true);
    }

    // The platform at `dpi`, the world with its audio and scenes, the save backend
    // on the root object; then a new game, run until its first try is in play.
    void Open(float dpi = 0.0f, int platformId = engine::kPlatformIdDesktop) {
        engine::PlatformConfig config;
        config.deviceIdFolder = _save.path().string();
        config.dpi = dpi;
        config.platformId = platformId;
        _platform = std::make_unique<engine::HeadlessPlatform>(config);
        auto input = std::make_unique<engine::ProgrammaticInputSource>();
        // Kept as a plain pointer because the platform takes over ownership on the next line.
        _input = input.get();
        _platform->SetInputSource(std::move(input));
        engine::Platform::SetCurrent(_platform.get());
        SceneLoader::Reset();
        LarderDataBase::Install();
        _world = std::make_unique<engine::World>();
        engine::InstallPlatform(*_world, *_platform);
        WorldAudio::Of(*_world).SetSink(&_sink);
        _scenes = std::make_unique<engine::SceneManager>(*_world);
        _world->SetActiveScene(_world->CreateScene("KIV_TopUIManager"));
        // The app's event system and UI camera: touches reach the UI as in play.
        _uiEvents = std::make_unique<PlatformUiEvents>(*_world, *_platform);
        UICamera::OnGameStart();
        InputBlockCanvas::OnGameStart();
        UIManager::OnGameStart();
        // A fatal assertion returns from Open only, not from the test that called it, and it needs
        // a void function; this is why Open has no result.
        ASSERT_TRUE(MinigameJumpSceneManager::LoadScene());
        ASSERT_TRUE(WaitForPlay());
    }

    // Runs until the current try's manager is in its Main state.
    bool WaitForPlay(int maxFrames = 900) {
        return Run(
            [] {
                // IsAlive comes first, since between two tries there may be no manager to ask.
                return MinigameJumpSceneManager::IsAlive() &&
                       MinigameJumpSceneManager::Instance()->state() == State::Main;
            },
            maxFrames);
    }
    template <class P>
    bool Run(P pred, int maxFrames = 600) {
        // The condition is tested before each frame and once more after the last, so a condition
        // that already holds costs no frame and one met on the last frame still counts.
        for (int i = 0; i < maxFrames; ++i) {
            if (pred()) return true;
            Tick();
        }
        return pred();
    }
    void Tick(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            _world->Tick();
            // Called after the world's step, so a hook sees the finished state of the frame, and
            // it runs for each single frame of a longer Tick.
            if (_onTick) _onTick();
        }
    }

    MinigameJumpSceneManager* manager() const { return MinigameJumpSceneManager::Instance(); }
    MinigameJumpPomController* ball() const { return manager()->_pomController.Get(); }
    MinigameJumpGuruGuruRecognizer* wheel() const { return manager()->_guruguruRecognizer.Get(); }
    engine::Rigidbody2D* ballBody() const { return ball()->GetComponent<engine::Rigidbody2D>(); }

    // The sweet spot's centre on the screen.
    Vector2 WheelOnScreen() const {
        const WorldCircle* spot = ball()->_sweetSpot.Get();
        const Vector3 s = manager()->mainCamera()->WorldToScreenPoint(spot->center());
        return {s.x, s.y};
    }

    // Touches at `points` (offsets from the wheel's centre on the screen) that go
    // round it clockwise `turns` times, `framesPerTurn` frames a turn, and lift.
    void Turn(const std::vector<Vector2>& points, float turns, int framesPerTurn) {
        // Read once at the start: the touches keep circling this screen point even if the camera
        // moves meanwhile.
        const Vector2 c = WheelOnScreen();
        auto at = [&](std::size_t i, float angle) {
            const Vector2 p = points[i];
            // A point at (0, r) shows the direction: after a quarter turn cos is 0 and sin is 1,
            // which gives (r, 0), from the top to the right.
            const float cs = std::cos(angle);
            const float sn = std::sin(angle);
            // Clockwise on a y-up screen.
            return Vector2{c.x + p.x * cs + p.y * sn, c.y - p.x * sn + p.y * cs};
        };
        for (std::size_t i = 0; i < points.size(); ++i) _input->Press(static_cast<int>(i), at(i, 0.0f));
        // The press gets a frame of its own, so the game sees where each touch began before it
        // moves.
        Tick();
        const int frames = static_cast<int>(turns * static_cast<float>(framesPerTurn));
        float angle = 0.0f;
        for (int f = 1; f <= frames; ++f) {
            // Worked out from the frame number instead of being summed up, so rounding doesn't
            // pile up. With 30 frames a turn each step is 12 degrees.
            angle = 2.0f * kPi * static_cast<float>(f) / static_cast<float>(framesPerTurn);
            for (std::size_t i = 0; i < points.size(); ++i) _input->Move(static_cast<int>(i), at(i, angle));
            Tick();
        }
        // Lifted at the last angle, so the release adds no movement of its own.
        for (std::size_t i = 0; i < points.size(); ++i) _input->Release(static_cast<int>(i), at(i, angle));
        Tick();
    }
    // A finger above the wheel's centre, 0.6 of the circle's radius out.
    std::vector<Vector2> Finger() const { return {{0.0f, RadiusOnScreen() * 0.6f}}; }
    // The touch circle's radius on the screen.
    float RadiusOnScreen() const {
        const WorldCircle* spot = ball()->_sweetSpot.Get();
        engine::Camera* cam = manager()->mainCamera();
        const Vector3 a = cam->WorldToScreenPoint(spot->center());
        // The circle's rim is projected as well as its centre, which turns the world radius into
        // pixels at the camera's present distance.
        const Vector3 b = cam->WorldToScreenPoint(spot->center() + Vector3{spot->radius, 0.0f, 0.0f});
        return std::abs(b.x - a.x);
    }

    // Runs until the try ends.
    bool RunTryToEnd(int maxFrames = 1200) {
        return Run([this] { return manager()->state() == State::TransitNextTry; }, maxFrames);
    }
    // A finger turning two turns a second for `frames` frames, then the try to its end.
    void Play(int frames) {
        // At 30 frames a turn the number of turns is frames / 30, so 150 frames make 5 turns in
        // 2.5 seconds.
        Turn(Finger(), static_cast<float>(frames) / 30.0f, 30);
        ASSERT_TRUE(RunTryToEnd());
    }
    // Runs until the ball is in flight after the jump.
    void TurnToFlight() {
        // Six turns take 180 frames. The wait for CheckStop then covers whatever is left of the
        // run-up and the jump.
        Turn(Finger(), 6.0f, 30);
        ASSERT_TRUE(Run([this] { return ball()->state() == MinigameJumpPomController::State::CheckStop; }));
    }
    // Frame of the first trace line containing `text`; -1 without one.
    long long FrameOf(const std::string& text) const {
        for (const std::string& l : _trace) {
            // The frame number is read from the five characters after the first one, so this
            // relies on that layout of a trace line.
            if (l.find(text) != std::string::npos) return std::stoll(l.substr(1, 5));
        }
        return -1;
    }
    MinigameJumpFT* Target(const char* kind) const {
        for (MinigameJumpFT* ft : _world->FindObjectsOfType<MinigameJumpFT>()) {
            if (std::string(ft->kindName()) == kind) return ft;
        }
        return nullptr;
    }
    // A contact of the ball with `collider` whose normal has the height `normalY`.
    static engine::Collision2D Contact(engine::Collider2D* collider, float normalY) {
        // Built by hand, so a test can pass an exact normal straight to the ball without relying
        // on the physics to produce it.
        engine::Collision2D c;
        c.collider = collider;
        c.gameObject = &collider->gameObject();
        c.rigidbody = collider->GetComponent<engine::Rigidbody2D>();
        engine::ContactPoint2D point;
        point.point = Vector2{collider->transform().position().x, collider->transform().position().y};
        // x is chosen to give the normal length 1: a height of 0.6 goes with 0.8. normalY must lie
        // between -1 and 1.
        point.normal = Vector2{std::sqrt(1.0f - normalY * normalY), normalY};
        c.contacts.push_back(point);
        return c;
    }
    void Reopen(float dpi = 0.0f) {
        // Also works as the first opening, since resetting empty pointers does nothing. Sounds and
        // trace are cleared after the old world is gone, so the counts belong to the new game
        // alone.
        _scenes.reset();
        _world.reset();
        _uiEvents.reset();
        UICamera::Reset();
        _sink.Clear();
        _trace.clear();
        Open(dpi);
    }
    int Count(const std::string& text) const {
        int n = 0;
        // Counts lines, not occurrences. A short text takes in its variants: "fit on" matches both
        // direct and normal fits.
        for (const std::string& l : _trace) n += l.find(text) != std::string::npos ? 1 : 0;
        return n;
    }
    int Played(const std::string& id) const {
        int n = 0;
        for (const engine::AudioEvent& e : _sink.events()) {
            // A Silent event counts the same as a Play event.
            n += e.id == id && (e.op == engine::AudioOp::Play || e.op == engine::AudioOp::Silent) ? 1 : 0;
        }
        return n;
    }
    std::string TraceText() const {
        std::string s;
        for (const std::string& l : _trace) s += l + "\n";
        return s;
    }

    // Declared first and so destroyed last: the folder outlives the platform and the world that
    // use it.
    engine::ScopedTempFolder _save{"pom_jump_play"};
    engine::RecordingAudioSink _sink;
    std::vector<std::string> _trace;
    // Tests hang lambdas on this that refer to their local variables, so they set it back to
    // nullptr once they are done measuring.
    std::function<void()> _onTick;
    std::unique_ptr<engine::HeadlessPlatform> _platform;
    // Owned by _platform and valid only as long as that platform lives; Open replaces both.
    engine::ProgrammaticInputSource* _input = nullptr;
    std::unique_ptr<engine::World> _world;
    std::unique_ptr<engine::SceneManager> _scenes;
    std::unique_ptr<PlatformUiEvents> _uiEvents;
};

TEST_F(JumpPlayTest, AFingerStartsTheWheelOnceATouchBegunInsideTheCircleMovesFarEnoughInAFrame) {
    Open();
    // The threshold is in world units and the touches are in pixels; this factor converts one to
    // the other.
    const float perUnit = RadiusOnScreen() / ball()->_sweetSpot.Get()->radius;  // pixels a world unit
    const float threshold = MinigameJumpSceneManager::Param()->moveThreshold();
    const Vector2 c = WheelOnScreen();

    // Begun outside the circle: a touch dragged into it turns nothing.
    Vector2 p{c.x + RadiusOnScreen() * 1.5f, c.y};
    _input->Press(0, p);
    Tick();
    // Thirty steps of 0.08 radii cover 2.4 radii, from 1.5 on the right to 0.9 on the left, so the
    // touch passes through the whole circle and ends inside it.
    for (int i = 0; i < 30; ++i) {
        p.x -= RadiusOnScreen() * 0.08f;
        _input->Move(0, p);
        Tick();
    }
    _input->Release(0, p);
    Tick();
    EXPECT_EQ(wheel()->state(), MinigameJumpGuruGuruRecognizer::State::WaitInput);

    // Begun inside: steps below the threshold turn nothing, one step at it starts the wheel.
    p = {c.x, c.y + RadiusOnScreen() * 0.5f};
    _input->Press(0, p);
    Tick();
    // Ten steps of half the threshold add up to five times the threshold, yet nothing may start:
    // the distance counts for each frame, not in sum.
    for (int i = 0; i < 10; ++i) {
        p.x += threshold * 0.5f * perUnit;
        _input->Move(0, p);
        Tick();
    }
    EXPECT_EQ(wheel()->state(), MinigameJumpGuruGuruRecognizer::State::WaitInput);
    EXPECT_EQ(Played("SE_MG_Common_PutButton"), 0);
    p.x += threshold * 1.5f * perUnit;
    _input->Move(0, p);
    Tick();
    EXPECT_EQ(wheel()->state(), MinigameJumpGuruGuruRecognizer::State::Moving);
    EXPECT_EQ(Played("SE_MG_Common_PutButton"), 1);
    EXPECT_EQ(Count("a finger starts the wheel"), 1);
    // Moving right above the centre is clockwise, and clockwise is negative here.
    EXPECT_LT(wheel()->angularVelocity(), 0.0f) << "it turns forward";
    _input->Release(0, p);
    // A few frames more, so that a repeated start sound would show up in the count.
    Tick(5);
    EXPECT_EQ(Played("SE_MG_Common_PutButton"), 1) << "once";
}

TEST_F(JumpPlayTest, TheToyPieceTurnsTheWheelAndWithoutADpiItsTouchesPlayAsFingers) {
    struct Case {
        float dpi;
        const char* start;
    };
    // A DPI of 0 gives no scale to measure the triangle with, so the same three touches have to
    // count as a finger.
    for (const Case& c : {Case{254.0f, "the toy piece starts the wheel"}, Case{0.0f, "a finger starts the wheel"}}) {
        Reopen(c.dpi);
        // 254 DPI is 100 pixels a centimetre: a 1.6/2.7/2.7 cm triangle about its circumcentre,
        // which sits above the wheel's centre.
        const float up = RadiusOnScreen() * 0.5f;
        // The base is 160 pixels and the other sides are each sqrt(80^2 + 257.9^2), about 270,
        // which gives the 1.6 and 2.7 cm. All three points lie about 141 pixels from (0, up), the
        // triangle's centre.
        Turn({{-80.0f, up - 116.6f}, {80.0f, up - 116.6f}, {0.0f, up + 141.3f}}, 6.0f, 30);
        EXPECT_EQ(Count(c.start), 1) << c.dpi << "\n" << TraceText();
        ASSERT_TRUE(RunTryToEnd()) << c.dpi;
        if (c.dpi > 0.0f) {
            EXPECT_EQ(Count("fit on Yoichi"), 1) << "a full-speed turn reaches the yoichi";
        }
    }
}

TEST_F(JumpPlayTest, ATouchOnAUIButtonTurnsNothing) {
    Open();
    // Put the wheel under the pause button, so a touch on the button lies in the circle.
    MiniGamePauseButton* pause = _world->FindObjectOfType<MiniGamePauseButton>();
    ASSERT_NE(pause, nullptr);
    auto* rect = pause->_pauseButton.Get()->GetComponent<engine::ui::RectTransform>();
    const engine::ui::Canvas* canvas = pause->GetComponent<engine::ui::Canvas>();
    ASSERT_TRUE(rect != nullptr && canvas != nullptr);
    const auto corners = rect->GetWorldCorners();
    // Corners 0 and 2 lie diagonally opposite, so their mean is the middle of the button.
    const Vector3 mid = (corners[0] + corners[2]) * 0.5f;
    const Vector2 screen = engine::ui::RectTransformUtility::WorldToScreenPoint(canvas->eventCamera(), mid);
    engine::Camera* cam = manager()->mainCamera();
    // The depth is the distance from the camera to the plane z = 0: a camera at z = -10 needs 10.
    const Vector3 world = cam->ScreenToWorldPoint({screen.x, screen.y, -cam->transform().position().z});
    wheel()->transform().SetPosition({world.x, world.y, 0.0f});
    Tick();
    // Makes sure the wheel really ended up under the button; otherwise the untouched wheel below
    // would prove nothing.
    ASSERT_LT((WheelOnScreen() - screen).magnitude(), 2.0f);
    // Half of the button's half width, so the circling touch stays within the button from side to
    // side.
    const float small =
        std::abs(engine::ui::RectTransformUtility::WorldToScreenPoint(canvas->eventCamera(), corners[2]).x - screen.x) *
        0.5f;

    Turn({{0.0f, small}}, 3.0f, 30);
    EXPECT_EQ(wheel()->state(), MinigameJumpGuruGuruRecognizer::State::WaitInput);
    EXPECT_EQ(Played("SE_MG_Common_PutButton"), 0);
    EXPECT_EQ(Count("starts the wheel"), 0);
    // Shows that the touch arrived and was used by the button, rather than being lost on the way.
    EXPECT_TRUE(pause->isPause()) << "the touch was the button's";
}

TEST_F(JumpPlayTest, AFastTurnIsCutToTheTopSpeed) {
    Open();
    // The limit is negative, as forward is clockwise. So the fastest turn is the smallest value,
    // and the comparisons below look reversed.
    const float max = wheel()->angularVelocityMax();
    float fastest = 0.0f;
    float fastestRoll = 0.0f;
    _onTick = [&] {
        // Only the run on the ground is measured; later phases have speeds of their own.
        if (ball()->state() != MinigameJumpPomController::State::MovingGround) return;
        fastest = std::min(fastest, wheel()->angularVelocity());
        fastestRoll = std::max(fastestRoll, ballBody()->velocity().x);
    };
    // Eight frames a turn means steps of 45 degrees, kept up for 160 frames.
    Turn(Finger(), 20.0f, 8);  // far faster than the wheel may turn
    _onTick = nullptr;
    EXPECT_NEAR(max, -1145.9f, 0.1f);
    // With a limit of -1145.9 this bound is about -1203.2 and the next about -1088.6, so the
    // fastest value has to fall between the two.
    EXPECT_GT(fastest, max * 1.05f) << "cut on each physics step, at most one step's push beyond";
    EXPECT_LT(fastest, max * 0.95f) << "and it did reach the top speed";
    EXPECT_LE(fastestRoll, MinigameJumpSceneManager::Param()->moveSpeedMax() * 1.01f);
}

TEST_F(JumpPlayTest, EachCauseEndsTheTryOnce) {
    // A finger's play: how long it turns decides how far Pom gets.
    struct Case {
        int frames;
        const char* cause;
    };
    for (const Case& c : {Case{100, "no jump within 3 s of the slope"}, Case{120, "a failed jump"},
                          Case{130, "short of the targets"}}) {
        Reopen();
        // The frame the ball last entered the slope's trigger, from either side (rolling
        // back down the ramp enters it again).
        engine::GameObject* slopeBegin = _world->Find("SlopeBegin");
        ASSERT_NE(slopeBegin, nullptr);
        const float mid = slopeBegin->transform().position().x;
        // The ball touches the trigger when their centres are at most 0.75 apart in x.
        const float reach = 0.25f + 0.5f;  // half the trigger's width and the ball's radius
        long long slope = -1;
        bool inside = false;
        _onTick = [&] {
            // After the try has ended, the old ball's position must not count as another entry.
            if (!MinigameJumpSceneManager::IsAlive() || manager()->state() == State::TransitNextTry) return;
            const bool in = std::abs(ballBody()->position().x - mid) <= reach;
            // Overwritten on each entry, so the last one before the end of the try remains.
            if (in && !inside) slope = static_cast<long long>(_world->clock().frameCount());
            inside = in;
        };
        Play(c.frames);
        _onTick = nullptr;
        // Half a second more, in which a second cause could still wrongly end the same try.
        Tick(30);
        // The first count rules out a second ending of whatever cause; the next one checks that
        // the single ending has the right cause.
        EXPECT_EQ(Count("try ends"), 1) << c.frames << "\n" << TraceText();
        EXPECT_EQ(Count(std::string("try ends: ") + c.cause), 1) << c.frames << "\n" << TraceText();
        if (std::string(c.cause).find("3 s") != std::string::npos) {
            // 3 seconds at 60 frames a second are 180 frames, with 3 frames allowed for the
            // difference between this overlap test and the real contact.
            EXPECT_NEAR(static_cast<double>(FrameOf("try ends") - slope), 180.0, 3.0) << slope;
        }
        ASSERT_TRUE(WaitForPlay());
        EXPECT_EQ(Count("try 2 of 3 starts"), 1);
    }
}

TEST_F(JumpPlayTest, BeyondTheTargetsAfterTouchingOneEndsTheTry) {
    Open();
    TurnToFlight();
    // Against the pylon's side: a crush, and the zone beyond the targets is live.
    MinigameJumpFT* pylon = Target("Pylon");
    ASSERT_NE(pylon, nullptr);
    // The zone has to be off at first, or the wait for it below would succeed without any touch.
    ASSERT_FALSE(manager()->overFitZoneB()->enabled());
    // Set to the left of the pylon, low and moving right, so the ball meets the side and not the
    // top.
    ballBody()->SetPosition({pylon->transform().position().x - 1.2f, 0.5f});
    ballBody()->SetVelocity({8.0f, 0.0f});
    ASSERT_TRUE(Run([this] { return manager()->overFitZoneB()->enabled(); }, 60));
    // A hit on the side switches the zone on but must not count as a fit.
    EXPECT_EQ(Count("fit on"), 0);
    const float zoneX = manager()->overFitZoneB()->transform().position().x;
    // 1.5 units at a speed of 8 take about 0.19 seconds, some 11 frames, well within the 120
    // allowed.
    ballBody()->SetPosition({zoneX - 1.5f, 3.0f});
    ballBody()->SetVelocity({8.0f, 0.0f});
    ASSERT_TRUE(RunTryToEnd(120));
    Tick(30);
    EXPECT_EQ(Count("try ends"), 1) << TraceText();
    EXPECT_EQ(Count("try ends: beyond the targets"), 1) << TraceText();
}

TEST_F(JumpPlayTest, ALandingEndsTheTryAfterItsWaitOrOncePomHasComeToRest) {
    struct Case {
        float vx;
        const char* cause;
        double frames;  // from the landing
    };
    // Read before the first Reopen, so Param has to work without a loaded scene. The factor 60
    // turns seconds into frames.
    const double wait = MinigameJumpSceneManager::Param()->stopTimePostLanding() * 60.0;
    // A negative frame count means the time is not checked: when the ball comes to rest has no
    // fixed frame.
    for (const Case& c : {Case{6.0f, "the wait after landing ran out", wait}, Case{0.0f, "Pom came to rest", -1.0}}) {
        Reopen();
        TurnToFlight();
        // Down on the field past the targets' zone, rolling or still.
        ballBody()->SetPosition({44.0f, 0.52f});
        ballBody()->SetVelocity({c.vx, 0.0f});
        // Spin left over from the flight would set the still ball rolling and spoil the second
        // case.
        ballBody()->SetAngularVelocity(0.0f);
        // Taken when the ball is put down. It starts only 0.02 above its own radius, and the
        // tolerance of 6 frames covers the short drop.
        const long long landed = static_cast<long long>(_world->clock().frameCount());
        ASSERT_TRUE(RunTryToEnd(600));
        Tick(30);
        EXPECT_EQ(Count("try ends"), 1) << TraceText();
        EXPECT_EQ(Count(std::string("try ends: ") + c.cause), 1) << TraceText();
        if (c.frames > 0.0) {
            EXPECT_NEAR(static_cast<double>(FrameOf("try ends") - landed), c.frames, 6.0);
        }
    }
}

TEST_F(JumpPlayTest, EachTargetFitsWithItsSoundAndPointsAndTheNextTryFollowsItsWait) {
    struct Case {
        int frames;
        const char* kind;
        const char* sound;
        int points;
    };
    // The longer the finger turns, the farther the ball flies, and each of these lengths makes it
    // come down on another target.
    for (const Case& c : {Case{150, "Jizou", "SE_MG_Jump_FitJizou", 300}, Case{160, "Pylon", "SE_MG_Jump_FitPylon", 50},
                          Case{180, "Yoichi", "SE_MG_Jump_FitYoichi", 500}}) {
        Reopen();
        Play(c.frames);
        EXPECT_EQ(Count(std::string("direct fit on ") + c.kind), 1) << c.frames << "\n" << TraceText();
        EXPECT_EQ(Played(c.sound), 1) << c.kind;
        EXPECT_EQ(MinigameJumpSceneManager::GetGameData().score(), c.points) << c.kind;
        EXPECT_EQ(Count("try ends: the post-fit wait ran out"), 1) << c.kind;
        // 3 seconds at 60 frames a second: the longer wait, which follows a direct fit.
        EXPECT_NEAR(static_cast<double>(FrameOf("try ends") - FrameOf("fit on")), 180.0, 2.0) << c.kind;
    }
}

TEST_F(JumpPlayTest, AFitNeedsANormalAboveOneHundredthOnTheFitColliderAndALandingMakesItNormal) {
    Open();
    TurnToFlight();
    ASSERT_TRUE(Run([this] { return ball()->_deltaMove.y < 0.0f; }, 120)) << "falling";
    MinigameJumpFT* jizou = Target("Jizou");
    ASSERT_NE(jizou, nullptr);
    engine::Collider2D* fitCol = jizou->_hitCol.Get();
    engine::Collider2D* bodyCol = nullptr;
    // The target carries more than one collider; one that isn't the fit collider serves for the
    // contact that must not fit.
    for (engine::Collider2D* col : jizou->gameObject().GetComponents<engine::Collider2D>()) {
        if (col != fitCol) bodyCol = col;
    }
    ASSERT_TRUE(fitCol != nullptr && bodyCol != nullptr);

    // The limit itself is excluded. The same collider is hit with 0.011 further down, and that
    // does fit.
    ball()->OnCollisionEnter2D(Contact(fitCol, 0.01f));
    EXPECT_EQ(Count("fit on"), 0) << "a normal of exactly 0.01 does not fit";
    ball()->OnCollisionEnter2D(Contact(bodyCol, 0.9f));
    EXPECT_EQ(Count("fit on"), 0) << "off the fit collider";
    // The animator needs a frame before its state name shows the crush.
    Tick();
    EXPECT_EQ(manager()->_pomModel.Get()->_anm.Get()->GetCurrentStateName(0), "Crush");
    // A landing first: the fit is a normal one, worth its normal points, with the shorter wait.
    engine::GameObject* field = _world->Find("LandingField");
    ASSERT_NE(field, nullptr);
    // The ground contact comes before the fit, and this order alone turns a direct fit into a
    // normal one.
    ball()->OnCollisionEnter2D(Contact(field->GetComponent<engine::Collider2D>(), 1.0f));
    ball()->OnCollisionEnter2D(Contact(fitCol, 0.011f));
    EXPECT_EQ(Count("normal fit on Jizou (slot 0): +100"), 1) << TraceText();
    EXPECT_EQ(Played("SE_MG_Jump_FitJizou"), 1);
    ASSERT_TRUE(RunTryToEnd(300));
    // 2 seconds at 60 frames a second, against 180 frames after a direct fit.
    EXPECT_NEAR(static_cast<double>(FrameOf("try ends") - FrameOf("fit on")), 120.0, 2.0);
    EXPECT_EQ(Count("try ends: the post-fit wait ran out"), 1) << "the landing's own wait gave way to the fit's";
}

TEST_F(JumpPlayTest, TheCameraNeverFollowsBackAndFreezesAfterAFailedJump) {
    Open();
    MinigameJumpCamera* rig = _world->FindObjectOfType<MinigameJumpCamera>();
    ASSERT_NE(rig, nullptr);
    float camX = manager()->mainCamera()->transform().position().x;
    float ballMax = 0.0f;
    bool rolledBack = false;
    bool camBack = false;
    _onTick = [&] {
        if (!MinigameJumpSceneManager::IsAlive() || manager()->state() == State::TransitNextTry) return;
        const float x = manager()->mainCamera()->transform().position().x;
        // The small margin keeps rounding from counting as a move back.
        camBack = camBack || x < camX - 1e-4f;
        camX = x;
        const float bx = ballBody()->position().x;
        ballMax = std::max(ballMax, bx);
        // Measured from the farthest point reached, and by more than a whole unit, so a slight
        // jitter doesn't pass for rolling back.
        rolledBack = rolledBack || bx < ballMax - 1.0f;
    };
    Play(100);  // too slow for the ramp: Pom rolls back down it
    _onTick = nullptr;
    // The camera check below means something only if the ball really did roll back.
    EXPECT_TRUE(rolledBack);
    EXPECT_FALSE(camBack) << "the camera's x stays while the ball rolls back";

    Reopen();
    // Reopen destroyed the old world, so the earlier pointer is dead and the camera has to be
    // looked up again.
    rig = _world->FindObjectOfType<MinigameJumpCamera>();
    Vector3 frozen;
    bool moved = false;
    _onTick = [&] {
        // Recording starts only when the trace reports the failed jump; the camera may move freely
        // before that.
        if (!MinigameJumpSceneManager::IsAlive() || Count("a failed jump") == 0) return;
        const Vector3 p = manager()->mainCamera()->transform().position();
        // A zero vector marks that nothing has been recorded yet. From then on each frame must
        // match the first position exactly.
        if (frozen == Vector3{}) frozen = p;
        moved = moved || !(p == frozen);
    };
    Play(120);
    Tick(40);  // the fade out before the next try
    _onTick = nullptr;
    EXPECT_EQ(rig->state(), MinigameJumpCamera::State::Freeze);
    EXPECT_FALSE(moved);
}

TEST_F(JumpPlayTest, TheGameEndsOnceNoJizouOrYoichiIsLeftWithTheBonusAndKeepsOnlyABetterScore) {
    Open();
    Play(150);  // try 1: the jizou
    ASSERT_TRUE(WaitForPlay());
    Play(180);  // try 2: the yoichi
    // Two of the three tries suffice, because the pylon doesn't count towards the end of the game.
    ASSERT_TRUE(Run([this] { return Count("result:") > 0; }, 120)) << TraceText();
    EXPECT_EQ(Count("try 3 of 3 starts"), 0);
    const MiniGameJumpParam* p = MinigameJumpSceneManager::Param();
    // The coins come from points and bonus together, 800 + 1000 = 1800 with the shipped values,
    // using the game's own function so the tuning may change without touching this line.
    const int kanee = MiniGameUtility::CalcAcquireKanee(800 + p->scoreAllFitBonus(), p->kaneeMult(), p->pomLvCoef());
    EXPECT_EQ(Count("result: score 800, bonus 1000, coins " + std::to_string(kanee) + ", new record"), 1)
        << TraceText();
    MiniGameResultUIView* result = _world->FindObjectOfType<MiniGameResultUIView>();
    ASSERT_NE(result, nullptr);
    // Gives the result view two seconds before its texts are read.
    Tick(120);
    EXPECT_EQ(result->_scoreText.Get()->text(), "800");
    EXPECT_EQ(result->_scoreBonusText.Get()->text(), "1,000");

    // The back key does nothing once the result shows.
    MiniGamePauseButton* pause = _world->FindObjectOfType<MiniGamePauseButton>();
    _input->PressBack();
    Tick();
    EXPECT_FALSE(pause->isPause());

    // A tap returns to the KIV top; the same total again is no new record.
    const Vector2 mid{static_cast<float>(_platform->screenWidth()) * 0.5f,
                      static_cast<float>(_platform->screenHeight()) * 0.5f};
    // Taps again on each frame until the trace reports the return, so the test needn't know when
    // the result view starts to accept a tap.
    ASSERT_TRUE(Run(
        [&] {
            _input->Press(5, mid);
            _input->Release(5, mid);
            return Count("return to the KIV top") > 0;
        },
        600));
    // The old manager has to be gone and the transition finished before the scene is loaded a
    // second time.
    ASSERT_TRUE(Run([] { return !MinigameJumpSceneManager::IsAlive() && !SceneLoader::IsTransitionRunning(); }, 300));
    // Without this the first game's lines would satisfy the waits and counts of the second.
    _trace.clear();
    ASSERT_TRUE(MinigameJumpSceneManager::LoadScene());
    ASSERT_TRUE(WaitForPlay()) << TraceText();
    Play(150);
    ASSERT_TRUE(WaitForPlay());
    Play(180);
    ASSERT_TRUE(Run([this] { return Count("result:") > 0; }, 120));
    // The total is 1800 again, equal to the stored best, so the line reports the best instead of a
    // new record.
    EXPECT_EQ(Count("coins " + std::to_string(kanee) + ", best 1800"), 1) << TraceText();
}

}  // namespace
