/*
 * Checks how the component singleton is found, created and released, using a new World in each of
 * those tests, and that the plain singleton keeps one instance. The component's registration is
 * static and outlives a World, so the tests release it by destroying an object or quitting.
 */
#include "foundation/singleton.h"

#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "foundation/singleton_as_component.h"

namespace {

class Placed : public SingletonAsComponent<Placed> {};
namespace inner {
// The nested namespace lets a test show that the created object's name leaves out the qualifiers.
class Made : public SingletonAsComponent<Made> {};
}  // namespace inner

struct Plain : Singleton<Plain> {
    int value = 7;
};

TEST(SingletonAsComponentTest, IsAliveFindsThePlacedInstanceWithoutCreating) {
    engine::World world;
    Placed* placed = world.CreateGameObject("P")->AddComponent<Placed>();
    EXPECT_TRUE(Placed::IsAlive());
    EXPECT_EQ(Placed::Instance(), placed);
    EXPECT_EQ(world.FindObjectsOfType<Placed>().size(), 1u);
    world.Destroy(&placed->gameObject());
    world.Tick();
}

TEST(SingletonAsComponentTest, AfterDestructionTheNextInstanceSearchesAgainAndCreates) {
    engine::World world;
    Placed* placed = world.CreateGameObject("P")->AddComponent<Placed>();
    EXPECT_EQ(Placed::Instance(), placed);
    const auto oldId = placed->instanceId();
    world.Destroy(&placed->gameObject());
    world.Tick();
    // This search finds nothing and is remembered, yet Instance() still creates, because
    // CreateInstance does not consult that flag.
    EXPECT_FALSE(Placed::IsAlive());
    Placed* fresh = Placed::Instance();
    ASSERT_NE(fresh, nullptr);
    EXPECT_NE(fresh->instanceId(), oldId);
    EXPECT_EQ(fresh->gameObject().name(), "Placed");
    world.Destroy(&fresh->gameObject());
    world.Tick();
}

TEST(SingletonAsComponentTest, TwoPlacedInstancesGiveAThirdFreshObject) {
    engine::World world;
    inner::Made* a = world.CreateGameObject("A")->AddComponent<inner::Made>();
    inner::Made* b = world.CreateGameObject("B")->AddComponent<inner::Made>();
    // Two active components make the lookup give none.
    EXPECT_FALSE(inner::Made::IsAlive());
    inner::Made* c = inner::Made::Instance();
    EXPECT_NE(c, a);
    EXPECT_NE(c, b);
    EXPECT_EQ(c->gameObject().name(), "Made");
    // Destroying a non-registered instance still releases the registration.
    world.Destroy(&a->gameObject());
    world.Tick();
    // B and the created object remain, so the new search again sees two and gives none.
    EXPECT_FALSE(inner::Made::IsAlive());
}

TEST(SingletonAsComponentTest, QuitReleases) {
    engine::World world;
    Placed* p = Placed::Instance();
    ASSERT_NE(p, nullptr);
    world.Quit();
    // Even if the search finds `p` again, its cleared `_alive` makes the answer false.
    EXPECT_FALSE(Placed::IsAlive());
}

TEST(SingletonTest, OneDefaultConstructedInstance) {
    EXPECT_EQ(Plain::Instance(), Plain::Instance());
    EXPECT_EQ(Plain::Instance()->value, 7);
}

}  // namespace
