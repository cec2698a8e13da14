#include "player/collision/field_collision.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/world.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/rigidbody_2d.h"

namespace {

using engine::Vector2;
using Action = SpecialFieldCollision::ActionType;

constexpr float kR = 0.25f;  // capsule radius; the reference point is the feet

// A static field of boxes and polygons; the mover is an upright capsule 1 high.
class FieldCollisionTest : public ::testing::Test {
protected:
    engine::GameObject* Make(const std::string& name, Vector2 pos, int layer, const std::string& tag) {
        engine::GameObject* o = world.CreateGameObject(name);
        o->SetLayer(layer);
        o->SetTag(tag);
        o->transform().SetPosition({pos.x, pos.y, 0.0f});
        return o;
    }
    engine::BoxCollider2D* Box(const std::string& name, Vector2 center, Vector2 size,
                               int layer = Symbol::LayerShift::Field, bool trigger = false,
                               const std::string& tag = "FieldCollision") {
        auto* box = Make(name, center, layer, tag)->AddComponent<engine::BoxCollider2D>();
        box->SetSize(size);
        box->SetTrigger(trigger);
        return box;
    }
    // Top face at y = 0 from x0 to x1.
    engine::BoxCollider2D* Floor(float x0, float x1, int layer = Symbol::LayerShift::Field) {
        return Box("Floor", {(x0 + x1) * 0.5f, -0.5f}, {x1 - x0, 1.0f}, layer);
    }
    // A ramp rising from (x0, 0) with the given slope over width w, with a flat top behind it.
    engine::PolygonCollider2D* Ramp(float x0, float w, float slope) {
        auto* poly = Make("Ramp", {x0, 0.0f}, Symbol::LayerShift::Field, "FieldCollision")
                         ->AddComponent<engine::PolygonCollider2D>();
        poly->SetPoints({{0, -1}, {w + 4, -1}, {w + 4, w * slope}, {w, w * slope}, {0, 0}});
        return poly;
    }
    static Nu::Math::Capsule2D Capsule(Vector2 feet) {
        Nu::Math::Capsule2D c;
        c.st = feet + Vector2{0.0f, kR};
        c.ed = feet + Vector2{0.0f, 1.0f - kR};
        c.radius = kR;
        return c;
    }
    FieldCollision::PlayerHitTestResult Hit(Vector2 p0, Vector2 move, bool jumping, Action action = Action::None) {
        FieldCollision::PlayerHitTestResult r;
        r.onHitWall = r.onLanding = true;  // must be cleared
        FieldCollision::PlayerHitTest(r, Capsule(p0), move, p0, jumping, action);
        return r;
    }

