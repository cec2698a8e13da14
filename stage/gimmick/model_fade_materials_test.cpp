// The two fade variants on copies of one template: the shared variant fades the
// materials every copy holds, the instance variant only its own copies.
#include <gtest/gtest.h>

#include <string>

#include "app/game_main.h"
#include "engine/assets/object_template.h"
#include "engine/core/component_registry.h"
#include "engine/core/world.h"
#include "engine/render/renderer.h"
#include "foundation/symbol.h"
#include "stage/gimmick/model_fade_base.h"

namespace {

// A lamp whose glass is a mesh with one material, faded by `variant`.
engine::ObjectTemplate Lamp(const std::string& variant) {
    // Alpha 1 with dithering off matches the fader's initial value of 1, so a lamp that was not
    // faded reads 1.
    const engine::Json material = {
        {"name", "Glass"},
        {"shader", "Toon/Lit"},
        {"keywords", {"_DITHER_OFF"}},
        {"properties", {{"floats", {{{"name", "_DitherAlpha"}, {"value", 1}}}}}}};
    // The fader sits on the root and the renderer on the child, with no renderer list given, so
    // the fader has to find the glass by searching the children.
    const engine::Json j = {
        {"name", "Lamp"},
        {"components", {{{"type", variant}}}},
        {"children",
         {{{"name", "Glass"},
           {"components",
            {{{"type", "MeshRenderer"}, {"fields", {{"_mesh", "Lamp"}, {"_materials", {material}}}}}}}}}}};
    return engine::ObjectTemplate::FromJson(j, "lamp-test");
}

// The fader and `mine` belong to the first lamp; `other` is the second lamp, whose fader is not
// started.
struct Pair {
    ModelFadeBase* fade;
    const engine::Renderer* mine;
    const engine::Renderer* other;
};

// Both lamps come from the same template object, which is what lets them start with one material.
// Child 0 is the glass.
Pair TwoLamps(const engine::ObjectTemplate& lamp) {
    engine::GameObject* a = engine::Instantiate(lamp);
    engine::GameObject* b = engine::Instantiate(lamp);
    return {a->GetComponent<ModelFadeBase>(), a->transform().GetChild(0)->gameObject().GetComponent<engine::Renderer>(),
            b->transform().GetChild(0)->gameObject().GetComponent<engine::Renderer>()};
}

// Reads the material instead of fadeValue(), so the checks show what was really written to it.
float DrawnAlpha(const engine::Renderer* r) {
    return r->material()->GetFloat(Symbol::ShaderProperty::_DitherAlpha);
}

TEST(ModelFadeMaterials, TheSharedVariantFadesEveryCopyTheInstanceVariantOnlyItsOwn) {
    // The templates name their components by string, so the types are registered before any lamp
    // is made.
    RegisterGameComponents(engine::ComponentRegistry::Main());
    {
        engine::World world;
        const Pair lamps = TwoLamps(Lamp("ModelFadeMaterialShared"));
        ASSERT_NE(lamps.fade, nullptr);
        // The precondition for this half: without a common material, the second lamp could not
        // follow the first.
        EXPECT_EQ(lamps.mine->sharedMaterials().front(), lamps.other->sharedMaterials().front())
            << "copies of one template share their material";
        // A time of 0 finishes and writes within the call, so no world update is needed before the
        // checks.
        lamps.fade->StartFadeOut(0.0f);
        EXPECT_FLOAT_EQ(DrawnAlpha(lamps.mine), 0.0f);
        EXPECT_FLOAT_EQ(DrawnAlpha(lamps.other), 0.0f) << "the other copy fades with it";
        EXPECT_TRUE(lamps.other->material()->IsKeywordEnabled(ModelFadeBase::_DITHER_ON_KEYWORD));
    }
    {
        engine::World world;  // the first world's lamps are gone, and with them their faded material
        const Pair lamps = TwoLamps(Lamp("ModelFadeMaterialInstance"));
        ASSERT_NE(lamps.fade, nullptr);
        // Checked before the fade starts, because the copies are made at creation.
        EXPECT_TRUE(lamps.mine->hasOwnMaterials()) << "the fade made the lamp copies of its own";
        EXPECT_NE(lamps.mine->sharedMaterials().front(), lamps.other->sharedMaterials().front());
        lamps.fade->StartFadeOut(0.0f);
        EXPECT_FLOAT_EQ(DrawnAlpha(lamps.mine), 0.0f);
        // The second lamp has copies of its own from its own fader, so it keeps the template's
        // alpha of 1.
        EXPECT_FLOAT_EQ(DrawnAlpha(lamps.other), 1.0f) << "only the faded lamp's own copy changes";
        EXPECT_FALSE(lamps.other->material()->IsKeywordEnabled(ModelFadeBase::_DITHER_ON_KEYWORD));
    }
}

}  // namespace
