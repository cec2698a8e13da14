// Golden screenshots of the road runs at 1280x720: the real game booted headless
// (as `pom --headless` does, on its 1920x1080 screen) and fed the golden road
// scripts; at chosen frames the screen is drawn with SDL's software renderer.
// Each road runs in a child process of its own, so every boot starts fresh.
// Per screen: the picture matches tests/screens/golden/<name>.png within a
// tolerance, every drawn label reads at 4.5:1 or better against the pixels
// under its rect, and no shipped string lacks a glyph. The boss road's chance time
// is checked for the gauge's and the cut-in's own art and their state changes.
// POM_REGENERATE_GOLDEN=1 rewrites the golden pictures from this run.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/game_main.h"
#include "app/open_screen.h"
#include "app/platform_ui_input.h"
#include "app/trace_audio_sink.h"
#include "engine/art/vector_art.h"
#include "engine/assets/resources.h"
#include "engine/assets/scene_manager.h"
#include "engine/camera/screen_size.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/draw/frame_builder.h"
#include "engine/draw/png_codec.h"
#include "engine/draw/sdl_renderer.h"
#include "engine/platform/headless_platform.h"
#include "engine/platform/platform_hook.h"
#include "engine/platform/platform_screen_size.h"
#include "engine/platform/scripted_input_source.h"
#include "engine/save/save_storage.h"
#include "engine/save/scoped_temp_folder.h"
#include "foundation/sound/world_audio.h"

