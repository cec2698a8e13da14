// The hair-line states of the real player in the shipped stage 1, whose end holds
// a hook, a pole, a circling pole and a dash gate followed by a block: Pom is put
// on the ground before a target and a press on the line half does the rest.
#include <algorithm>
#include <cmath>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "actions/hair_line/dash_gate.h"
#include "actions/hair_line/guru_guru_pole.h"
#include "actions/hair_line/kenobashi_line.h"
#include "actions/hair_line/kenobashi_target_pole_or_hook.h"
#include "app/game_main.h"
#include "enemies/damage/damage_attack_rate_database.h"
#include "engine/anim/animator.h"
#include "engine/audio/recording_audio_sink.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/platform/programmatic_input_source.h"
#include "engine/rx/subscription.h"
#include "foundation/sound/sound_resource_manager.h"
#include "foundation/sound/world_audio.h"
#include "foundation/startup/animator_controller_loader.h"
#include "foundation/startup/input_block_canvas.h"
#include "player/aim/guru_guru_pole_param.h"
#include "player/fit/fit_combo_manager.h"
#include "player/path/player_path_preview.h"
#include "player/path/player_tracks_prefab_creator.h"
#include "player/player.h"
#include "player/pom_form_button_param_table.h"
#include "player/presentation/pom_controller.h"
#include "player/state/dash_gate_state.h"
#include "player/state/guru_guru_pole_state.h"
#include "player/state/normal_pole_state.h"
#include "player/state/swing_jump_state.h"
#include "stage/coin/coin_auto_locator.h"
#include "stage/coin/item_coin.h"
#include "stage/manager/stage_manager.h"
#include "tests/stage/headless_stage.h"
#include "tests/stage/stage_test_doubles.h"

namespace {

using State = Player::OwnerState;

// Pairs the scene path StageMap01_00.json with the shipped StageMap01_00UP.json for the asset
// copy, so the fixture opens a stage root whose stage 1 scene comes from the UP asset.
std::string StageRoot() {
    return stage_test::AssetCopy(
        "hair_line_road", {{"Scenes/StageMap01_00.json", stage_test::ShippedAsset("Scenes/StageMap01_00UP.json")}});
}

// Boots the stage with a real player and keeps pointers to the parts that the tests look at. The
// tests drive it through LineAt, Tap and Frame, then read the recorded sounds, the gimmick scores
// in happy and the swing jump count. The pointers belong to the world and are of no use after
// TearDown closes the stage.
class HairLineRoadTest : public ::testing::Test {
protected:
    // Screen points for the two kinds of touch: x 300 presses the half that shoots the hair line,
    // x 1500 the half that jumps.
    static constexpr engine::Vector2 kLineHalf{300.0f, 400.0f};
    static constexpr engine::Vector2 kJumpHalf{1500.0f, 400.0f};

