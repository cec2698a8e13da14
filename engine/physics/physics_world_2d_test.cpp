/*
 * Drives a physics world through its public calls and checks ids, rays, shape casts, overlaps,
 * buffered events and body motion against values worked out by hand. Small helpers build box and
 * capsule definitions, make bodies and pick events by kind and receiver. The tests create their
 * own worlds, so none depends on another's state or order. Changes made between steps show up in
 * events after the next Step, which is why event tests change something, step, and then read.
 * Rays, casts and overlaps are also used straight after creation or a change, with no step in
 * between.
 */
#include "engine/physics/physics_world_2d.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

namespace engine {
namespace {

// Sixty steps make one simulated second, and the expected numbers below rely on it: a velocity of
// 120 moves a body 2 units per step.
constexpr float kDt = 1.0f / 60.0f;
constexpr int kField = 10;
constexpr int kEnemy = 12;
constexpr uint32_t kFieldMask = 0x80400;  // layers 10 and 19

// The size is the full width and height, so a box of width 1 centred at x = 3 has its left face at
// 2.5. Fields not set here, such as offset and material, keep their defaults, and callers change
// them on the returned copy.
ColliderDef2D Box(Vector2 size, int layer = 0, bool trigger = false) {
    ColliderDef2D d;
    d.shape = ShapeKind2D::Box;
    d.size = size;
    d.layer = layer;
    d.isTrigger = trigger;
    return d;
}

ColliderDef2D Capsule(Vector2 size, int layer = 0) {
    ColliderDef2D d;
    d.shape = ShapeKind2D::Capsule;
    d.size = size;
    d.layer = layer;
    return d;
}

// The new body has no collider yet, so it touches nothing until the caller adds one.
BodyId Body(PhysicsWorld2D& w, BodyType2D type, Vector2 pos) {
    BodyDef2D d;
    d.type = type;
    d.pose.position = pos;
    return w.CreateBody(d);
}

// A pair is reported separately to its two sides, so filtering by receiver counts one side's view.
// Without that filter a single touch would count twice.
int Count(const PhysicsWorld2D& w, ContactEventKind2D kind, ColliderId receiver) {
    int n = 0;
    for (const ContactEvent2D& e : w.events()) n += e.kind == kind && e.receiver == receiver;
    return n;
}

// Returns the first match, or null when there is none. The pointer leads into the world's event
// buffer, which the next Step rebuilds, so anything needed later has to be copied out.
const ContactEvent2D* Find(const PhysicsWorld2D& w, ContactEventKind2D kind, ColliderId receiver) {
    for (const ContactEvent2D& e : w.events())
        if (e.kind == kind && e.receiver == receiver) return &e;
    return nullptr;
}

// --- ids ---------------------------------------------------------------------------------------

TEST(PhysicsIds, StaleIdsAreDetectedAndSlotsReused) {
    PhysicsWorld2D w;
    BodyId b = Body(w, BodyType2D::Dynamic, {});
    ColliderId c = w.CreateCollider(b, Box({1, 1}));
    ASSERT_TRUE(w.IsValid(c));
    EXPECT_EQ(w.body(c), b);
    EXPECT_TRUE(w.DestroyBody(b));
    EXPECT_FALSE(w.IsValid(b));
    EXPECT_FALSE(w.IsValid(c));  // colliders go with their body
    EXPECT_FALSE(w.SetVelocity(b, {1, 0}));
    EXPECT_FALSE(w.SetLayer(c, 3));
    EXPECT_FALSE(w.DestroyCollider(c));
    // A stale body id is not the same as a default one: a default id makes a static collider,
    // while a stale one has to fail instead of quietly leaving a static shape behind.
    EXPECT_EQ(w.CreateCollider(b, Box({1, 1})), ColliderId{});  // stale body: fails

    BodyId b2 = Body(w, BodyType2D::Dynamic, {});
    // The freed slot is used again, so the index alone cannot tell the two bodies apart. The
    // changed generation is what keeps the old id invalid.
    EXPECT_EQ(b2.index, b.index);
    EXPECT_NE(b2.generation, b.generation);
    EXPECT_FALSE(w.IsValid(b));
}

// Room made ahead changes no id: the same creations and destructions hand out the
// same indices and generations with and without it, before and past the room made.
TEST(PhysicsIds, RoomMadeAheadHandsOutTheSameIds) {
    PhysicsWorld2D plain, reserved;
    // The script outgrows this room on purpose: the first round alone creates 7 colliders against
    // 5 reserved, and the second brings the live bodies to 5 against 3. Ids are thus compared both
    // inside and beyond the reserved room.
    reserved.ReserveSlots(3, 5);
    struct Made {
        std::vector<BodyId> bodies;
        std::vector<ColliderId> colliders;
    };
    auto play = [](PhysicsWorld2D& w) {
        Made m;
        for (int round = 0; round < 3; ++round) {
            for (int i = 0; i < 3; ++i) {
                BodyId b = Body(w, BodyType2D::Dynamic, {static_cast<float>(i * 3), 0.0f});
                m.bodies.push_back(b);
                m.colliders.push_back(w.CreateCollider(b, Box({1, 1})));
                m.colliders.push_back(w.CreateCollider(b, Capsule({0.5f, 1.0f})));
            }
            m.colliders.push_back(w.CreateCollider({}, Box({4, 1})));  // a static one with its own body
            // The last entry is the static collider, so the one before it is the capsule of the
            // round's third body. That body lives on with just its box.
            w.DestroyCollider(m.colliders[m.colliders.size() - 2]);
            // Third from the end is the round's first body, which takes both of its colliders with
            // it. Together with the single removal above, this fills the free lists in a mixed
            // order that the next round draws from.
            w.DestroyBody(m.bodies[m.bodies.size() - 3]);
            w.Step(kDt);
        }
        return m;
    };
    const Made a = play(plain), b = play(reserved);
    EXPECT_EQ(a.bodies, b.bodies);
    EXPECT_EQ(a.colliders, b.colliders);
    // Both worlds handed out equal ids, so one list can be used to query either of them. Destroyed
    // ids must be stale in both.
    for (const ColliderId& c : a.colliders) EXPECT_EQ(plain.IsValid(c), reserved.IsValid(c));
}

TEST(PhysicsIds, InvalidShapesFail) {
    PhysicsWorld2D w;
    ColliderDef2D poly;
    poly.shape = ShapeKind2D::Polygon;
    poly.points = {{0, 0}, {1, 0}, {2, 0}};  // degenerate
    EXPECT_FALSE(w.CreateCollider({}, poly).valid());
    // A box without width has no area, so creation has to report failure through an invalid id.
    EXPECT_FALSE(w.CreateCollider({}, Box({0, 1})).valid());
    ColliderDef2D bad = Box({1, 1});
    // Layers run from 0 to 31, one per bit of a 32-bit mask, which makes 32 the first value out of
    // range.
    bad.layer = 32;
    EXPECT_FALSE(w.CreateCollider({}, bad).valid());
}

// --- rays ----------------------------------------------------------------------------------------

TEST(PhysicsRaycast, LayerMaskSelectsTheHitLayer) {
    PhysicsWorld2D w;
    w.CreateCollider({}, Box({1, 4}, kEnemy), {{3, 0}});   // face at x = 2.5
    w.CreateCollider({}, Box({1, 4}, kField), {{6, 0}});   // face at x = 5.5
    w.CreateCollider({}, Box({1, 4}, 19), {{9, 0}});       // face at x = 8.5
    w.CreateCollider({}, Box({1, 4}, 31), {{12, 0}});      // face at x = 11.5
    struct Case {
        uint32_t mask;
        float distance;
        float expected;  // < 0: miss
    } cases[] = {
        {kFieldMask, INFINITY, 5.5f},        // layer 12 in front is ignored
        {0x891400, INFINITY, 2.5f},          // includes layer 12
        {1u << 19, kPhysicsInfiniteDistance, 8.5f},
        {0x80000000u, 20.0f, 11.5f},         // layer 31
        {kFieldMask, 5.0f, -1.0f},           // too short
        {0, INFINITY, -1.0f},
    };
    // The mask 0x891400 has bits 10, 12, 16, 19 and 23 set, so the layer 12 box at 2.5 is the
    // nearest hit. With the field mask alone that box is passed over and the ray goes on to 5.5.
    for (const Case& c : cases) {
        RaycastHit2D hit = w.Raycast({0, 0}, {1, 0}, c.distance, {c.mask});
        if (c.expected < 0) {
            EXPECT_FALSE(hit) << std::hex << c.mask;
            continue;
        }
        ASSERT_TRUE(hit) << std::hex << c.mask;
        EXPECT_NEAR(hit.distance, c.expected, 1e-4f);
        EXPECT_NEAR(hit.point.x, c.expected, 1e-4f);
        EXPECT_EQ(hit.normal, Vector2(-1, 0));
        // An unlimited ray has no length to take a fraction of, so 0 is expected for infinity and
        // for the large constant alike. A limited ray gives distance over length, for example 11.5
        // / 20 = 0.575.
        float fraction = std::isinf(c.distance) || c.distance >= kPhysicsInfiniteDistance
                             ? 0.0f
                             : c.expected / c.distance;
        EXPECT_NEAR(hit.fraction, fraction, 1e-5f);
    }
}

// A start well inside a shape hits at distance 0 with the normal facing back along the ray. A
// start on the surface, or 0.003 inside it, gives the surface normal when heading in and ignores
// that shape when heading along it. Heading out from the surface is a miss.
TEST(PhysicsRaycast, StartInsideAndOnSurface) {
    PhysicsWorld2D w;
    ColliderId floor = w.CreateCollider({}, Box({10, 1}, kField), {{0, -0.5f}});  // top y = 0
    ColliderId wall = w.CreateCollider({}, Box({1, 4}, kField), {{3.5f, 2}});     // left x = 3
    // There is no circle helper, so a lambda called on the spot fills in the definition.
    ColliderId ball = w.CreateCollider({}, [] {
        ColliderDef2D d;
        d.shape = ShapeKind2D::Circle;
        d.radius = 1.0f;
        d.layer = kField;
        return d;
    }(), {{-3, 3}});
    struct Case {
        const char* name;
        Vector2 origin, dir;
        float distance;
        ColliderId expected;
        float expectedDistance;
        Vector2 normal;
    } cases[] = {
        {"strictly inside floor", {0, -0.5f}, {0, 1}, 0.001f, floor, 0.0f, {0, -1}},
        {"strictly inside ball", {-3, 3.2f}, {1, 0}, 0.001f, ball, 0.0f, {-1, 0}},
        {"on floor, into it", {1, 0}, {0, -1}, INFINITY, floor, 0.0f, {0, 1}},
        {"just inside floor surface, into it", {1, -0.003f}, {0, -1}, 1.0f, floor, 0.0f, {0, 1}},
        {"on ball surface, into it", {-3, 2}, {0, 1}, 1.0f, ball, 0.0f, {0, -1}},
        {"on wall face, along it: finds the floor", {3, 1}, {0, -1}, INFINITY, floor, 1.0f, {0, 1}},
        {"just inside wall face, along it", {3.002f, 1}, {0, -1}, INFINITY, floor, 1.0f, {0, 1}},
        {"on floor, leaving", {1, 0}, {0, 1}, 1.0f, {}, 0.0f, {}},
        {"on wall face, leaving", {3, 1}, {-1, 0}, 1.0f, {}, 0.0f, {}},
    };
    // A direction of any length means its unit direction.
    for (float scale : {1.0f, 3.0f}) {
        for (const Case& c : cases) {
            // Scaling the direction must not stretch the ray, because the distance is in world
            // units. The two "strictly inside" rays are 0.001 long, too short to reach an edge, so
            // their hits can come from the starting overlap alone.
            RaycastHit2D hit = w.Raycast(c.origin, c.dir * scale, c.distance, {kFieldMask});
            EXPECT_EQ(hit.collider, c.expected) << c.name << " x" << scale;
            // An expected miss has no distance or normal to compare, and neither has a hit that
            // failed to appear.
            if (!hit || !c.expected.valid()) continue;
            EXPECT_NEAR(hit.distance, c.expectedDistance, 1e-4f) << c.name << " x" << scale;
            EXPECT_NEAR(hit.normal.x, c.normal.x, 1e-4f) << c.name << " x" << scale;
            EXPECT_NEAR(hit.normal.y, c.normal.y, 1e-4f) << c.name << " x" << scale;
        }
    }
    (void)wall;
}

TEST(PhysicsRaycast, TriggersDisabledAndUnsimulatedAreSkippedAsAsked) {
    PhysicsWorld2D w;
    ColliderId trigger = w.CreateCollider({}, Box({1, 4}, kField, true), {{2, 0}});
    ColliderId disabled = w.CreateCollider({}, Box({1, 4}, kField), {{3, 0}});
    w.SetEnabled(disabled, false);
    BodyId sleeping = Body(w, BodyType2D::Kinematic, {4, 0});
    w.CreateCollider(sleeping, Box({1, 4}, kField));
    // The collider itself stays enabled here. Turning off its body's simulation must be enough to
    // hide it from queries.
    w.SetSimulated(sleeping, false);
    ColliderId solid = w.CreateCollider({}, Box({1, 4}, kField), {{5, 0}});

    EXPECT_EQ(w.Raycast({0, 0}, {1, 0}, INFINITY).collider, trigger);  // triggers hit by default
    // With triggers excluded, the ray has to pass the trigger at x = 2, the disabled box at 3 and
    // the unsimulated one at 4 before it meets the solid box, whose face is at 4.5.
    EXPECT_EQ(w.Raycast({0, 0}, {1, 0}, INFINITY, {kFieldMask, false}).collider, solid);
    EXPECT_EQ(w.OverlapPoint({2, 0}), trigger);
    EXPECT_FALSE(w.OverlapPoint({3, 0}).valid());
    EXPECT_FALSE(w.OverlapPoint({4, 0}).valid());
    EXPECT_EQ(w.CircleCast({0, 0}, 0.2f, {1, 0}, INFINITY, {kFieldMask, false}).collider, solid);
}

// --- shape casts ---------------------------------------------------------------------------------

// Queries follow a collider's layer, enabled and trigger state as it changes after creation.
TEST(PhysicsRaycast, QueriesFollowLaterStateChanges) {
    enum class Change { Layer, HighLayer, Disable, Reenable, Trigger, Untrigger };
    struct Case {
        const char* name;
        Change change;
        bool hitInField;  // by a ray on the field layers that skips triggers
    } cases[] = {
        {"moved off the field layers", Change::Layer, false},
        {"moved onto layer 19 (above 16)", Change::HighLayer, true},
        {"disabled", Change::Disable, false},
        {"disabled and enabled again", Change::Reenable, true},
        {"turned into a trigger", Change::Trigger, false},
        {"a trigger turned solid", Change::Untrigger, true},
    };
    // Each case gets a fresh world and a single change, so a failure points to the one setter that
    // did not reach the queries.
    for (const Case& c : cases) {
        PhysicsWorld2D w;
        // The wall starts as a trigger in the Untrigger case alone, so that turning it solid is a
        // real change there.
        ColliderId wall = w.CreateCollider({}, Box({1, 4}, kField, c.change == Change::Untrigger), {{2, 0}});
        switch (c.change) {
        case Change::Layer: w.SetLayer(wall, kEnemy); break;
        // Layer 19 is bit 0x80000, which does not fit in 16 bits. A layer mask cut to that width
        // would lose this wall.
        case Change::HighLayer: w.SetLayer(wall, 19); break;
        case Change::Disable: w.SetEnabled(wall, false); break;
        case Change::Reenable: w.SetEnabled(wall, false); w.SetEnabled(wall, true); break;
        case Change::Trigger: w.SetTrigger(wall, true); break;
        case Change::Untrigger: w.SetTrigger(wall, false); break;
        }
        // The same filter goes through a ray, a point, a box cast and a circle, so all four query
        // kinds must agree on the new state.
        const QueryFilter2D field{kFieldMask, false};
        EXPECT_EQ(w.Raycast({0, 0}, {1, 0}, INFINITY, field).collider.valid(), c.hitInField) << c.name;
        EXPECT_EQ(w.OverlapPoint({2, 0}, field).valid(), c.hitInField) << c.name;
        EXPECT_EQ(w.BoxCast({0, 0}, {0.2f, 0.2f}, 0.0f, {1, 0}, INFINITY, field).collider.valid(),
                  c.hitInField) << c.name;
        EXPECT_EQ(w.OverlapCircle({2, 0}, 0.1f, field).valid(), c.hitInField) << c.name;
    }
}

TEST(PhysicsShapeCast, CapsuleSweepStopsAtWallAndMeetsSlope) {
    PhysicsWorld2D w;
    const float r = 0.25f;         // capsule (0.5 x 1.5): circles 0.5 above and below the centre
    const float slope = 30.0f;     // ramp rising to the right through the origin
    const float s = std::sin(slope * 0.0174532925f), c = std::cos(slope * 0.0174532925f);
    ColliderId wall = w.CreateCollider({}, Box({1, 20}, kField), {{5.5f, 0}});  // face x = 5
    // The centre works out to (sin 30, -cos 30) = (0.5, -0.866), one unit below the origin along
    // the ramp's normal. As the box is 2 thick, its top face passes exactly through the origin,
    // which the distance formula below depends on.
    ColliderId ramp = w.CreateCollider({}, Box({40, 2}, kField), {{-s * -1.0f, -c * 1.0f}, slope});
    w.CreateCollider({}, Box({1, 10}, kEnemy), {{2, 0}});  // not field: never stops a sweep
    // Unit normal of the ramp's top face, about (-0.5, 0.866). Its dot product with a point gives
    // that point's height above the face, since the face contains the origin.
    const Vector2 n{-s, c};

    struct Case {
        const char* name;
        Vector2 center, dir;
        float distance;
        ColliderId expected;
        float expectedDistance;
        Vector2 normal;
    } cases[] = {
        {"right into the wall", {0, 4.5f}, {1, 0}, 10.0f, wall, 5.0f - r, {-1, 0}},
        {"down onto the ramp", {1, 3}, {0, -1}, 10.0f,
         ramp, (Vector2::Dot(n, {1, 2.5f}) - r) / c, n},
        {"short of the wall", {0, 4.5f}, {1, 0}, 4.0f, {}, 0.0f, {}},
    };
    // For the drop, the lower end circle starts at (1, 2.5), which is 1.665 above the ramp along
    // the normal. Taking off the radius leaves 1.415, and moving straight down closes 0.866 of
    // that per unit, giving about 1.634. The sweep to the right meets the wall after 5 - 0.25 =
    // 4.75, so a length of 4 falls short.
    for (const Case& k : cases) {
        RaycastHit2D hit = w.CapsuleCast(k.center, {2 * r, 1.5f}, CapsuleDirection2D::Vertical, 0.0f,
                                         k.dir, k.distance, {kFieldMask, false});
        // An unexpected collider ends the test here, because the distance and normal would belong
        // to another shape.
        ASSERT_EQ(hit.collider, k.expected) << k.name;
        if (!hit) continue;
        EXPECT_NEAR(hit.distance, k.expectedDistance, 1e-3f) << k.name;
        EXPECT_NEAR(hit.fraction, k.expectedDistance / k.distance, 1e-4f) << k.name;
        EXPECT_NEAR(hit.normal.x, k.normal.x, 1e-3f) << k.name;
        EXPECT_NEAR(hit.normal.y, k.normal.y, 1e-3f) << k.name;
    }

    // Resting a hair above the ramp: sliding along it meets nothing, pushing into it hits at once.
    RaycastHit2D land = w.CapsuleCast({1, 3}, {2 * r, 1.5f}, CapsuleDirection2D::Vertical, 0.0f,
                                      {0, -1}, 10.0f, {kFieldMask, false});
    // Centre of the landed capsule, lifted 0.001 along the normal. The gap is small enough to
    // expose a cast that mistakes nearness for a hit when sliding along the surface.
    Vector2 rest = Vector2{1, 3} + Vector2{0, -1} * land.distance + n * 0.001f;
    RaycastHit2D along = w.CapsuleCast(rest, {2 * r, 1.5f}, CapsuleDirection2D::Vertical, 0.0f,
                                       {c, s}, 1.0f, {kFieldMask, false});
    EXPECT_FALSE(along);
    // The added drop cancels the upward part of the slope direction (0.05 - 0.05), leaving a
    // horizontal push to the right. That closes the gap at half the distance travelled, so 0.001
    // is used up after about 0.002, well under the 0.01 allowed.
    RaycastHit2D into = w.CapsuleCast(rest, {2 * r, 1.5f}, CapsuleDirection2D::Vertical, 0.0f,
                                      Vector2{c, s} * 0.1f + Vector2{0, -0.05f}, 1.0f,
                                      {kFieldMask, false});
    ASSERT_EQ(into.collider, ramp);
    EXPECT_LT(into.distance, 0.01f);
    EXPECT_NEAR(into.normal.y, n.y, 1e-3f);
    // The contact point lies on the ramp: a ray down from it finds the ramp right there.
    RaycastHit2D foot = w.Raycast(land.point, {0, -1}, INFINITY, {kFieldMask});
    EXPECT_EQ(foot.collider, ramp);
    EXPECT_NEAR(foot.distance, 0.0f, 1e-3f);
}

TEST(PhysicsShapeCast, BoxCastDistanceMatchesAnalytic) {
    PhysicsWorld2D w;
    ColliderId wall = w.CreateCollider({}, Box({1, 40}), {{10.5f, 0}});  // face x = 10
    ColliderDef2D circle;
    circle.shape = ShapeKind2D::Circle;
    circle.radius = 1.0f;
    ColliderId post = w.CreateCollider({}, circle, {{0, -10}});
    struct Case {
        Vector2 center, size;
        float angle;
        Vector2 dir;
        ColliderId expected;
        float distance;
    } cases[] = {
        {{0, 0}, {1, 1}, 0.0f, {1, 0}, wall, 9.5f},
        {{0, 0}, {2, 0.5f}, 0.0f, {1, 0}, wall, 9.0f},
        {{0, 0}, {1, 1}, 45.0f, {1, 0}, wall, 10.0f - std::sqrt(0.5f)},
        {{0, 3}, {1, 1}, 0.0f, {0.8f, 0.6f}, wall, 9.5f / 0.8f},
        {{0, 0}, {1, 1}, 0.0f, {0, -1}, post, 10.0f - 0.5f - 1.0f},
        {{0.5f, 0}, {1, 1}, 0.0f, {0, -1}, post, 10.0f - 0.5f - 1.0f},  // corner case: face
    };
    // A unit box turned 45 degrees reaches 0.707 ahead, so it stops after 9.293. The slanted cast
    // closes its 9.5 gap at 0.8 per unit and needs 11.875. In the last case the box's lower left
    // corner lies straight above the post's top, so the distance is still 8.5.
    for (const Case& c : cases) {
        RaycastHit2D hit = w.BoxCast(c.center, c.size, c.angle, c.dir, INFINITY);
        ASSERT_EQ(hit.collider, c.expected);
        // The tolerance is looser than for rays, as this compares a shape sweep with exact
        // geometry.
        EXPECT_NEAR(hit.distance, c.distance, 0.003f);
        EXPECT_EQ(hit.fraction, 0.0f);
    }
    // Overlapping at the start: distance 0.
    RaycastHit2D inside = w.BoxCast({10.2f, 0}, {1, 1}, 0.0f, {1, 0}, 5.0f);
    // The box covers x from 9.7 to 10.7 and the wall begins at 10, so they overlap before any
    // movement.
    EXPECT_EQ(inside.collider, wall);
    EXPECT_EQ(inside.distance, 0.0f);
}

TEST(PhysicsShapeCast, ColliderCapsuleCastIgnoresItself) {
    PhysicsWorld2D w;
    BodyId mover = Body(w, BodyType2D::Kinematic, {0, 1});
    ColliderId cap = w.CreateCollider(mover, Capsule({0.5f, 1.5f}, kField));
    ColliderId floor = w.CreateCollider({}, Box({10, 1}, kField), {{0, -0.5f}});
    // The mask includes the capsule's own layer, so the filter does not keep it out. Without the
    // exclusion of the casting collider, the sweep would report the capsule itself at distance 0.
    RaycastHit2D hit = w.CapsuleCast(cap, {0, -1}, INFINITY, {kFieldMask});
    ASSERT_EQ(hit.collider, floor);
    EXPECT_NEAR(hit.distance, 1.0f - 0.75f, 1e-3f);
    // The exclusion belongs to the cast from a collider. A free overlap of the same size and place
    // does find the capsule, and not the floor, because its lowest point is at 0.25.
    EXPECT_EQ(w.OverlapCapsule({0, 1}, {0.5f, 1.5f}, CapsuleDirection2D::Vertical, 0.0f), cap);
    EXPECT_EQ(w.OverlapCircle({0, 0}, 0.1f), floor);
    std::vector<ColliderId> all;
    // This box covers y from -0.3 to 0.7, which takes in both the floor's top at 0 and the
    // capsule's lower end at 0.25.
    EXPECT_EQ(w.OverlapBoxAll({0, 0.2f}, {1, 1}, 0.0f, all), 2);
}

// --- events --------------------------------------------------------------------------------------

TEST(PhysicsEvents, KinematicPassesStaticTrigger) {
    PhysicsWorld2D w;
    ColliderId trigger = w.CreateCollider({}, Box({1, 2}, 3, true), {{2, 0}});
    BodyId mover = Body(w, BodyType2D::Kinematic, {0, 0});
    ColliderId cap = w.CreateCollider(mover, Capsule({0.5f, 1.5f}));
    int enters = 0, stays = 0, exits = 0, trigEnters = 0, trigExits = 0;
    for (int i = 1; i <= 60; ++i) {
        // The target is set again before each step because a move lasts for one step. At step i
        // the body must be at i * 0.1, which lets the overlapping steps be counted exactly.
        w.MovePosition(mover, {i * 0.1f, 0});
        w.Step(kDt);
        EXPECT_NEAR(w.pose(mover).position.x, i * 0.1f, 1e-5f);
        enters += Count(w, ContactEventKind2D::TriggerEnter, cap);
        stays += Count(w, ContactEventKind2D::TriggerStay, cap);
        exits += Count(w, ContactEventKind2D::TriggerExit, cap);
        trigEnters += Count(w, ContactEventKind2D::TriggerEnter, trigger);
        trigExits += Count(w, ContactEventKind2D::TriggerExit, trigger);
        EXPECT_EQ(Count(w, ContactEventKind2D::CollisionEnter, cap), 0);
    }
    // The step that brings the enter event brings no stay. Of the 15 overlapping steps, one is
    // therefore the enter and 14 are stays.
    EXPECT_EQ(enters, 1);
    EXPECT_EQ(exits, 1);
    EXPECT_EQ(trigEnters, 1);
    EXPECT_EQ(trigExits, 1);
    // Overlap while |x - 2| < 0.75: x in (1.25, 2.75) -> steps 13..27, enter at 13, exit at 28.
    EXPECT_EQ(stays, 14);
    EXPECT_FALSE(w.IsTouching(cap, trigger));
}

TEST(PhysicsEvents, CollisionNormalsPointTowardTheReceiver) {
    struct Case {
        const char* name;
        BodyType2D type;
    } cases[] = {{"dynamic on floor", BodyType2D::Dynamic}, {"kinematic on floor", BodyType2D::Kinematic}};
    for (const Case& c : cases) {
        PhysicsWorld2D w;
        ColliderId floor = w.CreateCollider({}, Box({10, 1}, kField), {{0, -0.5f}});
        // The dynamic box is dropped from half a unit above the floor and settles by itself.
        // Nothing pushes a kinematic box into contact, so it starts 0.005 deep in the floor.
        BodyId b = Body(w, c.type, {0, c.type == BodyType2D::Dynamic ? 1.0f : 0.495f});
        ColliderId box = w.CreateCollider(b, Box({1, 1}));
        int enters = 0;
        for (int i = 0; i < 90; ++i) {
            w.Step(kDt);
            enters += Count(w, ContactEventKind2D::CollisionEnter, box);
        }
        // Just one enter in 90 steps also shows that the resting contact does not flicker between
        // touching and apart.
        EXPECT_EQ(enters, 1) << c.name;
        const ContactEvent2D* mine = Find(w, ContactEventKind2D::CollisionStay, box);
        const ContactEvent2D* theirs = Find(w, ContactEventKind2D::CollisionStay, floor);
        // Both pointers are dereferenced below, so a missing event has to end the test here.
        ASSERT_TRUE(mine && theirs) << c.name;
        ASSERT_FALSE(mine->contacts.empty());
        ASSERT_FALSE(theirs->contacts.empty());
        // The one pair gives two views: the box sees normals pointing up towards itself, while the
        // floor sees them pointing down.
        for (const ContactPoint2D& p : mine->contacts) EXPECT_GT(p.normal.y, 0.99f) << c.name;
        for (const ContactPoint2D& p : theirs->contacts) EXPECT_LT(p.normal.y, -0.99f) << c.name;
        EXPECT_EQ(mine->other, floor);
        EXPECT_TRUE(w.IsTouching(box, floor));
        EXPECT_TRUE(w.IsTouchingLayers(box, 1u << kField));
        EXPECT_FALSE(w.IsTouchingLayers(box, 1u << kEnemy));
    }
}

TEST(PhysicsEvents, RemovalEndsPairsWithExitOnlyToTheActiveSide) {
    enum class Removal { Unsimulate, Disable, Destroy };
    struct Case {
        const char* name;
        Removal removal;
        bool trigger;
    } cases[] = {
        {"unsimulated resting body", Removal::Unsimulate, false},
        {"disabled resting body collider", Removal::Disable, false},
        {"destroyed resting body collider", Removal::Destroy, false},
        {"unsimulated body inside trigger", Removal::Unsimulate, true},
        {"disabled body inside trigger", Removal::Disable, true},
    };
    for (const Case& c : cases) {
        PhysicsWorld2D w;
        ColliderId floor = w.CreateCollider({}, Box({10, 1}, 0, c.trigger), {{0, -0.5f}});
        // A dynamic body would fall through the trigger version of the floor, so that case uses a
        // kinematic one. Its lower edge sits exactly on the floor's top at y = 0, which counts as
        // touching.
        BodyId b = Body(w, c.trigger ? BodyType2D::Kinematic : BodyType2D::Dynamic, {0, 0.5f});
        ColliderId box = w.CreateCollider(b, Box({1, 1}));
        for (int i = 0; i < 30; ++i) w.Step(kDt);
        ASSERT_TRUE(w.IsTouching(box, floor)) << c.name;
        if (c.removal == Removal::Unsimulate) w.SetSimulated(b, false);
        if (c.removal == Removal::Disable) w.SetEnabled(box, false);
        if (c.removal == Removal::Destroy) w.DestroyCollider(box);
        w.Step(kDt);
        auto exit = c.trigger ? ContactEventKind2D::TriggerExit : ContactEventKind2D::CollisionExit;
        // The side that was switched off or destroyed hears nothing more, while the side still
        // active is told once that the contact ended.
        EXPECT_EQ(Count(w, exit, floor), 1) << c.name;
        EXPECT_EQ(Count(w, exit, box), 0) << c.name;
        ASSERT_EQ(w.events().size(), 1u) << c.name;
        // The event still names the removed collider by its old id, even after a destroy. The id
        // works as a label there and need not be valid.
        EXPECT_EQ(w.events()[0].other, box);
        // A second step must be silent, which shows that the ended pair was dropped and is not
        // reported again.
        w.Step(kDt);
        EXPECT_TRUE(w.events().empty()) << c.name;
    }
}

TEST(PhysicsEvents, TriggerToggledEveryFrameAlternatesKinds) {
    PhysicsWorld2D w;
    ColliderId block = w.CreateCollider({}, Box({2, 2}), {{0, 0}});
    BodyId b = Body(w, BodyType2D::Kinematic, {0.5f, 0});
    ColliderId mover = w.CreateCollider(b, Box({1, 1}));
    using K = ContactEventKind2D;
    for (int i = 0; i < 6; ++i) {
        // The kind is part of a pair's key, so toggling the trigger flag ends one pair and begins
        // another in the same step. From the second round on, each side gets one exit and one
        // enter, and no stay links the two kinds.
        bool trigger = i % 2 == 0;
        w.SetTrigger(block, trigger);
        w.Step(kDt);
        K enter = trigger ? K::TriggerEnter : K::CollisionEnter;
        K exit = trigger ? K::CollisionExit : K::TriggerExit;
        for (ColliderId r : {block, mover}) {
            EXPECT_EQ(Count(w, enter, r), 1) << i;
            EXPECT_EQ(Count(w, exit, r), i == 0 ? 0 : 1) << i;
            EXPECT_EQ(Count(w, K::TriggerStay, r) + Count(w, K::CollisionStay, r), 0) << i;
        }
    }
}

// Resting trigger pairs stay without anything moving, and end or begin on a change of
// shape, layer, matrix, type or state alone.
TEST(PhysicsEvents, RestingTriggerPairsFollowChangesThatMoveNothing) {
    enum class Change {
        None, Shrink, Layer, Matrix, Static, Disable, Unsimulate, Untrigger,
        MoveZone, Teleport, Speed, Replace
    };
    struct Case {
        const char* name;
        Change change;
        bool staysAfter;
    } cases[] = {
        {"nothing changes", Change::None, true},
        {"the coin shrinks away", Change::Shrink, false},
        {"the coin changes layer", Change::Layer, false},
        {"the matrix separates the layers", Change::Matrix, false},
        {"the coin's body turns static", Change::Static, false},
        {"the coin is disabled", Change::Disable, false},
        {"the coin's body is unsimulated", Change::Unsimulate, false},
        {"the zone stops being a trigger", Change::Untrigger, true},
        {"the zone is moved away", Change::MoveZone, false},
        {"the coin's body is teleported away", Change::Teleport, false},
        {"the coin's body is sped out by the step", Change::Speed, false},
        {"the coin is replaced by one far away in its slot", Change::Replace, false},
    };
    using K = ContactEventKind2D;
    for (const Case& c : cases) {
        PhysicsWorld2D w;
        ColliderId zone = w.CreateCollider({}, Box({4, 4}, 3, true), {{0, 0}});
        BodyId b = Body(w, BodyType2D::Kinematic, {0.5f, 0});
        ColliderId coin = w.CreateCollider(b, Box({1, 1}, 3, true));
        for (int i = 0; i < 5; ++i) {
            w.Step(kDt);
            // The first step gives the enter and the next four give stays although nothing moves,
            // so the pair is known to be at rest before the change is made.
            EXPECT_EQ(Count(w, i == 0 ? K::TriggerEnter : K::TriggerStay, coin), 1) << c.name << " " << i;
        }
        switch (c.change) {
        case Change::None: break;
        case Change::Shrink: {
            ColliderDef2D far = Box({0.2f, 0.2f}, 3, true);
            // The offset puts the coin at x = 5.5, while the zone ends at x = 2. The body stays
            // where it was, so the pair has to end because of the shape change alone.
            far.offset = {5, 0};
            ASSERT_TRUE(w.SetShape(coin, far));
            break;
        }
        // Changing the layer would not separate them by itself, as layers collide by default. The
        // pair of layers 3 and 4 is switched off as well.
        case Change::Layer: w.SetLayer(coin, 4); w.SetLayerCollision(3, 4, false); break;
        case Change::Matrix: w.SetLayerCollision(3, 3, false); break;
        // The zone is already static, and two static colliders do not form a pair.
        case Change::Static: w.SetBodyType(b, BodyType2D::Static); break;
        case Change::Disable: w.SetEnabled(coin, false); break;
        case Change::Unsimulate: w.SetSimulated(b, false); break;
        // The coin is a trigger too, so the pair remains a trigger pair after the zone turns
        // solid.
        case Change::Untrigger: w.SetTrigger(zone, false); break;
        case Change::MoveZone: ASSERT_TRUE(w.SetColliderPose(zone, {{10, 0}})); break;
        case Change::Teleport: w.SetPose(b, {{10, 0}}); break;
        case Change::Speed:  // 2 units a step: touching the edge after one, out after two
            // The coin covers x from 0 to 1. After one step it covers 2 to 3 and touches the
            // zone's edge, and the shared step below takes it to 4 to 5, so the exit falls in the
            // step being checked.
            w.SetVelocity(b, {120, 0});
            w.Step(kDt);
            break;
        case Change::Replace: {
            w.DestroyCollider(coin);
            ColliderDef2D far = Box({1, 1}, 3, true);
            far.offset = {10, 0};
            // The check on the index makes sure the slot really is reused. A pair kept by index
            // alone would pass to the new collider, which sits at x = 10.5, far outside the zone.
            ASSERT_EQ(w.CreateCollider(b, far).index, coin.index);
            break;
        }
        }
        w.Step(kDt);
        EXPECT_EQ(Count(w, K::TriggerStay, coin), c.staysAfter ? 1 : 0) << c.name;
        // The exit is counted on the zone because it stays active in every case, while a disabled
        // or unsimulated coin receives none.
        EXPECT_EQ(Count(w, K::TriggerExit, zone), c.staysAfter ? 0 : 1) << c.name;
        w.Step(kDt);
        EXPECT_EQ(w.IsTouching(coin, zone), c.staysAfter) << c.name;
        if (c.change == Change::Matrix) {  // joined again: a new enter with nothing moved
            w.SetLayerCollision(3, 3, true);
            w.Step(kDt);
            EXPECT_EQ(Count(w, K::TriggerEnter, coin), 1) << c.name;
        }
    }
}

// A kinematic body resting on a floor keeps its pair and points while nothing moves, and
// follows a change of the floor or of a collider coming near, though the body itself stays.
TEST(PhysicsEvents, RestingKinematicContactsFollowChangesAroundThem) {
    enum class Change { None, MoveFloor, Narrow, Disable, Untrigger, Matrix, Destroy, NewBlock, KinematicNear };
    struct Case {
        const char* name;
        Change change;
        bool floorStays;
        bool newPair;  // a pair with a collider other than the floor begins
    } cases[] = {
        {"nothing changes", Change::None, true, false},
        {"the floor is moved away", Change::MoveFloor, false, false},
        {"the floor narrows under the box", Change::Narrow, true, false},
        {"the floor is disabled", Change::Disable, false, false},
        {"the floor turns into a trigger", Change::Untrigger, false, false},
        {"the matrix separates the floor's layer", Change::Matrix, false, false},
        {"the floor is destroyed", Change::Destroy, false, false},
        {"a block is made against the box", Change::NewBlock, true, true},
        {"another kinematic body is moved against it", Change::KinematicNear, true, true},
    };
    using K = ContactEventKind2D;
    for (const Case& c : cases) {
        PhysicsWorld2D w;
        ColliderId floor = w.CreateCollider({}, Box({10, 1}, kField), {{0, -0.5f}});
        BodyId b = Body(w, BodyType2D::Kinematic, {0, 0.495f});
        ColliderId box = w.CreateCollider(b, Box({1, 1}));
        BodyId far = Body(w, BodyType2D::Kinematic, {20, 5});
        // Starts far away at (20, 5), so it has no part in the resting pair until the last case
        // brings it next to the box.
        ColliderId other = w.CreateCollider(far, Box({1, 1}));
        std::vector<ContactPoint2D> points;
        for (int i = 0; i < 5; ++i) {
            w.Step(kDt);
            const ContactEvent2D* e = Find(w, i == 0 ? K::CollisionEnter : K::CollisionStay, box);
            ASSERT_TRUE(e != nullptr) << c.name << " " << i;
            ASSERT_EQ(e->other, floor) << c.name;
            if (i > 0) {
                ASSERT_EQ(e->contacts.size(), points.size()) << c.name;
                // Points and normals are compared for equality, without a tolerance. A step in
                // which nothing moved has to give the same contact points as the one before.
                for (size_t p = 0; p < points.size(); ++p) {
                    EXPECT_EQ(e->contacts[p].point, points[p].point) << c.name;
                    EXPECT_EQ(e->contacts[p].normal, points[p].normal) << c.name;
                }
            }
            // The points are copied because the next step rebuilds the event that holds them.
            points = e->contacts;
        }
        // A face lying on a face gives two contact points, one at each end of the shared stretch.
        ASSERT_EQ(points.size(), 2u) << c.name;
        switch (c.change) {
        case Change::None: break;
        case Change::MoveFloor: w.SetColliderPose(floor, {{0, -10}}); break;
        case Change::Narrow: ASSERT_TRUE(w.SetShape(floor, Box({0.5f, 1}))); break;
        case Change::Disable: w.SetEnabled(floor, false); break;
        case Change::Untrigger: w.SetTrigger(floor, true); break;
        // The box was made on the default layer 0, so this is the matrix entry that separates it
        // from the floor.
        case Change::Matrix: w.SetLayerCollision(0, kField, false); break;
        case Change::Destroy: w.DestroyCollider(floor); break;
        // The block's left face is at 0.495 and the box's right face at 0.5, so they overlap by
        // 0.005. The box has not moved, and its new pair has to come from the block's arrival.
        case Change::NewBlock: w.CreateCollider({}, Box({1, 1}), {{0.995f, 0.495f}}); break;
        // The mirror image of the block: this body's right face ends at -0.495, against the box's
        // left face at -0.5.
        case Change::KinematicNear: w.SetPose(far, {{-0.995f, 0.495f}}); break;
        }
        w.Step(kDt);
        EXPECT_EQ(Count(w, K::CollisionExit, box), c.floorStays ? 0 : 1) << c.name;
        const ContactEvent2D* stay = Find(w, K::CollisionStay, box);
        ASSERT_EQ(stay != nullptr, c.floorStays) << c.name;
        if (stay != nullptr) {
            EXPECT_EQ(stay->other, floor) << c.name;
            float reach = 0.0f;
            for (const ContactPoint2D& p : stay->contacts) reach = std::max(reach, std::fabs(p.point.x));
            // The outermost contact lies at the edge of the narrower shape: 0.5 for the box on the
            // wide floor, and 0.25 once the floor is 0.5 wide. Points carried over from before the
            // change would still give 0.5.
            EXPECT_NEAR(reach, c.change == Change::Narrow ? 0.25f : 0.5f, 0.02f) << c.name;
        }
        EXPECT_EQ(Count(w, K::CollisionEnter, box), c.newPair ? 1 : 0) << c.name;
        if (c.change == Change::KinematicNear) {
            const ContactEvent2D* e = Find(w, K::CollisionEnter, box);
            ASSERT_TRUE(e != nullptr);
            EXPECT_EQ(e->other, other);
        }
    }
}

TEST(PhysicsEvents, LayerMatrixSeparatesLayers) {
    PhysicsWorld2D w;
    w.SetLayerCollision(kField, kEnemy, false);
    // The entry was set as field and enemy but is read in the opposite order, so the matrix has to
    // be symmetric.
    EXPECT_FALSE(w.GetLayerCollision(kEnemy, kField));
    EXPECT_TRUE(w.GetLayerCollision(kEnemy, kEnemy));
    w.CreateCollider({}, Box({10, 1}, kField), {{0, -0.5f}});
    BodyId b = Body(w, BodyType2D::Dynamic, {0, 1});
    ColliderId c = w.CreateCollider(b, Box({1, 1}, kEnemy));
    // One second of free fall covers about 4.9 units, far more than the 2 needed to take the box
    // from y = 1 past the limit of -1.
    for (int i = 0; i < 60; ++i) w.Step(kDt);
    EXPECT_LT(w.pose(b).position.y, -1.0f);  // fell through
    EXPECT_TRUE(w.events().empty());
    (void)c;
}

// --- bodies --------------------------------------------------------------------------------------

TEST(PhysicsBodies, FallRestImpulseGravityScaleAndDrag) {
    PhysicsWorld2D w;
    w.CreateCollider({}, Box({20, 1}), {{0, -0.5f}});
    BodyId falling = Body(w, BodyType2D::Dynamic, {0, 3});
    w.CreateCollider(falling, Box({1, 1}));
    BodyId floating = Body(w, BodyType2D::Dynamic, {5, 3});
    w.CreateCollider(floating, Box({1, 1}));
    w.SetGravityScale(floating, 0.0f);
    // Set after the collider was made, so it replaces the mass derived from density. The impulse
    // of 4 below then gives exactly 4 / 2 = 2 units per second, at once and without a step.
    w.SetMass(floating, 2.0f);
    EXPECT_NEAR(w.mass(floating), 2.0f, 1e-5f);
    w.ApplyImpulse(floating, {4, 0});
    EXPECT_NEAR(w.velocity(floating).x, 2.0f, 1e-5f);  // J / m
    BodyId dragged = Body(w, BodyType2D::Dynamic, {-5, 3});
    w.CreateCollider(dragged, Box({1, 1}));
    w.SetGravityScale(dragged, 0.0f);
    w.SetLinearDrag(dragged, 2.0f);
    w.SetVelocity(dragged, {2, 0});

    // Two seconds in all. The floating body drifts 2 * 2 = 4 units to x = 9, and the dragged one
    // slows from 2 to about 0.04, inside the loose bounds checked below.
    for (int i = 0; i < 120; ++i) w.Step(kDt);
    EXPECT_NEAR(w.pose(falling).position.y, 0.5f, 0.03f);  // rests on the floor
    EXPECT_NEAR(w.velocity(falling).y, 0.0f, 1e-3f);
    EXPECT_NEAR(w.pose(floating).position.y, 3.0f, 1e-5f);
    EXPECT_NEAR(w.pose(floating).position.x, 5.0f + 2.0f * 2.0f, 1e-3f);
    EXPECT_LT(w.velocity(dragged).x, 0.5f);
    EXPECT_GT(w.velocity(dragged).x, 0.0f);
    EXPECT_NEAR(w.gravity().y, -9.81f, 1e-6f);
}

TEST(PhysicsBodies, ConstraintsTypesAndMovePosition) {
    PhysicsWorld2D w;
    BodyId frozen = Body(w, BodyType2D::Dynamic, {0, 5});
    w.CreateCollider(frozen, Box({1, 1}));
    w.SetConstraints(frozen, BodyConstraints2D::FreezeAll);
    BodyId column = Body(w, BodyType2D::Dynamic, {3, 5});
    w.CreateCollider(column, Box({1, 1}));
    w.SetConstraints(column, BodyConstraints2D::FreezeXAndRotation);
    // The impulse and the torque act on the two frozen directions, so they must leave no trace,
    // while the fall along y goes on freely.
    w.ApplyImpulse(column, {5, 0});
    w.ApplyTorque(column, 10.0f);
    for (int i = 0; i < 30; ++i) w.Step(kDt);
    EXPECT_EQ(w.pose(frozen).position, Vector2(0, 5));
    EXPECT_NEAR(w.pose(column).position.x, 3.0f, 1e-3f);
    // Half a second of falling covers about 1.2 units, which takes the column from 5 to below 4.
    EXPECT_LT(w.pose(column).position.y, 4.0f);
    EXPECT_NEAR(w.pose(column).angle, 0.0f, 1e-3f);

    w.SetConstraints(frozen, BodyConstraints2D::None);
    w.Step(kDt);
    EXPECT_LT(w.velocity(frozen).y, 0.0f);  // falls again

    w.SetBodyType(frozen, BodyType2D::Kinematic);
    w.MovePosition(frozen, {2, 1});
    w.Step(kDt);
    EXPECT_EQ(w.pose(frozen).position, Vector2(2, 1));
    // The speed used to reach the target must not outlast the step, or the body would drift on
    // without a new target.
    EXPECT_EQ(w.velocity(frozen), Vector2(0, 0));
    w.SetBodyType(frozen, BodyType2D::Static);
    w.SetPose(frozen, {{4, 4}, 90.0f});
    EXPECT_EQ(w.pose(frozen).position, Vector2(4, 4));
    EXPECT_NEAR(w.pose(frozen).angle, 90.0f, 1e-4f);
    w.SetAngularVelocity(column, 0.0f);
    // The rotation freeze has to be lifted first, so that the angular velocity set next can take
    // hold.
    w.SetConstraints(column, BodyConstraints2D::None);
    w.SetAngularVelocity(column, 90.0f);
    EXPECT_NEAR(w.angularVelocity(column), 90.0f, 1e-3f);
}

// Mixes the raw bits of each position and angle into one number by xor and multiply, with unsigned
// overflow wrapping. A difference in the last bit of one float is meant to show, which a
// comparison with a tolerance would hide. The order of the bodies matters, so both runs must list
// them alike.
uint64_t HashPoses(const PhysicsWorld2D& w, const std::vector<BodyId>& bodies) {
    uint64_t h = 1469598103934665603ull;
    for (BodyId b : bodies) {
        Pose2D p = w.pose(b);
        float v[3] = {p.position.x, p.position.y, p.angle};
        uint32_t bits[3];
        // Copying the bytes reads a float's bit pattern without breaking the aliasing rules.
        std::memcpy(bits, v, sizeof v);
        for (uint32_t x : bits) h = (h ^ x) * 1099511628211ull;
    }
    return h;
}

uint64_t RunPile() {
    PhysicsWorld2D w;
    w.CreateCollider({}, Box({20, 1}), {{0, -0.5f}});
    std::vector<BodyId> bodies;
    for (int i = 0; i < 12; ++i) {
        // Four columns at x = -1.5, -0.6, 0.3 and 1.2, with each body 1.1 higher than the last.
        // The bodies land on one another and make many contacts, where a difference in solving
        // order would show.
        BodyId b = Body(w, BodyType2D::Dynamic, {(i % 4) * 0.9f - 1.5f, 1.0f + i * 1.1f});
        ColliderDef2D d = i % 3 == 0 ? Capsule({0.6f, 1.2f}) : Box({0.8f, 0.8f});
        w.CreateCollider(b, d);
        w.SetAngularVelocity(b, i * 10.0f);
        bodies.push_back(b);
    }
    for (int i = 0; i < 600; ++i) {
        w.Step(kDt);
        w.Raycast({-5, 0.5f}, {1, 0}, INFINITY);  // queries must not disturb the simulation
    }
    // Ten seconds have passed by now, and the pile must have come to rest instead of trembling or
    // sliding on.
    for (BodyId b : bodies) EXPECT_LT(w.velocity(b).magnitude(), 0.05f);
    return HashPoses(w, bodies);
}

// The two runs use separate worlds in one process, so equal hashes also mean that no state leaks
// from one world into the next.
TEST(PhysicsBodies, SameInputsSameResults) { EXPECT_EQ(RunPile(), RunPile()); }

// A force or torque acts on the step after it is applied and on no later one.
TEST(PhysicsBodies, ForcesLastOneStep) {
    enum class Push { Force, ForceAtCenter, Torque };
    struct Case {
        const char* name;
        Push push;
        bool zeroStepFirst;  // a step of no time in between keeps the force for the next one
    } cases[] = {
        {"force", Push::Force, false},
        {"force at the center", Push::ForceAtCenter, false},
        {"torque", Push::Torque, false},
        {"force across a zero step", Push::Force, true},
    };
    for (const Case& c : cases) {
        PhysicsWorld2D w;
        // With gravity and both drags at zero, nothing but the push can change the speed, which
        // allows the exact comparison at the end.
        w.SetGravity({0, 0});
        BodyId b = Body(w, BodyType2D::Dynamic, {0, 0});
        w.CreateCollider(b, Box({1, 1}));
        w.SetLinearDrag(b, 0.0f);
        w.SetAngularDrag(b, 0.0f);
        auto speed = [&] { return c.push == Push::Torque ? w.angularVelocity(b) : w.velocity(b).x; };
        if (c.push == Push::Force) w.ApplyForce(b, {60, 0});
        if (c.push == Push::ForceAtCenter) w.ApplyForceAtPoint(b, {60, 0}, {0, 0});
        if (c.push == Push::Torque) w.ApplyTorque(b, 60);
        // A step of no time cannot turn a force into speed. If it cleared the force all the same,
        // the push would be lost before the real step.
        if (c.zeroStepFirst) w.Step(0.0f);
        w.Step(kDt);
        const float after = speed();
        EXPECT_GT(after, 0.1f) << c.name;
        for (int i = 0; i < 3; ++i) w.Step(kDt);
        // Had the force remained after its step, three more steps would have raised the speed
        // further.
        EXPECT_EQ(speed(), after) << c.name;
    }
}

TEST(PhysicsWorld2D, FreezePositionPinsTheBodyButLetsItTurn) {
    PhysicsWorld2D w;
    BodyId wheel = Body(w, BodyType2D::Dynamic, {2, 3});
    w.CreateCollider(wheel, Box({1, 1}));
    w.SetConstraints(wheel, BodyConstraints2D::FreezePosition);
    // The push acts 0.5 below the centre, so it gives a torque of -25 and turns the body
    // clockwise. The sideways part has to be held by the pin.
    w.ApplyForceAtPoint(wheel, {-50, 0}, {2, 2.5f});  // a push at its lowest point turns it
    for (int i = 0; i < 30; ++i) w.Step(kDt);
    EXPECT_NEAR(w.pose(wheel).position.x, 2.0f, 1e-3f);
    EXPECT_NEAR(w.pose(wheel).position.y, 3.0f, 1e-3f) << "gravity does not move it either";
    EXPECT_GT(std::abs(w.angularVelocity(wheel)), 1.0f);
    w.SetAngularVelocity(wheel, -90.0f);  // its turning can be set, as the Jump wheel's top speed is
    EXPECT_NEAR(w.angularVelocity(wheel), -90.0f, 1e-3f);
    // The position freeze has to follow a teleport. If the pin stayed at (2, 3), the following
    // steps would drag the body back there.
    w.SetPose(wheel, {{5, 3}, 0.0f});  // moving it moves the pin
    for (int i = 0; i < 5; ++i) w.Step(kDt);
    EXPECT_NEAR(w.pose(wheel).position.x, 5.0f, 1e-3f);
}

}  // namespace
}  // namespace engine
