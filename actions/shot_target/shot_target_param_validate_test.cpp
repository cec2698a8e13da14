// The tuning of the hand-written targets refuses values that would divide by
// zero or give no motion.
#include <cmath>
#include <limits>
#include <string>

#include <gtest/gtest.h>

#include "actions/shot_target/shot_target_area_activated.h"
#include "actions/shot_target/shot_target_group_set_pieces.h"
#include "actions/shot_target/shot_target_rope_and_kite.h"

namespace {

// NaN fails every ordered comparison, so a check written as `v <= 0` would let it through; the
// cases using it guard against that.
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

TEST(ShotTargetParamValidateTest, SpeedsAndSpreadsMustBePositiveNumbers) {
    // Each helper changes only the fields under test and returns an empty string when accepted,
    // the reason when refused. Expecting a non-empty string therefore also proves that a refusal
    // fills in its reason.
    auto tarzan = [](float speed) {
        ShotTargetTarzanParam p;
        p._moveSpeed = speed;
        std::string r;
        return p.Validate(r) ? std::string() : r;
    };
    auto dance = [](float density, float aspect) {
        ShotTargetDanceAwaParam p;
        p._groupDendity = density;
        p._groupAspectRatio = aspect;
        std::string r;
        return p.Validate(r) ? std::string() : r;
    };
    auto mermaid = [](float distance, float offset) {
        ShotTargetMermaidParam p;
        p._jumpDistance = distance;
        p._moveSpeedOffset = offset;
        std::string r;
        return p.Validate(r) ? std::string() : r;
    };
    EXPECT_EQ(tarzan(60.0f), "");
    EXPECT_NE(tarzan(0.0f), "");
    EXPECT_NE(tarzan(-1.0f), "");
    EXPECT_NE(tarzan(kNaN), "");
    EXPECT_EQ(dance(2.0f, 2.0f), "");
    EXPECT_NE(dance(0.0f, 2.0f), "");
    EXPECT_NE(dance(2.0f, 0.0f), "");
    EXPECT_NE(dance(2.0f, kNaN), "");
    // A negative offset passes, so the sign rule covers the distance but not the offset; the
    // offset must still be a number.
    EXPECT_EQ(mermaid(4.0f, -2.0f), "");
    EXPECT_NE(mermaid(0.0f, 0.0f), "");
    EXPECT_NE(mermaid(4.0f, kNaN), "");
}

}  // namespace
