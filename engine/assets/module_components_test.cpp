// Every scene component that the engine modules register reads its fields from a
// template and writes the same fields back.
#include <gtest/gtest.h>

#include "engine/anim/anim_components_registry.h"
#include "engine/anim/animator.h"
#include "engine/assets/object_template.h"
#include "engine/camera/camera_components_registry.h"
#include "engine/camera/virtual_camera.h"
#include "engine/core/log.h"
#include "engine/fx/fx_components_registry.h"
#include "engine/physics/physics_components_registry.h"
#include "engine/platform/platform_components_registry.h"
#include "engine/render/render_components_registry.h"
#include "engine/render/renderer.h"
#include "engine/tween/tween_components_registry.h"

namespace engine {
namespace {

// One component type with its fields as JSON text. The written fields are compared as a whole, so
// one left out here would come back with its default and fail the test.
struct Case {
    const char* type;
    const char* fields;  // every field, in the form the writer uses
};

using RegisterFn = void (*)(ComponentRegistry&);

// A module's registration function with the cases for the types it registers. The two are kept
// together so that their counts can be compared.
struct Module {
    const char* name;
    RegisterFn registerComponents;
    std::vector<Case> cases;
};

// The table behind the round-trip test. A component type added to one of these modules needs a
// case here, and so does a field added to a type, or the test fails.
std::vector<Module> Modules() {
    // The fractions are halves, quarters and eighths, which a float holds exactly. A value such as
    // 0.1 kept in a float would come back as about 0.1000000015 and differ from the text.
    // Reference fields are null, because a tree of one object has nothing else to point to; the
    // next test sets some of them.
    return {
        {"camera", RegisterCameraComponents,
         {{"Camera", R"({"_fieldOfView": 40, "_nearClipPlane": 0.5, "_farClipPlane": 250, "_orthographic": true,
                        "_orthographicSize": 7.5, "_rect": [0, 0.125, 1, 0.75], "_depth": -1, "_clearFlags": 2,
                        "_backgroundColor": [0.25, 0.5, 0.75, 1], "_cullingMask": 1024, "_hasTargetTexture": true,
                        "_allowHDR": false, "_allowMSAA": false, "_useOcclusionCulling": false})"},
          {"VirtualCamera", R"({"_priority": 20, "_fieldOfView": 35, "_follow": null,
                               "_followOffset": [0, 2, -10], "_lookAt": null})"},
          {"CameraBrain", R"({"_defaultBlend": {"time": 0.5, "curve": [
                                 {"time": 0, "value": 0, "inTangent": 0, "outTangent": 1},
                                 {"time": 1, "value": 1, "inTangent": 1, "outTangent": 0}]},
                             "_customBlends": [{"from": "*", "to": "Boss", "blend": {"time": 0,
                                 "curve": [{"time": 0, "value": 1, "inTangent": 0, "outTangent": 0}]}}],
                             "_ignoreTimeScale": true})"},
          {"BloomEffect", R"({"blurIterations": 3, "bloomReduceResolution": 2})"}}},
        {"physics", RegisterPhysicsComponents,
         {{"Rigidbody2D", R"({"_bodyType": 1, "_simulated": false, "_gravityScale": 0.5, "_linearDrag": 0.25,
                             "_angularDrag": 0.125, "_constraints": 1, "_useAutoMass": false, "_mass": 2.5})"},
          {"BoxCollider2D", R"({"_isTrigger": true, "_offset": [0.5, -0.25], "_density": 2,
                               "_material": {"friction": 0.75, "bounciness": 0.5}, "_size": [2, 0.5]})"},
          {"CircleCollider2D", R"({"_isTrigger": false, "_offset": [0, 1], "_density": 1,
                                  "_material": {"friction": 0, "bounciness": 1}, "_radius": 1.5})"},
          {"CapsuleCollider2D", R"({"_isTrigger": false, "_offset": [0, 0], "_density": 1,
                                   "_material": {"friction": 0.5, "bounciness": 0}, "_size": [1, 3], "_direction": 1})"},
          {"PolygonCollider2D", R"({"_isTrigger": true, "_offset": [0, 0], "_density": 0.5,
                                   "_material": {"friction": 0.5, "bounciness": 0},
                                   "_points": [[0, 0], [2, 0], [1, 1.5]]})"},
          {"EdgeCollider2D", R"({"_isTrigger": false, "_offset": [0, -1], "_density": 1,
                                "_material": {"friction": 0.25, "bounciness": 0},
                                "_points": [[-3, 0], [0, 0.5], [3, 0]]})"},
          {"HingeJoint2D", R"({"_connectedBody": null, "_anchor": [0.5, 0], "_enableCollision": true})"}}},
        {"anim", RegisterAnimComponents,
         {{"Animator", R"({"_controllerPath": "Test/Anim/Missing", "_updateMode": 1, "_speed": 1.5})"}}},
        {"fx", RegisterFxComponents,
         {{"ParticleSystem", R"({"_main": {"loop": false, "duration": 1.5, "startDelay": 0.5, "startLifetime": 2,
                                          "emissionRate": 20, "startColor": [1, 0.5, 0.25, 0.75],
                                          "playOnEnable": false, "useUnscaledTime": true}})"}}},
        {"platform", RegisterPlatformComponents, {{"FlickGesture", R"({"minDistance": 64, "flickTime": 0.25})"}}},
        {"tween", RegisterTweenComponents,
         {{"PathTween", R"({"_points": [[1, 0, 0], [1, 2, 0]], "_duration": 3, "_local": false, "_ease": 4,
                           "_autoPlay": false, "_timeScale": 0.5})"}}},
        {"render", RegisterRenderComponents,
         {{"MeshRenderer", R"({"_sortingLayerName": "Field", "_sortingOrder": 3, "_castShadows": false,
                              "_receiveShadows": true, "_mesh": "Model/Rock",
                              "_materials": [{"name": "Rock", "shader": "Toon/Lit", "keywords": ["_DITHER_OFF"],
                                  "properties": {"floats": [{"name": "_DitherAlpha", "value": 1}],
                                                 "colors": [{"name": "_Color", "value": [1, 0.5, 0, 1]}],
                                                 "vectors": []}}]})"},
          {"SkinnedMeshRenderer", R"({"_sortingLayerName": "Default", "_sortingOrder": 0, "_castShadows": true,
                                     "_receiveShadows": false, "_materials": [], "_mesh": "Model/Pom",
                                     "_rootBone": null, "_updateWhenOffscreen": true,
                                     "_localBounds": {"center": [0, 0.5, 0], "extents": [0.5, 0.5, 0.25]}})"},
          {"SpriteRenderer", R"({"_sortingLayerName": "UI", "_sortingOrder": -2, "_castShadows": true,
                                "_receiveShadows": true, "_materials": [], "_sprite": "Sprite/Star",
                                "_color": [1, 1, 1, 0.5], "_flipX": true, "_flipY": false})"}}},
    };
}

