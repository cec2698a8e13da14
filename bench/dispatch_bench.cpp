// Frame dispatch: 10,000 components that each add to a counter in Update, run
// through the engine's frame, against a plain loop of virtual calls over the same
// 10,000 components. Prints the ratio (engine / plain loop) last, and the heap allocations
// per frame in steady state.
#include <benchmark/benchmark.h>

#include <atomic>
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

void BM_EngineFrame(benchmark::State& state) {
    engine::World world;
    for (int i = 0; i < kCount; ++i) world.CreateGameObject("c")->AddComponent<Counter>();
    world.Tick();
    for (auto _ : state) {
        world.Tick();
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_EngineFrame)->Repetitions(5);

// The same 10,000 components, called through a plain loop of virtual calls.
void BM_PlainLoop(benchmark::State& state) {
    engine::World world;
    std::vector<engine::Component*> objects;
    for (int i = 0; i < kCount; ++i) objects.push_back(world.CreateGameObject("c")->AddComponent<Counter>());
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
    if (reporter.plain > 0.0 && reporter.plain < 1e300) std::printf("dispatch ratio: %.2f\n", reporter.engine / reporter.plain);
    benchmark::Shutdown();
    return 0;
}