    // The order matters: components and the animator loader are registered before the stage opens,
    // and the sink is set before the boot so that it records from the start. The player, the hub
    // and the targets are looked up after the boot, because the scene brings them.
    void SetUp() override {
        auto& reg = engine::ComponentRegistry::Main();
        RegisterGameComponents(reg);
        InstallAnimatorControllerLoader();
        _stage.Open(StageRoot(), true);
        world = _stage.world();
        WorldAudio::Of(*world).SetSink(&sink);
        SoundResourceManager::OnGameStart();
        InputBlockCanvas::OnGameStart();
        DamageAttackRateDatabase::OnGameStart();
        const auto* forms = engine::Resources::Load<PomFormButtonParamTable>(PomFormButtonParamTable::ASSET_PATH);
        PomButtonParam button;
        ASSERT_TRUE(forms != nullptr && forms->TryGet(PlayerType::Normal, button));
        ASSERT_TRUE(
            _stage.BootToGame(std::make_unique<StageBootInfo>(PlayerType::Normal, button, "episode01", "stage01", 0,
                                                              &_dataRoot, nullptr, GameScenes::MapBaseUI, std::nullopt),
                              GameScenes::StageMap01_00));
        player = world->FindObjectOfType<Player>();
        ASSERT_NE(player, nullptr);
        hub = StageManager::Instance()->gameEvent();
        // Both streams are recorded from here on. LineAt empties happy before its press, but
        // swingJumps keeps counting for the whole test.
        _subs.Add(hub->onGetHappy().Subscribe([this](int n) { happy.push_back(n); }));
        _subs.Add(player->onSwingJump().Subscribe([this](engine::rx::Unit) { ++swingJumps; }));
        // Waits up to 900 frames for Pom to be running on the ground, so that no test starts in
        // the middle of the stage's opening.
        ASSERT_TRUE(_stage.RunUntil([this] { return player->state() == State::Normal && player->isLanding(); }, 900));
        // Sorts the targets by type: a Hook goes to hook and any other type to pole. If the stage
        // held two of one kind, the later one found would win.
        for (auto* t : world->FindObjectsOfType<KenobashiTargetPoleOrHook>()) {
            (t->type() == KenobashiTargetType::Hook ? hook : pole) = t;
        }
        guru = world->FindObjectOfType<GuruGuruPole>();
        gate = world->FindObjectOfType<DashGate>();
        ASSERT_TRUE(hook && pole && guru && gate) << "stage 1 holds one target of each kind";
        pc = player->pomController();
        ASSERT_NE(pc, nullptr);
        line = dynamic_cast<KenobashiLine*>(pc->kenobashiLine());
        ASSERT_NE(line, nullptr) << "the model carries the hair line";
        // The tuft on Pom's head is a mesh object of its own, found by its path in the model, so
        // renaming a node on that path fails the set-up here.
        engine::Transform* tuft = pc->transform().Find("RotCenter/MdlRoot/Body/Ahoge/AhogeMesh");
        ASSERT_NE(tuft, nullptr);
        tuftMesh = &tuft->gameObject();
        engine::Transform* strand = line->transform().Find("LineModelRoot");
        ASSERT_NE(strand, nullptr);
        strandAnim = strand->gameObject().GetComponent<engine::Animator>();
        ASSERT_NE(strandAnim, nullptr);
    }
    // The subscriptions go first, as their callbacks write into this fixture and their streams
    // come from objects of the stage that is closed next.
    void TearDown() override {
        _subs.Clear();
        _stage.Close();
        world = nullptr;
    }

    // Ticks the stage until pred holds and returns false when maxFrames run out, which is why
    // callers wrap it in ASSERT_TRUE. A pred may also hold checks of its own, which then run each
    // time it is asked.
    template <class P>
    bool RunUntil(P pred, int maxFrames = 600) {
        return _stage.RunUntil(pred, maxFrames);
    }
    void Frame(int n = 1) {
        for (int i = 0; i < n; ++i) world->Tick();
    }
    // Presses, runs one frame so that the game sees the press, then releases without a further
    // frame. What a test reads right after Tap is therefore the state after exactly one frame with
    // the finger down.
    void Tap(engine::Vector2 at) {
        _stage.input()->Press(1, at);
        Frame();
        _stage.input()->Release(1, at);
    }
    // Pom on the ground at x, running, then the line half pressed.
    void LineAt(float x) {
        // Pom is set just above the ground, and three frames let him settle into the run. He moves
        // on during them, so the press comes a little nearer to the target than x says.
        player->SetPosition({x, 0.001f});
        Frame(3);
        // Sounds and scores from before the press are dropped, so later counts belong to this line
        // shot alone.
        sink.Clear();
        happy.clear();
        Tap(kLineHalf);
    }
    // Counts the requests for a sound, whether it was played, silent or missing, so the result
    // does not depend on the audio asset being there. Other operations on the same id are left
    // out.
    int CountSound(const std::string& id) const {
        int n = 0;
        for (const auto& e : sink.events()) {
            if ((e.op == engine::AudioOp::Play || e.op == engine::AudioOp::Silent ||
                 e.op == engine::AudioOp::Missing) &&
                e.id == id) {
                ++n;
            }
        }
        return n;
    }
    // The tuft shows exactly when the strand does not.
    void ExpectTuftOppositeStrand() const { EXPECT_NE(tuftMesh->activeSelf(), line->isVisible()); }
    // The fixed step of one frame. Speeds in the parameters are per second, so a test multiplies
    // by this to get the change it expects per Tick.
    float dt() const { return world->clock().fixedDeltaTime(); }

