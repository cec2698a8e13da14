/*
 * Tests two contact rules: which colliders make a stage object's trigger events fire, and how a
 * ride fit is awarded or cancelled. The trigger test calls the handlers directly and counts what
 * the three streams emit. The ride test uses a real combo manager and event hub with a recording
 * ride, and its steps depend on each other because the combo count carries over from one award to
 * the next.
 */
#include <gtest/gtest.h>

#include <vector>

#include "player/fit/fit_combo_manager.h"
#include "player/ride/i_ride_fit_target.h"
#include "engine/core/world.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/rigidbody_2d.h"
#include "player/collision/player_collision.h"
#include "player/contact/player_trigger_2d_events.h"
#include "player/contact/ride_fit_contact.h"
#include "stage/event/game_event_dispatcher.h"

namespace {

// Only the player's body reaches a stage object's trigger events; the player's
// attack ranges and foreign colliders do not.
TEST(PlayerTrigger2DEventsTest, OnlyThePlayersBodyFiresTheEvents) {
    engine::World world;
    world.CreateScene("Stage");
    engine::GameObject* zone = world.CreateGameObject("Zone");
    auto* events = zone->AddComponent<PlayerTrigger2DEvents>();
    int enters = 0, stays = 0, exits = 0;
    // The bag holds the three subscriptions for the whole test, so the counters keep receiving
    // events in every case.
    engine::rx::DisposeBag subs;
    subs.Add(events->onTriggerEnter2D().Subscribe([&](engine::rx::Unit) { ++enters; }));
    subs.Add(events->onTriggerStay2D().Subscribe([&](engine::rx::Unit) { ++stays; }));
    subs.Add(events->onTriggerExit2D().Subscribe([&](engine::rx::Unit) { ++exits; }));

    struct Case {
        const char* name;
        bool hasPlayerCollision;
        bool attackRange;
        int expected;
    };
    // An object with the component but flagged as an attack range expects 0, and so does one
    // without the component; only the first case expects 1 of each event.
    const Case cases[] = {{"body", true, false, 1}, {"attack range", true, true, 0}, {"foreign", false, false, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one events component and its counters, so these are cleared to make each
        // expectation count that case alone.
        enters = stays = exits = 0;
        engine::GameObject* o = world.CreateGameObject(c.name);
        auto* col = o->AddComponent<engine::BoxCollider2D>();
        // The foreign case gets a collider but no PlayerCollision.
        if (c.hasPlayerCollision) o->AddComponent<PlayerCollision>()->SetIsAttackRange(c.attackRange);
        events->OnTriggerEnter2D(*col);
        events->OnTriggerStay2D(*col);
        events->OnTriggerExit2D(*col);
        EXPECT_EQ(enters, c.expected);
        EXPECT_EQ(stays, c.expected);
        EXPECT_EQ(exits, c.expected);
    }
}

// A ride that does nothing except record the cancel types it receives; the other overrides return
// neutral values to satisfy the interface.
class CancelRecordingRide final : public IRideFitTarget {
public:
    bool isFitAlready() const override { return false; }
    void OnFit(IRideFitPlayerController*) override {}
    RideFitNextState UpdateInput(float, const PlayerInput*) override { return RideFitNextState::RideFit; }
    RideFitNextState Move(float, bool&, FieldCollision::PlayerHitTestResult&) override {
        return RideFitNextState::RideFit;
    }
    bool overrideSystemMove() const override { return false; }
    bool overrideCamFollowPosition() const override { return false; }
    engine::Vector3 camFollowPosition() const override { return {}; }
    void Cancel(RideFitCancelType type) override { cancels.push_back(type); }
    void OnDamage(bool, const DamageEvent&) override {}
    engine::Vector2 footPos() const override { return {}; }

    std::vector<RideFitCancelType> cancels;
};

// A ride fit counts in the combo and raises its happy points through the new
// combo's rate; refused while down; cancel reaches only a present ride.
TEST(RideFitContactTest, AwardsThroughTheComboUnlessDownAndCancelsOnlyARide) {
    // One combo step: from a count of 2 the rate is 1.5, and below that the points are expected
    // unchanged.
    FitComboManager combo({{2, 1.5f}});
    GameEventDispatcher hub;
    std::vector<int> happies;
    auto sub = hub.onGetHappy().Subscribe([&](int n) { happies.push_back(n); });

    // -1 is no possible award in this test, so finding it afterwards shows that a refused call
    // leaves the output untouched.
    int awarded = -1;
    // The first argument says the player is down: the call returns false and neither the combo nor
    // the hub changes.
    EXPECT_FALSE(RideFitContact::Award(true, combo, 100, &hub, nullptr, nullptr, nullptr, &awarded));
    EXPECT_EQ(combo.curComboNum(), 0);
    EXPECT_TRUE(happies.empty());
    EXPECT_EQ(awarded, -1);

    // This fit brings the combo to 1, still below the step at 2, so 100 points stay 100.
    EXPECT_TRUE(RideFitContact::Award(false, combo, 100, &hub, nullptr, nullptr, nullptr, &awarded));
    EXPECT_EQ(awarded, 100);
    combo.AddCombo();  // a goal or shot fit in between counts in the same combo
    // The count goes from 2 to 3 before the rate is chosen, giving 100 * 1.5 = 150. The null hub
    // shows that the award is still counted and reported through the output.
    EXPECT_TRUE(RideFitContact::Award(false, combo, 100, nullptr, nullptr, nullptr, nullptr, &awarded));
    EXPECT_EQ(combo.curComboNum(), 3);
    EXPECT_EQ(awarded, 150);
    EXPECT_EQ(happies, std::vector<int>{100}) << "no hub, no event";

    // With no ride the call must simply return.
    RideFitContact::TryCancel(nullptr, RideFitCancelType::Release);
    CancelRecordingRide ride;
    RideFitContact::TryCancel(&ride, RideFitCancelType::Release);
    // Exactly one entry, so the type is passed on unchanged and Cancel is called once.
    EXPECT_EQ(ride.cancels, std::vector<RideFitCancelType>{RideFitCancelType::Release});
}

}  // namespace
