/*
 * Checks the cursor on a small hierarchy: a player object, the cursor as its child and two look
 * objects below the cursor. The fixture's tick brings the cursor to its started state, and each
 * test then drives it directly, without targets or a stage.
 */
#include "player/aim/player_cursor.h"

#include <gtest/gtest.h>

#include "engine/core/world.h"

namespace {

class PlayerCursorTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::GameObject* owner = world.CreateGameObject("Pom");
        owner->transform().SetPosition({10.0f, 2.0f, 0.0f});
        engine::GameObject* o = world.CreateGameObject("Cursor");
        o->transform().SetParent(&owner->transform(), false);
        o->transform().SetLocalPosition({3.0f, 1.0f, 0.0f});
        lockOn = world.CreateGameObject("LockOn");
        shot = world.CreateGameObject("Shot");
        lockOn->transform().SetParent(&o->transform(), false);
        shot->transform().SetParent(&o->transform(), false);
        cursor = o->AddComponent<PlayerCursor>();
        cursor->SetLooks(lockOn, shot);
        // The tick runs Start, so it has to follow SetLooks and the local position; otherwise the
        // rest would be recorded wrongly and no look would be switched.
        world.Tick();
        pom = owner;
    }
    engine::World world;
    engine::GameObject* pom = nullptr;
    engine::GameObject* lockOn = nullptr;
    engine::GameObject* shot = nullptr;
    PlayerCursor* cursor = nullptr;
};

TEST_F(PlayerCursorTest, StartsInTheShotLookAtItsRestPoint) {
    EXPECT_EQ(cursor->curType(), PlayerCursor::Type::Default);
    EXPECT_TRUE(shot->activeSelf());
    EXPECT_FALSE(lockOn->activeSelf());
    const engine::Vector3 rest = cursor->kedamaShotDefaultTrgPos();
    // Parent (10, 2) plus the local rest (3, 1) gives (13, 3).
    EXPECT_FLOAT_EQ(rest.x, 13.0f);
    EXPECT_FLOAT_EQ(rest.y, 3.0f);
}

TEST_F(PlayerCursorTest, LooksSwitchOncePerChange) {
    cursor->SetType(PlayerCursor::Type::LockOnKenobashi);
    EXPECT_TRUE(lockOn->activeSelf());
    EXPECT_FALSE(shot->activeSelf());
    // The same look again changes nothing, even after the objects were touched.
    lockOn->SetActive(false);
    // The type is unchanged, so SetType returns early and does not switch the lock-on object back
    // on.
    cursor->SetType(PlayerCursor::Type::LockOnKenobashi);
    EXPECT_FALSE(lockOn->activeSelf());
    cursor->SetType(PlayerCursor::Type::LockOnShotTarget);
    EXPECT_TRUE(shot->activeSelf());
    EXPECT_EQ(cursor->curType(), PlayerCursor::Type::LockOnShotTarget);
}

TEST_F(PlayerCursorTest, DepthFollowsTheShotDepthAndReturnsToRest) {
    cursor->SetCursorPosZFromShotPosZ(12.0f);
    engine::Vector3 p = cursor->kedamaShotActualTrgPos();
    EXPECT_FLOAT_EQ(p.x, 13.0f);
    EXPECT_FLOAT_EQ(p.y, 3.0f);
    // The offset puts the cursor at 11.49, while x and y keep their rest values.
    EXPECT_FLOAT_EQ(p.z, 12.0f - 0.51f);
    cursor->SetDefaultCursorPosZ();
    p = cursor->kedamaShotActualTrgPos();
    EXPECT_FLOAT_EQ(p.z, 0.0f);
    // The rest follows the player.
    pom->transform().SetPosition({20.0f, 2.0f, 0.0f});
    // The cursor is back at local x 3, so the parent's move to 20 carries it to 23 without another
    // call.
    EXPECT_FLOAT_EQ(cursor->kedamaShotActualTrgPos().x, 23.0f);
}

}  // namespace
