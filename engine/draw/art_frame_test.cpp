// World objects drawn as sprite art: placement from the art layout, facing, and
// the current animator state's look.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/anim/animator.h"
#include "engine/anim/animator_controller.h"
#include "engine/assets/resources.h"
#include "engine/camera/camera.h"
#include "engine/camera/screen_size.h"
#include "engine/draw/draw_color.h"
#include "engine/draw/frame_builder.h"
#include "engine/draw/state_look.h"
#include "engine/save/scoped_temp_folder.h"
#include "engine/physics/collider_2d.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"

namespace engine::draw {
namespace {

// Builds a small world, turns it into a draw list and checks the commands that come out, so
// picture, place, size and order are tested without a real screen. The fixture fixes the view at
// 200 by 100 pixels, and each test adds objects, calls Build and looks up commands by the name of
// the object they came from. Tests with animator looks also need a controller served to the
// animator, and must call Update before Build so that a state is current.
class ArtFrameTest : public ::testing::Test {
protected:
    // A failed ASSERT here ends SetUp, and the test framework then skips the test body, so no test
    // runs on a half-filled layout.
    void SetUp() override {
        ScreenSize::Set(200, 100);
        GameObject* camObj = world.CreateGameObject("Main Camera");
        camObj->transform().SetPosition({0, 0, -10});
        Camera* camera = camObj->AddComponent<Camera>();
        // The 100-pixel height shows 10 units, which gives the 10 pixels per unit used in the
        // expected numbers. World (0, 0) lands on pixel (100, 50), and rect y grows upwards.
        camera->SetOrthographic(true);
        std::string error;
        // Coin gives no pivot and is placed by its centre, while the two cats stand on their
        // bottom centre. Shadow is marked as decor, which lets it be drawn without replacing its
        // owner's shape.
        ASSERT_TRUE(layout.Merge(nlohmann::json::parse(R"({
            "sprites": {"Cat": {"file": "c.svg", "size": [2, 1], "pivot": [0.5, 0], "order": 10},
                        "CatDown": {"file": "d.svg", "size": [2, 1], "pivot": [0.5, 0]},
                        "Coin": {"file": "e.svg", "size": [1, 1]},
                        "Shadow": {"file": "s.svg", "size": [1, 0.5], "decor": true}},
            "meshes": {"Mesh/Coin": "Coin", "Mesh/Shadow": "Shadow"}})"),
                                 &error))
            << error;
        // The builder is given the layout's address, so sprites and surfaces a test merges later
        // are seen by the next Build.
        builder.SetArtLayout(&layout);
    }
    // The screen size is static state, so it is put back for the tests that run after this one.
    void TearDown() override { ScreenSize::Reset(); }

    // Returns the first command with that source, or null. The pointer leads into the list's own
    // storage, so look it up again after the list is assigned anew.
    const DrawCommand* Find(const DrawList& list, const std::string& source) {
        for (const DrawCommand& c : list.commands)
            if (c.source == source) return &c;
        return nullptr;
    }

