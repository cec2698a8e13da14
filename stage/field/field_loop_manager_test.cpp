/*
 * Drives the loop manager by hand, without a running stage: a test moves the camera or a fake
 * runner, calls Update and looks at which parts are placed and where. The fixture builds parts 20
 * units long under one root and a view 20 units wide, so the x at which a part drops out can be
 * worked out on paper. The hub, the runner and the parts' relocatables write to one shared log,
 * which lets a test check the order of a warp as well as its result. Parts have to be complete
 * before the manager is built, because its constructor already hides and places them.
 */
#include "stage/field/field_loop_manager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/camera/camera.h"
#include "engine/core/world.h"
#include "stage/event/game_event_dispatcher.h"
#include "stage/field/field_loop_parts.h"
#include "stage/field/i_field_loop_player.h"
#include "stage/field/random_field_loop_parts.h"

using engine::Vector2;
using engine::Vector3;

namespace {

// Points at the running fixture's log and is null between fixtures, so the fakes check it before
// they write.
std::vector<std::string>* gLog = nullptr;

// Counts the placements of its part and writes them to the shared log.
class RecordingRelocatable : public engine::Component, public IRelocatable {
public:
    int relocated = 0;
    void Relocate() override {
        ++relocated;
        // Sits on a child of the part, so the parent's name tells which part was placed.
        if (gLog != nullptr) gLog->push_back("relocate " + gameObject().transform().parent()->gameObject().name());
    }
};

// Stands for an object that can hold its part in place: while deletable is false, the part may not
// be dropped even when it lies behind the view.
class StubbornMovable : public engine::Component, public IMovableObject {
public:
    bool deletable = false;
    bool Deletable(const engine::Camera*) const override { return deletable; }
};

class FakeRunner final : public IFieldLoopPlayer {
public:
    Vector3 pos;
    bool available = true;
    // Has to be set before a warp can happen while the log is in use, because Warp reads the total
    // through it.
    const FieldLoopManager* manager = nullptr;
    Vector3 position() const override { return pos; }
    bool warpAvailable() const override { return available; }
    void Warp(float posX) override {
        if (gLog != nullptr) {
            // Written before pos changes, so the entry holds the distance moved. The total shows
            // whether the manager had already added this warp.
            gLog->push_back("player warp " + std::to_string(static_cast<int>(posX - pos.x)) + " total " +
                            std::to_string(static_cast<int>(manager->warpDeltaTotal())));
        }
        pos.x = posX;
    }
    PlayerType pomType() const override { return PlayerType::Normal; }
};

constexpr float kPartLength = 20.0f;

// Sets up the world, camera, root and hub that the tests share. Each test adds its own parts and
// then builds the manager, in that order.
class FieldLoopManagerTest : public ::testing::Test {
protected:
    FieldLoopManagerTest() {
        gLog = &log;
        engine::GameObject* cam = world.CreateGameObject("Main Camera");
        cam->SetTag(engine::Camera::kMainCameraTag);
        camera = cam->AddComponent<engine::Camera>();
        // 20 units wide: x from camX - 10 to camX + 10 is on screen.
        camera->SetOrthographic(true);
        camera->SetOrthographicSize(5.0f);
        camera->SetAspect(2.0f);
        MoveCamera(0.0f);
        root = world.CreateGameObject("LoopRoot");
        hub.onStreetWarp().Subscribe([this](float dx) { log.push_back("hub " + std::to_string(static_cast<int>(dx))); })
            .AddTo(bag);
    }
    // Runs before the members are destroyed, so nothing that happens while the world is torn down
    // can write to the log.
    ~FieldLoopManagerTest() override { gLog = nullptr; }

