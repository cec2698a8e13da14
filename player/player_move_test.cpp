#include "player/player_move.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/assets/resources.h"
#include "player/constant_player_move_spd_ratio.h"
#include "player/player_bili_bili_param.h"
#include "player/player_jump_status.h"
#include "player/player_special_move_spd_ratio.h"
#include "player/player_status_spd_ratio.h"
#include "player/pom_default_param_obj.h"
#include "player/pom_form_button_param_table.h"
#include "player/pom_graph_param.h"
#include "tests/support/game_assets.h"

namespace {

constexpr float kDt = 1.0f / 60.0f;

PlayerMove::Param TestParam() {
    PlayerMove::Param p;
    p.defaultSpdX = 5.0f;
    p.normalJumpSpd = 9.8f;
    p.jumpGravityScale = 2.0f;
    p.fallSpdLimit = -10.0f;
    return p;
}

struct Apex {
    int frames = 0;
    float distance = 0.0f;
};

// Frames and horizontal distance from the jump to the frame the vertical speed turns negative.
Apex RunToApex(PlayerMove& move) {
    Apex a;
    move.Jump();
    while (!move.isFallingJumping() && a.frames < 10000) {
        move.Update(kDt);
        a.distance += move.delta().x;
        ++a.frames;
    }
    return a;
}

TEST(PlayerMoveTest, HorizontalStepFollowsTheSpeedWithTheTrapezoidRule) {
    ConstantPlayerMoveSpdRatio run(1.0f), jump(1.0f);
    PlayerMove move(TestParam(), &run, &jump);

    move.Update(kDt);  // not moving yet: nothing advances
    EXPECT_EQ(move.delta().x, 0.0f);

    move.MoveStart();
    move.Update(kDt);
    EXPECT_FLOAT_EQ(move.delta().x, 5.0f * kDt);
    EXPECT_EQ(move.delta().y, 0.0f);

    run.set_spdRatio(2.0f);  // 5 -> 10 between two steps
    move.Update(kDt);
    EXPECT_FLOAT_EQ(move.delta().x, (5.0f + 10.0f) * 0.5f * kDt);

    const engine::Vector2 kept = move.delta();
    move.set_pause(true);
    move.Update(kDt);
    EXPECT_EQ(move.delta().x, kept.x);

    move.set_pause(false);
    move.set_playerStatusMoveSpdRatio(0.5f);
    EXPECT_FLOAT_EQ(move.CalcLandingMoveSpdX(), 5.0f * 2.0f * 0.5f);
}

TEST(PlayerMoveTest, DoubledJumpRatioReachesTheApexInHalfTheTimeOverTheSameDistance) {
    ConstantPlayerMoveSpdRatio run(1.0f), slow(1.0f), fast(2.0f);
    PlayerMove a(TestParam(), &run, &slow);
    PlayerMove b(TestParam(), &run, &fast);
    a.MoveStart();
    b.MoveStart();
    // Start both from the jump speed so the trapezoid's first step does not differ.
    a.Update(kDt);
    b.Update(kDt);
    const Apex slowApex = RunToApex(a);
    const Apex fastApex = RunToApex(b);
    EXPECT_NEAR(static_cast<float>(fastApex.frames), slowApex.frames / 2.0f, 1.0f);
    EXPECT_NEAR(fastApex.distance, slowApex.distance, 0.05f * slowApex.distance);
}

TEST(PlayerMoveTest, JumpIntegratorEdgeCases) {
    ConstantPlayerMoveSpdRatio run(1.0f), jump(1.0f);
    PlayerMove move(TestParam(), &run, &jump);
    move.MoveStart();

    // spdRatioY 0 freezes the arc while the run goes on.
    move.Jump();
    move.set_spdRatioY(0.0f);
    move.Update(kDt);
    EXPECT_EQ(move.delta().y, 0.0f);
    EXPECT_GT(move.delta().x, 0.0f);
    move.set_spdRatioY(1.0f);

    // A ceiling while rising turns the speed; while falling nothing changes.
    move.Jump(4.0f);
    move.OnHitCeiling();
    EXPECT_FLOAT_EQ(move.verticalVelocity(), -4.0f);
    move.OnHitCeiling();
    EXPECT_FLOAT_EQ(move.verticalVelocity(), -4.0f);

    // The fall never passes the limit.
    for (int i = 0; i < 300; ++i) move.Update(kDt);
    EXPECT_FLOAT_EQ(move.verticalVelocity(), -10.0f);

    // Negative gravity rises at most at the upward limit.
    move.Jump(0.0f);
    move.set_gravityScale(-1.0f);
    move.set_upSpdLimitAtMinusGravity(1.5f);
    for (int i = 0; i < 120; ++i) move.Update(kDt);
    EXPECT_FLOAT_EQ(move.verticalVelocity(), 1.5f);

    move.OnLanding();
    EXPECT_FALSE(move.isJumping());
    move.OnDamageDownFallingStart();
    move.Update(kDt);
    move.Update(kDt);
    EXPECT_EQ(move.delta().x, 0.0f);
    EXPECT_TRUE(move.isFreeFallJumping());
}

TEST(PlayerMoveTest, FinishedCurvePlayerReportsOne) {
    const engine::AnimationCurve curve = engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 3.0f);
    PlayerMove::MoveT t;
    t.Start(curve, 0.5f);
    t.Update(0.25f);
    EXPECT_NEAR(t.t(), 1.5f, 1e-4f);
    t.Update(0.25f);
    EXPECT_FALSE(t.isBusy());
    EXPECT_EQ(t.t(), 1.0f);
}

