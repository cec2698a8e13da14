// Stage 1 played headless from a first launch by the golden road script, with
// the trace off. Measures the stage's Game state (the first frame after its
// music starts) up to the Result state and prints
//   road: game G s in W s wall, ratio R
//   road: heap allocations per frame (steady) A
//   road: worst load frame M ms
// The steady window leaves out the first kSettleFrames frames of the stage; every
// heap allocation counts (malloc, calloc, realloc and operator new). The worst load
// frame is the longest frame from boot to the stage's first Game frame. Saves and
// preferences go to scratch folders.
// `--where N` also prints the N call stacks that allocate most in that window
// (addresses: resolve them with addr2line against this binary).
#include <execinfo.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "app/game_main.h"
#include "app/platform_ui_input.h"
#include "engine/assets/resources.h"
#include "engine/assets/scene_manager.h"
#include "engine/audio/audio_sink.h"
#include "engine/camera/screen_size.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/platform/headless_platform.h"
#include "engine/platform/platform_hook.h"
#include "engine/platform/platform_screen_size.h"
#include "engine/platform/scripted_input_source.h"
#include "engine/save/save_storage.h"
#include "engine/save/scoped_temp_folder.h"
#include "foundation/sound/world_audio.h"
#include "stage/manager/stage_manager.h"

// ---------------------------------------------------------------- allocation count

namespace {

constexpr int kStackDepth = 40;  // deep enough to reach the frame that caused the allocation
using Stack = std::array<void*, kStackDepth>;

// The state shared between the malloc overrides and the stage loop. RunRoad switches `counting` on
// around single ticks, NoteAllocation adds to `count`, and `stacks` points at a map owned by main,
// or is null when no stacks were asked for.
struct AllocationCounter {
    bool counting = false;
    bool recordStacks = false;
    bool inRecord = false;  // the recorder's own allocations are not counted
    long count = 0;
    std::map<Stack, long>* stacks = nullptr;
};

// The members all have constant initial values, so the static needs no run-time set-up and is
// usable by allocations made before main begins.
AllocationCounter& Counter() {
    static AllocationCounter counter;
    return counter;
}

// Called by each malloc override before it forwards. Outside a counted tick it returns at the
// first test, so loading, printing and teardown leave the count alone.
void NoteAllocation() {
    AllocationCounter& c = Counter();
    if (!c.counting || c.inRecord) return;
    ++c.count;
    if (!c.recordStacks || c.stacks == nullptr) return;
    // Both backtrace and the map insertion below can allocate, which leads back into this
    // function. The flag makes those nested calls return at once; without it the recorder would
    // recurse without end.
    c.inRecord = true;
    Stack stack{};
    const int depth = ::backtrace(stack.data(), kStackDepth);
    // The unused tail has to be null: the whole array is the map key, so equal call paths must
    // compare equal, and PrintStacks finds the depth by looking for the first null.
    for (int i = depth; i < kStackDepth; ++i) stack[static_cast<std::size_t>(i)] = nullptr;
    ++(*c.stacks)[stack];
    c.inRecord = false;
}

// A zero size is raised to 1 so that a null result can only mean failure. The std::malloc here is
// the counted one below, so one operator new counts as one allocation.
void* Allocate(std::size_t size) {
    if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
    throw std::bad_alloc();
}

void* AllocateAligned(std::size_t size, std::align_val_t align) {
    const std::size_t a = static_cast<std::size_t>(align);
    // aligned_alloc traditionally wants a size that is a multiple of the alignment, so the size is
    // rounded up: 20 bytes at alignment 16 gives (20 + 15) / 16 * 16 = 32. Size 0 rounds to 0 and
    // is replaced by one full alignment unit.
    const std::size_t rounded = (size + a - 1) / a * a;
    if (void* p = std::aligned_alloc(a, rounded == 0 ? a : rounded)) return p;
    throw std::bad_alloc();
}

}  // namespace

// The C allocator, counted; operator new below allocates through it.
extern "C" {
// glibc's own entry points to the allocator. The overrides must forward to these, since calling
// malloc from inside malloc would only re-enter the override.
void* __libc_malloc(std::size_t size);
void* __libc_calloc(std::size_t n, std::size_t size);
void* __libc_realloc(void* p, std::size_t size);
void* __libc_memalign(std::size_t align, std::size_t size);

void* malloc(std::size_t size) {
    NoteAllocation();
    return __libc_malloc(size);
}
void* calloc(std::size_t n, std::size_t size) {
    NoteAllocation();
    return __libc_calloc(n, size);
}
// Each call counts as one allocation, also when the block shrinks or stays where it is.
void* realloc(void* p, std::size_t size) {
    NoteAllocation();
    return __libc_realloc(p, size);
}
void* aligned_alloc(std::size_t align, std::size_t size) {
    NoteAllocation();
    return __libc_memalign(align, size);
}
}