    engine::RecordingAudioSink sink;  // outlives the world
    engine::ScopedLogCapture logs;
    engine::World* world = nullptr;
    Player* player = nullptr;
    GameEventDispatcher* hub = nullptr;
    PomController* pc = nullptr;
    KenobashiLine* line = nullptr;
    engine::GameObject* tuftMesh = nullptr;
    engine::Animator* strandAnim = nullptr;
    KenobashiTargetPoleOrHook* hook = nullptr;
    KenobashiTargetPoleOrHook* pole = nullptr;
    GuruGuruPole* guru = nullptr;
    DashGate* gate = nullptr;
    std::vector<int> happy;
    int swingJumps = 0;

private:
    stage_test::HeadlessStage _stage{"pom-hair-line-road"};
    // SetUp hands its address to the boot info, so it has to live until TearDown has closed the
    // stage.
    stage_test::ReadyDataRoot _dataRoot;
    engine::rx::DisposeBag _subs;
};

// Follows one hook from press to landing through the states Kenobashi, SwingJump and Normal. The
// press, the shot event, the attaching and the launch are separate moments, and the sounds and the
// strand's visibility tell them apart.
TEST_F(HairLineRoadTest, AHookStickSoundsOnceAtTheShotThenPomSwingsShorteningTheLineAndIsFlungOn) {
    const PomDefaultParamObj& param = *player->defaultParam();
    // Taken before the press, to show later that the hook adds its score without changing the fit
    // combo.
    const int combo = player->fitComboManager()->curComboNum();
    LineAt(hook->attachPos().x - 4.5f);
    ASSERT_EQ(player->state(), State::Kenobashi);
    EXPECT_EQ(CountSound("SE_GMK_Hook_Stick"), 0) << "the line leaves on the model's shot event, not on the press";
    EXPECT_FALSE(line->isVisible());
    ASSERT_TRUE(RunUntil([&] { return CountSound("SE_GMK_Hook_Stick") > 0; }, 30));
    EXPECT_TRUE(line->isVisible()) << "the shot event sends the strand";
    EXPECT_EQ(line->target(), hook);

    // The tuft check sits inside the predicate so that it is made frame by frame while the line
    // flies, not just once at the end.
    ASSERT_TRUE(RunUntil(
        [&] {
            ExpectTuftOppositeStrand();
            return player->state() == State::SwingJump;
        },
        60));
    EXPECT_EQ(CountSound("SE_GMK_Hook_Stick"), 1);
    EXPECT_EQ(happy, std::vector<int>{hook->gimmickScore()}) << "the gimmick score, once";
    EXPECT_EQ(player->fitComboManager()->curComboNum(), combo) << "the combo is not touched";
    EXPECT_EQ(CountSound("SE_GMK_Hook_Swing"), 1);
    EXPECT_EQ(strandAnim->GetCurrentStateName(0), "Swinging");

    auto* swing = static_cast<SwingJumpState*>(player->stateOf(State::SwingJump));
    const engine::Vector3 attach = hook->attachPos();
    float lastAngle = swing->swingAngleDeg();
    // Starts from the length the swing began with, so the first swing frame is already compared
    // with a real line length.
    float lastDist = swing->lineDistStart();
    int frames = 0;
    while (player->state() == State::SwingJump && frames < 120) {
        Frame();
        ++frames;
        ExpectTuftOppositeStrand();
        // On the launch frame Pom has left the swing, so the angle and length checks below no
        // longer apply to him.
        if (player->state() != State::SwingJump) break;
        const engine::Vector3 p = player->transform().position();
        const float dist = std::hypot(p.x - attach.x, p.y - attach.y);
        // The swing turns at a constant rate: the angle grows by speed times dt per frame,
        // whatever the length of the line.
        EXPECT_NEAR(swing->swingAngleDeg() - lastAngle, param.swingJumpRotAngleSpeedDeg() * dt(), 1e-3f);
        EXPECT_LT(dist, lastDist + 1e-4f) << "the line only shortens";
        lastAngle = swing->swingAngleDeg();
        lastDist = dist;
    }
    ASSERT_EQ(player->state(), State::Normal);
    EXPECT_EQ(swingJumps, 1);
    EXPECT_EQ(CountSound("SE_GMK_Hook_Jump"), 1);
    EXPECT_EQ(player->jumpStatus()->latestJumpType(), PlayerJumpStatus::JumpType::SwingJump);
    EXPECT_EQ(player->jumpStatus()->jumpCount(), 0);
    EXPECT_EQ(player->curKenobashiTarget(), nullptr);
    // Launched at the launch angle on a line of the roll length.
    const engine::Vector3 p = player->transform().position();
    // The factor is pi / 180, since the parameter is in degrees and std::sin takes radians. The
    // angle counts from straight below the hook, so at 50 degrees Pom is sin 50 = 0.766 line
    // lengths to its right.
    const float a = param.swingJumpLaunchAngleDeg() * 0.017453292f;
    EXPECT_NEAR(p.x, attach.x + std::sin(a) * param.swingJumpRollMinDist(), 0.3f);
    EXPECT_NEAR(std::hypot(p.x - attach.x, p.y - attach.y), param.swingJumpRollMinDist(), 0.3f);
    EXPECT_EQ(strandAnim->GetCurrentStateName(0), "SwingJump");
    ASSERT_TRUE(RunUntil(
        [&] {
            ExpectTuftOppositeStrand();
            return !line->isVisible();
        },
        120))
        << "the strand hides";
    EXPECT_TRUE(tuftMesh->activeSelf() || !line->isVisible());
    ASSERT_TRUE(RunUntil([&] { return player->isLanding(); }, 240));
}

// Covers a swing that starts with the launch angle already behind it: there is no arc left to run,
// so the first swing frame must launch.
TEST_F(HairLineRoadTest, ASwingBegunBeyondTheLaunchAngleLaunchesAtOnceFromTheRollDistance) {
    const PomDefaultParamObj& param = *player->defaultParam();
    // High up and right of the hook, Pom starts the swing past 50 degrees.
    const engine::Vector3 attach = hook->attachPos();
    // This offset is atan(0.9 / 1.2) = 36.9 degrees from straight down. The swing starts later,
    // when the line has attached, and the assertion on swingAngleDegStart makes sure the angle is
    // past the launch angle by then.
    player->SetPosition({attach.x + 0.9f, attach.y - 1.2f});
    Frame();
    // Taps directly instead of using LineAt, which would put Pom back on the ground.
    Tap(kLineHalf);
    ASSERT_EQ(player->state(), State::Kenobashi);
    // Waits for Kenobashi to end in whatever state follows, so that a wrong one is reported by the
    // next assertion and not as a timeout.
    ASSERT_TRUE(RunUntil([&] { return player->state() != State::Kenobashi; }, 60));
    ASSERT_EQ(player->state(), State::SwingJump);
    auto* swing = static_cast<SwingJumpState*>(player->stateOf(State::SwingJump));
    ASSERT_GT(swing->swingAngleDegStart(), param.swingJumpLaunchAngleDeg());
    Frame();
    EXPECT_EQ(player->state(), State::Normal) << "launched on the first swing frame";
    EXPECT_EQ(swingJumps, 1);
    const engine::Vector3 p = player->transform().position();
    const float a = param.swingJumpLaunchAngleDeg() * 0.017453292f;
    // Pom leaves from the launch angle at the roll distance and not from the larger angle he
    // started at, hence the same target point as in an ordinary swing.
    EXPECT_NEAR(p.x, attach.x + std::sin(a) * param.swingJumpRollMinDist(), 0.25f);
    EXPECT_NEAR(p.y, attach.y - std::cos(a) * param.swingJumpRollMinDist(), 0.25f);
}

// The parameter is the share of the arc covered: from -40 to 50 degrees, an angle of 5 gives 45 /
// 90 = 0.5. With start and launch both 50 the division would be 0 / 0, and the result has to be 1.
TEST(SwingJumpStateTest, TheSwingParameterRunsFromStartToLaunchAndIsOneWhenTheyAreEqual) {
    struct Case {
        float angle, start, launch, t;
    } cases[] = {{-40.0f, -40.0f, 50.0f, 0.0f},
                 {5.0f, -40.0f, 50.0f, 0.5f},
                 {50.0f, -40.0f, 50.0f, 1.0f},
                 {50.0f, 50.0f, 50.0f, 1.0f},
                 {50.0f, 70.0f, 50.0f, 1.0f}};
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(SwingJumpState::SwingT(c.angle, c.start, c.launch), c.t) << c.angle << " " << c.start;
    }
}

