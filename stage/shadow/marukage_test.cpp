/*
 * Checks blob shadows and billboards on small objects placed in a test stage. The shadow tests
 * move a caster or its parent, let the world tick so that the shadow is cast again, and compare
 * its place, tilt, opacity and visibility with what the parameters give. The opacity test works on
 * a parameter object of its own, and the billboard test compares rotations with directions worked
 * out by hand. World and stage come from the shared fixture.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "engine/assets/resources.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/rigidbody_2d.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "engine/render/shader.h"
#include "stage/shadow/basic_marukage_behavior.h"
#include "stage/shadow/billboard.h"
#include "stage/shadow/marukage.h"
#include "stage/shadow/marukage_param.h"
#include "tests/objects/stage_objects_fixture.h"

namespace {

using objects_test::StageObjectsTest;

// Compares each axis to within 0.001, which leaves room for float error in rotations and ray hits.
void ExpectNear(engine::Vector3 a, engine::Vector3 b) {
    EXPECT_NEAR(a.x, b.x, 1e-3f);
    EXPECT_NEAR(a.y, b.y, 1e-3f);
    EXPECT_NEAR(a.z, b.z, 1e-3f);
}

TEST_F(StageObjectsTest, ABlobShadowFollowsTheFieldBelowAndHidesWithNothingBelow) {
    // A slope of 30 degrees around x = 250, above the flat field.
    engine::GameObject* slope = world->CreateGameObject("Slope");
    // The layer has to be one that the shadow's ray accepts, or the ray would pass through the
    // slope.
    slope->SetLayer(10);
    slope->transform().SetPositionAndRotation({250, 3, 0}, engine::Quaternion::Euler(0, 0, 30));
    slope->AddComponent<engine::Rigidbody2D>()->SetBodyType(engine::BodyType2D::Static);
    slope->AddComponent<engine::BoxCollider2D>()->SetSize({20, 1});

    engine::GameObject* caster = Place("Game/Prefab/Stage/Shadow/Marukage", {90, 1, 0});
    auto* shadow = caster->GetComponentInChildren<Marukage>();
    ASSERT_NE(shadow, nullptr);
    const MarukageParam* param = shadow->param();
    ASSERT_NE(param, nullptr);
    engine::Transform& t = shadow->transform();
    // The field's surface is at y 0 here, so the shadow's height is just the lift off the ground.
    ExpectNear(t.position(), {90, param->groundOfsY(), 0});
    auto* renderer = shadow->gameObject().GetComponent<engine::Renderer>();
    const float alphaAt1 = renderer->propertyBlock().GetColor(engine::Shader::PropertyToID("_Color")).a;
    EXPECT_NEAR(alphaAt1, param->GetTransparencyValue(1.0f), 1e-5f);

    // The caster moves; the driver re-casts the moved shadow onto the slope.
    caster->transform().SetPosition({250, 5, 0});
    world->Tick(2, -1.0);
    ASSERT_TRUE(shadow->gameObject().activeSelf());
    const engine::Vector3 up = t.rotation() * engine::Vector3::up();
    // The ground normal of a 30 degree slope is (-sin 30, cos 30), which is (-0.5, 0.866).
    ExpectNear(up, {-0.5f, std::sqrt(3.0f) / 2.0f, 0});
    // The box is 1 thick around y 3, so its top above x 250 lies at 3 + 0.5 / cos 30, about 3.58.
    EXPECT_GT(t.position().y, 3.0f) << "on the slope, below the caster";

    // Nothing below: hidden, and the driver leaves a hidden shadow alone.
    caster->transform().SetPosition({400, 1, 0});
    world->Tick(2, -1.0);
    EXPECT_FALSE(shadow->gameObject().activeSelf());
    caster->transform().SetPosition({90, 1, 0});
    world->Tick(2, -1.0);
    EXPECT_FALSE(shadow->gameObject().activeSelf());
    // The failed ray dropped the cached ground, so even with useCache this cast looks for the
    // field anew.
    shadow->Cast(true);
    EXPECT_TRUE(shadow->gameObject().activeSelf()) << "a direct cast shows it again";

    // Too high: faded out below the threshold.
    caster->transform().SetPosition({90, 40, 0});
    shadow->Cast(true);
    EXPECT_FALSE(shadow->gameObject().activeSelf());
    // The component's own flag must agree with the object's, as OnRelocate restores the object
    // from it.
    EXPECT_FALSE(shadow->activeSelf());
}

TEST_F(StageObjectsTest, AShadowSeesItsAncestorsMoveAfterASettledCast) {
    engine::GameObject* part = world->CreateGameObject("Part");
    engine::GameObject* caster = Place("Game/Prefab/Stage/Shadow/Marukage", {90, 1, 0});
    caster->transform().SetParent(&part->transform());
    auto* shadow = caster->GetComponentInChildren<Marukage>();
    ASSERT_NE(shadow, nullptr);
    // More than one tick is needed: the cast that moves the shadow still records its old position,
    // and only a later one records the settled place.
    world->Tick(3, -1.0);
    EXPECT_FALSE(shadow->moveFromCastPos());
    // The second call answers from the position kept by the first.
    EXPECT_FALSE(shadow->moveFromCastPos()) << "asked twice";

    // Only an ancestor moves: the shadow's own transform is untouched.
    part->transform().SetPosition({5, 0, 0});
    // The parent's move must raise the shadow's hierarchy stamp, or the kept position would be
    // used and the answer would be false.
    EXPECT_TRUE(shadow->moveFromCastPos());
    world->Tick(3, -1.0);
    EXPECT_FALSE(shadow->moveFromCastPos());
    // The caster was parented while the part stood at the origin, so moving the part by 5 takes x
    // from 90 to 95.
    ExpectNear(shadow->transform().position(), {95, shadow->param()->groundOfsY(), 0});

    // Moved and moved back between two questions: where it is is what counts.
    part->transform().SetPosition({6, 0, 0});
    part->transform().SetPosition({5, 0, 0});
    // The stamp has risen, so the position is read again, and it equals the recorded one.
    EXPECT_FALSE(shadow->moveFromCastPos());
}

// A shadow built inactive gets its overrides ahead holding what its renderer draws
// (its material's colour, else untinted white); its first cast then sets them.
TEST_F(StageObjectsTest, APreparedShadowDrawsAsBeforeUntilItsFirstCast) {
    const int color = engine::Shader::PropertyToID("_Color");
    const int softEdge = engine::Shader::PropertyToID("_SoftEdgeMax");
    const auto* param = engine::Resources::Load<MarukageParam>("Game/Param/MarukageParam");
    ASSERT_NE(param, nullptr);
    struct Case {
        const char* name;
        bool tinted;
        engine::Color drawn;
    } cases[] = {
        {"material with a colour", true, {0.2f, 0.4f, 0.6f, 0.8f}},
        {"material without one", false, engine::Color::white()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::GameObject* caster = world->CreateGameObject("Caster");
        caster->transform().SetPosition({90, 1, 0});
        engine::GameObject* o = world->CreateGameObject("Shadow", &caster->transform());
        // Inactive before its components are added, so that no cast gives the renderer overrides
        // ahead of PrepareRenderer, which would then do nothing.
        o->SetActive(false);
        auto* renderer = o->AddComponent<engine::MeshRenderer>();
        engine::Material m("Shadow");
        m.SetFloat(softEdge, 0.25f);
        // In the second case the material has no _Color at all, which must lead to white and not
        // to a black tint.
        if (c.tinted) m.SetColor(color, c.drawn);
        renderer->SetMaterials({m});
        auto* shadow = o->AddComponent<Marukage>();
        shadow->SetParam(param);
        shadow->SetShadowCaster(caster);
        shadow->SetShadowRenderer(renderer);

        shadow->PrepareRenderer();
        ASSERT_TRUE(renderer->HasPropertyBlock());
        EXPECT_EQ(renderer->propertyBlock().GetColor(color), c.drawn);
        // The 0.25 comes from the material and must survive being copied into the overrides.
        EXPECT_EQ(renderer->EffectiveFloat(softEdge), 0.25f);

        o->SetActive(true);
        world->Tick(2, -1.0);
        // The caster stands 1 above the field, so the first cast replaces the prepared alpha with
        // the one for height 1.
        EXPECT_NEAR(renderer->propertyBlock().GetColor(color).a, param->GetTransparencyValue(1.0f), 1e-5f);
        world->Destroy(caster);
    }
}

TEST_F(StageObjectsTest, ShadowOpacityUsesTheRunningEpisodesFactor) {
    MarukageParam p;
    p._transparencyCurve.AddKey({0.0f, 0.5f});
    // Both keys hold 0.5, so the height does not matter and the results differ by the episode
    // ratio alone.
    p._transparencyCurve.AddKey({4.0f, 0.5f});
    p._episodeDatas = {{"episode07", 0.5f}, {"episode09", 3.0f}};
    // The curve gives 0.5 and the ratio of episode07 is 0.5, hence 0.25.
    EXPECT_FLOAT_EQ(p.GetTransparencyValue(-3.0f), 0.25f) << "episode07, time clamped to the keys";
    p._episodeDatas = {{"episode09", 3.0f}};
    // The running episode is still the same, so without this the cached ratio of 0.5 would be used
    // again.
    p.PostLoad();
    // Taking the remaining entry by mistake would give 0.5 x 3, clamped to 1.
    EXPECT_FLOAT_EQ(p.GetTransparencyValue(2.0f), 0.5f) << "an episode not listed has factor 1";
}

TEST_F(StageObjectsTest, BillboardsFaceTheCameraAndKeepTheirStartTilt) {
    engine::GameObject* cam = world->CreateGameObject("Cam");
    cam->transform().SetPosition({0, 10, -10});
    struct Case {
        bool yAxisOnly;
    } cases[] = {{false}, {true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.yAxisOnly ? "y axis" : "full");
        engine::GameObject* o = world->CreateGameObject("Board");
        o->transform().SetPositionAndRotation({5, 0, 0}, engine::Quaternion::Euler(0, 0, 90));
        auto* b = o->AddComponent<Billboard>();
        b->SetLookAtCamera(cam);
        b->SetYAxisRotation(c.yAxisOnly);
        world->Tick();
        const engine::Quaternion r = o->transform().rotation();
        engine::Vector3 toObject = engine::Vector3{5, 0, 0} - cam->transform().position();
        // The offset is (5, -10, 10), of length 15; about the vertical axis only, its y is dropped
        // and the board faces along (5, 0, 10).
        if (c.yAxisOnly) toObject.y = 0.0f;
        ExpectNear(r * engine::Vector3::forward(), toObject.normalized());
        // The 90 degree turn about z stays: the object's up is the facing's left.
        const engine::Vector3 facingRight = (r * engine::Quaternion::Euler(0, 0, 90).Inverse()) * engine::Vector3::right();
        // The rotation is the facing times the start tilt, and a 90 degree turn about z takes up
        // to left, so undoing the tilt on the right side leaves the plain facing to compare with.
        ExpectNear(r * engine::Vector3::up(), facingRight * -1.0f);
        world->Destroy(o);
    }
}

}  // namespace
