// The road_fitstreet script played by the real game: a Normal Pom with the
// starting stats runs through the gap part's bonfire and treads in the puddle
// close behind it while still blinking from the fire, and loses one heart for
// the two; the pond he jumps, the banana, the board and the floors cost none.
#include <gtest/gtest.h>

#include <vector>

#include "player/player.h"
#include "stage/gimmick/lift_down_floor.h"
#include "stage/hazard/mizutamari.h"
#include "tests/roads/road_run.h"

namespace {

constexpr long kFrameLimit = 7839;      // the script's end
constexpr float kPastThePuddle = 3.0f;  // its box reaches 1.5 to the right
constexpr float kPastTheBasin = 6.0f;   // the basin under the drop floor reaches 2 to the right

TEST(StreetRoad, TheGapPartsBonfireAndPuddleCostAStartingPomOneHeart) {
    RoadRun run("tests/golden/road_fitstreet.script", "tests/golden/fixtures/stage4_open");
    ASSERT_TRUE(run.error().empty()) << run.error();
    engine::World& world = run.world();
    int start = 0;
    int pastHazards = -1;
    int pastPart = -1;
    for (long frame = 1; frame <= kFrameLimit && pastPart < 0; ++frame) {
        world.Tick();
        const std::vector<Player*> players = world.FindObjectsOfType<Player>();
        const std::vector<Mizutamari*> puddles = world.FindObjectsOfType<Mizutamari>();
        const std::vector<DropFloor*> drops = world.FindObjectsOfType<DropFloor>();
        if (players.empty() || puddles.empty() || drops.empty()) continue;
        const Player& pom = *players.front();
        if (start == 0) start = pom.life();
        const float x = pom.transform().position().x;
        if (pastHazards < 0 && x > puddles.front()->transform().position().x + kPastThePuddle) pastHazards = pom.life();
        if (pastHazards >= 0 && x > drops.front()->transform().position().x + kPastTheBasin) pastPart = pom.life();
    }
    ASSERT_GE(pastPart, 0) << "Pom never ran past the gap part";
    EXPECT_GE(start, 2) << "a starting Pom has more than one heart";
    EXPECT_EQ(pastHazards, start - 1);
    EXPECT_EQ(pastPart, start - 1);
}

}  // namespace
