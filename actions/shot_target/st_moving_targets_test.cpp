// Moving and special configurable shot targets and their controllers, placed in
// the player road stage with the real Pom running and the real stage managers.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "actions/kedama_shot/delegate_kedama_collider.h"
#include "actions/shot_target/shot_target_elephant_takibi_controller.h"
#include "actions/shot_target/shot_target_flying_squirrel_controller.h"
#include "actions/shot_target/shot_target_hippo_text_setter.h"
#include "actions/shot_target/shot_target_horse_controller.h"
#include "actions/shot_target/shot_target_makoto_race_lap_controller.h"
#include "actions/shot_target/shot_target_sloth_controller.h"
#include "actions/shot_target/st_common.h"
#include "actions/shot_target/st_fit_slot.h"
#include "actions/shot_target/st_fit_slot_dram.h"
#include "actions/shot_target/st_fit_slot_param.h"
#include "actions/shot_target/st_salary_kago_before.h"
#include "actions/shot_target/st_state_base_move_and_jump.h"
#include "actions/shot_target/st_state_base_move_lap_with_param.h"
#include "actions/shot_target/st_state_base_move_parallel_fit_toggle.h"
#include "actions/shot_target/st_state_base_random.h"
#include "actions/shot_target/st_state_machine_common.h"
#include "engine/anim/animator.h"
#include "engine/assets/object_template.h"
#include "engine/core/log.h"
#include "engine/ui/text.h"
#include "player/player_move.h"
#include "stage/hazard/takibi_manager.h"
#include "tests/player_run/player_road_stage.h"

