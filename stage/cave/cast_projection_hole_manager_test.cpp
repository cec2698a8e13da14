/*
 * Checks the two outputs of the hole projection: the mask texture the projector binds globally
 * when it is created, and the matrix a receiver leaves in its renderer's property block. Both
 * tests set the asset root and register the game components before they open a world, because the
 * projector is built from scene data that names its component type. Shader globals outlive a
 * world, which the first test relies on when it reads the same binding through several worlds.
 */
#include "stage/cave/cast_projection_hole_manager.h"

#include <gtest/gtest.h>

#include "app/game_main.h"
#include "engine/assets/object_template.h"
#include "engine/assets/resources.h"
#include "engine/core/component_registry.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/render/material_property_block.h"
#include "engine/render/renderer.h"
#include "engine/render/shader.h"
#include "engine/render/texture.h"
#include "foundation/symbol.h"
#include "stage/cave/recieve_projection_hole.h"
#include "tests/support/game_assets.h"

namespace {

// A projector built from scene data naming `texture`.
CastProjectionHoleManager* Projector(const std::string& texture) {
    const engine::Json j = {
        {"name", "CastProjectionHole"},
        {"components", {{{"type", "CastProjectionHoleManager"}, {"fields", {{"_holeTexture", texture}}}}}}};
    engine::GameObject* o = engine::Instantiate(engine::ObjectTemplate::FromJson(j, "hole-test"));
    return o != nullptr ? o->GetComponent<CastProjectionHoleManager>() : nullptr;
}

TEST(CastProjectionHoleManagerTest, PublishesItsMaskAssetAndKeepsTheBindingWhenTheAssetIsMissing) {
    engine::Resources::SetAssetRoot(test_support::GameAssetRoot());
    RegisterGameComponents(engine::ComponentRegistry::Main());
    // Clears what an earlier test may have bound, so a texture found below can only come from the
    // projector made here.
    engine::Shader::SetGlobalTexture(Symbol::ShaderProperty::_HoleMaskTex, nullptr);
    {
        engine::World world;
        ASSERT_NE(Projector("Game/Texture/HoleMask"), nullptr);
        const engine::Texture* bound = engine::Shader::GetGlobalTexture("_HoleMaskTex");
        ASSERT_NE(bound, nullptr);
        EXPECT_EQ(bound->name(), "Game/Texture/HoleMask");
        EXPECT_EQ(bound->file(), "Graphics/Texture/HoleMask.svg");
        EXPECT_GT(bound->width(), 0);
    }
    // The binding made in the block above has outlived its world; neither of these names may
    // replace or clear it.
    for (const char* missing : {"Game/Texture/NoSuchMask", ""}) {
        engine::World world;
        // The capture has to be open before the projector is built, since the message is logged
        // during its creation.
        engine::ScopedLogCapture log;
        ASSERT_NE(Projector(missing), nullptr) << missing;
        EXPECT_TRUE(log.Contains("no hole mask texture")) << missing;
        ASSERT_NE(engine::Shader::GetGlobalTexture("_HoleMaskTex"), nullptr);
        EXPECT_EQ(engine::Shader::GetGlobalTexture("_HoleMaskTex")->name(), "Game/Texture/HoleMask")
            << "the old binding stays";
    }
}

// Moves its object in the late update, after every other component's.
class LateMover : public engine::Component {
public:
    // A late update with a lower order runs before this one, so a matrix written there would miss
    // the frame's move.
    int executionOrder() const override { return 1000; }
    void LateUpdate() override { transform().SetPosition({transform().position().x + 1.0f, 0.0f, 0.0f}); }
};

TEST(CastProjectionHoleManagerTest, TheHoleMatrixIsWrittenAfterEverythingHasMovedInTheFrame) {
    engine::Resources::SetAssetRoot(test_support::GameAssetRoot());
    RegisterGameComponents(engine::ComponentRegistry::Main());
    engine::World world;
    CastProjectionHoleManager* projector = Projector("Game/Texture/HoleMask");
    ASSERT_NE(projector, nullptr);
    engine::GameObject* wall = world.CreateGameObject("CaveWall");
    auto* renderer = wall->AddComponent<engine::SpriteRenderer>();
    auto* hole = wall->AddComponent<RecieveProjectionHole>();
    wall->AddComponent<LateMover>();
    ASSERT_EQ(hole->renderer(), renderer);
    // The wall moves one unit along x per frame, so a matrix written before the last move would be
    // one unit behind and fail the comparison.
    world.RunFrames(3);
    // The projector stands still, so its matrix taken now equals the one the receiver used in the
    // last render phase.
    const engine::Matrix4x4 expected = projector->LPTMatrix() * renderer->localToWorldMatrix();
    const engine::Matrix4x4 written = renderer->propertyBlock().GetMatrix(Symbol::ShaderProperty::_WLPTMatrix);
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) EXPECT_FLOAT_EQ(written(r, c), expected(r, c)) << r << "," << c;

    // A disabled receiver stops writing; enabled again it catches up.
    hole->SetEnabled(false);
    // The wall moves on while the block keeps the old matrix, so the x translation at (0, 3) must
    // differ.
    world.RunFrames(1);
    EXPECT_NE(renderer->propertyBlock().GetMatrix(Symbol::ShaderProperty::_WLPTMatrix)(0, 3),
              (projector->LPTMatrix() * renderer->localToWorldMatrix())(0, 3));
    hole->SetEnabled(true);
    world.RunFrames(1);
    EXPECT_FLOAT_EQ(renderer->propertyBlock().GetMatrix(Symbol::ShaderProperty::_WLPTMatrix)(0, 3),
                    (projector->LPTMatrix() * renderer->localToWorldMatrix())(0, 3));
}

}  // namespace
