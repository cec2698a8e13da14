/*
 * Runs the physics components in a real World and checks what reaches callbacks, transforms and
 * queries. Recording components write each contact as a short text, so one comparison covers the
 * kind, the order and the number of events. Tick and RunFrames drive the steps, and several tests
 * move a kinematic body by its transform through a trigger. Later groups check that destroying a
 * world sends no exits, and that cached receivers give the same log as a fresh walk of the
 * objects.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/world.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/physics_2d.h"
#include "engine/physics/physics_callbacks_2d.h"
#include "engine/physics/physics_system_2d.h"
#include "engine/physics/rigidbody_2d.h"

namespace engine {
namespace {

// Logs every contact callback as "<kind> <other object>"; keeps the last collision normal.
class Contacts : public Component, public IPhysicsCallbacks2D {
public:
    void OnTriggerEnter2D(Collider2D& o) override { Add("TE", o); }
    // Stays are counted but not logged, so the log can be compared exactly however many frames a
    // contact lasts.
    void OnTriggerStay2D(Collider2D&) override { ++stays; }
    void OnTriggerExit2D(Collider2D& o) override { Add("TX", o); }
    void OnCollisionEnter2D(const Collision2D& c) override {
        Add("CE", *c.collider);
        // Copied, so the test can read the contacts after the callback has returned.
        enterContacts = c.contacts;
        enterBody = c.rigidbody;
    }
    void OnCollisionStay2D(const Collision2D&) override { ++stays; }
    void OnCollisionExit2D(const Collision2D& c) override { Add("CX", *c.collider); }

    int Count(const std::string& kind) const {
        int n = 0;
        // Searching from position 0 only makes this a prefix test, and the bool adds 0 or 1: "TE"
        // counts one in {"TE Hazard", "TX Hazard"}.
        for (const auto& e : log) n += e.rfind(kind + " ", 0) == 0;
        return n;
    }

    std::vector<std::string> log;
    int stays = 0;
    std::vector<ContactPoint2D> enterContacts;
    Rigidbody2D* enterBody = nullptr;
    std::function<void(const std::string&)> onEvent;

private:
    void Add(const char* kind, Collider2D& o) {
        log.push_back(std::string(kind) + " " + o.gameObject().name());
        // Runs after the entry is logged. A handler that removes the other object triggers an exit
        // from inside this call, and that exit must come after its enter in the log.
        if (onEvent) onEvent(kind);
    }
};

class PhysicsComponents : public ::testing::Test {
protected:
    // The position is in world space even with a parent; tests that need an offset from the parent
    // set the local position afterwards.
    GameObject* Make(const std::string& name, Vector2 pos, Transform* parent = nullptr) {
        GameObject* o = parent ? world.CreateGameObject(name, parent) : world.CreateGameObject(name);
        o->transform().SetPosition({pos.x, pos.y, 0.0f});
        return o;
    }
    // A kinematic player-like body with a 1x1 box.
    GameObject* Player(Vector2 pos) {
        GameObject* o = Make("Player", pos);
        o->AddComponent<Rigidbody2D>()->SetBodyType(BodyType2D::Kinematic);
        o->AddComponent<BoxCollider2D>();
        return o;
    }
    // A static 2x2 trigger.
    GameObject* Hazard(Vector2 pos) {
        GameObject* o = Make("Hazard", pos);
        // No body is added here or above, which makes the collider static.
        auto* box = o->AddComponent<BoxCollider2D>();
        box->SetSize({2.0f, 2.0f});
        box->SetTrigger(true);
        return o;
    }
    // Needs an installed system, so add a collider or use a Physics2D setter before calling it.
    PhysicsSystem2D& system() { return *PhysicsSystem2D::Of(world); }

    World world;
    Scene* scene = world.CreateScene("Main");
};

TEST_F(PhysicsComponents, KinematicBodyMovedByTransformPassesStaticTrigger) {
    GameObject* hazard = Hazard({5.0f, 0.0f});
    GameObject* player = Player({0.0f, 0.0f});
    auto* hc = hazard->AddComponent<Contacts>();
    auto* pc = player->AddComponent<Contacts>();
    int touchingFrames = 0;
    for (int i = 0; i < 20; ++i) {
        player->transform().SetPosition({0.5f * static_cast<float>(i), 0.0f, 0.0f});
        world.Tick();
        touchingFrames += player->GetComponent<BoxCollider2D>()->IsTouching(*hazard->GetComponent<BoxCollider2D>());
    }
    // Overlap while |x - 5| < 1.5: x = 4.0 .. 6.0 in steps of 0.5 (x = 3.5 and 6.5 only touch).
    EXPECT_EQ(pc->log, (std::vector<std::string>{"TE Hazard", "TX Hazard"}));
    EXPECT_EQ(hc->log, (std::vector<std::string>{"TE Player", "TX Player"}));
    // Five overlapping positions give one enter and four stays; the bound leaves some slack.
    EXPECT_GE(pc->stays, 3);
    EXPECT_EQ(pc->stays, hc->stays);
    // The frame of the enter touches without a stay, hence one more touching frame than stays.
    EXPECT_EQ(touchingFrames, pc->stays + 1);
}

TEST_F(PhysicsComponents, ChildColliderReportsThroughTheBodyObject) {
    GameObject* hazard = Hazard({0.0f, 0.0f});
    GameObject* body = Make("Body", {-10.0f, 0.0f});
    body->AddComponent<Rigidbody2D>()->SetBodyType(BodyType2D::Kinematic);
    GameObject* foot = Make("Foot", {0.0f, -1.0f}, &body->transform());
    // Replaces the world position given to Make, so the foot hangs 1 below the body wherever the
    // body goes.
    foot->transform().SetLocalPosition({0.0f, -1.0f, 0.0f});
    auto* footBox = foot->AddComponent<BoxCollider2D>();
    auto* bodyRx = body->AddComponent<Contacts>();
    auto* footRx = foot->AddComponent<Contacts>();
    auto* hazardRx = hazard->AddComponent<Contacts>();
    // The child finds the body as it is added, before any tick.
    EXPECT_EQ(footBox->attachedRigidbody(), body->GetComponent<Rigidbody2D>());

    // The foot (1 below the body) reaches the 2x2 trigger at the origin; the body does not.
    body->transform().SetPosition({0.0f, 2.2f, 0.0f});
    // The foot's centre is at y = 1.2 and its box spans 0.7 to 1.7, which reaches 0.3 into the
    // trigger whose top is at 1.
    world.Tick();
    EXPECT_EQ(bodyRx->log, (std::vector<std::string>{"TE Hazard"}));
    EXPECT_EQ(footRx->log, (std::vector<std::string>{"TE Hazard"}));
    // The trigger is told of the collider's own object, not of the body above it.
    EXPECT_EQ(hazardRx->log, (std::vector<std::string>{"TE Foot"}));
}

TEST_F(PhysicsComponents, ChildColliderFollowsBodyRotationAndScale) {
    GameObject* body = Make("Body", {3.0f, 4.0f});
    body->AddComponent<Rigidbody2D>()->SetBodyType(BodyType2D::Kinematic);
    GameObject* arm = Make("Arm", {}, &body->transform());
    arm->transform().SetLocalPosition({2.0f, 0.0f, 0.0f});
    arm->transform().SetLocalScale({2.0f, 1.0f, 1.0f});
    auto* box = arm->AddComponent<BoxCollider2D>();
    Aabb2D b = box->bounds();
    // The body at x = 3 plus the local offset 2 gives 5, and the local scale doubles only the
    // width.
    EXPECT_NEAR(b.center().x, 5.0f, 1e-4f);
    EXPECT_NEAR(b.size().x, 2.0f, 1e-4f);
    EXPECT_NEAR(b.size().y, 1.0f, 1e-4f);

    // A quarter turn takes the offset (2, 0) to (0, 2), so the centre moves to (3, 6) and width
    // and height swap. No tick follows: bounds() has to sync by itself.
    body->transform().SetRotation(Quaternion::Euler(0.0f, 0.0f, 90.0f));
    b = box->bounds();
    EXPECT_NEAR(b.center().x, 3.0f, 1e-4f);
    EXPECT_NEAR(b.center().y, 6.0f, 1e-4f);
    EXPECT_NEAR(b.size().x, 1.0f, 1e-4f);
    EXPECT_NEAR(b.size().y, 2.0f, 1e-4f);
    // The turned box spans y from 5 to 7. Without the turn of its extents it would end at 6.5 and
    // miss this point.
    EXPECT_EQ(Physics2D::OverlapPoint({3.0f, 6.8f}), box);
}

// Removing one side of an overlapping pair: the other side gets one exit at once, the
// removed side nothing; the pair starts again when the side comes back.
TEST_F(PhysicsComponents, RemovingASideEndsThePairForTheOtherSideOnly) {
    struct Case {
        const char* name;
        bool removePlayer;
        // A null restore marks a removal that cannot be undone.
        std::function<void(GameObject&)> remove, restore;
    };
    const Case cases[] = {
        {"deactivate hazard", false, [](GameObject& o) { o.SetActive(false); },
         [](GameObject& o) { o.SetActive(true); }},
        {"deactivate player", true, [](GameObject& o) { o.SetActive(false); },
         [](GameObject& o) { o.SetActive(true); }},
        {"disable hazard collider", false, [](GameObject& o) { o.GetComponent<Collider2D>()->SetEnabled(false); },
         [](GameObject& o) { o.GetComponent<Collider2D>()->SetEnabled(true); }},
        {"unsimulate player body", true, [](GameObject& o) { o.GetComponent<Rigidbody2D>()->SetSimulated(false); },
         [](GameObject& o) { o.GetComponent<Rigidbody2D>()->SetSimulated(true); }},
        {"destroy hazard", false, [](GameObject& o) { o.world().Destroy(&o); }, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets its own world, so no pair or setting carries over from the case before.
        World w;
        w.CreateScene("Main");
        GameObject* hazard = w.CreateGameObject("Hazard");
        auto* hb = hazard->AddComponent<BoxCollider2D>();
        hb->SetSize({2.0f, 2.0f});
        hb->SetTrigger(true);
        GameObject* player = w.CreateGameObject("Player");
        player->AddComponent<Rigidbody2D>()->SetBodyType(BodyType2D::Kinematic);
        player->AddComponent<BoxCollider2D>();
        auto* hc = hazard->AddComponent<Contacts>();
        auto* pc = player->AddComponent<Contacts>();
        w.RunFrames(3);
        ASSERT_EQ(pc->log, (std::vector<std::string>{"TE Hazard"}));
        GameObject* removed = c.removePlayer ? player : hazard;
        Contacts* keeps = c.removePlayer ? pc : hc;
        Contacts* gets = c.removePlayer ? hc : pc;
        // The remaining side logs the name of the removed object.
        const std::string otherName = c.removePlayer ? "Player" : "Hazard";
        // Taken before the removal, to show later that the removed side heard nothing about it.
        const std::vector<std::string> before = keeps->log;

        c.remove(*removed);
        w.RunFrames(3);
        EXPECT_EQ(gets->Count("TX"), 1);
        EXPECT_EQ(gets->log.back(), "TX " + otherName);
        // After a destroy the removed side's recorder must not be read any more, so this case ends
        // here.
        if (!c.restore) continue;
        EXPECT_EQ(keeps->log, before);
        // The removed side must gain no stays either, which an unchanged log would not show.
        const int staysWhileRemoved = keeps->stays;
        w.RunFrames(2);
        EXPECT_EQ(keeps->stays, staysWhileRemoved);

        c.restore(*removed);
        w.RunFrames(2);
        // Coming back starts a new pair, so both sides see a second enter, while the removed side
        // still has no exit.
        EXPECT_EQ(gets->Count("TE"), 2);
        EXPECT_EQ(keeps->Count("TE"), 2);
        EXPECT_EQ(keeps->Count("TX"), 0);
    }
}

TEST_F(PhysicsComponents, ReceiverThatRemovesTheOtherSideStopsItsEvents) {
    GameObject* hazard = Hazard({0.0f, 0.0f});  // created first: it receives first
    GameObject* player = Player({0.0f, 0.0f});
    auto* hc = hazard->AddComponent<Contacts>();
    auto* pc = player->AddComponent<Contacts>();
    hc->onEvent = [player](const std::string& kind) {
        // Only the enter acts: the deactivation itself brings a nested exit to this same handler.
        if (kind == "TE") player->SetActive(false);
    };
    world.RunFrames(3);
    // The hazard saw the pair begin, so it is also told of its end. The player went inactive
    // before its own enter was delivered and gets neither event.
    EXPECT_EQ(hc->log, (std::vector<std::string>{"TE Player", "TX Player"}));
    EXPECT_TRUE(pc->log.empty());
}

TEST_F(PhysicsComponents, DestroyedColliderNeverComesBackFromQueries) {
    GameObject* box = Make("Box", {0.0f, 0.0f});
    auto* col = box->AddComponent<BoxCollider2D>();
    ColliderHit2D hit = Physics2D::Raycast({0.0f, 5.0f}, {0.0f, -1.0f});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit.collider, col);
    EXPECT_EQ(hit.transform(), &box->transform());
    // The ray starts at y = 5 and meets the top of the 1x1 box at 0.5.
    EXPECT_NEAR(hit.distance, 4.5f, 1e-4f);
    EXPECT_EQ(hit.fraction, 0.0f);  // unlimited distance
    EXPECT_NEAR(hit.normal.y, 1.0f, 1e-5f);

    // The raw pointer must not be used after the destroy; the Ref turns null and can be tested.
    Ref<Collider2D> ref(col);
    world.Destroy(box);
    world.Tick();
    EXPECT_FALSE(ref);
    // A new collider elsewhere may reuse the physics slot; the old one stays gone.
    GameObject* other = Make("Other", {10.0f, 0.0f});
    auto* otherCol = other->AddComponent<CircleCollider2D>();
    EXPECT_FALSE(Physics2D::Raycast({0.0f, 5.0f}, {0.0f, -1.0f}));
    EXPECT_EQ(Physics2D::OverlapPoint({0.0f, 0.0f}), nullptr);
    EXPECT_EQ(Physics2D::OverlapPoint({10.0f, 0.0f}), otherCol);
    EXPECT_EQ(Physics2D::Raycast({10.0f, 5.0f}, {0.0f, -1.0f}, 10.0f).collider, otherCol);
}

TEST_F(PhysicsComponents, DynamicBodyFallsOntoStaticFloor) {
    GameObject* floor = Make("Floor", {0.0f, 0.0f});
    floor->AddComponent<BoxCollider2D>()->SetSize({10.0f, 1.0f});
    GameObject* crate = Make("Crate", {0.0f, 3.0f});
    auto* rb = crate->AddComponent<Rigidbody2D>();
    crate->AddComponent<BoxCollider2D>();
    auto* crateRx = crate->AddComponent<Contacts>();
    auto* floorRx = floor->AddComponent<Contacts>();

    world.RunFrames(10);
    EXPECT_LT(crate->transform().position().y, 3.0f);
    // Exact equality is meant: the transform takes the body's position instead of being moved on
    // its own.
    EXPECT_EQ(crate->transform().position().y, rb->position().y);
    world.RunFrames(110);
    // The floor's top is at 0.5 and the crate's half height is 0.5, so it rests at 1 once the 120
    // frames have run.
    EXPECT_NEAR(crate->transform().position().y, 1.0f, 0.02f);
    EXPECT_NEAR(rb->velocity().y, 0.0f, 0.05f);

    ASSERT_EQ(crateRx->log, (std::vector<std::string>{"CE Floor"}));
    ASSERT_EQ(floorRx->log, (std::vector<std::string>{"CE Crate"}));
    ASSERT_FALSE(crateRx->enterContacts.empty());
    // Normals point toward the receiver: up for the crate and down for the floor, for the same
    // contact.
    for (const ContactPoint2D& p : crateRx->enterContacts) EXPECT_GT(p.normal.y, 0.9f);
    for (const ContactPoint2D& p : floorRx->enterContacts) EXPECT_LT(p.normal.y, -0.9f);
    EXPECT_EQ(floorRx->enterBody, rb);
    // The floor has no body, so the crate is given a null one.
    EXPECT_EQ(crateRx->enterBody, nullptr);
    EXPECT_GT(crateRx->stays, 50);
}

TEST_F(PhysicsComponents, KinematicMovedByTransformCollidesWithStaticWall) {
    GameObject* wall = Make("Wall", {3.0f, 0.0f});
    wall->AddComponent<BoxCollider2D>()->SetSize({1.0f, 4.0f});
    GameObject* mover = Player({0.0f, 0.0f});
    auto* rx = mover->AddComponent<Contacts>();
    for (int i = 0; i <= 4; ++i) {
        // Positions run 0.1, 0.6, 1.1, 1.6, 2.1. The mover's right edge is 2.1 at the fourth,
        // short of the wall's face at 2.5, and 2.6 at the last, so just one enter is due.
        mover->transform().SetPosition({0.5f * static_cast<float>(i) + 0.1f, 0.0f, 0.0f});
        world.Tick();
    }
    // At x = 2.1 the boxes overlap by 0.1.
    ASSERT_EQ(rx->log, (std::vector<std::string>{"CE Wall"}));
    ASSERT_FALSE(rx->enterContacts.empty());
    // From the wall toward the mover, which stands on its left.
    EXPECT_NEAR(rx->enterContacts[0].normal.x, -1.0f, 1e-4f);
    mover->transform().SetPosition({0.0f, 0.0f, 0.0f});
    world.Tick();
    EXPECT_EQ(rx->log.back(), "CX Wall");
}

TEST_F(PhysicsComponents, TimeScaleZeroRunsNoSteps) {
    GameObject* crate = Make("Crate", {0.0f, 3.0f});
    crate->AddComponent<Rigidbody2D>();
    crate->AddComponent<CircleCollider2D>();
    world.RunFrames(2);
    const std::int64_t steps = system().stepCount();
    const float y = crate->transform().position().y;
    world.clock().SetTimeScale(0.0f);
    world.RunFrames(10);
    EXPECT_EQ(system().stepCount(), steps);
    EXPECT_EQ(crate->transform().position().y, y);
    world.clock().SetTimeScale(1.0f);
    world.RunFrames(3);
    // Three frames give three steps: the ten frames at scale zero are not made up afterwards.
    EXPECT_EQ(system().stepCount(), steps + 3);
    EXPECT_LT(crate->transform().position().y, y);
}

TEST_F(PhysicsComponents, QueriesSeeTransformsMovedThisFrame) {
    GameObject* block = Make("Block", {0.0f, 0.0f});
    auto* box = block->AddComponent<BoxCollider2D>();
    GameObject* mover = Player({20.0f, 0.0f});
    auto* moverBox = mover->GetComponent<BoxCollider2D>();
    // Puts the old poses into the physics world first, so the queries below would find stale
    // places if they did not sync.
    world.Tick();

    // No tick comes after these two moves; the queries alone have to pick them up.
    block->transform().SetPosition({10.0f, 0.0f, 0.0f});
    mover->transform().SetPosition({-10.0f, 0.0f, 0.0f});
    EXPECT_EQ(Physics2D::OverlapPoint({0.0f, 0.0f}), nullptr);
    EXPECT_EQ(Physics2D::OverlapPoint({10.0f, 0.0f}), box);
    EXPECT_EQ(Physics2D::OverlapBox({-10.0f, 0.0f}, {0.2f, 0.2f}, 0.0f), moverBox);
    ColliderHit2D hit = Physics2D::Raycast({0.0f, 0.0f}, {1.0f, 0.0f}, 20.0f);
    EXPECT_EQ(hit.collider, box);
    // The block's near face is at 10 - 0.5 = 9.5, and 9.5 of the requested 20 gives a fraction of
    // 0.475.
    EXPECT_NEAR(hit.distance, 9.5f, 1e-4f);
    EXPECT_NEAR(hit.fraction, 9.5f / 20.0f, 1e-5f);
    EXPECT_EQ(Physics2D::CircleCast({0.0f, 0.0f}, 0.25f, {-1.0f, 0.0f}).collider, moverBox);
    EXPECT_EQ(Physics2D::CapsuleCast({0.0f, 0.0f}, {0.5f, 1.0f}, CapsuleDirection2D::Vertical, 0.0f,
                                     {1.0f, 0.0f}).collider, box);
    EXPECT_EQ(Physics2D::BoxCast({0.0f, 0.0f}, {0.5f, 0.5f}, 0.0f, {1.0f, 0.0f}).collider, box);
}

// The sync visits only what moved: every kind of change on or above a collider still
// reaches the physics world (a static box under two ancestors, then under another root).
TEST_F(PhysicsComponents, QueriesFollowEveryChangeAboveACollider) {
    GameObject* root = Make("Root", {0.0f, 0.0f});
    GameObject* mid = Make("Mid", {0.0f, 0.0f}, &root->transform());
    GameObject* leaf = Make("Leaf", {0.0f, 0.0f}, &mid->transform());
    leaf->transform().SetLocalPosition({2.0f, 0.0f, 0.0f});
    auto* box = leaf->AddComponent<BoxCollider2D>();
    // Small on purpose: it reaches only 0.25 from its centre, so a probe hits only if the pose is
    // right.
    box->SetSize({0.5f, 0.5f});
    GameObject* other = Make("Other", {-30.0f, 0.0f});
    GameObject* bystander = Make("Bystander", {50.0f, 0.0f});
    // A collider whose own move must leave the leaf's place untouched.
    bystander->AddComponent<BoxCollider2D>();
    world.Tick();
    struct Step {
        const char* what;
        std::function<void()> change;
        Vector2 at;  // where the box is found afterwards
        int layer = 0;
    };
    // The steps build on each other. With the root at 10, the turned middle carries the leaf's (2,
    // 0) to (0, 2), giving (10, 2). Under the new parent at -30 the same local offset gives -28,
    // and -38 once that parent is at -40. From then on a move of the old root must change nothing.
    const std::vector<Step> steps = {
        {"nothing moved", [] {}, {2.0f, 0.0f}},
        {"the root moves", [&] { root->transform().SetPosition({10.0f, 0.0f, 0.0f}); }, {12.0f, 0.0f}},
        {"the middle turns", [&] { mid->transform().SetLocalRotation(Quaternion::Euler(0, 0, 90)); }, {10.0f, 2.0f}},
        {"another collider moves", [&] { bystander->transform().SetPosition({60.0f, 0.0f, 0.0f}); }, {10.0f, 2.0f}},
        {"re-parented, local pose kept", [&] { leaf->transform().SetParent(&other->transform(), false); },
         {-28.0f, 0.0f}},
        {"the new parent moves", [&] { other->transform().SetPosition({-40.0f, 5.0f, 0.0f}); }, {-38.0f, 5.0f}},
        {"the old parent moves", [&] { root->transform().SetPosition({0.0f, 0.0f, 0.0f}); }, {-38.0f, 5.0f}},
        {"its layer", [&] { leaf->SetLayer(7); }, {-38.0f, 5.0f}, 7},
        {"moved and its parent moved in one frame", [&] {
             // Changes child and parent before the same sync; both must count, and only once: -40
             // + 1 = -39.
             leaf->transform().SetLocalPosition({1.0f, 0.0f, 0.0f});
             other->transform().SetPosition({-40.0f, 8.0f, 0.0f});
         }, {-39.0f, 8.0f}, 7},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.change();
        world.Tick();
        // The mask holds only the expected layer, so a hit confirms the place and the layer
        // together.
        EXPECT_EQ(Physics2D::OverlapPoint(step.at, 1u << step.layer), box);
        if (step.layer != 0) {
            // After the layer change the box must be gone from layer 0, where it started.
            EXPECT_EQ(Physics2D::OverlapPoint(step.at, 1u), nullptr);
        }
    }
}

TEST_F(PhysicsComponents, LayersMasksAndTheCollisionMatrix) {
    GameObject* hazard = Hazard({0.0f, 0.0f});
    hazard->SetLayer(13);
    GameObject* player = Player({0.0f, 0.0f});
    player->SetLayer(31);
    auto* pc = player->AddComponent<Contacts>();
    Physics2D::IgnoreLayerCollision(13, 31);
    // Asked in the opposite order to the call above, as the rule holds for both directions.
    EXPECT_TRUE(Physics2D::GetIgnoreLayerCollision(31, 13));
    world.RunFrames(2);
    EXPECT_TRUE(pc->log.empty());

    // Masks above 16 bits; triggers can be left out of a query.
    EXPECT_EQ(Physics2D::OverlapPoint({0.0f, 0.0f}, 1u << 13), hazard->GetComponent<Collider2D>());
    // The hazard is a trigger, so leaving triggers out hides it although its layer matches.
    EXPECT_EQ(Physics2D::OverlapPoint({0.0f, 0.0f}, 1u << 13, false), nullptr);
    EXPECT_EQ(Physics2D::OverlapPoint({0.0f, 0.0f}, 1u << 31), player->GetComponent<Collider2D>());

    player->SetLayer(12);  // picked up at the next sync
    world.RunFrames(2);
    // Layer 12 still collides with 13, so the overlap that was ignored until now begins as a pair.
    EXPECT_EQ(pc->log, (std::vector<std::string>{"TE Hazard"}));
    EXPECT_TRUE(player->GetComponent<Collider2D>()->IsTouchingLayers(1u << 13));
    // The mask is tested against the other collider's layer, not the player's own layer 12.
    EXPECT_FALSE(player->GetComponent<Collider2D>()->IsTouchingLayers(1u << 12));
    EXPECT_EQ(Physics2D::OverlapPoint({0.0f, 0.0f}, 1u << 31), nullptr);

    std::array<uint32_t, 32> rows;
    rows.fill(0xFFFFFFFFu);
    // Clears the bit in row 12 only and leaves row 13 as it is; one cleared side is enough to part
    // the layers, as the check below reads them in the other order.
    rows[12] &= ~(1u << 13);
    system().SetLayerCollisionMatrix(rows);
    EXPECT_FALSE(system().GetLayerCollision(13, 12));
    world.RunFrames(1);
    // A matrix change also ends a pair that is already touching, with an ordinary exit.
    EXPECT_EQ(pc->log.back(), "TX Hazard");
}

TEST_F(PhysicsComponents, TriggerToggleSwitchesThePairKind) {
    GameObject* block = Make("Block", {0.0f, 0.0f});
    auto* box = block->AddComponent<BoxCollider2D>();
    box->SetTrigger(true);
    // Centres 0.9 apart with half heights of 0.5 each overlap by 0.1, enough for either kind of
    // pair.
    GameObject* player = Player({0.0f, 0.9f});
    auto* pc = player->AddComponent<Contacts>();
    world.Tick();
    box->SetTrigger(false);
    world.Tick();
    // One step after the toggle delivers both the trigger's exit and the collision's enter, in
    // that order.
    EXPECT_EQ(pc->log, (std::vector<std::string>{"TE Block", "TX Block", "CE Block"}));
}

TEST_F(PhysicsComponents, BodyAddedOrRemovedRehomesColliders) {
    GameObject* o = Make("Crate", {0.0f, 5.0f});
    auto* box = o->AddComponent<BoxCollider2D>();
    EXPECT_EQ(box->attachedRigidbody(), nullptr);
    auto* rb = o->AddComponent<Rigidbody2D>();
    // Adding the body takes over the existing collider at once, without a tick.
    EXPECT_EQ(box->attachedRigidbody(), rb);
    EXPECT_NEAR(rb->mass(), 1.0f, 1e-5f);  // density 1, 1x1
    world.RunFrames(5);
    EXPECT_LT(o->transform().position().y, 5.0f);

    world.Destroy(rb);
    world.Tick();
    EXPECT_EQ(box->attachedRigidbody(), nullptr);
    const float y = o->transform().position().y;
    world.RunFrames(5);
    // The collider is static again, so the crate stops exactly where it had fallen to.
    EXPECT_EQ(o->transform().position().y, y);
    EXPECT_EQ(Physics2D::OverlapPoint({0.0f, y}), box);

    // A collider re-parented under a body joins it at the next sync.
    GameObject* player = Player({10.0f, 0.0f});
    GameObject* hat = Make("Hat", {10.0f, 1.0f});
    auto* hatBox = hat->AddComponent<BoxCollider2D>();
    // The hat keeps its world place, 1 above the player, so it follows to (20, 1) when the player
    // moves to x = 20.
    hat->transform().SetParent(&player->transform());
    Physics2D::SyncTransforms();
    EXPECT_EQ(hatBox->attachedRigidbody(), player->GetComponent<Rigidbody2D>());
    player->transform().SetPosition({20.0f, 0.0f, 0.0f});
    EXPECT_EQ(Physics2D::OverlapPoint({20.0f, 1.0f}), hatBox);
    EXPECT_EQ(Physics2D::OverlapPoint({10.0f, 1.0f}), nullptr);
}

TEST_F(PhysicsComponents, BodyControls) {
    // Keeps gravity out of the velocity and position checks that follow.
    Physics2D::SetGravity({0.0f, 0.0f});
    EXPECT_EQ(Physics2D::gravity(), Vector2(0.0f, 0.0f));
    GameObject* o = Make("Ball", {0.0f, 0.0f});
    auto* rb = o->AddComponent<Rigidbody2D>();
    o->AddComponent<CircleCollider2D>();
    rb->SetMass(2.0f);
    EXPECT_NEAR(rb->mass(), 2.0f, 1e-5f);
    ASSERT_TRUE(rb->AddForce({4.0f, 0.0f}, ForceMode2D::Impulse));
    // The impulse acts without a step: 4 over a mass of 2 gives 2.
    EXPECT_NEAR(rb->velocity().x, 2.0f, 1e-5f);
    // Stops the ball, or the next step would carry it past the teleport target.
    rb->SetVelocity({});

    // Teleport: the body moves at once, the transform after the next step.
    rb->SetPosition({5.0f, 5.0f});
    EXPECT_EQ(rb->position(), Vector2(5.0f, 5.0f));
    EXPECT_EQ(o->transform().position(), Vector3(0.0f, 0.0f, 0.0f));
    world.Tick();
    EXPECT_NEAR(o->transform().position().x, 5.0f, 1e-5f);
    EXPECT_NEAR(o->transform().position().y, 5.0f, 1e-5f);

    // An angular impulse over one step; angular velocity is in degrees per second.
    rb->SetAngularDrag(0.0f);
    ASSERT_TRUE(rb->AddTorque(1.0f, ForceMode2D::Impulse));
    world.Tick();
    const float w = rb->angularVelocity();
    EXPECT_GT(w, 0.0f);
    // After the step the transform's angle must agree with the body's rotation.
    EXPECT_NEAR(PhysicsSystem2D::PoseOf(o->transform()).angle, rb->rotation(), 1e-3f);
    rb->SetAngularVelocity(0.0f);

    rb->SetConstraints(BodyConstraints2D::FreezeXAndRotation);
    rb->AddForce({0.0f, 0.0f});
    rb->SetVelocity({3.0f, 1.0f});
    // The frozen axis drops its part of the velocity as soon as it is set.
    EXPECT_EQ(rb->velocity().x, 0.0f);
    rb->SetConstraints(BodyConstraints2D::FreezeAll);
    Physics2D::SetGravity({0.0f, -10.0f});
    // The freeze has to hold exactly, against gravity and against the velocity given above.
    const Vector3 frozen = o->transform().position();
    world.RunFrames(5);
    EXPECT_EQ(o->transform().position(), frozen);

    // A kinematic move reaches its target in one step and the transform follows.
    rb->SetConstraints(BodyConstraints2D::None);
    rb->SetBodyType(BodyType2D::Kinematic);
    ASSERT_TRUE(rb->MovePosition({7.0f, 1.0f}));
    world.Tick();
    EXPECT_NEAR(o->transform().position().x, 7.0f, 1e-4f);
    EXPECT_NEAR(o->transform().position().y, 1.0f, 1e-4f);

    o->SetActive(false);
    // An inactive object has no body to push, which the return value reports.
    EXPECT_FALSE(rb->AddForce({1.0f, 0.0f}));
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

struct TeardownProbe : Component, IPhysicsCallbacks2D {
    // Static because the probes die with the world, while the count is read afterwards.
    static inline int exits = 0;
    void OnTriggerExit2D(Collider2D&) override { ++exits; }
};

TEST(PhysicsTeardownTest, DestroyingTheWorldSendsNoExits) {
    // The counter lives as long as the process, so an earlier run of this test could have left a
    // value.
    TeardownProbe::exits = 0;
    {
        World world;
        GameObject* trigger = world.CreateGameObject("Trigger");
        trigger->AddComponent<BoxCollider2D>()->SetTrigger(true);
        trigger->AddComponent<TeardownProbe>();
        GameObject* mover = world.CreateGameObject("Mover");
        mover->AddComponent<Rigidbody2D>()->SetBodyType(BodyType2D::Kinematic);
        mover->AddComponent<BoxCollider2D>();
        mover->AddComponent<TeardownProbe>();
        // Both boxes stay at the origin, so these frames set up a touching pair. Without one, zero
        // exits would prove nothing.
        world.RunFrames(3);
    }
    EXPECT_EQ(TeardownProbe::exits, 0);
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

// Logs "<label> <kind> <other object>" for every contact callback, stays included, and
// runs `onEvent` (once, when set) after logging.
struct Recorder : Component, IPhysicsCallbacks2D {
    std::string label;
    // Shared by the recorders of one Walk, so the log also shows the order between receivers. Note
    // uses it unchecked, so set it before the first event.
    std::vector<std::string>* log = nullptr;
    std::function<void()> onEvent;
    void OnTriggerEnter2D(Collider2D& o) override { Note("TE", o); }
    void OnTriggerStay2D(Collider2D& o) override { Note("TS", o); }
    void OnTriggerExit2D(Collider2D& o) override { Note("TX", o); }
    void OnCollisionEnter2D(const Collision2D& c) override { Note("CE", *c.collider); }
    void OnCollisionStay2D(const Collision2D& c) override { Note("CS", *c.collider); }
    void OnCollisionExit2D(const Collision2D& c) override { Note("CX", *c.collider); }
    void Note(const char* kind, Collider2D& o) {
        log->push_back(label + " " + kind + " " + o.gameObject().name());
        // The handler is moved to a local and the member cleared before the call: it may cause
        // further events that come back into Note, and these must not run it a second time. The
        // explicit null is needed because a moved-from std::function has no specified content.
        if (auto fn = std::move(onEvent)) {
            onEvent = nullptr;
            fn();
        }
    }
};

// A player body with a child collider ("Feet") walking through a static trigger, with
// receivers on the trigger (H), the body object (P) and the child (F).
struct Walk {
    World world;
    std::vector<std::string> log;
    GameObject* hazard = nullptr;
    GameObject* player = nullptr;
    GameObject* feet = nullptr;
    Recorder* h = nullptr;
    Recorder* p = nullptr;
    Recorder* f = nullptr;

    explicit Walk(bool cache) {
        world.CreateScene("Main");
        hazard = world.CreateGameObject("Hazard");
        auto* box = hazard->AddComponent<BoxCollider2D>();
        box->SetSize({2.0f, 2.0f});
        box->SetTrigger(true);
        // Comes after the first collider, which installs the system; before that Of would have
        // nothing to return.
        PhysicsSystem2D::Of(world)->SetReceiverCache(cache);
        player = world.CreateGameObject("Player");
        player->transform().SetPosition({-3.0f, 0.0f, 0.0f});
        player->AddComponent<Rigidbody2D>()->SetBodyType(BodyType2D::Kinematic);
        // The player itself has no collider, so every contact comes from this child and reaches
        // the player's recorder through the body.
        feet = world.CreateGameObject("Feet", &player->transform());
        feet->AddComponent<BoxCollider2D>();
        h = Add(*hazard, "H");
        p = Add(*player, "P");
        f = Add(*feet, "F");
    }
    Recorder* Add(GameObject& o, const std::string& label) {
        auto* r = o.AddComponent<Recorder>();
        r->label = label;
        r->log = &log;
        return r;
    }
    // Steps the player across the trigger; `change` runs before frame `at`.
    void Run(int at, const std::function<void(Walk&)>& change) {
        for (int frame = 0; frame < 12; ++frame) {
            // Runs before the move, so the change meets the pair as the previous frame left it.
            if (frame == at && change) change(*this);
            player->transform().SetPosition({-3.0f + 0.5f * static_cast<float>(frame), 0.0f, 0.0f});
            world.RunFrames(1);
        }
    }
};

TEST(PhysicsReceiverCacheTest, CachedReceiversMatchAWalkOfTheObjects) {
    struct Case {
        const char* name;
        std::function<void(Walk&)> change;
        // Picked so that it appears only if the change took effect, for example an event for a
        // receiver added late.
        const char* seen;  // a log line the change must bring about
    };
    const Case cases[] = {
        {"receiver added to the collider's object", [](Walk& w) { w.Add(*w.feet, "F2"); }, "F2 TS Hazard"},
        {"receiver added to the body's object", [](Walk& w) { w.Add(*w.player, "P2"); }, "P2 TS Hazard"},
        {"more receivers than the cache holds",
         [](Walk& w) {
             for (const char* label : {"F2", "F3", "F4", "F5"}) w.Add(*w.feet, label);
         },
         "F5 TX Hazard"},
        {"receiver added during a callback", [](Walk& w) { w.f->onEvent = [&w] { w.Add(*w.player, "P2"); }; },
         "P2 TX Hazard"},
        {"receiver destroyed", [](Walk& w) { w.world.Destroy(w.p); }, "F TX Hazard"},
        {"receiver destroyed during a callback", [](Walk& w) { w.h->onEvent = [&w] { w.world.Destroy(w.f); }; },
         "P TX Hazard"},
        {"receiver destroyed, then another added in its place",
         [](Walk& w) {
             w.world.Destroy(w.f);
             // Lets a frame pass with the receiver gone before its successor arrives.
             w.world.RunFrames(1);
             w.Add(*w.feet, "F3");
         },
         "F3 TX Hazard"},
        {"receiver disabled and enabled",
         [](Walk& w) {
             w.p->SetEnabled(false);
             // P comes back in the middle of a delivery, on the next event that F records.
             w.f->onEvent = [&w] { w.p->SetEnabled(true); };
         },
         "P TX Hazard"},
        {"collider object deactivated and activated",
         [](Walk& w) {
             w.feet->SetActive(false);
             // One frame with the child inactive ends the pair, and activating it again starts a
             // new one.
             w.world.RunFrames(1);
             w.feet->SetActive(true);
         },
         "H TX Feet"},
        {"body removed: the collider re-homes", [](Walk& w) { w.world.Destroy(w.player->GetComponent<Rigidbody2D>()); },
         "H TX Feet"},
        {"other side deactivated during a callback",
         [](Walk& w) { w.f->onEvent = [&w] { w.hazard->SetActive(false); }; }, "F TX Hazard"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Walk cached(true), walked(false);
        // The player's x is -3 + 0.5 * frame and the boxes overlap while |x| < 1.5, which is
        // frames 4 to 8. A change before frame 7 therefore falls into a running pair, with stays
        // and the exit still to come.
        cached.Run(7, c.change);
        walked.Run(7, c.change);
        // The whole logs must agree, including the order in which receivers are called.
        EXPECT_EQ(cached.log, walked.log);
        // Equal logs alone would also pass if the change did nothing in both runs, so the telling
        // line must be there.
        EXPECT_NE(std::find(cached.log.begin(), cached.log.end(), c.seen), cached.log.end());
    }
}

}  // namespace
}  // namespace engine
