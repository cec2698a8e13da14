#include "stage/cave/cast_projection_hole_manager.h"

#include <gtest/gtest.h>

#include "app/game_main.h"
#include "engine/assets/object_template.h"
#include "engine/assets/resources.h"
#include "engine/core/component_registry.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/render/shader.h"
#include "engine/render/texture.h"
#include "foundation/symbol.h"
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
    for (const char* missing : {"Game/Texture/NoSuchMask", ""}) {
        engine::World world;
        engine::ScopedLogCapture log;
        ASSERT_NE(Projector(missing), nullptr) << missing;
        EXPECT_TRUE(log.Contains("no hole mask texture")) << missing;
        ASSERT_NE(engine::Shader::GetGlobalTexture("_HoleMaskTex"), nullptr);
        EXPECT_EQ(engine::Shader::GetGlobalTexture("_HoleMaskTex")->name(), "Game/Texture/HoleMask")
            << "the old binding stays";
    }
}

}  // namespace