    // A part under the root: its end point kPartLength to the right, a relocatable on a child.
    FieldLoopParts* AddPart(const std::string& name, std::vector<int> levels, engine::Transform* parent = nullptr) {
        engine::GameObject* o = world.CreateGameObject(name, parent != nullptr ? parent : &root->transform());
        auto* part = o->AddComponent<FieldLoopParts>();
        engine::GameObject* end = world.CreateGameObject("End", &o->transform());
        // No start point is set, so the part's root stands in for it and the start offset is 0.
        end->transform().SetLocalPosition({kPartLength, 0.0f, 0.0f});
        part->SetEndPoint(end);
        part->SetLevels(std::move(levels));
        // Must be there before the part is first used, since a part gathers its relocatables only
        // once.
        world.CreateGameObject("Gimmick", &o->transform())->AddComponent<RecordingRelocatable>();
        return part;
    }
    static int Relocations(FieldLoopParts* p) {
        return p->gameObject().transform().Find("Gimmick")->gameObject().GetComponent<RecordingRelocatable>()->relocated;
    }
    void MoveCamera(float x) { camera->transform().SetPosition({x, 0.0f, -10.0f}); }
    FieldLoopStageProvider Stage() {
        // Hands out pointers to the fixture's own hub and runner, so a change a test makes to the
        // runner is seen at the next Update.
        return [this] { return FieldLoopStage{&hub, &runner, true}; };
    }
    // Takes the offset off the start point again, which gives the x that was passed to Relocate.
    static float RootX(IFieldLoopParts* p) { return p->partsStartPos().x - p->partsStartOffSet().x; }

