// pom: the game. With no flags it opens a window; --headless runs the same frames
// without one, for scripted and deterministic runs.
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <memory>
#include <string>
#include <string_view>

#include "app/game_main.h"
#include "app/trace_audio_sink.h"
#include "engine/assets/scene_manager.h"
#include "engine/camera/screen_size.h"
#include "engine/core/engine.h"
#include "engine/core/startup_hooks.h"
#include "engine/platform/headless_platform.h"
#include "engine/platform/platform_hook.h"
#include "engine/platform/scripted_input_source.h"
#include "engine/save/save_storage.h"
#include "foundation/sound/world_audio.h"

namespace {

constexpr const char* kVersion = "0.1.0";

void PrintHelp() {
    std::puts(
        "usage: pom [options]\n"
        "  --headless        run without a window\n"
        "  --frames N        run N frames, then exit (headless)\n"
        "  --seed S          seed of the shared random generator (default 1)\n"
        "  --trace [FILE]    write the run trace to stdout or FILE\n"
        "  --script FILE     feed touches from an input script (headless)\n"
        "  --data-dir DIR    keep the save files in DIR\n"
        "  --help            show this help\n"
        "  --version         show the version");
}

struct Options {
    bool headless = false;
    long frames = -1;
    std::uint64_t seed = 1;
    bool trace = false;
    std::string traceFile;
    std::string script;
    std::string dataDir;
};

// The cameras' screen is the platform's virtual screen.
class PlatformScreenSize final : public engine::IScreenSizeSource {
public:
    explicit PlatformScreenSize(const engine::IPlatform& platform) : _platform(platform) {}
    int screenWidth() const override { return _platform.screenWidth(); }
    int screenHeight() const override { return _platform.screenHeight(); }

private:
    const engine::IPlatform& _platform;
};

bool ParseNumber(std::string_view text, long& out) {
    char* end = nullptr;
    std::string s(text);
    long v = std::strtol(s.c_str(), &end, 10);
    if (end == s.c_str() || *end != '\0' || v < 0) return false;
    out = v;
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    Options opt;
    for (int i = 1; i < argc; ++i) {
        std::string_view a = argv[i];
        auto next = [&](const char* what) -> const char* {
            if (i + 1 >= argc) {
                std::fprintf(stderr, "pom: %s needs a value\n", what);
                std::exit(2);
            }
            return argv[++i];
        };
        if (a == "--help" || a == "-h") {
            PrintHelp();
            return 0;
        } else if (a == "--version") {
            std::printf("pom %s\n", kVersion);
            return 0;
        } else if (a == "--headless") {
            opt.headless = true;
        } else if (a == "--frames") {
            if (!ParseNumber(next("--frames"), opt.frames)) {
                std::fprintf(stderr, "pom: --frames takes a whole number\n");
                return 2;
            }
        } else if (a == "--seed") {
            long s = 0;
            if (!ParseNumber(next("--seed"), s)) {
                std::fprintf(stderr, "pom: --seed takes a whole number\n");
                return 2;
            }
            opt.seed = static_cast<std::uint64_t>(s);
        } else if (a == "--script") {
            opt.script = next("--script");
        } else if (a == "--data-dir") {
            opt.dataDir = next("--data-dir");
        } else if (a == "--trace") {
            opt.trace = true;
            if (i + 1 < argc && argv[i + 1][0] != '-') opt.traceFile = argv[++i];
        } else {
            std::fprintf(stderr, "pom: unknown option '%s' (see --help)\n", argv[i]);
            return 2;
        }
    }

    if (!opt.headless) {
        std::fprintf(stderr, "pom: this build has no window yet; run with --headless --frames N\n");
        return 2;
    }
    if (opt.frames < 0) {
        std::fprintf(stderr, "pom: --headless needs --frames N\n");
        return 2;
    }

    std::unique_ptr<std::ofstream> traceOut;
    if (opt.trace) {
        if (!opt.traceFile.empty()) {
            traceOut = std::make_unique<std::ofstream>(opt.traceFile);
            if (!*traceOut) {
                std::fprintf(stderr, "pom: cannot write the trace to '%s'\n", opt.traceFile.c_str());
                return 1;
            }
            engine::Trace::SetSink([&traceOut](std::string_view line) { *traceOut << line << '\n'; });
        } else {
            engine::Trace::SetSink([](std::string_view line) { std::cout << line << '\n'; });
        }
    }

    auto script = std::make_unique<engine::ScriptedInputSource>();
    if (!opt.script.empty() && !script->LoadFile(opt.script)) {
        std::fprintf(stderr, "pom: cannot use the script '%s':\n%s\n", opt.script.c_str(), script->errorText().c_str());
        return 2;
    }
    if (!opt.dataDir.empty()) engine::SaveStorage::Shared().SetFolder(opt.dataDir);

    int result = 0;
    {
        engine::World world(opt.seed);
        engine::HeadlessPlatform platform;
        if (!opt.script.empty()) platform.SetInputSource(std::move(script));
        engine::InstallPlatform(world, platform);
        PlatformScreenSize screen(platform);
        engine::ScreenSize::SetSource(&screen);
        TraceAudioSink audioTrace;
        WorldAudio::Of(world).SetSink(&audioTrace);

        RegisterGameComponents(engine::ComponentRegistry::Main());
        RegisterGameStartupHooks();
        {
            engine::SceneManager scenes(world);
            engine::Trace::Write("run", "headless, seed " + std::to_string(opt.seed) + ", " +
                                            std::to_string(opt.frames) + " frames");
            if (BootGame(world, scenes)) {
                for (long i = 0; i < opt.frames && !platform.quitRequested(); ++i) world.Tick();
            } else {
                result = 1;
            }
            engine::Trace::Write("run", "end");
            world.Quit();
        }
        engine::ScreenSize::SetSource(nullptr);
        engine::Platform::SetCurrent(nullptr);
    }
    engine::Trace::SetSink(nullptr);
    return result;
}
