/*
 * Exercises shaders, renderers, materials and textures through their public calls, without drawing
 * anything. Renderer tests build a fresh World each, while shader tests work on process-wide
 * state: the property names, the asset root and the global textures. Such a test therefore uses
 * names of its own or removes what it put there. The shader lookup test also needs a writable
 * temporary directory.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/render/renderer.h"
#include "engine/render/shader.h"
#include "engine/render/texture.h"

namespace engine {
namespace {

TEST(Shader, PropertyIdsAreStableHashesThatMapBackToTheirNames) {
    int id = Shader::PropertyToID("_DitherAlpha");
    EXPECT_EQ(id, Shader::PropertyToID("_DitherAlpha"));
    EXPECT_EQ(id, ShaderPropertyHash("_DitherAlpha"));
    // These run at compile time, so the hash must stay constexpr. Both constants are above the int
    // range, so the casts give negative ids, which are as valid as positive ones.
    static_assert(ShaderPropertyHash("") == static_cast<int>(2166136261u));
    static_assert(ShaderPropertyHash("a") == static_cast<int>(0xe40c292cu));  // FNV-1a reference value
    EXPECT_NE(id, Shader::PropertyToID("_Color"));
    EXPECT_EQ(Shader::PropertyName(id), "_DitherAlpha");
    // No name was registered under this id, and the reverse lookup answers with an empty string
    // instead of failing.
    EXPECT_EQ(Shader::PropertyName(12345), "");
}

TEST(Shader, FindChecksTheAssetExists) {
    namespace fs = std::filesystem;
    fs::path root = fs::temp_directory_path() / "pom_render_shader_test";
    fs::create_directories(root / "Shaders/Hidden");
    // Find only checks that the file is there and doesn't read it, so an empty object is enough.
    std::ofstream(root / "Shaders/Hidden/Blit.json") << "{}";
    Shader::SetAssetRoot(root.string());

    const Shader* s = Shader::Find("Hidden/Blit");
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->name(), "Hidden/Blit");
    // The second call must return the same pointer, which shows that the first result was cached.
    EXPECT_EQ(Shader::Find("Hidden/Blit"), s);
    ScopedLogCapture log;
    EXPECT_EQ(Shader::Find("Hidden/Missing"), nullptr);
    // This path leads back to the Blit file that does exist, so the null result comes from the ban
    // on ".." and not from a missing file.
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
    // Renderer a has no overrides yet, so this leaves the block empty; reading, changing and
    // setting it back is how one override is added without losing others.
    a->GetPropertyBlock(block);
    block.SetFloat(alpha, 0.25f);
    block.SetColor("_Color", Color(1, 0, 0, 1));
    a->SetPropertyBlock(block);
    block.SetFloat(alpha, 0.5f);  // the renderer keeps its own copy
    EXPECT_FLOAT_EQ(a->EffectiveFloat(alpha), 0.25f);
    EXPECT_FLOAT_EQ(b->EffectiveFloat(alpha), 1.0f);
    EXPECT_FLOAT_EQ(a->material()->GetFloat(alpha), 1.0f) << "the material is untouched";
    // There is no separate call to remove overrides: HasPropertyBlock only asks whether the stored
    // block is empty.
    a->SetPropertyBlock(MaterialPropertyBlock());
    EXPECT_FALSE(a->HasPropertyBlock());
}

TEST(Renderer, MaterialKeywords) {
    Material m;
    m.EnableKeyword("_DITHER_ON");
    // Enabling twice counts once, as the later single DisableKeyword is enough to turn the keyword
    // off.
    m.EnableKeyword("_DITHER_ON");
    m.EnableKeyword("_A");
    EXPECT_TRUE(m.IsKeywordEnabled("_DITHER_ON"));
    EXPECT_EQ(m.shaderKeywords(), (std::vector<std::string>{"_A", "_DITHER_ON"}));
    m.DisableKeyword("_DITHER_ON");
    // Disabling a keyword that was never enabled does nothing.
    m.DisableKeyword("_NEVER");
    EXPECT_FALSE(m.IsKeywordEnabled("_DITHER_ON"));
}

// The child's origin (1, 0, 0) is scaled by the parent to (2, 0, 0), turned 90 degrees about z to
// (0, 2, 0), then moved to (1, 2, 0). That is where the expected y of 2 comes from; another order
// of scale, rotation and translation would miss it.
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

TEST(Texture, PixelsHaveTheirOriginAtTheBottomLeftAndCopiesShareThemUntilWritten) {
    Texture t(2, 3);
    ASSERT_TRUE(t.isValid());
    // The texture is 2 wide and 3 high, so y 0 is stored row 2, counted from the top. With four
    // bytes a pixel, the red byte of (1, 0) sits at (2 * 2 + 1) * 4 = 20.
    t.SetPixel(1, 0, {1, 0, 0, 1});
    t.SetPixel(5, 5, Color::white());  // outside: ignored
    EXPECT_EQ(t.GetPixel(1, 0).r, 1.0f);
    EXPECT_EQ(t.GetPixel(0, 0).a, 0.0f);
    // Stored rows run top to bottom: pixel (1, 0) is in the last row.
    EXPECT_EQ(t.pixels()[(2 * 2 + 1) * 4 + 0], 255);
    Texture copy = t;
    EXPECT_EQ(copy.pixels(), t.pixels());
    copy.SetPixel(0, 2, Color::white());
    EXPECT_NE(copy.pixels(), t.pixels());
    EXPECT_EQ(t.GetPixel(0, 2).a, 0.0f) << "the original is untouched";
    EXPECT_FALSE(Texture(0, 4).isValid());
    // One past kMaxSide is the smallest width that must be refused; a side of 0 is the limit at
    // the other end.
    EXPECT_FALSE(Texture(Texture::kMaxSide + 1, 4).isValid());
}

TEST(Texture, AnAssetNamesAFileUnderTheRootAndASize) {
    struct Case {
        const char* json;
        bool ok;
        const char* reason;
    };
    // Each rejected row breaks a single rule, so its reason shows which check fired. The reason is
    // a fragment looked for in the message, which leaves the wording around it free to change.
    for (const Case& c : {
             Case{R"({"file": "Graphics/Texture/HoleMask.svg", "width": 128, "height": 64})", true, ""},
             Case{R"({"width": 128, "height": 128})", false, "names no image"},
             Case{R"({"file": "../HoleMask.svg", "width": 128, "height": 128})", false, "under the asset root"},
             Case{R"({"file": "/tmp/HoleMask.svg", "width": 128, "height": 128})", false, "under the asset root"},
             Case{R"({"file": "HoleMask.svg", "width": 0, "height": 128})", false, "1 to 4096"},
             Case{R"({"file": "HoleMask.svg", "width": 128, "height": 5000})", false, "1 to 4096"},
         }) {
        const Json j = Json::parse(c.json);
        SerializationContext ctx;
        Texture t;
        Archive ar = Archive::Reader(j, ctx);
        t.Serialize(ar);
        std::string reason;
        // Validate is a separate step after reading: Serialize fills in the fields, and this call
        // decides whether they are usable.
        EXPECT_EQ(t.Validate(reason), c.ok) << c.json;
        EXPECT_NE(reason.find(c.reason), std::string::npos) << c.json << ": " << reason;
        if (c.ok) {
            EXPECT_EQ(t.file(), "Graphics/Texture/HoleMask.svg");
            EXPECT_EQ(t.width(), 128);
            EXPECT_EQ(t.height(), 64);
            EXPECT_FALSE(t.hasPixels()) << "the back end reads the file";
        }
    }
}

TEST(Shader, GlobalTexturesKeepACopyUntilReplacedOrRemoved) {
    const int id = Shader::PropertyToID("_TestGlobalTex");
    // Holds only while nothing else in the process sets this name; the removal at the end of the
    // test restores that state.
    EXPECT_EQ(Shader::GetGlobalTexture(id), nullptr);
    Texture mask("Graphics/Mask.svg", 16, 16);
    mask.SetName("Game/Texture/Mask");
    Shader::SetGlobalTexture("_TestGlobalTex", &mask);
    // Renaming the local texture after it was set must not reach the stored one, which still
    // answers with the old name.
    mask.SetName("changed");
    ASSERT_NE(Shader::GetGlobalTexture(id), nullptr);
    EXPECT_EQ(Shader::GetGlobalTexture(id)->name(), "Game/Texture/Mask");
    EXPECT_EQ(Shader::GetGlobalTexture("_TestGlobalTex"), Shader::GetGlobalTexture(id));
    Texture other(4, 4);
    Shader::SetGlobalTexture(id, &other);
    EXPECT_EQ(Shader::GetGlobalTexture(id)->width(), 4);
    EXPECT_EQ(Shader::GetGlobalTexture(Shader::PropertyToID("_OtherTex")), nullptr);
    Shader::SetGlobalTexture(id, nullptr);
    EXPECT_EQ(Shader::GetGlobalTexture(id), nullptr);
}

}  // namespace
}  // namespace engine
