/*
 * Feeds hand-made touch frames to TouchInput and checks the finger lists, flags and back-key
 * events that come out. Most tests call Poll directly, one call per frame, so they need no
 * platform. A table covers the touch phases and the finger limit, while separate tests cover
 * moves, the back key and the accepting switch. The last test runs a headless platform through
 * World::Tick instead, which shows that the poll happens ahead of a component created earlier.
 */
#include "foundation/input/touch_input.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/world.h"
#include "engine/platform/headless_platform.h"
#include "engine/platform/platform_hook.h"
#include "engine/platform/programmatic_input_source.h"

namespace {

using engine::Touch;
using engine::TouchPhase;
using Frame = std::vector<Touch>;

// Only x varies between touches here, so the position checks built on this helper compare x alone.
Touch T(int id, TouchPhase phase, float x = 0.0f) { return {id, {x, 0.0f}, {}, phase}; }

// Keeps the list order, so comparing the result checks the age order of the fingers as well as
// which ones are present.
std::vector<int> Ids(const std::vector<TouchInput::TouchInfo>& infos) {
    std::vector<int> out;
    for (const auto& i : infos) out.push_back(i.fingerId);
    return out;
}

// Both ends are included: Began(0, 11) makes twelve touches, exactly FINGER_MAX_NUM.
Frame Began(int from, int to) {
    Frame f;
    for (int id = from; id <= to; ++id) f.push_back(T(id, TouchPhase::Began));
    return f;
}

// The cases fill these fields by position, so the order active, released, trg, cnt, release must
// not change.
struct PollCase {
    const char* name;
    std::vector<Frame> frames;  // the last frame's poll is checked
    std::vector<int> active;
    std::vector<int> released;
    bool trg, cnt, release;
};

class TouchInputPollTest : public ::testing::TestWithParam<PollCase> {};

// One TouchInput receives all frames of a case, so the check also shows that flags and releases
// from earlier frames do not linger. In HeldFingerIsNoNewTrigger the first poll raises the trigger
// and the second must drop it again.
TEST_P(TouchInputPollTest, LastPollState) {
    engine::World world;
    auto* input = world.CreateGameObject("Root")->AddComponent<TouchInput>();
    const PollCase& c = GetParam();
    for (const Frame& f : c.frames) input->Poll(f, false);
    EXPECT_EQ(Ids(input->touchInfos()), c.active);
    EXPECT_EQ(Ids(input->releaseInfos()), c.released);
    EXPECT_EQ(input->isAnyTrg(), c.trg);
    EXPECT_EQ(input->isAnyCnt(), c.cnt);
    EXPECT_EQ(input->isAnyRelease(), c.release);
}

// A touch that begins and ends within one frame leaves no active finger, yet raises both the
// trigger and the release flag. Only a Began touch can claim a place: finger 12 arrives while all
// twelve are taken, and its later Moved does not take the place that finger 0 has just freed. Its
// end is still listed as a release. In FreedPlaceTakesTheNextFinger the end comes before the new
// touch in device order, and finger 20 joins at the back.
INSTANTIATE_TEST_SUITE_P(
    Phases, TouchInputPollTest,
    ::testing::Values(
        PollCase{"BeganAndEndedInOneFrame", {{T(5, TouchPhase::Began), T(5, TouchPhase::Ended)}}, {}, {5}, true, false,
                 true},
        PollCase{"HeldFingerIsNoNewTrigger", {{T(1, TouchPhase::Began)}, {T(1, TouchPhase::Stationary)}}, {1}, {},
                 false, true, false},
        PollCase{"ReleasingTheFirstOfThreeKeepsOrder",
                 {Began(1, 3), {T(1, TouchPhase::Ended), T(2, TouchPhase::Stationary), T(3, TouchPhase::Stationary)}},
                 {2, 3},
                 {1},
                 false,
                 true,
                 true},
        PollCase{"CancelCountsAsRelease", {{T(1, TouchPhase::Began)}, {T(1, TouchPhase::Canceled)}}, {}, {1}, false,
                 false, true},
        PollCase{"TwelveFingersAreTracked", {Began(0, 11)}, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}, {}, true, true,
                 false},
        PollCase{"ThirteenthFingerIsNotTracked", {Began(0, 11), {T(12, TouchPhase::Began)}},
                 {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}, {}, false, true, false},
        PollCase{"UntrackedFingerStaysUntrackedButItsReleaseIsListed",
                 {Began(0, 11), {T(12, TouchPhase::Began)}, {T(0, TouchPhase::Ended), T(12, TouchPhase::Moved)},
                  {T(12, TouchPhase::Ended)}},
                 {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11},
                 {12},
                 false,
                 true,
                 true},
        PollCase{"FreedPlaceTakesTheNextFinger", {Began(0, 11), {T(0, TouchPhase::Ended), T(20, TouchPhase::Began)}},
                 {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 20}, {0}, true, true, true},
        PollCase{"ReleaseOfANeverTrackedFinger", {{T(9, TouchPhase::Ended)}}, {}, {9}, false, false, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(TouchInputTest, MovesReplaceTheEntryInPlaceAndLatestIsTheNewestFinger) {
    engine::World world;
    auto* input = world.CreateGameObject("Root")->AddComponent<TouchInput>();
    input->Poll(std::vector<Touch>{T(1, TouchPhase::Began, 10), T(2, TouchPhase::Began, 20), T(3, TouchPhase::Began, 30)},
                false);
    // Finger 3 is absent from this frame but must stay active: a finger leaves the list on Ended
    // or Canceled, not because the device says nothing about it.
    input->Poll(std::vector<Touch>{T(1, TouchPhase::Ended, 11), T(2, TouchPhase::Moved, 25)}, false);
    EXPECT_EQ(Ids(input->touchInfos()), (std::vector<int>{2, 3}));
    EXPECT_EQ(input->GetPosByFingerID(2).x, 25.0f);
    // Finger 2 moved from index 1 to 0 when finger 1 left, so an index must not be kept across
    // polls.
    EXPECT_EQ(input->FindTouchInfoIndex(2), 0);
    // The not-found result -1 equals InvalidFingerId, which is why the two can be compared.
    EXPECT_EQ(input->FindTouchInfoIndex(1), TouchInput::InvalidFingerId);
    EXPECT_EQ(input->latestInfo().fingerId, 3);
    EXPECT_EQ(input->releaseInfos().front().position.x, 11.0f);  // the last reported position
}

TEST(TouchInputTest, BackKeyWithoutFingersGivesOneEventAndNoFlags) {
    engine::World world;
    auto* input = world.CreateGameObject("Root")->AddComponent<TouchInput>();
    int backs = 0;
    auto sub = input->onPressBackButton().Subscribe([&](engine::rx::Unit) { ++backs; });
    // An empty touch list must not skip the back key, and the key must not count as a finger.
    input->Poll({}, true);
    EXPECT_EQ(backs, 1);
    EXPECT_FALSE(input->isAnyTrg() || input->isAnyCnt() || input->isAnyRelease());
    input->Poll({}, false);
    EXPECT_EQ(backs, 1);
}

TEST(TouchInputTest, NotAcceptingInputReportsNothing) {
    engine::World world;
    auto* input = world.CreateGameObject("Root")->AddComponent<TouchInput>();
    int backs = 0;
    auto sub = input->onPressBackButton().Subscribe([&](engine::rx::Unit) { ++backs; });
    input->Poll(Began(1, 2), false);
    // Switching off empties the active list and its flags at once, without waiting for the next
    // poll.
    input->SetAcceptingInput(false);
    EXPECT_TRUE(input->touchInfos().empty());
    EXPECT_FALSE(input->isAnyTrg() || input->isAnyCnt());
    // A new finger, the end of a formerly tracked one and the back key arrive together, and all
    // three must be swallowed.
    input->Poll(std::vector<Touch>{T(3, TouchPhase::Began), T(1, TouchPhase::Ended)}, true);
    EXPECT_TRUE(input->touchInfos().empty());
    EXPECT_TRUE(input->releaseInfos().empty());
    EXPECT_FALSE(input->isAnyTrg() || input->isAnyCnt() || input->isAnyRelease());
    EXPECT_EQ(backs, 0);
    input->SetAcceptingInput(true);
    // Only finger 4 is listed afterwards; fingers 1 to 3 from before and during the pause do not
    // come back.
    input->Poll(std::vector<Touch>{T(4, TouchPhase::Began)}, false);
    EXPECT_EQ(Ids(input->touchInfos()), (std::vector<int>{4}));
}

// A reader that runs before TouchInput in creation order still sees this frame's poll.
class TouchReader : public engine::Component {
public:
    // Must be set before the first tick, because Update follows it without a null check.
    engine::Ref<TouchInput> input;
    // Gets one entry per frame, so the test can tell in which frame the trigger was seen.
    std::vector<bool> trgSeen;
    void Update() override { trgSeen.push_back(input.Get()->isAnyTrg()); }
};

TEST(TouchInputTest, PollsThePlatformBeforeEveryOtherComponent) {
    engine::World world;
    engine::HeadlessPlatform platform;
    // The platform takes ownership of the source; the raw pointer is kept to drive it and is good
    // only while the platform lives.
    auto* source = new engine::ProgrammaticInputSource();
    platform.SetInputSource(std::unique_ptr<engine::IInputSource>(source));
    int hook = engine::InstallPlatform(world, platform);

    // The reader is created first, so creation order alone would update it before TouchInput;
    // executionOrder has to reverse that.
    auto* reader = world.CreateGameObject("Reader")->AddComponent<TouchReader>();
    auto* input = world.CreateGameObject("Root")->AddComponent<TouchInput>();
    reader->input = engine::Ref<TouchInput>(input);
    int backs = 0;
    auto sub = input->onPressBackButton().Subscribe([&](engine::rx::Unit) { ++backs; });

    world.Tick();
    source->Press(0, {100, 200});
    source->PressBack();
    world.Tick();
    EXPECT_TRUE(input->isAnyTrg());
    EXPECT_EQ(input->latestInfo().position.y, 200.0f);
    EXPECT_EQ(backs, 1);
    source->Release(0, {100, 200});
    world.Tick();
    EXPECT_TRUE(input->isAnyRelease());
    EXPECT_FALSE(input->isAnyCnt());
    // The press belongs to the second tick. A reader running ahead of the poll would see it one
    // frame late and record false, false, true.
    EXPECT_EQ(reader->trgSeen, (std::vector<bool>{false, true, false}));
    EXPECT_FALSE(TouchInput::isTouchTovaUI());  // no event system in this world

    // The platform is a local that is destroyed before the world, so it is unhooked and cleared as
    // the current platform while it still exists.
    world.RemovePhaseHook(hook);
    engine::Platform::SetCurrent(nullptr);
}

}  // namespace
