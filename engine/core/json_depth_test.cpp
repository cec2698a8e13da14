/*
 * Checks JsonDepthWithin in two ways: a table of built texts around kMaxJsonDepth, and a walk over
 * the .json files under assets.
 */
#include "engine/core/json_depth.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace engine {
namespace {

// The closers are simply repeated, so an opener may be a fragment: two levels of "[" and "]" give
// [[1]], while {"k": needs only "}" to close it.
std::string Nested(int levels, const char* open, const char* close, const std::string& inner = "1") {
    std::string s;
    for (int i = 0; i < levels; ++i) s += open;
    s += inner;
    for (int i = 0; i < levels; ++i) s += close;
    return s;
}

TEST(JsonDepthTest, CountsArraysAndObjectsButNotBracketsInStrings) {
    struct Case {
        const char* name;
        std::string text;
        bool within;
    };
    // The backslash rows put 256 levels after a string inside one outer array. If the string has
    // closed, the depth reaches 257 and the answer is false; if it is still open, the brackets are
    // text and the answer is true.
    const Case cases[] = {
        {"scalar", "42", true},
        {"empty", "", true},
        {"at the limit", Nested(kMaxJsonDepth, "[", "]"), true},
        {"one past the limit", Nested(kMaxJsonDepth + 1, "[", "]"), false},
        {"objects count too", Nested(kMaxJsonDepth + 1, "{\"k\":", "}"), false},
        {"a save entry nested 100000 deep", "{\"key\":" + Nested(100000, "[", "]") + "}", false},
        {"siblings do not add up", "[" + Nested(200, "[", "]") + "," + Nested(200, "[", "]") + "]", true},
        {"brackets in a string", "[\"" + std::string(1000, '[') + "\"]", true},
        {"an escaped quote keeps the string open", "[\"\\\"" + std::string(1000, '{') + "\"]", true},
        {"an escaped backslash closes it", "[\"\\\\\"" + Nested(kMaxJsonDepth, "[", "]") + "]", false},
        {"unbalanced closers", std::string(1000, ']') + Nested(kMaxJsonDepth, "[", "]"), true},
        {"three backslashes escape the quote", "[\"\\\\\\\"" + Nested(kMaxJsonDepth, "[", "]") + "\"]", true},
        {"four backslashes do not", "[\"\\\\\\\\\"" + Nested(kMaxJsonDepth, "[", "]") + "]", false},
        {"a string never closed", "[\"" + Nested(kMaxJsonDepth + 1, "[", "]"), true},
        {"a string on every level", Nested(kMaxJsonDepth + 1, "[\"a\\\\\",", "]"), false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(JsonDepthWithin(c.text), c.within) << c.name;
    }
}

// Every JSON file the game ships stays within the limit the loaders enforce.
TEST(JsonDepthTest, EveryShippedAssetIsWithinTheLimit) {
    namespace fs = std::filesystem;
    int files = 0;
    for (const auto& e : fs::recursive_directory_iterator(fs::path(POM_SOURCE_DIR) / "assets")) {
        if (!e.is_regular_file() || e.path().extension() != ".json") continue;
        std::ifstream in(e.path(), std::ios::binary);
        const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        // One level stricter than the default limit: a file nested 256 deep would pass there but
        // fails here.
        EXPECT_TRUE(JsonDepthWithin(text, kMaxJsonDepth - 1)) << e.path();
        ++files;
    }
    // Without this floor, a walk that found no JSON files would pass having checked nothing.
    EXPECT_GT(files, 100);
}

}  // namespace
}  // namespace engine
