/*
 * Tests the configurable target together with its state machine, first through direct calls and at
 * the end with real kedamas. One test places a prefab with its states ready; the others build a
 * target from a list of state keys and set flags on the test states by hand. Ticking the world
 * runs Start and Update, so the flags that the first boxes depend on are set before the first
 * tick. Hits are then made by calling OnHitBullet, by triggering the failure box or by firing a
 * shooter.
 */
#include "actions/shot_target/st_common.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "player/fit/fit_combo_manager.h"
#include "actions/fit/fit_effect_manager.h"
#include "actions/kedama_shot/delegate_kedama_collider.h"
#include "actions/kedama_shot/kedama_bullet_manager.h"
#include "actions/kedama_shot/kedama_param_obj.h"
#include "actions/shot_target/shot_target_manager.h"
#include "actions/shot_target/st_state_machine_common.h"
#include "engine/camera/camera.h"
#include "enemies/boss/boss_stage_manager.h"
#include "enemies/enemy_stage_extension.h"
#include "stage/event/game_event_dispatcher.h"
#include "tests/actions/shot_target_stage.h"
#include "tests/actions/st_test_state.h"

namespace {

using FitState = ST_Common::FitState;
using shot_test::BuildTarget;
using shot_test::BuiltTarget;
using shot_test::ShotTargetStageTest;

constexpr const char* kChainTarget = "Game/Prefab/Stage/ShotTarget/ST_CommonChain";

// True only if the state has at least one child and all its children are switched on; a state
// without children counts as not shown.
bool ChildrenShown(const ST_StateBase* s) {
    const engine::Transform& t = s->transform();
    for (int i = 0; i < t.childCount(); ++i) {
        if (!t.GetChild(i)->gameObject().activeSelf()) return false;
    }
    return t.childCount() > 0;
}

// As the kedama shot does: the amount first, then the hit.
int Fit(ST_Common* t, ShotTargetBase::OnHitEffectInfo& info) {
    // Read first because the hit switches the active state: the 30 expected in the first test is
    // the score of Before, not that of Success.
    const int amount = t->happyAmount();
    t->OnHitBullet(info);
    return amount;
}

using STCommonTest = ShotTargetStageTest;

// Walks one target through its whole life: out of reach, opened by the player's approach, fitted,
// and reset. At each step both the entered and the left state are checked, so a change that
// forgets to hide the old children fails.
TEST_F(STCommonTest, ChainThenFitGoesImpossibleBeforeSuccessAndScoresBefore) {
    engine::GameObject* root = Place(kChainTarget, {0.0f, 0.0f, 0.0f});
    ASSERT_NE(root, nullptr);
    auto* target = root->GetComponent<ST_Common>();
    ST_StateMachine_Common* machine = target->stateMachine();
    ASSERT_NE(machine, nullptr);
    ST_StateBase* impossible = machine->GetState(FitState::Impossible);
    ST_StateBase* before = machine->GetState(FitState::Before);
    ST_StateBase* success = machine->GetState(FitState::Success);

    EXPECT_EQ(target->activeStateKey(), FitState::Impossible);
    EXPECT_FALSE(target->isHitEnable());
    EXPECT_FALSE(target->isTargetable());
    EXPECT_TRUE(ChildrenShown(impossible));
    EXPECT_FALSE(ChildrenShown(before));
    EXPECT_FALSE(target->fitFailureCollider()->gameObject().activeSelf());

    MovePlayer({-5.0f, 0.0f, 0.0f});  // short of the chain box (x -2.5..-1.5)
    EXPECT_EQ(target->activeStateKey(), FitState::Impossible);
    MovePlayer({-2.0f, 0.0f, 0.0f});
    ASSERT_EQ(target->activeStateKey(), FitState::Before);
    EXPECT_TRUE(ChildrenShown(before));
    EXPECT_FALSE(ChildrenShown(impossible));
    // Impossible had hits and aiming off, so these values also prove that the change itself
    // re-read the boxes: a circle at height 1 with radius 0.5 and a view box that reaches from x
    // -1 up to y 2.
    EXPECT_TRUE(target->isHitEnable());
    EXPECT_TRUE(target->isTargetable());
    EXPECT_FLOAT_EQ(target->bulletCollisionCenter().y, 1.0f);
    EXPECT_FLOAT_EQ(target->bulletCollisionRadius(), 0.5f);
    EXPECT_FLOAT_EQ(target->worldViewVolume().min.x, -1.0f);
    EXPECT_FLOAT_EQ(target->worldViewVolume().max.y, 2.0f);
    MovePlayer({-2.0f, 0.0f, 0.0f});  // Before has no chain box: no Away either
    EXPECT_EQ(target->activeStateKey(), FitState::Before);

    engine::Transform* textPos = before->fitTextPos();
    ASSERT_NE(textPos, nullptr);
    // Tilted on purpose, so that the reset by the hit can be seen. Untouched, the rotation would
    // have z near 0.38 and w near 0.92 instead of 0 and 1.
    textPos->SetRotation(engine::Quaternion::Euler(0.0f, 0.0f, 45.0f));
    ShotTargetBase::OnHitEffectInfo info;
    EXPECT_EQ(Fit(target, info), 30);
    EXPECT_EQ(target->activeStateKey(), FitState::Success);
    EXPECT_TRUE(target->isFitAlready());
    EXPECT_FALSE(target->isHitEnable());
    EXPECT_EQ(info.fitTextPos, textPos);  // the success state has none of its own
    // The burst anchor comes from the entered state while the text anchor stays with the old one,
    // which shows that the two fall back separately.
    EXPECT_EQ(info.fitEffectPos, success->fitParticlePos());
    const engine::Quaternion r = textPos->rotation();
    EXPECT_NEAR(r.z, 0.0f, 1e-6f);
    EXPECT_NEAR(r.w, 1.0f, 1e-6f);

    target->Relocate();
    EXPECT_EQ(target->activeStateKey(), FitState::Impossible);
    EXPECT_FALSE(target->isFitAlready());
    EXPECT_TRUE(ChildrenShown(impossible));
    EXPECT_FALSE(ChildrenShown(success));
}

// A state that moves passes its position on to the state that follows, so the fitted look appears
// where the target was hit and not where it was placed.
TEST_F(STCommonTest, AMovedStateHandsOverItsPlaceUntilRelocation) {
    BuiltTarget b = BuildTarget(*world, {10.0f, 0.0f, 0.0f}, {FitState::Before, FitState::Success});
    b[FitState::Before]->moveStep = {0.5f, 0.0f, 0.0f};
    world->Tick(6, -1.0);  // start, then five steps of 0.5
    ASSERT_EQ(b.target->activeStateKey(), FitState::Before);
    const float movedX = b[FitState::Before]->transform().position().x;
    // Only the direction is fixed here; the exact place is read once and reused below, so the test
    // does not depend on the number of steps taken.
    EXPECT_GT(movedX, 10.0f);
    EXPECT_FLOAT_EQ(b.target->bulletCollisionCenter().x, movedX);  // the boxes travel with it

    ShotTargetBase::OnHitEffectInfo info;
    b.target->OnHitBullet(info);
    EXPECT_EQ(info.fitTextPos, nullptr);  // no anchor anywhere: no rotation reset, no crash
    EXPECT_EQ(info.fitEffectPos, nullptr);
    EXPECT_EQ(b.target->activeStateKey(), FitState::Success);
    EXPECT_FLOAT_EQ(b[FitState::Success]->transform().position().x, movedX);

    b.target->Relocate();
    // The travel must be undone on the machine as well as on the state: with the machine's local x
    // back at 0, Before stands at the placed x of 10 again.
    EXPECT_FLOAT_EQ(b.machine->transform().localPosition().x, 0.0f);
    EXPECT_FLOAT_EQ(b[FitState::Before]->transform().position().x, 10.0f);
    EXPECT_FALSE(b.machine->isFlip());
}

// Uses the failure box's own trigger instead of a flying kedama, so each starting state can be
// tried without aiming.
TEST_F(STCommonTest, FailureBoxStopsIntoFailureExceptFromSuccess) {
    BuiltTarget b = BuildTarget(*world, {0.0f, 0.0f, 0.0f},
                                {FitState::Before, FitState::Success, FitState::Failure, FitState::SuccessForBoss});
    // Set before the tick, because the start of the target reads the flag and switches the box on.
    b[FitState::Before]->_isFitFailureTarget = true;
    world->Tick();
    DelegateKedamaCollider* box = b.target->fitFailureCollider();
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->gameObject().activeSelf());
    EXPECT_FALSE(box->playFitSuccessEffect());
    box->HitKedama();
    EXPECT_EQ(b.target->activeStateKey(), FitState::Failure);
    EXPECT_FALSE(b.target->isFitAlready());
    EXPECT_FALSE(box->gameObject().activeSelf());  // Failure's own flag is off

