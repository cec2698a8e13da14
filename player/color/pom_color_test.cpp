/*
 * Tests the colour path from provider to setter with a fixed preset, and the form lookup with the
 * real preset asset. The fixture owns a world holding one provider; each setter test adds a
 * setter, ticks the world so that Start runs, and reads the colours back. The asset test needs no
 * world and compares looked-up presets with the named fields.
 */
#include <string>

#include <gtest/gtest.h>

#include "engine/assets/resources.h"
#include "engine/core/world.h"
#include "engine/fx/particle_system.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "engine/render/shader.h"
#include "player/color/pom_color_preset_asset.h"
#include "player/color/pom_color_preset_provider.h"
#include "player/color/pom_color_setter_base.h"
#include "player/color/pom_color_setter_particle_sys.h"
#include "tests/support/game_assets.h"

namespace {

// Each channel differs between the two colours, so a base written in place of a shade, or swapped
// channels, would show. Both alphas are 1, unlike the alphas the tests give their targets, so an
// overwritten alpha shows too.
constexpr engine::Color kBase{0.2f, 0.4f, 0.6f, 1.0f};
constexpr engine::Color kShade{0.1f, 0.2f, 0.3f, 1.0f};

class FixedProvider final : public PomColorPresetProvider {
public:
    PomColorPresetAsset::Preset colorPreset() const override { return {kBase, kShade}; }
};

void ExpectRgbA(engine::Color c, engine::Color rgb, float a) {
    EXPECT_FLOAT_EQ(c.r, rgb.r);
    EXPECT_FLOAT_EQ(c.g, rgb.g);
    EXPECT_FLOAT_EQ(c.b, rgb.b);
    EXPECT_FLOAT_EQ(c.a, a);
}

class PomColorTest : public ::testing::Test {
protected:
    PomColorTest() {
        // The scene is made active before anything is created, and the provider exists before any
        // setter starts, since a setter that finds none leaves its colours alone.
        world.SetActiveScene(world.CreateScene("Stage"));
        world.CreateGameObject("Provider")->AddComponent<FixedProvider>();
    }
    engine::World world;
};

TEST_F(PomColorTest, TovaChanWritesBaseOnceAndShadeTwiceKeepingAlpha) {
    const int base = engine::ShaderPropertyHash("_BaseColor");
    const int shade1 = engine::ShaderPropertyHash("_1st_ShadeColor");
    const int shade2 = engine::ShaderPropertyHash("_2nd_ShadeColor");
    engine::GameObject* model = world.CreateGameObject("Model");
    auto* renderer = model->AddComponent<engine::Renderer>();
    // White with three different alphas, 0.5, 0.25 and 0.75, lets the checks tell a kept alpha
    // from one copied from another property.
    engine::Material m("Hair");
    m.SetColor(base, {1.0f, 1.0f, 1.0f, 0.5f});
    m.SetColor(shade1, {1.0f, 1.0f, 1.0f, 0.25f});
    m.SetColor(shade2, {1.0f, 1.0f, 1.0f, 0.75f});
    // Both entries start with the same colours, so any later difference between index 0 and index
    // 1 comes from the setter.
    renderer->SetMaterials({m, m});
    auto* setter = model->AddComponent<PomColorSetter_TovaChan>();
    // Index 1 selects just the second material.
    setter->SetMaterials({{engine::Ref<engine::Renderer>(renderer), 1}});
    world.Tick();

    const auto& infos = setter->replaceColorInfo();
    // ASSERT stops the test here on a wrong size, before the indexing below could run past the
    // end.
    ASSERT_EQ(infos.size(), 3u);
    EXPECT_EQ(infos[0].colorType(), PomColorSetter_Base::ColorType::Base);
    EXPECT_EQ(infos[1].colorType(), PomColorSetter_Base::ColorType::Shade);
    EXPECT_EQ(infos[2].colorType(), PomColorSetter_Base::ColorType::Shade);
    // Read back through the renderer, not from the local m, which served only as the source for
    // the list.
    const engine::Material& tinted = *renderer->materials()[1];
    ExpectRgbA(tinted.GetColor(base), kBase, 0.5f);
    ExpectRgbA(tinted.GetColor(shade1), kShade, 0.25f);
    ExpectRgbA(tinted.GetColor(shade2), kShade, 0.75f);
    ExpectRgbA(renderer->materials()[0]->GetColor(base), engine::Color::white(), 0.5f);  // not listed
}

TEST_F(PomColorTest, ParticleSetterKeepsEachSystemsAlpha) {
    engine::GameObject* o = world.CreateGameObject("Ball");
    auto* ps = o->AddComponent<engine::ParticleSystem>();
    // The start colour differs from kBase in all four channels, so the check shows that RGB was
    // replaced and that 0.3 was kept.
    ps->main().startColor = {0.9f, 0.9f, 0.9f, 0.3f};
    auto* setter = o->AddComponent<PomColorSetter_ParticleSys>();
    setter->SetParticleSystems({engine::Ref<engine::ParticleSystem>(ps)});
    world.Tick();
    ExpectRgbA(ps->main().startColor, kBase, 0.3f);
}

TEST(PomColorPresetAssetTest, PresetsAreIndexedByForm) {
    // The root must be set before Load, which is given a path relative to it.
    engine::Resources::SetAssetRoot(test_support::GameAssetRoot());
    const auto* asset = engine::Resources::Load<PomColorPresetAsset>("Game/Param/PomColorPresetAsset");
    ASSERT_NE(asset, nullptr);
    // Comparing with the asset's own fields keeps the test independent of the colour values stored
    // in it; Normal and Maki cover both ends of the preset array.
    EXPECT_FLOAT_EQ(asset->GetPreset(PlayerType::Normal).baseColor().r, asset->_normal.baseColor().r);
    EXPECT_FLOAT_EQ(asset->GetPreset(PlayerType::Maki).shadeColor().g, asset->_maki.shadeColor().g);
    EXPECT_FLOAT_EQ(asset->GetPreset(PlayerType::Macho).baseColor().r, asset->_macho.baseColor().r);
}

}  // namespace