    engine::World world;
    engine::Scene* scene = world.CreateScene("Stage");
};

struct Flags {
    bool landing, wall, ceil;
};
void ExpectFlags(const FieldCollision::PlayerHitTestResult& r, Flags f, const char* name) {
    EXPECT_EQ(r.onLanding, f.landing) << name;
    EXPECT_EQ(r.onHitWall, f.wall) << name;
    EXPECT_EQ(r.onHitCeil, f.ceil) << name;
    EXPECT_FALSE(r.onBreak) << name;
}

TEST_F(FieldCollisionTest, SweepsAgainstFlatGroundWallAndCeiling) {
    engine::BoxCollider2D* floor = Floor(-10, 10);
    engine::BoxCollider2D* wall = Box("Wall", {2.5f, 2.0f}, {1.0f, 4.0f});      // left face x = 2
    engine::BoxCollider2D* ceil = Box("Ceiling", {-5.0f, 3.5f}, {4.0f, 1.0f});  // bottom face y = 3
    struct Case {
        const char* name;
        Vector2 p0, move;
        bool jumping;
        engine::Collider2D* collider;
        Flags flags;
        Vector2 newPos;
    } cases[] = {
        // Contact half-way down: the rest of the step keeps its horizontal part.
        {"falling onto flat ground", {0, 0.5f}, {0.1f, -1.0f}, true, floor, {true, false, false}, {0.1f, 0.001f}},
        {"the same contact walking", {0, 0.5f}, {0.1f, -1.0f}, false, floor, {false, false, false}, {0.1f, 0.001f}},
        // Contact after 3/4 of the step: the rest becomes a drop of |move.y| / 4.
        {"jumping into a wall", {1.0f, 1.0f}, {1.0f, -0.4f}, true, wall, {false, true, false}, {1.749f, 0.6f}},
        // Running along the ground into the wall: the feet stay where they were.
        {"running into a wall", {1.0f, 0.001f}, {1.0f, 0.0f}, false, wall, {false, true, false}, {1.749f, 0.001f}},
        // Top hits y = 3 half-way up: pushed down by the rest, half the x lost.
        {"rising into a ceiling", {-5.0f, 1.5f}, {0.1f, 1.0f}, true, ceil, {false, false, true}, {-4.95f, 1.499f}},
        {"free flight", {-5.0f, 0.5f}, {0.5f, 0.2f}, true, nullptr, {false, false, false}, {-4.5f, 0.7f}},
    };
    for (const Case& c : cases) {
        const FieldCollision::PlayerHitTestResult r = Hit(c.p0, c.move, c.jumping);
        EXPECT_EQ(r.hitCollider, c.collider) << c.name;
        ExpectFlags(r, c.flags, c.name);
        EXPECT_NEAR(r.newPos.x, c.newPos.x, 1e-4f) << c.name;
        EXPECT_NEAR(r.newPos.y, c.newPos.y, 1e-4f) << c.name;
    }
}

TEST_F(FieldCollisionTest, WallContactRayFindsTheGroundBelowInsteadOfTheWall) {
    // The downward ray starts on the wall face at the capsule's middle height; if it
    // reported the wall itself the feet would be lifted to that height.
    Floor(-10, 10);
    Box("Wall", {2.5f, 3.0f}, {1.0f, 6.0f});
    const FieldCollision::PlayerHitTestResult r = Hit({1.0f, 2.0f}, {1.0f, -0.4f}, true);
    EXPECT_TRUE(r.onHitWall);
    EXPECT_NEAR(r.newPos.y, 1.6f, 1e-4f);
    EXPECT_LT(r.newPos.x, 2.0f - kR);
}

TEST_F(FieldCollisionTest, ZeroMoveReturnsOldPosEvenAgainstAWall) {
    Floor(-10, 10);
    Box("Wall", {2.5f, 2.0f}, {1.0f, 4.0f});
    const FieldCollision::PlayerHitTestResult r = Hit({2.0f - kR, 0.001f}, {0.0f, 0.0f}, false);
    EXPECT_EQ(r.hitCollider, nullptr);
    ExpectFlags(r, {false, false, false}, "zero move");
    EXPECT_EQ(r.newPos, (Vector2{2.0f - kR, 0.001f}));
}

TEST_F(FieldCollisionTest, OnlySolidFieldAndStepFieldBlock) {
    // A field trigger in front of a solid wall: the sweep passes the trigger and stops at the wall.
    Box("Trigger", {1.0f, 0.5f}, {0.5f, 1.0f}, Symbol::LayerShift::Field, true);
    Box("EnemyBody", {1.5f, 0.5f}, {0.5f, 1.0f}, Symbol::LayerShift::Enemy);
    engine::BoxCollider2D* wall = Box("Wall", {3.5f, 0.5f}, {1.0f, 1.0f});
    FieldCollision::PlayerHitTestResult r = Hit({0.0f, 0.0f}, {4.0f, 0.0f}, false);
    EXPECT_EQ(r.hitCollider, wall);
    EXPECT_TRUE(r.onHitWall);
    EXPECT_NEAR(r.newPos.x, 3.0f - kR - 0.001f, 1e-4f);

    // Only a trigger in the way: the full move, nothing hit.
    r = Hit({-3.0f, 0.0f}, {4.0f, 0.0f}, false);
    EXPECT_EQ(r.hitCollider, nullptr);
    ExpectFlags(r, {false, false, false}, "trigger only");
    EXPECT_NEAR(r.newPos.x, 1.0f, 1e-5f);

    // A StepField piece is ground like Field.
    engine::BoxCollider2D* step = Box("Step", {10.0f, -0.5f}, {4.0f, 1.0f}, Symbol::LayerShift::StepField);
    r = Hit({10.0f, 0.5f}, {0.0f, -1.0f}, true);
    EXPECT_EQ(r.hitCollider, step);
    EXPECT_TRUE(r.onLanding);
    EXPECT_NEAR(r.newPos.y, 0.001f, 1e-4f);
}

TEST_F(FieldCollisionTest, LandingOnASlopeSlidesAlongIt) {
    const float s = 1.0f / std::sqrt(5.0f), c = 2.0f / std::sqrt(5.0f);  // slope 1/2: normal (-s, c)
    Ramp(0.0f, 6.0f, 0.5f);
    const FieldCollision::PlayerHitTestResult r = Hit({3.0f, 3.0f}, {0.0f, -3.0f}, true);
    EXPECT_TRUE(r.onLanding);
    EXPECT_FALSE(r.onHitWall);
    // Ends on or just above the surface (y = x / 2) and moved up the slope, never into it.
    const float surface = r.newPos.x * 0.5f;
    EXPECT_GT(r.newPos.x, 3.0f);
    EXPECT_GE(r.newPos.y, surface);
    EXPECT_LT(r.newPos.y, surface + 0.5f);

    Vector2 dir;
    bool landing = false;
    FieldCollision::CheckFootField(dir, landing, {3.25f, 1.5f + kR}, {2.75f, 1.5f + kR}, 2 * kR);
    EXPECT_TRUE(landing);
    EXPECT_NEAR(dir.x, c, 1e-4f);
    EXPECT_NEAR(dir.y, s, 1e-4f);
}

TEST_F(FieldCollisionTest, FootCheckTable) {
    const float s = 1.0f / std::sqrt(5.0f), c = 2.0f / std::sqrt(5.0f);
    Floor(-10, 0);
    Ramp(20.0f, 6.0f, 0.5f);
    Floor(40, 40.4f);  // a post narrower than the foot span over a bottomless gap
    Floor(40.6f, 50);
    struct Case {
        const char* name;
        float x, y, forwardDirX;
        bool landing;
        Vector2 dir;
    } cases[] = {
        {"flat", -5.0f, 0.001f, 1.0f, true, {1, 0}},
        {"one foot over the ledge", 0.1f, 0.001f, 1.0f, true, {1, 0}},
        {"stepped off the ledge", 1.0f, 0.001f, 1.0f, false, {1, 0}},
        {"high above ground", -5.0f, 2.0f, 1.0f, false, {1, 0}},
        {"slope", 23.0f, 1.501f, 1.0f, true, {c, s}},
        {"slope heading left", 23.0f, 1.501f, -1.0f, true, {-c, -s}},
        {"feet on both sides of a bottomless slot", 40.5f, 0.001f, 1.0f, true, {1, 0}},
        {"no ground heading left", 100.0f, 0.0f, -1.0f, false, {-1, 0}},
    };
    for (const Case& k : cases) {
        Vector2 dir{9, 9};
        bool landing = !k.landing;
        // The player's foot probe: the capsule box's edges, one radius up, cast 2 radii down.
        FieldCollision::CheckFootField(dir, landing, {k.x + kR, k.y + kR}, {k.x - kR, k.y + kR}, 2 * kR,
                                       k.forwardDirX);
        EXPECT_EQ(landing, k.landing) << k.name;
        EXPECT_NEAR(dir.x, k.dir.x, 1e-4f) << k.name;
        EXPECT_NEAR(dir.y, k.dir.y, 1e-4f) << k.name;
    }
}

TEST_F(FieldCollisionTest, RunningOffALedgeEndsTheLandingAndFallsOutBelowTheStage) {
    Floor(-10, 2);
    Vector2 p{0.0f, 0.001f};
    Vector2 dir{1, 0};
    bool landing = true;
    int frames = 0;
    // Walk 0.1 per frame with a small downward press until the feet leave the ground.
    while (landing && frames < 100) {
        FieldCollision::PlayerHitTestResult r;
        FieldCollision::PlayerHitTest(r, Capsule(p), dir * 0.1f + Vector2{0.0f, -0.01f}, p, false, Action::None);
        p = r.newPos;
        FieldCollision::CheckFootField(dir, landing, {p.x + kR, p.y + kR}, {p.x - kR, p.y + kR}, 2 * kR);
        ++frames;
    }
    EXPECT_FALSE(landing);
    EXPECT_GT(p.x, 2.0f + kR - 0.1f);
    EXPECT_LT(p.x, 2.0f + kR + 0.1f);
    // The ground held it until the feet rolled over the edge.
    EXPECT_LE(p.y, 0.001f + 1e-5f);
    EXPECT_GT(p.y, -0.05f);

    // The fall-out probe: a ray down from below the stage finds nothing, above the floor it does.
    EXPECT_FALSE(FieldCollision::Raycast({p.x, -20.0f}, {0, -1}));
    EXPECT_TRUE(FieldCollision::Raycast({1.0f, 5.0f}, {0, -1}));
    EXPECT_FALSE(FieldCollision::Raycast({3.0f, 5.0f}, {0, -1}));
}

TEST_F(FieldCollisionTest, SpecialFieldCollisionBreaksOnlyForItsMoves) {
    Floor(-10, 10);
    auto make = [&](float x, Action breakable) {
        engine::BoxCollider2D* box = Box("Breakable", {x, 2.0f}, {1.0f, 4.0f}, Symbol::LayerShift::Field, false,
                                         SpecialFieldCollision::TAG);
        box->gameObject().AddComponent<engine::Rigidbody2D>()->SetBodyType(engine::BodyType2D::Static);
        auto* special = box->gameObject().AddComponent<SpecialFieldCollision>();
        special->SetBreakableActionType(breakable);
        return special;
    };
    SpecialFieldCollision* rock = make(2.5f, Action::Headbutt | Action::Tackle);

    FieldCollision::PlayerHitTestResult r = Hit({1.0f, 0.001f}, {1.0f, 0.0f}, false, Action::None);
    EXPECT_EQ(r.hitCollider, rock->GetComponent<engine::BoxCollider2D>());
    EXPECT_TRUE(r.onHitWall);
    EXPECT_FALSE(rock->broken());

    // An enemy's sweep breaks only what every action breaks.
    FieldCollision::ObjectHitTestResult o;
    FieldCollision::ObjectHitTest(o, Capsule({1.0f, 0.001f}), {1.0f, 0.0f}, {1.0f, 0.001f}, false, true, 1.0f);
    EXPECT_FALSE(o.onBreak);
    EXPECT_TRUE(o.onHitWall);

    r = Hit({1.0f, 0.001f}, {1.0f, 0.0f}, false, Action::Tackle);
    EXPECT_TRUE(r.onBreak);
    EXPECT_TRUE(rock->broken());
    EXPECT_EQ(r.hitCollider, nullptr);
    EXPECT_FALSE(r.onHitWall);
    EXPECT_NEAR(r.newPos.x, 2.0f, 1e-6f);

    SpecialFieldCollision* crate = make(-2.5f, Action::All);
    FieldCollision::ObjectHitTest(o, Capsule({-1.0f, 0.001f}), {-1.0f, 0.0f}, {-1.0f, 0.001f}, false, false, -1.0f);
    EXPECT_FALSE(o.onBreak);
    FieldCollision::ObjectHitTest(o, Capsule({-1.0f, 0.001f}), {-1.0f, 0.0f}, {-1.0f, 0.001f}, false, true, -1.0f);
    EXPECT_TRUE(o.onBreak);
    EXPECT_TRUE(crate->broken());
}

TEST_F(FieldCollisionTest, ObjectSweepSlidesTowardsItsHeading) {
    Floor(-10, 10);
    FieldCollision::ObjectHitTestResult r;
    FieldCollision::ObjectHitTest(r, Capsule({0.0f, 0.5f}), {-0.1f, -1.0f}, {0.0f, 0.5f}, true, false, -1.0f);
    EXPECT_TRUE(r.onLanding);
    EXPECT_NEAR(r.newPos.x, -0.1f, 1e-4f);
    EXPECT_NEAR(r.newPos.y, 0.001f, 1e-4f);
}

TEST_F(FieldCollisionTest, CapsuleCastsOfShapeAndCollider) {
    engine::BoxCollider2D* wall = Box("Wall", {2.5f, 2.0f}, {1.0f, 4.0f});
    engine::ColliderHit2D hit = FieldCollision::CapsuleCast(Capsule({0.0f, 0.5f}), {1, 0}, 5.0f);
    EXPECT_EQ(hit.collider, wall);
    EXPECT_NEAR(hit.distance, 2.0f - kR, 1e-3f);
    EXPECT_NEAR(hit.normal.x, -1.0f, 1e-4f);

    // The kart's own capsule (on the player layer: never field) cast from its object.
    engine::GameObject* kart = Make("Kart", {0.0f, 1.0f}, Symbol::LayerShift::Player, "Untagged");
    auto* cap = kart->AddComponent<engine::CapsuleCollider2D>();
    cap->SetSize({0.5f, 1.0f});
    hit = FieldCollision::CapsuleCast(*cap, {1, 0}, 0.0f, 5.0f);
    EXPECT_EQ(hit.collider, wall);
    EXPECT_NEAR(hit.distance, 2.0f - 0.25f, 1e-3f);
    EXPECT_FALSE(FieldCollision::CapsuleCast(*cap, {-1, 0}, 0.0f, 5.0f));
}

}  // namespace