TEST(SpeedRatioTest, StatusRatioIsTheProductOfItsFactors) {
    PlayerStatusSpdRatio r;
    EXPECT_EQ(r.spdRatio(), 1.0f);
    r.SetInPondSpdRatio(0.5f);
    r.SetTackleSpdRatio(1.5f);
    EXPECT_FLOAT_EQ(r.spdRatio(), 0.75f);
    r.SetInAbnormalZoneSpdRatio(0.8f);
    r.SetFuwaFuwaSpdRatio(0.5f);
    EXPECT_FLOAT_EQ(r.spdRatio(), 0.5f * 0.8f * 1.5f * 0.5f);
}

TEST(SpeedRatioTest, SpecialRatioHoldsTheNominalSpeedUntilTheRealOneCatchesUp) {
    struct Step {
        const char* op;  // "a" activate, "d" deactivate, "" none
        float nominal, real, expected;
    };
    const Step steps[] = {
        {"", 1.0f, 0.3f, 0.3f},     // inactive: the real ratio
        {"a", 1.0f, 0.0f, 1.0f},    // active: the nominal ratio
        {"d", 1.0f, 0.85f, 1.0f},   // leaving: 0.15 apart, still nominal
        {"", 1.0f, 0.92f, 0.92f},   // within 0.1: the real one
        {"", 1.0f, 0.5f, 0.5f},     // and it stays on the real one
        {"d", 1.0f, 0.5f, 1.0f},    // leaving again
        {"a", 1.2f, 0.5f, 1.2f},    // activated from leaving: nominal at once
    };
    PlayerSpecialMoveSpdRatio r(0.1f);
    EXPECT_EQ(r.spdRatio(), 0.0f);
    for (const Step& s : steps) {
        if (std::string(s.op) == "a") r.Activate();
        if (std::string(s.op) == "d") r.Deactivate();
        r.Update(s.nominal, s.real);
        EXPECT_FLOAT_EQ(r.spdRatio(), s.expected) << s.op << " " << s.real;
    }
}

using JT = PlayerJumpStatus::JumpType;

