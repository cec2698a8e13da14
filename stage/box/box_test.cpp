/*
 * Checks the breakable and collectable stage objects by placing their prefabs in a fixture world
 * and reading back what they caused. Coin amounts collect in the fixture's list got, in order, and
 * sounds are counted by name. Two tests work through contact, moving the player onto the object,
 * away and back; the cardboard box test calls its methods directly.
 */
#include <gtest/gtest.h>

#include "engine/fx/particle_system.h"
#include "stage/box/box.h"
#include "stage/box/cardboard_box.h"
#include "stage/box/omiyage.h"
#include "tests/objects/stage_objects_fixture.h"

namespace {

using objects_test::StageObjectsTest;

TEST_F(StageObjectsTest, ABoxBreaksOnlyUnderATackleAndThrowsCopiesOfItsCoin) {
    engine::GameObject* boxObject = Place("Game/Prefab/Stage/Item/Box", {30, 0.5f, 0});
    auto* box = boxObject->GetComponent<Box>();
    ASSERT_NE(box, nullptr);
    EXPECT_FALSE(boxObject->transform().Find("BaseCoin")->gameObject().activeSelf());

    // This touch comes before tackling is set, so an empty got proves that contact alone pays
    // nothing. The move away afterwards makes the next approach a new contact.
    MovePlayer({30, 0.5f});
    EXPECT_TRUE(got.empty()) << "running into it without a tackle";
    MovePlayer({0, 10});

    player->tackling = true;
    world->Tick();
    MovePlayer({30, 0.5f});
    // One entry of 8, not eight entries of 1: the whole amount is credited in a single call,
    // before the thrown copies have landed.
    EXPECT_EQ(got, std::vector<int>{8}) << "the box's coin amount, at once";
    ASSERT_EQ(box->thrownCoins().size(), 8u);
    for (const auto& c : box->thrownCoins()) EXPECT_TRUE(c.Get() != nullptr && c.Get()->activeSelf());

    MovePlayer({0, 10});
    MovePlayer({30, 0.5f});
    EXPECT_EQ(got, std::vector<int>{8}) << "a box breaks once";

    world->Tick(120, -1.0);
    EXPECT_FALSE(boxObject->activeSelf()) << "hidden after its hop";
    for (const auto& c : box->thrownCoins()) EXPECT_FALSE(c.Get()->activeSelf());
    // Eight copies were thrown and each plays the sound once, so the count equals the coin amount.
    EXPECT_EQ(Sounds("SE_ITM_Kanee01_Get"), 8) << "each landed copy shows the bronze effect";
}

TEST_F(StageObjectsTest, ACardboardBoxSplashesItsCoinsEachTimeItIsBrokenAfterARelocation) {
    // CardboardBox::Break pays through the stage's splasher. Without one it only logs, and got
    // would stay empty.
    Place("Game/Prefab/Stage/KaneeSplasher", {50, 0, 0});
    engine::GameObject* o = Place("Game/Prefab/Stage/Item/CardboardBox", {40, 1, 0});
    auto* box = o->GetComponent<CardboardBox>();
    ASSERT_NE(box, nullptr);
    EXPECT_FALSE(box->CheckBreakable(SpecialFieldCollision::ActionType::Headbutt));
    ASSERT_TRUE(box->CheckBreakable(SpecialFieldCollision::ActionType::Tackle));
    box->Break();
    EXPECT_EQ(got, std::vector<int>{5});
    EXPECT_EQ(Sounds("SE_GMK_WallBox_Break"), 1);
    EXPECT_TRUE(box->broken());
    EXPECT_FALSE(box->CheckBreakable(SpecialFieldCollision::ActionType::Tackle));
    // Relocating makes the box whole, so the second break adds another 5 to the list.
    box->Relocate();
    box->Break();
    EXPECT_EQ(got, (std::vector<int>{5, 5}));
}

TEST_F(StageObjectsTest, ASouvenirHidesOnItsFirstTouchAndPlaysItsGetEffectOnce) {
    std::vector<std::string> ids;
    // The callback writes to ids by reference; ids is declared first and so is destroyed after the
    // subscription.
    engine::rx::Subscription sub = hub->onGetOmiyage().Subscribe([&ids](const std::string& id) { ids.push_back(id); });
    engine::GameObject* o = Place("Game/Prefab/Stage/Item/Omiyage", {60, 1, 0});
    auto* souvenir = o->GetComponent<Omiyage>();
    ASSERT_NE(souvenir, nullptr);
    auto* idle = o->transform().Find("FX_Idle_NotAcquired")->gameObject().GetComponent<engine::ParticleSystem>();
    auto* get = o->transform().Find("FX_Get_NotAcquired")->gameObject().GetComponent<engine::ParticleSystem>();
    EXPECT_FALSE(o->transform().Find("MdlRoot/Mdl_Acquired")->gameObject().activeSelf());
    EXPECT_TRUE(idle->isPlaying());

    MovePlayer({60, 1});
    EXPECT_TRUE(souvenir->hitted());
    EXPECT_FALSE(o->transform().Find("MdlRoot")->gameObject().activeSelf());
    EXPECT_FALSE(idle->isPlaying());
    EXPECT_TRUE(get->isPlaying());
    EXPECT_TRUE(ids.empty()) << "a souvenir raises no event";
    EXPECT_TRUE(manager->getOmiyageIDs().empty());

    // The get effect is stopped by hand so that, if it were playing after the next touch, only a
    // replay could explain it.
    get->Stop(true, true);
    MovePlayer({0, 10});
    MovePlayer({60, 1});
    EXPECT_FALSE(get->isPlaying()) << "a second touch plays nothing";
    EXPECT_TRUE(ids.empty());
}

}  // namespace