// Covers the pull to the pole and the dance after it. Pom flies towards a point left of the pole,
// yet his last step puts him on the attach point itself.
TEST_F(HairLineRoadTest, APolePullHeadsLeftOfTheAttachPointEndsOnItAndTheDanceEndDropsPomBeside) {
    const PomDefaultParamObj& param = *player->defaultParam();
    LineAt(pole->attachPos().x - 4.0f);
    ASSERT_TRUE(RunUntil([&] { return player->state() == State::NormalPole; }, 60));
    EXPECT_EQ(happy, std::vector<int>{pole->gimmickScore()});
    const engine::Vector3 attach = pole->attachPos();
    // The pull aims half a unit left of the attach point, at the same height. With the attach
    // point at x 10, Pom heads for x 9.5.
    const engine::Vector2 goal(attach.x - 0.5f, attach.y);
    engine::Vector3 last = player->transform().position();
    bool reached = false;
    for (int i = 0; i < 120 && player->state() == State::NormalPole; ++i) {
        Frame();
        ExpectTuftOppositeStrand();
        const engine::Vector3 p = player->transform().position();
        // Tested before the step checks, because the final step jumps from the path onto the
        // attach point and so has neither the usual length nor the usual direction.
        if (std::abs(p.x - attach.x) < 1e-4f && std::abs(p.y - attach.y) < 1e-4f) {
            reached = true;
            break;
        }
        const engine::Vector2 step(p.x - last.x, p.y - last.y);
        EXPECT_NEAR(step.magnitude(), param.hookShotMoveSpeed() * dt(), 1e-3f);
        // Each step points at the goal.
        const engine::Vector2 toGoal(goal.x - last.x, goal.y - last.y);
        // The cross product of the step and the way to the goal is zero when the two are parallel,
        // which shows that Pom flies straight at the goal.
        EXPECT_NEAR(step.x * toGoal.y - step.y * toGoal.x, 0.0f, 1e-3f);
        last = p;
    }
    ASSERT_TRUE(reached) << "the pull ends on the attach point itself";
    EXPECT_EQ(strandAnim->GetCurrentStateName(0), "GroundJump");
    ASSERT_TRUE(RunUntil(
        [&] {
            ExpectTuftOppositeStrand();
            return player->state() == State::Normal;
        },
        300));
    const engine::Vector3 p = player->transform().position();
    EXPECT_NEAR(p.x, attach.x + NormalPoleState::_PoleDanceMoveDistX, 0.15f);
    EXPECT_NEAR(p.y, attach.y + NormalPoleState::_PoleDanceMoveDistY, 0.15f);
    EXPECT_EQ(player->curKenobashiTarget(), nullptr);
    ASSERT_TRUE(RunUntil([&] { return !line->isVisible(); }, 120));
    EXPECT_TRUE(tuftMesh->activeSelf());
}

