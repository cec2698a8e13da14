/*
 * Drives coroutine routines through a World and checks when their steps run. Most cases use
 * Runner, whose coroutines append to a string log; a test starts one with StartRoutine, advances
 * frames with Tick or RunFrames, and compares the log with the expected order. Some tests declare
 * their own component where they need an Update or other state. The first step runs inside
 * StartRoutine itself, so log counts include one entry made before any tick.
 */
#include "engine/core/routine.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/world.h"

namespace engine {
namespace {

class Runner : public Component {
public:
    std::vector<std::string> log;
    bool flag = false;

    Routine Frames() {
        log.push_back("a");
        co_await NextFrame();
        log.push_back("b");
        co_await NextFrame();
        log.push_back("c");
    }
    Routine UntilFlag() {
        co_await WaitUntil([this] { return flag; });
        log.push_back("flag");
    }
    Routine Timed(double s, bool real) {
        co_await WaitSeconds(s, real);
        log.push_back("timed");
    }
    Routine Child() {
        log.push_back("child-start");
        co_await NextFrame();
        log.push_back("child-end");
    }
    Routine Parent() {
        log.push_back("parent-start");
        co_await Child();
        log.push_back("parent-end");
    }
    Routine ParentThenWait() {
        co_await Child();
        co_await NextFrame();
        log.push_back("after-wait");
        co_await Child();
        log.push_back("second-child-done");
    }
    // Logs before it waits, so the log holds one entry after the start and one more for each frame
    // that resumes it. The tests read log.size() as that count.
    Routine Forever() {
        for (;;) {
            log.push_back("tick");
            co_await NextFrame();
        }
    }
    // Notes where its frame is: `marker` outlives a wait, so it lives in the frame.
    Routine Where(std::vector<const void*>& out) {
        int marker = 0;
        out.push_back(&marker);
        co_await NextFrame();
        // This write after the wait is what makes `marker` live across the suspension. Without it
        // the variable would not have to be stored in the frame, and the recorded address would
        // prove nothing.
        marker = 1;
    }
    Routine HideSelf() {
        co_await NextFrame();
        gameObject().SetActive(false);
        log.push_back("after-hide");  // still runs: the routine ends at its next wait
        co_await NextFrame();
        log.push_back("never");
    }
};

struct Op : IAsyncOperation {
    bool done = false;
    bool isDone() const override { return done; }
};

class RoutineTest : public ::testing::Test {
protected:
    World world;
    // Must stay declared after `world`: members initialise in declaration order and this
    // initialiser already uses it.
    Runner* r = world.CreateGameObject("R")->AddComponent<Runner>();
};

// Two waits split Frames into three steps: "a" inside StartRoutine, "b" and "c" in the two ticks.
// The handle reports the end in the same tick that runs the last step.
TEST_F(RoutineTest, FirstStepRunsInsideStartThenOncePerFrame) {
    RoutineHandle h = world.StartRoutine(r, r->Frames());
    EXPECT_EQ(r->log, (std::vector<std::string>{"a"}));
    EXPECT_TRUE(world.IsRoutineRunning(h));
    world.Tick();
    EXPECT_EQ(r->log, (std::vector<std::string>{"a", "b"}));
    world.Tick();
    EXPECT_EQ(r->log, (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_FALSE(world.IsRoutineRunning(h));
}

TEST_F(RoutineTest, StartedDuringAFrameWaitsForTheNextFrame) {
    struct Starter : Component {
        Runner* target = nullptr;
        void Update() override {
            if (target) world().StartRoutine(target, target->Frames());
            // Makes the start a one-shot. Otherwise the second Tick would start another Frames and
            // log an extra "a".
            target = nullptr;
        }
    };
    auto* s = world.CreateGameObject("S")->AddComponent<Starter>();
    s->target = r;
    world.Tick();
    EXPECT_EQ(r->log, (std::vector<std::string>{"a"}));  // not "b" in the same frame's routine phase
    world.Tick();
    EXPECT_EQ(r->log, (std::vector<std::string>{"a", "b"}));
}

// Covers both outcomes of the first check: a predicate that is already true lets the routine
// finish within StartRoutine, while a false one holds it until the first tick after the flag
// changes.
TEST_F(RoutineTest, UntilChecksAtTheWaitThenEachFrame) {
    r->flag = true;
    world.StartRoutine(r, r->UntilFlag());
    EXPECT_EQ(r->log, (std::vector<std::string>{"flag"}));  // same frame, no tick
    r->log.clear();
    r->flag = false;
    world.StartRoutine(r, r->UntilFlag());
    world.RunFrames(3);
    EXPECT_TRUE(r->log.empty());
    r->flag = true;
    world.Tick();
    EXPECT_EQ(r->log, (std::vector<std::string>{"flag"}));
}

TEST_F(RoutineTest, DoneWaitsForTheOperation) {
    Op op;
    struct W : Component {
        const Op* op;
        bool finished = false;
        Routine Run() {
            co_await WaitDone(*op);
            finished = true;
        }
    };
    auto* w = world.CreateGameObject("W")->AddComponent<W>();
    // Has to be set before StartRoutine, because Run dereferences `op` in its first step.
    w->op = &op;
    world.StartRoutine(w, w->Run());
    world.RunFrames(2);
    EXPECT_FALSE(w->finished);
    op.done = true;
    world.Tick();
    EXPECT_TRUE(w->finished);
}

// Both waits ask for 0.5 s and get 31 frames, so a frame must advance the clock by at least about
// 0.5 / 31 = 0.016 s. The scaled wait is still pending while the realtime one completes, and
// finishes only once the scale is back at 1.
TEST_F(RoutineTest, ScaledSecondsFreezeAtTimeScaleZeroRealtimeDoesNot) {
    world.StartRoutine(r, r->Timed(0.5, false));
    world.clock().SetTimeScale(0.0f);
    world.RunFrames(60);
    EXPECT_TRUE(r->log.empty());
    world.StartRoutine(r, r->Timed(0.5, true));
    world.RunFrames(31);
    EXPECT_EQ(r->log, (std::vector<std::string>{"timed"}));
    world.clock().SetTimeScale(1.0f);
    world.RunFrames(31);
    EXPECT_EQ(r->log, (std::vector<std::string>{"timed", "timed"}));
}

TEST_F(RoutineTest, NestedRoutineResumesParentWhenItEnds) {
    world.StartRoutine(r, r->Parent());
    EXPECT_EQ(r->log, (std::vector<std::string>{"parent-start", "child-start"}));
    world.Tick();
    // One tick gives both entries: the parent continues in the frame in which its child ends, not
    // one frame later.
    EXPECT_EQ(r->log, (std::vector<std::string>{"parent-start", "child-start", "child-end", "parent-end"}));
    EXPECT_EQ(world.routineCount(), 0);
}

TEST_F(RoutineTest, ParentWaitsAgainAfterANestedRoutine) {
    world.StartRoutine(r, r->ParentThenWait());
    // Start logs "child-start"; tick 1 logs "child-end" and reaches the parent's own wait; tick 2
    // logs "after-wait" and the second "child-start"; tick 3 logs the last two entries. The fourth
    // frame is spare.
    world.RunFrames(4);
    EXPECT_EQ(r->log, (std::vector<std::string>{"child-start", "child-end", "after-wait", "child-start", "child-end",
                                                "second-child-done"}));
    EXPECT_EQ(world.routineCount(), 0);
}

TEST_F(RoutineTest, NamedOwningPredicatesSurviveTheirWait) {
    struct Owner : Component {
        int n = 0;
        std::vector<std::string> log;
        Routine Run() {
            // A string of 100 characters is too long for the usual small-string buffer, so the
            // lambda owns heap memory, and its size check would expose a predicate whose capture
            // was lost. `n > 2` first holds after the third Update, which makes the routine really
            // suspend here.
            auto owning = [s = std::string(100, 'x'), this] { return s.size() == 100 && n > 2; };
            co_await WaitUntil(owning);  // named: safe
            log.push_back("first");
            std::function<bool()> empty = [s = std::string(50, 'y')] { return s.empty(); };
            // `empty` returns false at once, and `full` below returns true at once, so neither
            // wait holds the routine back.
            co_await WaitWhile(empty);
            std::function<bool()> full = [s = std::string(50, 'y')] { return !s.empty(); };
            co_await WaitUntil(full);
            log.push_back("second");
        }
        void Update() override { ++n; }
    };
    auto* o = world.CreateGameObject("O")->AddComponent<Owner>();
    world.StartRoutine(o, o->Run());
    world.RunFrames(6);
    EXPECT_EQ(o->log, (std::vector<std::string>{"first", "second"}));
}

TEST_F(RoutineTest, StopsWithDeactivationAndDestructionNotWithDisable) {
    world.StartRoutine(r, r->Forever());
    r->SetEnabled(false);
    world.Tick();
    EXPECT_EQ(r->log.size(), 2u);  // disabling the component does not stop it
    r->gameObject().SetActive(false);
    world.RunFrames(2);
    EXPECT_EQ(r->log.size(), 2u);
    // An inactive owner cannot start routines, so the object is switched back on before the
    // destruction half of the test.
    r->gameObject().SetActive(true);
    r->SetEnabled(true);
    world.StartRoutine(r, r->Forever());
    world.Destroy(&r->gameObject());
    world.RunFrames(2);
    // Checked through `world` alone, since `r` may no longer exist after Destroy and the following
    // frames.
    EXPECT_EQ(world.routineCount(), 0);
}

TEST_F(RoutineTest, RoutineThatDeactivatesItsOwnObjectEndsSafely) {
    world.StartRoutine(r, r->HideSelf());
    world.RunFrames(3);
    // The first frame resumes the routine, which switches off its own object while it is still
    // executing. "never" would appear if it were resumed after its second wait.
    EXPECT_EQ(r->log, (std::vector<std::string>{"after-hide"}));
    EXPECT_EQ(world.routineCount(), 0);
}

TEST_F(RoutineTest, InactiveOwnerCannotStartRoutines) {
    r->gameObject().SetActive(false);
    RoutineHandle h = world.StartRoutine(r, r->Frames());
    // The refused start yields a handle that tests false, and the empty log shows that not even
    // the first step ran.
    EXPECT_FALSE(h);
    EXPECT_TRUE(r->log.empty());
}

TEST_F(RoutineTest, StopByHandle) {
    RoutineHandle h = world.StartRoutine(r, r->Forever());
    world.Tick();
    world.StopRoutine(h);
    world.RunFrames(3);
    // One entry from the start and one from the single tick; the three frames after StopRoutine
    // add none.
    EXPECT_EQ(r->log.size(), 2u);
    EXPECT_FALSE(world.IsRoutineRunning(h));
}

TEST_F(RoutineTest, AnEndedRoutinesFrameServesTheNextAndLiveOnesKeepTheirOwn) {
    std::vector<const void*> where;
    world.StartRoutine(r, r->Where(where));
    world.RunFrames(3);  // ended: its frame is given back
    // Other allocations of every small size meanwhile take what the heap has free.
    std::vector<std::unique_ptr<char[]>> others;
    // 128 sizes times 8 gives 1024 blocks, held until the test ends. With free heap blocks taken
    // up this way, an equal address below points to the frame being kept for routines rather than
    // to chance reuse by the heap.
    for (std::size_t size = 16; size <= 2048; size += 16)
        for (int i = 0; i < 8; ++i) others.push_back(std::make_unique<char[]>(size));
    world.StartRoutine(r, r->Where(where));
    world.StartRoutine(r, r->Where(where));
    // Asserts rather than expects, because the next lines index up to where[2].
    ASSERT_EQ(where.size(), 3u);
    EXPECT_EQ(where[1], where[0]);
    EXPECT_NE(where[2], where[1]);
    world.RunFrames(3);
    EXPECT_EQ(r->log.size(), 0u);
}

}  // namespace
}  // namespace engine
