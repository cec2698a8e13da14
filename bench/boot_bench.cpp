// Headless boot to the KIV top's first shown frame (the fade-in after all its scenes
// have loaded), against reading and parsing the same JSON files with the standard
// library and nlohmann alone. Each run boots a first launch (which writes the
// first-run saves) and then a later launch on the same folders. Prints per run
//   boot: run I: first launch B ms, parse P ms (N files), ratio R
//   boot: run I: later launch B ms, parse P ms (N files), ratio R
// and each ratio's min / median / max over the runs. A boot counts the world and
// platform set-up, the game's boot and every frame up to that fade-in; saves and
// preferences go to scratch folders, and the asset cache is emptied before each boot.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/game_main.h"
#include "app/platform_ui_input.h"
#include "engine/assets/resources.h"
#include "engine/assets/scene_manager.h"
#include "engine/camera/screen_size.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/platform/headless_platform.h"
#include "engine/platform/platform_hook.h"
#include "engine/platform/platform_screen_size.h"
#include "engine/save/save_storage.h"
#include "engine/save/scoped_temp_folder.h"

namespace {

constexpr long kMaxFrames = 2000;
constexpr int kRuns = 5;
constexpr int kParseRounds = 3;

using Clock = std::chrono::steady_clock;

double Seconds(Clock::time_point from) { return std::chrono::duration<double>(Clock::now() - from).count(); }

// Watches the trace for the KIV top's scenes loading, then its fade-in.
struct TopWatch {
    bool topLoaded = false;
    bool shown = false;
    void OnLine(std::string_view line) {
        if (line.find("scene: loaded KIV_TopUIManager") != std::string_view::npos) topLoaded = true;
        if (topLoaded && line.find("scene: fade in start") != std::string_view::npos) shown = true;
    }
};

// One boot on `folder`'s saves and preferences; false (with a message) when the KIV
// top never shows.
bool Boot(const std::filesystem::path& folder, double& seconds, std::vector<std::string>& files) {
    engine::Resources::ClearCache();
    engine::SaveStorage::Shared().SetFolder(folder.string());
    ::setenv("XDG_DATA_HOME", (folder / "data").c_str(), 1);
    ::setenv("XDG_CONFIG_HOME", (folder / "config").c_str(), 1);
    TopWatch watch;
    engine::Trace::SetSink([&watch](std::string_view line) { watch.OnLine(line); });

    bool ok = true;
    const Clock::time_point start = Clock::now();
    {
        engine::World world(1);
        engine::PlatformConfig config;
        engine::HeadlessPlatform platform(config);
        engine::InstallPlatform(world, platform);
        engine::PlatformScreenSize screen(platform);
        engine::ScreenSize::SetSource(&screen);
        PlatformUiEvents uiEvents(world, platform);
        {
            engine::SceneManager scenes(world);
            if (!BootGame(world, scenes)) {
                std::fprintf(stderr, "boot: the game does not boot\n");
                ok = false;
            } else {
                long frame = 0;
                while (frame < kMaxFrames && !watch.shown && !platform.quitRequested()) {
                    world.Tick();
                    ++frame;
                }
                seconds = Seconds(start);
                if (!watch.shown) {
                    std::fprintf(stderr, "boot: the KIV top never showed (%ld frames)\n", frame);
                    ok = false;
                }
            }
            world.Quit();
        }
        engine::ScreenSize::SetSource(nullptr);
        engine::Platform::SetCurrent(nullptr);
    }
    engine::Trace::SetSink(nullptr);
    files = engine::Resources::CachedJsonPaths();
    return ok;
}

// Reading and parsing the files alone: the best of a few rounds.
double Parse(const std::vector<std::string>& files) {
    double best = 1e9;
    for (int round = 0; round < kParseRounds; ++round) {
        const Clock::time_point start = Clock::now();
        std::size_t nodes = 0;
        for (const std::string& key : files) {
            std::ifstream in(engine::Resources::FilePath(key), std::ios::binary);
            std::stringstream text;
            text << in.rdbuf();
            const nlohmann::json doc = nlohmann::json::parse(text.str(), nullptr, false);
            nodes += doc.size();
        }
        best = std::min(best, Seconds(start));
        if (nodes == 0) std::fprintf(stderr, "boot: no document parsed\n");
    }
    return best;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc > 1) {
        std::fprintf(stderr, "usage: boot_bench\n");
        return 2;
    }
    (void)argv;
    engine::Resources::SetAssetRoot(std::string(POM_SOURCE_DIR) + "/assets");
    RegisterGameComponents(engine::ComponentRegistry::Main());
    RegisterGameStartupHooks();
    const char* const kLaunches[] = {"first launch", "later launch"};
    std::vector<double> ratios[2];
    for (int run = 0; run < kRuns; ++run) {
        engine::ScopedTempFolder folder("pom-boot-bench");
        if (folder.path().empty()) {
            std::fprintf(stderr, "boot: cannot make a data folder\n");
            return 1;
        }
        for (int launch = 0; launch < 2; ++launch) {
            double boot = 0.0;
            std::vector<std::string> files;
            if (!Boot(folder.path(), boot, files)) return 1;
            const double parse = Parse(files);
            const double ratio = parse > 0.0 ? boot / parse : 0.0;
            ratios[launch].push_back(ratio);
            std::printf("boot: run %d: %s %.1f ms, parse %.1f ms (%zu files), ratio %.2f\n", run + 1,
                        kLaunches[launch], boot * 1e3, parse * 1e3, files.size(), ratio);
        }
    }
    for (int launch = 0; launch < 2; ++launch) {
        std::vector<double>& r = ratios[launch];
        std::sort(r.begin(), r.end());
        std::printf("boot: %s ratio min %.2f median %.2f max %.2f\n", kLaunches[launch], r.front(), r[r.size() / 2],
                    r.back());
    }
    return 0;
}