    // Forcing the box on overrides the active state's flag. It also keeps the box active through
    // the next changes, so that hits can be tried from both success states.
    b.target->SetFitFailureForceEnable(true);
    EXPECT_TRUE(box->gameObject().activeSelf());
    b.target->SetStateForce(FitState::Success);
    // A stopped kedama must not undo a normal fit, but the same call from SuccessForBoss further
    // down does lead to Failure.
    box->HitKedama();
    EXPECT_EQ(b.target->activeStateKey(), FitState::Success);
    b.target->SetStateForce(FitState::SuccessForBoss);
    EXPECT_TRUE(b.target->isFitAlready());
    box->HitKedama();
    EXPECT_EQ(b.target->activeStateKey(), FitState::Failure);

    b.target->SetStateForce(FitState::Away);  // no such state: nothing changes
    EXPECT_EQ(b.target->activeStateKey(), FitState::Failure);
}

TEST_F(STCommonTest, TheBossStageFitsIntoSuccessForBossOnlyWhenPresent) {
    RegisterEnemyStageExtension();
    // The boss manager has to exist before the hits, since OnHitBullet asks at that moment whether
    // this is a boss stage. The assertions make sure that the stage really counts as one, or the
    // second target's result would prove nothing.
    BossStageManager* boss = world->CreateGameObject("BossStageManager")->AddComponent<BossStageManager>();
    ASSERT_EQ(BossStageManager::Instance(), boss);
    ASSERT_TRUE(BossStageManager::IsBossStage());
    // Both targets get the same hit on the same stage, so the different results can only come from
    // whether the machine has the boss state.
    BuiltTarget with = BuildTarget(*world, {}, {FitState::Before, FitState::Success, FitState::SuccessForBoss});
    BuiltTarget without = BuildTarget(*world, {}, {FitState::Before, FitState::Success});
    world->Tick();
    ShotTargetBase::OnHitEffectInfo info;
    with.target->OnHitBullet(info);
    without.target->OnHitBullet(info);
    EXPECT_EQ(with.target->activeStateKey(), FitState::SuccessForBoss);
    EXPECT_EQ(without.target->activeStateKey(), FitState::Success);
}

