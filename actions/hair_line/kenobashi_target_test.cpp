/*
 * Checks hair-line targets in two ways: built by hand with plain square triggers, and placed from
 * the shipped templates. Both report to the fixture's own registry and hub, so no stage manager is
 * needed. Moving a body and ticking the world lets the physics raise the enter and exit callbacks,
 * and the tests then read the registry. Scores are followed from a grapple's success to a
 * subscriber on the hub.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "actions/hair_line/dash_gate.h"
#include "actions/hair_line/guru_guru_pole.h"
#include "actions/hair_line/hair_line_registration.h"
#include "actions/hair_line/kenobashi_target_manager.h"
#include "actions/hair_line/kenobashi_target_pole_or_hook.h"
#include "engine/assets/engine_components.h"
#include "engine/assets/object_template.h"
#include "engine/assets/resources.h"
#include "engine/core/component_registry.h"
#include "engine/core/world.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/rigidbody_2d.h"
#include "player/collision/player_collision.h"
#include "stage/event/game_event_dispatcher.h"
#include "tests/support/game_assets.h"

namespace {

using Type = KenobashiTargetBase::Type;

// A world with Pom's body (kinematic capsule marked as the player's) and
// hair-line targets with square triggers, all reporting to `manager` and `hub`.
class HairLineTargetTest : public ::testing::Test {
protected:
    // The capsule is 0.6 wide, so the body reaches 0.3 to each side of its position. The trigger
    // ranges in the tests are chosen with that margin.
    engine::GameObject* MakeBody(engine::Vector2 at) {
        engine::GameObject* o = world.CreateGameObject("Pom");
        o->SetTag("Player");
        o->transform().SetPosition({at.x, at.y, 0.0f});
        o->AddComponent<engine::Rigidbody2D>()->SetBodyType(engine::BodyType2D::Kinematic);
        o->AddComponent<engine::CapsuleCollider2D>()->SetSize({0.6f, 1.0f});
        o->AddComponent<PlayerCollision>();
        return o;
    }
    // The registry and hub are set before the next tick, so they are in place when the first
    // trigger callback arrives.
    template <class T>
    T* MakeTarget(const char* name, engine::Vector2 at, float triggerSize = 2.0f) {
        engine::GameObject* o = world.CreateGameObject(name);
        o->transform().SetPosition({at.x, at.y, 0.0f});
        auto* box = o->AddComponent<engine::BoxCollider2D>();
        box->SetSize({triggerSize, triggerSize});
        box->SetTrigger(true);
        T* t = o->AddComponent<T>();
        t->SetManager(&manager);
        t->SetGameEvent(&hub);
        return t;
    }
    // The tick steps the whole world, so objects repositioned just before the call take part in
    // the same step.
    void MoveTo(engine::GameObject* o, engine::Vector2 p) {
        o->transform().SetPosition({p.x, p.y, 0.0f});
        world.Tick();
    }
    // Entries of destroyed targets come out as null instead of being skipped, so a leftover one
    // makes the comparison fail.
    std::vector<KenobashiTargetBase*> Registered() const {
        std::vector<KenobashiTargetBase*> out;
        for (const auto& r : manager.targetables()) out.push_back(r.Get());
        return out;
    }

    engine::World world;
    engine::Scene* scene = world.CreateScene("Stage");
    KenobashiTargetManager manager;
    GameEventDispatcher hub;
};

TEST_F(HairLineTargetTest, RegistersWhileTheBodyIsInsideInEntryOrder) {
    // The hook's trigger spans x from 0 to 5 and the gate's from 4 to 6. The body covers 1.2 to
    // 1.8 at 1.5 (hook only), 4.2 to 4.8 at 4.5 (both), and 5.3 to 5.9 at 5.6 (gate only).
    auto* far = MakeTarget<KenobashiTargetPoleOrHook>("Hook", {2.5f, 0.0f}, 5.0f);
    auto* gate = MakeTarget<DashGate>("Gate", {5.0f, 0.0f}, 2.0f);
    engine::GameObject* body = MakeBody({-10.0f, 0.0f});
    world.Tick();
    EXPECT_EQ(manager.targetableCount(), 0);

    MoveTo(body, {1.5f, 0.0f});  // inside the hook's trigger only
    EXPECT_EQ(Registered(), (std::vector<KenobashiTargetBase*>{far}));
    EXPECT_TRUE(far->registered());

    MoveTo(body, {4.5f, 0.0f});  // both; the gate is nearer but entered later
    EXPECT_EQ(Registered(), (std::vector<KenobashiTargetBase*>{far, gate}));
    EXPECT_EQ(manager.firstTargetable(), far);
    EXPECT_EQ(manager.firstTargetableType(), Type::Hook);

    MoveTo(body, {5.6f, 0.0f});  // the hook's trigger is left
    EXPECT_EQ(Registered(), (std::vector<KenobashiTargetBase*>{gate}));
    EXPECT_FALSE(far->registered());
    EXPECT_EQ(manager.firstTargetableType(), Type::Dash);

    MoveTo(body, {20.0f, 0.0f});
    EXPECT_EQ(manager.targetableCount(), 0);
    EXPECT_FALSE(gate->registered());
}

TEST_F(HairLineTargetTest, IgnoresCollidersThatAreNotThePlayersBody) {
    auto* hook = MakeTarget<KenobashiTargetPoleOrHook>("Hook", {0.0f, 0.0f});
    engine::GameObject* range = MakeBody({-10.0f, 0.0f});
    // It has the player's tag and collision component like the real body, so only this flag keeps
    // it from registering.
    range->GetComponent<PlayerCollision>()->SetIsAttackRange(true);
    engine::GameObject* stranger = world.CreateGameObject("Crate");
    stranger->transform().SetPosition({-10.0f, 0.0f, 0.0f});
    stranger->AddComponent<engine::Rigidbody2D>()->SetBodyType(engine::BodyType2D::Kinematic);
    stranger->AddComponent<engine::BoxCollider2D>();
    world.Tick();
    // Not ticked on its own: the MoveTo below steps both objects into the trigger in one frame.
    range->transform().SetPosition({0.0f, 0.0f, 0.0f});
    MoveTo(stranger, {0.0f, 0.0f});
    EXPECT_FALSE(hook->registered());
    EXPECT_EQ(manager.targetableCount(), 0);
}

TEST_F(HairLineTargetTest, DisablingARegisteredTargetLeavesTheRegistry) {
    auto* hook = MakeTarget<KenobashiTargetPoleOrHook>("Hook", {0.0f, 0.0f});
    auto* pole = MakeTarget<KenobashiTargetPoleOrHook>("Pole", {0.5f, 0.0f});
    // Created inside both triggers, so the first tick has to report an enter without any movement.
    MakeBody({0.0f, 0.0f});
    world.Tick();
    ASSERT_EQ(manager.targetableCount(), 2);

    hook->SetEnabled(false);
    // Read without a tick, since disabling must take the target out at once.
    EXPECT_EQ(Registered(), (std::vector<KenobashiTargetBase*>{pole}));
    EXPECT_FALSE(hook->registered());
    world.Destroy(&pole->gameObject());
    world.Tick();
    EXPECT_EQ(manager.targetableCount(), 0);
    // The count above skips dead entries and would be 0 even with one left behind. An empty list
    // shows that the destroyed target really unregistered.
    EXPECT_TRUE(manager.targetables().empty());
}

TEST_F(HairLineTargetTest, RegistryRefusesDuplicatesAndStrangers) {
    auto* hook = MakeTarget<KenobashiTargetPoleOrHook>("Hook", {0.0f, 0.0f});
    // Called directly, with no body in the world, so only the registry's own checks decide the
    // results.
    EXPECT_TRUE(manager.Register(hook));
    EXPECT_FALSE(manager.Register(hook));
    EXPECT_FALSE(manager.Register(nullptr));
    EXPECT_EQ(manager.targetableCount(), 1);
    EXPECT_TRUE(manager.Unregister(hook));
    EXPECT_FALSE(manager.Unregister(hook));
    EXPECT_EQ(manager.firstTargetable(), nullptr);
}

// The shipped templates, placed in the world.
class HairLineTemplateTest : public HairLineTargetTest {
protected:
    void SetUp() override {
        engine::Resources::SetAssetRoot(test_support::GameAssetRoot());
        auto& reg = engine::ComponentRegistry::Main();
        engine::RegisterEngineComponents(reg);
        RegisterHairLineComponents(reg);
    }
    // T may be the base class, which lets one loop place every kind. A missing template or
    // component gives null, because the ASSERT macros cannot be used in a function that returns a
    // value; the caller asserts instead.
    template <class T>
    T* Place(const std::string& name, engine::Vector3 at) {
        const auto* t = engine::Resources::Load<engine::ObjectTemplate>("Game/Prefab/Stage/Kenobashi/" + name);
        if (t == nullptr) return nullptr;
        engine::GameObject* o = engine::Instantiate(*t, at, engine::Quaternion::identity());
        T* target = o->GetComponent<T>();
        if (target != nullptr) {
            target->SetManager(&manager);
            target->SetGameEvent(&hub);
        }
        return target;
    }
};

TEST_F(HairLineTemplateTest, EveryKindBuildsFromItsTemplateAndGrappleSuccessCreditsItsScore) {
    struct Case {
        const char* name;
        Type type;
        engine::Vector3 attach;  // relative to the target
    };
    const Case cases[] = {
        {"KenobashiHook", Type::Hook, {0.0f, -0.2f, 0.0f}},
        {"KenobashiPole", Type::Pole, {0.0f, 3.0f, 0.0f}},
        {"DashGate", Type::Dash, {0.0f, 1.0f, 0.0f}},
        {"GuruGuruPole", Type::GuruguruPole, {0.0f, 1.0f, 0.0f}},
    };
    std::vector<int> happy;
    auto sub = hub.onGetHappy().Subscribe([&](int v) { happy.push_back(v); });
    float x = 0.0f;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each target stands 50 units further on, so its expected attach point is its own: the
        // first is at x = 50 and attaches at (50, -0.2, 0).
        x += 50.0f;
        auto* t = Place<KenobashiTargetBase>(c.name, {x, 0.0f, 0.0f});
        ASSERT_NE(t, nullptr);
        // The tick runs the target's Start before its kind and attach point are read.
        world.Tick();
        EXPECT_EQ(t->type(), c.type);
        EXPECT_EQ(t->attachPos(), (engine::Vector3{x, 0.0f, 0.0f} + c.attach));
        EXPECT_GT(t->gimmickScore(), 0);
        // Cleared for each case, so the comparison below proves exactly one credit with this
        // target's score.
        happy.clear();
        t->OnGimmickSucces();
        EXPECT_EQ(happy, (std::vector<int>{t->gimmickScore()}));
    }
    // Placed at the origin, so the arm points read directly as offsets: 1.2 up and 0.5 to either
    // side in z.
    auto* gate = Place<DashGate>("DashGate", {0.0f, 0.0f, 0.0f});
    ASSERT_NE(gate, nullptr);
    EXPECT_EQ(gate->leftArmAttachPos(), (engine::Vector3{0.0f, 1.2f, 0.5f}));
    EXPECT_EQ(gate->rightArmAttachPos(), (engine::Vector3{0.0f, 1.2f, -0.5f}));
}

TEST_F(HairLineTemplateTest, ABodyRunningThroughATemplateTriggerRegistersThenLeaves) {
    auto* hook = Place<KenobashiTargetBase>("KenobashiHook", {10.0f, 4.0f, 0.0f});
    ASSERT_NE(hook, nullptr);
    engine::GameObject* body = MakeBody({0.0f, 0.0f});
    std::vector<bool> inReach;
    // The body runs from x = 0 to x = 15 in steps of 0.5, passing below the hook at x = 10. The
    // trigger's size comes from the template, so the test does not fix the frames on which it
    // registers.
    for (int i = 0; i <= 30; ++i) {
        MoveTo(body, {static_cast<float>(i) * 0.5f, 0.0f});
        inReach.push_back(manager.firstTargetable() == hook);
    }
    // Registered on some frames in between, never before or after.
    EXPECT_FALSE(inReach.front());
    EXPECT_FALSE(inReach.back());
    EXPECT_NE(std::find(inReach.begin(), inReach.end(), true), inReach.end());
    EXPECT_EQ(manager.targetableCount(), 0);
}

TEST_F(HairLineTemplateTest, CirclingPoleHandsTheLineTheMarkerNearestToPomAtTheShot) {
    auto* pole = Place<GuruGuruPole>("GuruGuruPole", {10.0f, 0.0f, 0.0f});
    ASSERT_NE(pole, nullptr);
    // This one has the tag but no collider, so no trigger is involved and only its height matters
    // to the choice of marker.
    engine::GameObject* pom = world.CreateGameObject("Pom");
    pom->SetTag("Player");
    pom->transform().SetPosition({8.0f, 4.2f, 0.0f});
    world.Tick();
    ASSERT_NE(pole->param(), nullptr);
    EXPECT_EQ(pole->attachPos().y, 4.5f);  // markers at 1, 2.75 and 4.5
    MoveTo(pom, {8.0f, 0.0f});
    EXPECT_EQ(pole->attachPos().y, 1.0f);
    MoveTo(pom, {8.0f, 1.875f});  // as near to 1 as to 2.75: the first wins
    EXPECT_EQ(pole->attachPos().y, 1.0f);
    // At 2.5 the middle marker is 0.25 away and the lowest 1.5, so the choice moves up.
    MoveTo(pom, {8.0f, 2.5f});
    EXPECT_EQ(pole->attachPos().y, 2.75f);

    // The shot fixes the marker chosen at that moment: Pom climbs to 4.2, next to the top marker,
    // yet the line stays at 2.75.
    pole->OnStartKenobashi();
    MoveTo(pom, {8.0f, 4.2f});
    EXPECT_EQ(pole->attachPos(), (engine::Vector3{10.0f, 2.75f, 0.0f}));
    // A height set during the shot replaces the fixed one, and it too ignores where Pom goes.
    pole->SetAttachPosY(3.5f);
    MoveTo(pom, {8.0f, 0.0f});
    EXPECT_EQ(pole->attachPos(), (engine::Vector3{10.0f, 3.5f, 0.0f}));

    // Relocating releases the fixed height, so the marker follows Pom again: 1 while Pom is at 0,
    // then 4.5 at 4.2.
    pole->Relocate();
    EXPECT_EQ(pole->attachPos().y, 1.0f);
    MoveTo(pom, {8.0f, 4.2f});
    EXPECT_EQ(pole->attachPos().y, 4.5f);

    EXPECT_EQ(pole->poleTopY(), 5.0f);
    EXPECT_EQ(pole->poleBottomY(), 0.5f);
    // The attach point is at 4.5 here, so this shows that the pole's look-at point is separate
    // from it.
    EXPECT_EQ(pole->lookAt(), (engine::Vector3{10.0f, 3.0f, 0.0f}));
    const float r = pole->param()->rotRadius();
    float x = 0.0f, z = 0.0f;
    // The angle is in degrees, measured from +z towards +x around the pole: 0 gives the full
    // radius in z, 90 gives it in x.
    pole->GetPolePosXZFromRotInfo(x, z, 0.0f);
    EXPECT_FLOAT_EQ(x, 10.0f);
    EXPECT_FLOAT_EQ(z, r);
    pole->GetPolePosXZFromRotInfo(x, z, 90.0f);
    EXPECT_FLOAT_EQ(x, 10.0f + r);
    // Compared with a tolerance because the cosine of 90 degrees is not exactly zero in floating
    // point.
    EXPECT_NEAR(z, 0.0f, 1e-6f);
}

}  // namespace