    World world;
    ArtLayout layout;
    FrameBuilder builder;
};

TEST_F(ArtFrameTest, SpritesAndMappedMeshesDrawTheirArtInsteadOfColliders) {
    GameObject* cat = world.CreateGameObject("Cat");
    cat->SetTag("Enemy");
    cat->transform().SetPosition({1, 0, 0});
    // The collider is on the parent and the sprite on the child. The image is therefore listed
    // under Body, and the shape that would be listed under Cat must vanish.
    cat->AddComponent<BoxCollider2D>()->SetSize({1, 1});
    GameObject* body = world.CreateGameObject("Body");
    body->transform().SetParent(&cat->transform(), false);
    body->AddComponent<SpriteRenderer>()->SetSprite("Cat");
    GameObject* coin = world.CreateGameObject("Coin");
    coin->SetTag("Item");
    coin->AddComponent<CircleCollider2D>()->SetRadius(0.5f);
    coin->transform().SetPosition({-3, 2, 0});
    GameObject* model = world.CreateGameObject("Model");
    model->transform().SetParent(&coin->transform(), false);
    // The mesh name is not a sprite name: the layout's "meshes" table leads from Mesh/Coin to the
    // sprite Coin.
    model->AddComponent<MeshRenderer>()->SetMesh("Mesh/Coin");
    // A shadow is drawn beside its object's shape, which stays.
    GameObject* pom = world.CreateGameObject("Pom");
    pom->SetTag("Player");
    pom->AddComponent<BoxCollider2D>()->SetSize({1, 1});
    GameObject* shadow = world.CreateGameObject("Shadow");
    shadow->transform().SetParent(&pom->transform(), false);
    shadow->AddComponent<MeshRenderer>()->SetMesh("Mesh/Shadow");

    DrawList list = builder.Build(world, 200, 100);
    const std::string dump = list.ToText();
    const DrawCommand* c = Find(list, "Body");
    ASSERT_NE(c, nullptr) << dump;
    EXPECT_EQ(c->op, DrawOp::Image);
    EXPECT_EQ(c->sprite, "Cat");
    // 2x1 units, bottom-centre on (1, 0): 10 pixels per unit around the screen centre.
    EXPECT_FLOAT_EQ(c->rect.x, 100.0f);
    // Body stands at x = 1, which is pixel 110. Half of the 20-pixel width to the left gives 100,
    // and the bottom pivot keeps y at 50.
    EXPECT_FLOAT_EQ(c->rect.y, 50.0f);
    EXPECT_FLOAT_EQ(c->rect.width, 20.0f);
    EXPECT_FLOAT_EQ(c->rect.height, 10.0f);
    EXPECT_EQ(Find(list, "Cat"), nullptr) << "the collider shape is replaced";
    ASSERT_NE(Find(list, "Model"), nullptr) << dump;
    EXPECT_EQ(Find(list, "Model")->sprite, "Coin");
    EXPECT_EQ(Find(list, "Coin"), nullptr);
    ASSERT_NE(Find(list, "Shadow"), nullptr) << dump;
    EXPECT_NE(Find(list, "Pom"), nullptr) << "a shadow does not replace the shape";
    // Pins the text form too: the rect as x, y, width and height, then the colour with its alpha,
    // then the sprite.
    EXPECT_NE(dump.find("image Body [100 50 20 10] #ffffffff sprite Cat"), std::string::npos) << dump;
    // The cat's art sits above the field shapes (order 10).
    EXPECT_GT(c - list.commands.data(), Find(list, "Pom") - list.commands.data());
}

TEST_F(ArtFrameTest, ATaggedBoxIsDrawnAsItsSurfacesTilesWithinTheView) {
    std::string error;
    ASSERT_TRUE(layout.Merge(nlohmann::json::parse(R"({
        "sprites": {"Top": {"file": "t.svg"}, "Fill": {"file": "f.svg"}},
        "surfaces": {"Field": {"top": "Top", "fill": "Fill", "tile": 4.0}}})"),
                             &error))
        << error;
    // 40 units wide, 8 deep, its top at y = 0; the view spans x -10..10 at 10 pixels a unit.
    GameObject* ground = world.CreateGameObject("Ground");
    ground->SetTag("Field");
    ground->transform().SetPosition({10, -4, 0});
    // The box covers x from -10 to 30 and y from -8 to 0. Tiles of 4 units make ten columns and
    // two rows, and the view cuts the columns down.
    ground->AddComponent<BoxCollider2D>()->SetSize({40, 8});
    // Too thin for tiles of a readable size: one picture.
    GameObject* thin = world.CreateGameObject("Thin");
    thin->SetTag("Field");
    thin->transform().SetPosition({0, 3, 0});
    thin->AddComponent<BoxCollider2D>()->SetSize({10, 0.5f});
    GameObject* hidden = world.CreateGameObject("Hidden");
    hidden->SetTag("Field");
    hidden->AddComponent<BoxCollider2D>()->SetSize({4, 4});
    // The box has the surface's tag and lies inside the view, so the visibility flag alone has to
    // keep both its tiles and its shape out of the list.
    hidden->AddComponent<DrawColor>()->SetVisible(false);
    GameObject* other = world.CreateGameObject("Wall");
    other->transform().SetPosition({0, 3, 0});
    other->AddComponent<BoxCollider2D>()->SetSize({1, 1});
    // No surface is defined for this tag, so the box keeps its plain rectangle. It shows that
    // tiling is chosen by tag and not by having a box.
    other->SetTag("Enemy");