// A chain list holds alternatives: one rule that holds is enough, but every entry within a rule
// must be active. Empty rules and empty entries never hold.
TEST_F(STCommonTest, ChainRulesPickTheLowestKeyAndNeedEveryEntryActive) {
    BuiltTarget other = BuildTarget(*world, {}, {FitState::Before, FitState::Success});
    BuiltTarget b = BuildTarget(*world, {}, {FitState::Impossible, FitState::Before, FitState::Failure, FitState::Away});
    ST_StateBase* otherBefore = other[FitState::Before];
    b[FitState::Away]->_isChain = true;
    b[FitState::Away]->_chainList = {{{engine::Ref<ST_StateBase>(otherBefore)}}};
    b[FitState::Before]->_isChain = true;
    // Only the third rule can hold. The first is empty, and the second pairs an active state with
    // an empty reference, so it would pass only if missing entries were skipped.
    b[FitState::Before]->_chainList = {{{}}, {{engine::Ref<ST_StateBase>(otherBefore), engine::Ref<ST_StateBase>()}},
                                       {{engine::Ref<ST_StateBase>(otherBefore)}}};
    b[FitState::Failure]->_isChain = true;
    b[FitState::Failure]->_chainList = {{{}}, {{engine::Ref<ST_StateBase>()}}};  // never holds
    ShotTargetBase::OnHitEffectInfo info;
    world->Tick();  // both start; the other target is in Before, so both rules hold
    // The rules of Before (1) and Away (5) hold at the same time, and the lower key wins although
    // Away was set up first.
    EXPECT_EQ(b.target->activeStateKey(), FitState::Before);

    // Fitting the other target makes its Before inactive, and both rules rest on that one state.
    // Back in Impossible, the target must then stay there for three more ticks.
    other.target->OnHitBullet(info);  // the other leaves Before: no rule holds any more
    b.target->SetStateForce(FitState::Impossible);
    world->Tick(3, -1.0);
    EXPECT_EQ(b.target->activeStateKey(), FitState::Impossible);
}

// Goes through the public calls on a machine without states; each has to return its neutral value
// or do nothing instead of reading a null state.
TEST_F(STCommonTest, AnEmptyStateMapMeansNoActiveStateAndNoWork) {
    BuiltTarget empty = BuildTarget(*world, {}, {});
    world->Tick(3, -1.0);
    EXPECT_EQ(empty.target->activeState(), nullptr);
    EXPECT_FALSE(empty.target->isHitEnable());
    EXPECT_FALSE(empty.target->isTargetable());
    EXPECT_FALSE(empty.target->isFitAlready());
    EXPECT_EQ(empty.target->happyAmount(), 0);
    // The missing state is tested before the camera, so the answer is true even though a null
    // camera alone would give false.
    EXPECT_TRUE(empty.target->Deletable(nullptr));
    ShotTargetBase::OnHitEffectInfo info;
    empty.target->OnHitBullet(info);
    empty.target->OnHitFailure();
    // Forcing skips the tests for parts that are off, but not the one for an active state.
    empty.target->UpdateCollider(true);
    EXPECT_EQ(info.fitTextPos, nullptr);
    EXPECT_EQ(empty.target->activeState(), nullptr);
}