TEST(PlayerJumpStatusTest, ChainCountsAndZones) {
    PlayerJumpStatus s(2);
    EXPECT_EQ(s.nextJumpType(), JT::Invalid);  // the stage's flag arrives on subscription
    s.SetInJumpEnableArea(true);
    EXPECT_EQ(s.nextJumpType(), JT::NormalJump);
    s.OnJump(JT::NormalJump, 0.0f);
    EXPECT_EQ(s.nextJumpType(), JT::OnalaJump);
    s.SetInExplosionArea(true);
    EXPECT_EQ(s.nextJumpType(), JT::ExplosionOnalaJump);
    s.SetInExplosionArea(false);
    s.OnJump(JT::OnalaJump, 1.0f);
    EXPECT_EQ(s.nextJumpType(), JT::Invalid);

    // A stomp leaves exactly one air jump.
    s.OnStompEnemy(2.0f);
    EXPECT_EQ(s.nextJumpType(), JT::OnalaJump);
    s.OnJump(JT::OnalaJump, 2.0f);
    EXPECT_EQ(s.nextJumpType(), JT::Invalid);

    // Ride fits, poles and landings reset the chain.
    s.OnRideFit();
    EXPECT_EQ(s.nextJumpType(), JT::NormalJump);
    s.OnJump(JT::JumpingBoardJump, 0.0f);  // counts as the first jump
    EXPECT_EQ(s.jumpCount(), 1);
    s.OnJump(JT::SwingJump, 0.0f);  // a normal jump follows in the air
    EXPECT_EQ(s.nextJumpType(), JT::NormalJump);
    s.OnLanding();
    EXPECT_EQ(s.jumpCount(), 0);

    // Under an abnormal effect only a ground jump; in a pond always; a board area never.
    s.OnJump(JT::NormalJump, 0.0f);
    s.SetReceiveAbnormalEffect(true);
    EXPECT_EQ(s.nextJumpType(), JT::Invalid);
    s.SetReceiveAbnormalEffect(false);
    s.SetInIke(true);
    s.OnJump(JT::NormalJump, 0.0f);
    s.OnJump(JT::NormalJump, 0.0f);
    EXPECT_EQ(s.nextJumpType(), JT::NormalJump);
    s.SetInJumpEnableArea(false);
    EXPECT_EQ(s.nextJumpType(), JT::Invalid);
    s.SetInJumpEnableArea(true);
    s.SetInIke(false);  // leaving the pond resets the count
    EXPECT_EQ(s.jumpCount(), 0);
}

TEST(PlayerJumpStatusTest, MaxYFollowsTheRiseAndKeepsTheTop) {
    PlayerJumpStatus s(2);
    s.Update(5.0f);  // not tracking
    EXPECT_EQ(s.maxY(), 0.0f);
    s.OnJump(JT::NormalJump, 1.0f);
    for (float y : {1.5f, 3.0f, 2.0f}) s.Update(y);
    EXPECT_EQ(s.maxY(), 3.0f);
    s.OnStepOffJump(-1.0f);
    EXPECT_EQ(s.maxY(), -1.0f);
    EXPECT_EQ(s.jumpCount(), 1);  // a step-off is no jump
}

TEST(PlayerParamTest, DefaultsAndAccessors) {
    const PomDefaultParamObj p;
    EXPECT_EQ(p.jumpNum(), 2);
    EXPECT_EQ(p.kenobashiSpeed(), 35.0f);
    EXPECT_EQ(p.hookShotMoveSpeed(), 16.0f);
    EXPECT_EQ(p.swingJumpRotAngleSpeedDeg(), 180.0f);
    EXPECT_EQ(p.swingJumpLaunchAngleDeg(), 50.0f);
    EXPECT_EQ(p.swingJumpRollMinDist(), 3.0f);
    EXPECT_FLOAT_EQ(p.kedamaShotOffset().x, 0.5f);
    EXPECT_FLOAT_EQ(p.kedamaShotOffset().y, 0.35f);
    EXPECT_EQ(p.narakuY(), 0.0f);
    EXPECT_EQ(p.pondSpdRatio(), 0.0f);
    EXPECT_EQ(p.takibiParam().spdRatio(), 0.0f);
    EXPECT_TRUE(p.fitComboParam().empty());
    EXPECT_EQ(p.moveParam().defaultSpdX, 0.0f);

    PomDefaultParamObj q;
    q._moveParam.defaultSpdX = 5.0f;
    PlayerMove::Param copy = q.moveParam();
    copy.defaultSpdX = 9.0f;
    EXPECT_EQ(q.moveParam().defaultSpdX, 5.0f);

    EXPECT_EQ(PomDefaultParamObj::SpeedDisplay(5.0f, 1.2f), 60);
    EXPECT_EQ(PomDefaultParamObj::SpeedDisplay(5.0f, 1.0f), 50);
}