namespace {

using FitState = ST_Common::FitState;
using engine::Json;

// MakeShipped appends a bare asset name to this, while ElephantWithItsBonfire appends a file name
// with its extension.
constexpr const char* kPrefab = "Game/Prefab/Stage/ShotTarget/";

// A target whose Before state (key 1) is `type` with `fields`, plus a Success state.
Json Target(const std::string& type, Json fields, Json beforeComponents = Json::array(), Json extra = Json::array()) {
    // References in this data are made by id. The template itself uses 1, 2, 10, 11 and 20, so
    // anything passed in extra needs other ids; the tests below take 30 and 31.
    Json before = {{"name", "Before"}, {"id", 10}, {"children", Json::array({{{"name", "Model"}, {"id", 11}}})}};
    // The state goes in after the components passed by the caller, so a Rigidbody2D or PathTween
    // stands ahead of the state that works with it. The list is copied into the object on the next
    // line, so the push has to come first.
    beforeComponents.push_back({{"type", type}, {"fields", fields}});
    before["components"] = beforeComponents;
    Json success = {{"name", "Success"},
                    {"id", 20},
                    {"components", Json::array({{{"type", "ST_StateBase"},
                                                 {"fields", {{"_isFitSuccessTarget", false}}}}})}};
    // The dictionary ties state key 1 to object 10 and key 2 to object 20, the ids given to Before
    // and Success above. Changing an id in one place only would break the link.
    Json machine = {{"name", "StateMachine"},
                    {"id", 2},
                    {"components", Json::array({{{"type", "ST_StateMachine_Common"},
                                                 {"fields", {{"_stStateDictionary", Json::array({{{"key", 1}, {"value", 10}},
                                                                                                 {{"key", 2}, {"value", 20}}})}}}}})},
                    {"children", Json::array({before, success})}};
    Json children = Json::array({machine});
    for (auto& e : extra) children.push_back(e);
    return {{"name", "Target"},
            {"tag", "ShotTarget"},
            {"id", 1},
            {"components", Json::array({{{"type", "ST_Common"}, {"fields", {{"_stStateMachine", 2}}}}})},
            {"children", children}};
}

// Every test starts with a run under way, so each Frame() also moves Pom on. Tests that need him
// at a certain X place him themselves, and expected positions have to count the frame that Make
// and MakeShipped already ran.
class MovingTargetsRoadTest : public player_run_test::PlayerRoadStageTest {
protected:
    void SetUp() override {
        PlayerRoadStageTest::SetUp();
        ASSERT_TRUE(StartRun(false));
    }
    // Runs one frame before returning, so the caller gets a target that has already updated once.
    // At a speed of 24 and 60 frames a second it is already 0.4 units from where it was placed,
    // unless a bound stopped it.
    engine::GameObject* Make(Json j, engine::Vector3 pos) {
        const engine::ObjectTemplate t = engine::ObjectTemplate::FromJson(std::move(j), "test");
        engine::GameObject* o = engine::Instantiate(t, pos, engine::Quaternion::identity());
        Frame();
        return o;
    }
    engine::GameObject* MakeShipped(const std::string& name, engine::Vector3 pos) {
        const auto* t = engine::Resources::Load<engine::ObjectTemplate>(kPrefab + name);
        EXPECT_NE(t, nullptr) << name;
        // EXPECT_NE records the failure but does not leave the function, so this return keeps the
        // null template from being dereferenced. Callers get null and should stop with an ASSERT.
        if (t == nullptr) return nullptr;
        engine::GameObject* o = engine::Instantiate(*t, pos, engine::Quaternion::identity());
        Frame();
        return o;
    }
    // Returns the base type. Tests that cast the result down rely on having put exactly that state
    // type into the target's data.
    static ST_StateBase* Before(engine::GameObject* root) {
        return root->GetComponentInChildren<ST_Common>(true)->stateMachine()->GetState(FitState::Before);
    }
    static float X(const ST_StateBase* s) { return s->transform().position().x; }
    // The amount is read before the hit, so the result is what the target was worth beforehand,
    // whatever the hit changes.
    static int Fit(ST_Common* t) {
        ShotTargetBase::OnHitEffectInfo info;
        const int amount = t->happyAmount();
        t->OnHitBullet(info);
        return amount;
    }
};

TEST_F(MovingTargetsRoadTest, StraightLinesAcceleratedAndAsPhysicsBodies) {
    // Set speed 0, accelerating 1: the straight line never moves, the physics body does from its first frame.
    engine::GameObject* still = Make(Target("ST_StateBase_MoveSimple", {{"_isMove", true}, {"_moveSpeed", 0}, {"_accelerate", 1}}),
                                     {40, 10, 0});
    engine::GameObject* body = Make(Target("ST_StateBase_MoveRigidBody",
                                           {{"_isMove", true}, {"_moveSpeed", 0}, {"_accelerate", 1}, {"_isFieldInfluence", false}},
                                           Json::array({{{"type", "Rigidbody2D"}, {"fields", {{"_bodyType", 1}}}}})),
                                    {50, 10, 0});
    // Speed 2, accelerating -1: forward for 2 s, then back.
    engine::GameObject* back = Make(Target("ST_StateBase_MoveSimple", {{"_isMove", true}, {"_moveSpeed", 2}, {"_accelerate", -1}}),
                                    {60, 10, 0});
    ST_StateBase* s = Before(still);
    ST_StateBase* b = Before(body);
    ST_StateBase* r = Before(back);
    const float bodyStart = 50.0f;
    // Make has already run one frame, and that single step must have carried the body past its
    // start.
    EXPECT_GT(X(b), bodyStart);  // it moved in the frame it was placed in
    std::vector<float> xs;
    // 240 frames are 4 seconds. The third target follows 60 + 2t - t²/2, which gives 62 at 2
    // seconds and 60 again at 4, so the loop covers the way out and the whole way back.
    for (int i = 0; i < 240; ++i) {
        Frame();
        xs.push_back(X(r));
    }
    EXPECT_FLOAT_EQ(X(s), 40.0f);
    EXPECT_GT(X(b), bodyStart + 1.0f);
    // Index i holds the position after i + 1 recorded frames, hence the + 1 when the index is
    // turned into seconds. The tolerance of 0.05 s is three frames, which also covers the frame
    // run by Make.
    const auto peak = std::max_element(xs.begin(), xs.end()) - xs.begin();
    EXPECT_NEAR(static_cast<float>(peak + 1) / 60.0f, 2.0f, 0.05f);  // turns after 2 s
    EXPECT_NEAR(xs[peak], 62.0f, 0.05f);                                // 2 units forward
    // The target should be back near 60 by now, about 2 below its peak, so a margin of 1.5 leaves
    // room for the error of stepping frame by frame.
    EXPECT_LT(xs.back(), xs[peak] - 1.5f);                              // and back again
}

TEST_F(MovingTargetsRoadTest, JumperFirstJumpsAfterItsIntervalThenEveryIntervalFromTheLast) {
    // This child shows whether the event call stored in the scene data runs. It starts active, and
    // the call in _onJump refers to it by id 30 and switches it off.
    Json flag = {{"name", "JumpFlag"}, {"id", 30}};
    engine::GameObject* root =
        Make(Target("ST_StateBase_MoveAndJump",
                    {{"_isMove", true}, {"_moveSpeed", 1}, {"_jumpInterval", 2}, {"_isFieldInfluence", false},
                     {"_onJump", {{"_calls", Json::array({{{"_target", 30}, {"_call", "SetActive"}, {"_flag", false}}})}}}},
                    Json::array({{{"type", "Rigidbody2D"}, {"fields", {{"_bodyType", 1}}}}}), Json::array({flag})),
             {40, 10, 0});
    auto* jumper = static_cast<ST_StateBase_MoveAndJump*>(Before(root));
    std::vector<float> jumps;
    // Stores the state's own move time at each jump, so the checks below measure intervals on the
    // clock of the state and not by counting frames.
    jumper->onJump().AddListener([&] { jumps.push_back(jumper->moveTime()); });
    // The listener was added after the first frame; the jumps counted below all come later.
    engine::GameObject* jumpFlag = root->transform().Find("JumpFlag") ? &root->transform().Find("JumpFlag")->gameObject() : nullptr;
    ASSERT_NE(jumpFlag, nullptr);
    // Still active after the first frame, which shows that no jump happens on entering the state.
    EXPECT_TRUE(jumpFlag->activeSelf());
    // Each interval runs slightly over 2 seconds because a jump waits for a whole frame. Three
    // jumps therefore end just after 6 seconds, and 7 seconds leave room for them.
    Frame(7 * 60);
    ASSERT_GE(jumps.size(), 3u);
    // The jump comes in the first frame after 2 seconds have passed, so it can be late by up to
    // one frame. The limit of one and a half frames, 2.025 s, adds slack for rounding.
    EXPECT_GT(jumps[0], 2.0f);
    EXPECT_LT(jumps[0], 2.0f + 1.5f / 60.0f);
    // Measured from the previous jump and not from multiples of 2, because each jump's lateness
    // carries over into the next: roughly 2.02, 4.03, 6.05.
    for (std::size_t i = 1; i < jumps.size(); ++i) {
        EXPECT_GT(jumps[i] - jumps[i - 1], 2.0f);
        EXPECT_LT(jumps[i] - jumps[i - 1], 2.0f + 1.5f / 60.0f);
    }
    EXPECT_FALSE(jumpFlag->activeSelf());  // the scene data's call ran too
}

TEST_F(MovingTargetsRoadTest, PathStateRestartsFromThePathsStartOnEachEntry) {
    // The path has one point 4 units along X and takes 2 seconds. One second in, the state should
    // be halfway, at 40 + 2 = 42.
    engine::GameObject* root = Make(Target("ST_StateBase_MoveGlide", {{"_isMove", true}},
                                           Json::array({{{"type", "PathTween"},
                                                         {"fields", {{"_points", Json::array({{4, 0, 0}})}, {"_duration", 2.0}}}}})),
                                    {40, 10, 0});
    auto* target = root->GetComponent<ST_Common>();
    ST_StateBase* glide = Before(root);
    Frame(60);
    EXPECT_NEAR(X(glide), 42.0f, 0.2f);
    // Leaving for Success and coming back is what makes this a new entry. Without the detour the
    // check would only see the first pass continuing.
    target->SetStateForce(FitState::Success);
    Frame(10);
    target->SetStateForce(FitState::Before);
    Frame();
    // From the path's start again (the target's origin followed the state it handed over to).
    EXPECT_NEAR(glide->transform().localPosition().x, 0.0f, 0.1f);
    // A full duration of 120 frames brings the restarted path to its end. The position is compared
    // locally because the target's origin has moved since the first pass.
    Frame(120);
    EXPECT_NEAR(glide->transform().localPosition().x, 4.0f, 0.01f);
    EXPECT_FALSE(glide->Move());  // ended: no more moves
}

TEST_F(MovingTargetsRoadTest, LapsTurnAtTheirBounds) {
    // Bounds 0 and 10 (from the root at 40: 40 and 50); a step of 0.4 from 49.9 would reach 50.3.
    Json first = {{"name", "First"}, {"id", 30}, {"transform", {{"position", {0, 0, 0}}}}};
    // The two markers hang under the root beside the state machine, so they stay put while the
    // Before object moves between them.
    Json turn = {{"name", "Turn"}, {"id", 31}, {"transform", {{"position", {10, 0, 0}}}}};
    Json lap = Target("ST_StateBase_MoveLap", {{"_isMove", true}, {"_moveSpeed", 24}, {"_firstPosition", 30}, {"_turnPosition", 31}},
                      Json::array(), Json::array({first, turn}));
    // Reaches the Before object, the first child of the state machine, and starts it 0.1 short of
    // the right bound. The first step must then cross the bound.
    lap["children"][0]["children"][0]["transform"] = {{"position", {9.9, 0, 0}}};
    engine::GameObject* root = Make(lap, {40, 10, 0});
    ST_StateBase* s = Before(root);
    // Placed in the frame above: 49.9 + 0.4 stands at 50, then moves left.
    EXPECT_FLOAT_EQ(X(s), 50.0f);
    Frame();
    // One step of 24 / 60 = 0.4 back from 50. The bound stops the overshoot and does not reflect
    // it: a reflected first step would have ended at 49.7.
    EXPECT_NEAR(X(s), 49.6f, 1e-4f);

    // By parameter without an asset: left first from 20 (relative to the root), turning at -5 and +5.
    struct Case {
        float x;
    };
    // One start on each side of world zero shows that the bounds are taken from the place of the
    // target: 15 and 25 for the first, -25 and -15 for the second.
    for (const Case c : {Case{20.0f}, Case{-20.0f}}) {
        SCOPED_TRACE(c.x);
        engine::GameObject* r = Make(Target("ST_StateBase_MoveLapWithParam", {{"_isMove", true}}), {c.x, 10, 0});
        auto* l = static_cast<ST_StateBase_MoveLapWithParam*>(Before(r));
        // False stands for moving left, as the first step checked below confirms.
        EXPECT_FALSE(l->moveDir());
        EXPECT_FLOAT_EQ(l->turnLeftPosX(), c.x - 5.0f);
        EXPECT_FLOAT_EQ(l->turnRightPosX(), c.x + 5.0f);
        float lo = X(l), hi = X(l);
        EXPECT_LT(X(l), c.x);  // moved left in its first frame
        // To touch both bounds, the target must go 5 units left and then 10 right within these 200
        // frames, an average of about 4.5 units a second.
        for (int i = 0; i < 200; ++i) {
            Frame();
            lo = std::min(lo, X(l));
            hi = std::max(hi, X(l));
        }
        // Equality, not nearness, is expected because the turn places the target on the bound
        // itself. Passing it by part of a step would fail here.
        EXPECT_FLOAT_EQ(lo, c.x - 5.0f);
        EXPECT_FLOAT_EQ(hi, c.x + 5.0f);
    }
}

TEST_F(MovingTargetsRoadTest, ParallelFollowsPomAndTheToggleFollowsTheParalleledLength) {
    // Begins at X 10 (Pom's begin 9), ends at X 20 (Pom's end 19); `_isSpeedInfluence` off.
    engine::GameObject* root = Make(Target("ST_StateBase_MoveParallelFitToggle",
                                           {{"_isMove", true}, {"_beginLocalX", 0}, {"_endLocalX", 10}, {"_interval", 2},
                                            {"_initEnable", true}}),
                                    {10, 10, 0});
    auto* toggle = static_cast<ST_StateBase_MoveParallelFitToggle*>(Before(root));
    int enables = 0, disables = 0;
    toggle->onToggleEnable().AddListener([&] { ++enables; });
    toggle->onToggleDisable().AddListener([&] { ++disables; });
    struct Case {
        float pom, x;
    };
    // Pom at 9 puts the target at its begin, 10. At 7 he is 2 short of his begin and the target 4
    // short of its own; at 22 he is 3 past his end and the target 9 past its own. Outside the
    // parallel stretch the target is thus further off than Pom.
    for (const Case c : {Case{7, 6}, Case{9, 10}, Case{22, 29}}) {
        player->SetPosition({c.pom, 0.001f});
        ASSERT_TRUE(toggle->Move());
        EXPECT_FLOAT_EQ(X(toggle), c.x) << "Pom at " << c.pom;
    }
    struct Length {
        float length;
        bool enabled;
    };
    // With an interval of 2 and the toggle first on, lengths from 0 to 2 are on, 2 to 4 off and 4
    // to 6 on again. The values keep clear of exact multiples of 2. The last two lie before the
    // stretch and past its 10 units, and both expect on.
    const Length lengths[] = {{0.5f, true}, {1.9f, true}, {2.1f, false}, {3.9f, false},
                              {4.1f, true}, {5.9f, true}, {-3.0f, true}, {12.0f, true}};
    for (const Length l : lengths) {
        player->SetPosition({9.0f + l.length, 0.001f});
        // Move and Update are called by hand, because a whole frame would let Pom run on and
        // change the length under test.
        toggle->Move();
        toggle->Update();
        EXPECT_EQ(toggle->isEnable(), l.enabled) << "paralleled " << l.length;
    }
    // The lengths above switch off once between 1.9 and 2.1 and on again between 3.9 and 4.1, so
    // each event must have fired.
    EXPECT_GE(enables, 1);
    EXPECT_GE(disables, 1);
}

TEST_F(MovingTargetsRoadTest, FitSlotDropsCoinsOnceForALineUpAndNothingOtherwise) {
    engine::GameObject* root = MakeShipped("ST_FitSlot", {40, 10, 0});
    ASSERT_NE(root, nullptr);
    auto* target = root->GetComponent<ST_Common>();
    auto* slot = root->GetComponentInChildren<ST_FitSlot>(true);
    ASSERT_NE(slot, nullptr);
    ASSERT_NE(slot->param(), nullptr);
    std::vector<ST_FitSlotDram*> drums = root->GetComponentsInChildren<ST_FitSlotDram>(true);
    ASSERT_EQ(drums.size(), 3u);
    // Coins become children of the slot, so the difference in child count is the number dropped.
    // Whatever else hangs under the slot cancels out.
    const auto coins = [&] { return slot->transform().childCount(); };
    bool sawBingo = false, sawMiss = false;
    // Pictures are drawn at random, so rounds repeat until both a line-up and a miss have come up.
    // If 60 rounds bring only one of them, the checks after the loop fail.
    for (int round = 0; round < 60 && !(sawBingo && sawMiss); ++round) {
        const int before = coins();
        target->Relocate();  // hides the drums: they reel
        // The slot has to see the drums hidden for a frame, as that is when it reels them. Going
        // straight on to Success would leave the old pictures standing, and nothing would be drawn
        // or dropped.
        Frame();
        for (ST_FitSlotDram* d : drums) EXPECT_FALSE(d->isStop());
        target->SetStateForce(FitState::Success);  // shows them: all stand in one frame
        Frame();
        std::vector<int> ids;
        for (ST_FitSlotDram* d : drums) {
            ASSERT_TRUE(d->isStop());
            ids.push_back(*d->pictureID());
            EXPECT_NE(d->pictureGO(), nullptr);
        }
        const bool bingo = ids[0] == ids[1] && ids[1] == ids[2];
        // The expected count comes from the slot's own data, so changing how many coins a picture
        // gives does not break this part.
        const int expected = bingo ? static_cast<int>(slot->param()->GetPicture(ids[0])->_kaneeTemplates.size()) : 0;
        EXPECT_EQ(coins() - before, expected);
        Frame(3);
        EXPECT_EQ(coins() - before, expected);  // a line-up drops once
        (bingo ? sawBingo : sawMiss) = true;
    }
    EXPECT_TRUE(sawBingo);
    EXPECT_TRUE(sawMiss);

    // One drum: every time it stands, its picture's coins drop.
    engine::GameObject* single = MakeShipped("ST_FitSlotSingle", {60, 10, 0});
    ASSERT_NE(single, nullptr);
    auto* one = single->GetComponentInChildren<ST_FitSlot>(true);
    // A single drum lines up with itself each time. The picture is still drawn at random, so a
    // fixed count of 3 holds only while each picture of this asset lists three coins.
    for (int round = 0; round < 3; ++round) {
        const int before = one->transform().childCount();
        single->GetComponent<ST_Common>()->Relocate();
        Frame();
        single->GetComponent<ST_Common>()->SetStateForce(FitState::Success);
        Frame(2);
        EXPECT_EQ(one->transform().childCount() - before, 3);
    }
}

TEST_F(MovingTargetsRoadTest, RandomModelShowsOneModelAndPopsUpAtItsAnchor) {
    engine::GameObject* root = MakeShipped("ST_RandomModel", {40, 10, 0});
    ASSERT_NE(root, nullptr);
    auto* target = root->GetComponent<ST_Common>();
    auto* random = static_cast<ST_StateBase_Random*>(target->stateMachine()->GetState(FitState::Success));
    ASSERT_EQ(random->targets().size(), 3u);
    std::vector<int> seen(3, 0);
    // If the three models are equally likely, the chance that one never appears in 30 draws is
    // about 3 × (2/3)^30, or 1 in 64,000, so the final check should hardly ever fail by chance.
    for (int i = 0; i < 30; ++i) {
        // Brings the target back so it can be hit again in the next round.
        target->Relocate();
        Frame();
        ShotTargetBase::OnHitEffectInfo info;
        target->OnHitBullet(info);
        // Counts the active models across the whole list, so a model left over from the previous
        // round would show up as a second one.
        int shown = 0;
        for (const auto& t : random->targets()) shown += t.mdlObj.Get()->activeSelf() ? 1 : 0;
        EXPECT_EQ(shown, 1);
        const auto& chosen = random->targets()[random->activeIdx()];
        EXPECT_TRUE(chosen.mdlObj.Get()->activeSelf());
        // The hit must hand back the anchors of the model that was chosen. Comparing addresses
        // tells them apart even if two anchors share a position.
        EXPECT_EQ(info.fitTextPos, &chosen.fitTextPos.Get()->transform());
        EXPECT_EQ(info.fitEffectPos, &chosen.fitParticlePos.Get()->transform());
        ++seen[random->activeIdx()];
    }
    for (int n : seen) EXPECT_GT(n, 0);
}

TEST_F(MovingTargetsRoadTest, BasketStaysClosedUntilPomCatchesUpRunsAheadThenOpens) {
    PlacePom(25.0f);  // past the road's pit
    // Ahead of Pom, the basket waits (Impossible) until he is 8 behind, then runs at 1 unit/s.
    const float start = player->transform().position().x + 30.0f;
    engine::GameObject* root = MakeShipped("ST_SalaryKago", {start, 0, 0});
    ASSERT_NE(root, nullptr);
    auto* target = root->GetComponent<ST_Common>();
    auto* basket = static_cast<ST_SalaryKagoBefore*>(target->stateMachine()->GetState(FitState::Before));
    // Find gives null when the path is missing, so the object is taken only after a check. The
    // ASSERT below then ends the test.
    engine::GameObject* closed = root->transform().Find("StateMachine/Before/BasketClosed") != nullptr
                                     ? &root->transform().Find("StateMachine/Before/BasketClosed")->gameObject()
                                     : nullptr;
    ASSERT_NE(closed, nullptr);
    ASSERT_TRUE(RunUntil([&] { return target->activeStateKey() == FitState::Before; }, 900));
    EXPECT_EQ(basket->state(), ST_SalaryKagoBefore::State::Encount);
    EXPECT_TRUE(target->fitFailureCollider()->gameObject().activeSelf());  // kedamas are stopped
    ASSERT_TRUE(RunUntil([&] { return basket->state() == ST_SalaryKagoBefore::State::Parallel; }, 900));
    // The length to run beside Pom is drawn anew for each basket, so only its range can be checked
    // here. The drawn value is reused below to judge when the basket opens.
    EXPECT_GE(basket->randomParallelLength(), 4.0f);
    EXPECT_LE(basket->randomParallelLength(), 8.0f);
    EXPECT_TRUE(closed->activeSelf());
    EXPECT_TRUE(target->fitFailureCollider()->gameObject().activeSelf());
    Frame();
    // While running in parallel, the basket keeps about 3 units ahead of Pom.
    EXPECT_NEAR(X(basket), player->transform().position().x + 3.0f, 0.2f);
    ASSERT_TRUE(RunUntil([&] { return basket->state() == ST_SalaryKagoBefore::State::OpenBasket; }, 900));
    const float ran = X(basket) - basket->parallelBeginX();
    // The basket opens in the first frame in which it has run the drawn length. It may overshoot
    // by part of a step, which the margin of 0.3 allows for.
    EXPECT_GE(ran, basket->randomParallelLength());
    EXPECT_LT(ran, basket->randomParallelLength() + 0.3f);
    EXPECT_FALSE(closed->activeSelf());
    // The collider that stopped the kedamas goes off together with the closed basket, so from here
    // on shots can get through.
    EXPECT_FALSE(target->fitFailureCollider()->gameObject().activeSelf());
    const float opened = X(basket);
    Frame(30);
    EXPECT_FLOAT_EQ(X(basket), opened);  // stays where it opened
}

TEST_F(MovingTargetsRoadTest, SlothLandsBadlyUnlessFittedDuringTheFall) {
    // Both passes place a sloth at the same spot, and the first is not removed. All lookups start
    // from the pass's own root, so the two do not mix.
    for (const bool fitted : {false, true}) {
        SCOPED_TRACE(fitted ? "fitted" : "not fitted");
        engine::GameObject* root = MakeShipped("ST_Sloth", {40, 10, 0});
        ASSERT_NE(root, nullptr);
        auto* sloth = root->GetComponent<ShotTargetSlothController>();
        auto* target = root->GetComponentInChildren<ST_Common>(true);
        auto* fall = root->transform().Find("FallingSloth")->gameObject().GetComponent<engine::Animator>();
        auto* trampoline = root->transform().Find("Trampoline")->gameObject().GetComponent<engine::Animator>();
        // The falling sloth remains hidden until the target enters Before.
        EXPECT_FALSE(fall->gameObject().activeSelf());
        target->SetStateForce(FitState::Before);
        Frame(2);
        EXPECT_EQ(sloth->nowState(), ShotTargetSlothController::SLOTH_STATE::FALL);
        EXPECT_TRUE(fall->gameObject().activeSelf());
        EXPECT_EQ(fall->GetCurrentStateName(0), "fall");
        // Half a second into the fall, so that the fit arrives while the sloth is in the air.
        Frame(30);
        if (fitted) Fit(target);
        // Both outcomes end in ELSE, so this state alone does not tell a good landing from a bad
        // one. The animator and target states checked below do.
        ASSERT_TRUE(RunUntil([&] { return sloth->nowState() == ShotTargetSlothController::SLOTH_STATE::ELSE; }, 200));
        Frame();
        if (fitted) {
            EXPECT_EQ(fall->GetCurrentStateName(0), "jump");
            EXPECT_EQ(trampoline->GetCurrentStateName(0), "on");
            EXPECT_EQ(target->activeStateKey(), FitState::Success);
        } else {
            EXPECT_EQ(fall->GetCurrentStateName(0), "mistake_idle");
            EXPECT_EQ(target->activeStateKey(), FitState::Failure);
        }
    }
}

TEST_F(MovingTargetsRoadTest, PaddockHorsesAndZebras) {
    {  // all horses fitted: the best idle, and the zebras count as fitted
        engine::GameObject* root = MakeShipped("ST_Paddock", {40, 10, 0});
        ASSERT_NE(root, nullptr);
        auto* paddock = root->GetComponent<ShotTargetHorseController>();
        ASSERT_EQ(paddock->horseCount(), 2);
        ASSERT_EQ(paddock->zebraCount(), 1);
        Fit(root->transform().Find("horse_01/horse_01_target")->gameObject().GetComponent<ST_Common>());
        Frame();
        // One of two horses is not enough; the zebras react only once the last horse is fitted.
        EXPECT_FALSE(paddock->isActionZebras());
        Fit(root->transform().Find("horse_02/horse_02_target")->gameObject().GetComponent<ST_Common>());
        Frame(2);
        EXPECT_TRUE(paddock->isActionZebras());
        for (const char* h : {"horse_01/FT_horse_fit", "horse_02/FT_horse_fit"}) {
            EXPECT_EQ(root->transform().Find(h)->gameObject().GetComponent<engine::Animator>()->GetCurrentStateName(0),
                      "idle_02");
        }
        // Nobody shot the zebra. Its Success comes from the paddock reacting to the horses.
        EXPECT_EQ(root->transform().Find("zebra_01/zebra_01_target")->gameObject().GetComponent<ST_Common>()->activeStateKey(),
                  FitState::Success);
    }
    {  // a zebra fitted first: every zebra fails, later horse fits change nothing
        // A new paddock, because the first has already reached its result. It stands 20 units away
        // from the first.
        engine::GameObject* root = MakeShipped("ST_Paddock", {60, 10, 0});
        auto* zebra = root->transform().Find("zebra_01/zebra_01_target")->gameObject().GetComponent<ST_Common>();
        zebra->OnHitFailure();  // the kedama stopped by its failure box
        Frame(2);
        EXPECT_EQ(zebra->activeStateKey(), FitState::Failure);
        Fit(root->transform().Find("horse_01/horse_01_target")->gameObject().GetComponent<ST_Common>());
        Fit(root->transform().Find("horse_02/horse_02_target")->gameObject().GetComponent<ST_Common>());
        Frame(2);
        EXPECT_EQ(zebra->activeStateKey(), FitState::Failure);
        // Both horses were fitted here too, yet they keep the plain idle_01 and do not get the
        // idle_02 of the first case, since the zebra had already failed.
        EXPECT_EQ(root->transform().Find("horse_01/FT_horse_fit")->gameObject().GetComponent<engine::Animator>()->GetCurrentStateName(0),
                  "idle_01");
    }
}

// The shipped bonfire as a child of the shipped elephant, its ids moved past the elephant's.
Json ElephantWithItsBonfire() {
    Json j = Json::parse(stage_test::ShippedAsset(std::string(kPrefab) + "ST_Elephant.json"));
    Json fire = Json::parse(stage_test::ShippedAsset("Game/Prefab/Stage/Gimmick/Takibi.json"));
    constexpr int kShift = 500;
    const std::vector<std::string> refs = {"_takibis", "_fireOn", "_fireOff", "_onalaZone", "_damageZone", "_mdlRoot"};
    // Held in a std::function so that the lambda can call itself for the children at each depth.
    std::function<void(Json&)> shift = [&](Json& o) {
        if (o.contains("id")) o["id"] = o["id"].get<int>() + kShift;
        for (Json& c : o.value("components", Json::array())) {
            if (c.contains("id")) c["id"] = c["id"].get<int>() + kShift;
            if (!c.contains("fields")) continue;
            for (const std::string& k : refs) {
                Json& f = c["fields"];
                if (!f.contains(k)) continue;
                if (f[k].is_array()) {
                    for (Json& v : f[k]) v = v.get<int>() + kShift;
                } else {
                    f[k] = f[k].get<int>() + kShift;
                }
            }
        }
        if (o.contains("children")) {
            for (Json& ch : o["children"]) shift(ch);
        }
    };
    shift(fire);
    fire["transform"] = {{"position", {4, 0, -5}}};  // on Pom's road beside the elephant
    // The child is copied into the elephant here, so later changes to fire would not reach it. The
    // placing above must come first.
    j["children"].push_back(fire);
    // Uses the root id of the bonfire after the shift, so the list names the object as it now
    // stands in the tree. This needs the controller to be the first component of the elephant's
    // root.
    j["components"][0]["fields"]["_takibiList"] = Json::array({fire["id"]});
    return j;
}

TEST_F(MovingTargetsRoadTest, ElephantPutsTheFiresOutOncePerRelocationCycle) {
    std::vector<std::string> out;
    // Clears the sink even when an ASSERT leaves the test early. Since reset is declared after
    // out, it is destroyed first, and the sink is gone before the vector it writes to.
    struct SinkReset {
        ~SinkReset() { engine::Trace::SetSink(nullptr); }
    } reset;
    // Keeps only the lines that report a fire going out, so the size of out counts how often that
    // happened.
    engine::Trace::SetSink([&](std::string_view line) {
        if (line.find(" fire out") != std::string_view::npos) out.emplace_back(line);
    });
    engine::GameObject* root = Make(ElephantWithItsBonfire(), {40, 10, 0});
    ASSERT_NE(root, nullptr);
    auto* elephant = root->GetComponent<ShotTargetElephantTakibiController>();
    auto* target = root->GetComponentInChildren<ST_Common>(true);
    auto* fire = root->GetComponentInChildren<TakibiManager>(true);
    ASSERT_NE(elephant, nullptr);
    ASSERT_NE(target, nullptr);
    ASSERT_NE(fire, nullptr);
    Frame(3);
    EXPECT_FALSE(fire->isDeleteFire());
    Fit(target);
    Frame();
    // Puts the target back to Before without relocating the elephant, so the second fit falls in
    // the same cycle. The count below must still be 1.
    target->SetStateForce(FitState::Before);
    Fit(target);
    Frame(3);
    EXPECT_TRUE(fire->isDeleteFire());
    EXPECT_TRUE(elephant->isDeleteFire());
    EXPECT_EQ(out.size(), 1u);
    // A new cycle lights the fire again; the elephant, still fitted, puts it out again.
    fire->Relocate();
    elephant->Relocate();
    // Relocating lights the fire at once, and it is still burning here because the elephant acts
    // only in the next frame.
    EXPECT_FALSE(fire->isDeleteFire());
    Frame();
    EXPECT_TRUE(fire->isDeleteFire());
    EXPECT_EQ(out.size(), 2u);
}

TEST_F(MovingTargetsRoadTest, SquirrelWakesWhenPomPassesItsBorder) {
    PlacePom(25.0f);  // past the road's pit
    const float x = player->transform().position().x + 20.0f;
    engine::GameObject* root = MakeShipped("ST_FlyingSquirrel", {x, 2, 0});
    ASSERT_NE(root, nullptr);
    auto* squirrel = root->GetComponent<ShotTargetFlyingSquirrelController>();
    auto* target = root->GetComponentInChildren<ST_Common>(true);
    float lastPom = 0.0f, lastBorder = 0.0f;
    // While the squirrel sleeps, each check stores Pom's position and the border. When it wakes,
    // the stored pair is from the check before. Were it awake at the very first check, both would
    // still be 0 and the comparison below would fail.
    ASSERT_TRUE(RunUntil(
        [&] {
            if (target->activeStateKey() == FitState::Before) return true;
            lastPom = player->transform().position().x;
            lastBorder = squirrel->borderX();
            return false;
        },
        900));
    EXPECT_LT(lastPom, lastBorder);  // a frame earlier Pom had not reached it
    EXPECT_GE(player->transform().position().x, squirrel->borderX() - 0.2f);
}

TEST_F(MovingTargetsRoadTest, LapRunnerStaysWithinItsLapAndOnlyRunsWhileBefore) {
    engine::GameObject* root = MakeShipped("ST_LapRunner", {40, 10, 0});
    ASSERT_NE(root, nullptr);
    auto* target = root->GetComponentInChildren<ST_Common>(true);
    engine::Transform* runner = root->transform().Find("Runner");
    // Start values far outside the lap, so the first frame replaces both.
    float lo = 1e9f, hi = -1e9f;
    for (int i = 0; i < 300; ++i) {
        Frame();
        lo = std::min(lo, runner->position().x);
        hi = std::max(hi, runner->position().x);
    }
    // The lap reaches 1.5 to either side of the root at 40. Both ends must be met exactly within
    // the 300 frames.
    EXPECT_FLOAT_EQ(lo, 38.5f);
    EXPECT_FLOAT_EQ(hi, 41.5f);
    // Pom standing still (his move paused): speed ratio 0, the runner stands too.
    player->playerMove()->set_pause(true);
    // Gives the pause a few frames to bring the speed ratio down. The ASSERT then makes sure it is
    // 0, since the standstill below would prove nothing otherwise.
    Frame(3);
    ASSERT_FLOAT_EQ(manager->playerMoveSpdRatio(), 0.0f);
    const float still = runner->position().x;
    Frame(20);
    EXPECT_FLOAT_EQ(runner->position().x, still);
    player->playerMove()->set_pause(false);
    Frame(3);
    // Moving again after the pause shows that the runner was held by the ratio and had not stopped
    // for good.
    EXPECT_NE(runner->position().x, still);
    // The fit circle follows the runner.
    EXPECT_NEAR(target->bulletCollisionCenter().x, runner->position().x, 0.2f);
    Fit(target);
    const float at = runner->position().x;
    // Pom is running again, so this standstill comes from the target having left Before.
    Frame(30);
    EXPECT_FLOAT_EQ(runner->position().x, at);
}

// Needs no stage or player, only a bare world with five text components to write into.
TEST(HippoTextSetterTest, LettersByCodePoint) {
    engine::World world;
    world.SetActiveScene(world.CreateScene("Hippos"));
    std::vector<engine::Ref<engine::ui::Text>> meshes;
    for (int i = 0; i < 5; ++i) {
        engine::GameObject* o = world.CreateGameObject("Letter");
        meshes.emplace_back(o->AddComponent<engine::ui::Text>());
    }
    const auto texts = [&] {
        std::vector<std::string> out;
        for (const auto& m : meshes) out.push_back(m.Get()->text());
        return out;
    };
    // Filled with a marker first, so that text left alone can be told from text that was cleared.
    for (auto& m : meshes) m.Get()->SetText("x");
    ShotTargetHippoTextSetter::SetLetters("", meshes);
    EXPECT_EQ(texts(), std::vector<std::string>(5, "x"));  // an empty word changes nothing
    ShotTargetHippoTextSetter::SetLetters("POM", meshes);
    // Three letters for five meshes: the two left over are emptied and do not keep their marker.
    EXPECT_EQ(texts(), (std::vector<std::string>{"P", "O", "M", "", ""}));
    // A letter outside 16 bits (two units in UTF-16) and a two-byte one stay whole.
    ShotTargetHippoTextSetter::SetLetters("\xF0\x9F\x90\xB4" "\xC3\xA9" "ABCDE", meshes);
    // Seven letters meet five meshes, so D and E are dropped. The literal above is split because a
    // hex escape takes in all hex digits that follow, and the letters A to E would have become
    // part of it.
    EXPECT_EQ(texts(), (std::vector<std::string>{"\xF0\x9F\x90\xB4", "\xC3\xA9", "A", "B", "C"}));
}

}  // namespace