// Follows the circling pole from the pull through the rotation to the launch. The touch just asks
// for the launch: that frame stops the climb and goes to WaitLaunch, and the next one lets Pom go.
TEST_F(HairLineRoadTest, ACirclingPoleCarriesPomRoundUntilATouchLaunchesHimFromTheNinetyDegreePointNextFrame) {
    const GuruGuruPoleParam& gp = *guru->param();
    LineAt(guru->transform().position().x - 4.0f);
    ASSERT_TRUE(RunUntil([&] { return player->state() == State::GuruGuruPole; }, 60));
    EXPECT_EQ(happy, std::vector<int>{guru->gimmickScore()});
    auto* st = static_cast<GuruGuruPoleState*>(player->stateOf(State::GuruGuruPole));
    // The state begins before the circling does, so the test waits for Rot. A jump touch is then
    // judged in the rotation phase.
    ASSERT_TRUE(RunUntil([&] { return st->state() == GuruGuruPoleState::State::Rot; }, 120));
    // Circle a while: the line's end follows Pom's height.
    Frame(40);
    ASSERT_EQ(player->state(), State::GuruGuruPole);
    EXPECT_NEAR(guru->attachPos().y, player->transform().position().y, 1e-4f);
    // Read before the touch, because the touch stops the movement along the pole and Pom should
    // leave at about this height.
    const float y = st->polePosition().pos().y;
    Tap(kJumpHalf);
    ASSERT_EQ(player->state(), State::GuruGuruPole) << "the launch comes on the frame after the touch";
    EXPECT_EQ(st->state(), GuruGuruPoleState::State::WaitLaunch);
    EXPECT_EQ(st->polePosition().state(), GuruGuruPoleState::PolePosition::State::StopYMove);
    Frame();
    ASSERT_EQ(player->state(), State::Normal);
    const engine::Vector3 pole = guru->transform().position();
    const engine::Vector3 p = player->transform().position();
    // At 90 degrees Pom is one full radius to the right of the pole, wherever on the circle he was
    // when the touch came.
    EXPECT_NEAR(p.x, pole.x + gp.rotRadius(), 0.3f) << "the 90-degree point of the circle";
    EXPECT_NEAR(p.y, y, 0.3f);
    EXPECT_TRUE(player->isJumping());
    EXPECT_EQ(strandAnim->GetCurrentStateName(0), "GroundJump");
    ASSERT_TRUE(RunUntil(
        [&] {
            ExpectTuftOppositeStrand();
            return !line->isVisible();
        },
        120));
}

