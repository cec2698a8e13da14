// Headless screenshots of a stage: the real player runs a small stage scene
// (assets/Test/Scenes/ScreensStage.json: a long field, coins ahead, the game
// camera rig) booted with a data root, and a goal fit leads to the result
// screen. Each screen's draw list names Pom, the field and the HUD, and the
// written PNG shows their colours where the list puts them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <initializer_list>
#include <map>
#include <memory>
#include <string>

#include "app/game_main.h"
#include "app/platform_ui_input.h"
#include "data/root/larder_data_base.h"
#include "enemies/damage/damage_attack_rate_database.h"
#include "engine/art/vector_art.h"
#include "engine/core/log.h"
#include "engine/draw/draw_palette.h"
#include "engine/draw/frame_builder.h"
#include "engine/draw/png_codec.h"
#include "engine/draw/screenshot.h"
#include "engine/save/save_storage.h"
#include "engine/save/scoped_temp_folder.h"
#include "foundation/startup/animator_controller_loader.h"
#include "foundation/startup/foundation_system.h"
#include "foundation/startup/input_block_canvas.h"
#include "foundation/startup/ui_camera.h"
#include "foundation/startup/ui_manager.h"
#include "menus/kiv_data.h"
#include "player/input/player_input.h"
#include "player/player.h"
#include "player/pom_form_button_param_table.h"
#include "stage/box/collection_icon_provider.h"
#include "stage/manager/stage_manager.h"
#include "stage/manager/stage_manager_states.h"
#include "stage/result_screen/result_ui_data_model.h"
#include "tests/stage/headless_stage.h"

namespace {

namespace fs = std::filesystem;
using engine::draw::DrawCommand;
using engine::draw::DrawList;
using engine::draw::DrawOp;
using engine::draw::PixelBuffer;
using engine::draw::Rgba8;

constexpr int kWidth = 960;
constexpr int kHeight = 540;
const std::string kEpisode = "episodeKIVRelease";

std::string StageRoot(const std::string& scene = "Test/Scenes/ScreensStage.json") {
    const std::string name = scene == "Test/Scenes/ScreensStage.json" ? "stage_screens" : "stage_screens_shipped";
    return stage_test::AssetCopy(name, {{"Scenes/StageMap01_00.json", stage_test::ShippedAsset(scene)}});
}

class StageScreensTest : public ::testing::Test {
protected:
    virtual std::string SceneAsset() const { return "Test/Scenes/ScreensStage.json"; }
    void SetUp() override {
        RegisterGameComponents(engine::ComponentRegistry::Main());
        InstallAnimatorControllerLoader();
        engine::SaveStorage::Shared().SetFolder(_save.path());
        _stage.Open(StageRoot(SceneAsset()), true);
        _world = _stage.world();
        // Lays the canvases out for the platform's screen, as the app does.
        _uiEvents = std::make_unique<PlatformUiEvents>(*_world, *_stage.platform());
        UICamera::OnGameStart();
        InputBlockCanvas::OnGameStart();
        UIManager::OnGameStart();
        FoundationSystem::OnStartGame();
        KIVData::OnGameStart();
        DamageAttackRateDatabase::OnGameStart();
        _root = std::make_unique<LarderDataBase>("user-1");
        _root->HandleInitial();
        _shots = _shotsFolder.path();
    }
    void TearDown() override {
        _stage.Close();
        _uiEvents.reset();  // its phase hook went with the world
        UICamera::Reset();
        UIManager::Reset();
        if (_root) _root->Dispose();
        _root.reset();
        engine::SaveStorage::Shared().SetFolder(engine::SaveStorage::DefaultFolder());
    }

