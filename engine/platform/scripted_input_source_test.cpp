/*
 * Tests the script parser and its polling through the public interface. The first test follows one
 * valid script from text to delivered events, the second feeds one faulty script at a time and
 * checks the line and message of its first error, and the third covers several errors in one
 * script as well as reading from disk.
 */
#include "engine/platform/scripted_input_source.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace engine {
namespace {

using K = InputEvent::Kind;

// The script mixes both spellings of the phases, a comment, a blank line, a "\r\n" ending, a
// negative coordinate and a last line without a newline, all of which must parse.
TEST(ScriptedInputSourceTest, ParsesAGoodScript) {
    ScriptedInputSource s;
    ASSERT_TRUE(s.Parse("# a tap and a swipe\n"
                        "\n"
                        "1 0 100 200 down   # touch\n"
                        "1 1 5.5 -2 began\n"
                        "3 0 110 190 move\r\n"
                        "3 1 6 0 moved\n"
                        "4 0 110 190 up\n"
                        "4 1 6 0 canceled\n"
                        "6 back\n"
                        "9 2 1 1 down\n"
                        "9 2 1 1 ended\n"
                        "12 end"))
        << s.errorText();
    const auto& e = s.entries();
    // Ten of the twelve lines carry events; the comment line and the blank one do not. This is an
    // ASSERT because the checks below index up to e[9].
    ASSERT_EQ(e.size(), 10u);
    EXPECT_EQ(e[0].frame, 1);
    EXPECT_EQ(e[0].event, (InputEvent{K::FingerDown, 0, {100, 200}}));
    EXPECT_EQ(e[1].event, (InputEvent{K::FingerDown, 1, {5.5f, -2}}));
    EXPECT_EQ(e[2].event.kind, K::FingerMove);
    EXPECT_EQ(e[4].event.kind, K::FingerUp);
    EXPECT_EQ(e[5].event.kind, K::FingerCancel);
    EXPECT_EQ(e[6].event.kind, K::BackKey);
    EXPECT_EQ(e[6].frame, 6);
    // The end line appears both as a Quit entry and as the end frame.
    EXPECT_EQ(e[9].event.kind, K::Quit);
    EXPECT_EQ(s.endFrame(), 12);

    // Polling delivers each frame's events once, late frames at the next poll.
    std::vector<InputEvent> out;
    s.Poll(1, out);
    EXPECT_EQ(out.size(), 2u);
    out.clear();
    // Frame 2 has no events, so the next poll, for frame 5, picks up the two of frame 3 and the
    // two of frame 4.
    s.Poll(2, out);
    EXPECT_TRUE(out.empty());
    s.Poll(5, out);
    EXPECT_EQ(out.size(), 4u);
    EXPECT_FALSE(s.exhausted());
    out.clear();
    // Four are left: the back key at 6, down and up at 9, and the quit at 12.
    s.Poll(100, out);
    EXPECT_EQ(out.size(), 4u);
    EXPECT_TRUE(s.exhausted());
}

// Each case gives a script, the line of its first error and a part of the message, so wording
// after that part can change without breaking the test.
TEST(ScriptedInputSourceTest, ReportsErrorsWithLineNumbers) {
    struct Case {
        const char* script;
        int line;
        const char* message;
    };
    // The fourth line of the third case shows that blank and comment lines are counted. The last
    // case overflows a 64-bit frame number.
    const Case cases[] = {
        {"x 0 1 1 down", 1, "frame must be a whole number"},
        {"0 0 1 1 down", 1, "frame must be a whole number"},
        {"1 0 1 1 down\n\n# c\n1 -1 1 1 down", 4, "finger must be"},
        {"1 a 1 1 down", 1, "finger must be"},
        {"1 0 1e 1 down", 1, "position must be two numbers"},
        {"1 0 1 nan down", 1, "position must be two numbers"},
        {"1 0 1 1 jump", 1, "unknown phase 'jump'"},
        {"1 0 1 1", 1, "expected"},
        {"1 forward", 1, "expected"},
        {"1 0 1 1 down 7", 1, "expected"},
        {"5 back\n3 back", 2, "frame 3 comes after frame 5"},
        {"1 0 1 1 down\n2 0 1 1 down", 2, "finger 0 is already down"},
        {"1 0 1 1 move", 1, "finger 0 is not down"},
        {"1 0 1 1 down\n2 0 1 1 up\n3 0 1 1 up", 3, "finger 0 is not down"},
        {"4 end\n5 back", 2, "nothing may follow 'end'"},
        {"99999999999999999999 back", 1, "frame must be"},
    };
    for (const Case& c : cases) {
        ScriptedInputSource s;
        EXPECT_FALSE(s.Parse(c.script)) << c.script;
        ASSERT_FALSE(s.errors().empty()) << c.script;
        EXPECT_EQ(s.errors()[0].line, c.line) << c.script;
        EXPECT_NE(s.errors()[0].message.find(c.message), std::string::npos)
            << c.script << " -> " << s.errors()[0].message;
        // A failed parse must leave nothing to play, even when earlier lines were valid, as in "5
        // back" followed by "3 back".
        EXPECT_TRUE(s.entries().empty());
        EXPECT_EQ(s.endFrame(), -1);
        EXPECT_TRUE(s.exhausted());
    }
}

TEST(ScriptedInputSourceTest, ListsEveryBadLineAndReadsFiles) {
    ScriptedInputSource s;
    EXPECT_FALSE(s.Parse("1 0 1 1 down\n2 x\n3 0 1 1 hop\n4 0 1 1 up"));
    EXPECT_EQ(s.errorText(), "line 2: expected '<frame> <finger> <x> <y> <phase>', '<frame> back' or '<frame> end'\n"
                             "line 3: unknown phase 'hop' (down, move, up or cancel)");

    EXPECT_FALSE(s.LoadFile("/nonexistent/input.txt"));
    EXPECT_NE(s.errorText().find("cannot read input script"), std::string::npos);
    // A folder is no script (it would read as an empty one).
    EXPECT_FALSE(s.LoadFile(std::filesystem::temp_directory_path().string()));
    EXPECT_NE(s.errorText().find("it is a folder"), std::string::npos) << s.errorText();

    const auto path = std::filesystem::temp_directory_path() / "pom_platform_script_test.txt";
    {
        // The inner scope closes the stream, which flushes the text to disk before LoadFile opens
        // the file.
        std::ofstream out(path);
        out << "2 0 10 10 down\n3 0 10 10 up\n";
    }
    EXPECT_TRUE(s.LoadFile(path.string())) << s.errorText();
    EXPECT_EQ(s.entries().size(), 2u);
    // The same source failed just before, so this shows that a successful load clears the old
    // errors.
    EXPECT_TRUE(s.errors().empty());
    std::filesystem::remove(path);
}

}  // namespace
}  // namespace engine