    DrawList list = builder.Build(world, 200, 100);
    int top = 0, fill = 0, thinImages = 0;
    // A negative value means no top tile has been seen yet. It cannot be mistaken for a real edge,
    // since every Ground tile is checked to end at 0 or further right.
    float lastRight = -1.0f;
    for (const DrawCommand& c : list.commands) {
        if (c.source == "Thin") {
            EXPECT_EQ(c.sprite, "Top");
            ++thinImages;
        }
        // Comes after the Thin count, so Thin is counted but spared the tile checks below, which
        // hold for Ground's position.
        if (c.source != "Ground") continue;
        ASSERT_EQ(c.op, DrawOp::Image) << "no box shape";
        EXPECT_GE(c.rect.xMax(), 0.0f);
        // The bounds include the edges: the sixth column starts at x = 10, which is pixel 200, and
        // is still drawn.
        EXPECT_LE(c.rect.xMin(), 200.0f) << "tiles off the view are left out";
        (c.sprite == "Top" ? top : fill) += 1;
        if (c.sprite == "Top") {
            EXPECT_NEAR(c.rect.yMax(), 50.0f, 0.5f) << "the top row ends at the box's top";
            if (lastRight >= 0.0f) {
                // Compares each top tile with the one before it in the list, so it relies on the
                // row being listed from left to right. Overlap is allowed, a gap is not.
                EXPECT_LE(c.rect.xMin(), lastRight) << "neighbouring tiles leave no gap";
            }
            lastRight = c.rect.xMax();
        }
    }
    EXPECT_EQ(top, 6);  // the tiles from x = -10 to 14 of those from -10 to 30
    // The second row spans y from -8 to -4. The view ends at -5, so the row is partly visible and
    // all six of its columns are kept.
    EXPECT_EQ(fill, top) << "one row below the top";
    EXPECT_EQ(thinImages, 1);
    EXPECT_EQ(Find(list, "Hidden"), nullptr) << "a hidden shape stays hidden";
    ASSERT_NE(Find(list, "Wall"), nullptr) << "another tag keeps its shape";
    EXPECT_EQ(Find(list, "Wall")->op, DrawOp::Rect);

    // A separate layout takes the faulty documents, so the fixture's own is left alone. A surface
    // must name a top sprite, and its tile size may not be 0.
    ArtLayout bad;
    EXPECT_FALSE(bad.Merge(nlohmann::json::parse(R"({"surfaces": {"Field": {"fill": "Fill"}}})"), &error));
    EXPECT_FALSE(bad.Merge(nlohmann::json::parse(R"({"surfaces": {"Field": {"top": "Top", "tile": 0}}})"), &error));
}

TEST_F(ArtFrameTest, FacingTurnsAndMirrorsThePicture) {
    GameObject* o = world.CreateGameObject("Body");
    auto* s = o->AddComponent<SpriteRenderer>();
    s->SetSprite("Cat");
    // Half a turn about the vertical axis shows the picture from behind, which on a flat screen is
    // a mirror image.
    o->transform().SetRotation(Quaternion::Euler(0, 180, 0));
    DrawList list = builder.Build(world, 200, 100);
    ASSERT_NE(Find(list, "Body"), nullptr);
    EXPECT_TRUE(Find(list, "Body")->flipX);
    o->transform().SetRotation(Quaternion::Euler(0, 0, 30));
    // The renderer's own flip and a turn in the screen plane are reported separately: flipX is set
    // and the angle stays 30.
    s->SetFlipX(true);
    list = builder.Build(world, 200, 100);
    EXPECT_TRUE(Find(list, "Body")->flipX);
    EXPECT_NEAR(Find(list, "Body")->rotation, 30.0f, 1e-3f);
    // Turned past a quarter in the screen plane (a strand aimed down): turned, not mirrored.
    s->SetFlipX(false);
    // At 160 degrees the object's x axis points left on the screen, just as it does when mirrored.
    // Judging by that axis alone would wrongly set flipX here.
    o->transform().SetRotation(Quaternion::Euler(0, 0, 160));
    list = builder.Build(world, 200, 100);
    EXPECT_FALSE(Find(list, "Body")->flipX);
    EXPECT_NEAR(Find(list, "Body")->rotation, 160.0f, 1e-3f);
    // Scaled negatively in y: a mirror turned half round.
    o->transform().SetRotation(Quaternion::identity());
    o->transform().SetLocalScale({1, -1, 1});
    list = builder.Build(world, 200, 100);
    EXPECT_TRUE(Find(list, "Body")->flipX);
    // Mirroring in x and then turning by 180 degrees takes (x, y) to (x, -y), which is the flip in
    // y. The sign is dropped because 180 and -180 are the same turn.
    EXPECT_NEAR(std::fabs(Find(list, "Body")->rotation), 180.0f, 1e-3f);
}

