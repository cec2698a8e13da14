/*
 * Pins the rounding rules with a table of input and expected lines, then runs splitting and
 * comparison together on short in-memory traces that differ in value, length or line endings.
 */
#include "app/trace_compare_normaliser.h"

#include <gtest/gtest.h>

namespace trace_compare {
namespace {

TEST(TraceNormaliser, RoundsDecimalsToOnePlaceAndKeepsTheRest) {
    struct Case {
        const char* in;
        const char* out;
    };
    const Case cases[] = {
        {"at=(22.135,0.05,0)", "at=(22.1,0.1,0)"},
        {"at=(154.318,-0.022,0)", "at=(154.3,0.0,0)"},  // a rounded zero loses its sign
        {"x=-0.05 y=-0.04 z=-0.0", "x=-0.1 y=0.0 z=0.0"},
        {"x=-1.26", "x=-1.3"},
        {"9.96 19.95 0.96 99.99", "10.0 20.0 1.0 100.0"},  // carries through the whole part
        {"fade out start (0.500000 s)", "fade out start (0.5 s)"},
        {"[00758] sound: h=34 bank=Stage_Common", "[00758] sound: h=34 bank=Stage_Common"},
        {"StageMap01_00UP 164 roots, -3", "StageMap01_00UP 164 roots, -3"},
        {"pom 0.1.0 at 10.", "pom 0.1.0 at 10."},  // dotted versions and a full stop stay
        {"ends at 2.25.", "ends at 2.3."},
        {"range a-1.25", "range a-1.3"},  // a hyphen after a word is not a sign
        {"007.04", "7.0"},
        {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(NormaliseLine(c.in), c.out) << c.in;
}

TEST(TraceNormaliser, ComparesNormalisedLinesAndReportsExtraOrMissingLines) {
    auto golden = SplitLines("[00001] a at=(1.04,2)\n[00002] b\n");
    // 1.04 and 0.96 both round to 1.0, and neither the "\r\n" nor the absent final newline makes a
    // difference.
    EXPECT_TRUE(CompareTraces(golden, SplitLines("[00001] a at=(0.96,2)\r\n[00002] b"), 10).empty());

    auto changed = CompareTraces(golden, SplitLines("[00001] a at=(1.16,2)\n[00002] b\n[00003] c\n"), 10);
    // A fatal check, since the lines below index both entries. 1.04 against 1.16 gives 1.0 and
    // 1.2.
    ASSERT_EQ(changed.size(), 2u);
    EXPECT_EQ(changed[0].line, 1u);
    EXPECT_EQ(changed[0].expected, "[00001] a at=(1.0,2)");
    EXPECT_EQ(changed[0].actual, "[00001] a at=(1.2,2)");
    EXPECT_TRUE(changed[1].expectedMissing);
    EXPECT_EQ(changed[1].actual, "[00003] c");

    auto shorter = CompareTraces(golden, SplitLines("[00001] a at=(1,2)\n"), 1);
    ASSERT_EQ(shorter.size(), 1u);  // the limit holds
    EXPECT_EQ(shorter[0].line, 1u);
    // Against no lines at all, both golden lines are reported.
    EXPECT_TRUE(CompareTraces(golden, {}, 10).back().actualMissing);
}

}  // namespace
}  // namespace trace_compare