    // Stage 1 in the Normal form, booted into the Game state with Pom running.
    Player* RunStage1() {
        EpisodeDataBaseModel* episode = _root->areaModel()->EpisodeModel(kEpisode);
        EXPECT_NE(episode, nullptr);
        const auto* forms = engine::Resources::Load<PomFormButtonParamTable>(PomFormButtonParamTable::ASSET_PATH);
        PomButtonParam button;
        EXPECT_TRUE(forms != nullptr && forms->TryGet(PlayerType::Normal, button));
        if (episode == nullptr || forms == nullptr) return nullptr;
        EXPECT_TRUE(_stage.BootToGame(std::make_unique<StageBootInfo>(PlayerType::Normal, button, kEpisode,
                                                                      "zub_release_01", 0, _root.get(), episode,
                                                                      GameScenes::MapBaseUI, std::nullopt)));
        Player* pom = _world->FindObjectOfType<Player>();
        EXPECT_NE(pom, nullptr);
        if (pom == nullptr) return nullptr;
        EXPECT_TRUE(_stage.RunUntil([&] { return pom->state() == Player::OwnerState::Normal; }, 600));
        return pom;
    }

    // Writes the world's screenshot, reads it back and returns the draw list it shows.
    // With `withArt`, drawn as the game draws it; else every sprite is its placeholder.
    DrawList Shoot(const std::string& name, PixelBuffer& image, bool withArt = false) {
        const fs::path file = _shots / (name + ".png");
        std::string error;
        engine::draw::SdlRenderer renderer;
        engine::art::VectorArt art;
        if (withArt) renderer.SetSpriteArt(&art);
        EXPECT_TRUE(engine::draw::WriteScreenshot(*_world, kWidth, kHeight, file.string(), &error, &renderer)) << error;
        EXPECT_TRUE(engine::draw::ReadPng(file.string(), image, &error)) << error;
        return engine::draw::FrameBuilder().Build(*_world, kWidth, kHeight);
    }