TEST(PlayerParamTest, ChargeTimeLevelsAreClampedIntoTheTable) {
    PlayerBiliBiliParam p;
    EXPECT_EQ(p.GetChargeCompleteTime(1), 0.0f);  // empty table
    p._chargeCompleteTimes = {1.2f, 1.0f, 0.8f};
    const struct {
        int level;
        float expected;
    } cases[] = {{1, 1.2f}, {2, 1.0f}, {3, 0.8f}, {0, 1.2f}, {-4, 1.2f}, {4, 0.8f}, {99, 0.8f}};
    for (const auto& c : cases) EXPECT_EQ(p.GetChargeCompleteTime(c.level), c.expected) << c.level;
}

// The authored assets load and make a stage that feels right: two jumps of about two
// units, a walking pace, and the pit well below the ground.
TEST(PlayerParamTest, AuthoredTuningAssetsLoad) {
    engine::Resources::SetAssetRoot(test_support::GameAssetRoot());
    const auto* p = engine::Resources::Load<PomDefaultParamObj>(PomDefaultParamObj::ASSET_PATH);
    ASSERT_NE(p, nullptr);
    const PlayerMove::Param m = p->moveParam();
    EXPECT_EQ(p->jumpNum(), 2);
    const float g = 9.8f * m.jumpGravityScale;
    const float height = m.normalJumpSpd * m.normalJumpSpd / (2.0f * g);
    EXPECT_GT(height, 1.5f);
    EXPECT_LT(height, 3.0f);
    EXPECT_LT(p->narakuY(), -2.0f);
    EXPECT_FALSE(p->fitComboParam().empty());
    EXPECT_NE(engine::Resources::Load<PomGraphParam>("Game/Param/PomGraphParam"), nullptr);
    EXPECT_NE(engine::Resources::Load<PlayerBiliBiliParam>("Game/Param/PlayerBiliBiliParam"), nullptr);

    const auto* forms = engine::Resources::Load<PomFormButtonParamTable>(PomFormButtonParamTable::ASSET_PATH);
    ASSERT_NE(forms, nullptr);  // Validate: every form exactly once
    PomButtonParam normal, dash, slow;
    ASSERT_TRUE(forms->TryGet(PlayerType::Normal, normal));
    ASSERT_TRUE(forms->TryGet(PlayerType::Dash, dash));
    ASSERT_TRUE(forms->TryGet(PlayerType::Slow, slow));
    EXPECT_GT(dash.normalMoveSpdRate(), normal.normalMoveSpdRate());
    EXPECT_LT(slow.normalMoveSpdRate(), normal.normalMoveSpdRate());
}

TEST(PlayerParamTest, FormTableRejectsMissingAndRepeatedForms) {
    PomFormButtonParamTable t;
    std::string reason;
    for (int i = 0; i < PomFormButtonParamTable::kFormNum; ++i) {
        PomFormButtonParamTable::Entry e;
        e._type = i;
        e._life = 100;
        t._forms.push_back(e);
    }
    EXPECT_TRUE(t.Validate(reason)) << reason;
    t._forms.back()._type = 0;
    EXPECT_FALSE(t.Validate(reason));
    t._forms.pop_back();
    EXPECT_FALSE(t.Validate(reason));
    PomButtonParam out(7, 0, 0, 1, 1, 1, 1, 0);
    EXPECT_FALSE(t.TryGet(PlayerType::Maki, out));
    EXPECT_EQ(out.life(), 7);
}

}  // namespace