// A controller document written as "Anim/<name>.json" under an asset root of its
// own (where the drawing reads looks) and served to animators, both undone at the end.
class ScopedController {
public:
    // The name has to match the path the test gives its animator, as "Cat" does for "Anim/Cat",
    // because the looks are read from that file. The animator's own controller comes from the
    // loader instead.
    ScopedController(const std::string& name, const char* document)
        : _root(_folder.path()),
          _oldRoot(Resources::assetRoot()) {
        std::filesystem::create_directories(_root / "Anim");
        // The stream is a temporary, so the file is flushed and closed when this statement ends,
        // before anything can read it.
        std::ofstream(_root / "Anim" / (name + ".json")) << document;
        Resources::SetAssetRoot(_root.string());
        // Static, so the lambda below can reach it without a capture and its address outlives this
        // object. Each new ScopedController overwrites it, so two must not be alive at once.
        static std::optional<AnimatorController> controller;
        controller = AnimatorController::FromJson(nlohmann::json::parse(document), _error);
        _ok = controller.has_value();
        // The loader ignores the path and returns the one controller for every request. After a
        // failed parse it is not set, so tests check ok() first.
        if (_ok) Animator::SetControllerLoader([](std::string_view) { return &*controller; });
    }
    // The old root is restored here, before the members are destroyed, so the asset root no longer
    // points at the temporary folder when that is removed. The loader is cleared, not set back to
    // an earlier one.
    ~ScopedController() {
        Resources::SetAssetRoot(_oldRoot);
        Animator::SetControllerLoader(nullptr);
    }
    bool ok() const { return _ok; }
    const std::string& error() const { return _error; }

private:
    // Declared first because _root is initialised from its path, and members are initialised in
    // the order of declaration.
    engine::ScopedTempFolder _folder{"pom_art_looks"};  // removed at the end
    std::filesystem::path _root;
    std::string _oldRoot;
    std::string _error;
    bool _ok = false;
};

