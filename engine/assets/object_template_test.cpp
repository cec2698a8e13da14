/*
 * Checks templates and copies from load to callbacks, using the Turret and Broken prefabs, one
 * inline document and live objects in the fixture's world. Log captures show which faults are
 * reported, and the shared Events() list shows when callbacks ran and in what order. Because that
 * list keeps growing as objects are activated, tests that look at one step clear it just before
 * that step.
 */
#include "engine/assets/object_template.h"

#include <gtest/gtest.h>

#include "engine/assets/test_components.h"
#include "engine/core/log.h"

namespace engine {
namespace {

using test::Aimer;
using test::Events;

class ObjectTemplateTest : public ::testing::Test {
protected:
    void SetUp() override { test::UseTestAssets(); }
    World world;
};

TEST_F(ObjectTemplateTest, InstantiateBuildsTheTreeWithReferencesToTheCopy) {
    const ObjectTemplate* t = Resources::Load<ObjectTemplate>("Prefab/Turret");
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->name(), "Turret");

    ScopedLogCapture log;
    GameObject* a = Instantiate(*t);
    GameObject* b = Instantiate(*t);
    ASSERT_NE(a, nullptr);
    // The streamed message is evaluated only when the expectation fails, so front() isn't called
    // on an empty list.
    EXPECT_TRUE(log.lines().empty()) << log.lines().front();
    EXPECT_EQ(a->name(), "Turret(Clone)");
    EXPECT_EQ(a->tag(), "Enemy");
    EXPECT_EQ(a->layer(), 8);
    EXPECT_TRUE(a->activeInHierarchy());
    EXPECT_FLOAT_EQ(a->transform().localPosition().y, 1.0f);
    EXPECT_FLOAT_EQ(a->transform().localScale().x, 2.0f);
    // Turning (1, 0, 0) by 90° about z gives (0, 1, 0), so y near 1 proves both the angle and the
    // axis.
    Vector3 right = a->transform().localRotation() * Vector3::right();
    EXPECT_NEAR(right.y, 1.0f, 1e-5f);  // 90° about z

    Transform* barrel = a->transform().Find("Barrel");
    ASSERT_NE(barrel, nullptr);
    Transform* tip = a->transform().Find("Barrel/Tip");
    ASSERT_NE(tip, nullptr);
    // The path lookup reaches inactive objects too, and Tip keeps its own flag although its root
    // was activated.
    EXPECT_FALSE(tip->gameObject().activeSelf());

    Aimer* aim = a->GetComponent<Aimer>();
    ASSERT_NE(aim, nullptr);
    EXPECT_FLOAT_EQ(aim->_speed, 3.5f);
    EXPECT_EQ(aim->_count, 2);
    EXPECT_TRUE(aim->_enabled);
    EXPECT_EQ(aim->_label, "left");
    EXPECT_EQ(aim->_kind, Aimer::Kind::Track);
    ASSERT_EQ(aim->_waypoints.size(), 2u);
    EXPECT_FLOAT_EQ(aim->_waypoints[1].x, 1.0f);
    EXPECT_FLOAT_EQ(aim->_tint.r, 1.0f);
    EXPECT_EQ(aim->_shot.damage, 7);
    EXPECT_EQ(aim->_shot.sound, "SE_Stage_Shot");
    EXPECT_FLOAT_EQ(aim->_curve.Evaluate(1.0f), 10.0f);

    // Internal references point into this copy, not the other one.
    EXPECT_EQ(aim->_muzzle.Get(), &barrel->gameObject());
    EXPECT_EQ(aim->_self.Get(), a);
    EXPECT_EQ(aim->_barrelAimer.Get(), barrel->gameObject().GetComponent<Aimer>());
    // Both copies use the same local ids, so this would fail if ids were shared between two
    // Instantiate calls.
    EXPECT_EQ(b->GetComponent<Aimer>()->_muzzle.Get(), &b->transform().Find("Barrel")->gameObject());

