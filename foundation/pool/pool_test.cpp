/*
 * Exercises the rent-and-return pool behind PoolableComponent, the slot array of Nu::Pool and the
 * small scene components inside an engine::World. Tests call Tick where they need components
 * started or destroyed objects removed, since neither happens at the call itself. The PoolableTest
 * cases share a fixture with an inactive Fish template and a Thrower object that owns the pool,
 * while the other tests build their own world. Counters in Fish record which hooks ran, which
 * tells a first wake-up from a later rent.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/assets/object_template.h"
#include "engine/core/component_registry.h"
#include "engine/core/log.h"
#include "engine/core/serialization.h"
#include "engine/core/world.h"
#include "engine/fx/particle_system.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/physics_components_registry.h"
#include "engine/physics/rigidbody_2d.h"
#include "foundation/pool/active_chain_behaviour.h"
#include "foundation/pool/anim_sprite_change.h"
#include "foundation/pool/effect_terminator.h"
#include "foundation/pool/game_object_active_control.h"
#include "foundation/pool/nu_pool.h"
#include "foundation/pool/pool_registration.h"
#include "foundation/pool/poolable.h"

namespace {

// Counts its lifecycle and rent hooks for the tests to compare. Only serial goes through the
// archive; the counters are plain runtime state.
class Fish : public PoolableBehaviour {
public:
    // 0 means not numbered yet; the fixture's Rent sets it on the first rent.
    int serial = 0;  // which copy this is
    int rents = 0;
    int returns = 0;
    int creates = 0;
    int enables = 0;
    int disables = 0;
    void Serialize(engine::Archive& ar) { ar("serial", serial); }
    void OnCreate() override { ++creates; }
    void OnEnable() override { ++enables; }
    void OnDisable() override { ++disables; }

protected:
    void OnRent() override { ++rents; }
    void OnReturn() override { ++returns; }
};

class PoolableTest : public ::testing::Test {
protected:
    PoolableTest() {
        RegisterPoolComponents(engine::ComponentRegistry::Main());
        engine::ComponentRegistry::Main().Register<Fish>("PoolTest.Fish");
        engine::GameObject* prefabObject = world.CreateGameObject("Fish");
        // Deactivated before Fish is added, so the template itself is not woken; a later test
        // expects its creates to be 0.
        prefabObject->SetActive(false);
        prefab = prefabObject->AddComponent<Fish>();
        owner = world.CreateGameObject("Thrower");
        owner->transform().SetPosition({5, 0, 0});
        pool = owner->AddComponent<PoolableComponent>();
        pool->SetPrefabBehaviour(prefab);
    }

    // Numbers a copy the first time it is handed out and leaves a reused one alone, so the second
    // copy made keeps serial 2 through later rents. A null result is passed on.
    Fish* Rent() {
        Fish* f = pool->Rent<Fish>();
        if (f != nullptr && f->serial == 0) f->serial = ++made;
        return f;
    }

    engine::World world;
    Fish* prefab = nullptr;
    engine::GameObject* owner = nullptr;
    PoolableComponent* pool = nullptr;
    int made = 0;
};

// The pool is made during the first Tick, not when the component is added, so the same call gives
// null before it and a copy after it.
TEST_F(PoolableTest, RentBeforeThePoolExistsGivesNone) {
    EXPECT_EQ(pool->Rent<Fish>(), nullptr);
    world.Tick();
    EXPECT_NE(pool->Rent<Fish>(), nullptr);
}

// Waiting copies form a queue: b is returned before a, so b comes out first although a was made
// first. With both out again the queue is empty, and the next rent makes the fourth copy.
TEST_F(PoolableTest, ReturnedCopiesComeBackOldestFirst) {
    world.Tick();
    Fish* a = Rent();
    Fish* b = Rent();
    Fish* c = Rent();
    ASSERT_TRUE(a && b && c);
    EXPECT_TRUE(b->gameObject().activeSelf());
    EXPECT_EQ(b->gameObject().transform().parent(), &owner->transform());
    EXPECT_EQ(b->poolableComponent(), pool);
    b->Return();
    a->Return();
    EXPECT_FALSE(b->gameObject().activeSelf());
    EXPECT_FALSE(b->isRented());
    EXPECT_EQ(pool->pool()->count(), 2u);
    Fish* again = Rent();
    EXPECT_EQ(again, b);
    EXPECT_EQ(again->serial, 2);
    EXPECT_EQ(again->rents, 2);
    EXPECT_TRUE(again->gameObject().activeSelf());
    EXPECT_EQ(Rent(), a);
    EXPECT_EQ(Rent()->serial, 4);  // queue empty: a new copy
}

// Copies made ahead are counted apart from returned ones, so after the Tick prewarmedCount is 3
// while count is 0. A rent takes a returned copy first, then one made ahead, and only then makes a
// new one: the child count stays 3 with three copies out and becomes 4 on the next rent.
TEST_F(PoolableTest, CopiesMadeAheadStandInForNewCopiesOnly) {
    // Set before the first Tick, because that is when the pool starts and makes these copies.
    pool->SetPrewarmCount(3);
    world.Tick();
    ASSERT_EQ(pool->pool()->prewarmedCount(), 3u);
    EXPECT_EQ(pool->pool()->count(), 0u);
    EXPECT_EQ(owner->transform().childCount(), 3);
    const engine::Transform* first = owner->transform().GetChild(0);
    EXPECT_FALSE(first->gameObject().activeSelf());
    Fish* a = Rent();
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(&a->transform(), first);  // in the order made
    a->Return();
    EXPECT_EQ(Rent(), a);  // a returned copy still comes first, as without copies made ahead
    Fish* b = Rent();
    Fish* c = Rent();
    ASSERT_TRUE(b && c);
    EXPECT_EQ(pool->pool()->prewarmedCount(), 0u);
    EXPECT_EQ(owner->transform().childCount(), 3);
    ASSERT_NE(Rent(), nullptr);  // all out: a new copy
    EXPECT_EQ(owner->transform().childCount(), 4);
}

// Woken once while the pool starts, a copy made ahead creates nothing on its first
// rent: that rent only enables it, as any later rent does. Its physics stays out of
// the physics world until the rent, and stays enabled.
TEST_F(PoolableTest, CopiesMadeAheadAreWokenOnceWhenThePoolStarts) {
    engine::RegisterPhysicsComponents(engine::ComponentRegistry::Main());
    prefab->gameObject().AddComponent<engine::Rigidbody2D>();
    prefab->gameObject().AddComponent<engine::CircleCollider2D>();
    pool->SetPrewarmCount(2);
    world.Tick();
    ASSERT_EQ(owner->transform().childCount(), 2);
    auto* ahead = owner->transform().GetChild(0)->gameObject().GetComponent<Fish>();
    ASSERT_NE(ahead, nullptr);
    EXPECT_FALSE(ahead->gameObject().activeSelf());
    EXPECT_EQ(ahead->creates, 1);
    EXPECT_EQ(ahead->enables, 1);
    // One enable matched by one disable shows the copy was switched on and off again; rents at 0
    // shows that this did not count as a rent.
    EXPECT_EQ(ahead->disables, 1);
    EXPECT_EQ(ahead->rents, 0);
    EXPECT_EQ(prefab->creates, 0) << "the template stays asleep";
    auto* body = ahead->gameObject().GetComponent<engine::Rigidbody2D>();
    auto* collider = ahead->gameObject().GetComponent<engine::CircleCollider2D>();
    ASSERT_TRUE(body != nullptr && collider != nullptr);
    EXPECT_TRUE(body->enabled());
    EXPECT_TRUE(collider->enabled());
    EXPECT_FALSE(collider->inWorld()) << "no collider made before the rent";

    Fish* a = Rent();
    ASSERT_EQ(a, ahead);
    EXPECT_TRUE(collider->inWorld());
    EXPECT_EQ(a->creates, 1);
    // The first enable came from the start of the pool, the second from this rent.
    EXPECT_EQ(a->enables, 2);
    EXPECT_EQ(a->rents, 1);
    a->Return();
    EXPECT_EQ(a->disables, 2);

    EXPECT_EQ(Rent(), a);
    Rent();
    Fish* fresh = Rent();  // all made ahead are out: a new copy, woken by its rent
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(fresh->creates, 1);
    EXPECT_EQ(fresh->enables, 1);
    EXPECT_EQ(fresh->disables, 0);
}

TEST_F(PoolableTest, CopiesMadeAheadGoWithThePool) {
    pool->SetPrewarmCount(2);
    world.Tick();
    Fish* out = Rent();
    ASSERT_NE(out, nullptr);
    // The rent took child 0, so child 1 is still waiting. A Ref is needed because it is read after
    // the object is destroyed, when Get gives null.
    engine::Ref<engine::GameObject> waiting(&owner->transform().GetChild(1)->gameObject());
    // Destroys only the component; the owner lives on, so its children can still be counted.
    world.Destroy(pool);
    world.Tick();
    EXPECT_EQ(waiting.Get(), nullptr);
    EXPECT_EQ(owner->transform().childCount(), 1);  // the rented copy stays
}

// A count of -3 is treated as none, and the pool still makes copies on demand.
TEST_F(PoolableTest, ANegativePrewarmCountIsReportedAndMakesNone) {
    engine::ScopedLogCapture log;
    pool->SetPrewarmCount(-3);
    world.Tick();
    EXPECT_EQ(pool->pool()->prewarmedCount(), 0u);
    EXPECT_TRUE(log.Contains("_prewarmCount"));
    EXPECT_NE(Rent(), nullptr);
}

// The template was never rented, so it must not join the queue, where a later Rent could hand it
// out as a copy.
TEST_F(PoolableTest, ReturnOfAnUnrentedObjectOnlyRunsOnReturn) {
    world.Tick();
    prefab->Return();
    EXPECT_EQ(prefab->returns, 1);
    EXPECT_EQ(pool->pool()->count(), 0u);
}

TEST_F(PoolableTest, ReturningToADisposedPoolDestroysTheCopyQuietly) {
    world.Tick();
    Fish* waiting = Rent();
    Fish* out = Rent();
    out->gameObject().transform().SetParent(nullptr);  // taken out of the pool's object
    waiting->Return();
    engine::Ref<Fish> waitingRef(waiting), outRef(out);

    // Capturing starts before the destruction, so lines from both the end of the pool and the late
    // Return would be seen.
    engine::ScopedLogCapture log;
    world.Destroy(owner);
    world.Tick();
    EXPECT_EQ(waitingRef.Get(), nullptr);  // waiting copies go with the pool
    ASSERT_NE(outRef.Get(), nullptr);      // rented ones stay
    out->Return();
    // The counter can still be read here because the copy is only removed in the next Tick.
    EXPECT_EQ(out->returns, 1);
    world.Tick();
    EXPECT_EQ(outRef.Get(), nullptr);
    EXPECT_TRUE(log.lines().empty());
}

// Here the component lives on and only its pool is disposed. A returned copy is still destroyed,
// and Rent gives null even after another Tick.
TEST_F(PoolableTest, ReturningToADisposedPoolOfALiveComponentDestroysTheCopy) {
    world.Tick();
    Fish* f = Rent();
    engine::Ref<Fish> ref(f);
    pool->pool()->Dispose();
    f->Return();
    world.Tick();
    EXPECT_EQ(ref.Get(), nullptr);
    EXPECT_EQ(pool->Rent<Fish>(), nullptr);
}

// Each call builds a separate template with the same content, which lets a test tell identity from
// equality.
engine::ObjectTemplate SparkTemplate() {
    return engine::ObjectTemplate::FromJson(engine::Json::parse(R"({"name": "Spark"})"), "test Spark");
}

// Before Init there are no slots, so GetInstance gives null. After Init(3), three calls use up the
// slots in order and a fourth gives null. Deactivating b is all it takes to make it available
// again, here under another parent.
TEST(NuPoolTest, HandsOutInactiveCopiesUntilAllAreActive) {
    engine::World world;
    const engine::ObjectTemplate spark = SparkTemplate();
    auto* pool = world.CreateGameObject("Pools")->AddComponent<Nu::Pool>();
    EXPECT_FALSE(pool->isInit());
    EXPECT_EQ(pool->GetInstance(), nullptr);
    pool->SetPrefab(&spark);
    pool->Init(3);
    ASSERT_TRUE(pool->isInit());
    ASSERT_EQ(pool->pooledObjs().size(), 3u);
    for (const auto& o : pool->pooledObjs()) EXPECT_FALSE(o.Get()->activeSelf());

    auto* a = pool->GetInstance();
    auto* b = pool->GetInstance();
    auto* c = pool->GetInstance();
    ASSERT_TRUE(a && b && c);
    EXPECT_EQ(a, pool->pooledObjs()[0].Get());
    EXPECT_EQ(pool->GetInstance(), nullptr);

    engine::GameObject* newParent = world.CreateGameObject("Elsewhere");
    b->SetActive(false);  // the user returns it
    EXPECT_EQ(pool->GetInstance(&newParent->transform()), b);
    EXPECT_TRUE(b->activeSelf());
    EXPECT_EQ(b->transform().parent(), &newParent->transform());

    engine::Ref<engine::GameObject> ref(a);
    pool->Term();
    world.Tick();
    EXPECT_FALSE(pool->isInit());
    EXPECT_EQ(ref.Get(), nullptr);
}

// spark and smoke have equal content but are told apart by address. The pool for smoke is found on
// a scene object, so no third pool is made and the count stays 2.
TEST(NuPoolTest, GetObjectPoolFindsOrMakesThePoolOfATemplate) {
    engine::World world;
    const engine::ObjectTemplate spark = SparkTemplate();
    const engine::ObjectTemplate smoke = SparkTemplate();
    Nu::Pool* p1 = Nu::Pool::GetObjectPool(&spark);
    ASSERT_NE(p1, nullptr);
    EXPECT_EQ(p1->gameObject().name(), "ObjectPool");
    EXPECT_EQ(Nu::Pool::GetObjectPool(&spark), p1);

    auto* scenePool = world.CreateGameObject("Effects")->AddComponent<Nu::Pool>();
    scenePool->SetPrefab(&smoke);
    EXPECT_EQ(Nu::Pool::GetObjectPool(&smoke), scenePool);
    EXPECT_EQ(world.FindObjectsOfType<Nu::Pool>().size(), 2u);

    // The holder forgets itself when its last pool goes.
    p1->Init(2);
    engine::Ref<engine::GameObject> copy = p1->pooledObjs()[0];
    world.Destroy(&p1->gameObject());
    world.Tick();
    EXPECT_EQ(Nu::Pool::holder(), nullptr);
    EXPECT_EQ(copy.Get(), nullptr);
    Nu::Pool* p2 = Nu::Pool::GetObjectPool(&spark);
    ASSERT_NE(p2, nullptr);
    // p1 had been initialised, so an uninitialised result shows that this is a new pool.
    EXPECT_FALSE(p2->isInit());
}

// Empty lists no systems and so ends in its first Update. Burst does not loop, and its duration
// and lifetime are both 0.05, so it is still alive after one Tick and has died within the ten
// frames that follow.
TEST(SceneComponentsTest, EffectTerminatorEndsTheObjectOnceItsSystemsDie) {
    engine::World world;
    auto* empty = world.CreateGameObject("Empty")->AddComponent<EffectTerminator>();
    empty->SetMode(EffectTerminator::Mode::DESTROY);
    engine::Ref<engine::GameObject> emptyRef(&empty->gameObject());

    engine::GameObject* fx = world.CreateGameObject("Fx");
    auto* ps = world.CreateGameObject("Burst", &fx->transform())->AddComponent<engine::ParticleSystem>();
    ps->main().loop = false;
    ps->main().duration = 0.05f;
    ps->main().startLifetime = 0.05f;
    ps->Play();
    auto* terminator = fx->AddComponent<EffectTerminator>();
    // _autoSet is off by default, so the list has to be filled by hand.
    terminator->CollectParticleSystems();
    ASSERT_EQ(terminator->particleSys().size(), 1u);

    world.Tick();
    EXPECT_EQ(emptyRef.Get(), nullptr);  // removed in its first frame
    EXPECT_TRUE(fx->activeSelf());
    world.RunFrames(10);
    EXPECT_FALSE(fx->activeSelf());  // DEACTIVE by default
}

// The parent is switched rather than the watched object, so watched stays active in itself and
// only its state in the hierarchy changes.
TEST(SceneComponentsTest, ActiveChainFollowsTheActiveStateInTheHierarchy) {
    engine::World world;
    engine::GameObject* parent = world.CreateGameObject("Parent");
    engine::GameObject* watched = world.CreateGameObject("Watched", &parent->transform());
    engine::GameObject* other = world.CreateGameObject("Other");
    auto* behaviour = other->AddComponent<GameObjectDestroyer>();
    auto* chain = other->AddComponent<ActiveChainBehaviour>();
    chain->SetChain(watched, behaviour);
    auto* unset = other->AddComponent<ActiveChainBehaviour>();
    world.Tick();
    EXPECT_TRUE(behaviour->enabled());
    EXPECT_FALSE(unset->enabled());  // no behaviour to follow
    parent->SetActive(false);
    world.Tick();
    EXPECT_FALSE(behaviour->enabled());
    parent->SetActive(true);
    world.Tick();
    EXPECT_TRUE(behaviour->enabled());
}

// Indices start at 0, so Activate(1) wakes b and leaves a off. DestroyMe takes effect with the
// Tick, after which Find no longer sees b.
TEST(SceneComponentsTest, ActiveControlAndDestroyer) {
    engine::World world;
    auto* control = world.CreateGameObject("Control")->AddComponent<GameObjectActiveControl>();
    engine::GameObject* a = world.CreateGameObject("A");
    engine::GameObject* b = world.CreateGameObject("B");
    control->objects() = {engine::Ref<engine::GameObject>(a), engine::Ref<engine::GameObject>(b)};
    control->DeactiveAll();
    EXPECT_FALSE(a->activeSelf() || b->activeSelf());
    control->Activate(1);
    EXPECT_TRUE(b->activeSelf());
    EXPECT_FALSE(a->activeSelf());
    auto* destroyer = b->AddComponent<GameObjectDestroyer>();
    destroyer->DestroyMe();
    world.Tick();
    EXPECT_EQ(world.Find("B"), nullptr);
}

// The result is a path from the sprite list, so "Anim/walk_00" becomes "Sprites/walkRed_00". There
// are three ways to get no change: "idle" has no underscore, "walk_07" is mapped but walkRed_07 is
// not in the list, and "jump_00" has no mapping.
TEST(SceneComponentsTest, SpriteSwapReplacesThePrefixBeforeTheLastUnderscore) {
    const std::map<std::string, std::string, std::less<>> dict = {{"walk", "walkRed"}, {"pom_run", "pom_dash"}};
    const std::vector<std::string> sprites = {"Sprites/walkRed_00", "Sprites/walkRed_01", "Sprites/pom_dash_03"};
    struct Case {
        const char* current;
        const char* expected;  // "" for no change
    };
    for (const Case& c : {Case{"walk_01", "Sprites/walkRed_01"}, Case{"Anim/walk_00", "Sprites/walkRed_00"},
                          Case{"pom_run_03", "Sprites/pom_dash_03"}, Case{"idle", ""}, Case{"walk_07", ""},
                          Case{"jump_00", ""}}) {
        auto r = animSprite::AnimSpriteChange::FindReplacement(c.current, dict, sprites);
        EXPECT_EQ(r.value_or(""), c.expected) << c.current;
    }
}

}  // namespace
