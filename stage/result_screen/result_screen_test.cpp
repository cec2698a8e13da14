/*
 * Runs the result screen end to end in a headless world: real scenes, real data models and a save
 * directory, with touches fed by hand. The fixture loads the scenes and finds the views; Build
 * turns a RunSpec into the data model, which a test either reads directly, passes to the
 * stage-clear view, or gives to the manager to play the whole flow. Time advances only when a test
 * ticks the world, so frame counts stand for waits. Expected figures depend on the game's own
 * stage data.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/game_main.h"
#include "data/backend/local_save_system.h"
#include "data/root/larder_data_base.h"
#include "engine/rx/combine.h"
#include "data/store/store_test_fixture.h"
#include "engine/anim/animator.h"
#include "engine/assets/engine_components.h"
#include "engine/assets/resources.h"
#include "engine/assets/scene_manager.h"
#include "engine/core/component_registry.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/platform/headless_platform.h"
#include "engine/platform/platform.h"
#include "foundation/input/touch_input.h"
#include "foundation/startup/animator_controller_loader.h"
#include "foundation/startup/input_block_canvas.h"
#include "foundation/startup/startup_components.h"
#include "foundation/ui/ui_framework_components.h"
#include "foundation/ui/ui_utility.h"
#include "menus/kiv_data.h"
#include "menus/kiv_top/kiv_top_components.h"
#include "stage/result_screen/result_screen_components.h"
#include "stage/result_screen/result_ui_data_model.h"
#include "stage/result_screen/result_ui_manager.h"
#include "tests/support/game_assets.h"

namespace {

const std::string kEpisode = "episodeKIVRelease";
const std::string kEpisodeFile = "trn_sync_user_episodeKIVRelease.json";

// The real episode store, whose writes can be made to fail.
class FlakyEpisodeStore : public IUserEpisodeDataBase {
public:
    bool failWrites = false;
    void QueryConfirmUserEpisodeDataExist(const std::string& id) override { _real.QueryConfirmUserEpisodeDataExist(id); }
    engine::rx::Observable<DBTaskResult<bool>> onCompleteQueryConfirmUserEpisodeDataExist() const override {
        return _real.onCompleteQueryConfirmUserEpisodeDataExist();
    }
    void QueryCreateUserEpisodeData(const TrnUserEpisodeLayout& l) override { _real.QueryCreateUserEpisodeData(l); }
    engine::rx::Observable<DBResult> onCompleteQueryCreateUserEpisodeData() const override {
        return _real.onCompleteQueryCreateUserEpisodeData();
    }
    void QueryGetUserEpisodeData(const std::string& id) override { _real.QueryGetUserEpisodeData(id); }
    engine::rx::Observable<GetResult> onCompleteQueryGetUserEpisodeData() const override {
        return _real.onCompleteQueryGetUserEpisodeData();
    }
    void QueryUpdateUserEpisodeStageData(const std::vector<const IReadOnlyTrnUserEpisodeStageData*>& s) override {
        // The real store is not touched on this path, so the file keeps its earlier content; the
        // failure is published on a separate completion.
        if (failWrites) return _failed.Publish(DBResult::Desc::Failure);
        _real.QueryUpdateUserEpisodeStageData(s);
    }
    engine::rx::Observable<DBResult> onCompleteQueryUpdateUserEpisodeStageData() const override {
        // The caller listens to one stream and can't tell which source answered, so the failure
        // looks like one from the real store.
        return engine::rx::Merge(_real.onCompleteQueryUpdateUserEpisodeStageData(), _failed.AsObservable());
    }
    void Dispose() override { _real.Dispose(); }

private:
    TrnUserEpisodeDataSave _real{"user-1", nullptr};
    QueryCompletion<DBResult> _failed;
};

// The inputs of one finished run. The defaults give a normal stage with no score, coins or
// souvenirs, so a test sets just the figures it checks.
struct RunSpec {
    std::string stageId = "zub_release_01";
    bool fitStreet = false;
    int norma = 0;
    int score = 0;
    float scoreRate = 1.0f;
    int coin = 0;
    float coinRate = 1.0f;
    int maxSpeed = 0;
    int limitSpeed = 0;
    int playTimeMilliSec = 0;
    std::vector<std::string> omiyage;
};

// Shared set-up for the tests: the three scenes, the data root and helpers for building a run,
// tapping and reading back what was shown or saved.
class ResultScreenTest : public StoreTest {
protected:
    void SetUp() override {
        StoreTest::SetUp();
        engine::Resources::SetAssetRoot(test_support::GameAssetRoot());
        auto& registry = engine::ComponentRegistry::Main();
        // Component types have to be registered before the scenes below are loaded.
        RegisterGameComponents(registry);
        InstallAnimatorControllerLoader();
        engine::Platform::SetCurrent(&platform);
        InputBlockCanvas::OnGameStart();
        KIVData::OnGameStart();
        root.HandleInitial();
        // Owned by the data root. It is looked up after HandleInitial, and a test may replace the
        // pointer before it calls Build.
        episode = root.areaModel()->EpisodeModel(kEpisode);
        ASSERT_NE(episode, nullptr);

        // Loaded additively so that all three scenes exist side by side in one world.
        for (const char* s : {"ResultUIManager", "NextTap", "ResultContentsStageClear"}) {
            ASSERT_NE(scenes.LoadSceneNow(s, engine::LoadSceneMode::Additive), nullptr) << s;
        }
        manager = UIUtility::GetUIViewFromScene<ResultUIManager>(GameScenes::ResultUIManager);
        view = UIUtility::GetUIViewFromScene<ResultStageClearUIView>(GameScenes::ResultContentsStageClear);
        nextTap = UIUtility::GetUIViewFromScene<NextTapUIView>(GameScenes::NextTap);
        ASSERT_NE(manager, nullptr);
        ASSERT_NE(view, nullptr);
        ASSERT_NE(nextTap, nullptr);
        // A poller that only the test feeds (its object is inactive, so it never polls by itself).
        engine::GameObject* input = world.CreateGameObject("Input");
        input->SetActive(false);
        touch = input->AddComponent<TouchInput>();
        // Replaces the prompt's own touch source, so it sees only the touches that Tap feeds in.
        nextTap->_touchInput = engine::Ref<TouchInput>(touch);
        world.Tick();
    }
    void TearDown() override {
        // The model was given pointers into the data models, so it goes while they still exist.
        model.reset();
        if (InputBlockCanvas::IsAlive()) InputBlockCanvas::Instance()->PassForce();
        // The current platform is a member of this fixture and must not stay registered after it
        // is destroyed.
        engine::Platform::SetCurrent(nullptr);
        StoreTest::TearDown();
    }

    // Returns a reference to the model held by the fixture; the next Build replaces it, so
    // references from an earlier call must not be kept. The run is marked as cleared in its
    // mission result whatever the score.
    ResultUIDataModel& Build(const RunSpec& r, std::map<std::string, int> downs = {}) {
        StageMissionResult mission;
        mission.SetIsClear(true);
        mission.SetPlayTimeMilliSec(r.playTimeMilliSec);
        // Challenges are judged on the score after its rate, not on the raw score.
        mission.SetActualHappyScore(StageResult::ToActualScoreOrKanee(r.score, r.scoreRate));
        model = std::make_unique<ResultUIDataModel>(
            r.stageId, kEpisode, r.fitStreet, r.norma, r.score, r.scoreRate, r.coin, r.coinRate, r.maxSpeed,
            r.limitSpeed, std::move(downs), r.omiyage, mission, episode, root.itemModel(),
            root.statusModel(), root.missionModel(), root.lotteryModel(), root.omiyageModel(), root.enemyModel(), 0,
            nullptr);
        return *model;
    }
    // One complete tap: a touch that begins, a tick in which the screen can react to it, and an
    // empty poll that releases it so the next Tap counts as a new press.
    void Tap() {
        const engine::Touch t{0, {100.0f, 100.0f}, {}, engine::TouchPhase::Began};
        touch->Poll(std::span<const engine::Touch>(&t, 1), false);
        world.Tick();
        touch->Poll({}, false);
    }
    static std::string Text(const engine::Ref<engine::ui::Text>& t) { return t.Get()->text(); }
    // Name of the state that the given layer of the stage-clear animator is in; it follows a Play
    // only once the world has ticked.
    std::string State(int layer) { return std::string(view->_animator.Get()->GetCurrentStateName(layer)); }
    // Reads the file again on each call, so it shows what has been written to disk rather than
    // what is queued in memory.
    nlohmann::json EpisodeValue(const std::string& key) { return ReadRaw(kEpisodeFile)[key]["value"]; }
    std::string GeneralFlag(const std::string& key) {
        // A flag that was never written reads as an empty string, which is how the tests tell it
        // from "true".
        return LDUtil(KIVData::GENERAL_DATA_FILE_PATH).LoadValue<std::string>(key).value_or("");
    }

    engine::ScopedLogCapture logs;
    engine::HeadlessPlatform platform{engine::PlatformConfig{}};
    engine::World world;
    engine::SceneManager scenes{world};
    LarderDataBase root{"user-1"};
    // Passed to each model that Build makes. It normally points into root, but the failed-save
    // test points it at a local model.
    EpisodeDataBaseModel* episode = nullptr;
    ResultUIManager* manager = nullptr;
    ResultStageClearUIView* view = nullptr;
    NextTapUIView* nextTap = nullptr;
    TouchInput* touch = nullptr;
    // Declared after the world and the data root, so it would also be destroyed before them.
    std::unique_ptr<ResultUIDataModel> model;
};

TEST_F(ResultScreenTest, ANormalStageShowsItsFiguresAndQueuesItsChallenges) {
    RunSpec run;
    run.score = 1234;
    run.scoreRate = 1.5f;
    run.coin = 1000;
    run.coinRate = 1.25f;
    run.playTimeMilliSec = 59999;
    ResultUIDataModel& m = Build(run);
    EXPECT_FALSE(m.isFirst()) << "read after the play was queued as cleared";
    // 1234 × 1.5 = 1851.
    EXPECT_EQ(m.score(), 1851);
    // 59999 ms is cut to 59 s, not rounded to 60.
    EXPECT_EQ(m.stageResult().clearTime(), 59.0f) << "whole seconds";
    EXPECT_EQ(m.stageResult().earnExp(), 100) << "the stage's experience";

    using Status = ResultMissionClearMissionItem::Data::Status;
    std::vector<Status> rows;
    for (const auto& row : m.missionEntryInfo().missionData()) rows.push_back(row.status());
    // In the record's order (combo, happy, time): combo 5 missed, happy 1500 and time 60 met; the
    // Clear challenge is judged but not listed.
    EXPECT_EQ(rows, (std::vector<Status>{Status::NotCleared, Status::NewClear, Status::NewClear}));
    EXPECT_FALSE(m.collectionEntryInfo().has_value());

    view->Entry(std::any(m.stageResultEntryInfo()));
    EXPECT_EQ(Text(view->_totalScoreText), "1,851");
    EXPECT_EQ(Text(view->_scoreRateText), "×1.5");
    // The part added by the rate: 1851 - 1234 = 617.
    EXPECT_EQ(Text(view->_addScoreText), "+617");
    EXPECT_EQ(Text(view->_distOrTime), "59");
    EXPECT_EQ(Text(view->_kaneeText), "1,250");
    EXPECT_EQ(Text(view->_kaneeRateText), "×1.3") << "one decimal, rounded half away from zero";
    EXPECT_EQ(Text(view->_earnExpText), "100");
    EXPECT_EQ(view->nextlevelExpBunboColorStr(), "#FF7F00");
    // Building the run adds no experience to the status model, so the remaining amount and the
    // whole span are the same number here.
    const int span = root.statusModel()->nextExp();
    EXPECT_EQ(Text(view->_nextLevelExpText), "<color=white>" + std::to_string(span) + "</color>/<color=#FF7F00>" +
                                                 std::to_string(span) + "</color>");
    EXPECT_EQ(view->_expBar[0].Get()->fillAmount(), 1.0f);
    EXPECT_EQ(view->_expBar[1].Get()->fillAmount(), 0.0f);
    EXPECT_EQ(Text(view->_fitStreetNormaText), "") << "no quota on a normal stage";
    // The states are read after a tick, so that the animator has taken up what Entry started.
    world.Tick();
    EXPECT_EQ(State(ResultStageClearUIView::TypeSelectLayer), "Normal");
    EXPECT_EQ(State(ResultStageClearUIView::TitleSelectLayer), "NormalClear");
    EXPECT_EQ(State(3), "VersionType_KIV");
}

TEST_F(ResultScreenTest, AnEndlessRunShowsItsRankTitleAndStamp) {
    // zub_release_04: Happy 3000 (the quota), 5000, 8000, 12000.
    struct Case {
        int score;
        int maxSpeed;
        const char* rankState;
        const char* title;
        const char* stamp;
        bool cleared;
    };
    // 5500 passes 5000 but not 8000, which is index 1 in the list; 8500 passes 8000, index 2. 2000
    // misses the quota, so there is no rank title. The last case meets the quota at speed 90,
    // below the limit of 120, and gets no stamp.
    const Case cases[] = {
        {5500, 120, "SyougouType1", "FitStreetClear", "StampOn_NormaClear", true},
        {8500, 120, "SyougouType2", "FitStreetClear", "StampOn_NormaClear", true},
        {2000, 120, "SyougouTypeOff", "Failure", "StampOn_NormaFailure", false},
        {5500, 90, "SyougouType1", "FitStreetClear", "StampOff", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.score);
        RunSpec run;
        run.stageId = "zub_release_04";
        run.fitStreet = true;
        run.norma = 3000;
        run.score = c.score;
        run.maxSpeed = c.maxSpeed;
        run.limitSpeed = 120;
        ResultUIDataModel& m = Build(run, {{"no_such_enemy", 0}});
        EXPECT_EQ(m.stageResult().clearFitStreetNorma(), c.cleared);
        EXPECT_EQ(m.stageResult().earnExp() > 0, c.cleared) << "no experience below the quota";
        // The view is shared by all cases, so the stamp layer is put back first; otherwise the
        // last case could still show the stamp of the one before.
        view->_animator.Get()->Play("StampOff", 5, 0.0f);
        view->Entry(std::any(m.stageResultEntryInfo()));
        world.Tick();
        EXPECT_EQ(State(ResultStageClearUIView::TypeSelectLayer), "FitStreet");
        EXPECT_EQ(State(ResultStageClearUIView::TitleSelectLayer), c.title);
        EXPECT_EQ(State(4), c.rankState);
        EXPECT_EQ(Text(view->_fitStreetNormaText), "3,000");
        std::vector<unsigned> digits;
        for (const auto& d : view->_fitStreetLimitSpeed) digits.push_back(d.Get()->imageNo());
        // 120 is stored as 0, 2, 1.
        EXPECT_EQ(digits, (std::vector<unsigned>{0, 2, 1})) << "ones digit first";
        // The stamp comes some time after Entry, so the world runs for a little over a second
        // before the layer is read.
        world.RunFrames(65);
        EXPECT_EQ(State(5), c.stamp);
    }
    EXPECT_TRUE(KIVData::GetStageClearFlags("zub_release_04") == (std::array<bool, 2>{false, false}))
        << "nothing is written before the save";
}

TEST_F(ResultScreenTest, ARankBeyondTheStateListIsClamped) {
    // Eight thresholds from 0 to 7, built by hand. A score of 100 meets them all, so the rank is
    // the index of the last one, 7.
    std::vector<MstEpisodeData::ChallengeData> happy;
    for (int i = 0; i < 8; ++i) happy.emplace_back("s/h" + std::to_string(i), MstEpisodeData::ChallengeData::Type::Happy, i);
    StageResult result = StageResult::CreateFitStreetResult(100, 1.0f, 0, 1.0f, 0, 10.0f, 0, 0);
    result.SetFitStreetRank(happy);
    ASSERT_EQ(result.fitStreetRank(), 7);
    view->Entry(std::any(ResultStageClearUIView::EntryInfo(result, *root.statusModel())));
    world.Tick();
    // The title states end at 4, so rank 7 must show the last of them.
    EXPECT_EQ(State(4), "SyougouType4");
    // The lower end is clamped too.
    EXPECT_EQ(ResultStageClearUIView::ClampRank(-1), 0);
}

TEST_F(ResultScreenTest, TheTapPromptFollowsOneSecondOfRealTimeAndTheTapSavesTheRun) {
    RunSpec run;
    run.score = 1600;
    run.playTimeMilliSec = 30000;
    ResultUIDataModel& m = Build(run);
    // Turned on first, so the checks below can show that Entry turns it off and that leaving the
    // screen turns it back on.
    platform.SetMultiTouchEnabled(true);
    int finished = 0;
    auto sub = manager->onFinish().Subscribe([&](engine::rx::Unit) { ++finished; });
    world.clock().SetTimeScale(0.0f);  // a paused game must not hold the prompt back
    manager->Entry(m, nullptr);
    EXPECT_FALSE(platform.multiTouchEnabled());
    EXPECT_TRUE(view->isShown());

    // Tap ticks one frame itself, so 50 + 1 frames stay below the wait and the 12 after them pass
    // it.
    world.RunFrames(50);  // < 1 s
    Tap();                // too early: nothing to tap yet
    EXPECT_FALSE(nextTap->gameObject().activeSelf());
    world.RunFrames(12);  // > 1 s
    EXPECT_TRUE(nextTap->gameObject().activeSelf());
    // Exists is tested first because the episode file may not have been written yet; nothing may
    // be saved before the tap.
    EXPECT_FALSE(Exists(kEpisodeFile) && EpisodeValue("zub_release_01/data/isCleared") == true);

    Tap();
    world.RunFrames(40);  // both exit animations
    EXPECT_FALSE(view->isShown());
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(manager->saveSucceeded(), std::optional<bool>(true));
    EXPECT_TRUE(platform.multiTouchEnabled());
    EXPECT_EQ(EpisodeValue("zub_release_01/data/isCleared"), true);
    // The key is the stage id followed by a digit for the form: 0 in this run, 1 in the
    // failed-save test, which queues an equipment change first.
    EXPECT_EQ(GeneralFlag("zub_release_010"), "true");
    EXPECT_EQ(GeneralFlag("zub_release_011"), "");
    EXPECT_TRUE(!root.itemModel()->updatedItems().empty()) << "the coins stay queued for a menu's save";
}

TEST_F(ResultScreenTest, AFailedTransactionIsReportedTheScreenStillLeavesAndTheChangesStayQueued) {
    // Queued before the run is built, so the general flag is written for the other form and ends
    // in 1.
    root.statusModel()->AddTransactionUpdateEquipmentChangeButton("change/macho");
    ScriptableMasterEpisodeDataBase source;
    FlakyEpisodeStore store;
    // A separate episode model over the failing store. The source and store are declared before it
    // because it refers to both.
    EpisodeDataBaseModel flaky(source, store);
    flaky.Initialize(kEpisode);
    ASSERT_TRUE(flaky.initialized());
    // Build hands this pointer to the data model, so it has to be switched before the call.
    episode = &flaky;
    RunSpec run;
    run.score = 100;
    ResultUIDataModel& m = Build(run);
    // Set only after the episode has been initialized, so just the save is affected.
    store.failWrites = true;
    int finished = 0;
    auto sub = manager->onFinish().Subscribe([&](engine::rx::Unit) { ++finished; });
    std::vector<bool> saves;
    auto saveSub = m.onCompleteSave().Subscribe([&](bool ok) { saves.push_back(ok); });
    manager->Entry(m, nullptr);
    // Long enough for the prompt to appear; an earlier tap would be ignored.
    world.RunFrames(62);
    Tap();
    world.RunFrames(40);
    EXPECT_EQ(saves, std::vector<bool>{false});
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(manager->saveSucceeded(), std::optional<bool>(false));
    EXPECT_EQ(GeneralFlag("zub_release_011"), "true") << "written before the transaction, for the worn form";
    // A failed transaction must not empty the queue, or the cleared stage would be lost.
    EXPECT_FALSE(episode->updatedStages().empty());

    EXPECT_NE(EpisodeValue("zub_release_01/data/isCleared"), true);
    // The same queued changes are now run again without being added a second time, and this time
    // they reach the file.
    store.failWrites = false;
    // Subscribed before the transaction starts, since its completion may be raised during the
    // call.
    Recorded<DBResult> next(episode->onCompleteRunTransaction());
    episode->RunTransaction();
    ASSERT_EQ(next.values.size(), 1u);
    EXPECT_TRUE(next.values[0].isSuccess());
    EXPECT_EQ(EpisodeValue("zub_release_01/data/isCleared"), true);
    model.reset();  // before the local episode model goes
}

TEST_F(ResultScreenTest, TheScreenTracesTheRunsFiguresAndEachViewItShows) {
    std::vector<std::string> lines;
    const auto sink = [&](std::string_view line) {
        // Keeps only the result lines and cuts off whatever stands before the tag, so the
        // comparison does not depend on a prefix.
        if (line.find("result: ") != std::string_view::npos) lines.emplace_back(line.substr(line.find("result: ")));
    };
    engine::Trace::SetSink(sink);
    RunSpec run;
    run.score = 1234;
    run.scoreRate = 1.5f;
    run.coin = 40;
    run.playTimeMilliSec = 58200;
    manager->Entry(Build(run), nullptr);
    world.RunFrames(62);
    // The sink refers to locals of this test, so it is removed before they go out of scope.
    engine::Trace::SetSink(nullptr);
    // The score is shown after its rate (1851) and happy before it (1234); 58200 ms becomes 58.
    EXPECT_EQ(lines, (std::vector<std::string>{"result: score 1,851 time 58 coins 40 happy 1234",
                                               "result: view StageClear", "result: view NextTap"}));

    lines.clear();
    engine::Trace::SetSink(sink);
    RunSpec street;
    street.stageId = "zub_release_04";
    street.fitStreet = true;
    street.norma = 3000;
    street.score = 5500;
    street.coin = 7;
    // Called directly, without entering the screen, so no view lines follow the figures.
    ResultUIManager::TraceFigures(Build(street).stageResult());
    engine::Trace::SetSink(nullptr);
    // An endless run traces a distance in place of the time and adds the quota and the rank: 5500
    // passes 5000 but not 8000, so rank 1.
    EXPECT_EQ(lines, (std::vector<std::string>{"result: score 5,500 dist 0 coins 7 happy 5500 quota 3000 rank 1"}));
}

TEST_F(ResultScreenTest, ALevelUpRecordComesOnlyWhenTheRankChanges) {
    // Stage 1 earns 100; ranks at 0, 100, 250, 450, 700; slots open at ranks 1, 5, 10, 15.
    // The cases run on one status model: each adds to the experience of the one before.
    using Slot = ResultLevelUpSlotItem::Data;
    struct Case {
        int addBefore;
        std::optional<std::pair<int, int>> ranks;
        std::vector<Slot> slots;
        std::string text;
    };
    // The running total is 0 + 100 = 100, which reaches rank 2; then 200, still below 250; then
    // 200 + 450 = 650 at rank 4, and the run's 100 makes 750, past 700 and into rank 5. That opens
    // the slot for rank 5.
    const Case cases[] = {
        {0, std::pair{1, 2}, {Slot::CreateOpened(), Slot::CreateLocked(5), Slot::CreateLocked(10), Slot::CreateLocked(15)}, ""},
        {0, std::nullopt, {}, ""},  // 100 -> 200: still rank 2
        {450, std::pair{4, 5},
         {Slot::CreateOpened(), Slot::CreateNewOpen(5), Slot::CreateLocked(10), Slot::CreateLocked(15)}, "スロットかいほう"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.addBefore);
        if (c.addBefore > 0) root.statusModel()->AddTransactionAddPlayerExp(c.addBefore);
        // Read after the extra experience is added, so the check below isolates the effect of
        // building the run.
        const int expBefore = root.statusModel()->curExp();
        RunSpec run;
        ResultUIDataModel& m = Build(run);
        EXPECT_FALSE(m.levelUpEntryInfo().has_value()) << "the stage flow builds none";
        EXPECT_FALSE(m.itemEntryInfo().has_value());
        EXPECT_EQ(root.statusModel()->curExp(), expBefore) << "the run adds no experience";
        // This call, not the building of the run, adds the earned experience, and it makes a
        // record only if the rank changed. The next case starts from the total it leaves.
        m.CreateLevelUpEntryInfoAndDataUpdate();
        const auto& info = m.levelUpEntryInfo();
        ASSERT_EQ(info.has_value(), c.ranks.has_value());
        if (!info) continue;
        EXPECT_EQ(info->oldLevel(), c.ranks->first);
        EXPECT_EQ(info->newLevel(), c.ranks->second);
        EXPECT_EQ(info->slotInfo(), c.slots);
        EXPECT_EQ(info->slotOpenText(), c.text);
    }
}

TEST_F(ResultScreenTest, OnlyNewSouvenirsGiveACollectionRecord) {
    // Owned before any run, so picking it up again must not count as new.
    root.omiyageModel()->SetCaptured("omiyage/release_02", true);
    struct Case {
        std::vector<std::string> picked;
        std::vector<std::string> rows;
    };
    // The cases are a run without souvenirs, one with an owned souvenir only, and one with a new
    // and an owned one, of which only the new one may be listed.
    const Case cases[] = {
        {{}, {}},
        {{"omiyage/release_02"}, {}},
        {{"omiyage/release_01", "omiyage/release_02"}, {"omiyage/release_01"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.picked.size());
        RunSpec run;
        run.omiyage = c.picked;
        const auto& info = Build(run).collectionEntryInfo();
        ASSERT_EQ(info.has_value(), !c.rows.empty());
        if (!info) continue;
        std::vector<std::string> rows;
        for (const auto& row : info->omiyageItems()) rows.push_back(row.itemId());
        EXPECT_EQ(rows, c.rows);
        EXPECT_FALSE(info->hasFitAlbumItem());
        // Building the run already marks the new souvenir as captured. A case added after this one
        // that picks it would find it owned, so the order of the cases matters.
        EXPECT_TRUE(root.omiyageModel()->IsCaptured("omiyage/release_01"));
    }
}

}  // namespace