TEST_F(ArtFrameTest, TheAnimatorStateLookChangesThePicture) {
    // Hit's tracks are lists of time and value pairs: alpha falls from 1 to 0 over the state,
    // while scale, y and rotation have one key and so hold their value.
    const char* document = R"({
        "name": "Cat", "parameters": [{"name": "Down", "type": "trigger"}, {"name": "Hit", "type": "trigger"}],
        "layers": [{"states": [
            {"name": "Idle", "loop": true, "look": {"hide": ["Tail"]}},
            {"name": "Hit", "length": 1, "look": {"alpha": [[0, 1], [1, 0]], "color": [1, 0, 0], "scale": [[0, 2]],
                                                 "y": [[0, 1]], "rotation": [[0, 90]], "show": ["Stars"]}},
            {"name": "Down", "look": {"sprite": "CatDown"}}],
          "transitions": [{"from": "AnyState", "to": "Down", "conditions": [{"mode": "If", "parameter": "Down"}]},
                          {"from": "AnyState", "to": "Hit", "conditions": [{"mode": "If", "parameter": "Hit"}]}]}]})";
    const ScopedController controller("Cat", document);
    ASSERT_TRUE(controller.ok()) << controller.error();
    GameObject* cat = world.CreateGameObject("Cat");
    Animator* animator = cat->AddComponent<Animator>();
    animator->SetControllerPath("Anim/Cat");
    cat->AddComponent<SpriteRenderer>()->SetSprite("Cat");
    // The looks find these children by object name, so the names must match those in "hide" and
    // "show".
    for (const char* name : {"Tail", "Stars"}) {
        GameObject* part = world.CreateGameObject(name);
        part->transform().SetParent(&cat->transform(), false);
        part->AddComponent<SpriteRenderer>()->SetSprite("Coin");
    }
    // A step of zero time puts the animator into Idle, so the first Build already has a state
    // whose look applies.
    animator->Update(0.0f);

    DrawList idle = builder.Build(world, 200, 100);
    ASSERT_NE(Find(idle, "Cat"), nullptr);
    EXPECT_EQ(Find(idle, "Tail"), nullptr) << "hidden in Idle";
    // Idle does not mention Stars. Being listed under "show" in Hit is enough to hide it in a
    // state that does not show it.
    EXPECT_EQ(Find(idle, "Stars"), nullptr) << "shown only in Hit";

    animator->SetTrigger("Hit");
    animator->Update(0.5f);
    DrawList hit = builder.Build(world, 200, 100);
    const DrawCommand* c = Find(hit, "Cat");
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->sprite, "Cat");
    EXPECT_NEAR(c->color.g, 0.0f, 1e-4f);
    EXPECT_GT(c->color.a, 0.05f);
    // The fade must have begun and not yet ended halfway through Hit; the wide bounds leave the
    // exact moment open.
    EXPECT_LT(c->color.a, 0.95f);
    // 2 units wide, scaled by 2, at 10 pixels a unit. The rect is the picture before turning, and
    // the angle is reported beside it.
    EXPECT_FLOAT_EQ(c->rect.width, 40.0f);
    // The look's y of 1 lifts the pivot from pixel 50 to 60, and the bottom pivot makes that the
    // rect's lower edge.
    EXPECT_FLOAT_EQ(c->rect.y, 60.0f);
    EXPECT_NEAR(c->rotation, 90.0f, 1e-3f);
    // Hit does not repeat Idle's "hide", so Tail comes back: a look holds for its own state and is
    // not carried into the next.
    EXPECT_NE(Find(hit, "Tail"), nullptr);
    EXPECT_NE(Find(hit, "Stars"), nullptr);

    animator->SetTrigger("Down");
    animator->Update(0.1f);
    DrawList down = builder.Build(world, 200, 100);
    ASSERT_NE(Find(down, "Cat"), nullptr);
    EXPECT_EQ(Find(down, "Cat")->sprite, "CatDown");
    EXPECT_NE(idle.ToText(), down.ToText());
}

