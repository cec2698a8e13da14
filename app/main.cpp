// pom: the game. With no flags it opens a window; --headless runs the same frames
// without one, for scripted and deterministic runs.
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/engine.h"

namespace {

constexpr const char* kVersion = "0.1.0";

void PrintHelp() {
    std::puts(
        "usage: pom [options]\n"
        "  --headless        run without a window\n"
        "  --frames N        run N frames, then exit (headless)\n"
        "  --seed S          seed of the shared random generator (default 1)\n"
        "  --trace [FILE]    write the run trace to stdout or FILE\n"
        "  --help            show this help\n"
        "  --version         show the version");
}

struct Options {
    bool headless = false;
    long frames = -1;
    std::uint64_t seed = 1;
    bool trace = false;
    std::string traceFile;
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

    {
        engine::World world(opt.seed);
        engine::Trace::Write("run", "headless, seed " + std::to_string(opt.seed) + ", " +
                                        std::to_string(opt.frames) + " frames");
        world.RunFrames(static_cast<int>(opt.frames));
        engine::Trace::Write("run", "end");
        world.Quit();
    }
    engine::Trace::SetSink(nullptr);
    return 0;
}
