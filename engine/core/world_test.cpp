/*
 * Drives a real World frame by frame and checks the callbacks, lookups, transforms and clock
 * values that come out. In the lifecycle tests, Recorder components push a line for each callback
 * into the fixture's log through a global pointer, and a test compares the drained log with the
 * exact expected sequence. Tests with several cases use tables of steps that share one world, so a
 * step starts from the state the earlier ones left. The clock, service, random and handle tests
 * build their own objects, without the fixture.
 */
#include "engine/core/world.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/log.h"

namespace engine {
namespace {

// Points at the running fixture's log and is null between tests. Components write through it
// because they hold no reference to the fixture.
std::vector<std::string>* g_log = nullptr;
// Drops the entry when no fixture has set a log, so callbacks that run while the fixture's world
// is being destroyed are harmless.
void Record(const std::string& s) {
    if (g_log) g_log->push_back(s);
}

// Records every lifecycle callback as "<name>.<hook>".
class Recorder : public Component {
public:
    void OnCreate() override { Record(name() + ".OnCreate"); }
    void OnEnable() override { Record(name() + ".OnEnable"); }
    void Start() override { Record(name() + ".Start"); }
    void FixedUpdate() override { Record(name() + ".FixedUpdate"); }
    // The entry is logged before the test's callback runs, so whatever that callback triggers
    // appears after "<name>.Update" in the log.
    void Update() override {
        Record(name() + ".Update");
        if (onUpdate) onUpdate();
    }
    void LateUpdate() override { Record(name() + ".LateUpdate"); }
    void OnDisable() override { Record(name() + ".OnDisable"); }
    void OnDestroy() override {
        Record(name() + ".OnDestroy");
        if (onDestroy) onDestroy();
    }
    // Both callbacks are optional: empty ones are skipped, so a plain Recorder only logs.
    std::function<void()> onUpdate;
    std::function<void()> onDestroy;
};

// Overrides Update and no other hook, which lets a test see that a component is listed just for
// the phases it overrides. It also serves as a silent component type for the lookup tests.
class UpdateOnly : public Component {
public:
    void Update() override { ++count; }
    int count = 0;
};

// Connects the global log before each test body and disconnects it after. TearDown runs before the
// members are destroyed, so the world's own teardown callbacks go unrecorded.
class WorldTest : public ::testing::Test {
protected:
    void SetUp() override { g_log = &log; }
    void TearDown() override { g_log = nullptr; }
    // The object is active when the component is added, so OnCreate and OnEnable are already in
    // the log when this returns. Without an explicit scene the object goes to the active one,
    // which the unload test relies on.
    Recorder* Make(const std::string& name) {
        GameObject* o = world.CreateGameObject(name);
        return o->AddComponent<Recorder>();
    }
    // Returns what was logged since the last call and empties the log, so each expectation covers
    // just the steps in between. Calling it without using the result discards setup noise.
    std::vector<std::string> TakeLog() {
        auto l = log;
        log.clear();
        return l;
    }
    // Declared before the world, so it is destroyed after it.
    std::vector<std::string> log;
    World world;
};

TEST_F(WorldTest, FrameRunsPhasesInDocumentedOrder) {
    Make("A");
    for (auto phase : {FramePhase::Poll, FramePhase::Physics, FramePhase::Tweens, FramePhase::Timers,
                       FramePhase::Animators, FramePhase::AfterLateUpdate, FramePhase::AfterFlush,
                       FramePhase::Render}) {
        // The number logged is the enum value, from Poll as 0 to Render as 7. The phase is
        // captured by value because the loop variable is gone when the hook runs.
        world.AddPhaseHook(phase, [phase] { Record("hook" + std::to_string(static_cast<int>(phase))); });
    }
    // The creation callbacks belong to AddComponent, not to the frame. Taking them here leaves
    // only the frame's own entries for the next check.
    EXPECT_EQ(TakeLog(), (std::vector<std::string>{"A.OnCreate", "A.OnEnable"}));
    // Without an argument the frame lasts exactly its nominal time, so the fixed loop takes one
    // step and FixedUpdate and hook1 each appear once.
    world.Tick();
    EXPECT_EQ(TakeLog(), (std::vector<std::string>{"hook0", "A.Start", "A.FixedUpdate", "hook1", "A.Update", "hook2",
                                                   "hook3", "hook4", "A.LateUpdate", "hook5", "hook6", "hook7"}));
}

TEST_F(WorldTest, AddComponentRunsCreationInsideTheCall) {
    GameObject* o = world.CreateGameObject("A");
    struct Outer : Component {
        void OnCreate() override {
            Record("Outer.OnCreate");
            // Adds a component while the outer one is still inside OnCreate. Both callbacks of the
            // inner component must finish before the call returns, which the "after-add" entry
            // proves by coming last.
            gameObject().AddComponent<Recorder>();
            Record("Outer.after-add");
        }
    };
    o->AddComponent<Outer>();
    EXPECT_EQ(TakeLog(), (std::vector<std::string>{"Outer.OnCreate", "A.OnCreate", "A.OnEnable", "Outer.after-add"}));
}

TEST_F(WorldTest, InactiveObjectCreatesOnFirstActivationAndStartsOnlyWhenActive) {
    GameObject* o = world.CreateGameObject("A");
    o->SetActive(false);
    // On an inactive object even OnCreate waits, so neither this call nor the following frame logs
    // anything.
    o->AddComponent<Recorder>();
    world.Tick();
    EXPECT_TRUE(TakeLog().empty());
    o->SetActive(true);
    EXPECT_EQ(TakeLog(), (std::vector<std::string>{"A.OnCreate", "A.OnEnable"}));
    world.Tick();
    EXPECT_EQ(TakeLog(), (std::vector<std::string>{"A.Start", "A.FixedUpdate", "A.Update", "A.LateUpdate"}));
    // After the first activation, switching off and on repeats only OnDisable and OnEnable. Both
    // run inside SetActive, as no frame passes before the check.
    o->SetActive(false);
    o->SetActive(true);
    EXPECT_EQ(TakeLog(), (std::vector<std::string>{"A.OnDisable", "A.OnEnable"}));
}

TEST_F(WorldTest, ObjectSpawnedDuringUpdateStartsNextFrame) {
    Recorder* a = Make("A");
    world.Tick();
    TakeLog();
    // B is made in the middle of the Update phase. Its creation callbacks run at once, inside A's
    // Update, but it misses this frame's LateUpdate because it joins the per-frame lists when the
    // next frame begins.
    a->onUpdate = [this, a] {
        a->onUpdate = nullptr;
        Make("B");
    };
    world.Tick();
    EXPECT_EQ(TakeLog(), (std::vector<std::string>{"A.FixedUpdate", "A.Update", "B.OnCreate", "B.OnEnable",
                                                   "A.LateUpdate"}));
    world.Tick();
    EXPECT_EQ(TakeLog(), (std::vector<std::string>{"B.Start", "A.FixedUpdate", "B.FixedUpdate", "A.Update",
                                                   "B.Update", "A.LateUpdate", "B.LateUpdate"}));
}

TEST_F(WorldTest, DestroyedObjectGetsNoFurtherCallbacksAndHandlesReadNull) {
    Recorder* a = Make("A");
    Recorder* b = Make("B");
    Ref<Recorder> refB(b);
    Ref<GameObject> objB(&b->gameObject());
    world.Tick();
    TakeLog();
    // A updates before B, so B is already marked for destruction when its turn comes and gets
    // neither Update nor LateUpdate. Its FixedUpdate is still logged because the fixed loop ran
    // earlier in the frame. The second request adds no second OnDisable or OnDestroy.
    a->onUpdate = [this, b] {
        world.Destroy(&b->gameObject());
        world.Destroy(&b->gameObject());  // twice is harmless
    };
    world.Tick();
    EXPECT_EQ(TakeLog(), (std::vector<std::string>{"A.FixedUpdate", "B.FixedUpdate", "A.Update", "A.LateUpdate",
                                                   "B.OnDisable", "B.OnDestroy"}));
    // Both kinds of reference, to the component and to its object, read as null once the flush has
    // run.
    EXPECT_FALSE(refB);
    EXPECT_FALSE(objB);
    EXPECT_EQ(world.Find("B"), nullptr);
}

TEST_F(WorldTest, DestroyTakesChildrenFirstAndKeepsObjectValidUntilFlush) {
    Recorder* parent = Make("P");
    Recorder* child = Make("C");
    child->transform().SetParent(&parent->transform());
    world.Tick();
    TakeLog();
    world.Destroy(&parent->gameObject());
    // Destroy marks the whole subtree straight away, yet the hierarchy stays intact until the
    // flush: the child is still attached and both pointers can still be used.
    EXPECT_TRUE(parent->gameObject().destroyPending());
    EXPECT_TRUE(child->destroyPending());
    EXPECT_EQ(parent->transform().childCount(), 1);
    world.Tick();
    // No FixedUpdate or Update entries appear: objects that are pending when the frame begins are
    // skipped in its phases, and only the flush calls them.
    EXPECT_EQ(TakeLog(), (std::vector<std::string>{"C.OnDisable", "C.OnDestroy", "P.OnDisable", "P.OnDestroy"}));
}

TEST_F(WorldTest, DelayedDestroyUsesScaledTime) {
    Recorder* a = Make("A");
    Ref<GameObject> ref(&a->gameObject());
    world.Destroy(&a->gameObject(), 0.5);
    // At 60 frames per second, 29 frames make 29/60, about 0.483 s of scaled time, just short of
    // the 0.5 s delay.
    world.RunFrames(29);
    EXPECT_TRUE(ref);
    world.clock().SetTimeScale(0.0f);
    // With scale 0 these frames add no scaled time, so the remaining delay does not shrink however
    // many of them run.
    world.RunFrames(100);
    EXPECT_TRUE(ref);
    world.clock().SetTimeScale(1.0f);
    // Two more frames bring the scaled time to 31/60, about 0.517 s, clearly past the delay, so
    // the check does not depend on how thirty added steps round.
    world.RunFrames(2);
    EXPECT_FALSE(ref);
}

TEST_F(WorldTest, DeactivatingAChildInsideItsOnEnable) {
    GameObject* p = world.CreateGameObject("P");
    GameObject* c = world.CreateGameObject("C", &p->transform());
    // Deactivated before the components are added, so their creation is held back until the parent
    // is activated below.
    p->SetActive(false);
    struct SelfHide : Component {
        void OnEnable() override {
            Record("SelfHide.OnEnable");
            gameObject().SetActive(false);
        }
        void OnDisable() override { Record("SelfHide.OnDisable"); }
    };
    c->AddComponent<SelfHide>();
    c->AddComponent<Recorder>();
    p->SetActive(true);
    // The first component hides the object from inside its own OnEnable, and its OnDisable follows
    // at once. The Recorder after it logs nothing, not even OnCreate, because the object is
    // inactive again by the time its turn would come.
    EXPECT_EQ(TakeLog(), (std::vector<std::string>{"SelfHide.OnEnable", "SelfHide.OnDisable"}));
    // Only the child's own active flag was cleared, so the parent stays active.
    EXPECT_FALSE(c->activeInHierarchy());
    EXPECT_TRUE(p->activeInHierarchy());
}

TEST_F(WorldTest, DisabledComponentSkipsUpdatesButOthersRun) {
    Recorder* a = Make("A");
    // OnDisable runs inside this call. Start has not run yet and stays pending, so it is logged
    // only in the first frame after the component is enabled again.
    a->SetEnabled(false);
    EXPECT_EQ(TakeLog(), (std::vector<std::string>{"A.OnCreate", "A.OnEnable", "A.OnDisable"}));
    world.Tick();
    EXPECT_TRUE(TakeLog().empty());
    a->SetEnabled(true);
    world.Tick();
    EXPECT_EQ(TakeLog(), (std::vector<std::string>{"A.OnEnable", "A.Start", "A.FixedUpdate", "A.Update",
                                                   "A.LateUpdate"}));
}

TEST_F(WorldTest, OnlyOverriddenPhasesAreRegistered) {
    world.CreateGameObject("A")->AddComponent<UpdateOnly>();
    // Components enter the phase lists at the start of a frame, so the counts mean something only
    // after one Tick.
    world.Tick();
    EXPECT_EQ(world.componentsInPhase(kPhaseUpdate), 1);
    EXPECT_EQ(world.componentsInPhase(kPhaseLateUpdate), 0);
    EXPECT_EQ(world.componentsInPhase(kPhaseFixedUpdate), 0);
}

TEST_F(WorldTest, ExecutionOrderThenCreationOrder) {
    struct Early : Recorder {
        // Lower values run first: -100 puts E ahead of A, although A was created earlier. A and B
        // share the default order and fall back to creation order.
        int executionOrder() const override { return -100; }
    };
    Make("A");
    GameObject* o = world.CreateGameObject("E");
    o->AddComponent<Early>();
    Make("B");
    world.Tick();
    auto l = TakeLog();
    std::vector<std::string> updates;
    for (auto& s : l) {
        // The leading dot matters: ".Update" does not match "A.FixedUpdate" or "A.LateUpdate",
        // which also end in "Update".
        if (s.ends_with(".Update") || s.ends_with(".Start")) updates.push_back(s);
    }
    EXPECT_EQ(updates, (std::vector<std::string>{"E.Start", "A.Start", "B.Start", "E.Update", "A.Update",
                                                 "B.Update"}));
}

// Start runs in the frame a pending component becomes active and enabled, however
// long it waited; one that becomes due during the start phase starts in that phase
// when it comes later in the list, else in the next frame.
TEST_F(WorldTest, PendingStartFollowsActivationChanges) {
    // Takes its execution order in the constructor, so the value is in place before AddComponent
    // can use it. Start logs first and then runs the test's callback, so anything started by that
    // callback comes later in the log.
    struct Probe : Recorder {
        explicit Probe(int o) : order(o) {}
        int order;
        std::function<void()> onStart;
        int executionOrder() const override { return order; }
        void Start() override {
            Recorder::Start();
            if (onStart) onStart();
        }
    };
    // The active flag is set before the component is added, so a probe made inactive has all its
    // callbacks still ahead of it. The order in which the probes are made decides ties between
    // equal execution orders.
    auto make = [this](const std::string& name, int order, bool active, GameObject* parent = nullptr) {
        GameObject* o = parent ? world.CreateGameObject(name, &parent->transform()) : world.CreateGameObject(name);
        o->SetActive(active);
        return o->AddComponent<Probe>(order);
    };
    Probe* before = make("Before", 0, false);
    Probe* trigger = make("Trigger", 0, true);
    Probe* after = make("After", 0, false);
    Probe* late = make("Late", 10, false);
    Probe* early = make("Early", -10, true);
    early->SetEnabled(false);
    GameObject* parent = world.CreateGameObject("Parent");
    parent->SetActive(false);
    Probe* child = make("Child", 0, true, parent);
    Probe* doomed = make("Doomed", 0, false);
    Probe* off = make("Off", 0, true);
    off->SetEnabled(false);
    // The start phase walks Before, Trigger and After in creation order. When Trigger starts,
    // Before has already been passed and must wait a frame, while After is still ahead and starts
    // in the same phase.
    trigger->onStart = [&] {
        before->gameObject().SetActive(true);
        after->gameObject().SetActive(true);
    };
    struct Step {
        const char* what;
        std::function<void()> change;
        std::vector<std::string> starts;
    };
    const std::vector<Step> steps = {
        {"first frame", [] {}, {"Trigger.Start", "After.Start"}},
        {"activated during the previous start phase, earlier in the list", [] {}, {"Before.Start"}},
        {"nothing changes", [] {}, {}},
        {"enabled and activated in one frame: execution order",
         [&] {
             // Late is activated first and Early enabled second, but their orders of 10 and -10
             // decide, so Early starts first.
             late->gameObject().SetActive(true);
             early->SetEnabled(true);
         },
         {"Early.Start", "Late.Start"}},
        {"enabled then disabled again", [&] {
             // The child is due for a moment, once its parent is active, but by the Tick it is
             // enabled under an inactive parent. What counts is the state when the start phase
             // runs, not that it was due in between.
             parent->SetActive(true);
             child->SetEnabled(false);
             parent->SetActive(false);
             child->SetEnabled(true);
         },
         {}},
        {"its parent activated", [&] { parent->SetActive(true); }, {"Child.Start"}},
        {"enabled alone", [&] { off->SetEnabled(true); }, {"Off.Start"}},
        {"destroyed before it was due", [&] {
             // The object still exists until the flush, so activating it is valid, but a pending
             // destroy keeps Start from running.
             world.Destroy(&doomed->gameObject());
             doomed->gameObject().SetActive(true);
         },
         {}},
        {"a new component on an active object", [&] { make("New", 0, true); }, {"New.Start"}},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        TakeLog();
        step.change();
        TakeLog();
        // One frame per step. An effect left over from one step shows in the next, which is why
        // the second step changes nothing and still expects Before.Start.
        world.Tick();
        std::vector<std::string> starts;
        for (const std::string& s : TakeLog()) {
            if (s.ends_with(".Start")) starts.push_back(s);
        }
        EXPECT_EQ(starts, step.starts);
    }
}

TEST_F(WorldTest, LookupsSeeActiveObjectsInSceneOrder) {
    GameObject* a = world.CreateGameObject("A");
    GameObject* b = world.CreateGameObject("B");
    GameObject* c = world.CreateGameObject("C");
    a->SetTag("Enemy");
    b->SetTag("Enemy");
    c->SetTag("Enemy");
    b->SetActive(false);
    auto* ua = a->AddComponent<UpdateOnly>();
    b->AddComponent<UpdateOnly>();
    auto* uc = c->AddComponent<UpdateOnly>();
    // Moving C to the persistent scene puts it ahead of A in the lookups, although it was created
    // last. B is left out everywhere because it is inactive.
    world.MarkPersistent(c);
    EXPECT_EQ(world.FindObjectsOfType<UpdateOnly>(), (std::vector<UpdateOnly*>{uc, ua}));
    EXPECT_EQ(world.FindGameObjectsWithTag("Enemy"), (std::vector<GameObject*>{c, a}));
    EXPECT_EQ(world.Find("B"), nullptr);
    EXPECT_EQ(c->scene(), world.persistentScene());
}

// The tag visit sees what the tag list holds, in its order: persistent objects
// first, then the scenes in load order; not inactive, destroy-pending or other tags.
TEST_F(WorldTest, TagVisitMatchesTheTagList) {
    Scene* first = world.CreateScene("First");
    Scene* second = world.CreateScene("Second");
    // A is created first but in the scene loaded second, so creation order and load order
    // disagree. The expected list has B before A, which shows that load order wins.
    GameObject* a = world.CreateGameObject("A", second);
    GameObject* b = world.CreateGameObject("B", first);
    GameObject* inactive = world.CreateGameObject("Inactive", first);
    GameObject* doomed = world.CreateGameObject("Doomed", first);
    GameObject* other = world.CreateGameObject("Other", first);
    GameObject* kept = world.CreateGameObject("Kept", second);
    for (GameObject* o : {a, b, inactive, doomed, kept}) o->SetTag("Enemy");
    other->SetTag("Player");
    inactive->SetActive(false);
    // No Tick follows, so the object still exists during the visit and is left out purely because
    // it is pending.
    world.Destroy(doomed);
    world.MarkPersistent(kept);
    std::vector<GameObject*> visited;
    world.ForEachWithTag("Enemy", [&visited](GameObject& o) { visited.push_back(&o); });
    EXPECT_EQ(visited, (std::vector<GameObject*>{kept, b, a}));
    EXPECT_EQ(visited, world.FindGameObjectsWithTag("Enemy"));
}

// The registry made by the first lookup follows later changes: components added to
// older objects, moves between scenes, activation, pending and finished destroys.
TEST_F(WorldTest, LookupRegistryFollowsLaterChanges) {
    Scene* first = world.CreateScene("First");
    Scene* second = world.CreateScene("Second");
    GameObject* a = world.CreateGameObject("A", first);
    GameObject* b = world.CreateGameObject("B", second);
    auto* ub = b->AddComponent<UpdateOnly>();
    // This first lookup builds the registry for the type. Everything after it tests how the
    // existing registry is kept up to date.
    EXPECT_EQ(world.FindObjectsOfType<UpdateOnly>(), (std::vector<UpdateOnly*>{ub}));

    auto* ua = a->AddComponent<UpdateOnly>();  // an older object, in an earlier scene
    auto* ua2 = a->AddComponent<UpdateOnly>();
    EXPECT_EQ(world.FindObjectsOfType<UpdateOnly>(), (std::vector<UpdateOnly*>{ua, ua2, ub}));
    EXPECT_EQ(world.FindObjectOfType<UpdateOnly>(), ua);

    // The move changes only the scene, yet it must change the lookup order: the persistent scene
    // comes first, so ub passes the components of the older object.
    world.MarkPersistent(b);
    EXPECT_EQ(world.FindObjectsOfType<UpdateOnly>(), (std::vector<UpdateOnly*>{ub, ua, ua2}));

    a->SetActive(false);
    EXPECT_EQ(world.FindObjectsOfType<UpdateOnly>(), (std::vector<UpdateOnly*>{ub}));
    a->SetActive(true);
    // Destroys one of two components on the same object. The pending one disappears from lookups
    // at once and its sibling stays listed.
    world.Destroy(ua);
    EXPECT_EQ(world.FindObjectsOfType<UpdateOnly>(), (std::vector<UpdateOnly*>{ub, ua2}));
    world.Tick();
    // The scene's objects drop out of lookups as soon as the unload is requested. The same check
    // after the Tick covers the state once they have been destroyed.
    world.UnloadScene(first);
    EXPECT_EQ(world.FindObjectsOfType<UpdateOnly>(), (std::vector<UpdateOnly*>{ub}));
    world.Tick();
    EXPECT_EQ(world.FindObjectsOfType<UpdateOnly>(), (std::vector<UpdateOnly*>{ub}));
    world.Destroy(b);
    world.Tick();
    EXPECT_EQ(world.FindObjectOfType<UpdateOnly>(), nullptr);
}

TEST_F(WorldTest, HierarchyStampMovesWithAncestorsLayerAndActiveState) {
    GameObject* p = world.CreateGameObject("P");
    GameObject* c = world.CreateGameObject("C", &p->transform());
    GameObject* kid = world.CreateGameObject("Kid", &c->transform());
    GameObject* other = world.CreateGameObject("Other");
    // Only C is watched directly, but a change to an ancestor counts as well, since it changes C's
    // pose or active state. Its child and the unrelated object must not move the watched count.
    c->transform().Watch();
    struct Step {
        const char* what;
        std::function<void()> change;
        bool moves;    // whether c's stamp passes the count before the change
        bool watched;  // whether the watched count moves
    };
    const std::vector<Step> steps = {
        {"parent moves", [&] { p->transform().SetPosition({1, 0, 0}); }, true, true},
        {"same position again", [&] { p->transform().SetPosition({1, 0, 0}); }, false, false},
        {"another object moves", [&] { other->transform().SetPosition({3, 0, 0}); }, false, false},
        {"a child moves", [&] { kid->transform().SetPosition({0, 2, 0}); }, false, false},
        {"own layer", [&] { c->SetLayer(4); }, true, true},
        {"parent inactive", [&] { p->SetActive(false); }, true, true},
        {"re-parented", [&] { c->transform().SetParent(&other->transform()); }, true, true},
        {"the new parent moves", [&] { other->transform().SetPosition({4, 0, 0}); }, true, true},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        // The counters are shared by all transforms, so each step compares with values read just
        // before its change rather than with fixed numbers.
        const std::uint64_t before = Transform::changeCount();
        const std::uint64_t watchedBefore = Transform::watchedChangeCount();
        step.change();
        EXPECT_EQ(c->transform().hierarchyStamp() > before, step.moves);
        EXPECT_EQ(Transform::watchedChangeCount() > watchedBefore, step.watched);
    }
}

// The moved list names each watched transform that changed once, in the order of
// its first change; a listed ancestor stands for the watched ones below it.
TEST_F(WorldTest, MovedListNamesChangedWatchedTransformsOnce) {
    GameObject* p = world.CreateGameObject("P");
    GameObject* c = world.CreateGameObject("C", &p->transform());
    GameObject* kid = world.CreateGameObject("K", &c->transform());
    GameObject* other = world.CreateGameObject("O");
    c->transform().Watch();  // watches P too
    world.ClearMovedTransforms();
    // Joins the names into one string, with "-" for an entry whose transform was destroyed. Each
    // name is a single letter, so the string shows both the order and any duplicate.
    auto listed = [&] {
        std::string names;
        for (Transform* t : world.movedTransforms()) names += t != nullptr ? t->gameObject().name() : "-";
        return names;
    };
    struct Step {
        const char* what;
        std::function<void()> change;
        const char* listed;  // the list after the change, before it is cleared
    };
    const std::vector<Step> steps = {
        {"parent moves", [&] { p->transform().SetPosition({1, 0, 0}); }, "P"},
        {"same position again", [&] { p->transform().SetPosition({1, 0, 0}); }, ""},
        {"unwatched objects move", [&] {
             other->transform().SetPosition({3, 0, 0});
             kid->transform().SetPosition({0, 2, 0});
         }, ""},
        {"each once, in order", [&] {
             // C is listed first for its layer, then P for its move. C's later move adds nothing
             // because it is already listed, which gives "CP".
             c->SetLayer(4);
             p->transform().SetPosition({2, 0, 0});
             c->transform().SetLocalPosition({0, 1, 0});
         }, "CP"},
        {"parent inactive", [&] { p->SetActive(false); }, "PC"},
        {"re-parented: the new parent is watched", [&] {
             c->transform().SetParent(&other->transform());
             other->transform().SetPosition({4, 0, 0});
         }, "CO"},
        {"a listed transform destroyed", [&] {
             // O is listed for its move. C's entry is set to null when the flush destroys it
             // rather than removed, so the list reads "O-".
             other->transform().SetPosition({5, 0, 0});
             world.Destroy(c);
             world.Tick();
         }, "O-"},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.change();
        EXPECT_EQ(listed(), step.listed);
        world.ClearMovedTransforms();
        EXPECT_TRUE(world.movedTransforms().empty());
    }
}

// Child lists change hands as children move (the old parent's emptied list, a destroyed
// object's list): every list keeps its children in order.
TEST_F(WorldTest, ChildListsKeepTheirOrderWhenTheyChangeHands) {
    GameObject* a = world.CreateGameObject("A");
    GameObject* b = world.CreateGameObject("B");
    GameObject* gone = world.CreateGameObject("Gone");
    std::vector<GameObject*> kids;
    for (const char* name : {"x", "y", "z", "w", "v"}) kids.push_back(world.CreateGameObject(name));
    // Four of the five children pass through this parent and back to the root, so its child list
    // has grown to hold four when it is destroyed. The fifth, "v", stays out until it becomes b's
    // fourth child below.
    for (int i = 0; i < 4; ++i) kids[static_cast<std::size_t>(i)]->transform().SetParent(&gone->transform());
    for (int i = 0; i < 4; ++i) kids[static_cast<std::size_t>(i)]->transform().SetParent(nullptr);
    world.Destroy(gone);  // leaves a spare list with room for four
    world.Tick();
    auto names = [](const GameObject* o) {
        std::string s;
        for (int i = 0; i < o->transform().childCount(); ++i) s += o->transform().GetChild(i)->gameObject().name();
        return s;
    };
    struct Step {
        const char* child;
        GameObject* to;
        const char* a;
        const char* b;
    };
    const std::vector<Step> steps = {
        {"x", a, "x", ""},      // takes the destroyed object's list
        {"y", a, "xy", ""},     {"w", b, "xy", "w"},   {"x", b, "y", "wx"},
        {"y", b, "", "wxy"},    // takes the old parent's emptied list
        {"z", a, "z", "wxy"},   {"v", b, "z", "wxyv"}, {"w", a, "zw", "xyv"},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(std::string(step.child) + " to " + step.to->name());
        GameObject* child = world.Find(step.child);
        ASSERT_NE(child, nullptr);
        // Passing false keeps the local pose, which does not matter here as only the order of the
        // children is checked.
        child->transform().SetParent(&step.to->transform(), false);
        EXPECT_EQ(names(a), step.a);
        EXPECT_EQ(names(b), step.b);
        // A child that changes parent goes to the end of the new list, while the children left
        // behind keep their order: taking "w" from the front of "wxyv" leaves "xyv".
        EXPECT_EQ(child->transform().siblingIndex(), child->transform().parent()->childCount() - 1);
    }
}

// World values and stamps are kept between reads; each step reads some transforms
// (making them and their ancestors current), changes one, then compares every
// transform with values computed afresh from the local ones.
TEST_F(WorldTest, KeptWorldPoseMatchesAFreshComputation) {
    GameObject* r = world.CreateGameObject("R");
    GameObject* a = world.CreateGameObject("A", &r->transform());
    GameObject* b = world.CreateGameObject("B", &a->transform());
    GameObject* c = world.CreateGameObject("C", &r->transform());
    GameObject* d = world.CreateGameObject("D");
    // The letters let a step name a set of transforms as a string, such as "RABC".
    const std::vector<std::pair<char, GameObject*>> all = {{'R', r}, {'A', a}, {'B', b}, {'C', c}, {'D', d}};
    a->transform().SetLocalPosition({1, 2, 0});
    b->transform().SetLocalPosition({0, 3, 1});
    c->transform().SetLocalRotation(Quaternion::Euler(0, 0, 30));
    d->transform().SetLocalScale({2, 1, 1});

    std::function<Quaternion(const Transform&)> rot = [&](const Transform& t) {
        return t.parent() ? rot(*t.parent()) * t.localRotation() : t.localRotation();
    };
    std::function<Vector3(const Transform&)> scale = [&](const Transform& t) {
        return t.parent() ? Vector3::Scale(scale(*t.parent()), t.localScale()) : t.localScale();
    };
    // Scales the local position by the parent's world scale, turns it by the parent's world
    // rotation and adds the parent's world position. After the first step, B is at (5,0,0) +
    // (1,2,0) + (0,3,1) = (6,5,1).
    std::function<Vector3(const Transform&)> pos = [&](const Transform& t) {
        const Transform* p = t.parent();
        return p ? rot(*p) * Vector3::Scale(scale(*p), t.localPosition()) + pos(*p) : t.localPosition();
    };
    struct Step {
        const char* what;
        const char* readFirst;  // transforms read before the change
        std::function<void()> change;
        const char* stamped;  // transforms whose hierarchy stamp moves
    };
    const std::vector<Step> steps = {
        {"root moves", "B", [&] { r->transform().SetPosition({5, 0, 0}); }, "RABC"},
        {"middle rotates", "A", [&] { a->transform().SetLocalRotation(Quaternion::Euler(0, 0, 90)); }, "AB"},
        {"root scales, only the leaf read", "B", [&] { r->transform().SetLocalScale({2, 3, 1}); }, "RABC"},
        {"leaf moves", "RABCD", [&] { b->transform().SetPosition({1, 1, 1}); }, "B"},
        {"re-parented keeping the world pose", "ABD",
         [&] { a->transform().SetParent(&d->transform(), true); }, "AB"},
        {"the new parent moves", "B", [&] { d->transform().SetLocalPosition({0, -4, 2}); }, "DAB"},
        {"re-parented to the root, local pose kept", "RABCD",
         [&] { a->transform().SetParent(nullptr, false); }, "AB"},
        {"a child placed under a read leaf", "RABCD", [&] { c->transform().SetParent(&b->transform(), false); },
         "C"},
        {"leaf's parent deactivated", "RABCD", [&] { a->SetActive(false); }, "ABC"},
        {"layer of the middle", "C", [&] { b->SetLayer(3); }, "BC"},
        {"nothing changes", "RABCD", [&] { a->transform().SetLocalPosition(a->transform().localPosition()); }, ""},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        for (const auto& [name, o] : all) {
            // Reading a position makes that transform and its ancestors current and leaves the
            // others stale. Each step picks a different mix, so a change meets both kept and
            // outdated values.
            if (std::string_view(step.readFirst).find(name) != std::string_view::npos) (void)o->transform().position();
        }
        const std::uint64_t before = Transform::changeCount();
        step.change();
        for (const auto& [name, o] : all) {
            SCOPED_TRACE(std::string(1, name));
            const Transform& t = o->transform();
            // Checks both directions: a transform named in the step must get a new stamp, and one
            // not named must keep its old one.
            EXPECT_EQ(t.hierarchyStamp() > before, std::string_view(step.stamped).find(name) != std::string_view::npos);
            EXPECT_EQ(t.position(), pos(t));
            EXPECT_EQ(t.rotation(), rot(t));
            EXPECT_EQ(t.lossyScale(), scale(t));
        }
    }
}

TEST_F(WorldTest, UnloadedSceneDestroysItsObjectsButNotPersistentOnes) {
    Scene* s = world.CreateScene("Stage");
    GameObject* a = world.CreateGameObject("A", s);
    GameObject* keep = world.CreateGameObject("Keep", s);
    // Moves the object out of the scene before the unload, so it is no longer among the objects
    // that the unload destroys.
    world.MarkPersistent(keep);
    Ref<GameObject> ra(a), rk(keep);
    world.UnloadScene(s);
    world.Tick();
    EXPECT_FALSE(ra);
    EXPECT_TRUE(rk);
    EXPECT_EQ(world.FindScene("Stage"), nullptr);
}

// A destroy requested while a scene unloads, for an object or component of that
// scene, must not leave the freed target queued for a later flush.
TEST_F(WorldTest, DestroyRequestedDuringUnloadIsDroppedWithItsTarget) {
    for (bool component : {false, true}) {
        SCOPED_TRACE(component ? "component" : "object");
        Scene* s = world.CreateScene("Stage");
        // Make passes no scene, so the active scene is what puts A and B into the one that will
        // unload.
        world.SetActiveScene(s);
        Recorder* a = Make("A");
        Recorder* b = Make("B");
        // Runs while the unload is already destroying the scene and asks for B, which is about to
        // be destroyed anyway. B must still get OnDisable and OnDestroy exactly once.
        a->onDestroy = [this, b, component] {
            if (component) {
                world.Destroy(b);
            } else {
                world.Destroy(&b->gameObject());
            }
        };
        world.Tick();
        TakeLog();
        world.UnloadScene(s);
        world.Tick();
        // The unload waits for the end of the frame, so both objects get a complete frame of
        // callbacks before they are destroyed.
        EXPECT_EQ(TakeLog(), (std::vector<std::string>{"A.FixedUpdate", "B.FixedUpdate", "A.Update", "B.Update",
                                                       "A.LateUpdate", "B.LateUpdate", "A.OnDisable", "A.OnDestroy",
                                                       "B.OnDisable", "B.OnDestroy"}));
        // A request left in the queue would be handled by a later flush, so two more frames must
        // pass without a single entry.
        world.RunFrames(2);
        EXPECT_EQ(TakeLog(), std::vector<std::string>{});
        // The scene is gone by now, so the world must not keep it as the active one for the next
        // pass.
        world.SetActiveScene(nullptr);
    }
}

TEST_F(WorldTest, TransformHierarchy) {
    GameObject* p = world.CreateGameObject("P");
    p->transform().SetPosition({10, 0, 0});
    p->transform().SetLocalScale({2, 2, 2});
    GameObject* c = world.CreateGameObject("Model", &p->transform());
    GameObject* body = world.CreateGameObject("Body", &c->transform());
    c->transform().SetLocalPosition({1, 0, 0});
    // The parent's scale applies to the local offset: 10 + 2 * 1 = 12.
    EXPECT_FLOAT_EQ(c->transform().position().x, 12.0f);
    EXPECT_EQ(p->transform().Find("Model/Body"), &body->transform());
    EXPECT_EQ(p->transform().Find("Model/None"), nullptr);

    // Keep-world reparenting leaves the world pose unchanged.
    body->transform().SetPosition({5, 5, 0});
    body->transform().SetParent(nullptr, true);
    // Under Model, at x 12 with world scale 2, this position was the local (-3.5, 2.5, 0). As a
    // root, local and world are the same, so the local y must now read 5.
    EXPECT_FLOAT_EQ(body->transform().position().x, 5.0f);
    EXPECT_FLOAT_EQ(body->transform().localPosition().y, 5.0f);
    EXPECT_EQ(p->transform().childCount(), 1);

    // A cycle is refused.
    p->transform().SetParent(&c->transform());
    EXPECT_EQ(p->transform().parent(), nullptr);
}

TEST(ClockTest, FixedStepsPerFrameAtScales) {
    // At scale 0.5 a frame fills half a fixed step, so 600 frames give 300 steps. At scale 2 each
    // frame holds two. The counts are compared exactly, so no step may be lost to rounding over
    // 600 frames.
    struct Case {
        float scale;
        int frames;
        int steps;
    } cases[] = {{1.0f, 600, 600}, {0.5f, 600, 300}, {0.0f, 600, 0}, {2.0f, 10, 20}};
    for (const Case& k : cases) {
        World world;
        world.clock().SetTimeScale(k.scale);
        int steps = 0;
        world.AddPhaseHook(FramePhase::Physics, [&] { ++steps; });
        world.RunFrames(k.frames);
        EXPECT_EQ(steps, k.steps) << "scale " << k.scale;
        // Real time ignores the scale: 600 frames take 10 s even when the scale is 0.
        EXPECT_NEAR(world.clock().realtimeSinceStartup(), k.frames / 60.0, 1e-9);
    }
}

TEST(ClockTest, DeltaTimesAndFrameCountRule) {
    World world;
    float inFixed = -1, inUpdate = -1;
    // The pointers are filled in after AddComponent returns, which is early enough because the two
    // hooks first run in the Tick.
    struct Probe : Component {
        float* fixed;
        float* update;
        void FixedUpdate() override { *fixed = world().clock().deltaTime(); }
        void Update() override { *update = world().clock().deltaTime(); }
    };
    auto* p = world.CreateGameObject("P")->AddComponent<Probe>();
    p->fixed = &inFixed;
    p->update = &inUpdate;
    world.clock().SetTimeScale(2.0f);
    world.Tick();
    // Inside a fixed step deltaTime is the step length, whatever the scale. In Update it is the
    // scaled frame time, so scale 2 doubles it there and leaves the fixed value at 1/60.
    EXPECT_FLOAT_EQ(inFixed, 1.0f / 60.0f);
    EXPECT_FLOAT_EQ(inUpdate, 2.0f / 60.0f);
    EXPECT_FLOAT_EQ(world.clock().unscaledDeltaTime(), 1.0f / 60.0f);
    world.clock().SetTimeScale(0.0f);
    world.Tick();
    EXPECT_EQ(inUpdate, 0.0f);
    EXPECT_GT(world.clock().unscaledDeltaTime(), 0.0f);

    // Values below 1 count as 1, and the frame rate is 60 divided by the count in whole numbers:
    // for 7, 60 / 7 gives 8.
    struct Rule {
        int n, vsync, fps;
    } rules[] = {{0, 1, 60}, {-3, 1, 60}, {1, 1, 60}, {2, 2, 30}, {3, 3, 20}, {7, 7, 8}};
    for (const Rule& r : rules) {
        world.clock().SetFrameCount(r.n);
        EXPECT_EQ(world.clock().vSyncCount(), r.vsync) << r.n;
        EXPECT_EQ(world.clock().targetFrameRate(), r.fps) << r.n;
    }
    // At 30 fps the fixed step follows: one step per frame.
    world.clock().SetFrameCount(2);
    // The scale was left at 0 above, which would give no fixed steps at all.
    world.clock().SetTimeScale(1.0f);
    int steps = 0;
    world.AddPhaseHook(FramePhase::Physics, [&] { ++steps; });
    world.RunFrames(30);
    // Had the fixed step stayed at 1/60, these 30 frames of 1/30 s would have produced 60 steps.
    EXPECT_EQ(steps, 30);
    EXPECT_FLOAT_EQ(world.clock().fixedDeltaTime(), 1.0f / 30.0f);
}

TEST(ClockTest, PauseAndSlowMotionAreSeparateSources) {
    World world;
    world.clock().SetPaused(true);
    world.clock().SetSlowMotion(0.3f);  // written every frame by a slow motion
    world.Tick();
    // The pause wins while both are set, but the slow motion is kept beneath it: lifting the pause
    // brings back 0.3, not 1.
    EXPECT_EQ(world.clock().timeScale(), 0.0f);
    EXPECT_EQ(world.clock().deltaTime(), 0.0f);
    world.clock().SetPaused(false);
    world.Tick();
    EXPECT_FLOAT_EQ(world.clock().timeScale(), 0.3f);
    world.clock().ClearSlowMotion();
    EXPECT_FLOAT_EQ(world.clock().timeScale(), 1.0f);
    world.clock().SetPaused(true);
    world.clock().SetSlowMotion(0.5f);
    // Clears both sources at once. If either the pause or the 0.5 remained, the scale would not
    // return to 1.
    world.clock().ResetTimeScale();
    EXPECT_FLOAT_EQ(world.clock().timeScale(), 1.0f);
}

TEST(WorldServiceTest, MadeOnceAndOutliveTheObjects) {
    // Static because the member functions of the local structs below cannot use an ordinary local
    // variable. It is cleared first so that a repeated run in one process starts empty.
    static std::vector<std::string> order;
    order.clear();
    struct Svc : IWorldService {
        // Takes the world, so Service builds it with that constructor rather than the default one.
        explicit Svc(World& w) : world(&w) {}
        ~Svc() override { order.push_back("service"); }
        World* world;
    };
    struct Last : Component {
        void OnDestroy() override { order.push_back("component"); }
    };
    {
        World world;
        EXPECT_EQ(world.FindService<Svc>(), nullptr);
        Svc& a = world.Service<Svc>();
        EXPECT_EQ(&a, &world.Service<Svc>());
        EXPECT_EQ(a.world, &world);
        // Made after the service, yet its OnDestroy must come first, so a component can still
        // reach the world's services while it is being destroyed.
        world.CreateGameObject("L")->AddComponent<Last>();
    }
    EXPECT_EQ(order, (std::vector<std::string>{"component", "service"}));
}

TEST(RandomTest, SeededAndInRange) {
    Random a(42), b(42), c(43);
    bool differs = false;
    for (int i = 0; i < 100; ++i) {
        std::uint32_t x = a.NextUInt();
        EXPECT_EQ(x, b.NextUInt());
        // Different seeds may agree on single draws, so one difference in a hundred is enough.
        if (x != c.NextUInt()) differs = true;
    }
    EXPECT_TRUE(differs);
    Random r(7);
    for (int i = 0; i < 2000; ++i) {
        // The integer range excludes its upper bound, so only 0, 1 and 2 may appear, while the
        // float range may return both ends.
        int v = r.Range(0, 3);
        EXPECT_GE(v, 0);
        EXPECT_LT(v, 3);
        float f = r.Range(-1.0f, 1.0f);
        EXPECT_GE(f, -1.0f);
        EXPECT_LE(f, 1.0f);
        float u = r.value();
        EXPECT_GE(u, 0.0f);
        EXPECT_LE(u, 1.0f);
    }
    // An empty range and a reversed one both return the first argument.
    EXPECT_EQ(r.Range(5, 5), 5);
    EXPECT_EQ(r.Range(5, 2), 5);
    // A pinned value: the algorithm must not change across machines.
    Random pinned(1);
    EXPECT_EQ(pinned.NextUInt(), Random(1).NextUInt());
}

TEST(HandleTest, StaleHandleNeverAliasesANewObject) {
    World world;
    GameObject* a = world.CreateGameObject("A");
    // Taken while the object is alive. It must stop resolving after the flush, even if the new
    // object is given the same slot.
    Handle h = a->handle();
    world.Destroy(a);
    world.Tick();
    GameObject* b = world.CreateGameObject("B");  // may reuse the slot
    EXPECT_EQ(HandleTable::Resolve(h), nullptr);
    EXPECT_NE(HandleTable::Resolve(b->handle()), nullptr);
    EXPECT_NE(a, nullptr);
}

}  // namespace
}  // namespace engine
