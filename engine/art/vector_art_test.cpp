/*
 * Tests drawing, caching and failure reporting of VectorArt, and the table checks of ArtLayout.
 * The fixture writes small good and bad SVG files into a temporary folder and maps names to them,
 * so that each failure path can be reached. Pointer equality shows that a buffer came from the
 * cache, and counts of captured log lines show that a failure was reported once. Two tests read
 * the shipped assets under POM_SOURCE_DIR instead.
 */
#include "engine/art/vector_art.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/log.h"
#include "engine/save/scoped_temp_folder.h"

namespace {

namespace fs = std::filesystem;
using engine::art::VectorArt;
using engine::draw::ArtLayout;
using engine::draw::PixelBuffer;

// A disc of radius 4 in a 10x10 box. At 20x20 it has its centre at (10, 10) and radius 8, so it
// spans 2 to 18 and leaves the corners clear.
constexpr const char* kDisc =
    R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 10 10"><circle cx="5" cy="5" r="4" fill="#ff0000"/></svg>)";

TEST(VectorArt, RasterisesAnSvgToStraightAlphaPixels) {
    PixelBuffer out;
    std::string error;
    ASSERT_TRUE(VectorArt::Rasterize(kDisc, 20, 20, out, error)) << error;
    ASSERT_EQ(out.width(), 20);
    EXPECT_EQ(out.At(10, 10), (engine::draw::Rgba8{255, 0, 0, 255}));
    EXPECT_EQ(out.At(0, 0).a, 0);
    // An edge pixel is partly covered and keeps its full colour (not premultiplied).
    bool edge = false;
    // Row 10 crosses the disc near its widest, so the partly covered pixels lie near x = 2 and x =
    // 17. Premultiplied red would equal the alpha there and stay below 255.
    for (int x = 0; x < 20; ++x) {
        auto p = out.At(x, 10);
        if (p.a > 0 && p.a < 255) edge = edge || p.r == 255;
    }
    EXPECT_TRUE(edge);
}

class VectorArtFiles : public ::testing::Test {
protected:
    // Broken.svg stops in the middle of a tag, Empty.svg exists with no bytes, and Gone.svg is in
    // the layout but is never written. They reach the parse, empty-text and open failures in turn.
    void SetUp() override {
        _root = _folder.path();
        fs::create_directories(_root / "Art");
        std::ofstream(_root / "Art/Disc.svg") << kDisc;
        std::ofstream(_root / "Art/Broken.svg") << "<svg xmlns=\"http://www.w3.org/2000/svg\"><circle";
        std::ofstream(_root / "Art/Empty.svg");
        std::string error;
        ASSERT_TRUE(_layout.Merge(nlohmann::json::parse(R"({"sprites": {
            "Disc": {"file": "Art/Disc.svg"}, "Broken": {"file": "Art/Broken.svg"},
            "Empty": {"file": "Art/Empty.svg"}, "Gone": {"file": "Art/Gone.svg"}}})"),
                                  &error))
            << error;
    }
    engine::ScopedTempFolder _folder{"pom_vector_art"};  // removed with the fixture
    fs::path _root;
    ArtLayout _layout;
};

TEST_F(VectorArtFiles, CachesEachSizeOnce) {
    VectorArt art(_layout, _root.string());
    const PixelBuffer* a = art.Find("Disc", 16, 16);
    ASSERT_NE(a, nullptr);
    // The same address means the second call drew nothing new.
    EXPECT_EQ(art.Find("Disc", 16, 16), a);
    const PixelBuffer* b = art.Find("Disc", 32, 8);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->width(), 32);
    EXPECT_EQ(b->height(), 8);
    // Three calls but two sizes, so two entries.
    EXPECT_EQ(art.cachedCount(), 2u);
}

