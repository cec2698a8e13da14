/*
 * Runs the coin components in a stage fixture that records credits in got, debits in lost and the
 * sounds played. Placed coins are tested by moving the player on and off them, splashes by calling
 * the splasher and following the thrown coins until they vanish. The last tests cover the
 * launcher's clean-up and the jump parameters that the tween coins share. Checks often build on
 * earlier steps of the same test, so the order of the moves and calls matters.
 */
#include <gtest/gtest.h>

#include "engine/physics/collider_2d.h"
#include "engine/physics/rigidbody_2d.h"
#include "player/collision/player_collision.h"
#include "stage/coin/coin_splasher.h"
#include "stage/coin/item_coin.h"
#include "stage/coin/kanee_splasher.h"
#include "stage/coin/okahiki_coin.h"
#include "stage/coin/splash_kanee.h"
#include "stage/coin/splash_kanee_rigid_body.h"
#include "stage/field_marker/on_field_collision.h"
#include "tests/objects/stage_objects_fixture.h"

namespace {

using objects_test::StageObjectsTest;

std::vector<SplashKaneeRigidBody*> FlyingCoins(engine::World& world) {
    return world.FindObjectsOfType<SplashKaneeRigidBody>();  // active ones only
}

TEST_F(StageObjectsTest, APlacedCoinCreditsOnceForThePlayersBodyUntilRelocated) {
    engine::GameObject* coinObject = Place("Game/Prefab/Stage/Item/ItemCoin_Silver", {20, 1, 0});
    ASSERT_NE(coinObject, nullptr);
    auto* coin = coinObject->GetComponent<ItemCoin>();
    ASSERT_NE(coin, nullptr);

    // An attack range of the player is not its body.
    engine::GameObject* range = world->CreateGameObject("AttackRange");
    // The range sits exactly on the coin, so only its attack-range flag keeps the coin from being
    // credited.
    range->transform().SetPosition({20, 1, 0});
    range->AddComponent<engine::Rigidbody2D>()->SetBodyType(engine::BodyType2D::Kinematic);
    range->AddComponent<engine::BoxCollider2D>();
    range->AddComponent<PlayerCollision>()->SetIsAttackRange(true);
    world->Tick(3, -1.0);
    EXPECT_TRUE(got.empty());
    world->Destroy(range);

    MovePlayer({20, 1});
    // The silver prefab is worth 5, and colour number 1 picks the second sound of the effect
    // manager's table.
    EXPECT_EQ(got, std::vector<int>{5});
    EXPECT_EQ(Sounds("SE_ITM_Kanee02_Get"), 1);
    EXPECT_FALSE(coin->enabled());
    EXPECT_FALSE(coinObject->transform().Find("Model")->gameObject().activeSelf());
    EXPECT_FALSE(coinObject->transform().Find("Marukage")->gameObject().activeSelf());

    // Leaving and coming back would cause a fresh trigger entry if the coin's body were still
    // simulated.
    MovePlayer({0, 10});
    MovePlayer({20, 1});
    EXPECT_EQ(got, std::vector<int>{5}) << "its body takes no further part";

    // The player steps away before the coin is restored, so the second credit comes from a new
    // entry.
    MovePlayer({0, 10});
    coin->Relocate();
    EXPECT_TRUE(coinObject->transform().Find("Model")->gameObject().activeSelf());
    MovePlayer({20, 1});
    EXPECT_EQ(got, (std::vector<int>{5, 5}));
}

TEST_F(StageObjectsTest, ACoinSpinWrapsOnceBelow360) {
    engine::GameObject* coinObject = Place("Game/Prefab/Stage/Item/ItemCoin_Bronze", {20, 1, 0});
    auto* coin = coinObject->GetComponent<ItemCoin>();
    // Sets the angle to 0, so the two steps below add up from a known start.
    coin->Relocate();
    // The steps turn 359 and then 2 degrees: 361 passes the limit and wraps to 1.
    coin->Spin(359.0f / 180.0f);  // 180 degrees per second
    coin->Spin(2.0f / 180.0f);
    EXPECT_NEAR(coin->curRotDeg(), 1.0f, 1e-3f);
}

TEST_F(StageObjectsTest, ASplashCreditsAtOnceAndItsCoinsVanishOnTheirThirdLanding) {
    engine::GameObject* splasherObject = Place("Game/Prefab/Stage/KaneeSplasher", {50, 0, 0});
    auto* splasher = splasherObject->GetComponent<KaneeSplasher>();
    ASSERT_NE(splasher, nullptr);

    splasher->GetSplash({50, 1, 0}, 5, false);
    EXPECT_EQ(got, std::vector<int>{5}) << "one credit, before any coin lands";
    std::vector<SplashKaneeRigidBody*> coins = FlyingCoins(*world);
    ASSERT_EQ(coins.size(), 5u);

    std::vector<int> landings(coins.size(), 0);
    // -1 marks a coin not yet seen to vanish, so its landing count is stored just once.
    std::vector<int> landingsAtVanish(coins.size(), -1);
    std::vector<engine::rx::Subscription> subs;
    for (size_t i = 0; i < coins.size(); ++i) {
        // The subscriptions are kept in subs so that counting goes on until the test ends.
        subs.push_back(coins[i]->GetComponent<OnFieldCollision>()->onField().Subscribe(
            [&landings, i](engine::rx::Unit) { ++landings[i]; }));
    }
    const bool allGone = RunUntil([&] {
        for (size_t i = 0; i < coins.size(); ++i) {
            // The count is taken at the first check that finds the coin inactive, which ties the
            // vanishing to a particular landing.
            if (landingsAtVanish[i] < 0 && !coins[i]->gameObject().activeSelf()) landingsAtVanish[i] = landings[i];
        }
        return FlyingCoins(*world).empty();
    });
    ASSERT_TRUE(allGone) << "landings: " << landings[0] << " " << landings[1] << " " << landings[2] << " "
                         << landings[3] << " " << landings[4];
    for (size_t i = 0; i < coins.size(); ++i) EXPECT_EQ(landingsAtVanish[i], 3) << "coin " << i;
    EXPECT_EQ(got, std::vector<int>{5}) << "the flying coins credit nothing";
    // The coins show the bronze effect whatever the amount, so 5 coins give 5 plays of the first
    // sound.
    EXPECT_EQ(Sounds("SE_ITM_Kanee01_Get"), 5) << "each vanishing coin shows its effect";
}

TEST_F(StageObjectsTest, ALostSplashDebitsAndKnockedAwayCoinsDriftAtTheRunSpeed) {
    engine::GameObject* splasherObject = Place("Game/Prefab/Stage/KaneeSplasher", {50, 0, 0});
    auto* splasher = splasherObject->GetComponent<KaneeSplasher>();
    splasher->LostSplash({50, 1, 0}, 3, true);
    EXPECT_EQ(lost, std::vector<int>{3});
    EXPECT_TRUE(got.empty());
    std::vector<SplashKaneeRigidBody*> coins = FlyingCoins(*world);
    ASSERT_EQ(coins.size(), 3u);
    SplashKaneeRigidBody* coin = coins.front();
    EXPECT_FLOAT_EQ(coin->addMove().x, 4.0f) << "the player's run speed x the stage's ratio";
    // Fewer than 3 bounds left means the first landing has happened; the drift has then gone from
    // 4 to 4 x 0.5 = 2.
    ASSERT_TRUE(RunUntil([coin] { return coin->remainBounds() < 3; }));
    EXPECT_FLOAT_EQ(coin->addMove().x, 2.0f) << "halved by the landing";

    splasher->Splash({50, 1, 0}, 0, false);
    // The debit is reported before the amount is checked for throwing, so -2 reaches the hub
    // although no coin flies. Splash with 0 reports nothing.
    splasher->LostSplash({50, 1, 0}, -2, false);
    EXPECT_EQ(lost, (std::vector<int>{3, -2}));
    EXPECT_LE(FlyingCoins(*world).size(), 3u) << "nothing is thrown for 0 or less";

    // An enemy's coins go through the same splash, from the enemy's position.
    engine::GameObject* enemy = world->CreateGameObject("Enemy");
    enemy->transform().SetPosition({55, 1, 0});
    auto* coinSplasher = enemy->AddComponent<CoinSplasher>();
    coinSplasher->SetAmount(2);
    EXPECT_TRUE(coinSplasher->TryGetCoin(false));
    // The earlier calls went to lost or to no hub event, so the enemy's 2 is the only credit.
    EXPECT_EQ(got, std::vector<int>{2});
}

}  // namespace