// The pole position on the stage's real circling pole, from above its top and below its bottom.
TEST_F(HairLineRoadTest, ThePolePositionWaitsAtTheTopThenClimbsDownAndIsClampedToTheBottom) {
    const GuruGuruPoleParam& gp = *guru->param();
    const float top = guru->poleTopY();
    const float bottom = guru->poleBottomY();
    using PS = GuruGuruPoleState::PolePosition::State;
    GuruGuruPoleState::PolePosition above;
    // A start two units above the top is pulled down to the top, where the climb waits for
    // waitForChangeDir before it turns downwards.
    above.Start({0.0f, top + 2.0f, 0.0f}, guru, &gp);
    EXPECT_EQ(above.state(), PS::DownWait);
    EXPECT_FLOAT_EQ(above.pos().y, top);
    EXPECT_FLOAT_EQ(above.timer(), gp.waitForChangeDir());
    const float step = 1.0f / 60.0f;
    int waited = 0;
    while (above.state() == PS::DownWait && waited < 600) {
        above.Update(step);
        ++waited;
        if (above.state() == PS::DownWait) {
            EXPECT_FLOAT_EQ(above.pos().y, top);
        }
    }
    EXPECT_EQ(above.state(), PS::Down);
    // The wait can end just on a whole step, so the measured time may differ from the parameter by
    // up to one step of 1/60 second.
    EXPECT_NEAR(waited * step, gp.waitForChangeDir(), step + 1e-4f);
    // The update that ended the wait changed the state to Down; this one is checked for a full
    // step of movement, upDownSpd times 1/60.
    above.Update(step);
    EXPECT_NEAR(above.pos().y, top - gp.upDownSpd() * step, 1e-4f);
    EXPECT_LT(above.angleDeg(), 360.0f);

    GuruGuruPoleState::PolePosition below;
    // A start below the pole is lifted to the bottom and goes up at once, with no wait as there is
    // at the top.
    below.Start({0.0f, bottom - 3.0f, 0.0f}, guru, &gp);
    EXPECT_EQ(below.state(), PS::Up);
    EXPECT_FLOAT_EQ(below.pos().y, bottom);
    below.Update(step);
    EXPECT_NEAR(below.pos().y, bottom + gp.upDownSpd() * step, 1e-4f);
}

// Follows the gate through its arm phase, the dash, the jump onto the block and the slow-down.
// Unlike the hook and poles, the press leads straight into the gate's own state, whose inner state
// tells the phases apart.
TEST_F(HairLineRoadTest, ADashGateGrabsThenDashesJumpsOntoTheBlockAndSlowsBackToTheRun) {
    const DashGateState::Param& dp = player->defaultParam()->dashGateParam();
    LineAt(gate->transform().position().x - 4.0f);
    ASSERT_EQ(player->state(), State::DashGate);
    auto* st = static_cast<DashGateState*>(player->stateOf(State::DashGate));
    EXPECT_EQ(st->state(), DashGateState::State::Kenobashi);
    EXPECT_EQ(CountSound("SE_GMK_Hook_Stick"), 1);
    EXPECT_EQ(CountSound("SE_GMK_Dash_SPDUp"), 0);
    int armFrames = 0;
    // Counts the frames of the arm phase, which must match _kenobashiTime to within one frame
    // because phases change on frame ends.
    while (st->state() == DashGateState::State::Kenobashi && armFrames < 60) {
        Frame();
        ++armFrames;
    }
    ASSERT_EQ(st->state(), DashGateState::State::Dash);
    EXPECT_NEAR(armFrames * dt(), dp._kenobashiTime, dt() + 1e-4f) << "the arms reach the gate in _kenobashiTime";
    EXPECT_EQ(CountSound("SE_GMK_Dash_SPDUp"), 1);
    EXPECT_EQ(player->attackStatus()->playerStatus(), PlayerStatus::Accel);
    EXPECT_EQ(happy, std::vector<int>{gate->gimmickScore()});
    EXPECT_FLOAT_EQ(st->dashEndPosX(), gate->transform().position().x + dp._accEndOfsX);

    // The block past the gate: Pom jumps onto its top instead of climbing it.
    bool autoJumped = false;
    // Starts at 1, the ratio of the normal run, and keeps the highest speed ratio seen. The dash
    // has to reach _dashGateSpdRatioX but not pass it by more than the tolerance.
    float peakRatio = 1.0f;
    for (int i = 0; i < 600 && player->state() == State::DashGate; ++i) {
        Frame();
        if (player->state() != State::DashGate) break;
        peakRatio = std::max(peakRatio, player->playerMove()->spdRatioX());
        if (st->isAutoJumping() && !autoJumped) {
            autoJumped = true;
            // A second hit during the jump is ignored.
            st->OnHitWall(player->bodyCollision());
            EXPECT_TRUE(st->isAutoJumping());
        }
        if (st->state() == DashGateState::State::Dash) {
            // Pom can cross the end point in the middle of a frame, so a small overrun of up to
            // 0.5 is allowed while the state still reads Dash.
            EXPECT_LT(player->position().x, st->dashEndPosX() + 0.5f) << "the slow-down starts at the dash end";
        }
        EXPECT_NE(player->state(), State::WallUp);
    }
    EXPECT_TRUE(autoJumped);
    EXPECT_NEAR(peakRatio, dp._dashGateSpdRatioX, 0.05f);
    ASSERT_TRUE(RunUntil([&] { return player->state() == State::Normal; }, 300));
    EXPECT_TRUE(player->isLanding());
    // The ratio has to be back at exactly 1, or the dash's extra speed would stay with the
    // ordinary run.
    EXPECT_FLOAT_EQ(player->playerMove()->spdRatioX(), 1.0f);
    EXPECT_NE(player->attackStatus()->playerStatus(), PlayerStatus::Accel);
}