// Each name is asked for at two sizes, and the log lines of both calls are counted together. The
// second call must stop at the remembered failure for the count to stay at one. A name missing
// from the layout must log nothing at all.
TEST_F(VectorArtFiles, BadArtGivesNullAndOneLogLine) {
    engine::ScopedLogCapture logs;
    VectorArt art(_layout, _root.string());
    struct Case {
        const char* name;
        const char* logged;  // null: nothing logged
    };
    for (const Case& c : {Case{"Unknown", nullptr}, Case{"Gone", "Art/Gone.svg"}, Case{"Empty", "Art/Empty.svg"},
                          Case{"Broken", "Art/Broken.svg"}}) {
        const std::size_t before = logs.lines().size();
        EXPECT_EQ(art.Find(c.name, 16, 16), nullptr) << c.name;
        EXPECT_EQ(art.Find(c.name, 24, 24), nullptr) << c.name;
        const std::size_t added = logs.lines().size() - before;
        EXPECT_EQ(added, c.logged != nullptr ? 1u : 0u) << c.name;
        if (c.logged != nullptr && added == 1) {
            EXPECT_NE(logs.lines().back().find(c.logged), std::string::npos) << logs.lines().back();
            EXPECT_NE(logs.lines().back().find(c.name), std::string::npos) << logs.lines().back();
        }
    }
    // A size no picture can have fails that call only.
    EXPECT_EQ(art.Find("Disc", 0, 16), nullptr);
    // 100000 is above the 4096 limit. Neither bad size may mark Disc as failed, which the last
    // call proves by drawing it.
    EXPECT_EQ(art.Find("Disc", 100000, 16), nullptr);
    EXPECT_NE(art.Find("Disc", 16, 16), nullptr);
}

TEST_F(VectorArtFiles, FilesAskedForByPathAreCachedOrReportedOnce) {
    // The file exists, so it is refused for its extension and not because it cannot be opened.
    std::ofstream(_root / "Art/Mask.png") << "not read";
    engine::ScopedLogCapture logs;
    VectorArt art(_layout, _root.string());
    const PixelBuffer* disc = art.FindFile("Art/Disc.svg", 16, 16);
    ASSERT_NE(disc, nullptr) << "no layout entry needed";
    EXPECT_EQ(disc->At(8, 8).a, 255);
    EXPECT_EQ(art.FindFile("Art/Disc.svg", 16, 16), disc);
    // One path for each reason to refuse: missing, malformed, not SVG, and leading out of the
    // root. The last one names a picture that would otherwise draw.
    for (const char* file : {"Art/Gone.svg", "Art/Broken.svg", "Art/Mask.png", "../Art/Disc.svg"}) {
        const std::size_t before = logs.lines().size();
        EXPECT_EQ(art.FindFile(file, 16, 16), nullptr) << file;
        EXPECT_EQ(art.FindFile(file, 24, 24), nullptr) << file;
        // An assertion and not an expectation, because the next line reads the last log entry and
        // needs one to exist.
        ASSERT_EQ(logs.lines().size() - before, 1u) << file;
        EXPECT_NE(logs.lines().back().find(file), std::string::npos) << logs.lines().back();
    }
}

TEST(VectorArt, TheShippedHoleMaskIsADiskFillingItsSquare) {
    // An empty layout is enough, since FindFile does not look names up.
    VectorArt art(ArtLayout(), std::string(POM_SOURCE_DIR) + "/assets");
    const PixelBuffer* mask = art.FindFile("Graphics/Texture/HoleMask.svg", 64, 64);
    ASSERT_NE(mask, nullptr);
    EXPECT_EQ(mask->At(32, 32).a, 255);
    EXPECT_EQ(mask->At(2, 32).a, 255) << "reaches the square's sides";
    EXPECT_EQ(mask->At(1, 1).a, 0) << "clear in the corners";
}