    // OnCreate ran inside the call, after the references were set, parent first.
    ASSERT_GE(Events().size(), 4u);
    EXPECT_EQ(Events()[0], "create Turret(Clone) muzzle=Barrel");
    EXPECT_EQ(Events()[1], "enable Turret(Clone)");
    EXPECT_EQ(Events()[2], "create Barrel muzzle=-");
}

TEST_F(ObjectTemplateTest, FaultyComponentsAreReportedAndTheRestBuilds) {
    const ObjectTemplate* t = Resources::Load<ObjectTemplate>("Prefab/Broken");
    // Loading succeeds because the shape is right; the unknown type and the bad values only show
    // up when the tree is built.
    ASSERT_NE(t, nullptr);
    ScopedLogCapture log;
    GameObject* o = Instantiate(*t);
    ASSERT_NE(o, nullptr);
    EXPECT_TRUE(log.Contains("Prefab/Broken: object 'Broken': component 'NoSuchComponent': unknown component type"));
    EXPECT_TRUE(log.Contains("Prefab/Broken: object 'Broken': component 'Aimer': field '_speed': expected a number"));
    // This one comes from Finish: whether id 99 exists is only known once the whole tree has been
    // read.
    EXPECT_TRUE(log.Contains("field '_muzzle': no object or component with local id 99"));
    Aimer* aim = o->GetComponent<Aimer>();
    ASSERT_NE(aim, nullptr);
    EXPECT_FLOAT_EQ(aim->_speed, 1.0f);  // default kept
    // A field after the faulty one is still read, so one bad value doesn't stop the component.
    EXPECT_EQ(aim->_count, 4);
}

TEST_F(ObjectTemplateTest, MalformedTreesAreRejectedOnLoad) {
    ScopedLogCapture log;
    // FromJson still returns a template after the error, but its root is null, and that is what
    // makes Instantiate return nullptr.
    ObjectTemplate t = ObjectTemplate::FromJson(Json::parse(R"({"name": "X", "children": {}})"), "Inline/X");
    EXPECT_TRUE(log.Contains("Inline/X: root: 'children' must be an array"));
    EXPECT_EQ(Instantiate(t), nullptr);
}

TEST_F(ObjectTemplateTest, InstantiatingALiveObjectCopiesItThroughSerialize) {
    const ObjectTemplate* t = Resources::Load<ObjectTemplate>("Prefab/Turret");
    GameObject* outside = world.CreateGameObject("Outside");
    GameObject* a = Instantiate(*t);
    Aimer* aim = a->GetComponent<Aimer>();
    // These edits differ from the prefab, so the checks below can tell a copy of the live object
    // from a second build of the template.
    aim->_speed = 9.0f;
    aim->_label = "changed";
    aim->_shot.damage = 42;
    aim->_waypoints.push_back({5, 5, 5});
    aim->_barrelAimer = nullptr;
    Aimer* barrelAim = a->transform().Find("Barrel")->gameObject().GetComponent<Aimer>();
    barrelAim->_muzzle = outside;  // outside the copied tree: stays on the original target
    barrelAim->SetEnabled(false);
    a->transform().SetLocalPosition({3, 4, 0});

    // Drops the events of the first build, so that front() below belongs to the copy.
    Events().clear();
    GameObject* c = Instantiate(*a);
    ASSERT_NE(c, nullptr);
    // The live object is already called "Turret(Clone)", and the suffix is added to that name once
    // more.
    EXPECT_EQ(c->name(), "Turret(Clone)(Clone)");
    EXPECT_FLOAT_EQ(c->transform().position().x, 3.0f);
    Aimer* copy = c->GetComponent<Aimer>();
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy, aim);
    EXPECT_FLOAT_EQ(copy->_speed, 9.0f);
    EXPECT_EQ(copy->_label, "changed");
    EXPECT_EQ(copy->_shot.damage, 42);
    // Two waypoints from the prefab and the one pushed above.
    EXPECT_EQ(copy->_waypoints.size(), 3u);
    EXPECT_FLOAT_EQ(copy->_curve.Evaluate(0.5f), aim->_curve.Evaluate(0.5f));
    GameObject* copyBarrel = &c->transform().Find("Barrel")->gameObject();
    EXPECT_EQ(copy->_muzzle.Get(), copyBarrel);
    EXPECT_EQ(copy->_self.Get(), c);
    // A reference cleared on the original must stay null and not return to the prefab's target.
    EXPECT_EQ(copy->_barrelAimer.Get(), nullptr);
    Aimer* copyBarrelAim = copyBarrel->GetComponent<Aimer>();
    EXPECT_EQ(copyBarrelAim->_muzzle.Get(), outside);
    EXPECT_FALSE(copyBarrelAim->enabled());
    EXPECT_FALSE(c->transform().Find("Barrel/Tip")->gameObject().activeSelf());
    EXPECT_EQ(Events().front(), "create Turret(Clone)(Clone) muzzle=Barrel");
}

TEST_F(ObjectTemplateTest, PlacementUnderAParent) {
    const ObjectTemplate* t = Resources::Load<ObjectTemplate>("Prefab/Turret");
    GameObject* holder = world.CreateGameObject("Holder");
    holder->transform().SetLocalPosition({10, 0, 0});

    GameObject* local = Instantiate(*t, &holder->transform());
    EXPECT_EQ(local->transform().parent(), &holder->transform());
    // The holder's x of 10 plus the template's 0.
    EXPECT_FLOAT_EQ(local->transform().position().x, 10.0f);  // template pose is local
    EXPECT_FLOAT_EQ(local->transform().position().y, 1.0f);

    GameObject* kept = Instantiate(*t, &holder->transform(), true);
    EXPECT_FLOAT_EQ(kept->transform().position().x, 0.0f);  // template pose is world
    // World x is kept at 0, so the local x is 0 - 10 = -10.
    EXPECT_FLOAT_EQ(kept->transform().localPosition().x, -10.0f);

    GameObject* placed = Instantiate(*t, Vector3{1, 2, 3}, Quaternion::identity(), &holder->transform());
    EXPECT_FLOAT_EQ(placed->transform().position().z, 3.0f);
    // World x is 1 as requested, so the local x is 1 - 10 = -9.
    EXPECT_FLOAT_EQ(placed->transform().localPosition().x, -9.0f);

    holder->SetActive(false);
    // Cleared after the holder is switched off, since that step may log events for the copies
    // already under it.
    Events().clear();
    GameObject* hidden = Instantiate(*t, &holder->transform());
    EXPECT_FALSE(hidden->activeInHierarchy());
    EXPECT_TRUE(Events().empty());  // no callbacks under an inactive parent
    // The copy's own flag was set by Finish, so activating the holder is enough to start the
    // callbacks.
    holder->SetActive(true);
    EXPECT_FALSE(Events().empty());
}

}  // namespace
}  // namespace engine
