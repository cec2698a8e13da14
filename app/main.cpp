// pom: the game. With no flags it opens a window; --headless runs the same frames
// without one, for scripted and deterministic runs.
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <memory>
#include <string>
#include <string_view>

#include <utility>
#include <vector>

#include "app/game_main.h"
#include "app/platform_ui_input.h"
#include "app/trace_audio_sink.h"
#include "engine/assets/resources.h"
#include "engine/assets/scene_manager.h"
#include "engine/camera/screen_size.h"
#include "engine/core/engine.h"
#include "engine/core/startup_hooks.h"
#include "engine/draw/draw_color.h"
#include "engine/draw/frame_builder.h"
#include "engine/draw/screenshot.h"
#include "engine/draw/software_renderer.h"
#include "engine/platform/headless_platform.h"
#include "engine/platform/platform_hook.h"
#include "engine/platform/scripted_input_source.h"
#include "engine/save/save_storage.h"
#include "engine/sdl/frame_pacer.h"
#include "engine/sdl/input_recorder.h"
#include "engine/sdl/sdl_audio_output.h"
#include "engine/sdl/sdl_platform.h"
#include "foundation/sound/world_audio.h"

namespace {

constexpr const char* kVersion = "0.1.0";

void PrintHelp() {
    std::puts(
        "usage: pom [options]\n"
        "  (no options)      open the window and play: the mouse is a finger, Escape is back\n"
        "  --headless        run without a window\n"
        "  --frames N        run N frames, then exit (needed headless)\n"
        "  --seed S          seed of the shared random generator (default 1)\n"
        "  --trace [FILE]    write the run trace to stdout or FILE\n"
        "  --script FILE     feed touches from an input script\n"
        "  --record FILE     save the window's touches by frame as an input script\n"
        "  --size WxH        screen size (window default 1280x720, headless 1920x1080)\n"
        "  --screenshot-at F --screenshot-out FILE.png\n"
        "                    write a PNG of the screen after frame F (0: after boot); repeatable\n"
        "  --data-dir DIR    keep the save files in DIR\n"
        "  --audio-out FILE.wav  headless: mix the game's sounds into FILE.wav\n"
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
    std::string record;
    std::string audioOut;
    int width = 0;  // 0: the platform's default
    int height = 0;
    std::vector<std::pair<long, std::string>> screenshots;
};

constexpr int kWindowWidth = 1280;
constexpr int kWindowHeight = 720;

void PrintHeadlessHint(const std::string& why) {
    std::fprintf(stderr,
                 "pom: cannot open a window (%s).\n"
                 "On a machine without a display run headless, e.g.\n"
                 "  pom --headless --frames 600 --trace\n"
                 "  pom --headless --frames 400 --screenshot-at 400 --screenshot-out top.png\n",
                 why.c_str());
}

// The cameras' screen is the platform's virtual screen.
class PlatformScreenSize final : public engine::IScreenSizeSource {
public:
    explicit PlatformScreenSize(const engine::IPlatform& platform) : _platform(platform) {}
    int screenWidth() const override { return _platform.screenWidth(); }
    int screenHeight() const override { return _platform.screenHeight(); }

private:
    const engine::IPlatform& _platform;
};

bool ParseSize(std::string_view text, int& w, int& h) {
    std::string s(text);
    std::size_t x = s.find('x');
    if (x == std::string::npos) return false;
    char* end = nullptr;
    long a = std::strtol(s.c_str(), &end, 10);
    if (end != s.c_str() + x) return false;
    const char* second = s.c_str() + x + 1;
    long b = std::strtol(second, &end, 10);
    if (end == second || *end != '\0' || a < 16 || b < 16 || a > 8192 || b > 8192) return false;
    w = static_cast<int>(a);
    h = static_cast<int>(b);
    return true;
}

// Writes the screenshots due after `frame`; false when one cannot be written.
bool TakeDueScreenshots(const Options& opt, const engine::World& world, long frame, int width, int height) {
    for (const auto& [at, file] : opt.screenshots) {
        if (at != frame) continue;
        std::string error;
        if (!engine::draw::WriteScreenshot(world, width, height, file, &error)) {
            std::fprintf(stderr, "pom: screenshot: %s\n", error.c_str());
            return false;
        }
    }
    return true;
}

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
        } else if (a == "--record") {
            opt.record = next("--record");
        } else if (a == "--size") {
            if (!ParseSize(next("--size"), opt.width, opt.height)) {
                std::fprintf(stderr, "pom: --size takes WxH, e.g. 1280x720\n");
                return 2;
            }
        } else if (a == "--screenshot-at") {
            long f = 0;
            if (!ParseNumber(next("--screenshot-at"), f)) {
                std::fprintf(stderr, "pom: --screenshot-at takes a frame number\n");
                return 2;
            }
            opt.screenshots.emplace_back(f, std::string());
        } else if (a == "--screenshot-out") {
            const char* file = next("--screenshot-out");
            if (opt.screenshots.empty() || !opt.screenshots.back().second.empty()) {
                std::fprintf(stderr, "pom: --screenshot-out must follow --screenshot-at\n");
                return 2;
            }
            opt.screenshots.back().second = file;
        } else if (a == "--audio-out") {
            opt.audioOut = next("--audio-out");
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

    for (const auto& shot : opt.screenshots) {
        if (shot.second.empty()) {
            std::fprintf(stderr, "pom: --screenshot-at %ld needs --screenshot-out FILE\n", shot.first);
            return 2;
        }
    }
    if (opt.headless && !opt.record.empty()) {
        std::fprintf(stderr, "pom: --record records the window's input; it has no use with --headless\n");
        return 2;
    }
    if (!opt.headless && !opt.audioOut.empty()) {
        std::fprintf(stderr, "pom: --audio-out mixes a headless run; add --headless\n");
        return 2;
    }
    if (opt.headless && opt.frames < 0) {
        std::fprintf(stderr, "pom: --headless needs --frames N\n");
        return 2;
    }

    if (!opt.audioOut.empty() && !std::ofstream(opt.audioOut, std::ios::binary)) {
        std::fprintf(stderr, "pom: cannot write the sound to '%s'\n", opt.audioOut.c_str());
        return 1;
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

    engine::PlatformConfig config;
    if (opt.width > 0) {
        config.screenWidth = opt.width;
        config.screenHeight = opt.height;
    } else if (!opt.headless) {
        config.screenWidth = kWindowWidth;
        config.screenHeight = kWindowHeight;
    }
    std::unique_ptr<engine::sdl::SdlPlatform> window;
    if (!opt.headless) {
        window = std::make_unique<engine::sdl::SdlPlatform>(config);
        std::string why;
        if (!window->Open("Pom", &why)) {
            PrintHeadlessHint(why);
            engine::Trace::SetSink(nullptr);
            return 3;
        }
    }

    int result = 0;
    {
        engine::World world(opt.seed);
        engine::HeadlessPlatform headless(config);
        engine::PlatformBase& platform = window ? static_cast<engine::PlatformBase&>(*window) : headless;
        if (!opt.script.empty()) platform.SetInputSource(std::move(script));
        engine::sdl::InputRecorder recorder;
        if (window && !opt.record.empty()) {
            recorder.SetScreenSize(platform.screenWidth(), platform.screenHeight());
            window->SetRecorder(&recorder);
        }
        engine::InstallPlatform(world, platform);
        PlatformScreenSize screen(platform);
        engine::ScreenSize::SetSource(&screen);
        TraceAudioSink audioTrace;
        engine::sdl::SdlAudioOutput speaker(&audioTrace);
        bool soundReady = true;
        if (window || !opt.audioOut.empty()) {
            std::string why;
            if (!speaker.LoadSettings(engine::Resources::assetRoot() + "/Sound/Mixer.json", &why))
                engine::Log::Dev("pom: sound settings: " + why);
            speaker.SetClipRoot(engine::Resources::assetRoot());
            if (window ? speaker.Open(&why) : speaker.OpenOffline(&why)) {
                WorldAudio::Of(world).SetClipsEnabled(true);
            } else if (window) {
                engine::Log::Dev("pom: no sound device (" + why + ")");
            } else {
                std::fprintf(stderr, "pom: --audio-out: cannot mix (%s)\n", why.c_str());
                soundReady = false;
            }
            WorldAudio::Of(world).SetSink(&speaker);
        } else {
            WorldAudio::Of(world).SetSink(&audioTrace);
        }

        RegisterGameComponents(engine::ComponentRegistry::Main());
        RegisterGameStartupHooks();
        PlatformUiEvents uiEvents(world, platform);
        {
            engine::SceneManager scenes(world);
            if (window) {
                engine::Trace::Write("run", "window, seed " + std::to_string(opt.seed));
            } else {
                engine::Trace::Write("run", "headless, seed " + std::to_string(opt.seed) + ", " +
                                                std::to_string(opt.frames) + " frames");
            }
            if (!soundReady || !BootGame(world, scenes)) {
                result = 1;
            } else if (!TakeDueScreenshots(opt, world, 0, platform.screenWidth(), platform.screenHeight())) {
                result = 1;
            } else if (!window) {
                for (long i = 0; i < opt.frames && !platform.quitRequested(); ++i) {
                    world.Tick();
                    speaker.Advance(world.clock().unscaledDeltaTime());
                    if (!opt.screenshots.empty() &&
                        !TakeDueScreenshots(opt, world, i + 1, platform.screenWidth(), platform.screenHeight())) {
                        result = 1;
                        break;
                    }
                }
            } else {
                engine::draw::FrameBuilder frames;
                engine::draw::SoftwareRenderer renderer;
                engine::draw::PixelBuffer image;
                engine::sdl::FramePacer pacer(world.clock().targetFrameRate());
                for (long i = 0; (opt.frames < 0 || i < opt.frames) && !platform.quitRequested(); ++i) {
                    world.Tick();
                    if (!TakeDueScreenshots(opt, world, i + 1, platform.screenWidth(), platform.screenHeight())) {
                        result = 1;
                        break;
                    }
                    renderer.Render(frames.Build(world, platform.screenWidth(), platform.screenHeight()), image);
                    window->Present(image);
                    pacer.SetRate(world.clock().targetFrameRate());
                    pacer.Wait();
                }
                if (!opt.record.empty()) {
                    std::string why;
                    if (!recorder.Save(opt.record, &why)) {
                        std::fprintf(stderr, "pom: %s\n", why.c_str());
                        result = 1;
                    }
                }
            }
            if (!opt.audioOut.empty() && soundReady) {
                std::string why;
                if (!speaker.WriteWav(opt.audioOut, &why)) {
                    std::fprintf(stderr, "pom: --audio-out: %s\n", why.c_str());
                    result = 1;
                }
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
