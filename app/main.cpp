// pom: the game. With no flags it opens a window; --headless runs the same frames
// without one, for scripted and deterministic runs.
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <string>
#include <string_view>

#include <utility>
#include <vector>

#include "app/asset_root.h"
#include "app/game_main.h"
#include "app/open_screen.h"
#include "engine/art/vector_art.h"
#include "app/platform_ui_input.h"
#include "app/trace_audio_sink.h"
#include "engine/core/app_folders.h"
#include "engine/assets/resources.h"
#include "engine/assets/scene_manager.h"
#include "engine/camera/screen_size.h"
#include "engine/core/engine.h"
#include "engine/core/startup_hooks.h"
#include "engine/draw/draw_color.h"
#include "engine/draw/frame_builder.h"
#include "engine/draw/screenshot.h"
#include "engine/draw/sdl_renderer.h"
#include "engine/platform/headless_platform.h"
#include "engine/platform/platform_hook.h"
#include "engine/platform/platform_screen_size.h"
#include "engine/platform/scripted_input_source.h"
#include "engine/save/save_storage.h"
#include "engine/save/scoped_temp_folder.h"
#include "engine/sdl/frame_pacer.h"
#include "engine/sdl/input_recorder.h"
#include "engine/sdl/sdl_audio_output.h"
#include "engine/sdl/sdl_platform.h"
#include "foundation/graphics/graphics_settings.h"
#include "foundation/sound/world_audio.h"