namespace {

namespace fs = std::filesystem;
using engine::draw::DrawCommand;
using engine::draw::DrawList;
using engine::draw::DrawOp;
using engine::draw::PixelBuffer;
using engine::draw::Rgba8;

constexpr int kWidth = 1280;
constexpr int kHeight = 720;
// Channel difference a pixel may show and still match; share of pixels that must match.
constexpr int kTolerance = 8;
constexpr double kMatching = 0.995;
constexpr double kMinContrast = 4.5;

struct Shot {
    long frame;
    std::string name;
    std::vector<std::string> labels = {};  // sources of labels the screen must show
};

struct Road {
    std::string name;
    std::string script;  // under tests/golden; empty: the agreement tap only
    std::string seed;    // a save folder under tests/golden/fixtures copied first; empty: a first launch
    std::vector<Shot> shots;
    long tapManualAt = -1;  // taps the KIV top's manual button at this frame
    std::string open;       // a screen opened after the logo instead of the KIV top (as --open does)
};

const std::string kSource = POM_SOURCE_DIR;

fs::path OutDir() { return fs::path(::testing::TempDir()) / ("pom_screens-" + std::to_string(::getpid())); }

// A road's shots: removed when its test passes, kept to compare when it fails.
struct RoadOut {
    fs::path path;
    explicit RoadOut(const std::string& road) : path(OutDir() / road) {
        fs::remove_all(path);
        fs::create_directories(path);
    }
    ~RoadOut() {
        if (::testing::Test::HasFailure()) return;
        std::error_code ec;
        fs::remove_all(path, ec);
        fs::remove(OutDir(), ec);  // only once it is empty
    }
    RoadOut(const RoadOut&) = delete;
    RoadOut& operator=(const RoadOut&) = delete;
};

const DrawCommand* FindBySource(const DrawList& list, const std::string& suffix) {
    for (const DrawCommand& c : list.commands) {
        if (c.op == DrawOp::Image && c.source.size() >= suffix.size() &&
            c.source.compare(c.source.size() - suffix.size(), suffix.size(), suffix) == 0)
            return &c;
    }
    return nullptr;
}

// The child's side: boots the game, plays the road and writes each shot's PNG
// and draw list, and the log's missing-glyph lines. False on a failure (written to stderr).
bool PlayRoad(const Road& road, const fs::path& out) {
    engine::Resources::SetAssetRoot(kSource + "/assets");
    engine::ScopedTempFolder data("pom-screens");
    if (!road.seed.empty())
        fs::copy(kSource + "/tests/golden/fixtures/" + road.seed, data.path(), fs::copy_options::recursive);
    engine::SaveStorage::Shared().SetFolder(data.path().string());
    auto script = std::make_unique<engine::ScriptedInputSource>();
    const bool loaded = road.script.empty() ? script->Parse("260 0 960 252 down\n264 0 960 252 up\n")
                                            : script->LoadFile(kSource + "/tests/golden/" + road.script);
    if (!loaded) {
        std::fprintf(stderr, "screens: the script of %s: %s\n", road.name.c_str(), script->errorText().c_str());
        return false;
    }
    engine::ScopedLogCapture logs;
    bool ok = true;
    TraceAudioSink audio;  // the world's teardown still ends voices through it: it outlives the world
    engine::World world(1);
    engine::PlatformConfig config;
    engine::HeadlessPlatform platform(config);
    platform.SetInputSource(std::move(script));
    engine::InstallPlatform(world, platform);
    engine::PlatformScreenSize screen(platform);
    engine::ScreenSize::SetSource(&screen);
    WorldAudio::Of(world).SetSink(&audio);
    RegisterGameComponents(engine::ComponentRegistry::Main());
    RegisterGameStartupHooks();
    PlatformUiEvents uiEvents(world, platform);
    if (!road.open.empty()) {
        OpenScreen screen;
        std::string error;
        if (!ResolveOpenScreen(road.open, "", screen, error)) {
            std::fprintf(stderr, "screens: %s\n", error.c_str());
            return false;
        }
        InstallOpenScreen(screen);
    }
    {
        engine::SceneManager scenes(world);
        if (!BootGame(world, scenes)) {
            std::fprintf(stderr, "screens: the game does not boot\n");
            return false;
        }
        engine::draw::FrameBuilder frames;
        engine::draw::SdlRenderer renderer;
        engine::art::VectorArt art;
        renderer.SetSpriteArt(&art);
        long last = 0;
        for (const Shot& s : road.shots) last = std::max(last, s.frame);
        for (long frame = 1; frame <= last && ok; ++frame) {
            world.Tick();
            if (frame == road.tapManualAt) {
                const DrawList list = frames.Build(world, platform.screenWidth(), platform.screenHeight());
                const DrawCommand* button = FindBySource(list, "ManualButton");
                if (button == nullptr) {
                    std::fprintf(stderr, "screens: no ManualButton at frame %ld\n", frame);
                    return false;
                }
                const engine::Vector2 at = button->rect.center();
                char tap[160];
                std::snprintf(tap, sizeof tap, "%ld 0 %.0f %.0f down\n%ld 0 %.0f %.0f up\n", frame + 2, at.x, at.y,
                              frame + 6, at.x, at.y);
                auto taps = std::make_unique<engine::ScriptedInputSource>();
                taps->Parse(tap);
                platform.SetInputSource(std::move(taps));
            }
            for (const Shot& s : road.shots) {
                if (s.frame != frame) continue;
                const DrawList list = frames.Build(world, kWidth, kHeight);
                PixelBuffer image;
                std::string error;
                if (!renderer.Render(list, image, &error) ||
                    !engine::draw::WritePng((out / (s.name + ".png")).string(), image, &error)) {
                    std::fprintf(stderr, "screens: %s: %s\n", s.name.c_str(), error.c_str());
                    ok = false;
                }
                std::ofstream((out / (s.name + ".list")).string()) << list.ToText();
            }
        }
        world.Quit();
    }
    engine::ScreenSize::SetSource(nullptr);
    engine::Platform::SetCurrent(nullptr);
    std::ofstream glyphs((out / (road.name + ".glyphs")).string());
    for (const std::string& line : logs.lines()) {
        if (line.find("no glyph") != std::string::npos || line.find("text font:") != std::string::npos)
            glyphs << line << '\n';
    }
    return ok;
}

// Runs the road in a child process; false when it fails.
bool PlayRoadApart(const Road& road, const fs::path& out) {
    std::fflush(nullptr);
    const pid_t child = ::fork();
    if (child < 0) return false;
    if (child == 0) ::_exit(PlayRoad(road, out) ? 0 : 1);
    int status = 0;
    if (::waitpid(child, &status, 0) != child) return false;
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

double Luminance(Rgba8 p) {
    auto lin = [](std::uint8_t v) {
        const double c = v / 255.0;
        return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * lin(p.r) + 0.7152 * lin(p.g) + 0.0722 * lin(p.b);
}

double Contrast(Rgba8 a, Rgba8 b) {
    const double la = Luminance(a), lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

struct Label {
    std::string source;
    std::string text;
    int x = 0, y = 0, w = 0, h = 0;
};

// The text commands of a draw list's text form: "text <source> [x y w h] #rrggbbaa \"...\"".
// Labels a later whole-screen image covers are left out: a window's dimmer dims them
// on purpose, and an opaque one hides them.
std::vector<Label> Labels(const fs::path& listFile) {
    std::vector<Label> labels;
    std::ifstream in(listFile);
    std::string line;
    while (std::getline(in, line)) {
        if (line.rfind("image ", 0) == 0) {
            const std::size_t open = line.find(" ["), close = line.find(']', open);
            if (open == std::string::npos || close == std::string::npos) continue;
            std::istringstream rest(line.substr(open + 2));
            int x = 0, y = 0, w = 0, h = 0;
            rest >> x >> y >> w >> h;
            if (x <= 0 && y <= 0 && x + w >= kWidth && y + h >= kHeight) labels.clear();
            continue;
        }
        if (line.rfind("text ", 0) != 0) continue;
        Label l;
        const std::size_t open = line.find(" ["), close = line.find(']', open);
        const std::size_t quote = line.find('"');
        if (open == std::string::npos || close == std::string::npos || quote == std::string::npos) continue;
        l.source = line.substr(5, open - 5);
        std::istringstream rect(line.substr(open + 2, close - open - 2));
        rect >> l.x >> l.y >> l.w >> l.h;
        l.text = line.substr(quote + 1, line.size() - quote - 2);
        if (l.text.find_first_not_of(' ') == std::string::npos) continue;
        labels.push_back(l);
    }
    return labels;
}

// Under a label's rect the most common pixel is its background and the pixel
// that stands out most from it is its glyphs' colour; "" when it reads.
std::string Unreadable(const PixelBuffer& image, const Label& l) {
    std::map<std::uint32_t, int> counts;
    const int x0 = std::max(0, l.x), x1 = std::min(image.width(), l.x + l.w);
    const int y0 = std::max(0, l.y), y1 = std::min(image.height(), l.y + l.h);
    if (x1 <= x0 || y1 <= y0) return "";  // off screen
    auto key = [](Rgba8 p) { return (std::uint32_t(p.r) << 16) | (std::uint32_t(p.g) << 8) | p.b; };
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) ++counts[key(image.At(x, y))];
    std::uint32_t bgKey = 0;
    int best = -1;
    for (const auto& [k, n] : counts)
        if (n > best) best = n, bgKey = k;
    const Rgba8 bg{std::uint8_t(bgKey >> 16), std::uint8_t(bgKey >> 8), std::uint8_t(bgKey), 255};
    double most = 1.0;
    for (const auto& [k, n] : counts)
        most = std::max(most, Contrast(bg, {std::uint8_t(k >> 16), std::uint8_t(k >> 8), std::uint8_t(k), 255}));
    if (most >= kMinContrast) return "";
    char buf[256];
    std::snprintf(buf, sizeof buf, "%s \"%s\" at [%d %d %d %d]: contrast %.2f:1", l.source.c_str(), l.text.c_str(), l.x,
                  l.y, l.w, l.h, most);
    return buf;
}

double Matching(const PixelBuffer& a, const PixelBuffer& b) {
    if (a.width() != b.width() || a.height() != b.height()) return 0.0;
    long same = 0;
    for (std::size_t i = 0; i < a.pixels().size(); ++i) {
        const Rgba8 p = a.pixels()[i], q = b.pixels()[i];
        same +=
            std::abs(p.r - q.r) <= kTolerance && std::abs(p.g - q.g) <= kTolerance && std::abs(p.b - q.b) <= kTolerance;
    }
    return static_cast<double>(same) / static_cast<double>(a.pixels().size());
}

struct Drawn {
    std::string source;
    engine::Rect rect;
    std::string colour;  // #rrggbbaa
    std::string sprite;
    float fill = -1.0f;  // -1: not filled
};

// The image commands of a draw list's text form:
// "image <source> [x y w h] #rrggbbaa sprite <name>[ fill <method> <amount>]".
std::vector<Drawn> Images(const fs::path& listFile) {
    std::vector<Drawn> images;
    std::ifstream in(listFile);
    std::string line;
    while (std::getline(in, line)) {
        if (line.rfind("image ", 0) != 0) continue;
        const std::size_t open = line.find(" ["), close = line.find(']', open);
        if (open == std::string::npos || close == std::string::npos) continue;
        Drawn d;
        d.source = line.substr(6, open - 6);
        std::istringstream rect(line.substr(open + 2, close - open - 2));
        float x = 0, y = 0, w = 0, h = 0;
        rect >> x >> y >> w >> h;
        d.rect = engine::Rect(x, y, w, h);
        std::istringstream rest(line.substr(close + 1));
        rest >> d.colour;
        std::string word;
        while (rest >> word) {
            if (word == "sprite") rest >> d.sprite;
            if (word == "fill") {
                int method = 0;
                rest >> method >> d.fill;
            }
        }
        images.push_back(d);
    }
    return images;
}

const Drawn* FindImage(const std::vector<Drawn>& images, const std::string& source) {
    for (const Drawn& d : images)
        if (d.source == source) return &d;
    return nullptr;
}

bool Near(Rgba8 a, Rgba8 b, int tolerance) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
}

// The share of the screen's pixels in `area` (screen pixels, bottom-left origin)
// that show `sprite` as drawn on `rect`: the picture rasterised at the rect's size,
// its opaque pixels only. 0 when none is opaque there.
double ShowsArt(const PixelBuffer& screen, const engine::Rect& rect, const std::string& sprite, engine::Rect area) {
    static engine::art::VectorArt art;
    const int w = static_cast<int>(rect.width), h = static_cast<int>(rect.height);
    const PixelBuffer* picture = art.Find(sprite, w, h);
    if (picture == nullptr) return 0.0;
    const int x0 = static_cast<int>(rect.x), y0 = static_cast<int>(rect.y);
    long opaque = 0, shown = 0;
    for (int y = static_cast<int>(area.yMin()); y < static_cast<int>(area.yMax()); ++y) {
        for (int x = static_cast<int>(area.xMin()); x < static_cast<int>(area.xMax()); ++x) {
            const Rgba8 p = picture->At(x - x0, y - y0);
            if (p.a < 255 || !screen.Contains(x, y)) continue;
            ++opaque;
            shown += Near(screen.At(x, y), p, 24);
        }
    }
    return opaque > 0 ? static_cast<double>(shown) / static_cast<double>(opaque) : 0.0;
}

void CheckRoad(const Road& road) {
    const RoadOut kept(road.name);
    const fs::path& out = kept.path;
    ASSERT_TRUE(PlayRoadApart(road, out)) << road.name << " did not play to its last shot";
    std::ifstream glyphs(out / (road.name + ".glyphs"));
    std::string missing((std::istreambuf_iterator<char>(glyphs)), std::istreambuf_iterator<char>());
    EXPECT_EQ(missing, "") << road.name << ": strings drawn without their glyphs";
    const bool regenerate = std::getenv("POM_REGENERATE_GOLDEN") != nullptr;
    for (const Shot& s : road.shots) {
        SCOPED_TRACE(s.name);
        const fs::path shot = out / (s.name + ".png");
        const fs::path golden = fs::path(kSource) / "tests/screens/golden" / (s.name + ".png");
        PixelBuffer image, expected;
        std::string error;
        ASSERT_TRUE(engine::draw::ReadPng(shot.string(), image, &error)) << error;
        ASSERT_EQ(image.width(), kWidth);
        const std::vector<Label> labels = Labels(out / (s.name + ".list"));
        for (const Label& l : labels) {
            const std::string why = Unreadable(image, l);
            EXPECT_EQ(why, "") << "in " << shot;
        }
        // A listed label is drawn, and its glyphs read in the middle of its rect too,
        // away from the frame or outline of the picture it sits on.
        for (const std::string& source : s.labels) {
            const auto found =
                std::find_if(labels.begin(), labels.end(), [&](const Label& l) { return l.source == source; });
            ASSERT_NE(found, labels.end()) << "no label from " << source << " in " << shot;
            Label middle = *found;
            middle.x += middle.w / 5;
            middle.w = middle.w * 3 / 5;
            middle.y += middle.h / 4;
            middle.h /= 2;
            EXPECT_EQ(Unreadable(image, middle), "") << "in the middle of its rect, in " << shot;
        }
        if (regenerate) fs::copy_file(shot, golden, fs::copy_options::overwrite_existing);
        ASSERT_TRUE(engine::draw::ReadPng(golden.string(), expected, &error))
            << error << "\n(POM_REGENERATE_GOLDEN=1 writes it from " << shot << ")";
        EXPECT_GE(Matching(image, expected), kMatching)
            << "compare " << shot << " with " << golden << " (POM_REGENERATE_GOLDEN=1 accepts the new picture)";
    }
}

TEST(Screens, StageOneRoadFromTheLogoToTheResult) {
    CheckRoad({"road_stage1",
               "road_stage1.script",
               "",
               {{100, "logo"},
                {240, "agreement"},
                {340, "kiv_top", {"Title"}},
                {660, "pause", {"Title"}},
                {2000, "stage1_mid_run"},
                {7640, "goal_fit"},
                {7817, "result"}},
               -1,
               ""});
}

TEST(Screens, MachoStageMidRun) {
    CheckRoad({"road_stage2_macho", "road_stage2_macho.script", "", {{1800, "macho_stage2_mid_run"}}, -1, ""});
}

TEST(Screens, ManualFromTheKivTop) { CheckRoad({"manual", "", "", {{460, "manual"}}, 360, ""}); }

// The boss road's chance time: while the taps charge it, the gauge draws its own
// frame and fill art, the fill growing with the charge; then the cut-in's band
// slides in over the stage and the gauge is gone; before and after, neither shows.
TEST(Screens, BossChanceTimeShowsTheGaugeThenTheCutIn) {
    const Road road{"road_boss", "road_boss.script", "",
                    {{1000, "boss_before_chance"}, {1200, "boss_chance_charge_early"}, {1250, "boss_chance_charge"},
                     {1267, "boss_chance_cutin_in"}, {1310, "boss_chance_cutin"}, {1400, "boss_after_chance"}},
                    -1, "StageMap02_Boss"};
    const RoadOut kept(road.name);
    const fs::path& out = kept.path;
    ASSERT_TRUE(PlayRoadApart(road, out)) << road.name << " did not play to its last shot";
    auto images = [&](const char* shot) { return Images(out / (std::string(shot) + ".list")); };
    auto screen = [&](const char* shot) {
        PixelBuffer image;
        std::string error;
        EXPECT_TRUE(engine::draw::ReadPng((out / (std::string(shot) + ".png")).string(), image, &error)) << error;
        return image;
    };
    const char* const kGaugeParts[] = {"ChanceGauge", "ChanceGaugeFrame", "ChanceStar", "ChanceTapPlate", "ChanceTapHand"};
    const char* const kCutInParts[] = {"ChanceCutInBand", "ChanceCutInPom", "ChanceCutInDim"};
    for (const char* shot : {"boss_before_chance", "boss_after_chance"}) {
        const auto list = images(shot);
        for (const char* part : kGaugeParts) EXPECT_EQ(FindImage(list, part), nullptr) << part << " in " << shot;
        for (const char* part : kCutInParts) EXPECT_EQ(FindImage(list, part), nullptr) << part << " in " << shot;
    }

    // Charging: the gauge's parts, no cut-in; the fill grows with the taps.
    const auto early = images("boss_chance_charge_early");
    const auto charge = images("boss_chance_charge");
    for (const char* part : kGaugeParts) ASSERT_NE(FindImage(charge, part), nullptr) << part;
    for (const char* part : kCutInParts) EXPECT_EQ(FindImage(charge, part), nullptr) << part;
    const Drawn* fill = FindImage(charge, "ChanceGauge");
    const Drawn* frame = FindImage(charge, "ChanceGaugeFrame");
    ASSERT_NE(FindImage(early, "ChanceGauge"), nullptr);
    EXPECT_EQ(fill->sprite, "Game/Sprite/BossStage/ChanceGaugeFill");
    EXPECT_EQ(frame->sprite, "Game/Sprite/BossStage/ChanceGaugeFrame");
    EXPECT_GT(fill->fill, FindImage(early, "ChanceGauge")->fill + 0.1f) << "the taps fill the gauge";
    ASSERT_GT(fill->fill, 0.3f);
    ASSERT_LT(fill->fill, 1.0f);
    {
        const PixelBuffer image = screen("boss_chance_charge");
        // Right of the star: the filled share shows the fill's art, the rest the frame's empty track.
        const float star = FindImage(charge, "ChanceStar")->rect.xMax() + 4.0f;
        const float filledTo = fill->rect.x + fill->rect.width * fill->fill;
        const engine::Rect filled = engine::Rect::MinMaxRect(star, fill->rect.yMin(), filledTo - 4.0f, fill->rect.yMax());
        const engine::Rect empty =
            engine::Rect::MinMaxRect(filledTo + 4.0f, fill->rect.yMin(), fill->rect.xMax() - 4.0f, fill->rect.yMax());
        ASSERT_GT(filled.width, 20.0f);
        ASSERT_GT(empty.width, 20.0f);
        EXPECT_GT(ShowsArt(image, fill->rect, fill->sprite, filled), 0.9) << "the gauge's fill is its art";
        EXPECT_LT(ShowsArt(image, fill->rect, fill->sprite, empty), 0.2) << "past the charge no fill is drawn";
        EXPECT_GT(ShowsArt(image, frame->rect, frame->sprite, empty), 0.9) << "the frame's track shows there";
    }

    // Pom powers up while the gauge charges: his picture glows warm.
    auto pom = [](const std::vector<Drawn>& list) {
        const Drawn* found = nullptr;
        for (const Drawn& d : list)
            if (d.sprite == "Pom/Normal" && d.rect.width > 40.0f) found = &d;
        return found;
    };
    ASSERT_NE(pom(images("boss_before_chance")), nullptr);
    ASSERT_NE(pom(charge), nullptr);
    EXPECT_EQ(pom(images("boss_before_chance"))->colour, "#ffffffff");
    const unsigned tint = std::stoul(pom(charge)->colour.substr(1), nullptr, 16);
    EXPECT_EQ(tint >> 24, 0xffu) << pom(charge)->colour;
    EXPECT_LT((tint >> 8) & 0xffu, 0xa0u) << "a golden glow: " << pom(charge)->colour;

    // The cut-in: its band slides in, then stands across the screen; the gauge is gone.
    const auto entering = images("boss_chance_cutin_in");
    const auto cutin = images("boss_chance_cutin");
    for (const char* part : kCutInParts) ASSERT_NE(FindImage(cutin, part), nullptr) << part;
    for (const char* part : kGaugeParts) EXPECT_EQ(FindImage(cutin, part), nullptr) << part;
    const Drawn* band = FindImage(cutin, "ChanceCutInBand");
    ASSERT_NE(FindImage(entering, "ChanceCutInBand"), nullptr);
    EXPECT_EQ(band->sprite, "Game/Sprite/BossStage/ChanceCutInBand");
    EXPECT_NEAR(band->rect.x, 0.0f, 1.0f) << "in place";
    EXPECT_NEAR(band->rect.width, kWidth, 1.0f);
    EXPECT_LT(FindImage(entering, "ChanceCutInBand")->rect.x, -100.0f) << "still sliding in from the left";
    {
        const PixelBuffer image = screen("boss_chance_cutin");
        // Its right end, clear of Pom and the words.
        const engine::Rect end = engine::Rect::MinMaxRect(kWidth - 200.0f, band->rect.yMin() + 2.0f, kWidth - 2.0f,
                                                          band->rect.yMax() - 2.0f);
        EXPECT_GT(ShowsArt(image, band->rect, band->sprite, end), 0.9) << "the band is its art";
        const Drawn* pom = FindImage(cutin, "ChanceCutInPom");
        EXPECT_EQ(pom->sprite, "Game/Sprite/BossStage/ChanceCutInPom");
        EXPECT_GT(ShowsArt(image, pom->rect, pom->sprite, pom->rect), 0.9) << "Pom's cut-in picture";
    }
    // The words on the band read.
    for (const char* shot : {"boss_chance_charge", "boss_chance_cutin"}) {
        const PixelBuffer image = screen(shot);
        const auto labels = Labels(out / (std::string(shot) + ".list"));
        bool words = false;
        for (const Label& l : labels) {
            words = words || l.source == "ChanceTapLabel" || l.source == "ChanceCutInText";
            EXPECT_EQ(Unreadable(image, l), "") << shot;
        }
        EXPECT_TRUE(words) << shot;
    }
    for (const char* shot : {"boss_chance_charge", "boss_chance_cutin"}) {
        SCOPED_TRACE(shot);
        const fs::path golden = fs::path(kSource) / "tests/screens/golden" / (std::string(shot) + ".png");
        if (std::getenv("POM_REGENERATE_GOLDEN") != nullptr)
            fs::copy_file(out / (std::string(shot) + ".png"), golden, fs::copy_options::overwrite_existing);
        PixelBuffer expected;
        std::string error;
        ASSERT_TRUE(engine::draw::ReadPng(golden.string(), expected, &error))
            << error << " (POM_REGENERATE_GOLDEN=1 writes it)";
        EXPECT_GE(Matching(screen(shot), expected), kMatching) << "compare with " << golden;
    }
}

TEST(Screens, ThankYouScreen) {
    CheckRoad({"road_thankyou",
               "road_thankyou.script",
               "one_short",
               {{9622, "thank_you"}, {10560, "pause_quit_confirm", {"Question"}}},
               -1,
               ""});
}

TEST(Screens, HomeCollectionsAndMissions) {
    CheckRoad({"road_home",
               "road_home.script",
               "home_progress",
               {{290, "home_collections", {"Label"}}, {710, "home_missions"}},
               -1,
               "HomeUIManager"});
}

TEST(Screens, ButtonScreenPages) {
    CheckRoad({"road_buttons",
               "road_buttons.script",
               "button_currency",
               {{230, "button_screen"}, {290, "button_power_up"}, {760, "button_change_slot"}},
               -1,
               "ButtonUIManager"});
}

TEST(Screens, StageMapPages) {
    CheckRoad({"road_map",
               "road_map.script",
               "",
               {{240, "episode_select"}, {330, "stage_map"}, {400, "stage_ready"}, {460, "button_select"}, {520, "button_confirm"}},
               -1,
               "MapSelectUIManager"});
}

// A cut-scene: its picture behind the balloon (a jagged one for a surprised line), the
// balloon's lines and the skip button's name read.
TEST(Screens, CutSceneBalloonOverItsPictures) {
    CheckRoad({"road_scenario_park_op",
               "road_scenario_park_op.script",
               "",
               {{398, "scenario_first_picture", {"Text", "Label"}},
                {745, "scenario_surprise_balloon", {"Text"}},
                {945, "scenario_second_picture", {"Text"}}},
               -1,
               "Scenario_01_OP"});
}

// The tap-to-continue line reads on the pale grounds of the upright minigames too.
TEST(Screens, UprightMinigamesTapToContinue) {
    CheckRoad({"minigame_ahoge", "minigame_ahoge.script", "", {{650, "ahoge_tap", {"TapToNext"}}}, -1, "MiniGameAhoge"});
    CheckRoad({"minigame_kematome",
               "minigame_kematome.script",
               "",
               {{700, "kematome_tap", {"TapToNext"}}},
               -1,
               "MiniGameKematome"});
}

TEST(Screens, JumpMinigameResult) {
    CheckRoad({"minigame_jump",
               "minigame_jump.script",
               "",
               {{1200, "jump_wheel"}, {2460, "jump_result", {"TapToNext", "NewRecord"}}},
               -1,
               "MiniGameJump"});
}

}  // namespace