// Merges one good table and then several bad ones, each of which must fail with a message. Finding
// A but not B at the end shows that a rejected table adds nothing and removes nothing.
TEST(ArtLayout, RejectsMalformedTablesWholly) {
    ArtLayout layout;
    std::string error;
    ASSERT_TRUE(layout.Merge(nlohmann::json::parse(R"({"sprites": {"A": {"file": "a.svg"}}})"), &error));
    for (const char* bad : {R"([])", R"({"sprites": {"B": {}}})", R"({"sprites": {"B": {"file": "b", "size": [0, 1]}}})",
                            R"({"sprites": {"B": {"file": "b", "pivot": "x"}}})", R"({"meshes": {"M": 3}})",
                            R"({"sprites": {"B": {"file": "b", "order": 1.5}}})"}) {
        // Cleared each round, so that a message left by the previous table cannot satisfy the
        // check.
        error.clear();
        EXPECT_FALSE(layout.Merge(nlohmann::json::parse(bad), &error)) << bad;
        EXPECT_FALSE(error.empty()) << bad;
    }
    EXPECT_NE(layout.Find("A"), nullptr);
    EXPECT_EQ(layout.Find("B"), nullptr);
}

// Every shipped sprite rasterises, and the kinds a child must tell apart look different.
TEST(VectorArt, ShippedArtDrawsEveryKindItsOwnWay) {
    const std::string root = std::string(POM_SOURCE_DIR) + "/assets";
    const nlohmann::json table = nlohmann::json::parse(std::ifstream(root + "/Graphics/SpriteArt.json"));
    ArtLayout layout;
    std::string error;
    ASSERT_TRUE(layout.Merge(table, &error)) << error;
    engine::ScopedLogCapture logs;
    VectorArt art(layout, root);
    for (const auto& [name, entry] : table["sprites"].items()) {
        (void)entry;
        const PixelBuffer* p = art.Find(name, 48, 48);
        ASSERT_NE(p, nullptr) << name;
        int opaque = 0;
        // Counts pixels with alpha above 40; more than 20 of the 2304 must pass, so a picture that
        // is blank or nearly so fails.
        for (const auto& px : p->pixels()) opaque += px.a > 40;
        EXPECT_GT(opaque, 20) << name << " draws almost nothing";
    }
    // The message is evaluated only when the check fails, so front() is not called on an empty
    // list.
    EXPECT_TRUE(logs.lines().empty()) << logs.lines().front();
    // Goes from mesh name to sprite name to layout entry, so a mesh mapped to a sprite without an
    // entry fails too.
    for (const char* mesh : {"Game/Mesh/Coin_Bronze", "Game/Mesh/Marukage", "Game/Mesh/CoinBox"}) {
        EXPECT_NE(layout.Find(layout.SpriteForMesh(mesh)), nullptr) << mesh;
    }

    const std::vector<std::string> kinds{"Pom/Normal",       "Enemy/Cat",          "Enemy/Crow",
                                         "Item/CoinBronze",  "Stage/ShotTarget",   "Stage/GoalFigure"};
    for (std::size_t i = 0; i < kinds.size(); ++i) {
        // Starting at i + 1 compares each pair once and no kind with itself: 15 pairs for 6 kinds.
        for (std::size_t j = i + 1; j < kinds.size(); ++j) {
            const PixelBuffer* a = art.Find(kinds[i], 48, 48);
            const PixelBuffer* b = art.Find(kinds[j], 48, 48);
            int differ = 0;
            for (std::size_t k = 0; k < a->pixels().size(); ++k) {
                const auto &p = a->pixels()[k], &q = b->pixels()[k];
                // The comparison binds tighter than +=, so this adds 1 for a pixel whose red,
                // green and blue differences sum to more than 96. Differences of 55, 30 and 20
                // give 105 and count; alpha is ignored.
                differ += std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b) > 96;
            }
            // 48 * 48 / 10 is 230 in whole numbers, so at least 231 pixels must differ.
            EXPECT_GT(differ, 48 * 48 / 10) << kinds[i] << " looks like " << kinds[j];
        }
    }
}

}  // namespace