// Boss damage in the arm phase must cancel the dash but keep the gate usable. The first part
// presses again during the slow-down, the second lets the slow-down run out.
TEST_F(HairLineRoadTest, ABossDamageInTheArmPhaseSlowsDownWithoutADashAndAGateInTheSlowDownDashesAgain) {
    LineAt(gate->transform().position().x - 5.0f);
    ASSERT_EQ(player->state(), State::DashGate);
    auto* st = static_cast<DashGateState*>(player->stateOf(State::DashGate));
    ASSERT_EQ(st->state(), DashGateState::State::Kenobashi);
    // The event is sent between two frames and the state is read without a Tick, so the change to
    // SpeedDown has to happen inside the call.
    hub->OnNextBossDamage();
    EXPECT_EQ(st->state(), DashGateState::State::SpeedDown);
    Frame(2);
    EXPECT_EQ(CountSound("SE_GMK_Dash_SPDUp"), 0) << "no dash starts";
    EXPECT_NE(player->attackStatus()->playerStatus(), PlayerStatus::Accel);
    // Still in reach of the gate, in the slow-down: the line half dashes again.
    ASSERT_EQ(player->state(), State::DashGate);
    Tap(kLineHalf);
    // The second press skips the arm phase and is in Dash after the one frame that Tap runs.
    EXPECT_EQ(st->state(), DashGateState::State::Dash);
    EXPECT_EQ(CountSound("SE_GMK_Dash_SPDUp"), 1);
    ASSERT_TRUE(RunUntil([&] { return player->state() == State::Normal; }, 600));
    EXPECT_TRUE(player->isLanding());

    // Once more, without the second press: the boss damage ends in the run.
    LineAt(gate->transform().position().x - 5.0f);
    ASSERT_EQ(player->state(), State::DashGate);
    hub->OnNextBossDamage();
    ASSERT_TRUE(RunUntil([&] { return player->state() == State::Normal; }, 300));
    EXPECT_EQ(CountSound("SE_GMK_Dash_SPDUp"), 0);
}

TEST_F(HairLineRoadTest, TheTracksCreatorMarksPomsTrackEveryIntervalUnderItsRoot) {
    engine::GameObject* o = world->CreateGameObject("Tracks");
    auto* tracks = o->AddComponent<PlayerTracksPrefabCreator>();
    // The prototype is set before the first Frame, after which the creator is expected to have
    // made its root object.
    tracks->SetProtBase("Game/Prefab/Debug/PlayerTrackMark");
    Frame();
    ASSERT_NE(tracks->root(), nullptr);
    EXPECT_EQ(tracks->root()->name(), "PlayerTracksRoot");
    Frame(120);
    const int n = tracks->root()->transform().childCount();
    ASSERT_GT(n, 3);
    for (int i = 1; i < n; ++i) {
        const engine::Vector3 a = tracks->root()->transform().GetChild(i - 1)->position();
        const engine::Vector3 b = tracks->root()->transform().GetChild(i)->position();
        const float d = std::hypot(b.x - a.x, b.y - a.y);
        // Marks can come only on frames, so a gap is at least the 0.3 interval plus what Pom runs
        // past it. The upper bound of 0.5 would catch a skipped mark, which would leave about 0.6.
        EXPECT_GE(d, 0.3f - 1e-4f);
        EXPECT_LT(d, 0.3f + 0.2f) << "one mark per interval at Pom's run speed";
    }
    const engine::Vector3 last = tracks->root()->transform().GetChild(n - 1)->position();
    EXPECT_LT(std::abs(player->position().x - last.x), 0.3f + 0.2f);
}

