// Every string of the shipped data (assets/ without the engine's Test/ fixtures) shapes in the text font with no
// missing glyph.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/assets/resources.h"
#include "engine/draw/text_font.h"
#include "engine/ui/text_model.h"

namespace {

namespace fs = std::filesystem;

// Walks the document depth first. Iterating an object yields its values and not its keys, so field
// names go unchecked; numbers, booleans and nulls are passed over. The set keeps one copy of a
// text that many files share.
void CollectStrings(const nlohmann::json& j, std::set<std::string>& out) {
    if (j.is_string()) {
        out.insert(j.get<std::string>());
    } else if (j.is_array() || j.is_object()) {
        for (const auto& v : j) CollectStrings(v, out);
    }
}

TEST(AssetText, EveryShippedStringShapesWithNoMissingGlyph) {
    // The asset root is shared by the whole process, so the old one is kept to be put back on the
    // last line.
    const std::string root = engine::Resources::assetRoot();
    engine::Resources::SetAssetRoot(POM_SOURCE_DIR "/assets");
    engine::draw::TextFont font;
    ASSERT_TRUE(font.Ready()) << font.error() << " (scripts/setup installs the font)";

    std::set<std::string> strings;
    int files = 0;
    for (const auto& entry : fs::recursive_directory_iterator(POM_SOURCE_DIR "/assets")) {
        if (!entry.is_regular_file() || entry.path().extension() != ".json") continue;
        // Test/ holds the engine's fixtures (some malformed on purpose), not shipped data.
        if (entry.path().lexically_relative(POM_SOURCE_DIR "/assets").begin()->string() == "Test") continue;
        std::ifstream in(entry.path());
        // The false argument turns off exceptions: a bad file gives a discarded value, and the
        // assertion below can name it.
        const nlohmann::json doc = nlohmann::json::parse(in, nullptr, false);
        ASSERT_FALSE(doc.is_discarded()) << entry.path();
        CollectStrings(doc, strings);
        ++files;
    }
    ASSERT_GT(files, 0);

    const int px = font.Pixels(24);
    int shaped = 0;
    for (const std::string& s : strings) {
        const std::u32string chars = engine::ui::TextModel::Rich(s).characters();
        // Compared as text, so that a failure prints the missing characters themselves.
        EXPECT_EQ(engine::ui::EncodeUtf8(font.MissingGlyphs(chars)), "") << "in \"" << s << "\"";
        // Empty and blank strings have no ink to measure, so they skip the width check and are not
        // counted.
        if (chars.find_first_not_of(U" \t\r\n") == std::u32string::npos) continue;
        EXPECT_GT(font.Width(engine::ui::EncodeUtf8(chars), px), 0) << "\"" << s << "\" does not shape";
        ++shaped;
    }
    EXPECT_GT(shaped, 100);
    engine::Resources::SetAssetRoot(root);
}

}  // namespace
