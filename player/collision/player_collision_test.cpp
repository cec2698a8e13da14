/*
 * Checks the two body predicates against real colliders and then the order of the events sent for
 * a hit test. The first test builds one object per kind of collider and runs them all through
 * IsPlayerBodyCollision and CompareBodyCollision. The second wires the event targets to lambdas
 * that append to one shared log, so a single vector comparison covers which events fire, with
 * which collider and in what order.
 */
#include "player/collision/player_collision.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/world.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/rigidbody_2d.h"
#include "player/collision/player_hit_test_event.h"
#include "stage/event/game_event_dispatcher.h"

namespace {

// Stands in for the player's own body: IPlayerCollision on the body object.
class FakeBody : public engine::Component, public IPlayerCollision {
public:
    PlayerCollisionType collisionType() const override { return PlayerCollisionType::Player; }
    // False here is what lets the fake count as a body: the same interface returning true is
    // expected to fail IsPlayerBodyCollision.
    bool isAttackRange() const override { return false; }
    PomAttackType rideAtkType() const override { return PomAttackType::Accel; }
};

TEST(PlayerCollisionTest, BodyCollisionTests) {
    engine::World world;
    world.CreateScene("Stage");
    auto* body = world.CreateGameObject("Player")->AddComponent<engine::CapsuleCollider2D>();
    body->gameObject().AddComponent<FakeBody>();
    auto* discharge = world.CreateGameObject("Discharge")->AddComponent<engine::CircleCollider2D>();
    auto* dischargeInfo = discharge->gameObject().AddComponent<PlayerCollision>();
    dischargeInfo->SetCollisionType(PlayerCollisionType::Discharge);
    dischargeInfo->SetIsAttackRange(true);
    auto* rideBody = world.CreateGameObject("DogBody")->AddComponent<engine::BoxCollider2D>();
    // Only the ride attack type is set, so the attack-range flag keeps its default of false and
    // this collider still counts as a player body.
    rideBody->gameObject().AddComponent<PlayerCollision>()->SetRideAtkType(PomAttackType::Ride_Dog_Roar);
    auto* coin = world.CreateGameObject("Coin")->AddComponent<engine::CircleCollider2D>();

    struct Case {
        const char* name;
        engine::Collider2D* collider;
        // The two expectations differ only for the ride: it passes as a body, yet it is not the
        // same body as the first argument of CompareBodyCollision.
        bool isBody, isOwnBody;
    } cases[] = {
        {"the player's body", body, true, true},
        {"an attack range", discharge, false, false},
        {"a player collision that is no attack range", rideBody, true, false},
        {"an object without IPlayerCollision", coin, false, false},
        {"no collider", nullptr, false, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(IsPlayerBodyCollision(c.collider), c.isBody) << c.name;
        EXPECT_EQ(CompareBodyCollision(body, c.collider), c.isOwnBody) << c.name;
    }
    // Two null colliders are equal as pointers, so a bare comparison would give true; the expected
    // answer is false.
    EXPECT_FALSE(CompareBodyCollision(nullptr, nullptr));
    EXPECT_EQ(rideBody->GetComponent<IPlayerCollision>()->rideAtkType(), PomAttackType::Ride_Dog_Roar);
}

TEST(PlayerCollisionTest, HitTestEventsInOrder) {
    engine::World world;
    world.CreateScene("Stage");
    auto* ground = world.CreateGameObject("Ground")->AddComponent<engine::BoxCollider2D>();
    std::vector<std::string> log;
    engine::rx::Subject<engine::Collider2D*> onLanding, onHitWall;
    GameEventDispatcher hub;
    auto s1 = onLanding.AsObservable().Subscribe([&](engine::Collider2D* c) {
        // The collider is compared by pointer, so a null or different one is logged with "?" and
        // the log also proves what was passed along.
        log.push_back(c == ground ? "landing ground" : "landing ?");
    });
    auto s2 = onHitWall.AsObservable().Subscribe([&](engine::Collider2D* c) {
        log.push_back(c == ground ? "wall ground" : "wall ?");
    });
    auto s3 = hub.onBreakField().Subscribe([&](engine::rx::Unit) { log.push_back("break"); });
    PlayerHitTestEventTargets targets{[&] { log.push_back("move landing"); }, &onLanding, &onHitWall, &hub};

    FieldCollision::PlayerHitTestResult r;
    r.hitCollider = ground;
    // All three contact flags are raised, but the log below expects no ceiling entry, and no break
    // entry because onBreak stays unset.
    r.onLanding = r.onHitWall = r.onHitCeil = true;
    SendPlayerHitTestEvent(r, targets);
    EXPECT_EQ(log, (std::vector<std::string>{"move landing", "landing ground", "wall ground"}));

    log.clear();
    FieldCollision::PlayerHitTestResult broke;
    // hitCollider is left at its default, which is why the landing is logged as "landing ?"; the
    // landing stream must still fire without a collider.
    broke.onLanding = broke.onBreak = true;  // landed after breaking through: no collider
    SendPlayerHitTestEvent(broke, targets);
    EXPECT_EQ(log, (std::vector<std::string>{"move landing", "landing ?", "break"}));

    log.clear();
    FieldCollision::PlayerHitTestResult ceilOnly;
    ceilOnly.onHitCeil = true;
    SendPlayerHitTestEvent(ceilOnly, targets);
    EXPECT_TRUE(log.empty());
    // Reuses r because its landing and wall flags are set, so the call reaches the checks on the
    // empty function and the null streams.
    SendPlayerHitTestEvent(r, PlayerHitTestEventTargets{});  // nothing to raise: no crash
}

}  // namespace
