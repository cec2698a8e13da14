/*
 * Checks that an optional curve survives reading, writing and reading again, and that a missing
 * one stays missing. A malformed curve must be counted as an error and leave the field empty.
 */
#include "engine/assets/curve_field.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

struct TwoCurves {
    std::optional<AnimationCurve> a;
    std::optional<AnimationCurve> b;
    // One function serves both directions; the archive decides whether it reads or writes.
    void Serialize(Archive& ar) {
        ar("a", a);
        ar("b", b);
    }
};

TEST(CurveField, OptionalCurveIsMissingWhenAbsentOrNullAndRoundTrips) {
    for (const char* text : {R"({"a": [[0, 0], [2, 4]]})", R"({"a": [[0, 0], [2, 4]], "b": null})"}) {
        SerializationContext ctx;
        const Json j = Json::parse(text);
        TwoCurves c;
        Archive in = Archive::Reader(j, ctx);
        c.Serialize(in);
        EXPECT_EQ(ctx.errors, 0);
        ASSERT_TRUE(c.a.has_value()) << text;
        // Time 1 is midway between the keys (0, 0) and (2, 4), so the value is half of 4.
        EXPECT_FLOAT_EQ(c.a->Evaluate(1.0f), 2.0f);
        EXPECT_FALSE(c.b.has_value()) << text;

        Json out;
        Archive w = Archive::Writer(out, ctx);
        c.Serialize(w);
        // An absent field is written as null as well, so the second read takes the null path for
        // both inputs.
        EXPECT_TRUE(out["b"].is_null());
        TwoCurves back;
        Archive again = Archive::Reader(out, ctx);
        back.Serialize(again);
        ASSERT_TRUE(back.a.has_value());
        EXPECT_EQ(back.a->length(), 2);
        EXPECT_FALSE(back.b.has_value());
    }
    SerializationContext ctx;
    const Json bad = Json::parse(R"({"a": "no curve"})");
    TwoCurves c;
    Archive in = Archive::Reader(bad, ctx);
    c.Serialize(in);
    EXPECT_GT(ctx.errors, 0);
    EXPECT_FALSE(c.a.has_value());
}

}  // namespace
}  // namespace engine
