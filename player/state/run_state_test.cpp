// The run states driven in the test stage with queued touches.
#include <cmath>

#include <gtest/gtest.h>

#include "player/aim/player_aim.h"
#include "player/aim/player_cursor.h"
#include "player/player_bili_bili_param.h"
#include "player/player_macho_param.h"
#include "player/presentation/effect/pom_macho_effect_manager.h"
#include "player/state/run_state_base.h"
#include "player/state/run_state_bili.h"
#include "player/state/run_state_fuwa.h"
#include "player/state/run_state_macho.h"
#include "tests/player_run/run_state_stage.h"

namespace {

using player_run_test::RunStageTest;

// Compares the tops of two jumps in one chain: the second tap comes just after the first top, so a
// higher second top can only come from a new upward impulse.
TEST_F(RunStageTest, TapJumpsAndASecondTapInTheAirIsTheAirJump) {
    ASSERT_NE(Start<RunStateBase>(PlayerType::Normal), nullptr);
    Frame(10);
    ASSERT_TRUE(player_->isLanding());
    Press(kJumpHalf);
    Frame();
    EXPECT_EQ(actions_->jumps, 1);
    EXPECT_TRUE(player_->isJumping());
    Release(kJumpHalf);
    // Up and past the top of the first jump.
    for (int i = 0; i < 120 && player_->moveVelocity().y >= 0.0f; ++i) Frame();
    // The loop above also ends when its 120 frames run out, so this makes sure Pom really is
    // falling.
    ASSERT_LT(player_->moveVelocity().y, 0.0f);
    // Read before the second tap, because the air jump sets a new top.
    const float topY = player_->latestJumpTopY();
    Press(kJumpHalf);
    // The press takes effect on the first frame and shows in the velocity on the second.
    Frame(2);
    EXPECT_EQ(actions_->jumps, 2);
    EXPECT_GT(player_->moveVelocity().y, 0.0f) << "the air jump rises again";
    Release(kJumpHalf);
    for (int i = 0; i < 120 && player_->moveVelocity().y >= 0.0f; ++i) Frame();
    EXPECT_GT(player_->latestJumpTopY(), topY);
    EXPECT_EQ(actions_->shots, 0);
}

// Uses two touches, 1 for the jump half and 2 for the action half, so that their events can
// overlap in a single frame.
TEST_F(RunStageTest, OneActionPerFrameJumpFirstAndAReleaseOnTheActionHalfShoots) {
    ASSERT_NE(Start<RunStateBase>(PlayerType::Normal), nullptr);
    Frame(10);
    // A hold of the action half with no line target only aims; the release shoots.
    Press(kActionHalf, 2);
    Frame(5);
    EXPECT_EQ(actions_->shots, 0);
    EXPECT_EQ(actions_->lines, 0);
    // The release and a jump press on the same frame: the jump wins.
    Release(kActionHalf, 2);
    Press(kJumpHalf, 1);
    // One frame takes both queued events, which forces the choice between the jump and the shot.
    Frame();
    EXPECT_EQ(actions_->jumps, 1);
    EXPECT_EQ(actions_->shots, 0);
    Release(kJumpHalf, 1);
    Press(kActionHalf, 2);
    Frame();
    Release(kActionHalf, 2);
    Frame();
    // The count covers the whole test: a total of 1 shows that the release which lost to the jump
    // was dropped, not shot later.
    EXPECT_EQ(actions_->shots, 1);
}

// Follows one press through WaitBoot, Tackle and WaitRelease back to WaitInput, between a short
// press that shoots and a tackle cut off by leaving the state.
TEST_F(RunStageTest, MachoHoldRunsTheTackleForItsDistanceAndTheReleaseShootsNothing) {
    RunStateMacho* s = Start<RunStateMacho>(PlayerType::Macho);
    ASSERT_NE(s, nullptr);
    Frame(10);
    using St = RunStateMacho::MachoActionStatus::State;
    // A short press shoots on release.
    Press(kActionHalf);
    // Three frames are 0.05 seconds, which has to stay below the tackle start time for this press
    // to count as a shot.
    Frame(3);
    Release(kActionHalf);
    Frame();
    EXPECT_EQ(actions_->shots, 1);
    EXPECT_EQ(s->machoActionStatus().state(), St::WaitInput);

    Press(kActionHalf);
    // Takes the status from WaitInput to WaitBoot; without this frame the loop below would end at
    // once.
    Frame();
    const float holdTime = player_->machoParam()->tackleStartTime();
    for (int i = 0; i < 120 && s->machoActionStatus().state() == St::WaitBoot; ++i) Frame();
    ASSERT_EQ(s->machoActionStatus().state(), St::Tackle);
    EXPECT_GE(player_->playerInput()->kedamaShotActionInputCntTime(), holdTime);
    // Taken on the frame the tackle state appears, because the status measures its distance from
    // where the tackle started.
    const float startX = player_->position().x;
    EXPECT_EQ(player_->attackStatus()->specialAttackStatus(), PlayerAttackStatus::SpecialAttack::Tackle);
    EXPECT_FALSE(player_->actionEvaluator()->canKedamaShot());
    // The model's tackle event starts the looping tackle sound while the tackle runs.
    const PomMachoEffectManager* fx = player_->formEffects().machoEffectManager.Get();
    ASSERT_NE(fx, nullptr);
    // Gives up as soon as the tackle ends, so a sound that never started fails the check below
    // instead of being waited for.
    for (int i = 0; i < 60 && !fx->tackleLoopSE().isAlive() && s->machoActionStatus().tackleActive(); ++i) Frame();
    EXPECT_TRUE(fx->tackleLoopSE().isAlive());
    EXPECT_TRUE(s->machoActionStatus().tackleActive()) << "the sound starts inside the tackle";
    for (int i = 0; i < 600 && s->machoActionStatus().state() != St::WaitRelease; ++i) Frame();
    ASSERT_EQ(s->machoActionStatus().state(), St::WaitRelease);
    // The distance is tested once per update, so the tackle ends on the first step at or past it,
    // not exactly on it.
    EXPECT_GE(player_->position().x - startX, button_.specialActionRate());
    EXPECT_FALSE(s->machoActionStatus().tackleActive());
    EXPECT_FALSE(fx->tackleLoopSE().isAlive()) << "the end of the tackle stops its sound";
    Release(kActionHalf);
    // The first frame handles the release and gives the shot permission back; the second shows
    // that the release is not shot late once shooting is allowed again.
    Frame(2);
    EXPECT_EQ(actions_->shots, 1) << "the release that ends a tackle press shoots nothing";
    EXPECT_EQ(s->machoActionStatus().state(), St::WaitInput);
    EXPECT_TRUE(player_->actionEvaluator()->canKedamaShot());

    // Leaving the state in the middle of a tackle stops the sound too (back off
    // the wall ahead first).
    player_->SetPosition({-4.0f, 0.001f});
    Frame(5);
    Press(kActionHalf);
    for (int i = 0; i < 120 && !fx->tackleLoopSE().isAlive(); ++i) Frame();
    ASSERT_TRUE(fx->tackleLoopSE().isAlive());
    // The tackle is still running, so the sound has to be stopped by OnExit itself and not by the
    // distance or a release.
    state_->OnExit();
    state_.reset();
    EXPECT_FALSE(fx->tackleLoopSE().isAlive());
}

// Takes three presses in turn: one released too early, one held to a full discharge, and one whose
// discharge is cut by damage. The two event counters run on through all three.
TEST_F(RunStageTest, BiribiriChargesDischargesForItsTimeAndDamageCancels) {
    RunStateBili* s = Start<RunStateBili>(PlayerType::Biribiri);
    ASSERT_NE(s, nullptr);
    Frame(5);
    const PlayerBiliBiliParam& p = *player_->biliParam();
    int discharges = 0, cancels = 0;
    auto d1 = player_->gameEvent()->onDischarge().Subscribe([&](engine::rx::Unit) { ++discharges; });
    auto d2 = player_->gameEvent()->onCancelDischarge().Subscribe([&](engine::rx::Unit) { ++cancels; });

    // Released before the charge completes: back to Normal, no discharge.
    Press(kActionHalf);
    for (int i = 0; i < 120 && s->state() != RunStateBili::State::Charging; ++i) Frame();
    ASSERT_EQ(s->state(), RunStateBili::State::Charging);
    // A third touch presses the jump half while the action half stays held, so the charge goes on
    // during the attempt.
    Press(kJumpHalf, 3);
    Frame();
    EXPECT_EQ(actions_->jumps, 0) << "no jump while charging";
    Release(kJumpHalf, 3);
    Release(kActionHalf);
    Frame();
    EXPECT_EQ(s->state(), RunStateBili::State::Normal);
    EXPECT_EQ(discharges, 0);

    // A full charge discharges for dischargeTime with the attack toggling.
    Press(kActionHalf);
    // The wait before charging plus the charge time, with 0.1 seconds to spare. With 0.25 and 0.66
    // the hold is 1.01 seconds, or 60.6 frames; the cast makes it 60 and the 2 added give 62.
    const float hold = p.beginChargeWaitTime() + p.GetChargeCompleteTime(1) + 0.1f;
    Frame(static_cast<int>(hold * 60.0f) + 2);
    Release(kActionHalf);
    Frame();
    ASSERT_EQ(s->state(), RunStateBili::State::Discharge);
    EXPECT_EQ(discharges, 1);
    EXPECT_TRUE(s->dischargeAttackActive());
    // Starts at 1 because the frame that handled the release already belongs to the discharge.
    int frames = 1;
    bool toggledOff = false;
    // The limit of 600 frames, 10 seconds, keeps a discharge that never ends from hanging the
    // test.
    while (s->state() == RunStateBili::State::Discharge && frames < 600) {
        Frame();
        ++frames;
        toggledOff = toggledOff || !s->dischargeAttackActive();
    }
    EXPECT_TRUE(toggledOff);
    // Time is counted in whole frames, so the result may be up to two frames, about 0.033 seconds,
    // off.
    EXPECT_NEAR(static_cast<float>(frames) / 60.0f, p.dischargeTime(), 2.0f / 60.0f);
    EXPECT_FALSE(s->dischargeAttackActive());

    // Damage during a discharge cancels it.
    Press(kActionHalf);
    Frame(static_cast<int>(hold * 60.0f) + 2);
    Release(kActionHalf);
    Frame();
    ASSERT_EQ(s->state(), RunStateBili::State::Discharge);
    // No frame runs between this call and the checks, so the cancel and the return to Normal must
    // happen inside it. The cancel count of 1 also means that the two earlier presses raised none.
    player_->gameEvent()->OnNextDamage(1, DamageEvent::Type::NormalEnemy, nullptr);
    EXPECT_EQ(cancels, 1);
    EXPECT_EQ(s->state(), RunStateBili::State::Normal);
}

// Keeps a single press held from the jump to the end, so no release can be what stops the float.
TEST_F(RunStageTest, FuwaFloatsWhileTheJumpIsHeldAndEndsAfterItsDistance) {
    RunStateFuwa* s = Start<RunStateFuwa>(PlayerType::Fuwa);
    ASSERT_NE(s, nullptr);
    Frame(10);
    Press(kJumpHalf);
    Frame();
    ASSERT_TRUE(player_->isJumping());
    // The float begins only in the fall, so the whole rise has to pass first.
    for (int i = 0; i < 300 && s->state() != RunStateFuwa::State::FuwaFuwa; ++i) Frame();
    ASSERT_EQ(s->state(), RunStateFuwa::State::FuwaFuwa);
    EXPECT_EQ(s->fuwafuwaStartCount(), 1);
    // Measured from the first frame seen in the float, not from the jump.
    const float startX = player_->position().x;
    for (int i = 0; i < 1200 && s->state() == RunStateFuwa::State::FuwaFuwa; ++i) Frame();
    EXPECT_EQ(s->state(), RunStateFuwa::State::Normal);
    EXPECT_LE(player_->position().x - startX, button_.specialActionRate());
    // No second float before landing, even with the press still held.
    for (int i = 0; i < 30 && player_->isJumping(); ++i) {
        Frame();
        EXPECT_NE(s->state(), RunStateFuwa::State::FuwaFuwa);
    }
    Release(kJumpHalf);
}

}  // namespace