TEST_F(ArtFrameTest, AStatesPartLooksMoveOnlyTheirPartsAndWhatIsUnderThem) {
    // Band is shown and moved by 5 units to the left, and Face, its child, is scaled and given
    // another picture. Other is not named, so it shows what the state's own look does by itself.
    const char* document = R"({
        "name": "CutIn", "parameters": [{"name": "Go", "type": "trigger"}],
        "layers": [{"states": [
            {"name": "Idle", "loop": true},
            {"name": "Go", "length": 1, "look": {"show": ["Band"], "y": [[0, 1]],
                                               "parts": {"Band": {"x": [[0, -5]]},
                                                         "Face": {"scale": [[0, 2]], "sprite": "CatDown"}}}}],
          "transitions": [{"from": "AnyState", "to": "Go", "conditions": [{"mode": "If", "parameter": "Go"}]}]}]})";
    const ScopedController controller("CutIn", document);
    ASSERT_TRUE(controller.ok()) << controller.error();
    GameObject* ui = world.CreateGameObject("CutIn");
    Animator* animator = ui->AddComponent<Animator>();
    animator->SetControllerPath("Anim/CutIn");
    // Passing false to SetParent keeps the local position, so each part sits exactly on its parent
    // and any distance between them comes from the looks.
    auto add = [&](const char* name, Transform* parent) {
        GameObject* o = world.CreateGameObject(name);
        o->transform().SetParent(parent, false);
        o->AddComponent<SpriteRenderer>()->SetSprite("Coin");
        return o;
    };
    GameObject* band = add("Band", &ui->transform());
    add("Face", &band->transform());
    add("Other", &ui->transform());
    animator->Update(0.0f);
    DrawList idle = builder.Build(world, 200, 100);
    EXPECT_EQ(Find(idle, "Band"), nullptr) << "shown only in Go";
    EXPECT_EQ(Find(idle, "Face"), nullptr) << "under the band";
    ASSERT_NE(Find(idle, "Other"), nullptr);

    animator->SetTrigger("Go");
    animator->Update(0.5f);
    DrawList go = builder.Build(world, 200, 100);
    const DrawCommand* b = Find(go, "Band");
    const DrawCommand* f = Find(go, "Face");
    const DrawCommand* o = Find(go, "Other");
    ASSERT_TRUE(b != nullptr && f != nullptr && o != nullptr) << go.ToText();
    // The state's own y moves all three a unit up; the band's x moves it and the face.
    EXPECT_FLOAT_EQ(o->rect.center().x, 100.0f);
    EXPECT_FLOAT_EQ(o->rect.center().y, 60.0f);
    // The band's x of -5 is 50 pixels to the left of the centre at 100.
    EXPECT_FLOAT_EQ(b->rect.center().x, 50.0f);
    EXPECT_FLOAT_EQ(b->rect.center().y, 60.0f);
    // The face has no x of its own and gets the band's. Its centre height is not compared, since
    // CatDown stands on its bottom centre and not on its middle as Coin does.
    EXPECT_FLOAT_EQ(f->rect.center().x, 50.0f);
    EXPECT_FLOAT_EQ(f->rect.height, 20.0f) << "the face alone is scaled";
    // CatDown is 2 by 1 units, so a scale of 2 gives 40 by 20 pixels. With the Coin picture the
    // width would be 20.
    EXPECT_FLOAT_EQ(f->rect.width, 40.0f) << "as its own picture (2 by 1 units)";
    EXPECT_FLOAT_EQ(b->rect.height, 10.0f);
    EXPECT_EQ(f->sprite, "CatDown");
    EXPECT_EQ(b->sprite, "Coin");
}

TEST_F(ArtFrameTest, AFittedPictureCoversItsObjectsBoxWhateverItsSize) {
    std::string error;
    // With "fit" set to "box" the size counts in boxes and not in units: one box wide and two
    // boxes high, hung from the top.
    ASSERT_TRUE(layout.Merge(nlohmann::json::parse(R"({
        "sprites": {"Floor": {"file": "f.svg", "size": [1, 2], "pivot": [0.5, 1], "fit": "box"}}})"),
                             &error))
        << error;
    struct Case {
        const char* name;
        Vector2 size;
        Vector2 offset;
        float x;
    };
    // 10 pixels a unit; the picture's top is the box's top, twice the box's height down.
    const Case cases[] = {{"Narrow", {2, 0.5f}, {0, -0.25f}, -5}, {"Wide", {4, 1}, {1, 0}, 3}};
    for (const Case& c : cases) {
        GameObject* o = world.CreateGameObject(c.name);
        o->transform().SetPosition({c.x, 0, 0});
        BoxCollider2D* box = o->AddComponent<BoxCollider2D>();
        box->SetSize(c.size);
        box->SetOffset(c.offset);
        o->AddComponent<SpriteRenderer>()->SetSprite("Floor");
    }
    DrawList list = builder.Build(world, 200, 100);
    for (const Case& c : cases) {
        const DrawCommand* cmd = Find(list, c.name);
        ASSERT_NE(cmd, nullptr) << c.name << "\n" << list.ToText();
        EXPECT_EQ(cmd->op, DrawOp::Image);
        EXPECT_NEAR(cmd->rect.width, c.size.x * 10.0f, 1e-3f) << c.name;
        EXPECT_NEAR(cmd->rect.height, c.size.y * 20.0f, 1e-3f) << c.name;
        EXPECT_NEAR(cmd->rect.center().x, 100.0f + (c.x + c.offset.x) * 10.0f, 1e-3f) << c.name;
        EXPECT_NEAR(cmd->rect.yMax(), 50.0f + (c.offset.y + c.size.y * 0.5f) * 10.0f, 1e-3f) << c.name;
    }
    // An unknown "fit" word makes Merge fail; it is not quietly ignored.
    ASSERT_FALSE(layout.Merge(nlohmann::json::parse(R"({"sprites": {"Bad": {"file": "b.svg", "fit": "circle"}}})"), &error));
}

