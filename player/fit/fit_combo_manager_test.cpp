/*
 * Pins down the edges of the step table, the rounding of halves and the maximum that survives a
 * reset, with a small table built in each test.
 */
#include "player/fit/fit_combo_manager.h"

#include <gtest/gtest.h>

namespace {

TEST(FitComboManagerTest, RateFollowsTheStepTable) {
    const FitComboManager m({{2, 1.5f}, {4, 2.0f}, {7, 3.0f}});
    // Steps are probed at their first combo and just below the next one: 6 still gives 2.0, 7
    // gives 3.0, and 100 stays on the last rate.
    const struct {
        int combo;
        float rate;
    } cases[] = {{0, 1.0f}, {1, 1.0f}, {2, 1.5f}, {3, 1.5f}, {4, 2.0f}, {6, 2.0f}, {7, 3.0f}, {100, 3.0f}};
    for (const auto& c : cases) EXPECT_FLOAT_EQ(m.GetHappyRate(c.combo), c.rate) << c.combo;
}

TEST(FitComboManagerTest, EmptyTableGivesRateOne) {
    FitComboManager m({});
    for (int combo : {0, 1, 5}) EXPECT_FLOAT_EQ(m.GetHappyRate(combo), 1.0f);
    m.AddCombo();
    EXPECT_EQ(m.ApplyComboHappyRate(7), 7);
}

TEST(FitComboManagerTest, EachFitRaisesTheComboAndRoundsHalfAwayFromZero) {
    FitComboManager m({{2, 1.5f}});
    m.AddCombo();
    EXPECT_EQ(m.ApplyComboHappyRate(11), 11);  // combo 1: below the first step
    m.AddCombo();
    EXPECT_EQ(m.ApplyComboHappyRate(11), 17);  // 16.5 rounds away from zero, not to even
    // -11 x 1.5 is -16.5; rounding halves upward would give -16, so this case fixes the direction
    // for negative amounts.
    EXPECT_EQ(m.ApplyComboHappyRate(-11), -17);
    EXPECT_EQ(m.curComboNum(), 2);
}

TEST(FitComboManagerTest, ResetKeepsTheMaximum) {
    FitComboManager m({{1, 1.0f}});
    for (int i = 0; i < 3; ++i) m.AddCombo();
    m.ResetCombo();
    m.AddCombo();
    EXPECT_EQ(m.curComboNum(), 1);
    EXPECT_EQ(m.maxComboNum(), 3);
}

}  // namespace
