/*
 * Checks the jump formulas against heights worked out by hand, then the mover that uses them. The
 * formula tests cover normal arcs, apexes that have to be raised and a grid of awkward inputs. The
 * mover tests step time by hand and compare the end position exactly, because the mover assigns it
 * instead of calculating it.
 */
#include "foundation/nu/nu_jump.h"

#include <gtest/gtest.h>

#include <cmath>

namespace Nu {
namespace {

using engine::Vector3;

TEST(NuJumpTest, ArcHeightTable) {
    // The launch speed for end 1 and top 2: 2 * 2 + sqrt(4 * 2 * (2 - 1)), about 6.83.
    const float s21 = 4.0f + std::sqrt(8.0f);
    // The apex is where the slope s + 2 * (end - s) * t is zero, so t = s / (2 * (s - end)) = 6.83
    // / 11.66, about 0.586.
    const float apex21 = s21 / (2.0f * (s21 - 1.0f));
    struct Case {
        float end, top, t, y;
    };
    // In the drop, top 0 and end -1 give s = 0, which leaves y = -t * t and so -0.25 halfway.
    const Case cases[] = {
        // top 1, end 0: y = 4t - 4t^2
        {0, 1, 0.0f, 0.0f}, {0, 1, 0.25f, 0.75f}, {0, 1, 0.5f, 1.0f}, {0, 1, 0.75f, 0.75f}, {0, 1, 1.0f, 0.0f},
        // top 2, end 1: apex 2 near t = 0.586, ends at 1
        {1, 2, apex21, 2.0f}, {1, 2, 1.0f, 1.0f},
        // flat, and a drop from the start
        {0, 0, 0.5f, 0.0f}, {-1, 0, 0.5f, -0.25f}, {-1, 0, 1.0f, -1.0f},
        // apex below the end: raised to the end (s = 2*end, apex at t = 1)
        {1, 0.5f, 0.5f, 0.75f}, {1, 0.5f, 1.0f, 1.0f},
        // negative apex: raised to max(0, end)
        {0, -1, 0.5f, 0.0f}, {-2, -3, 1.0f, -2.0f},
    };
    for (const Case& c : cases) {
        float y = Jump::Height(c.end, c.t, c.top);
        EXPECT_NEAR(y, c.y, 1e-4f) << "end " << c.end << " top " << c.top << " t " << c.t;
        EXPECT_FLOAT_EQ(y, Jump::Calc(Jump::JumpFT_GetS(c.end, c.t, c.top), Jump::JumpFT_GetA(c.end, c.t, c.top)));
    }
    EXPECT_NEAR(apex21, 0.586f, 1e-3f);
    // The speed-term form agrees with the top form.
    float spd = Jump::JumpFT_GetS(1, 0.3f, 2);
    // spd already contains the factor t = 0.3, as JumpFS_GetA expects.
    EXPECT_FLOAT_EQ(Jump::JumpFS_GetA(1, 0.3f, spd), Jump::JumpFT_GetA(1, 0.3f, 2));
    EXPECT_FLOAT_EQ(Jump::JumpFT_GetS(0, 1, 1), 4.0f);
}

TEST(NuJumpTest, NoInputGivesANaN) {
    for (float end : {-3.0f, -0.5f, 0.0f, 0.5f, 4.0f}) {
        // Several pairs put the apex below the end. For end 4 and top 1 the root would be taken of
        // 4 * 1 * (1 - 4) = -12 if the apex were not raised.
        for (float top : {-2.0f, 0.0f, 0.25f, 1.0f, 5.0f}) {
            for (float t : {0.0f, 0.3f, 1.0f}) {
                EXPECT_TRUE(std::isfinite(Jump::Height(end, t, top))) << end << " " << top << " " << t;
            }
        }
    }
}

TEST(NuJumpTest, MoveFollowsTheArcAndEndsExactly) {
    BasicObjectJumpMove fresh;
    // Before Start both the time and the duration are 0, and 0 < 0 is false.
    EXPECT_FALSE(fresh.isBusy());
    EXPECT_EQ(fresh.currentPosition(), Vector3::zero());

    BasicObjectJumpMove m;
    const Vector3 start{1.0f, 2.0f, 3.0f};
    const Vector3 dist{0.3f, 0.7f, -0.9f};
    m.Start(start, dist, 1.5f, 0.7f);
    m.Update(0.0f);
    EXPECT_EQ(m.currentPosition(), start);
    EXPECT_TRUE(m.isBusy());
    // Half of the 0.7 duration, so t = 0.5: x = 1 + 0.15 and z = 3 - 0.45.
    m.Update(0.35f);
    EXPECT_NEAR(m.currentPosition().x, 1.15f, 1e-5f);
    EXPECT_NEAR(m.currentPosition().y, 2.0f + Jump::Height(0.7f, 0.5f, 1.5f), 1e-5f);
    EXPECT_NEAR(m.currentPosition().z, 2.55f, 1e-5f);
    // Brings the total to about 0.85, past the duration, so the time is cut back to 0.7.
    for (int i = 0; i < 5; ++i) m.Update(0.1f);
    EXPECT_FALSE(m.isBusy());
    // Exact equality holds because Update copies the duration into the time.
    EXPECT_EQ(m.currentTime(), 0.7f);
    EXPECT_EQ(m.currentPosition(), start + dist);
    m.Update(1.0f);
    EXPECT_EQ(m.currentPosition(), start + dist);
}

TEST(NuJumpTest, ZeroOrNegativeDurationJumpsToTheEnd) {
    for (float duration : {0.0f, -1.0f}) {
        BasicObjectJumpMove m;
        m.Start({0, 0, 0}, {2, -1, 4}, 3.0f, duration);
        // The time stays at 0, which is not below a duration of 0 or -1.
        EXPECT_FALSE(m.isBusy());
        EXPECT_EQ(m.currentPosition(), (Vector3{2, -1, 4}));
        m.Update(0.016f);
        EXPECT_EQ(m.currentPosition(), (Vector3{2, -1, 4}));
        EXPECT_FALSE(m.isBusy());
    }
}

}  // namespace
}  // namespace Nu