// The path preview over the shipped stage: a run path from every coin locator,
// and the authored coin rows lie on them.
TEST_F(HairLineRoadTest, ThePathPreviewRunsFromEveryCoinLocatorAndSnapsTheCoinRowsOntoThePaths) {
    const auto* config = engine::Resources::Load<PlayerPathConfig>(PlayerPathConfig::ASSET_PATH);
    ASSERT_NE(config, nullptr);
    std::vector<float> before;
    // Heights are matched to coins by index after the preview, which relies on both searches
    // returning the coins in the same order.
    for (ItemCoin* c : world->FindObjectsOfType<ItemCoin>()) before.push_back(c->transform().position().y);
    std::ostringstream out;
    const PlayerPathPreviewResult r = RunPlayerPathPreview(*world, *config, &out);
    const auto markers = world->FindObjectsOfType<CoinAutoLocator>();
    // One path belongs to one locator, in the same order, so the loop can compare path i with
    // marker i.
    ASSERT_EQ(r.paths.size(), markers.size());
    ASSERT_FALSE(markers.empty());
    for (std::size_t i = 0; i < markers.size(); ++i) {
        ASSERT_GT(r.paths[i].points().size(), 2u) << markers[i]->name();
        EXPECT_NEAR(r.paths[i].points().front().x, markers[i]->transform().position().x, 1e-3f);
    }
    // More than a third of the coins must snap. The division is on whole numbers, so 10 coins
    // would need at least 4. The report is printed on failure.
    EXPECT_GT(r.snapped, r.coins / 3) << out.str();
    // Rows stand 0.6 over the ground: the run path's height there, so snapping keeps them.
    int kept = 0;
    const auto coins = world->FindObjectsOfType<ItemCoin>();
    for (std::size_t i = 0; i < coins.size(); ++i) {
        // A coin counts as kept when its height changed by less than 0.02, whether or not the
        // preview snapped it.
        if (std::abs(coins[i]->transform().position().y - before[i]) < 0.02f) ++kept;
    }
    EXPECT_GT(kept, static_cast<int>(coins.size()) * 2 / 3);
    EXPECT_NE(out.str().find("coins " + std::to_string(r.coins) + " snapped "), std::string::npos);
}

// The duration is distance over speed, as 2 / 4 = 0.5 seconds. A zero speed, or a distance of zero
// or less, gives the one-frame minimum of 1/60, so the jump never has a zero or negative length.
TEST(DashGateStateTest, TheWallJumpTakesTheRunningTimeAndAtLeastOneFrame) {
    struct Case {
        float dist, spd, want;
    } cases[] = {
        {2.0f, 4.0f, 0.5f}, {2.0f, 0.0f, 1.0f / 60.0f}, {-1.0f, 4.0f, 1.0f / 60.0f}, {0.0f, 4.0f, 1.0f / 60.0f}};
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(DashGateState::AutoJumpDuration(c.dist, c.spd, 1.0f / 60.0f), c.want) << c.dist << " " << c.spd;
    }
}

// Checks the speed ratio apart from the player: a zero duration, a curve that overshoots, and the
// same curve with clamping on.
TEST(DashGateStateTest, ARatioOfZeroDurationKeepsItsStartValueAndACurveIsClampedOnlyWhenAsked) {
    DashGateState::SpdRatio r;
    r.Reset(1.0f);
    // The curve rises from 0 to 2 within its first second, so it passes 1 halfway and shows
    // whether the clamp works.
    const engine::AnimationCurve overshoot = engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 2.0f);
    // With no duration there is nothing to run: the value stays at the start, 1, and does not jump
    // to 3, and the ratio is not busy after the update.
    r.Start(1.0f, 3.0f, overshoot, 0.0f, false);
    r.Update(0.1f);
    EXPECT_FLOAT_EQ(r.value(), 1.0f);
    EXPECT_FALSE(r.isBusy());
    r.Start(1.0f, 3.0f, overshoot, 1.0f, false);
    r.Update(0.75f);
    // At 0.75 seconds the curve gives 1.5, so without the clamp the value is 1 + (3 - 1) * 1.5 =
    // 4, beyond the end value of 3.
    EXPECT_FLOAT_EQ(r.value(), 1.0f + 2.0f * 1.5f);
    r.Start(1.0f, 3.0f, overshoot, 1.0f, true);
    // With the clamp the curve's 1.5 counts as 1 and the value stops at 3. The next update brings
    // the time to 1.25, past the duration, and the ratio must hold 3 and stop being busy.
    r.Update(0.75f);
    EXPECT_FLOAT_EQ(r.value(), 3.0f);
    r.Update(0.5f);
    EXPECT_FLOAT_EQ(r.value(), 3.0f);
    EXPECT_FALSE(r.isBusy());
}

}  // namespace
