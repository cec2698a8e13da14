/*
 * Compares chosen colours with their byte values, then checks the whole table for size, order,
 * unique names and full alpha. The names that callers might expect but the list leaves out are
 * checked as well, so adding one or correcting a spelling makes a test fail.
 */
#include "foundation/nu/web_color.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

using engine::Color;
using engine::Color32;

// Goes back to bytes, so the rows can be compared with the integers of the list.
Color32 Bytes(Color c) { return Color32(c); }

TEST(WebColorTest, TellingRows) {
    struct Row {
        Color color;
        int r, g, b;
    };
    const Row rows[] = {
        {WebColor::pink(), 255, 192, 203},    {WebColor::chocorlate(), 210, 105, 30},
        {WebColor::lightgrey(), 211, 211, 211}, {WebColor::aqua(), 0, 255, 255},
        {WebColor::cyan(), 0, 255, 255},      {WebColor::magenta(), 255, 0, 255},
        {WebColor::black(), 0, 0, 0},         {WebColor::tomato(), 255, 99, 71},
        {WebColor::silver(), 192, 192, 192},  {WebColor::blueviolet(), 138, 43, 226},
        {WebColor::greenyellow(), 173, 255, 47}, {WebColor::mediumvioletred(), 199, 21, 133},
        {WebColor::lightpink(), 255, 182, 193},
    };
    for (const Row& row : rows) {
        Color32 c = Bytes(row.color);
        EXPECT_EQ(c, (Color32(row.r, row.g, row.b, 255))) << row.r << "," << row.g << "," << row.b;
    }
    EXPECT_EQ(WebColor::aqua(), WebColor::cyan());
    EXPECT_EQ(WebColor::gray().r, 128.0f / 255.0f);
    // 128 / 255 is about 0.50196, so gray must not be rounded to one half.
    EXPECT_NE(WebColor::gray().r, 0.5f);
}

TEST(WebColorTest, TableHas133UniquelyNamedOpaqueColoursInOrder) {
    const auto& table = WebColor::table();
    // The size comes from kCount alone; the check on the last name is what would expose a list
    // shorter than that.
    ASSERT_EQ(table.size(), 133u);
    EXPECT_EQ(table.front().name, "pink");
    EXPECT_EQ(table[17].name, "chocorlate");
    EXPECT_EQ(table.back().name, "lightpink");
    std::set<std::string> names;
    for (const auto& e : table) {
        EXPECT_EQ(e.color.a, 1.0f) << e.name;
        names.insert(std::string(e.name));
    }
    // The set merges equal names, so a full count means there are no duplicates. Values may
    // repeat, as with aqua and cyan.
    EXPECT_EQ(names.size(), 133u);
    for (const char* absent : {"white", "grey", "darkgrey", "chocolate", "firebrick", "fuchsia", "linen", "maroon",
                               "mediumpurple", "peru"}) {
        EXPECT_EQ(names.count(absent), 0u) << absent;
    }
    EXPECT_EQ(names.count("lightgrey"), 1u);
    EXPECT_EQ(names.count("lightgray"), 0u);
}

}  // namespace