TEST_F(STCommonTest, DeletableOnceTheActiveStateLeavesTheViewBeyondTheMargin) {
    engine::GameObject* camObj = world->CreateGameObject("Cam");
    camObj->transform().SetPosition({0.0f, 0.0f, -10.0f});
    auto* cam = camObj->AddComponent<engine::Camera>();
    cam->SetOrthographic(true);
    BuiltTarget b = BuildTarget(*world, {}, {FitState::Before});
    world->Tick();
    struct Case {
        float vx;
        float vy;
        bool deletable;
    };
    // The values lie 0.01 to either side of the margin: 1.19 stays and 1.21 goes, -0.19 stays and
    // -0.21 goes. Each case leaves the other axis within the view, so only one limit is tested at
    // a time.
    for (const Case c : {Case{0.5f, 0.5f, false}, Case{1.19f, 0.5f, false}, Case{1.21f, 0.5f, true},
                         Case{-0.21f, 0.5f, true}, Case{0.5f, 1.21f, true}, Case{0.5f, -0.19f, false}}) {
        // The camera stands at z -10, so a depth of 10 gives points on the plane z = 0, where the
        // state is placed. No tick is needed, because Deletable reads the state's transform
        // directly.
        const engine::Vector3 w = cam->ViewportToWorldPoint({c.vx, c.vy, 10.0f});
        b[FitState::Before]->transform().SetPosition({w.x, w.y, 0.0f});
        EXPECT_EQ(b.target->Deletable(cam), c.deletable) << c.vx << "," << c.vy;
    }
}

// Kedamas shot along +Z: a fittable target at z = 10 and a failure box at z = 6.
TEST_F(STCommonTest, KedamasFitTheBeforeStateAndTheFailureBoxStopsThem) {
    BuiltTarget fit = BuildTarget(*world, {0.0f, -1.0f, 10.0f}, {FitState::Before, FitState::Success});
    fit[FitState::Before]->_fitScore = 30;
    BuiltTarget wall = BuildTarget(*world, {5.0f, -1.0f, 6.0f}, {FitState::Before, FitState::Failure});
    // With fitting off and the failure box on, this target can only stop a kedama. It still counts
    // among the two targets that the manager finds below.
    wall[FitState::Before]->_isFitSuccessTarget = false;
    wall[FitState::Before]->_isFitFailureTarget = true;
    world->Tick();

    GameEventDispatcher* hub = StageManager::Instance()->gameEvent();
    ASSERT_NE(hub, nullptr);
    std::vector<int> happy;
    // Declared after the vector that its callback writes to, and so destroyed before it.
    engine::rx::DisposeBag subs;
    hub->onGetHappy().Subscribe([&happy](int h) { happy.push_back(h); }).AddTo(subs);
    // Created after the tick, when both targets have started.
    ShotTargetManager targets(nullptr, *world);
    ASSERT_EQ(targets.totalFitTargetNum(), 2);
    KedamaParamObj param;
    param._topYOfs = 0.0f;
    FitComboManager combo{{{2, 1.5f}}};
    engine::GameObject* fx =
        engine::Instantiate(*engine::Resources::Load<engine::ObjectTemplate>(FitEffectManager::PREFAB_PATH));
    auto* shooter = world->CreateGameObject("Shooter")->AddComponent<KedamaBulletManager>();
    shooter->SetBulletPrefab("Game/Prefab/Player/KedamaBullet", 4);
    shooter->SetKedamaParam(&param);
    shooter->SetShotTargetManager(&targets);
    shooter->SetGameEvent(hub);
    shooter->SetFitEffectManager(fx->GetComponent<FitEffectManager>());
    world->Tick();

    // The first shot flies along x 0, where only the fittable target stands. It must change that
    // target's state, report its score of 30 once, and raise the count of fitted targets to one of
    // two.
    ASSERT_TRUE(shooter->Fire({0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 9.49f}, &combo));
    world->Tick(40, -1.0);
    EXPECT_EQ(fit.target->activeStateKey(), FitState::Success);
    EXPECT_EQ(happy, std::vector<int>{30});
    EXPECT_EQ(targets.CalcFitNum(), 1);

    // The same flight at x 5 meets the failure box at z 6 before it reaches its end at z 9.49. The
    // list of scores stays at one entry, so a stopped kedama earns nothing, and the combo stands
    // at 0 afterwards.
    ASSERT_TRUE(shooter->Fire({5.0f, 0.0f, 0.0f}, {5.0f, 0.0f, 9.49f}, &combo));
    world->Tick(40, -1.0);
    EXPECT_EQ(wall.target->activeStateKey(), FitState::Failure);
    EXPECT_EQ(happy.size(), 1u);
    EXPECT_EQ(combo.curComboNum(), 0);
}

}  // namespace