// Builds an object with a single component from each case, writes it back to JSON and compares the
// fields with the input. A field that is read but not written, or written but not read, shows up
// as a difference.
TEST(ModuleComponents, EachRegisteredComponentRoundTripsItsFields) {
    for (const Module& m : Modules()) {
        // A new registry for each module, so the count below covers that module's types alone.
        ComponentRegistry registry;
        m.registerComponents(registry);
        EXPECT_EQ(registry.names().size(), m.cases.size()) << m.name << ": every registered type has a case";
        for (const Case& c : m.cases) {
            SCOPED_TRACE(std::string(m.name) + ": " + c.type);
            // Asserted before building, so that a misspelt type name is reported as such and not
            // as a failed build.
            ASSERT_TRUE(registry.Contains(c.type));
            Json fields = Json::parse(c.fields);
            // The smallest template node: one object with id 1 that carries the component with id
            // 2.
            Json node = {{"name", "O"}, {"id", 1},
                         {"components", Json::array({{{"type", c.type}, {"id", 2}, {"fields", fields}}})}};
            World world;
            ScopedLogCapture log;
            ObjectBuilder builder(world, registry, "roundtrip");
            GameObject* o = builder.BuildRoot(node, world.activeScene(), nullptr);
            ASSERT_NE(o, nullptr);
            builder.Finish();
            // Read after Finish, so problems found in that last step are counted too.
            EXPECT_EQ(builder.errors(), 0);
            Json out = ObjectToJson(*o, registry);
            // Asserted because the lines below index the first component.
            ASSERT_EQ(out["components"].size(), 1u);
            EXPECT_EQ(out["components"][0]["type"], c.type);
            // Compares parsed values and not text, so key order and spacing do not matter, and 40
            // equals 40.0. The dump shows what was written if they differ.
            EXPECT_EQ(out["components"][0]["fields"], fields) << out["components"][0]["fields"].dump();
        }
    }
}