namespace {

TEST_F(StageObjectsTest, ACoinLauncherWithoutATemplateIsOffAndDisablingOneTakesItsCoins) {
    engine::GameObject* bare = world->CreateGameObject("Launcher");
    auto* off = bare->AddComponent<OkahikiCoin>();
    // The launcher looks for its template in Start, so a tick must pass before it can have
    // switched itself off.
    world->Tick();
    EXPECT_FALSE(off->enabled()) << "no coin template";
    off->ShotCoin();  // nothing to launch

    engine::GameObject* o = Place("Game/Prefab/Stage/Item/OkahikiCoin", {20, 1, 0});
    auto* launcher = o->GetComponent<OkahikiCoin>();
    ASSERT_NE(launcher, nullptr);
    ASSERT_TRUE(launcher->enabled());
    launcher->ShotCoin();
    launcher->ShotCoin();
    ASSERT_EQ(launcher->modelTransform()->transform().childCount(), 2);
    launcher->SetEnabled(false);
    world->Tick();
    // Read after a tick, by which time the destroyed coins have left the model transform.
    EXPECT_EQ(launcher->modelTransform()->transform().childCount(), 0);
}

TEST_F(StageObjectsTest, TheTweenCoinsShareTheirJumpParametersUntilOneIsDestroyed) {
    engine::GameObject* a = world->CreateGameObject("CoinA");
    // The first instance loads the shared parameters; CoinB below finds them set and loads
    // nothing.
    a->AddComponent<SplashKanee>();
    const CommonEnemyFuttobiParamObj* shared = SplashKanee::commonFuttobiParam();
    ASSERT_NE(shared, nullptr);
    engine::GameObject* b = world->CreateGameObject("CoinB");
    b->AddComponent<SplashKanee>();
    EXPECT_EQ(SplashKanee::commonFuttobiParam(), shared);
    // CoinB is still alive here: the destruction of one coin is enough to drop the shared pointer.
    world->Destroy(a);
    world->Tick();
    EXPECT_EQ(SplashKanee::commonFuttobiParam(), nullptr);
    world->CreateGameObject("CoinC")->AddComponent<SplashKanee>();
    EXPECT_NE(SplashKanee::commonFuttobiParam(), nullptr) << "the next instance loads them again";
}

}  // namespace