    std::vector<std::string> log;
    engine::World world;
    engine::Camera* camera = nullptr;
    engine::GameObject* root = nullptr;
    // Declared before the bag, so the bag with the subscription is destroyed first.
    GameEventDispatcher hub;
    engine::rx::DisposeBag bag;
    FakeRunner runner;
};

// Walks the camera over many part lengths and checks that the chain has no gap, that two parts
// alternate and that each placement resets its part exactly once.
TEST_F(FieldLoopManagerTest, KeepsTwoPartsPlacedEndToStartAndResetsEachPlacement) {
    FieldLoopParts* start = AddPart("Start", {});
    FieldLoopParts* a = AddPart("A", {0});
    FieldLoopParts* b = AddPart("B", {0});
    FieldLoopManager manager(camera, root, 1, &start->gameObject(), Stage());

    auto active = manager.activeParts();
    ASSERT_EQ(active.size(), 2u);
    EXPECT_EQ(active[0], start);
    EXPECT_FLOAT_EQ(RootX(active[1]), kPartLength);
    IFieldLoopParts* first = active[1];

    // Run to x = 1000: the window always holds two joined parts, and with exactly
    // two parts in the level they take turns.
    int placements = 2;
    IFieldLoopParts* newest = first;
    // The runner stays at x 0, so no warp disturbs the count. The first drop needs 22 < x - 10, so
    // it comes at x = 32.5, and another follows every 20 units.
    for (float x = 0.0f; x <= 1000.0f; x += 2.5f) {
        MoveCamera(x);
        manager.Update(0);
        active = manager.activeParts();
        ASSERT_EQ(active.size(), 2u) << "at x " << x;
        EXPECT_FLOAT_EQ(active[0]->partsEndPos().x, active[1]->partsStartPos().x);
        if (active[1] != newest) {
            newest = active[1];
            ++placements;
        }
    }
    // Drops at 32.5, 52.5 and so on up to 992.5 make 49, and with the first two that gives 51
    // placements.
    EXPECT_GT(placements, 40);
    // The start part has no levels, so once dropped it cannot be picked again.
    EXPECT_FALSE(start->gameObject().activeSelf());
    // Every placement reset the part's objects once.
    EXPECT_EQ(Relocations(a) + Relocations(b) + Relocations(start), placements);
    // With one part placed and the other just dropped, both are ignored at first; the second try
    // ignores only the placed one, so the two take turns.
    EXPECT_LE(std::abs(Relocations(a) - Relocations(b)), 1);
}

// Holds the warp back until x 2100, then lets it happen in a single Update and compares positions,
// total and log.
TEST_F(FieldLoopManagerTest, WarpAt2000MovesHubPlayerTotalThenPartsInThatOrder) {
    FieldLoopParts* start = AddPart("Start", {});
    AddPart("A", {0});
    AddPart("B", {0});
    runner.available = false;
    FieldLoopManager manager(camera, root, 1, &start->gameObject(), Stage());
    runner.manager = &manager;

    // Camera and runner move together, as in a real run, so the parts placed at the end are those
    // around x 2100.
    for (float x = 0.0f; x <= 2100.0f; x += 5.0f) {
        runner.pos.x = x;
        MoveCamera(x);
        manager.Update(0);
    }
    // Not warpable yet (in the air): nothing moved.
    EXPECT_FLOAT_EQ(manager.warpDeltaTotal(), 0.0f);
    const auto before = manager.activeParts();
    ASSERT_EQ(before.size(), 2u);
    const float root0 = RootX(before[0]);
    const float root1 = RootX(before[1]);

    // Drops the entries of the earlier placements, so that only the warp remains to compare.
    log.clear();
    runner.available = true;
    // The camera has not moved since the last Update, so no part is exchanged and the log holds
    // nothing but the warp.
    manager.Update(0);
    EXPECT_FLOAT_EQ(runner.pos.x, 0.0f);
    EXPECT_FLOAT_EQ(manager.warpDeltaTotal(), 2100.0f);
    const auto after = manager.activeParts();
    ASSERT_EQ(after.size(), 2u);
    // The roots stood at 2080 and 2100, so they end at -20 and 0, still joined.
    EXPECT_FLOAT_EQ(RootX(after[0]), root0 - 2100.0f);
    EXPECT_FLOAT_EQ(RootX(after[1]), root1 - 2100.0f);
    const std::string older = dynamic_cast<FieldLoopParts*>(after[0])->gameObject().name();
    const std::string newer = dynamic_cast<FieldLoopParts*>(after[1])->gameObject().name();
    // "total 0" shows that the player warps before the total grows; the hub comes first and the
    // parts last, oldest first.
    const std::vector<std::string> expected = {"hub -2100", "player warp -2100 total 0", "relocate " + older,
                                               "relocate " + newer};
    EXPECT_EQ(log, expected);

    // Back at x = 0 no further warp happens.
    MoveCamera(0.0f);
    manager.Update(0);
    EXPECT_FLOAT_EQ(manager.warpDeltaTotal(), 2100.0f);
}

// Checks that one movable still in use outweighs the view test, and that the part goes as soon as
// the movable lets it.
TEST_F(FieldLoopManagerTest, APartWhoseMovableIsStillInViewStays) {
    FieldLoopParts* start = AddPart("Start", {});
    // Added before the manager is built, because the start part gathers its movables on first use.
    auto* ride = world.CreateGameObject("Ride", &start->transform())->AddComponent<StubbornMovable>();
    AddPart("A", {0});
    AddPart("B", {0});
    FieldLoopManager manager(camera, root, 1, &start->gameObject(), Stage());

    // The view spans 50 to 70. The second part, from 20 to 40, is behind it as well and is
    // replaced, while the older start part stays.
    MoveCamera(60.0f);  // the start part lies wholly behind the view
    manager.Update(0);
    EXPECT_EQ(manager.activeParts().front(), start);
    ride->deletable = true;
    // Now both parts go in one pass, and two new ones follow from the remembered end at 40.
    manager.Update(0);
    EXPECT_NE(manager.activeParts().front(), start);
    EXPECT_EQ(manager.activeParts().size(), 2u);
}

// Covers the levels that cannot fill both places: one part that has to follow itself, and a root
// without parts.
TEST_F(FieldLoopManagerTest, ALevelWithOnePartRepeatsItBehindItself) {
    FieldLoopParts* only = AddPart("Only", {0});
    FieldLoopManager manager(camera, root, 1, nullptr, Stage());
    // The second pick finds nothing, as the only part is already placed, so the refill stops at
    // one.
    ASSERT_EQ(manager.activeParts().size(), 1u);
    EXPECT_FLOAT_EQ(RootX(only), 0.0f);

    MoveCamera(40.0f);  // the part's end (20) + margin is behind the view
    manager.Update(0);
    ASSERT_EQ(manager.activeParts().size(), 1u);
    EXPECT_TRUE(only->gameObject().activeSelf());
    // The part was dropped before the refill, so the position comes from its remembered end at 20
    // and not from zero.
    EXPECT_FLOAT_EQ(RootX(only), kPartLength);
    EXPECT_EQ(Relocations(only), 2);

    // An empty level places nothing and does not hang.
    FieldLoopManager none(camera, world.CreateGameObject("EmptyRoot"), 1, nullptr, Stage());
    EXPECT_TRUE(none.activeParts().empty());
    none.Update(0);
}

// A level change must not swap parts in plain sight; the new level only decides which part is
// appended next.
TEST_F(FieldLoopManagerTest, PartsOfAnOldLevelStayUntilTheyLeaveTheView) {
    FieldLoopParts* start = AddPart("Start", {});
    FieldLoopParts* a = AddPart("A", {0});
    FieldLoopParts* b = AddPart("B", {0});
    FieldLoopParts* c = AddPart("C", {1});
    FieldLoopParts* d = AddPart("D", {1});
    FieldLoopManager manager(camera, root, 2, &start->gameObject(), Stage());
    IFieldLoopParts* level0 = manager.activeParts()[1];
    EXPECT_TRUE(level0 == a || level0 == b);

    // The view spans 5 to 25 and touches both parts, 0 to 20 and 20 to 40, so neither is dropped.
    MoveCamera(15.0f);
    manager.Update(1);  // both still in view
    EXPECT_EQ(manager.activeParts()[1], level0);
    // The left edge is now 25, past the start part's end with margin at 22.
    MoveCamera(35.0f);  // the start part leaves; the newcomer comes from level 1
    manager.Update(1);
    auto active = manager.activeParts();
    ASSERT_EQ(active.size(), 2u);
    EXPECT_EQ(active[0], level0);
    EXPECT_TRUE(active[1] == c || active[1] == d);
}

// Checks the share each variant gets over many draws, then that placing and hiding leave the right
// number of variants active.
TEST_F(FieldLoopManagerTest, RandomPartPicksVariantsByWeight) {
    engine::GameObject* slot = world.CreateGameObject("Slot", &root->transform());
    auto* random = slot->AddComponent<RandomFieldLoopParts>();
    random->SetLevels({0});
    const int weights[] = {1, 1, 2};
    std::vector<FieldLoopParts*> variants;
    for (int i = 0; i < 3; ++i) {
        variants.push_back(AddPart("V" + std::to_string(i), {}, &slot->transform()));
        random->AddParts(&variants.back()->gameObject(), weights[i]);
    }
    int third = 0;
    constexpr int kDraws = 4000;
    for (int i = 0; i < kDraws; ++i) third += random->GetField() == variants[2] ? 1 : 0;
    // The third variant holds weight 2 of 4, hence 0.5. With 4000 draws the standard deviation is
    // about 0.008, so 0.03 leaves room for chance.
    EXPECT_NEAR(static_cast<double>(third) / kDraws, 0.5, 0.03);

    // Placing shows exactly one variant, at the position given; placing again
    // hides the one shown before when another is picked.
    random->Delete();
    // Several rounds make it likely that the pick changes between two placements, which is when
    // the old variant has to be hidden.
    for (int i = 0; i < 5; ++i) {
        random->Relocate({5.0f, 1.0f});
        int shown = 0;
        for (FieldLoopParts* v : variants) shown += v->gameObject().activeSelf() ? 1 : 0;
        EXPECT_EQ(shown, 1);
    }
    EXPECT_FLOAT_EQ(random->partsStartPos().x, 5.0f);
    random->Delete();
    for (FieldLoopParts* v : variants) EXPECT_FALSE(v->gameObject().activeSelf());
}

}  // namespace