void* operator new(std::size_t size) { return Allocate(size); }
void* operator new[](std::size_t size) { return Allocate(size); }
// The nothrow forms hand back malloc's null on failure instead of throwing, so they bypass
// Allocate but are still counted.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return std::malloc(size == 0 ? 1 : size); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return std::malloc(size == 0 ? 1 : size); }
void* operator new(std::size_t size, std::align_val_t align) { return AllocateAligned(size, align); }
void* operator new[](std::size_t size, std::align_val_t align) { return AllocateAligned(size, align); }
// Every delete form ends in free, aligned ones included, because glibc's free accepts blocks from
// both malloc and memalign. Frees are not counted.
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }

// ---------------------------------------------------------------- the run

namespace {

// One budget for loading and stage together: the frame number runs on from the first loop into the
// second.
constexpr long kMaxFrames = 20000;
constexpr long kSettleFrames = 60;
constexpr const char* kStageMusic = "BGM_Stage";

// Notes the first frame the stage's music starts.
class StageMusicWatch final : public engine::IAudioSink {
public:
    // A one-way latch: the first matching music event sets it and nothing clears it. All other
    // audio events are ignored.
    void OnAudioEvent(const engine::AudioEvent& event) override {
        if (event.op == engine::AudioOp::Music && event.id == kStageMusic) _started = true;
    }
    bool started() const { return _started; }

private:
    bool _started = false;
};

// The order of the tests matters: the instance is fetched only once it is known to be alive, and
// its state is read only when it has one.
bool InResult() {
    if (!StageManager::IsAlive()) return false;
    const StageManager* manager = StageManager::Instance();
    return manager->hasOwnerState() && manager->ownerState() == StageManager::OwnerState::Result;
}

struct RoadFigures {
    long gameFrames = 0;
    double gameSeconds = 0.0;
    double wallSeconds = 0.0;
    long steadyFrames = 0;
    long steadyAllocations = 0;
    double worstLoadFrameSeconds = 0.0;
};

// Stage 1 from the first launch; false (with a message) when the run does not
// reach the stage's Game state and then its Result state.
bool RunRoad(RoadFigures& out, std::map<Stack, long>* stacks) {
    engine::Resources::SetAssetRoot(std::string(POM_SOURCE_DIR) + "/assets");
    // Declared outside the world's block, so the folder outlives the world and anything it saves
    // while shutting down.
    engine::ScopedTempFolder data("pom-road-bench");
    if (data.path().empty()) {
        std::fprintf(stderr, "road: cannot make a data folder\n");
        return false;
    }
    engine::SaveStorage::Shared().SetFolder(data.path().string());
    // Preferences and the device id follow the XDG folders: scratch ones too.
    ::setenv("XDG_DATA_HOME", (data.path() / "data").c_str(), 1);
    ::setenv("XDG_CONFIG_HOME", (data.path() / "config").c_str(), 1);
    auto script = std::make_unique<engine::ScriptedInputSource>();
    const std::string scriptFile = std::string(POM_SOURCE_DIR) + "/tests/golden/road_stage1.script";
    if (!script->LoadFile(scriptFile)) {
        std::fprintf(stderr, "road: cannot use the script '%s':\n%s\n", scriptFile.c_str(),
                     script->errorText().c_str());
        return false;
    }

    // Failures inside the block set this flag rather than returning, so the Quit call and the
    // resetting of the global hooks below run on every path.
    bool ok = true;
    {
        engine::World world(1);
        engine::PlatformConfig config;
        engine::HeadlessPlatform platform(config);
        platform.SetInputSource(std::move(script));
        engine::InstallPlatform(world, platform);
        engine::PlatformScreenSize screen(platform);
        engine::ScreenSize::SetSource(&screen);
        StageMusicWatch music;
        // The sink must be in place before the boot, or an early music start would go unseen and
        // the loading loop would run to its limit.
        WorldAudio::Of(world).SetSink(&music);
        RegisterGameComponents(engine::ComponentRegistry::Main());
        RegisterGameStartupHooks();
        PlatformUiEvents uiEvents(world, platform);
        {
            engine::SceneManager scenes(world);
            if (!BootGame(world, scenes)) {
                std::fprintf(stderr, "road: the game does not boot\n");
                ok = false;
            } else {
                long frame = 0;
                // The music starts during a tick, so the frame that starts it is still timed as a
                // loading frame. Time spent inside BootGame is not part of this figure.
                while (frame < kMaxFrames && !music.started() && !platform.quitRequested()) {
                    const auto t0 = std::chrono::steady_clock::now();
                    world.Tick();
                    const double took =
                        std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
                    out.worstLoadFrameSeconds = std::max(out.worstLoadFrameSeconds, took);
                    ++frame;
                }
                bool result = false;
                if (music.started()) {
                    AllocationCounter& counter = Counter();
                    counter.stacks = stacks;
                    counter.recordStacks = stacks != nullptr;
                    // Game time is the difference of two readings of the world's unscaled clock,
                    // so time scaling does not distort the ratio.
                    const double gameStart = world.clock().unscaledTime();
                    const auto wallStart = std::chrono::steady_clock::now();
                    long stageFrames = 0;
                    while (frame < kMaxFrames && !platform.quitRequested()) {
                        // The test uses the number of stage frames already finished. With 60
                        // settle frames, the 61st tick is the first one counted; the check after
                        // the increment (61 > 60) adds that same frame to steadyFrames.
                        counter.counting = stageFrames >= kSettleFrames;
                        world.Tick();
                        counter.counting = false;
                        ++frame;
                        ++stageFrames;
                        if (stageFrames > kSettleFrames) ++out.steadyFrames;
                        // Checked after the tick, so the frame that enters the result state is
                        // included in the frame, time and allocation figures.
                        if (InResult()) {
                            result = true;
                            break;
                        }
                    }
                    // The wall time covers the whole loop, including stack recording when it is
                    // on, so a run with `--where` gives a lower ratio.
                    const auto wallEnd = std::chrono::steady_clock::now();
                    out.wallSeconds = std::chrono::duration<double>(wallEnd - wallStart).count();
                    out.gameSeconds = world.clock().unscaledTime() - gameStart;
                    out.gameFrames = stageFrames;
                    out.steadyAllocations = counter.count;
                    // The map belongs to the caller, so the global counter lets go of it before
                    // returning.
                    counter.stacks = nullptr;
                    counter.recordStacks = false;
                }
                if (!music.started()) {
                    std::fprintf(stderr, "road: the stage music never started (%ld frames)\n", frame);
                    ok = false;
                } else if (!result) {
                    std::fprintf(stderr, "road: the stage never reached its result (%ld frames)\n", frame);
                    ok = false;
                }
            }
            // Called while the scene manager still exists; it is destroyed at the end of this
            // inner block, before the hooks are cleared.
            world.Quit();
        }
        // The world was declared first and is therefore destroyed last, after the sink, screen and
        // platform. Clearing the global pointers here keeps its teardown from reaching objects
        // that are already gone.
        WorldAudio::Of(world).SetSink(nullptr);
        engine::ScreenSize::SetSource(nullptr);
        engine::Platform::SetCurrent(nullptr);
    }
    return ok;
}

// Sorts pointers to the map's keys rather than copies of the 40-entry arrays, so the map must stay
// unchanged while this runs.
void PrintStacks(const std::map<Stack, long>& stacks, int top, long frames) {
    std::vector<std::pair<long, const Stack*>> order;
    order.reserve(stacks.size());
    for (const auto& [stack, count] : stacks) order.emplace_back(count, &stack);
    std::sort(order.begin(), order.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    const int shown = std::min<int>(top, static_cast<int>(order.size()));
    for (int i = 0; i < shown; ++i) {
        const auto& [count, stack] = order[static_cast<std::size_t>(i)];
        std::printf("road: stack %d: %ld allocations (%.2f per frame)\n", i + 1, count,
                    frames > 0 ? static_cast<double>(count) / static_cast<double>(frames) : 0.0);
        int depth = 0;
        while (depth < kStackDepth && (*stack)[static_cast<std::size_t>(depth)] != nullptr) ++depth;
        // Returns one malloc'd block that holds the pointers and the text, so a single free
        // releases it. On null, each frame prints as "?".
        char** names = ::backtrace_symbols(stack->data(), depth);
        // The first frames are the counter's own.
        for (int d = 2; d < depth; ++d) std::printf("    %s\n", names != nullptr ? names[d] : "?");
        std::free(names);
    }
}

}  // namespace

// Exit code 2 means bad arguments, 1 a run that did not reach its result, and 0 a full set of
// figures.
int main(int argc, char** argv) {
    int where = 0;
    for (int i = 1; i < argc; ++i) {
        // `--where` as the last argument has no number after it and falls through to the usage
        // message. Text that is not a number reads as 0, which leaves stack recording off.
        if (std::strcmp(argv[i], "--where") == 0 && i + 1 < argc) {
            where = std::atoi(argv[++i]);
        } else {
            std::fprintf(stderr, "usage: road_bench [--where N]\n");
            return 2;
        }
    }
    std::map<Stack, long> stacks;
    RoadFigures figures;
    if (!RunRoad(figures, where > 0 ? &stacks : nullptr)) return 1;
    // Game seconds per wall second: 90 s of play in 1.5 s gives 60. A zero wall time prints 0
    // instead of dividing.
    const double ratio = figures.wallSeconds > 0.0 ? figures.gameSeconds / figures.wallSeconds : 0.0;
    std::printf("road: game %.1f s in %.3f s wall, ratio %.0f (%ld frames)\n", figures.gameSeconds,
                figures.wallSeconds, ratio, figures.gameFrames);
    // Stays 0 when the stage ended within the settle frames and no steady frame exists.
    const double perFrame = figures.steadyFrames > 0 ? static_cast<double>(figures.steadyAllocations) /
                                                           static_cast<double>(figures.steadyFrames)
                                                     : 0.0;
    std::printf("road: heap allocations per frame (steady) %.1f (%ld in %ld frames)\n", perFrame,
                figures.steadyAllocations, figures.steadyFrames);
    std::printf("road: worst load frame %.1f ms\n", figures.worstLoadFrameSeconds * 1000.0);
    if (where > 0) PrintStacks(stacks, where, figures.steadyFrames);
    return 0;
}
