/*
 * Drives the map screen through its live views: a test loads the scene, taps or presses real
 * buttons, lets the frames settle, then checks page contents, data models, save files, sounds and
 * trace lines. The fixture class reaches the views through the current manager, so its accessors
 * work only once the map is loaded. Tests change progress or equipment directly through the
 * models' transactions, and before opening the map when the stage buttons have to show the result.
 * Progress outlives a reopening within one test, which the checks on once-only animations rely on.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/model/area_data_base_model.h"
#include "data/model/episode_data_base_model.h"
#include "data/model/item_data_base_model.h"
#include "data/model/user_status_data_base_model.h"
#include "data/root/larder_data_base.h"
#include "engine/anim/animator.h"
#include "engine/anim/animator_ids.h"
#include "foundation/startup/foundation_system.h"
#include "menus/map/map_base_ui_view.h"
#include "menus/map/map_contents_views.h"
#include "menus/map/map_ui_manager.h"
#include "menus/widgets/front_menu_ui_view.h"
#include "menus/widgets/status_bar_ui_view.h"
#include "tests/menus/map_screen_fixture.h"

namespace {

using map_test::MapScreenFixture;
using State = MapStageButton::State;

class MapTest : public MapScreenFixture {
protected:
    // Can be called again within a test to make a further visit to the map. The expectations here
    // do not stop the test and the result may be null, so callers assert on it before going on.
    MapUIManager* Open() {
        MapUIManager::LoadScene(0.1f, std::string("episodeKIVRelease"));
        EXPECT_TRUE(Settle());
        MapUIManager* m = manager();
        EXPECT_TRUE(m != nullptr && m->entered()) << "the map never opened";
        return m;
    }
    // Looked up on each call instead of being kept, because a second Open loads the scene again
    // and earlier view pointers no longer belong to the current map.
    MapUIManager* manager() const { return _world->FindObjectOfType<MapUIManager>(); }
    const MapViewList& views() const { return manager()->viewList(); }
    MapStageButtonManager* buttons() const { return views().baseView.Get()->episodeManager()->stageButtonManager(); }
    // The index counts from zero in the order of the stage data: 0 is "zub_release_01" and 3 is
    // "zub_release_04", the fit street. An index outside the list throws from at().
    MapStageButton* StageButton(int i) const {
        return buttons()->datas().at(static_cast<std::size_t>(i))._button.Get();
    }
    MapContentsReadyUIView* ready() const { return views().readyView.Get(); }
    MapContentsButtonSelectUIView* select() const { return views().buttonSelectView.Get(); }
    MapContentsButtonConfirmUIView* confirm() const { return views().buttonConfirmView.Get(); }

    IDataBase* db() const { return IDataBase::From(FoundationSystem::Instance()->backend()->dbSys()); }
    EpisodeDataBaseModel* episode() const { return db()->areaModel()->EpisodeModel("episodeKIVRelease"); }
    UserStatusDataBaseModel* status() const { return db()->statusModel(); }

    // Returns void because the fatal ASSERT macros need that. A failure leaves only this helper;
    // the calling test carries on with its next line.
    void OpenStage(int i) {
        Tap(StageButton(i)->gameObject());
        ASSERT_TRUE(Settle());
        ASSERT_TRUE(ready()->isShown());
    }
    void CloseReady() {
        Press(ready()->_closeButton);
        Settle();
        ASSERT_FALSE(ready()->isShown());
    }
    // Presses the button object directly, without the touch input that Tap goes through, so a
    // button's place on the screen plays no part.
    static void Press(const engine::Ref<engine::ui::Button>& b) {
        ASSERT_NE(b.Get(), nullptr);
        b.Get()->Press();
    }
    static std::string Text(const engine::Ref<engine::ui::Text>& t) { return t.Get()->text(); }
    // Finds the layer by name, so the expectations survive a change in layer order. The base state
    // is read with index 0 instead.
    static std::string StateOf(engine::Animator& a, const char* layer) {
        return std::string(a.GetCurrentStateName(a.GetLayerIndex(layer)));
    }
    std::vector<State> States() const {
        std::vector<State> out;
        for (const auto& d : buttons()->datas()) out.push_back(d._button.Get()->state());
        return out;
    }
};

TEST_F(MapTest, EachStageShowsTheChangeSinceTheLastVisitOnce) {
    // Switched on first so that the next check proves that opening the map turned it off, and not
    // that it was off from the start.
    _platform->SetMultiTouchEnabled(true);
    ASSERT_NE(Open(), nullptr);
    EXPECT_FALSE(_platform->multiTouchEnabled());
    EXPECT_EQ(Text(views().baseView.Get()->_titleText), "イベントステージ");
    EXPECT_EQ(Text(views().baseView.Get()->_starMaxText), "13");
    // First launch: every stage has just become playable.
    EXPECT_EQ(States(), std::vector<State>(4, State::TrgUnclok));
    // The animator's integer follows the state: 1 for newly playable, 2 for newly cleared and 3
    // for newly cleared with the challenges complete, as the checks further down show.
    EXPECT_EQ(StageButton(0)->_animator.Get()->GetInteger("button_status"), 1);
    // Its played flags are marked on entering: the next visit is steady.
    Open();
    EXPECT_EQ(States(), std::vector<State>(4, State::UnLock));

    // Stage 1 cleared with its challenges open; stage 2 cleared with all of them.
    EpisodeDataBaseModel* ep = episode();
    ep->AddTransactionSetStageResult("zub_release_01", true, 500, 70000, 300);
    ep->AddTransactionSetStageResult("zub_release_02", true, 2500, 60000, 300);
    for (const char* c :
         {"zub_release_02/clear", "zub_release_02/happy", "zub_release_02/nodamage", "zub_release_02/numdown"}) {
        // The callback is required but its result is of no interest here, so it is left empty.
        ep->AddTransactionChallengeClear(c, [](const std::string&) {});
    }
    Open();
    EXPECT_EQ(States(),
              (std::vector<State>{State::TrgClear, State::TrgClearAndMissionComplete, State::UnLock, State::UnLock}));
    EXPECT_EQ(StageButton(0)->_animator.Get()->GetInteger("button_status"), 2);
    EXPECT_EQ(StageButton(1)->_animator.Get()->GetInteger("button_status"), 3);
    EXPECT_EQ(StageButton(1)->_starArea.Get()->anmStateHash(), engine::StringToHash("Star3"));
    // Nothing was recorded since the last visit, so the two one-time states fall back to their
    // steady forms: TrgClear to Clear and TrgClearAndMissionComplete to MissionComplete.
    Open();
    EXPECT_EQ(States(), (std::vector<State>{State::Clear, State::MissionComplete, State::UnLock, State::UnLock}));
}

TEST_F(MapTest, AStageButtonShowsItsNumberKindAndLockAndALockedOneTakesNoPress) {
    ASSERT_NE(Open(), nullptr);
    MapStageButton* b = StageButton(0);
    engine::Animator& a = *b->_animator.Get();
    // The first fields are the input for Initialize; the strings from lock on are the animator
    // states expected on the named layers and, for base, on layer 0.
    struct Case {
        const char* name;
        State state;
        int no;
        bool fit, boss;
        int unlockStars;
        const char* lock;
        const char* kind;
        const char* num10;
        const char* base;
    };
    // Stages 10 and 9 sit on either side of the two-digit switch. The boss needs 2 stars but is
    // already cleared, so its lock condition stays off: the star condition shows only on a locked
    // stage.
    const std::vector<Case> cases = {
        {"locked, needs 3 stars, stage 10", State::Lock, 10, false, false, 3, "LockConditionOn", "TypeRegular",
         "Num10OverOn", "Lock"},
        {"open fit street 9", State::UnLock, 9, true, false, 0, "LockConditionOff", "TypeFit", "Num10OverOff", "Open"},
        {"cleared boss needing stars", State::Clear, 3, false, true, 2, "LockConditionOff", "TypeBoss", "Num10OverOff",
         "Clear"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The same button is reused for each case, so a case also proves that Initialize replaces
        // what the one before it set.
        b->Initialize(c.state, c.no, StageStarChallengeInfo(1, 3), c.fit, c.boss, c.unlockStars);
        // The layers change state only when the animator advances; without this step the checks
        // would read the states of the previous case.
        a.Update(0.05f);
        EXPECT_EQ(StateOf(a, "LockCondition"), c.lock);
        EXPECT_EQ(StateOf(a, "Type"), c.kind);
        EXPECT_EQ(StateOf(a, "Num10Over"), c.num10);
        EXPECT_EQ(a.GetCurrentStateName(0), c.base);
        EXPECT_EQ(Text(b->_stageNoText[0]), std::to_string(c.no));
        EXPECT_EQ(b->button()->interactable(), c.state != State::Lock);
        EXPECT_EQ(b->_lockObject.Get()->activeSelf(), c.state == State::Lock);
    }
    // The needed stars of the last case that had some.
    EXPECT_EQ(Text(b->_unlockStarNumText), "2<size=\"22\"> 必要</size>");
    // The last case left the button cleared and pressable, so it has to be locked again before the
    // press below can prove anything.
    b->Initialize(State::Lock, 10, StageStarChallengeInfo(0, 3), false, false, 3);
    EXPECT_EQ(Text(b->_unlockStarNumText), "3<size=\"22\"> 必要</size>");
    b->button()->Press();
    Settle();
    EXPECT_FALSE(ready()->isShown()) << "a locked stage opened its page";
}

TEST_F(MapTest, TheReadyPageShowsTheChallengesAndTheBestTimeOrOnAFitStreetTheDistance) {
    // Recorded before the map opens, so that the page has a best result to show for the first
    // stage.
    episode()->AddTransactionSetStageResult("zub_release_01", true, 1234, 75500, 420);
    ASSERT_NE(Open(), nullptr);
    OpenStage(0);
    EXPECT_EQ(Text(ready()->_title), "ポカポカ こうえん");
    // A reference to the manager's own list, kept on purpose: after the second stage is opened,
    // the same five rows are checked again.
    const auto& rows = ready()->_missionInfoManager.Get()->missionInfos();
    ASSERT_EQ(rows.size(), 5u);
    // The first stage has three challenges, so rows 0 to 2 are active and rows 3 and 4 are hidden.
    for (std::size_t i = 0; i < rows.size(); ++i) EXPECT_EQ(rows[i].Get()->gameObject().activeSelf(), i < 3) << i;
    // The recorded 75500 is in milliseconds and is cut to whole seconds: 75.5 shows as 75, not 76.
    EXPECT_EQ(Text(ready()->_clearTime), "75");
    EXPECT_EQ(Text(ready()->_clearTimeLabelCount), "秒");
    EXPECT_EQ(Text(ready()->_clearTimeLabel), "クリアタイム");
    EXPECT_EQ(Text(ready()->_score), "1234");
    EXPECT_EQ(Text(ready()->_norma), "0");
    CloseReady();

    // The fit street: its smallest Happy quota and the best distance.
    OpenStage(3);
    EXPECT_EQ(Text(ready()->_norma), "3000");
    // No result was recorded for this stage, so the distance is 0; the 420 above belongs to the
    // first stage.
    EXPECT_EQ(Text(ready()->_clearTime), "0");
    EXPECT_EQ(Text(ready()->_clearTimeLabelCount), "m");
    EXPECT_EQ(Text(ready()->_clearTimeLabel), "きょり");
    // Still five: opening a second stage refills the rows instead of adding five more. This stage
    // has four challenges, so only the last row is hidden.
    EXPECT_EQ(rows.size(), 5u);
    EXPECT_TRUE(rows[3].Get()->gameObject().activeSelf());
    EXPECT_FALSE(rows[4].Get()->gameObject().activeSelf());
}

TEST_F(MapTest, AChangeButtonChosenOnAStageStaysThereAndAnotherStagePutsNormalBack) {
    ASSERT_NE(Open(), nullptr);
    OpenStage(1);
    Press(ready()->_changeButton);
    Settle();
    ASSERT_TRUE(select()->isShown());
    EXPECT_EQ(select()->_curEquipButton.Get()->data().id, "change/normal");
    // The equipped button is shown for reference and cannot be chosen again.
    EXPECT_FALSE(select()->_curEquipButton.Get()->_button.Get()->interactable());
    const std::vector<MapChangeButtonData>& list = select()->tableView()->tableData;
    ASSERT_EQ(list.size(), 1u) << "the list holds the equipped button";
    EXPECT_EQ(list[0].id, "change/macho");

    // Choose Macho in the list: the confirm page compares it with Normal.
    const auto cells = select()->tableView()->cells();
    ASSERT_FALSE(cells.empty());
    // Marks the present end of the sound log, so that SoundsPlayed reports only what the press
    // adds.
    const std::size_t sounds = sink.events().size();
    // The base list hands out plain cells. The cast is unchecked and relies on this table being
    // built from MapChangeButtonCell.
    static_cast<MapChangeButtonCell*>(cells.front())->panel()->_button.Get()->Press();
    EXPECT_EQ(SoundsPlayed(sounds), std::vector<std::string>{"SE_UI_Cancel"}) << "the list's choice sounds as a cancel";
    Settle();
    ASSERT_TRUE(confirm()->isShown());
    EXPECT_EQ(confirm()->data().id, "change/macho");
    for (const auto& row : confirm()->_buttonStatus) EXPECT_FALSE(row.Get()->_paramText.Get()->text().empty());
    const bool special = confirm()->_specialParam.Get()->gameObject().activeSelf();
    // Ties the two displays together without knowing whether the master data gives Macho a
    // special: "なし" must appear exactly when the number is hidden.
    EXPECT_EQ(Text(confirm()->_specialParamText) == "なし", !special);

    // One press closes both the confirm page and the list, changes the equipped id in the status
    // model and refreshes the ready page underneath.
    Press(confirm()->_equipButton);
    Settle();
    EXPECT_FALSE(confirm()->isShown());
    EXPECT_FALSE(select()->isShown());
    EXPECT_EQ(status()->curChangeButtonId(), "change/macho");
    EXPECT_EQ(ready()->_equipButton.Get()->data().id, "change/macho");
    // Reopened, the list leaves out Macho and lists Normal.
    Press(ready()->_changeButton);
    Settle();
    ASSERT_EQ(select()->tableView()->tableData.size(), 1u);
    EXPECT_EQ(select()->tableView()->tableData[0].id, "change/normal");
    Press(select()->_closeButton);
    Settle();
    EXPECT_FALSE(select()->isShown());
    CloseReady();

    // Opening the same stage again keeps Macho. Only the different stage opened after it puts
    // Normal back, so the order of these two openings is the point of the test.
    OpenStage(1);
    EXPECT_EQ(status()->curChangeButtonId(), "change/macho");
    CloseReady();
    OpenStage(2);
    EXPECT_EQ(status()->curChangeButtonId(), "change/normal");
}

TEST_F(MapTest, TheStartSavesAndBootsTheStageWithTheEquippedForm) {
    ASSERT_NE(Open(), nullptr);
    OpenStage(1);
    // Equipped through the model, without the pages, and after the stage is open, since opening a
    // different stage can put Normal back.
    status()->AddTransactionUpdateEquipmentChangeButton("change/macho");
    const std::size_t sounds = sink.events().size();
    Press(ready()->_startButton);
    // There is no Settle between the press and these checks: the sound, the start, the scene
    // request, the touch setting and the save files must all be done by the time Press returns.
    EXPECT_EQ(SoundsPlayed(sounds), std::vector<std::string>{"SE_UI_Decision"});
    EXPECT_EQ(TraceCount("map: start episodeKIVRelease/zub_release_02"), 1);
    EXPECT_EQ(TraceCount("scene: request StageMap01_02UP"), 1);
    EXPECT_TRUE(_platform->multiTouchEnabled());
    EXPECT_NE(SaveFile("trn_sync_user_status.json").find("change/macho"), std::string::npos);
    EXPECT_NE(SaveFile("trn_sync_user_episodeKIVRelease.json")
                  .find("\"zub_release_02/data/unlockAnimPlayed\":{\"__type\":\"bool\",\"value\":true}"),
              std::string::npos);
    // The scene data is handed over only as the load proceeds, so the frames are run until it
    // appears; both the pack and its boot information can be null before that.
    ASSERT_TRUE(RunUntil([] {
        const SceneDataPack* d = SceneLoader::PreviousSceneData();
        return d != nullptr && d->stageBootInfo() != nullptr;
    }));
    const StageBootInfo* boot = SceneLoader::PreviousSceneData()->stageBootInfo();
    EXPECT_EQ(boot->pomType(), PlayerType::Macho);
    // The expected values come from the status model instead of fixed numbers, so rebalancing the
    // master data does not break the test.
    const PomButtonParam equipped = status()->GetCurrentButtonParam();
    EXPECT_EQ(boot->buttonParam().power(), equipped.power());
    EXPECT_EQ(boot->buttonParam().life(), equipped.life());
    EXPECT_FLOAT_EQ(boot->buttonParam().normalMoveSpdRate(), equipped.normalMoveSpdRate());
    EXPECT_EQ(boot->stageId(), "zub_release_02");
    EXPECT_EQ(boot->fitStreetNorma(), 0);
    EXPECT_EQ(boot->PreviousGameScene(), GameScenes::MapBaseUI);
}

TEST_F(MapTest, TheBootInformationCarriesTheStatusModelsFormAndTheStreetsSmallestHappyQuota) {
    ASSERT_NE(Open(), nullptr);
    MapUIDataModel* model = manager()->model();
    status()->AddTransactionUpdateEquipmentChangeButton("change/macho");
    struct Case {
        const char* stage;
        int norma;
    };
    // An ordinary stage has no quota and gives 0, while the fit street gives 3000. The form is
    // Macho for both, because it comes from the status model and not from the stage.
    for (const Case& c : {Case{"zub_release_01", 0}, Case{"zub_release_04", 3000}}) {
        SCOPED_TRACE(c.stage);
        const std::unique_ptr<StageBootInfo> boot = model->CreateStageBootInfo("episodeKIVRelease", c.stage);
        ASSERT_NE(boot, nullptr);
        EXPECT_EQ(boot->fitStreetNorma(), c.norma);
        EXPECT_EQ(boot->pomType(), PlayerType::Macho);
    }
    EXPECT_EQ(model->CreateStageBootInfo("episodeKIVRelease", "zub_release_99"), nullptr);
    // An unknown stage yields the largest 32-bit int, not 0, which is what the ordinary stage
    // above carries. Callers must not take it for a real quota.
    EXPECT_EQ(model->CalcFitStreetNorma("zub_release_99"), 2147483647);
}

TEST_F(MapTest, AStageWithoutASceneOrAMasterRecordStartsNothingAndTheMapStays) {
    ASSERT_NE(Open(), nullptr);
    // Changes the live stage data of the second button, so it has to come after Open, which builds
    // that data, and before the stage is opened.
    buttons()->_data[1]._scene = "NoSuchScene";
    OpenStage(1);
    Press(ready()->_startButton);
    Ticks(3);
    EXPECT_EQ(TraceCount("scene: request"), 1) << "only the map's own load";
    // A successful start switches multi-touch back on, so finding it still off shows that the
    // start stopped before that step.
    EXPECT_FALSE(_platform->multiTouchEnabled());
    CloseReady();

    // Called directly because no stage button carries this id. The page still opens for it, and
    // only the start is refused.
    buttons()->OnSelect("zub_release_99");
    Settle();
    ASSERT_TRUE(ready()->isShown());
    Press(ready()->_startButton);
    Ticks(3);
    EXPECT_EQ(TraceCount("scene: request"), 1);
    EXPECT_FALSE(_platform->multiTouchEnabled());
    EXPECT_TRUE(Loaded("MapUIManager"));
}

TEST_F(MapTest, TheFrontBarsButtonsEachSaveFirstWithTheDecisionSoundThenLeave) {
    struct Case {
        const char* name;
        // A plain function pointer, which works because the lambdas in the table capture nothing.
        // It picks the button from the view at hand, as each case opens a new map.
        engine::ui::Button* (*button)(const FrontMenuUIView&);
        const char* request;
    };
    const std::vector<Case> cases = {
        {"home", [](const FrontMenuUIView& f) { return f._homeButton.Get()->button(); },
         "scene: request HomeUIManager"},
        {"episode select", [](const FrontMenuUIView& f) { return f._mapButton.Get(); },
         "scene: request MapSelectUIManager"},
        // Home's route to the button screen.
        {"button screen", [](const FrontMenuUIView& f) { return f._equipButton.Get(); },
         "router: request ButtonUIManager"},
    };
    using S = MenuBarButtonState::State;
    // Each case leaves the map, so the next one has to open it again.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NE(Open(), nullptr);
        const FrontMenuUIView* front = views().frontView.Get();
        ASSERT_NE(front, nullptr);
        EXPECT_EQ(front->homeButtonState().state(), S::On);
        EXPECT_EQ(front->mapButtonState().state(), S::On);
        EXPECT_EQ(front->equipButtonState().state(), S::On);
        EXPECT_EQ(views().statusBarView.Get()->getNewMapButtonState().state(), S::Off);
        // Drops the lines written while opening, so that the request and the save found below
        // belong to this exit.
        _trace.clear();
        const std::size_t sounds = sink.events().size();
        Tap(c.button(*front)->gameObject());
        EXPECT_EQ(SoundsPlayed(sounds), std::vector<std::string>{"SE_UI_Decision"});
        ASSERT_GE(TraceCount(c.request), 1);
        const auto request = std::find_if(_trace.begin(), _trace.end(),
                                          [&](const std::string& l) { return l.find(c.request) != std::string::npos; });
        const auto saved = std::find_if(_trace.begin(), _trace.end(), [](const std::string& l) {
            return l.find("save: wrote trn_sync_user_") != std::string::npos;
        });
        // Only the first exit has newly played flags to write, so home must stay the first case.
        // If nothing was saved, the search ends at the end of the trace and the comparison fails
        // as it should.
        if (std::string(c.name) == "home") {
            EXPECT_LT(saved, request) << "the first exit writes the played flags";
        }
        Settle();
    }
}

TEST_F(MapTest, TheMapFadesInOnceItsModelsBankAndPictureAreThereWithTheStatusBarOnTheModels) {
    // Loads the scene without Open, which would settle past the moment under test. The run stops
    // as soon as the fade-in is traced, so the checks that follow see what was ready at that
    // point.
    MapUIManager::LoadScene(0.1f, std::string("episodeKIVRelease"));
    ASSERT_TRUE(RunUntil([this] { return TraceCount("scene: fade in start") > 0; }));
    MapUIManager* m = manager();
    ASSERT_NE(m, nullptr);
    EXPECT_TRUE(m->entered());
    EXPECT_NE(m->mapImage(), nullptr);
    EXPECT_TRUE(m->model()->initialized());
    ASSERT_NE(m->statusDataModel(), nullptr);
    EXPECT_TRUE(m->statusDataModel()->initialized());
    EXPECT_TRUE(SoundResourceManager::Instance()->IsReady("Menu"));
    ASSERT_TRUE(Settle());
    const StatusBarUIView* bar = views().statusBarView.Get();
    EXPECT_EQ(bar->_levelText.Get()->text(), std::to_string(status()->levelReactiveProperty().value()));
    // Formatted with the view's own function, so the test compares the amount and does not fix the
    // number format.
    EXPECT_EQ(bar->_kaneeText.Get()->text(), StatusBarUIView::FormatCount(db()->itemModel()->kanee().value()));
    EXPECT_EQ(bar->_starText.Get()->text(), "0");
}

TEST_F(MapTest, TheConfirmPagesSixRowsCompareWithTheEquippedButtonAndNoSpecialValueShowsNone) {
    ASSERT_NE(Open(), nullptr);
    OpenStage(1);
    MapUIDataModel* model = manager()->model();
    const MapChangeButtonData normal = ready()->_equipButton.Get()->data();
    ASSERT_EQ(normal.id, "change/normal");
    // The equipped button against itself: six rows, no difference.
    MapContentsButtonConfirmUIView::EntryInfo same = model->CreateButtonConfirmInfo(normal);
    ASSERT_EQ(same.statusData.size(), 6u);
    EXPECT_EQ(same.screenShot, "Pom/Normal") << "the form's picture from the button image asset";
    for (const auto& row : same.statusData) EXPECT_EQ(row.effect, 0.0f);
    struct Case {
        int special;
        const char* text;
        bool number;
    };
    // 0 and -1 both count as no special; 5 is the one case with a number. The empty text in that
    // case is never compared, since the check then expects the special's own text.
    for (const Case& c : {Case{0, "なし", false}, Case{-1, "なし", false}, Case{5, "", true}}) {
        SCOPED_TRACE(c.special);
        same.specialParam = c.special;
        // Set in the cases without a special as well, so that "なし" can only appear if the page
        // replaces the text it was given.
        same.specialParamText = "とくぎ";
        // Enters the page directly, without going through the list, with the information copied
        // into a std::any. The Exit at the end of the loop closes it before the next case enters.
        confirm()->Entry(same);
        Settle();
        EXPECT_EQ(Text(confirm()->_specialParamText), c.number ? "とくぎ" : c.text);
        EXPECT_EQ(confirm()->_specialParam.Get()->gameObject().activeSelf(), c.number);
        if (c.number) {
            EXPECT_EQ(Text(confirm()->_specialParam), std::to_string(c.special));
        }
        confirm()->Exit();
        Settle();
    }
}

TEST_F(MapTest, TheReadyPageShowsAtMostFiveChallenges) {
    ASSERT_NE(Open(), nullptr);
    MapContentsReadyMissionInfoManager& manager = *ready()->_missionInfoManager.Get();
    // Six comes before two on purpose: the first call fills all five rows, so the second must hide
    // rows 2 to 4 again and not merely leave unused ones hidden.
    for (std::size_t n : {std::size_t{6}, std::size_t{2}}) {
        SCOPED_TRACE(n);
        manager.Initialize(std::vector<MapContentsReadyMissionInfoManager::Info>(n, {"challenge", false}));
        const auto& rows = manager.missionInfos();
        ASSERT_EQ(rows.size(), 5u);
        for (std::size_t i = 0; i < rows.size(); ++i) EXPECT_EQ(rows[i].Get()->gameObject().activeSelf(), i < n) << i;
    }
}

}  // namespace
