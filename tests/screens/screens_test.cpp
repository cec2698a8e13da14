// Golden screenshots of the road runs at 1280x720: the real game booted headless
// (as `pom --headless` does, on its 1920x1080 screen) and fed the golden road
// scripts; at chosen frames the screen is drawn with SDL's software renderer.
// Each road runs in a child process of its own, so every boot starts fresh.
// Per screen: the picture matches tests/screens/golden/<name>.png within a
// tolerance, every drawn label reads at 4.5:1 or better against the pixels
// under its rect, and no shipped string lacks a glyph.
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
};

const std::string kSource = POM_SOURCE_DIR;

fs::path OutDir() { return fs::path(::testing::TempDir()) / "pom_screens"; }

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
std::vector<Label> Labels(const fs::path& listFile) {
    std::vector<Label> labels;
    std::ifstream in(listFile);
    std::string line;
    while (std::getline(in, line)) {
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

void CheckRoad(const Road& road) {
    const fs::path out = OutDir() / road.name;
    fs::remove_all(out);
    fs::create_directories(out);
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
               {{100, "logo"}, {240, "agreement"}, {340, "kiv_top", {"Title"}}, {2000, "stage1_mid_run"}, {7817, "result"}},
               -1});
}

TEST(Screens, MachoStageMidRun) {
    CheckRoad({"road_stage2_macho", "road_stage2_macho.script", "", {{1800, "macho_stage2_mid_run"}}, -1});
}

TEST(Screens, ManualFromTheKivTop) { CheckRoad({"manual", "", "", {{460, "manual"}}, 360}); }

TEST(Screens, ThankYouScreen) {
    CheckRoad({"road_thankyou", "road_thankyou.script", "one_short", {{9622, "thank_you"}}, -1});
}

}  // namespace
