/*
 * Runs two tables of composite patterns through TryFormatComposite: rows that must format, and
 * rows that must be refused. The refused rows go through FormatComposite as well, which has to
 * hand back the pattern as written and log a message. Format and FormatValue get one check each,
 * on values that the first table also covers.
 */
#include "engine/ui/number_format.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/log.h"

namespace engine::ui {
namespace {

// One table row. The arguments stand in index order, so args[0] fills {0}; in the table of refused
// patterns, expected repeats the pattern.
struct Case {
    const char* pattern;
    std::vector<FormatArg> args;
    const char* expected;
};

TEST(NumberFormat, CompositePatternTable) {
    // Some rows pin rounding. The double nearest 2.675 lies slightly below it, yet the result must
    // be 2.68, so rounding works on the decimal digits. -0.001 must lose its minus sign once it
    // rounds to zero.
    const std::vector<Case> cases = {
        {"{0}", {3}, "3"},
        {"{0}/{1}", {3, 0}, "3/0"},
        {"{0} / {1}", {12, 30}, "12 / 30"},
        {"{0}%", {50}, "50%"},
        {"Lv{0}", {12}, "Lv12"},
        {"+{0}", {5}, "+5"},
        {"{0} ×{1}", {"Coin", 3}, "Coin ×3"},
        {"{0:#,0}", {1200000}, "1,200,000"},
        {"{0:#,0}", {0}, "0"},
        {"{0:#,0}", {999}, "999"},
        {"{0:#,0}", {-1234}, "-1,234"},
        {"{0:#,0}", {1234.5}, "1,235"},  // half away from zero
        {"{0:#,0}", {-2.5}, "-3"},
        {"+{0:#,0}", {1500}, "+1,500"},
        {"{0:0000}", {12}, "0012"},
        {"{0:0000}", {12345}, "12345"},
        {"×{0:0.0}", {1.5}, "×1.5"},
        {"×{0:0.0}", {2}, "×2.0"},
        {"×{0:0.0}", {0.25}, "×0.3"},
        {"×{0:0.0}", {1.05}, "×1.1"},  // 15 significant digits first
        {"{0:0.00}", {3.14159}, "3.14"},
        {"{0:0.00}", {2.675}, "2.68"},
        {"{0:0.00}", {-0.001}, "0.00"},
        {"{0:N2}", {1234.5}, "1,234.50"},
        {"{0:N0}", {1234567.5}, "1,234,568"},
        {"{0:F1}", {1234.25f}, "1234.3"},
        {"{0:D3}", {7}, "007"},
        {"{0:X2}", {255}, "FF"},
        {"{0:X2}", {7}, "07"},
        {"{0:x}", {255}, "ff"},
        {"#{0:X2}{1:X2}{2:X2}", {255, 127, 0}, "#FF7F00"},
        {"{0:0.#}", {2}, "2"},
        {"{0:#.##}", {0.5}, ".5"},
        {"{0:0%}", {0.25}, "25%"},
        {"{0}", {1.5}, "1.5"},
        {"{0}", {0.1f}, "0.1"},
        {"{0}", {1e20}, "1E+20"},
        {"{0,5}", {42}, "   42"},
        {"{0,-4}|", {42}, "42  |"},
        {"{{{0}}}", {1}, "{1}"},
        {"{0:0.0}", {"text"}, "text"},
    };
    for (const Case& c : cases) {
        std::string out, error;
        // ASSERT ends the whole test at the first refused pattern, so a stale or partial out is
        // not compared.
        ASSERT_TRUE(TryFormatComposite(c.pattern, c.args, out, &error)) << c.pattern << ": " << error;
        EXPECT_EQ(out, c.expected) << c.pattern;
    }
    EXPECT_EQ(Format("{0}/{1}", 3, 0), "3/0");
    EXPECT_EQ(FormatValue(3.14159, "0.00"), "3.14");
}

TEST(NumberFormat, BadPatternsAreReportedAndLeftAsWritten) {
    // Each row fails for its own reason: an index past the arguments, hex for a fraction, an index
    // that is no number, a missing closing brace, an unknown format letter.
    const std::vector<Case> cases = {
        {"a{1}b", {7}, "a{1}b"},
        {"{0:X2}", {1.5}, "{0:X2}"},
        {"{x}", {7}, "{x}"},
        {"{0", {7}, "{0"},
        {"{0:Q}", {7}, "{0:Q}"},
    };
    for (const Case& c : cases) {
        std::string out;
        EXPECT_FALSE(TryFormatComposite(c.pattern, c.args, out)) << c.pattern;
        // Opened after the TryFormatComposite call and anew for each row, so the message found
        // belongs to this row's FormatComposite.
        ScopedLogCapture log;
        EXPECT_EQ(FormatComposite(c.pattern, c.args), c.expected);
        EXPECT_TRUE(log.Contains("format:")) << c.pattern;
    }
}

}  // namespace
}  // namespace engine::ui
