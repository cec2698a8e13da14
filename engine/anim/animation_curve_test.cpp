/*
 * Checks the curve against values worked out by hand, in three groups: evaluation inside and
 * outside the key range, the factories with their edge cases, and the JSON reader. The reader's
 * test covers both accepted layouts and a table of malformed inputs matched by part of their error
 * message.
 */
#include "engine/anim/animation_curve.h"

#include <cmath>
#include <limits>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace engine {
namespace {

TEST(AnimationCurve, EvaluatesKeysTangentsAndClamps) {
    // Keys at 1 and 3 with flat tangents except a slope of 2 leaving the first key.
    AnimationCurve c({{3.0f, 10.0f, 0.0f, 0.0f}, {1.0f, 0.0f, 0.0f, 2.0f}});  // out of order on purpose
    ASSERT_EQ(c.length(), 2);
    EXPECT_FLOAT_EQ(c.startTime(), 1.0f);
    EXPECT_FLOAT_EQ(c.endTime(), 3.0f);
    struct Case {
        float t;
        float expected;
    };
    // Midpoint: h00*0 + h10*span*2 + h01*10 = 0.125*2*2 + 0.5*10.
    const Case cases[] = {{1.0f, 0.0f}, {3.0f, 10.0f}, {2.0f, 5.5f}, {-5.0f, 0.0f}, {0.99f, 0.0f}, {3.01f, 10.0f}, {100.0f, 10.0f}};
    for (const auto& k : cases) EXPECT_NEAR(c.Evaluate(k.t), k.expected, 1e-5f) << "t=" << k.t;
}

TEST(AnimationCurve, FactoriesAndDegenerateCurves) {
    AnimationCurve lin = AnimationCurve::Linear(0.0f, 2.0f, 2.0f, 6.0f);
    // The expected line is 2 + 2t, since the slope is (6 - 2) / (2 - 0) = 2.
    for (float t : {0.0f, 0.3f, 1.0f, 1.7f, 2.0f}) EXPECT_NEAR(lin.Evaluate(t), 2.0f + 2.0f * t, 1e-5f);

    AnimationCurve ease = AnimationCurve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f);
    EXPECT_NEAR(ease.Evaluate(0.5f), 0.5f, 1e-6f);
    // The exact values are 0.028 at 0.1 and 0.972 at 0.9.
    EXPECT_LT(ease.Evaluate(0.1f), 0.1f);  // slow start
    EXPECT_GT(ease.Evaluate(0.9f), 0.9f);  // slow end

    AnimationCurve flat = AnimationCurve::Constant(0.0f, 1.0f, 4.0f);
    EXPECT_FLOAT_EQ(flat.Evaluate(0.5f), 4.0f);

    EXPECT_FLOAT_EQ(AnimationCurve().Evaluate(1.0f), 0.0f);
    EXPECT_FLOAT_EQ(AnimationCurve({{0.5f, 7.0f}}).Evaluate(-1.0f), 7.0f);

    const float inf = std::numeric_limits<float>::infinity();
    AnimationCurve step({{0.0f, 1.0f, 0.0f, inf}, {1.0f, 3.0f, inf, 0.0f}});
    // The infinite tangents hold the first value up to the second key, and time 1 itself takes the
    // clamp to the last value.
    EXPECT_FLOAT_EQ(step.Evaluate(0.99f), 1.0f);
    EXPECT_FLOAT_EQ(step.Evaluate(1.0f), 3.0f);

    AnimationCurve added = AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
    // The new key lands between those at 0 and 1. At exactly 0.5 it is the segment's start, so s
    // is 0 and its value comes back unblended.
    EXPECT_EQ(added.AddKey({0.5f, 5.0f}), 1);
    EXPECT_FLOAT_EQ(added.Evaluate(0.5f), 5.0f);
}

TEST(AnimationCurve, ReadsJsonForms) {
    std::string error;
    auto a = AnimationCurve::FromJson(nlohmann::json::parse(R"([[0, 0], [1, 2, 2, 2]])"), error);
    ASSERT_TRUE(a) << error;
    auto b = AnimationCurve::FromJson(
        nlohmann::json::parse(R"({"keys": [{"time": 0, "value": 0}, {"time": 1, "value": 2, "inTangent": 2}]})"),
        error);
    // Stops the test here on failure, because the lines below dereference the optional.
    ASSERT_TRUE(b) << error;
    EXPECT_EQ(a->length(), 2);
    EXPECT_FLOAT_EQ(b->keys()[1].inTangent, 2.0f);
    EXPECT_FLOAT_EQ(a->Evaluate(1.0f), 2.0f);

    struct Bad {
        const char* text;
        const char* message;
    };
    // Each text is rejected by a different check in FromJson or ReadKey.
    const Bad bad[] = {
        {R"(5)", "keys must be an array"},
        {R"([[0]])", "2 or 4 numbers"},
        {R"([[0, "x"]])", "'value' must be a number"},
        {R"([{"time": 0}])", "needs 'time' and 'value'"},
        {R"([{"time": 0, "value": 1, "slope": 1}])", "unknown field 'slope'"},
        {R"({"points": []})", "exactly 'keys'"},
    };
    for (const auto& c : bad) {
        // Cleared so that a message left by the previous case cannot satisfy the search below.
        error.clear();
        EXPECT_FALSE(AnimationCurve::FromJson(nlohmann::json::parse(c.text), error)) << c.text;
        EXPECT_NE(error.find(c.message), std::string::npos) << c.text << " -> " << error;
    }
}

}  // namespace
}  // namespace engine