    engine::ScopedLogCapture _logs;
    engine::ScopedTempFolder _save{"pom-stage-screens"};
    stage_test::HeadlessStage _stage{"pom-stage-screens-prefs"};
    engine::World* _world = nullptr;
    std::unique_ptr<PlatformUiEvents> _uiEvents;
    std::unique_ptr<LarderDataBase> _root;
    engine::ScopedTempFolder _shotsFolder{"pom_window_stage_screens"};  // removed with the fixture
    fs::path _shots;
};

// The last command drawn from `source` with this op; null when there is none.
const DrawCommand* Find(const DrawList& list, const std::string& source, DrawOp op) {
    const DrawCommand* found = nullptr;
    for (const DrawCommand& c : list.commands) {
        if (c.source == source && c.op == op) found = &c;
    }
    return found;
}

engine::Vector2 Centroid(const DrawCommand& c) {
    if (c.points.empty()) return c.rect.center();
    engine::Vector2 sum{0.0f, 0.0f};
    for (engine::Vector2 p : c.points) sum = {sum.x + p.x, sum.y + p.y};
    const float n = static_cast<float>(c.points.size());
    return {sum.x / n, sum.y / n};
}

Rgba8 PixelAt(const PixelBuffer& image, engine::Vector2 p) {
    return image.At(static_cast<int>(p.x), static_cast<int>(p.y));
}

// The colour an opaque UI image shows inside its outline.
Rgba8 ImageColour(const DrawCommand& c) {
    const engine::Color tint = engine::draw::DrawPalette::Default().SpriteTint(c.sprite);
    return engine::draw::ToRgba8({c.color.r * tint.r, c.color.g * tint.g, c.color.b * tint.b, c.color.a});
}

// UI images whose centre shows their own colour on a screen.
void ExpectImagesShown(const DrawList& list, const PixelBuffer& image, std::initializer_list<const char*> names) {
    for (const char* name : names) {
        const DrawCommand* c = Find(list, name, DrawOp::Image);
        ASSERT_NE(c, nullptr) << name << " is not drawn";
        EXPECT_GT(c->rect.width, 8.0f) << name;
        EXPECT_TRUE(engine::Rect(0, 0, kWidth, kHeight).Contains(c->rect.center())) << name << " is off screen";
        EXPECT_EQ(PixelAt(image, c->rect.center()), ImageColour(*c)) << name;
    }
}

// Pixels of `colour` inside `r`.
int CountInside(const PixelBuffer& image, engine::Rect r, Rgba8 colour) {
    int n = 0;
    for (int y = static_cast<int>(r.yMin()); y < static_cast<int>(r.yMax()); ++y) {
        for (int x = static_cast<int>(r.xMin()); x < static_cast<int>(r.xMax()); ++x) n += image.At(x, y) == colour;
    }
    return n;
}

double Luminance(Rgba8 p) {
    auto lin = [](std::uint8_t v) {
        const double c = v / 255.0;
        return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * lin(p.r) + 0.7152 * lin(p.g) + 0.0722 * lin(p.b);
}

double Contrast(Rgba8 a, Rgba8 b) {
    const double la = Luminance(a), lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// Every drawn label reads at 4.5:1 or better: under its rect, the most common
// pixel is its background and the pixel farthest from it is its glyphs' colour.
void ExpectLabelsReadable(const DrawList& list, const PixelBuffer& image) {
    int labels = 0;
    for (const DrawCommand& c : list.commands) {
        if (c.op != DrawOp::Text) continue;
        bool visible = false;
        for (const auto& span : c.spans) visible = visible || span.text.find_first_not_of(U" ") != std::u32string::npos;
        if (!visible) continue;
        std::map<std::uint32_t, int> counts;
        const int x0 = std::max(0, static_cast<int>(c.rect.xMin())),
                  x1 = std::min(kWidth, static_cast<int>(c.rect.xMax()));
        const int y0 = std::max(0, static_cast<int>(c.rect.yMin())),
                  y1 = std::min(kHeight, static_cast<int>(c.rect.yMax()));
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) {
                const Rgba8 p = image.At(x, y);
                ++counts[(std::uint32_t{p.r} << 16) | (std::uint32_t{p.g} << 8) | p.b];
            }
        if (counts.empty()) continue;
        const auto mode = std::max_element(counts.begin(), counts.end(),
                                           [](const auto& a, const auto& b) { return a.second < b.second; });
        const Rgba8 bg{static_cast<std::uint8_t>(mode->first >> 16), static_cast<std::uint8_t>(mode->first >> 8),
                       static_cast<std::uint8_t>(mode->first), 255};
        double best = 1.0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) best = std::max(best, Contrast(image.At(x, y), bg));
        EXPECT_GE(best, 4.5) << c.source << " reads at " << best << ":1";
        ++labels;
    }
    EXPECT_GT(labels, 0);
}

TEST_F(StageScreensTest, AStageMidRunAndItsResultScreenShowPomTheFieldAndTheHud) {
    Player* pom = RunStage1();
    ASSERT_TRUE(pom != nullptr && !HasFailure());
    const float startX = pom->position().x;
    _world->Tick(90, -1.0);
    ASSERT_GT(pom->position().x, startX + 2.0f) << "Pom runs";

    // Mid-run: the game camera has followed Pom, who stands on the field under the HUD.
    PixelBuffer stage;
    const DrawList stageList = Shoot("stage", stage);
    const std::string stageText = stageList.ToText();
    const engine::draw::DrawPalette palette = engine::draw::DrawPalette::Default();
    // Pom is drawn as the art of its form's model, no longer as its collider.
    const DrawCommand* body = Find(stageList, "Body", DrawOp::Image);
    ASSERT_NE(body, nullptr) << stageText;
    EXPECT_EQ(body->sprite, "Pom/Normal");
    EXPECT_EQ(Find(stageList, "Player", DrawOp::Polygon), nullptr);
    EXPECT_EQ(Find(stageList, "Ground", DrawOp::Polygon), nullptr) << "the field has its ground look, not its box";
    const engine::Vector2 pomAt = Centroid(*body);
    // The field's grass-topped tile under Pom.
    const DrawCommand* ground = nullptr;
    for (const DrawCommand& c : stageList.commands) {
        if (c.source == "Ground" && c.op == DrawOp::Image && c.sprite == "Field/Ground" && c.rect.xMin() <= pomAt.x &&
            pomAt.x <= c.rect.xMax()) {
            ground = &c;
        }
    }
    ASSERT_NE(ground, nullptr) << stageText;
    EXPECT_TRUE(engine::Rect(kWidth * 0.25f, kHeight * 0.2f, kWidth * 0.5f, kHeight * 0.6f).Contains(pomAt))
        << "Pom is kept in view: " << pomAt.x << ", " << pomAt.y;
    const engine::Color tint = palette.SpriteTint(body->sprite);
    EXPECT_EQ(PixelAt(stage, pomAt), engine::draw::ToRgba8({body->color.r * tint.r, body->color.g * tint.g,
                                                            body->color.b * tint.b, body->color.a * tint.a}));
    const float groundTop = ground->rect.yMax();
    ASSERT_LT(groundTop, pomAt.y) << "the field lies below Pom";
    const Rgba8 grass = PixelAt(stage, {pomAt.x, groundTop - 1.0f});
    EXPECT_TRUE(grass.g > grass.r && grass.g > grass.b) << "grass on the field's top";
    ExpectImagesShown(stageList, stage, {"Gauge", "PauseButton", "Icon"});
    for (const char* text : {"HappyAmount", "KaneeAmount"}) {
        const DrawCommand* c = Find(stageList, text, DrawOp::Text);
        ASSERT_NE(c, nullptr) << text;
        EXPECT_GT(CountInside(stage, c->rect, engine::draw::ToRgba8(c->color)), 10) << text << " is drawn";
    }
    // A normal stage shows no endless-run figures, and no HUD label lies over another.
    EXPECT_EQ(Find(stageList, "CurDistance", DrawOp::Text), nullptr);
    std::vector<const DrawCommand*> labels;
    for (const DrawCommand& c : stageList.commands)
        if (c.op == DrawOp::Text) labels.push_back(&c);
    for (std::size_t i = 0; i < labels.size(); ++i)
        for (std::size_t j = i + 1; j < labels.size(); ++j)
            EXPECT_FALSE(labels[i]->rect.Overlaps(labels[j]->rect))
                << labels[i]->source << " over " << labels[j]->source;
    PixelBuffer stageArt;
    ExpectLabelsReadable(Shoot("stage_art", stageArt, true), stageArt);

    // A goal fit ends the run; the result screen shows the run's figures over the stage.
    StageManager* manager = StageManager::Instance();
    manager->gameEvent()->OnNextFitGoal();
    manager->gameEvent()->OnNextFinishGoalFitSequence();
    _world->Tick(120, -1.0);
    ASSERT_EQ(manager->ownerState(), StageManager::OwnerState::Result);
    const ResultUIDataModel* model = manager->resultState()->resultModel();
    ASSERT_NE(model, nullptr) << "the result started: the stage's icon provider was not loading";
    ASSERT_NE(manager->collectionIconProvider(), nullptr);
    EXPECT_EQ(model->collectionIconProvider(), manager->collectionIconProvider());
    PixelBuffer result;
    const DrawList resultList = Shoot("result", result);
    const DrawCommand* panel = Find(resultList, "Panel", DrawOp::Image);
    ASSERT_NE(panel, nullptr) << resultList.ToText();
    EXPECT_NEAR(panel->rect.width, kWidth, 0.5f) << "the panel covers the screen";
    EXPECT_NEAR(panel->rect.height, kHeight, 0.5f) << "the panel covers the screen";
    EXPECT_EQ(PixelAt(result, {40.0f, 40.0f}), ImageColour(*panel));
    ExpectImagesShown(resultList, result, {"ExpBar"});
    // A normal stage's result names its figures and shows no fit-street rows.
    for (const char* label : {"TitleNormalClear", "ScoreLabel", "TimeLabel", "KaneeLabel", "ExpLabel"})
        EXPECT_NE(Find(resultList, label, DrawOp::Text), nullptr) << label << " is not drawn";
    for (const char* street : {"DistLabel", "NormaLabel", "FitStreetNorma", "LimitSpeedDigit0", "TitleFitStreetClear"})
        EXPECT_TRUE(Find(resultList, street, DrawOp::Text) == nullptr &&
                    Find(resultList, street, DrawOp::Image) == nullptr)
            << street << " is drawn on a normal stage's result";
    const DrawCommand* total = Find(resultList, "TotalScore", DrawOp::Text);
    ASSERT_NE(total, nullptr);
    EXPECT_GT(CountInside(result, total->rect, engine::draw::ToRgba8(total->color)), 10) << "the score is drawn";
    PixelBuffer resultArt;
    ExpectLabelsReadable(Shoot("result_art", resultArt, true), resultArt);
}

// A tap on the HUD's pause button opens the pause; Pom neither jumps nor
// shoots for it, though the button lies in the jump half.
TEST_F(StageScreensTest, ATapOnTheHudsPauseButtonNeitherJumpsNorShoots) {
    Player* pom = RunStage1();
    ASSERT_TRUE(pom != nullptr && !HasFailure());
    _world->Tick(30, -1.0);
    ASSERT_FALSE(pom->isJumping());
    ASSERT_NE(pom->playerInput(), nullptr);

    // A point of the button right of the screen's middle (the jump half); the
    // draw list and the touches share their pixels (origin bottom-left).
    const int w = _stage.platform()->screenWidth();
    const int h = _stage.platform()->screenHeight();
    const DrawList list = engine::draw::FrameBuilder().Build(*_world, w, h);
    const DrawCommand* pause = Find(list, "PauseButton", DrawOp::Image);
    ASSERT_NE(pause, nullptr) << list.ToText();
    const engine::Vector2 at{pause->rect.center().x + pause->rect.width * 0.25f, pause->rect.center().y};
    ASSERT_GT(at.x, w * 0.5f) << "the button lies in the jump half";

    StageManager* manager = StageManager::Instance();
    auto expectNoAction = [&](const char* when) {
        const PlayerInput& in = *pom->playerInput();
        EXPECT_FALSE(in.isAnyScreenTouchTrg()) << when;
        EXPECT_FALSE(in.isTrgJump()) << when;
        EXPECT_FALSE(in.isTrgKenobashiAction()) << when;
        EXPECT_FALSE(in.isTrgKedamaShotAction()) << when;
        EXPECT_FALSE(pom->isJumping()) << when;
    };
    _stage.input()->Press(0, at);
    _world->Tick(1, -1.0);
    expectNoAction("press");
    _world->Tick(3, -1.0);
    expectNoAction("held");
    EXPECT_FALSE(manager->pause());
    _stage.input()->Release(0, at);
    _world->Tick(1, -1.0);
    expectNoAction("release");
    EXPECT_TRUE(manager->pause()) << "the tap reached the pause button";

    // A tap beside it, in the jump half, still jumps once the pause is closed.
    manager->OnPauseFinish(false);
    _world->Tick(30, -1.0);
    ASSERT_FALSE(manager->pause());
    const engine::Vector2 field{static_cast<float>(w) * 0.8f, static_cast<float>(h) * 0.4f};
    _stage.input()->Press(1, field);
    _world->Tick(1, -1.0);
    EXPECT_TRUE(pom->playerInput()->isTrgJump());
    _stage.input()->Release(1, field);
    _world->Tick(1, -1.0);
}

// The shipped first stage: every kind a child meets draws its own sprite art.
class ShippedStageScreensTest : public StageScreensTest {
protected:
    std::string SceneAsset() const override { return "Scenes/StageMap01_00UP.json"; }
};

TEST_F(ShippedStageScreensTest, EachKindDrawsItsOwnArt) {
    Player* pom = RunStage1();
    ASSERT_TRUE(pom != nullptr && !HasFailure());
    _world->Tick(30, -1.0);
    const DrawList list = engine::draw::FrameBuilder().Build(*_world, kWidth, kHeight);
    const std::string text = list.ToText();
    engine::art::VectorArt art;
    std::map<std::string, const PixelBuffer*> crops;
    for (const char* sprite : {"Pom/Normal", "Enemy/Cat", "Enemy/Crow", "Item/CoinBronze", "Stage/ShotTarget",
                               "Stage/GoalFigure"}) {
        const DrawCommand* drawn = nullptr;
        for (const DrawCommand& c : list.commands)
            if (c.op == DrawOp::Image && c.sprite == sprite) drawn = &c;
        ASSERT_NE(drawn, nullptr) << sprite << " is not drawn:\n" << text;
        EXPECT_GT(drawn->rect.width, 4.0f) << sprite;
        // Its picture at the size it is drawn, rasterised from its SVG.
        crops[sprite] = art.Find(sprite, 64, 64);
        ASSERT_NE(crops[sprite], nullptr) << sprite;
        ASSERT_NE(art.Find(sprite, std::max(1, static_cast<int>(drawn->rect.width)),
                           std::max(1, static_cast<int>(drawn->rect.height))),
                  nullptr)
            << sprite;
    }
    for (auto a = crops.begin(); a != crops.end(); ++a)
        for (auto b = std::next(a); b != crops.end(); ++b) EXPECT_NE(a->second->pixels(), b->second->pixels()) << a->first << " / " << b->first;

    // The drawn frame, cut at each kind's rect, against its golden crop.
    engine::draw::SdlRenderer renderer;
    renderer.SetSpriteArt(&art);
    PixelBuffer frame;
    std::string error;
    ASSERT_TRUE(engine::draw::RenderWorld(*_world, kWidth, kHeight, frame, &error, &renderer)) << error;
    const bool regenerate = std::getenv("POM_REGENERATE_GOLDEN") != nullptr;
    for (const auto& [sprite, unused] : crops) {
        const DrawCommand* drawn = nullptr;
        for (const DrawCommand& c : list.commands)
            if (c.op == DrawOp::Image && c.sprite == sprite) drawn = &c;
        const int x0 = std::max(0, static_cast<int>(drawn->rect.xMin())), y0 = std::max(0, static_cast<int>(drawn->rect.yMin()));
        const int x1 = std::min(kWidth, static_cast<int>(drawn->rect.xMax())), y1 = std::min(kHeight, static_cast<int>(drawn->rect.yMax()));
        // On screen: the frame's pixels under the rect; a kind still ahead of the
        // view: its picture at the size it is drawn.
        PixelBuffer crop;
        if (x1 - x0 == static_cast<int>(drawn->rect.width) && y1 - y0 == static_cast<int>(drawn->rect.height)) {
            crop.Reset(x1 - x0, y1 - y0);
            for (int y = y0; y < y1; ++y)
                for (int x = x0; x < x1; ++x) crop.Ref(x - x0, y - y0) = frame.At(x, y);
        } else {
            const PixelBuffer* picture = art.Find(sprite, std::max(1, static_cast<int>(drawn->rect.width)),
                                                  std::max(1, static_cast<int>(drawn->rect.height)));
            ASSERT_NE(picture, nullptr) << sprite;
            crop = *picture;
        }
        std::string name = sprite;
        std::replace(name.begin(), name.end(), '/', '_');
        const fs::path golden = fs::path(POM_SOURCE_DIR) / "tests/window/golden" / ("crop_" + name + ".png");
        if (regenerate) {
            fs::create_directories(golden.parent_path());
            ASSERT_TRUE(engine::draw::WritePng(golden.string(), crop, &error)) << error;
        }
        PixelBuffer expected;
        ASSERT_TRUE(engine::draw::ReadPng(golden.string(), expected, &error)) << error << " (POM_REGENERATE_GOLDEN=1 writes it)";
        ASSERT_EQ(expected.width(), crop.width()) << sprite;
        ASSERT_EQ(expected.height(), crop.height()) << sprite;
        int same = 0;
        for (std::size_t i = 0; i < crop.pixels().size(); ++i) {
            const engine::draw::Rgba8 a = crop.pixels()[i], b = expected.pixels()[i];
            same += std::abs(a.r - b.r) <= 8 && std::abs(a.g - b.g) <= 8 && std::abs(a.b - b.b) <= 8 ? 1 : 0;
        }
        EXPECT_GE(static_cast<double>(same) / static_cast<double>(crop.pixels().size()), 0.99)
            << sprite << " draws other pixels than " << golden;
    }
    // No collider placeholder stands in for an object that has art.
    for (const DrawCommand& c : list.commands) {
        EXPECT_FALSE(c.op != DrawOp::Image && c.source.rfind("EnemyCat", 0) == 0) << c.source;
        EXPECT_FALSE(c.op != DrawOp::Image && c.source.rfind("ItemCoin", 0) == 0) << c.source;
    }
    EXPECT_TRUE(_logs.lines().empty() || _logs.lines().back().find("sprite art") == std::string::npos)
        << _logs.lines().back();
}

}  // namespace
