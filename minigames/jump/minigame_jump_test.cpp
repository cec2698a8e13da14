/*
 * Checks rules of the jump minigame directly, without playing its scene. The fixture points the
 * asset loader at the test assets and resets the game data that the scene manager shares
 * statically, both before and after a test, so scores and acquired targets don't leak between
 * cases. Cases about objects build a small world by hand and call the component methods
 * themselves.
 */
#include <gtest/gtest.h>

#include "app/game_main.h"
#include "engine/assets/resources.h"
#include "engine/core/world.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/rigidbody_2d.h"
#include "minigames/jump/minigame_jump_ft.h"
#include "minigames/jump/minigame_jump_pom.h"
#include "minigames/jump/minigame_jump_scene_manager.h"
#include "tests/support/game_assets.h"

namespace {

class JumpRulesTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Resources::SetAssetRoot(test_support::GameAssetRoot());
        MinigameJumpSceneManager::ResetGameData();
    }
    void TearDown() override { MinigameJumpSceneManager::ResetGameData(); }
};

TEST_F(JumpRulesTest, TheScoreStopsAtItsMaximum) {
    MinigameJumpSceneManager::GameData& data = MinigameJumpSceneManager::GetGameData();
    // 9990 plus 50 would be 10040, so the second store has to be cut to 9999.
    data.StoreScore(9990);
    data.StoreScore(50);
    EXPECT_EQ(data.score(), 9999);
}

TEST_F(JumpRulesTest, OnlyJizouAndYoichiKeepTheGameGoing) {
    // The shipped row is J, P, Y.
    MinigameJumpSceneManager::GameData& data = MinigameJumpSceneManager::GetGameData();
    EXPECT_TRUE(MinigameJumpSceneManager::IsRemainValidFitTarget(0));
    data.AcquireTargetIdx(0);
    EXPECT_TRUE(MinigameJumpSceneManager::IsRemainValidFitTarget(0)) << "the yoichi remains";
    // Slots are indexed along the row, so 0 is J, 1 is P and 2 is Y.
    data.AcquireTargetIdx(1);  // a pylon slot counts for nothing
    EXPECT_TRUE(MinigameJumpSceneManager::IsRemainValidFitTarget(0));
    data.AcquireTargetIdx(2);
    EXPECT_FALSE(MinigameJumpSceneManager::IsRemainValidFitTarget(0));
    EXPECT_FALSE(MinigameJumpSceneManager::IsRemainValidFitTarget(7)) << "a row beyond the table";
    EXPECT_EQ(MinigameJumpSceneManager::TryMax(), 3);
}

TEST_F(JumpRulesTest, TheWheelsTopSpeedFollowsItsRadius) {
    RegisterGameComponents(engine::ComponentRegistry::Main());
    engine::World world;
    engine::GameObject* obj = world.CreateGameObject("Wheel");
    obj->AddComponent<engine::Rigidbody2D>();
    // The circumference is 2 * pi * 0.5 = pi, so 10 units a second makes 10 / pi turns a second.
    obj->AddComponent<engine::CircleCollider2D>()->SetRadius(0.5f);
    auto* wheel = obj->AddComponent<MinigameJumpGuruGuruRecognizer>();
    // moveSpeedMax 10 on a wheel of radius 0.5: -(10 / pi * 360) degrees a second.
    EXPECT_NEAR(wheel->angularVelocityMax(), -1145.9f, 0.1f);
    EXPECT_FALSE(wheel->enabled()) << "disabled until play starts";
    // Forward spin is negative, so -3000 is beyond the limit of about -1145.9 and must be pulled
    // back towards zero.
    obj->GetComponent<engine::Rigidbody2D>()->SetAngularVelocity(-3000.0f);
    wheel->ApplyForce();
    EXPECT_NEAR(obj->GetComponent<engine::Rigidbody2D>()->angularVelocity(), -1145.9f, 0.1f)
        << "a faster forward spin is cut to the top speed";
}

TEST_F(JumpRulesTest, APylonsPointsPopUpWherePomSticks) {
    engine::World world;
    engine::GameObject* obj = world.CreateGameObject("Pylon");
    obj->transform().SetPosition({38.0f, 0.0f, 0.0f});
    engine::GameObject* attach = world.CreateGameObject("FitAttach");
    attach->transform().SetParent(&obj->transform(), false);
    // With the parent at x 38 and a local offset of 1.5 in y, the attach point lies at (38, 1.5,
    // 0) in the world.
    attach->transform().SetLocalPosition({0.0f, 1.5f, 0.0f});
    auto* pylon = obj->AddComponent<MiniGameJumpFTBehaviourPylon>();
    pylon->_fitAttachTarget = engine::Ref<engine::GameObject>(attach);
    pylon->PostPlacement();
    EXPECT_EQ(pylon->GetPopupScorePosition(), engine::Vector3(38.0f, 1.5f, 0.0f));
    // The camera point is the attach point shifted by (0, 0.25, -2.5).
    EXPECT_EQ(pylon->GetFitCameraPosition(), engine::Vector3(38.0f, 1.75f, -2.5f));
    EXPECT_FALSE(pylon->IsRemoveIfFit());
}

}  // namespace