TEST_F(ArtFrameTest, ArtDrawsTheShareOfItsMaterialsDither) {
    struct Case {
        const char* name;
        bool ditherOn;
        float alpha;
        float drawn;
    };
    // Without the dither variant a picture is drawn whole.
    const Case cases[] = {{"Faded", true, 0.25f, 0.25f}, {"Gone", true, 0.0f, 0.0f}, {"Plain", false, 0.25f, 1.0f}};
    float x = -6.0f;
    for (const Case& c : cases) {
        GameObject* o = world.CreateGameObject(c.name);
        o->transform().SetPosition({x, 0, 0});
        SpriteRenderer* r = o->AddComponent<SpriteRenderer>();
        r->SetSprite("Cat");
        Material m;
        m.EnableKeyword(c.ditherOn ? "_DITHER_ON" : "_DITHER_OFF");
        m.SetFloat("_DitherAlpha", c.alpha);
        r->SetMaterials({m});
        // The pictures are 2 units wide and stand 4 apart, at -6, -2 and 2, so all three lie
        // within the view.
        x += 4.0f;
    }
    DrawList list = builder.Build(world, 200, 100);
    for (const Case& c : cases) {
        const DrawCommand* cmd = Find(list, c.name);
        ASSERT_NE(cmd, nullptr) << c.name << "\n" << list.ToText();
        EXPECT_EQ(cmd->op, DrawOp::Image) << c.name;
        EXPECT_FLOAT_EQ(cmd->dither, c.drawn) << c.name;
    }
}

TEST(StateLooks, MalformedLooksAreErrorsAndShippedOnesRead) {
    // In order: a look that is no object, an unknown key, a track that is a word, a colour with
    // two parts, a hidden name that is a number, parts that are no object, a "show" inside a part,
    // a part's track that is a word, and a document without layers.
    for (const char* bad : {R"({"layers": [{"states": [{"name": "A", "look": 3}]}]})",
                            R"({"layers": [{"states": [{"name": "A", "look": {"spin": 1}}]}]})",
                            R"({"layers": [{"states": [{"name": "A", "look": {"alpha": "x"}}]}]})",
                            R"({"layers": [{"states": [{"name": "A", "look": {"color": [1, 2]}}]}]})",
                            R"({"layers": [{"states": [{"name": "A", "look": {"hide": [1]}}]}]})",
                            R"({"layers": [{"states": [{"name": "A", "look": {"parts": 3}}]}]})",
                            R"({"layers": [{"states": [{"name": "A", "look": {"parts": {"B": {"show": ["C"]}}}}]}]})",
                            R"({"layers": [{"states": [{"name": "A", "look": {"parts": {"B": {"x": "y"}}}}]}]})", R"({})"}) {
        ControllerLooks looks;
        // Made anew for each document, so a message left by the one before cannot satisfy the
        // check below.
        std::string error;
        EXPECT_FALSE(ReadControllerLooks(nlohmann::json::parse(bad), looks, error)) << bad;
        EXPECT_FALSE(error.empty()) << bad;
    }
    int withLooks = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(std::string(POM_SOURCE_DIR) + "/assets")) {
        if (entry.path().extension() != ".json") continue;
        // The last argument turns exceptions off: text that does not parse gives a discarded
        // value, which is not an object and is skipped on the next line.
        const auto doc = nlohmann::json::parse(std::ifstream(entry.path()), nullptr, false);
        // Controllers are recognised by their content and not by their folder, so other JSON files
        // under assets are passed over.
        if (!doc.is_object() || !doc.contains("layers") || !doc.contains("name")) continue;
        ControllerLooks looks;
        std::string error;
        EXPECT_TRUE(ReadControllerLooks(doc, looks, error)) << entry.path() << ": " << error;
        withLooks += !looks.empty();
        // The game reads the same file: a look never stops it loading.
        EXPECT_TRUE(AnimatorController::FromJson(doc, error).has_value()) << entry.path() << ": " << error;
    }
    // Keeps the loop from passing without having checked any looks, for example when the filter
    // above no longer matches the controllers.
    EXPECT_GE(withLooks, 5);
}

}  // namespace
}  // namespace engine::draw