// Sets references by id and checks them twice: as pointers in the built objects, and as ids in the
// JSON written from them.
TEST(ModuleComponents, ReferenceFieldsPointIntoTheBuiltTree) {
    ComponentRegistry registry;
    RegisterCameraComponents(registry);
    RegisterRenderComponents(registry);
    // The components refer to ids 10 and 11, whose objects come later in the document as children.
    // The references are therefore checked only after Finish.
    Json node = Json::parse(R"({"name": "Rig", "id": 1, "components": [
        {"type": "VirtualCamera", "id": 2, "fields": {"_follow": 10, "_lookAt": 11}},
        {"type": "SkinnedMeshRenderer", "id": 3, "fields": {"_rootBone": 11}}],
        "children": [{"name": "Target", "id": 10}, {"name": "Hips", "id": 11}]})");
    World world;
    ObjectBuilder builder(world, registry, "refs");
    GameObject* o = builder.BuildRoot(node, world.activeScene(), nullptr);
    builder.Finish();
    ASSERT_EQ(builder.errors(), 0);
    auto* vcam = o->GetComponent<VirtualCamera>();
    auto* skin = o->GetComponent<SkinnedMeshRenderer>();
    ASSERT_NE(vcam->follow(), nullptr);
    EXPECT_EQ(vcam->follow()->name(), "Target");
    EXPECT_EQ(vcam->lookAt()->name(), "Hips");
    // Both fields name id 11, so they must lead to the same object and not to two copies.
    EXPECT_EQ(skin->rootBone(), vcam->lookAt());

    Json out = ObjectToJson(*o, registry);
    // The ids are taken from the output and not assumed to be 10 and 11. What has to hold is that
    // the written references match the ids written for the children, whatever numbers those have.
    const Json& target = out["children"][0]["id"];
    const Json& hips = out["children"][1]["id"];
    EXPECT_EQ(out["components"][0]["fields"]["_follow"], target);
    EXPECT_EQ(out["components"][0]["fields"]["_lookAt"], hips);
    EXPECT_EQ(out["components"][1]["fields"]["_rootBone"], hips);
}

// Gives three components one unacceptable value each: a negative speed, a mass of zero and a
// negative extent. Building must go on, count each of them and leave usable defaults behind.
TEST(ModuleComponents, RejectedValuesAreReportedAndKeepTheDefault) {
    ComponentRegistry registry;
    RegisterAnimComponents(registry);
    RegisterPhysicsComponents(registry);
    RegisterRenderComponents(registry);
    Json node = Json::parse(R"({"name": "O", "components": [
        {"type": "Animator", "fields": {"_speed": -1}},
        {"type": "Rigidbody2D", "fields": {"_useAutoMass": false, "_mass": 0}},
        {"type": "SkinnedMeshRenderer", "fields": {"_localBounds": {"center": [0, 1, 0], "extents": [1, -1, 1]}}}]})");
    World world;
    // Has to exist before the build, since the messages checked below are logged during it.
    ScopedLogCapture log;
    ObjectBuilder builder(world, registry, "bad");
    GameObject* o = builder.BuildRoot(node, world.activeScene(), nullptr);
    builder.Finish();
    // One error for each component, so a bad value neither hides the others nor is counted twice.
    EXPECT_EQ(builder.errors(), 3);
    // The messages must name the field, so that whoever wrote the template can find the value.
    EXPECT_TRUE(log.Contains("_speed"));
    EXPECT_TRUE(log.Contains("_mass"));
    EXPECT_TRUE(log.Contains("_localBounds"));
    EXPECT_FLOAT_EQ(o->GetComponent<Animator>()->speed(), 1.0f);
    // The center in the input is valid, but the bounds are refused as a whole: the result equals
    // Bounds{} and not a mix of the given center and default extents.
    EXPECT_EQ(o->GetComponent<SkinnedMeshRenderer>()->localBounds(), Bounds{});
    // The input turned automatic mass off, yet true is expected: with the mass refused there is no
    // explicit value to use, so the body is back on automatic mass. Index 1 is the Rigidbody2D,
    // the second component in the input.
    EXPECT_EQ(ObjectToJson(*o, registry)["components"][1]["fields"]["_useAutoMass"], true);
}

}  // namespace
}  // namespace engine
