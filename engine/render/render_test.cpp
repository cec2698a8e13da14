#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/render/renderer.h"
#include "engine/render/shader.h"

namespace engine {
namespace {

TEST(Shader, PropertyIdsAreStableHashesThatMapBackToTheirNames) {
    int id = Shader::PropertyToID("_DitherAlpha");
    EXPECT_EQ(id, Shader::PropertyToID("_DitherAlpha"));
    EXPECT_EQ(id, ShaderPropertyHash("_DitherAlpha"));
    static_assert(ShaderPropertyHash("") == static_cast<int>(2166136261u));
    static_assert(ShaderPropertyHash("a") == static_cast<int>(0xe40c292cu));  // FNV-1a reference value
    EXPECT_NE(id, Shader::PropertyToID("_Color"));
    EXPECT_EQ(Shader::PropertyName(id), "_DitherAlpha");
    EXPECT_EQ(Shader::PropertyName(12345), "");
}

TEST(Shader, FindChecksTheAssetExists) {
    namespace fs = std::filesystem;
    fs::path root = fs::temp_directory_path() / "pom_render_shader_test";
    fs::create_directories(root / "Shaders/Hidden");
    std::ofstream(root / "Shaders/Hidden/Blit.json") << "{}";
    Shader::SetAssetRoot(root.string());

    const Shader* s = Shader::Find("Hidden/Blit");
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->name(), "Hidden/Blit");
    EXPECT_EQ(Shader::Find("Hidden/Blit"), s);
    ScopedLogCapture log;
    EXPECT_EQ(Shader::Find("Hidden/Missing"), nullptr);
    EXPECT_EQ(Shader::Find("../Shaders/Hidden/Blit"), nullptr);
    EXPECT_TRUE(log.Contains("Hidden/Missing"));
    fs::remove_all(root);
}

TEST(Renderer, PropertyBlockOverridesTheMaterialPerRenderer) {
    World world;
    GameObject* o = world.CreateGameObject("Quad");
    auto* a = o->AddComponent<MeshRenderer>();
    auto* b = world.CreateGameObject("Other")->AddComponent<MeshRenderer>();
    int alpha = Shader::PropertyToID("_DitherAlpha");
    Material m("Body", "Toon/Lit");
    m.SetFloat(alpha, 1.0f);
    a->SetMaterials({m});
    b->SetMaterials({m});
    EXPECT_FALSE(a->HasPropertyBlock());

    MaterialPropertyBlock block;
    a->GetPropertyBlock(block);
    block.SetFloat(alpha, 0.25f);
    block.SetColor("_Color", Color(1, 0, 0, 1));
    a->SetPropertyBlock(block);
    block.SetFloat(alpha, 0.5f);  // the renderer keeps its own copy
    EXPECT_FLOAT_EQ(a->EffectiveFloat(alpha), 0.25f);
    EXPECT_FLOAT_EQ(b->EffectiveFloat(alpha), 1.0f);
    EXPECT_FLOAT_EQ(a->material()->GetFloat(alpha), 1.0f) << "the material is untouched";
    a->SetPropertyBlock(MaterialPropertyBlock());
    EXPECT_FALSE(a->HasPropertyBlock());
}

TEST(Renderer, MaterialKeywords) {
    Material m;
    m.EnableKeyword("_DITHER_ON");
    m.EnableKeyword("_DITHER_ON");
    m.EnableKeyword("_A");
    EXPECT_TRUE(m.IsKeywordEnabled("_DITHER_ON"));
    EXPECT_EQ(m.shaderKeywords(), (std::vector<std::string>{"_A", "_DITHER_ON"}));
    m.DisableKeyword("_DITHER_ON");
    m.DisableKeyword("_NEVER");
    EXPECT_FALSE(m.IsKeywordEnabled("_DITHER_ON"));
}

TEST(Renderer, LocalToWorldFollowsTheHierarchy) {
    World world;
    GameObject* parent = world.CreateGameObject("Parent");
    parent->transform().SetLocalPosition({1, 0, 0});
    parent->transform().SetLocalRotation(Quaternion::Euler(0, 0, 90));
    parent->transform().SetLocalScale({2, 2, 2});
    GameObject* child = world.CreateGameObject("Child", &parent->transform());
    child->transform().SetLocalPosition({1, 0, 0});
    auto* r = child->AddComponent<SpriteRenderer>();
    Vector4 p = r->localToWorldMatrix() * Vector4(0, 0, 0, 1);
    Vector3 want = child->transform().position();
    EXPECT_NEAR(p.x, want.x, 1e-5f);
    EXPECT_NEAR(p.y, want.y, 1e-5f);
    EXPECT_NEAR(p.y, 2.0f, 1e-5f);
    Vector4 back = r->worldToLocalMatrix() * p;
    EXPECT_NEAR(back.x, 0.0f, 1e-5f);
}

}  // namespace
}  // namespace engine
