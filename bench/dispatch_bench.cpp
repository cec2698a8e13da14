// Frame dispatch: 10,000 components that each add to a counter in Update, run
// through the engine's frame, against a plain loop of virtual calls over the same
// 10,000 components. Prints the ratio (engine / plain loop) last, and the heap allocations
// per frame in steady state.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <new>
#include <vector>

#include "engine/core/world.h"

namespace {

std::atomic<long> g_allocations{0};

constexpr int kCount = 10000;
long g_counter = 0;

class Counter : public engine::Component {
public:
    [[gnu::noinline]] void Update() override { ++g_counter; }
};

// One world for both: the engine frame and the plain loop walk the very same
// 10,000 components, so their memory layout cannot differ.
struct Fixture {
    engine::World world;
    std::vector<engine::Component*> components;
    Fixture() {
        for (int i = 0; i < kCount; ++i) components.push_back(world.CreateGameObject("c")->AddComponent<Counter>());
        world.Tick();
    }
};

Fixture& SharedFixture() {
    static Fixture f;
    return f;
}

void BM_EngineFrame(benchmark::State& state) {
    engine::World& world = SharedFixture().world;
    for (auto _ : state) {
        world.Tick();
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_EngineFrame)->Repetitions(5);

void BM_PlainLoop(benchmark::State& state) {
    std::vector<engine::Component*>& objects = SharedFixture().components;
    benchmark::DoNotOptimize(objects.data());
    for (auto _ : state) {
        for (engine::Component* o : objects) o->Update();
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_PlainLoop)->Repetitions(5);

class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        // The fastest repetition of each is the least disturbed by the machine.
        for (const Run& r : runs) {
            if (r.run_type != Run::RT_Iteration) continue;
            double t = r.GetAdjustedRealTime();
            if (r.run_name.function_name == "BM_EngineFrame" && t < engine) engine = t;
            if (r.run_name.function_name == "BM_PlainLoop" && t < plain) plain = t;
        }
    }
    double engine = 1e300;
    double plain = 1e300;
};

// The two alternate, many times, and the fastest run of each counts: the least
// disturbed by whatever else the machine does.
double InterleavedRatio() {
    Fixture& f = SharedFixture();
    using Clock = std::chrono::steady_clock;
    double bestEngine = 1e300, bestPlain = 1e300;
    for (int round = 0; round < 3000; ++round) {
        auto t0 = Clock::now();
        f.world.Tick();
        benchmark::ClobberMemory();
        auto t1 = Clock::now();
        for (engine::Component* o : f.components) o->Update();
        benchmark::ClobberMemory();
        auto t2 = Clock::now();
        bestEngine = std::min(bestEngine, std::chrono::duration<double>(t1 - t0).count());
        bestPlain = std::min(bestPlain, std::chrono::duration<double>(t2 - t1).count());
    }
    return bestEngine / bestPlain;
}

long AllocationsPerFrame() {
    engine::World world;
    for (int i = 0; i < kCount; ++i) world.CreateGameObject("c")->AddComponent<Counter>();
    world.RunFrames(10);
    long before = g_allocations.load();
    constexpr int frames = 100;
    world.RunFrames(frames);
    return (g_allocations.load() - before) / frames;
}

}  // namespace

#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t n) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::printf("heap allocations per frame (steady state): %ld\n", AllocationsPerFrame());
    if (reporter.plain > 0.0 && reporter.plain < 1e300) {
        std::printf("benchmark library ratio (fastest repetitions): %.2f\n", reporter.engine / reporter.plain);
    }
    std::printf("dispatch ratio: %.2f\n", InterleavedRatio());
    benchmark::Shutdown();
    return 0;
}