namespace {

constexpr const char* kVersion = "0.1.0";
// About 46 hours of game time.
constexpr std::uint64_t kMaxFrames = 10000000;
// Both limits are inclusive: ParseSize accepts 16 and 8192 themselves. PrintHelp spells them out
// as digits, so a change here needs the same change there.
constexpr int kMinSide = 16;
constexpr int kMaxSide = 8192;

// The frame limit, the side limits and the default window size stand in this text as plain digits,
// not taken from the constants. Keep them in step by hand.
void PrintHelp() {
    std::puts(
        "usage: pom [options]\n"
        "  (no options)      open the window and play: the mouse is a finger, Escape is back\n"
        "  --headless        run without a window\n"
        "  --frames N        run N frames (0 to 10000000), then exit; needed headless\n"
        "                    unless the --script ends with an 'end' line\n"
        "  --seed S          seed of the shared random generator (default 1)\n"
        "  --trace [FILE]    write the run trace to stdout or FILE\n"
        "  --script FILE     feed touches from an input script\n"
        "  --record FILE     save the window's touches by frame as an input script\n"
        "  --size WxH        screen size, each side 16 to 8192\n"
        "                    (window default 1280x720, headless 1920x1080)\n"
        "  --screenshot-at F --screenshot-out FILE.png\n"
        "                    write a PNG of the screen after frame F (0: after boot, at most\n"
        "                    --frames); repeatable\n"
        "  --data-dir DIR    keep the save files in DIR (default $XDG_DATA_HOME/pom)\n"
        "  --no-save         play without saving (nothing is read from or written to the save folder)\n"
        "  --assets DIR      the game's data folder (also POM_ASSETS=DIR); found by itself otherwise\n"
        "  --open SCENE      for play-testing: open the screen SCENE (a GameScenes name) after\n"
        "                    the logo instead of the KIV top; a bad name lists the known ones\n"
        "  --form FORM       with --open of a stage: the form to play (default Normal)\n"
        "  --audio-out FILE.wav  headless: mix the game's sounds into FILE.wav\n"
        "  --help            show this help\n"
        "  --version         show the version");
}

// What the command line asked for. The defaults double as "not given": an empty string, frames -1,
// width 0. The checks in main after the parsing loop depend on that, so a new option needs a
// default that no accepted value can equal.
struct Options {
    bool headless = false;
    long frames = -1;  // -1: not given
    std::uint64_t seed = 1;
    bool trace = false;
    std::string traceFile;
    std::string script;
    std::string dataDir;
    std::string record;
    std::string audioOut;
    std::string assets;
    bool noSave = false;
    std::string open;
    std::string form;
    // ParseSize sets width and height together or not at all, so main tests width alone.
    int width = 0;  // 0: the platform's default
    int height = 0;
    // Frame number and file name, in command-line order. The name stays empty between
    // --screenshot-at and its --screenshot-out. Several entries may share a frame.
    std::vector<std::pair<long, std::string>> screenshots;
};

// Used for a window without --size. A headless run without --size keeps the size PlatformConfig
// starts with.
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

// Reads "1280x720": the 'x' is at index 4, the first strtol must stop exactly there, and the
// second must stop at the end of the string. w and h are written only on success, so a refused
// size leaves the caller's values alone.
bool ParseSize(std::string_view text, int& w, int& h) {
    // strtol needs a terminating zero, which a string_view does not promise.
    std::string s(text);
    std::size_t x = s.find('x');
    if (x == std::string::npos) return false;
    char* end = nullptr;
    long a = std::strtol(s.c_str(), &end, 10);
    // Refuses "12a0x720", where strtol stops before the 'x'. "x720" passes this test, since
    // nothing is read and end stays at index 0, but it gives a = 0 and fails the range test below.
    if (end != s.c_str() + x) return false;
    const char* second = s.c_str() + x + 1;
    long b = std::strtol(second, &end, 10);
    // end == second catches "1280x" and *end catches "1280x720p". A number too big for long comes
    // back from strtol as its largest or smallest value, so the range test refuses it before the
    // casts to int.
    if (end == second || *end != '\0' || a < kMinSide || b < kMinSide || a > kMaxSide || b > kMaxSide) return false;
    w = static_cast<int>(a);
    h = static_cast<int>(b);
    return true;
}

// The world draws at the render buffer's scale the graphics settings chose.
float WorldScale() { return GraphicsSettings::renderingSettings().renderScaleFactor(); }

// The game's pictures, read from the asset root on the first drawn frame.
engine::draw::SpriteArt* GameArt() {
    // Built on the first call and kept until the program exits, so the window's renderer and the
    // screenshot renderers share one set of pictures and the pointer stays valid.
    static engine::art::VectorArt art;
    return &art;
}

// Writes the screenshots due after `frame`; false when one cannot be written.
bool TakeDueScreenshots(const Options& opt, const engine::World& world, long frame, int width, int height) {
    // Goes through the whole list, because two entries may name the same frame with different
    // files. The first failure ends the search and leaves later entries of that frame unwritten.
    for (const auto& [at, file] : opt.screenshots) {
        if (at != frame) continue;
        std::string error;
        // A renderer of its own for each picture, never attached to a window, so the same code
        // serves headless and windowed runs. The scale is read at the moment of the shot, as the
        // window loop reads it for each frame.
        engine::draw::SdlRenderer renderer;
        renderer.SetWorldScale(WorldScale());
        renderer.SetSpriteArt(GameArt());
        if (!engine::draw::WriteScreenshot(world, width, height, file, &error, &renderer)) {
            std::fprintf(stderr, "pom: screenshot: %s\n", error.c_str());
            return false;
        }
    }
    // Also the answer when nothing was due at this frame.
    return true;
}

// A whole number from 0 to `max`, digits only.
bool ParseNumber(std::string_view text, std::uint64_t max, std::uint64_t& out) {
    // The digit test refuses signs, spaces and trailing letters such as "60f". The empty text
    // needs its own test, as it holds no wrong character.
    if (text.empty() || text.find_first_not_of("0123456789") != std::string_view::npos) return false;
    std::uint64_t v = 0;
    // from_chars works on the view without a terminating zero and reports overflow in ec. With max
    // at UINT64_MAX, as for --seed, v > max can never hold, so 18446744073709551616 is refused
    // through ec.
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (ec != std::errc() || end != text.data() + text.size() || v > max) return false;
    out = v;
    return true;
}

bool ParseFrame(std::string_view text, long& out) {
    std::uint64_t v = 0;
    if (!ParseNumber(text, kMaxFrames, v)) return false;
    // The cast cannot lose anything: ParseNumber has held v to kMaxFrames, 10000000, which fits
    // even a 32-bit long.
    out = static_cast<long>(v);
    return true;
}

// Looks at the last extension without regard to case: "Top.PNG" gives ".PNG", then ".png", and
// passes. "top.png.txt" fails, and so does a file named just ".png", which std::filesystem counts
// as a name without an extension.
bool EndsWithPng(const std::string& file) {
    std::string ext = std::filesystem::path(file).extension().string();
    for (char& c : ext) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    return ext == ".png";
}

}  // namespace

