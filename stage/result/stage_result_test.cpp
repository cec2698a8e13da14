/*
 * Pins the rounding, limits and sums of the run records, plus the completeness ratio of the star
 * info. The cases sit on and next to the limits, where a wrong comparison would show. The
 * experience test builds its master data from JSON in memory, and a log capture checks that an
 * unknown enemy is reported.
 */
#include <gtest/gtest.h>

#include "data/master/mst_enemy_data.h"
#include "engine/core/log.h"
#include "engine/core/serialization.h"
#include "stage/result/stage_mission_result.h"
#include "stage/result/stage_result.h"
#include "common/stage_star_challenge_info.h"

namespace {

using C = MstEpisodeData::ChallengeData;
using T = C::Type;

// Fills in the numbers that the counted challenges compare; the run is cleared, its other flags
// are false, and the fit count and distance are 0.
StageMissionResult MakeRun(int playTimeMs, int happy, int combo, int downs) {
    return StageMissionResult(true, combo, false, false, false, false, 0, playTimeMs, happy, 0, downs, false);
}

TEST(StageMissionResultTest, PlayTimeIsWholeSeconds) {
    EXPECT_EQ(StageMissionResult::ToPlayTimeMilliSec(12.9f), 12000);
    EXPECT_EQ(StageMissionResult::ToPlayTimeMilliSec(60.0f), 60000);
    // The fraction is dropped, not rounded, so just under one second gives 0.
    EXPECT_EQ(StageMissionResult::ToPlayTimeMilliSec(0.999f), 0);
    EXPECT_EQ(StageMissionResult::ToPlayTimeMilliSec(-3.0f), 0);
}

TEST(StageMissionResultTest, CheckClearByKind) {
    struct Case {
        T type;
        int param;
        StageMissionResult run;
        bool met;
    };
    // One run has its flags all true and the other all false, so each flag challenge can be tried
    // both ways.
    StageMissionResult flags(true, 0, true, true, true, true, 3, 1000, 0, 10, 0, true);
    StageMissionResult none(false, 0, false, false, false, false, 0, 1000, 0, 10, 0, false);
    // TimeAttack passes at or below its limit, the counted kinds at or above theirs. The last five
    // rows use the run with all flags set, so their false comes from the kind and not from a
    // lacking achievement.
    const Case cases[] = {
        {T::TimeAttack, 60, MakeRun(60000, 0, 0, 0), true},
        {T::TimeAttack, 60, MakeRun(61000, 0, 0, 0), false},
        {T::TimeAttack, 60, MakeRun(59000, 0, 0, 0), true},
        {T::Happy, 1500, MakeRun(0, 1500, 0, 0), true},
        {T::Happy, 1500, MakeRun(0, 1499, 0, 0), false},
        {T::ShotCombo, 5, MakeRun(0, 0, 5, 0), true},
        {T::ShotCombo, 5, MakeRun(0, 0, 4, 0), false},
        {T::NumDown, 3, MakeRun(0, 0, 0, 3), true},
        {T::NumDown, 3, MakeRun(0, 0, 0, 2), false},
        {T::NoDamage, 0, flags, true},
        {T::NoDamage, 0, none, false},
        {T::CompleteFit, 0, flags, true},
        {T::CompleteFit, 0, none, false},
        {T::CompleteDown, 0, flags, true},
        {T::CompleteDown, 0, none, false},
        {T::Clear, 0, flags, true},
        {T::Clear, 0, none, false},
        {T::CompleteTreasure, 0, flags, true},
        {T::CompleteTreasure, 0, none, false},
        {T::CompleteOmiyage, 0, flags, true},
        {T::CompleteOmiyage, 0, none, false},
        {T::EpisodeStar, 0, flags, false},
        {T::PickupKan, 0, flags, false},
        {T::JumpCombo, 0, flags, false},
        {T::GyuuGoal, 0, flags, false},
        {static_cast<T>(20), 0, flags, false},
    };
    for (const Case& c : cases) {
        // All rows share this one expectation, so the message names the kind and param of the row
        // that failed.
        EXPECT_EQ(c.run.CheckClear(C("s/c", c.type, c.param)), c.met)
            << "kind " << static_cast<int>(c.type) << " param " << c.param;
    }
}

TEST(StageResultTest, ActualValuesTruncateTheRatedAmount) {
    auto r = StageResult::CreateNormalStageResult(1001, 1.5f, 33, 1.1f, 42.0f);
    EXPECT_EQ(r.actualScore(), 1501);  // 1501.5
    EXPECT_EQ(r.actualKanee(), 36);    // 36.3
    EXPECT_EQ(r.addScore(), 500);
    EXPECT_FALSE(r.forFitStreet());
    EXPECT_EQ(r.clearTime(), 42.0f);
    // A normal result has no quota of its own; the default 0 counts as met.
    EXPECT_EQ(r.fitStreetNorma(), 0);
    EXPECT_TRUE(r.clearFitStreetNorma());

    auto low = StageResult::CreateNormalStageResult(1000, 0.75f, 0, 1.0f, 0.0f);
    // A rate below 1 makes the added score negative: 750 less 1000.
    EXPECT_EQ(low.addScore(), -250);
    EXPECT_EQ(StageResult::ToActualScoreOrKanee(-7, 1.5f), -10);  // toward zero
    // The product, 8000000000, does not fit an int and stops at the maximum instead of wrapping.
    EXPECT_EQ(StageResult::ToActualScoreOrKanee(2000000000, 4.0f), std::numeric_limits<int>::max());
}

TEST(StageResultTest, FitStreetRankCountsHappyThresholdsAfterTheQuota) {
    // The NoDamage and TimeAttack entries show that other kinds are neither taken for the quota
    // nor end the count.
    std::vector<C> challenges{C("s/n", T::NoDamage, 0), C("s/q", T::Happy, 100), C("s/a", T::Happy, 200),
                              C("s/t", T::TimeAttack, 10), C("s/b", T::Happy, 300)};
    // 150 and 50 both give rank 0 though only 150 meets the quota of 100, so rank alone does not
    // tell whether the quota was met.
    for (auto [score, rank] : {std::pair{250, 1}, {350, 2}, {150, 0}, {50, 0}}) {
        auto r = StageResult::CreateFitStreetResult(score, 1.0f, 0, 1.0f, 100, 500.0f, 8, 10);
        r.SetFitStreetRank(challenges);
        EXPECT_EQ(r.fitStreetRank(), rank) << score;
        EXPECT_EQ(r.clearFitStreetNorma(), score >= 100);
        EXPECT_FALSE(r.isMaxSpeed());
        EXPECT_EQ(r.distance(), 500.0f);
    }
}

TEST(StageResultTest, EarnExpAddsStageAndEnemiesAndSkipsMissingRows) {
    engine::Json stageJson = {{"_stageId", "s"}, {"_experience", 100}};
    // The row's key pairs enemy and episode, the two values SetEarnExp looks it up by.
    engine::Json enemyJson = engine::Json::array(
        {{{"key", {{"enemyId", "EP_owl"}, {"episodeId", "ep"}}}, {"value", {{"_episodeId", "ep"}, {"_exp", 6}}}}});
    engine::SerializationContext ctx;
    MstEpisodeData::StageData stage;
    auto ar = engine::Archive::Reader(stageJson, ctx);
    stage.Serialize(ar);
    MstEnemyData::AssetDictionary dict;
    std::string error;
    // Stops the test if the table cannot be read, since the sums below depend on it.
    ASSERT_TRUE(engine::ReadValue(ctx, enemyJson, dict, error)) << error;
    MstEnemyData enemies(dict);

    auto normal = StageResult::CreateNormalStageResult(10, 1.0f, 0, 1.0f, 30.0f);
    normal.SetEarnExp(stage, enemies, {{"EP_owl", 3}}, "ep");
    // 100 for the stage plus 3 downs at 6 each.
    EXPECT_EQ(normal.earnExp(), 118);

    // One point short of the quota of 100 withholds the stage's experience as well as the
    // enemies'.
    auto belowQuota = StageResult::CreateFitStreetResult(99, 1.0f, 0, 1.0f, 100, 0.0f, 0, 0);
    belowQuota.SetEarnExp(stage, enemies, {{"EP_owl", 3}}, "ep");
    EXPECT_EQ(belowQuota.earnExp(), 0);

    // The capture must exist before SetEarnExp runs, or the report would be missed.
    engine::ScopedLogCapture log;
    auto missing = StageResult::CreateNormalStageResult(10, 1.0f, 0, 1.0f, 30.0f);
    missing.SetEarnExp(stage, enemies, {{"EP_ghost", 2}, {"EP_owl", 1}}, "ep");
    // The unknown enemy adds nothing and does not end the loop: 100 plus one down at 6.
    EXPECT_EQ(missing.earnExp(), 106);
    EXPECT_TRUE(log.Contains("EP_ghost"));
}

TEST(StageStarChallengeInfoTest, Completeness) {
    // With 0 of 0 the set counts as complete, yet its ratio below is 0, not 1.
    EXPECT_TRUE(StageStarChallengeInfo(0, 0).clearCompletely());
    EXPECT_FALSE(StageStarChallengeInfo(2, 3).clearCompletely());
    EXPECT_FLOAT_EQ(StageStarChallengeInfo(1, 4).t(), 0.25f);
    EXPECT_EQ(StageStarChallengeInfo(0, 0).t(), 0.0f);
}

}  // namespace
