/*
 * Drives the KIV top menu in a headless world, from its loading through button presses to the
 * stage start it asks for, and checks a few menu widgets on their own. The fixture points the save
 * classes at a temporary folder, supplies a test data root and replaces the stage load with a
 * recorder, so a start can be inspected while the menu stays open. Saved flags are read as the
 * menu opens, so tests write them before calling Open. Input blocks cover the page animations,
 * which is why presses are mostly followed by Settle before the pages are checked.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/game_main.h"
#include "data/backend/local_save_system.h"
#include "data/master/master_data_sources.h"
#include "data/model/episode_data_base_model.h"
#include "data/model/user_status_data_base_model.h"
#include "data/store/trn_user_episode_data_save.h"
#include "data/store/trn_user_player_status_data_save.h"
#include "engine/anim/animator_ids.h"
#include "engine/art/vector_art.h"
#include "engine/draw/screenshot.h"
#include "engine/assets/engine_components.h"
#include "engine/assets/resources.h"
#include "engine/assets/scene_manager.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/draw/frame_builder.h"
#include "engine/platform/headless_platform.h"
#include "engine/rx/sources.h"
#include "engine/save/preferences.h"
#include "engine/save/save_storage.h"
#include "engine/save/scoped_temp_folder.h"
#include "foundation/input/input_registration.h"
#include "foundation/scene/scene_loader.h"
#include "foundation/scene/scene_loader_components.h"
#include "foundation/sound/sound_registration.h"
#include "foundation/startup/animator_controller_loader.h"
#include "foundation/startup/input_block_canvas.h"
#include "foundation/startup/startup_components.h"
#include "foundation/startup/ui_manager.h"
#include "foundation/ui/ui_framework_components.h"
#include "menus/kiv_data.h"
#include "menus/kiv_top/kiv_top_components.h"
#include "menus/kiv_top_ui_manager.h"
#include "tests/menus/kiv_test_data_root.h"
#include "menus/thankyou_for_playing_ui_manager.h"
#include "tests/support/game_assets.h"

namespace {

using engine::rx::Unit;

using TestDataRoot = kiv_test::KivTestDataRoot;

// One start as the presenter handed it over. It owns the boot info, so a test can examine it long
// after the press.
struct StageStart {
    std::unique_ptr<StageBootInfo> bootInfo;
    GameScenes scene;
};

// Builds the start-up state by hand and undoes it in TearDown, since most of it sits in
// process-wide statics that the next test would otherwise inherit.
class KIVTopTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto& registry = engine::ComponentRegistry::Main();
        RegisterGameComponents(registry);
        engine::Resources::SetAssetRoot(test_support::GameAssetRoot());
        InstallAnimatorControllerLoader();
        // The folders are set before the hooks and the world, so that nothing started later works
        // on the default save folder.
        engine::SaveStorage::Shared().SetFolder(_save.path());
        engine::Preferences::SetFolder(_save.path());
        engine::PlatformConfig config;
        config.deviceIdFolder = _save.path().string();
        _platform = std::make_unique<engine::HeadlessPlatform>(config);
        engine::Platform::SetCurrent(_platform.get());
        SceneLoader::Reset();
        KIVData::OnGameStart();
        LocalSaveSystem::SetDataRootFactory([this](const std::string& userId) {
            auto root = std::make_unique<TestDataRoot>(userId);
            // The caller takes ownership of the root. The test keeps a plain pointer to look
            // inside it, which is good only while that root lives.
            _root = root.get();
            return root;
        });
        // The downcasts rely on the factory above making each root a TestDataRoot. An episode id
        // other than the root's own gives null.
        KIV_TopBaseUIDataModel::SetDataRootAccess(
            {[](IBackendDataRoot& r) { return &static_cast<TestDataRoot&>(r).status; },
             [](IBackendDataRoot& r, const std::string& id) {
                 auto& root = static_cast<TestDataRoot&>(r);
                 return id == root.episode.episodeId() ? &root.episode : nullptr;
             }});
        // With this set, the presenter calls it in place of the real stage load, so the menu's
        // world stays as it was after a start.
        KIV_TopUIPresenter::SetStageLoadAction([this](std::unique_ptr<StageBootInfo> info, GameScenes scene) {
            starts.push_back({std::move(info), scene});
        });
        _world = std::make_unique<engine::World>();
        _scenes = std::make_unique<engine::SceneManager>(*_world);
        _world->SetActiveScene(_world->CreateScene("LOGO"));
        InputBlockCanvas::OnGameStart();
        UIManager::OnGameStart();
    }
    void TearDown() override {
        // The scene manager refers to the world and goes first. The world follows while the
        // platform and hooks still stand, and the statics are cleared last.
        _scenes.reset();
        _world.reset();
        SceneLoader::Reset();
        UIManager::Reset();
        LocalSaveSystem::SetDataRootFactory(nullptr);
        KIV_TopBaseUIDataModel::SetDataRootAccess({});
        // This lambda captures the fixture, so it must not stay installed once the fixture is
        // gone.
        KIV_TopUIPresenter::SetStageLoadAction(nullptr);
        engine::Platform::SetCurrent(nullptr);
        engine::SaveStorage::Shared().SetFolder(engine::SaveStorage::DefaultFolder());
        engine::Preferences::SetFolder(engine::Preferences::DefaultFolder());
    }

    // Loads the KIV top and runs until its fade has opened and its views are idle.
    KIV_TopUIManager* Open() {
        KIV_TopUIManager::LoadScene(0.1f, engine::Color::white());
        // Opening takes both the fade and the entry animations, each with its own end. The limit
        // keeps a stuck one from hanging the test, and a fade still running is then reported
        // below.
        for (int i = 0; i < 600 && (SceneLoader::IsTransitionRunning() || Blocked()); ++i) _world->Tick();
        EXPECT_FALSE(SceneLoader::IsTransitionRunning()) << "the fade never opened";
        return _world->FindObjectOfType<KIV_TopUIManager>();
    }
    bool Blocked() const { return InputBlockCanvas::Instance()->IsBlock(); }
    // Ticks once before looking, because the block of an animation just requested may appear only
    // on the next frame.
    void Settle() {
        _world->Tick();
        for (int i = 0; i < 300 && Blocked(); ++i) _world->Tick();
    }
    // Looked up afresh on each call, because opening the top again brings a new manager. A
    // reference or view pointer taken before a second Open must not be used after it. The manager
    // has to exist, as there is no null check.
    const KIV_TopViewList& views() { return _world->FindObjectOfType<KIV_TopUIManager>()->viewList(); }
    // The index counts from 0, so 3 is the fourth stage. at() throws for an index beyond the list
    // instead of reading past it.
    KIV_TopGameButton* GameButton(std::size_t i) {
        return views().baseView.Get()->buttonManager()->datas().at(i).button();
    }
    // ASSERT_NE returns from the function it stands in, so this must return void. A missing button
    // ends only this helper; the calling test goes on with a failure recorded.
    static void Press(const engine::Ref<engine::ui::Button>& b) {
        ASSERT_NE(b.Get(), nullptr);
        b.Get()->Press();
    }
    // Writes the same key and value that the start button is checked to save, so a test can begin
    // at the base page.
    void Agree() {
        LDUtil(KIVData::GENERAL_DATA_FILE_PATH).SaveValue<std::string>("agreement", "true");
    }
    // Each pair is a stage index from 0 and a form, false for Normal and true for the other one.
    // For example {1, true} marks the second stage as cleared in the other form.
    static void ClearFlags(const std::vector<std::pair<int, bool>>& flags) {
        for (auto [stage, other] : flags) {
            KIVData::PutStageClearFlags(KIVData::GENERAL_DATA_STAGE_IDS[static_cast<std::size_t>(stage)], other);
        }
    }
    static void ClearAllSix() {
        ClearFlags({{0, false}, {0, true}, {1, false}, {1, true}, {2, false}, {2, true}});
    }

    engine::ScopedTempFolder _save{"pom-kivtop"};
    engine::ScopedLogCapture logs;
    std::unique_ptr<engine::HeadlessPlatform> _platform;
    std::unique_ptr<engine::World> _world;
    std::unique_ptr<engine::SceneManager> _scenes;
    // Not owned, and null until the factory has been called.
    TestDataRoot* _root = nullptr;
    // Starts in the order they were made. Tests that check a second start either clear this or
    // count on from the earlier ones.
    std::vector<StageStart> starts;
};

TEST_F(KIVTopTest, AgreementPageOnFirstLaunchOnlyAndTheMenuOpensWithMultiTouchOff) {
    // Turned on beforehand, so that finding it off proves the menu switched it and did not merely
    // meet a default.
    _platform->SetMultiTouchEnabled(true);
    ASSERT_NE(Open(), nullptr);
    ASSERT_TRUE(views().complete());
    EXPECT_TRUE(views().priorView.Get()->isShown());
    EXPECT_FALSE(views().baseView.Get()->isShown());
    EXPECT_FALSE(_platform->multiTouchEnabled());

    // The back key opens the quit page over it; "no" closes only the quit page.
    _world->FindObjectOfType<KIV_TopUIPresenter>()->OnPressBackButton();
    Settle();
    EXPECT_TRUE(views().pauseView.Get()->isShown());
    // Only the quit page may close here. The agreement page below it has to remain, since nothing
    // has been accepted.
    Press(views().pauseView.Get()->_noButton);
    Settle();
    EXPECT_FALSE(views().pauseView.Get()->isShown());
    EXPECT_TRUE(views().priorView.Get()->isShown());

    Press(views().priorView.Get()->_startButton);
    // Checked before any tick: the acceptance is saved by the press itself and does not wait for
    // the page to finish closing.
    EXPECT_EQ(LDUtil(KIVData::GENERAL_DATA_FILE_PATH).LoadValue<std::string>("agreement"), "true");
    // The first wait covers the agreement page closing, the second the base page that opens once
    // that is done.
    Settle();
    Settle();
    EXPECT_FALSE(views().priorView.Get()->isShown());
    EXPECT_TRUE(views().baseView.Get()->isShown());

    // The next launch opens the base page directly.
    Open();
    EXPECT_TRUE(views().baseView.Get()->isShown());
    EXPECT_FALSE(views().priorView.Get()->isShown());
}

TEST_F(KIVTopTest, TheFourthStageOpensOnlyOnceStagesOneToThreeAreClearedInBothForms) {
    Agree();
    // Animator states are compared by the hash of their name, which is the form anmStateHash
    // gives.
    static const std::int32_t disabled = engine::StringToHash("Disabled");
    struct Case {
        const char* name;
        std::vector<std::pair<int, bool>> flags;
        bool fourthOpen;
    };
    // The two partial lists each leave out one flag of the six, one in each form, so a rule that
    // looked at a single form would fail on one of them.
    const std::vector<Case> cases = {
        {"nothing cleared", {}, false},
        {"all Normal, stage 3 only Normal", {{0, false}, {0, true}, {1, false}, {1, true}, {2, false}}, false},
        {"stage 2 only in another form", {{0, false}, {0, true}, {1, true}, {2, false}, {2, true}}, false},
        {"all six", {{0, false}, {0, true}, {1, false}, {1, true}, {2, false}, {2, true}}, true},
    };
    // The fourth button's pixels in the last locked case and in the open one.
    std::map<bool, std::vector<engine::draw::Rgba8>> fourthPixels;
    engine::art::VectorArt art;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Flags add up in this file, so without removing it a case would inherit those of the
        // cases before. The agreement goes with the file and has to be written again.
        std::filesystem::remove(_save.path() / KIVData::GENERAL_DATA_FILE_PATH);
        Agree();
        ClearFlags(c.flags);
        Open();
        KIV_TopGameButton* fourth = GameButton(3);
        EXPECT_EQ(fourth->button()->interactable(), c.fourthOpen);
        // The state must be Disabled exactly when the stage is locked, so this fails both for an
        // open button left in it and for a locked one that never enters it.
        EXPECT_EQ(fourth->anmStateHash() == disabled, !c.fourthOpen);
        // The first three stages are open from the start, whatever has been cleared.
        for (std::size_t i = 0; i < 3; ++i) EXPECT_TRUE(GameButton(i)->button()->interactable());
        // The locked button's state draws a picture of its own; an open one draws its stage.
        const engine::draw::DrawList list = engine::draw::FrameBuilder().Build(*_world, 1280, 720);
        // Gives the first image drawn by the named object, or null if it draws none. The pointer
        // leads into list, so it is good only as long as list is.
        auto command = [&](const std::string& source) -> const engine::draw::DrawCommand* {
            for (const auto& cmd : list.commands)
                if (cmd.source == source && cmd.op == engine::draw::DrawOp::Image) return &cmd;
            return nullptr;
        };
        const auto* drawn = command("btn_stage_04");
        const auto* first = command("btn_stage_01");
        ASSERT_NE(drawn, nullptr) << list.ToText();
        ASSERT_NE(first, nullptr) << list.ToText();
        EXPECT_EQ(first->sprite, "MenuUI/Sprite/KIV_Top/btn_stage_01");
        EXPECT_EQ(drawn->sprite, c.fourthOpen ? "MenuUI/Sprite/KIV_Top/btn_stage_04" : "MenuUI/Sprite/KIV_Top/btn_stage_locked");
        // The first button is open in all cases and serves as the reference: equal colours mean no
        // tint, and a locked button has to differ.
        EXPECT_EQ(drawn->color == first->color, c.fourthOpen);
        engine::draw::SdlRenderer renderer;
        renderer.SetSpriteArt(&art);
        engine::draw::PixelBuffer frame;
        std::string error;
        // Rendered at the same 1280 by 720 as the draw list, so the rectangle found there can be
        // used directly as pixel coordinates.
        ASSERT_TRUE(engine::draw::RenderWorld(*_world, 1280, 720, frame, &error, &renderer)) << error;
        // Keyed by open or locked. The three locked cases share one entry, which is cleared each
        // time, so the last of them is what remains for the comparison.
        std::vector<engine::draw::Rgba8>& pixels = fourthPixels[c.fourthOpen];
        pixels.clear();
        for (int y = static_cast<int>(drawn->rect.yMin()); y < static_cast<int>(drawn->rect.yMax()); ++y)
            for (int x = static_cast<int>(drawn->rect.xMin()); x < static_cast<int>(drawn->rect.xMax()); ++x)
                pixels.push_back(frame.At(x, y));
    }
    // One entry for each state. A missing one would mean that some case never reached the pixel
    // copy, and the comparison below would say nothing.
    ASSERT_EQ(fourthPixels.size(), 2u);
    ASSERT_FALSE(fourthPixels[true].empty());
    EXPECT_NE(fourthPixels[true], fourthPixels[false]) << "the locked button looks like an open one";
    // Stars follow the flags: stage 2 of the last case, and a stage cleared only in the Normal form.
    std::filesystem::remove(_save.path() / KIVData::GENERAL_DATA_FILE_PATH);
    Agree();
    // The first stage gets only its Normal flag and the second only its other one, so a swap of
    // the two stars would show.
    ClearFlags({{0, false}, {1, true}});
    Open();
    static const std::int32_t cleared = engine::StringToHash("Cleared");
    static const std::int32_t notCleared = engine::StringToHash("NotCleared");
    // The first star stands for the Normal form and the second for the other, so {0, false} gives
    // cleared, notCleared for stage index 0.
    auto stars = [&](std::size_t i) {
        const auto& s = GameButton(i)->starArea()->_stars;
        return std::vector<std::int32_t>{s[0].Get()->anmStateHash(), s[1].Get()->anmStateHash()};
    };
    EXPECT_EQ(stars(0), (std::vector<std::int32_t>{cleared, notCleared}));
    EXPECT_EQ(stars(1), (std::vector<std::int32_t>{notCleared, cleared}));
    EXPECT_EQ(stars(2), (std::vector<std::int32_t>{notCleared, notCleared}));
    // The fourth stage has no star area, so code that walks over the buttons must expect null
    // here.
    EXPECT_EQ(GameButton(3)->starArea(), nullptr);
}

TEST_F(KIVTopTest, AStageTapEquipsTheToggleFormAndBuildsItsBootInfo) {
    Agree();
    Open();
    ASSERT_NE(_root, nullptr);
    KIV_TopBaseUIView* base = views().baseView.Get();
    // Macho comes first, so that the Normal pass has to change the form back and cannot succeed on
    // the starting state alone.
    for (const auto& [page, form, buttonId] :
         {std::tuple{1, PlayerType::Macho, "change/macho"}, std::tuple{0, PlayerType::Normal, "change/normal"}}) {
        SCOPED_TRACE(buttonId);
        // Drops the start of the previous pass, so that starts[0] below is the one made in this
        // pass.
        starts.clear();
        Press(base->_toggleButtons.at(static_cast<std::size_t>(page)));
        EXPECT_EQ(KIVData::topMenuPageNo(), page);
        EXPECT_EQ(base->isMukiMukiButton(), page == 1);
        // The chosen entry shows its "on" picture lifted off its shadow, its icon
        // still centred on it; the other sits on its shadow with its "off" picture.
        _world->Tick();
        const engine::draw::DrawList list = engine::draw::FrameBuilder().Build(*_world, 1280, 720);
        for (const auto& [entry, name] : {std::pair{0, "makoto"}, std::pair{1, "mukimuki"}}) {
            SCOPED_TRACE(name);
            const std::string toggle = std::string("Toggle_") + name;
            // The entry's pill, then its shadow and icon, drawn in that order.
            std::vector<const engine::draw::DrawCommand*> parts;
            for (const auto& cmd : list.commands) {
                if (cmd.op != engine::draw::DrawOp::Image) continue;
                // Skips images until the entry's own pill turns up, then takes whatever two images
                // follow it. The names checked below confirm that these are its shadow and icon.
                if (parts.empty() ? cmd.source == toggle : parts.size() < 3) parts.push_back(&cmd);
            }
            ASSERT_EQ(parts.size(), 3u) << list.ToText();
            const auto& [pill, shadow, icon] = std::tuple{parts[0], parts[1], parts[2]};
            ASSERT_EQ(shadow->source, "Shadow");
            ASSERT_EQ(icon->source, "Icon");
            const bool on = entry == page;
            EXPECT_EQ(pill->sprite, "MenuUI/Sprite/KIV_Top/toggle_" + std::string(name) + (on ? "_on" : "_off"));
            EXPECT_NEAR(icon->rect.center().x, pill->rect.center().x, 0.5f);
            EXPECT_NEAR(icon->rect.center().y, pill->rect.center().y, 0.5f);
            // The chosen pill has to sit more than 4 pixels to the right of its shadow, and the
            // other one must not.
            EXPECT_EQ(pill->rect.center().x > shadow->rect.center().x + 4.0f, on) << "lifted off its shadow";
        }
        Press(GameButton(0)->_button);
        ASSERT_EQ(starts.size(), 1u);
        const StageBootInfo& info = *starts[0].bootInfo;
        EXPECT_EQ(starts[0].scene, GameScenes::StageMap01_00UP);
        EXPECT_EQ(_root->status.curChangeButtonId(), buttonId);
        EXPECT_EQ(info.pomType(), form);
        // Asked of the same status model after the press, so the comparison follows the model's
        // own numbers and does not repeat them here.
        const PomButtonParam expected = _root->status.GetButtonParam(1, buttonId, 1);
        EXPECT_EQ(info.buttonParam().life(), expected.life());
        EXPECT_EQ(info.buttonParam().power(), expected.power());
        EXPECT_EQ(info.buttonParam().defence(), expected.defence());
        EXPECT_FLOAT_EQ(info.buttonParam().normalMoveSpdRate(), expected.normalMoveSpdRate());
        EXPECT_EQ(info.episodeId(), "episodeKIVRelease");
        EXPECT_EQ(info.stageId(), "zub_release_01");
        // An ordinary stage carries no quota; the limited-fit test checks the one that does.
        EXPECT_EQ(info.fitStreetNorma(), 0);
        // The boot info points at the live data root and its episode, not at copies, so these
        // compare addresses.
        EXPECT_EQ(info.dbSys(), _root);
        EXPECT_EQ(info.episodeModel(), &_root->episode);
        EXPECT_EQ(info.PreviousGameScene(), GameScenes::MapBaseUI);
        EXPECT_TRUE(_platform->multiTouchEnabled());
        // A successful start leaves multi-touch on. As the recorder keeps the menu open, it is put
        // back by hand, so the next pass has to turn it on itself.
        _platform->SetMultiTouchEnabled(false);
    }
    // The status transaction is never run by the menu.
    EXPECT_TRUE(_root->status.hasPendingChanges());
}

TEST_F(KIVTopTest, TheLimitedFitStageShowsItsNoticeOnceAndCarriesItsQuota) {
    Agree();
    ClearAllSix();
    Open();
    // The unlock presentation runs once on this first load and releases its block.
    EXPECT_FALSE(KIVData::firstLimitedFit()) << "the base page consumed the read-once flag";
    EXPECT_FALSE(Blocked());
    EXPECT_FALSE(views().baseView.Get()->limitedFitBlocking());
    ASSERT_TRUE(GameButton(3)->button()->interactable());

    Press(GameButton(3)->_button);
    // The tap opens the notice only; the start waits until the notice is closed.
    EXPECT_TRUE(starts.empty());
    Settle();
    ASSERT_TRUE(views().fitConfirmView.Get()->isShown());
    // Closing the notice starts the stage within this call, so no tick is needed before the check.
    views().fitConfirmView.Get()->OnTouch();
    ASSERT_EQ(starts.size(), 1u);
    EXPECT_EQ(starts[0].scene, GameScenes::FitStreetMap01_00UP);
    EXPECT_EQ(starts[0].bootInfo->stageId(), "zub_release_04");
    EXPECT_EQ(starts[0].bootInfo->fitStreetNorma(), 3000) << "the first Happy challenge's target";

    // A later visit: no presentation and no notice.
    Open();
    EXPECT_FALSE(views().baseView.Get()->limitedFitBlocking());
    // The first tap used up the notice flag, so this one starts at once: the count goes from 1 to
    // 2 without a Settle.
    Press(GameButton(3)->_button);
    EXPECT_EQ(starts.size(), 2u);
}

TEST_F(KIVTopTest, TheUnlockPresentationReleasesItsBlockWhenItsStateIsLeftWithoutItsEvent) {
    Agree();
    ClearAllSix();
    // Open is not used here, because it ticks until input is free and would run right through the
    // presentation.
    KIV_TopUIManager::LoadScene(0.1f, engine::Color::white());
    KIV_TopBaseUIView* base = nullptr;
    for (int i = 0; i < 600; ++i) {
        _world->Tick();
        auto* manager = _world->FindObjectOfType<KIV_TopUIManager>();
        // Taken again on each frame, since the manager appears only when its scene has loaded and
        // its views may resolve later still.
        base = manager != nullptr && manager->viewList().complete() ? manager->viewList().baseView.Get() : nullptr;
        if (base != nullptr && base->limitedFitBlocking()) break;
    }
    ASSERT_NE(base, nullptr);
    ASSERT_TRUE(base->limitedFitBlocking()) << "the presentation never began";
    ASSERT_TRUE(Blocked());
    // Leave the presentation state before its animation event is reached.
    engine::Animator* animator = base->_animator.Get();
    const int layer = animator->GetLayerIndex("btn_stage_04");
    // The block can begin a few frames before the animator enters the state, so a short wait is
    // allowed.
    for (int i = 0; i < 5 && animator->GetCurrentStateName(layer) != "btn_stage_04_Off_to_On"; ++i) _world->Tick();
    ASSERT_EQ(animator->GetCurrentStateName(layer), "btn_stage_04_Off_to_On");
    ASSERT_TRUE(base->limitedFitBlocking());
    // Jumps straight to the end state, so the event inside btn_stage_04_Off_to_On never fires and
    // only leaving the state can release the block.
    animator->Play("btn_stage_04_On", layer, 0.0f);
    _world->Tick();
    EXPECT_FALSE(base->limitedFitBlocking());
    // The base page's own flag must drop within one tick. The shared block may last a little
    // longer, as other animations can hold it too.
    for (int i = 0; i < 60 && Blocked(); ++i) _world->Tick();
    EXPECT_FALSE(Blocked()) << "no block left open";
}

TEST_F(KIVTopTest, AStartThatCannotBeBuiltKeepsTheMenuWithMultiTouchOff) {
    Agree();
    Open();
    auto* presenter = _world->FindObjectOfType<KIV_TopUIPresenter>();
    // A copy, so spoiling its scene or stage id leaves the real button untouched.
    KIV_TopGameButtonManager::Data badScene = views().baseView.Get()->buttonManager()->datas().at(0);
    badScene._scene = "NoSuchStage";
    KIV_TopGameButtonManager::Data badStage = views().baseView.Get()->buttonManager()->datas().at(0);
    // The scene name stays valid here, so this start fails on the boot info, while the one above
    // fails on the name.
    badStage._stageId = "zub_release_99";
    for (const auto* data : {&badScene, &badStage}) {
        EXPECT_FALSE(presenter->StartRunGame(*data));
        // StartRunGame turns multi-touch on before it knows whether the start can be built, so
        // this checks that it turns it off again.
        EXPECT_FALSE(_platform->multiTouchEnabled());
    }
    EXPECT_TRUE(starts.empty());
    EXPECT_TRUE(views().baseView.Get()->isShown());
    // A scene name matches its member whatever its case.
    EXPECT_EQ(KIV_TopUIPresenter::ParseSceneIgnoreCase("stagemap01_02up"), GameScenes::StageMap01_02UP);
}

TEST_F(KIVTopTest, InformationPagesOpenTheirAddressesAndTheBackKeyClosesPagesBeforeQuitting) {
    Agree();
    Open();
    auto* presenter = _world->FindObjectOfType<KIV_TopUIPresenter>();
    // No Settle follows on purpose: the next call has to arrive during the entry animation.
    Press(views().baseView.Get()->_informationButton);
    // While the page animates in, the back key is ignored.
    presenter->OnPressBackButton();
    Settle();
    EXPECT_TRUE(views().termsView.Get()->isShown());
    EXPECT_FALSE(views().pauseView.Get()->isShown());
    KIV_TopContentsTermsUIView* terms = views().termsView.Get();
    // The order of the presses is the order of the addresses expected below, so a button wired to
    // its neighbour's address fails.
    for (const auto* b : {&terms->_termsButton, &terms->_privacyButton, &terms->_healthButton, &terms->_rightsButton}) {
        Press(*b);
    }
    EXPECT_EQ(_platform->openedUrls(), (std::vector<std::string>{"https://pom.example/terms", "https://pom.example/privacy",
                                                                "https://pom.example/health", "https://pom.example/rights"}));
    // The back key closes the information page and does not open the quit page.
    presenter->OnPressBackButton();
    Settle();
    EXPECT_FALSE(views().termsView.Get()->isShown());
    EXPECT_FALSE(views().pauseView.Get()->isShown());
    // No page is open any more, so the same key now brings up the quit page.
    presenter->OnPressBackButton();
    Settle();
    EXPECT_TRUE(views().pauseView.Get()->isShown());
}

TEST_F(KIVTopTest, ManualPagesClampAndRestartAtTheFirstPage) {
    Agree();
    Open();
    Press(views().baseView.Get()->_manualButton);
    Settle();
    KIV_TopContentsConfirmUIView* manual = views().confirmView.Get();
    ASSERT_TRUE(manual->isShown());
    // Starting at page 0, three presses go 1, 2 and 2 again, since 2 is the last page.
    for (int i = 0; i < 3; ++i) Press(manual->_nextButton);
    EXPECT_EQ(manual->pageNo(), 2);
    // Four presses from page 2 go 1, 0, 0, 0, so the lower end holds as well.
    for (int i = 0; i < 4; ++i) Press(manual->_prevButton);
    EXPECT_EQ(manual->pageNo(), 0);
    // Leaves the manual on page 1, so that page 0 after reopening can only come from a reset.
    Press(manual->_nextButton);
    Press(manual->_closeButton);
    Settle();
    EXPECT_FALSE(manual->isShown());
    Press(views().baseView.Get()->_manualButton);
    // Checked without a tick, so the page number has to be reset as the page is entered, not when
    // its animation ends.
    EXPECT_EQ(manual->pageNo(), 0);
}

TEST_F(KIVTopTest, ThankYouScreenIsDueOnceAndReturnsToTheTopByItself) {
    ClearAllSix();
    // The stage's leave rule: due while not yet seen and everything is cleared.
    auto due = [] { return !KIVData::lookedThankYou() && KIVData::isClearAll(); };
    // This call marks the screen as seen, so the next one is false although everything is still
    // cleared.
    EXPECT_TRUE(due());
    EXPECT_FALSE(due());

    ThankyouForPlayingUIManager::LoadScene(0.1f);
    for (int i = 0; i < 120 && SceneLoader::IsTransitionRunning(); ++i) _world->Tick();
    ASSERT_NE(_world->FindObjectOfType<ThankyouForPlayingUIManager>(), nullptr);
    EXPECT_EQ(_world->activeScene()->name(), "KIV_ThankyouforPlayingUI");
    // Stays for its display time (3 s), then leaves for the KIV top.
    for (int i = 0; i < 150; ++i) _world->Tick();
    EXPECT_EQ(_world->activeScene()->name(), "KIV_ThankyouforPlayingUI");
    // Nothing is pressed in this loop, so the top can be reached only by the screen's own timer.
    for (int i = 0; i < 600 && _world->FindObjectOfType<KIV_TopUIManager>() == nullptr; ++i) _world->Tick();
    EXPECT_NE(_world->FindObjectOfType<KIV_TopUIManager>(), nullptr);
}

// Builds the components by hand in a bare world, without the fixture's assets or save folder, so
// the references a prefab would carry are filled in here.
TEST(MenuWidgetsTest, ToggleAndPictureNumbers) {
    engine::World world;
    // Makes one object that holds both the image and its changer. The position in tex is the
    // picture number, so with a and b number 1 shows b.
    auto makeImage = [&](const char* name, std::vector<std::string> tex) {
        engine::GameObject* o = world.CreateGameObject(name);
        auto* image = o->AddComponent<engine::ui::Image>();
        auto* change = o->AddComponent<ChangeImage>();
        change->_tex = std::move(tex);
        change->_image = engine::Ref<engine::ui::Image>(image);
        return change;
    };
    ChangeImage* two = makeImage("Two", {"a", "b"});
    two->Run(1);
    two->Run(2);  // beyond the list: unchanged
    EXPECT_EQ(two->_image.Get()->sprite(), "b");

    auto* group = world.CreateGameObject("Group")->AddComponent<ChangeImageControllerSimple>();
    group->_images = {engine::Ref<ChangeImage>(two)};
    group->Change(0);
    group->Change(-1);  // no picture matches
    EXPECT_EQ(two->_image.Get()->sprite(), "a");
    group->gameObject().SetActive(false);
    // Set directly while the object is inactive, which changes no picture. Only the enabling on
    // the next line can apply it.
    group->_imageNo = 1;
    group->gameObject().SetActive(true);
    EXPECT_EQ(two->_image.Get()->sprite(), "b") << "reapplied when enabled";

    auto* toggle = world.CreateGameObject("Toggle")->AddComponent<ToggleControl>();
    toggle->_offset = 12;
    for (int i = 0; i < 2; ++i) {
        ToggleControl::Data d;
        d.img = engine::Ref<ChangeImage>(makeImage("Img", {"off", "on"}));
        d.imgShadow = engine::Ref<ChangeImage>(makeImage("Shadow", {"off", "on"}));
        auto* pos = world.CreateGameObject("Pos")->AddComponent<engine::ui::RectTransform>();
        auto* icon = world.CreateGameObject("Icon")->AddComponent<engine::ui::RectTransform>();
        // Both start at x 5, which is neither 0 nor 12, so the checks can tell a position that was
        // set from one that was added to: the chosen one ends at 12, not 17.
        pos->SetAnchoredPosition({5.0f, 7.0f});
        icon->SetAnchoredPosition({5.0f, -3.0f});
        d.pos = engine::Ref<engine::ui::RectTransform>(pos);
        d.posIcon = engine::Ref<engine::ui::RectTransform>(icon);
        toggle->_data.push_back(d);
    }
    toggle->Change(1);
    // Taken after the last push_back, because a growing vector may move its elements and leave
    // earlier references dangling.
    const ToggleControl::Data& on = toggle->_data[1];
    const ToggleControl::Data& off = toggle->_data[0];
    EXPECT_EQ(on.img.Get()->_image.Get()->sprite(), "on");
    EXPECT_EQ(on.imgShadow.Get()->_image.Get()->sprite(), "on");
    EXPECT_EQ(on.pos.Get()->anchoredPosition().x, 12.0f);
    // The icon moves by the opposite amount, so the two shifts of 12 and -12 cancel out. The y
    // values, 7 and -3, stay as they were.
    EXPECT_EQ(on.posIcon.Get()->anchoredPosition().x, -12.0f);
    EXPECT_EQ(on.pos.Get()->anchoredPosition().y, 7.0f);
    EXPECT_EQ(on.posIcon.Get()->anchoredPosition().y, -3.0f);
    EXPECT_EQ(off.img.Get()->_image.Get()->sprite(), "off");
    // An entry that is not chosen is set to 0 and does not return to its initial 5.
    EXPECT_EQ(off.pos.Get()->anchoredPosition().x, 0.0f);
    toggle->Change(5);  // outside: nothing selected
    EXPECT_EQ(on.img.Get()->_image.Get()->sprite(), "off");
    EXPECT_EQ(on.pos.Get()->anchoredPosition().x, 0.0f);
}

}  // namespace