// Works in stages: read the options, check them against each other, prepare folders and output
// files, open the platform, run the frames, take everything down. Exit codes: 0 for a good run, 2
// for a command line or script that cannot be used, 1 for a failure in preparation or in the run,
// 3 when the window cannot be opened.
int main(int argc, char** argv) {
    // Comes first, so that the name is set before the save folder is prepared below.
    engine::AppFolders::SetAppName(kAppName);
    Options opt;
    for (int i = 1; i < argc; ++i) {
        std::string_view a = argv[i];
        // Hands out the following argument and moves i past it, so the loop does not read it again
        // as an option. The value is taken even when it starts with a dash. Without a value the
        // process exits here, which is possible because nothing has been opened yet.
        auto next = [&](const char* what) -> const char* {
            if (i + 1 >= argc) {
                std::fprintf(stderr, "pom: %s needs a value\n", what);
                std::exit(2);
            }
            return argv[++i];
        };
        // Acts at once, so faulty options after it are not looked at, while a faulty one before it
        // has already ended the program.
        if (a == "--help" || a == "-h") {
            PrintHelp();
            return 0;
        } else if (a == "--version") {
            std::printf("pom %s\n", kVersion);
            return 0;
        } else if (a == "--headless") {
            opt.headless = true;
        } else if (a == "--frames") {
            if (!ParseFrame(next("--frames"), opt.frames)) {
                std::fprintf(stderr, "pom: --frames takes a whole number from 0 to %llu\n",
                             static_cast<unsigned long long>(kMaxFrames));
                return 2;
            }
        } else if (a == "--seed") {
            if (!ParseNumber(next("--seed"), UINT64_MAX, opt.seed)) {
                std::fprintf(stderr, "pom: --seed takes a whole number from 0 to %llu\n",
                             static_cast<unsigned long long>(UINT64_MAX));
                return 2;
            }
        } else if (a == "--script") {
            opt.script = next("--script");
        } else if (a == "--record") {
            opt.record = next("--record");
        } else if (a == "--size") {
            if (!ParseSize(next("--size"), opt.width, opt.height)) {
                std::fprintf(stderr, "pom: --size takes WxH, e.g. 1280x720, each side from %d to %d\n", kMinSide,
                             kMaxSide);
                return 2;
            }
        } else if (a == "--screenshot-at") {
            long f = 0;
            if (!ParseFrame(next("--screenshot-at"), f)) {
                std::fprintf(stderr, "pom: --screenshot-at takes a frame number from 0 to %llu\n",
                             static_cast<unsigned long long>(kMaxFrames));
                return 2;
            }
            // Waits with an empty name for its --screenshot-out. In "--screenshot-at 5
            // --screenshot-at 9 --screenshot-out a.png" the name goes to frame 9, and frame 5 is
            // refused after the loop.
            opt.screenshots.emplace_back(f, std::string());
        } else if (a == "--screenshot-out") {
            const char* file = next("--screenshot-out");
            // A name belongs to the newest entry and can be given once. The empty test must come
            // first, since back() on an empty vector is undefined.
            if (opt.screenshots.empty() || !opt.screenshots.back().second.empty()) {
                std::fprintf(stderr, "pom: --screenshot-out must follow --screenshot-at\n");
                return 2;
            }
            if (!EndsWithPng(file)) {
                std::fprintf(stderr, "pom: --screenshot-out writes PNG files: '%s' must end in .png\n", file);
                return 2;
            }
            opt.screenshots.back().second = file;
        } else if (a == "--audio-out") {
            opt.audioOut = next("--audio-out");
        } else if (a == "--data-dir") {
            opt.dataDir = next("--data-dir");
        } else if (a == "--no-save") {
            opt.noSave = true;
        } else if (a == "--assets") {
            opt.assets = next("--assets");
        } else if (a == "--open") {
            opt.open = next("--open");
        } else if (a == "--form") {
            opt.form = next("--form");
        } else if (a == "--trace") {
            opt.trace = true;
            // The file is optional, so the next argument counts as one only if it does not start
            // with a dash: "--trace run.txt" takes the file, "--trace --headless" traces to
            // stdout.
            if (i + 1 < argc && argv[i + 1][0] != '-') opt.traceFile = argv[++i];
        } else {
            std::fprintf(stderr, "pom: unknown option '%s' (see --help)\n", argv[i]);
            return 2;
        }
    }

    // These checks wait until the loop is over because the options may come in any order.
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
    // Both options choose the save folder, so one of them would have to lose silently.
    if (opt.noSave && !opt.dataDir.empty()) {
        std::fprintf(stderr, "pom: --no-save and --data-dir exclude each other\n");
        return 2;
    }
    if (!opt.form.empty() && opt.open.empty()) {
        std::fprintf(stderr, "pom: --form needs --open with a stage scene\n");
        return 2;
    }

    // Created even without --script, because its end frame and dpi are asked for below in either
    // case. It is held by pointer so that the platform can take it over later.
    auto script = std::make_unique<engine::ScriptedInputSource>();
    if (!opt.script.empty() && !script->LoadFile(opt.script)) {
        std::fprintf(stderr, "pom: cannot use the script '%s':\n%s\n", opt.script.c_str(), script->errorText().c_str());
        return 2;
    }
    // A recording ends with an `end` line: it gives the run's length.
    if (opt.headless && opt.frames < 0 && script->endFrame() >= 0) {
        // The cast to unsigned is sound because the condition above has ruled out negatives.
        // Holding the end to kMaxFrames also lets it fit into long below.
        if (static_cast<std::uint64_t>(script->endFrame()) > kMaxFrames) {
            std::fprintf(stderr, "pom: the script '%s' ends after frame %llu\n", opt.script.c_str(),
                         static_cast<unsigned long long>(kMaxFrames));
            return 2;
        }
        opt.frames = static_cast<long>(script->endFrame());
    }
    // A headless run has no window to close, so its length must be known. Left at -1, the loop
    // test i < opt.frames would fail at once and no frame would run.
    if (opt.headless && opt.frames < 0) {
        std::fprintf(stderr, "pom: --headless needs --frames N (or a --script that ends with 'end')\n");
        return 2;
    }
    // Has to follow the step that takes the length from the script. A shot at the last frame
    // itself is allowed: with --frames 400 the last pass has i = 399 and takes the shots for 400.
    // A window without --frames has no limit to compare with.
    for (const auto& shot : opt.screenshots) {
        if (opt.frames >= 0 && shot.first > opt.frames) {
            std::fprintf(stderr, "pom: --screenshot-at %ld comes after the last frame (--frames %ld)\n", shot.first,
                         opt.frames);
            return 2;
        }
    }

    const AssetRootSearch assets = FindAssetRoot(DefaultAssetRootPlaces(opt.assets));
    if (assets.root.empty()) {
        std::fprintf(stderr, "%s\n", AssetRootHelp(assets).c_str());
        return 1;
    }
    // Must come before ResolveOpenScreen, which loads the stage records and the form table through
    // Resources.
    engine::Resources::SetAssetRoot(assets.root);
    if (!opt.open.empty()) {
        OpenScreen screen;
        std::string error;
        // Resolved before the save folder is touched or a window opens, so a mistyped scene or
        // form costs nothing. InstallOpenScreen then stores the choice for when the logo is left.
        if (!ResolveOpenScreen(opt.open, opt.form, screen, error)) {
            std::fprintf(stderr, "pom: %s\n", error.c_str());
            return 2;
        }
        InstallOpenScreen(screen);
    }

    // Saves that cannot be written are refused now, not found lost later.
    std::unique_ptr<engine::ScopedTempFolder> unsavedFolder;
    if (opt.noSave) {
        // The pointer belongs to main itself, so this object lives until main returns, after the
        // world and its scenes are gone.
        unsavedFolder = std::make_unique<engine::ScopedTempFolder>("pom-no-save");
        engine::SaveStorage::Shared().SetFolder(unsavedFolder->path());
    } else if (!opt.dataDir.empty()) {
        engine::SaveStorage::Shared().SetFolder(opt.dataDir);
    }
    {
        std::string why;
        // Runs for all three cases: the temporary folder, --data-dir, and the storage's own choice
        // when neither was given. It therefore has to follow the SetFolder calls.
        if (!engine::SaveStorage::Shared().PrepareFolder(why)) {
            // The storage may have no folder to name. The message then shows the --data-dir value,
            // or the default's description if that was not given either.
            const std::string folder = engine::SaveStorage::Shared().folder().string();
            std::fprintf(stderr,
                         "pom: cannot keep the save files in '%s': %s\n"
                         "Give a folder that can be written with --data-dir DIR, or play without saving with "
                         "--no-save.\n",
                         folder.empty() ? (opt.dataDir.empty() ? "$XDG_DATA_HOME/pom" : opt.dataDir.c_str())
                                        : folder.c_str(),
                         why.c_str());
            return 1;
        }
    }

    // Opening for output creates the file or empties an existing one, and the temporary closes it
    // again at once. The sound is written after the run, so this finds a path that cannot be
    // written before the frames are spent.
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
            // The sink holds a reference to traceOut, a local of main. Each return after this
            // point has to clear the sink first.
            engine::Trace::SetSink([&traceOut](std::string_view line) { *traceOut << line << '\n'; });
        } else {
            engine::Trace::SetSink([](std::string_view line) { std::cout << line << '\n'; });
        }
    }


    engine::PlatformConfig config;
    // Read now, while main still owns the script; it is moved into the platform further down.
    if (script->dpi()) config.dpi = *script->dpi();
    if (opt.width > 0) {
        config.screenWidth = opt.width;
        config.screenHeight = opt.height;
    } else if (!opt.headless) {
        config.screenWidth = kWindowWidth;
        config.screenHeight = kWindowHeight;
    }
    // Stays null in a headless run, and the code below tests the pointer to tell the two kinds of
    // run apart. Declared outside the block so that the window outlives the world and its
    // renderer.
    std::unique_ptr<engine::sdl::SdlPlatform> window;
    if (!opt.headless) {
        window = std::make_unique<engine::sdl::SdlPlatform>(config);
        std::string why;
        if (!window->Open("Pom", &why)) {
            PrintHeadlessHint(why);
            // Needed before this early return, which destroys the file the sink writes to.
            engine::Trace::SetSink(nullptr);
            return 3;
        }
    }

    int result = 0;
    {
        // The world's teardown still ends voices through the sinks: they outlive it.
        TraceAudioSink audioTrace;
        // Is given a pointer to audioTrace, so it is declared after it and destroyed before it.
        engine::sdl::SdlAudioOutput speaker(&audioTrace);
        engine::World world(opt.seed);
        engine::HeadlessPlatform headless(config);
        // The cast gives both arms a common type and keeps the result a reference to the real
        // object, not a copy. From here on the two kinds of run share the code that needs just a
        // PlatformBase.
        engine::PlatformBase& platform = window ? static_cast<engine::PlatformBase&>(*window) : headless;
        // Leaves script null, so nothing below may use it. Without --script the platform keeps its
        // own input.
        if (!opt.script.empty()) platform.SetInputSource(std::move(script));
        engine::sdl::InputRecorder recorder;
        if (window && !opt.record.empty()) {
            recorder.SetScreenSize(platform.screenWidth(), platform.screenHeight());
            window->SetRecorder(&recorder);
        }
        engine::InstallPlatform(world, platform);
        engine::PlatformScreenSize screen(platform);
        engine::ScreenSize::SetSource(&screen);
        // Turns false when --audio-out was asked for and cannot be mixed. The run then skips the
        // boot but still goes through the common teardown instead of returning from the middle.
        bool soundReady = true;
        if (window || !opt.audioOut.empty()) {
            std::string why;
            // Missing sound settings are logged and the run goes on.
            if (!speaker.LoadSettings(engine::Resources::assetRoot() + "/Sound/Mixer.json", &why))
                engine::Log::Dev("pom: sound settings: " + why);
            speaker.SetClipRoot(engine::Resources::assetRoot());
            // A window opens the sound device, a headless run mixes offline. Clips are enabled
            // only after one of these succeeds. A windowed game without a sound device plays on
            // silently, while --audio-out without a mixer fails the run, since its file is the
            // point of it.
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

        // Components and hooks are registered before BootGame, which runs those hooks and loads
        // the first scene.
        RegisterGameComponents(engine::ComponentRegistry::Main());
        RegisterGameStartupHooks();
        PlatformUiEvents uiEvents(world, platform);
        {
            // The inner block destroys the scene manager while the world, the platform and the
            // screen size source are still in place.
            engine::SceneManager scenes(world);
            if (window) {
                engine::Trace::Write("run", "window, seed " + std::to_string(opt.seed));
            } else {
                engine::Trace::Write("run", "headless, seed " + std::to_string(opt.seed) + ", " +
                                                std::to_string(opt.frames) + " frames");
            }
            // Each failure in this chain sets the result and falls through to the common end, so
            // the trace still gets its closing line and the world still quits. soundReady is
            // tested first, so a run without its mixer never boots.
            if (!soundReady || !BootGame(world, scenes)) {
                // Frame 0 is the state after the boot, before the first Tick.
                result = 1;
            } else if (!TakeDueScreenshots(opt, world, 0, platform.screenWidth(), platform.screenHeight())) {
                result = 1;
            } else if (!window) {
                // i counts the frames already finished, so the one just ticked has number i + 1:
                // with --frames 2 the shots for 1 and 2 are looked up. A quit request ends the run
                // before its full length.
                for (long i = 0; i < opt.frames && !platform.quitRequested(); ++i) {
                    world.Tick();
                    // The mix moves on by the frame's unscaled time, so a scaled game clock does
                    // not stretch or stop the sound.
                    speaker.Advance(world.clock().unscaledDeltaTime());
                    if (!opt.screenshots.empty() &&
                        !TakeDueScreenshots(opt, world, i + 1, platform.screenWidth(), platform.screenHeight())) {
                        result = 1;
                        break;
                    }
                }
            } else {
                engine::draw::FrameBuilder frames;
                engine::draw::SdlRenderer renderer;
                std::string why;
                renderer.SetSpriteArt(GameArt());
                // A failure does not leave the block: result becomes 1, the loop below tests it
                // before its first pass, and the recording and teardown steps still run.
                if (!renderer.AttachWindow(window->window(), &why)) {
                    std::fprintf(stderr, "pom: cannot draw into the window: %s\n", why.c_str());
                    result = 1;
                }
                engine::sdl::FramePacer pacer(world.clock().targetFrameRate());
                // A negative frame count means no limit, so the loop runs until a quit request or
                // a failure.
                for (long i = 0; result == 0 && (opt.frames < 0 || i < opt.frames) && !platform.quitRequested(); ++i) {
                    world.Tick();
                    // Taken between Tick and Present, so the picture shows the state of the frame
                    // about to appear.
                    if (!TakeDueScreenshots(opt, world, i + 1, platform.screenWidth(), platform.screenHeight())) {
                        result = 1;
                        break;
                    }
                    renderer.SetWorldScale(WorldScale());
                    renderer.Present(frames.Build(world, platform.screenWidth(), platform.screenHeight()));
                    // The target rate is read again for each frame, so a change made during play
                    // takes effect at the next wait.
                    pacer.SetRate(world.clock().targetFrameRate());
                    pacer.Wait();
                }
                if (!opt.record.empty()) {
                    // A run ended by --frames ends its recording too, so a replay has its length.
                    engine::InputEvent end;
                    end.kind = engine::InputEvent::Kind::Quit;
                    // Stamped with the last frame whose input was polled, which keeps it behind
                    // the touches recorded before it. This also runs after a failed run, so what
                    // was played up to then is still saved.
                    recorder.Record(platform.lastPolledFrame(), end);
                    std::string why;
                    if (!recorder.Save(opt.record, &why)) {
                        std::fprintf(stderr, "pom: %s\n", why.c_str());
                        result = 1;
                    }
                }
            }
            // Written even if the run failed, as long as the mixer was ready, so the file holds
            // what was mixed so far. It comes before world.Quit, so sounds of the shutdown are not
            // in it.
            if (!opt.audioOut.empty() && soundReady) {
                std::string why;
                if (!speaker.WriteWav(opt.audioOut, &why)) {
                    std::fprintf(stderr, "pom: --audio-out: %s\n", why.c_str());
                    result = 1;
                }
            }
            // The chosen screen is opened from inside the running game, with no return value to
            // main. Its failure is kept in a flag and turned into the exit code here.
            if (OpenScreenFailed()) result = 1;
            engine::Trace::Write("run", "end");
            world.Quit();
        }
        // Both globals refer to objects of this block, or to the window, so they are cleared
        // before the closing brace. The world is destroyed at that brace, hence with neither in
        // place.
        engine::ScreenSize::SetSource(nullptr);
        engine::Platform::SetCurrent(nullptr);
    }
    // The file sink refers to traceOut, which is destroyed when main returns. Clearing it here,
    // after the block, still lets the world's teardown write to the trace.
    engine::Trace::SetSink(nullptr);
    return result;
}
