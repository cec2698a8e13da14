// The home screen driven headless with the shipped scenes, the real save
// backend and data root over a temporary save folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/game_main.h"
#include "data/backend/local_save_system.h"
#include "data/model/fit_album_data_base_model.h"
#include "data/model/item_data_base_model.h"
#include "data/model/mission_data_base_model.h"
#include "data/model/omiyage_data_base_model.h"
#include "data/root/larder_data_base.h"
#include "engine/assets/resources.h"
#include "engine/assets/scene_manager.h"
#include "engine/audio/recording_audio_sink.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/platform/headless_platform.h"
#include "engine/save/preferences.h"
#include "engine/save/save_storage.h"
#include "engine/save/scoped_temp_folder.h"
#include "foundation/scene/scene_loader.h"
#include "foundation/scene/scene_router.h"
#include "foundation/sound/sound_resource_manager.h"
#include "foundation/sound/world_audio.h"
#include "foundation/startup/animator_controller_loader.h"
#include "foundation/startup/foundation_system.h"
#include "foundation/startup/input_block_canvas.h"
#include "foundation/startup/ui_manager.h"
#include "menus/home/home_ui_manager.h"
#include "menus/home/item_icon_provider.h"
#include "tests/support/game_assets.h"

namespace {

using Dict = engine::SaveStorage::ValueMap;

const std::string kAchieved = "trn_sync_user_mission_achieved.json";
// The tests read this entry as an int32 and take a missing one as 0, so a value other than 0 means
// that the reward's receipt has been written to disk.
const std::string kReceivedKey = "normal/stgcnt1/recievedAt";

// Builds a whole game around one temporary save folder for each test. A test seeds save files
// first, then calls Open, then presses real buttons and lets Settle run the frames until input is
// free. Seeds have to come before Open if the screen is to start from them. Requests for other
// screens are caught in `requests`, sounds in `sink` and log lines in `logs`, so a test can check
// what the screen asked for without leaving it.
class HomeScreenTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterGameComponents(engine::ComponentRegistry::Main());
        engine::Resources::SetAssetRoot(test_support::GameAssetRoot());
        InstallAnimatorControllerLoader();
        // Saves and preferences are pointed at the temporary folder before the data root is
        // installed and the world exists, so what the screen loads and writes stays out of the
        // default folders.
        engine::SaveStorage::Shared().SetFolder(_save.path());
        engine::Preferences::SetFolder(_save.path());
        engine::PlatformConfig config;
        config.deviceIdFolder = _save.path().string();
        _platform = std::make_unique<engine::HeadlessPlatform>(config);
        engine::Platform::SetCurrent(_platform.get());
        SceneLoader::Reset();
        LarderDataBase::Install();
        _world = std::make_unique<engine::World>();
        // The sink is set before any scene is loaded, so music started during the opening is
        // recorded too.
        WorldAudio::Of(*_world).SetSink(&sink);
        _scenes = std::make_unique<engine::SceneManager>(*_world);
        _world->SetActiveScene(_world->CreateScene("LOGO"));
        SoundResourceManager::OnGameStart();
        InputBlockCanvas::OnGameStart();
        UIManager::OnGameStart();
        // These three screens are replaced by recorders. A button that leaves the home screen then
        // only adds an entry to `requests`, and the home screen stays there to be checked.
        for (GameScenes s : {GameScenes::MapSelectUIManager, GameScenes::ButtonUIManager, GameScenes::ToyUIManager}) {
            SceneRouter::RegisterScreenLoad(s, [this, s](float) { requests.push_back(s); });
        }
    }
    void TearDown() override {
        // The recorders hold `this`, so they are removed while the fixture still exists.
        for (GameScenes s : {GameScenes::MapSelectUIManager, GameScenes::ButtonUIManager, GameScenes::ToyUIManager}) {
            SceneRouter::RegisterScreenLoad(s, nullptr);
        }
        // The scene manager was built on a reference to the world, so it goes first.
        _scenes.reset();
        _world.reset();
        // The remaining calls undo process-wide settings, which would otherwise carry over into
        // the next test, such as a platform pointer to an object about to be destroyed.
        SceneLoader::Reset();
        UIManager::Reset();
        LocalSaveSystem::SetDataRootFactory(nullptr);
        engine::Platform::SetCurrent(nullptr);
        engine::SaveStorage::Shared().SetFolder(engine::SaveStorage::DefaultFolder());
        engine::Preferences::SetFolder(engine::Preferences::DefaultFolder());
    }

    static void Seed(const std::string& file, const Dict& values) {
        // A failed assertion here leaves only Seed, not the test that called it; the test goes on
        // but is marked as failed, with the file's name.
        ASSERT_TRUE(engine::SaveStorage::Shared().SaveAll(file, values)) << file;
    }
    // A cleared normal mission (one stage cleared), a captured souvenir and a
    // fitted album entry, none of them seen yet.
    static void SeedProgress() {
        Seed("trn_sync_user_mission_status.json", {{"stage/countTotal", std::int32_t{1}}});
        Seed("trn_sync_user_omiyage.json", {{"omiyage_release_01/captured", true}});
        Seed("trn_sync_user_fitAlbum.json",
             {{"fitalbum_release_goal_01/fitted", true}, {"fitalbum_release_goal_03/fitted", true}});
    }

    // Loads the home scene and ticks the world, for at most 600 frames, until the transition has
    // ended and input is free. The limit turns a fade that never opens into a failed expectation
    // instead of an endless loop. The result can be null, which is why some tests assert on it.
    HomeUIManager* Open() {
        HomeUIManager::LoadScene(0.1f, engine::Color{0.0f, 0.0f, 0.0f, 0.0f});
        for (int i = 0; i < 600; ++i) {
            _world->Tick();
            // The flag stays set once a single frame has shown the manager in the scene, not yet
            // entered, with the transition still running. That proves the cover was up while the
            // screen was getting ready.
            HomeUIManager* m = manager();
            // The fade never opens before the presenter is bound.
            if (SceneLoader::IsTransitionRunning() && m != nullptr && !m->entered()) sawCoveredBeforeEntry = true;
            if (!SceneLoader::IsTransitionRunning() && !Blocked()) break;
        }
        EXPECT_FALSE(SceneLoader::IsTransitionRunning()) << "the fade never opened";
        return manager();
    }
    HomeUIManager* manager() const { return _world->FindObjectOfType<HomeUIManager>(); }
    const HomeViewList& views() const { return manager()->viewList(); }
    HomeUIPresenter* presenter() const { return manager()->presenter(); }
    IDataBase* db() const {
        FoundationSystem* root = FoundationSystem::Instance();
        return root && root->backend() ? IDataBase::From(root->backend()->dbSys()) : nullptr;
    }
    bool Blocked() const { return InputBlockCanvas::Instance()->IsBlock(); }
    void Settle() {
        // The first tick is unconditional, because a press may need a frame before its animation
        // blocks input. After it, up to 300 more frames run while the block lasts. Reaching the
        // limit is no failure by itself, so callers check the state they expect.
        _world->Tick();
        for (int i = 0; i < 300 && Blocked(); ++i) _world->Tick();
    }
    static void Press(engine::ui::Button* b) {
        // Null fails the test but only returns from this helper, so the button is not
        // dereferenced.
        ASSERT_NE(b, nullptr);
        b->Press();
    }
    static void Press(NoticeBadgeButton* b) {
        ASSERT_NE(b, nullptr);
        Press(b->_button.Get());
    }
    void Back() {
        // _homeButton holds the picture switcher; button() gives the real button inside it.
        Press(views().frontView.Get()->_homeButton.Get()->button());
        Settle();
    }
    static std::string Text(const engine::Ref<engine::ui::Text>& t) { return t.Get() ? t.Get()->text() : "<none>"; }
    bool MusicStarted(const std::string& id) const {
        // Searches the whole recording, so true means that the music was started at some time, not
        // that it is still playing.
        for (const auto& e : sink.events()) {
            if (e.op == engine::AudioOp::Music && e.id == id) return true;
        }
        return false;
    }
    // The on states of four bar buttons, in the order home, map, equip, new map. The defaulted
    // comparison lets a test check all four at once: {true, false, false, false} means only home
    // is on.
    struct Bars {
        bool home, map, equip, newMap;
        bool operator==(const Bars&) const = default;
    };
    Bars bars() const {
        using S = MenuBarButtonState::State;
        const FrontMenuUIView* f = views().frontView.Get();
        return {f->homeButtonState().state() == S::On, f->mapButtonState().state() == S::On,
                f->equipButtonState().state() == S::On,
                views().statusBarView.Get()->getNewMapButtonState().state() == S::On};
    }
    std::vector<MissionTableViewItem*> Rows(MissionTableViewController* list) const {
        std::vector<MissionTableViewItem*> out;
        // The cast is unchecked and relies on the mission lists being built from
        // MissionTableViewItem cells.
        for (auto* c : list->cells()) out.push_back(static_cast<MissionTableViewItem*>(c));
        return out;
    }
    // The row of a mission in the normal list, scrolled into the list's cells.
    MissionTableViewItem* RowOfInNormal(MstMissionData::MissionId id) const {
        MissionTableViewController* list = views().missionView.Get()->normalList();
        for (auto* row : Rows(list)) {
            if (row->data() && row->data()->missionId == id) return row;
        }
        // Not among the visible cells: show it in the first one.
        MissionTableViewItem* first = Rows(list).front();
        for (MissionRowData* r : list->tableData) {
            if (r->missionId == id) first->UpdateContent(r);
        }
        return first;
    }
    // Looks only at rows that currently have a cell, in the daily list first. A row scrolled out
    // of view gives null even though its data exists, so callers assert on the result or pick a
    // mission known to be visible.
    MissionTableViewItem* RowOf(MstMissionData::MissionId id) const {
        for (auto* list : {views().missionView.Get()->dailyList(), views().missionView.Get()->normalList()}) {
            for (auto* row : Rows(list)) {
                if (row->data() && row->data()->missionId == id) return row;
            }
        }
        return nullptr;
    }

    // Members are destroyed in reverse order, so the folder, declared first, outlasts everything
    // below that may still use it.
    engine::ScopedTempFolder _save{"pom-home"};
    engine::ScopedLogCapture logs;
    engine::RecordingAudioSink sink;  // outlives the world
    std::unique_ptr<engine::HeadlessPlatform> _platform;
    std::unique_ptr<engine::World> _world;
    std::unique_ptr<engine::SceneManager> _scenes;
    std::vector<GameScenes> requests;
    bool sawCoveredBeforeEntry = false;
};

TEST_F(HomeScreenTest, OpensOnceModelsAndBankAreReadyWithMenuMusicAndTheTopPageBars) {
    // Switched on beforehand, so that finding it off after Open shows that the opening turned it
    // off.
    _platform->SetMultiTouchEnabled(true);
    HomeUIManager* m = Open();
    ASSERT_NE(m, nullptr);
    ASSERT_TRUE(views().complete());
    EXPECT_TRUE(m->entered());
    EXPECT_TRUE(sawCoveredBeforeEntry);
    EXPECT_TRUE(m->homeDataModel()->initialized());
    EXPECT_TRUE(m->statusDataModel()->initialized());
    EXPECT_TRUE(SoundResourceManager::Instance()->IsRegistered("Menu"));
    EXPECT_TRUE(MusicStarted("BGM_Menu"));
    EXPECT_FALSE(_platform->multiTouchEnabled());
    EXPECT_TRUE(views().baseView.Get()->isShown());
    // Top page: map and equip, the get-new-map button; no home button.
    EXPECT_EQ(bars(), (Bars{false, true, true, true}));

    // A page over it: home only, no get-new-map button; back restores the top.
    Press(views().baseView.Get()->_talkButton.Get());
    Settle();
    // Only one page at a time covers the top page in this test, and the bars are compared after
    // each step, so a bar state left over from the page before would show up here.
    EXPECT_TRUE(views().talkView.Get()->isShown());
    EXPECT_EQ(bars(), (Bars{true, false, false, false}));
    Back();
    EXPECT_FALSE(views().talkView.Get()->isShown());
    EXPECT_EQ(bars(), (Bars{false, true, true, true}));

    // The toy page: no front-bar button, the status bar as it was.
    Press(views().baseView.Get()->_rendouButton.Get());
    Settle();
    EXPECT_TRUE(views().toyView.Get()->isShown());
    EXPECT_EQ(bars(), (Bars{false, false, false, true}));
    Press(views().toyView.Get()->_returnButton.Get());
    Settle();
    EXPECT_FALSE(views().toyView.Get()->isShown());
    EXPECT_EQ(bars(), (Bars{false, true, true, true}));
}

TEST_F(HomeScreenTest, StatusBarShowsTheModelsLive) {
    ASSERT_NE(Open(), nullptr);
    ASSERT_NE(db(), nullptr);
    StatusBarUIView* bar = views().statusBarView.Get();
    ItemDataBaseModel* items = db()->itemModel();
    // The model takes changes, not totals, so the present amount is subtracted: with 500 in the
    // save, 1,199,500 is added and the total is 1,200,000. The text is compared without a tick in
    // between, so the bar must follow the model directly.
    items->AddTransactionAddItem(MstCommonItemData::ItemIdKanee, 1'200'000 - items->kanee().value(), nullptr);
    EXPECT_EQ(Text(bar->_kaneeText), "1,200,000");
    // Adding the negative of the whole amount brings the total to exactly 0, which must be shown
    // as "0" and not as an empty text.
    items->AddTransactionAddItem(MstCommonItemData::ItemIdKedamaito, -items->kedamaito().value(), nullptr);
    EXPECT_EQ(Text(bar->_kedamaitoText), "0");
    EXPECT_EQ(Text(bar->_levelText), "1");
    EXPECT_EQ(Text(bar->_starText), "0");

    // The experience bar's rule, on the view with a model of given numbers.
    struct Numbers final : IStatusBarUIDataModel {
        engine::rx::ReactiveProperty<int> zero{0}, cur{0}, next{0};
        void Initialize() override {}
        engine::rx::Observable<bool> onInitialize() const override { return engine::rx::Return(true); }
        bool initialized() const override { return true; }
        const engine::rx::IReadOnlyReactiveProperty<int>* kanee() const override { return &zero; }
        const engine::rx::IReadOnlyReactiveProperty<int>* kedamaito() const override { return &zero; }
        const engine::rx::IReadOnlyReactiveProperty<int>* level() const override { return &zero; }
        const engine::rx::IReadOnlyReactiveProperty<int>* curExp() const override { return &cur; }
        const engine::rx::IReadOnlyReactiveProperty<int>* nextExp() const override { return &next; }
        int starCount() const override { return 0; }
    } numbers;
    bar->SetDataModel(numbers);
    struct Case {
        int cur, next;
        float fill;
    };
    // 25 of 100 fills a quarter. 150 of 100 would be 1.5 and is capped at 1. A next value of 0
    // must give a full bar instead of a division by zero.
    for (Case c : {Case{25, 100, 0.25f}, Case{150, 100, 1.0f}, Case{40, 0, 1.0f}}) {
        numbers.next.SetValue(c.next);
        numbers.cur.SetValue(c.cur);
        EXPECT_FLOAT_EQ(bar->_expBar.Get()->fillAmount(), c.fill) << c.cur << "/" << c.next;
    }
}

TEST_F(HomeScreenTest, MissionRowsRewardSaveAndStamp) {
    SeedProgress();
    // Three stages cleared: "3 stages" is full at 3 of 3, "1 stage" shows capped.
    Seed("trn_sync_user_mission_status.json", {{"stage/countTotal", std::int32_t{3}}});
    Open();
    // Looks for the log text about a mission without a present; its absence means that the rewards
    // of the shipped missions could be resolved.
    EXPECT_EQ(logs.Contains("names no present"), false);
    HomeBaseUIDataModel* model = manager()->homeDataModel();
    for (const auto& row : model->dailyMissionData()) {
        EXPECT_TRUE(row->missionId <= MstMissionData::MissionId::DailyGolCnt1);
    }
    EXPECT_EQ(model->dailyMissionData().size(), 4u);
    EXPECT_EQ(model->normalMissionData().size(), 13u);
    // The reward is the present's item and amount.
    const MissionRowData* stage1 = model->normalMissionData()[0].get();
    EXPECT_EQ(stage1->presentItemId, MstCommonItemData::ItemIdKanee);
    EXPECT_EQ(stage1->presentItemNum, 100);
    EXPECT_EQ(stage1->clearedNormaNum, 1);  // 3 stages, target 1: capped

    Press(views().baseView.Get()->_missionButton.Get());
    Settle();
    ASSERT_TRUE(views().missionView.Get()->isShown());
    // This mission needs three stages, so the seeded count of 3 meets its target exactly.
    MissionTableViewItem* three = RowOf(MstMissionData::MissionId::NormalStgCnt2);
    ASSERT_NE(three, nullptr);
    MissionBarManager* bar = three->_progressImage.Get();
    EXPECT_EQ(Text(bar->_text), "3 / 3");
    // Index 0 is the running bar and index 1 the full one; exactly one of them may be active.
    EXPECT_FALSE(bar->_image[0].Get()->gameObject().activeSelf());
    EXPECT_TRUE(bar->_image[1].Get()->gameObject().activeSelf());
    // A target of 0 shows the full bar; 1 of 4 the running bar at a quarter.
    bar->Set(0, 0);
    EXPECT_TRUE(bar->_image[1].Get()->gameObject().activeSelf());
    EXPECT_EQ(Text(bar->_text), "0 / 0");
    bar->Set(1, 4);
    EXPECT_TRUE(bar->_image[0].Get()->gameObject().activeSelf());
    EXPECT_FLOAT_EQ(bar->_image[0].Get()->fillAmount(), 0.25f);
    // Puts back the numbers of the row, since the two calls above changed a cell that is still on
    // screen.
    bar->Set(3, 3);

    // Taking the reward: the confirm page shows it; its close saves the five stores.
    MissionTableViewItem* one = RowOf(MstMissionData::MissionId::NormalStgCnt1);
    ASSERT_NE(one, nullptr);
    // The balance is noted before the reward, so the check below holds whatever amount the save
    // starts with.
    const int kanee = db()->itemModel()->kanee().value();
    // The chain goes from the cell's MissionButton to its picture switcher and then to the button.
    // The row is cleared, so the press goes to the get stream and opens the confirm page.
    Press(one->_button.Get()->button()->button());
    Settle();
    ASSERT_TRUE(views().missionConfirmView.Get()->isShown());
    EXPECT_EQ(Text(views().missionConfirmView.Get()->_infoText), stage1->presentItemName + " ×100");
    EXPECT_FALSE(stage1->presentReceived) << "claimable until the save";
    // Opening the confirm page must not write anything yet: the flag in memory and the entry on
    // disk are both still unset.
    EXPECT_EQ(engine::SaveStorage::Shared().LoadAs<std::int32_t>(kAchieved, kReceivedKey).value.value_or(0), 0);
    Press(views().missionConfirmView.Get()->_closeButton.Get());
    // Checked straight after the press, without a tick, so the save has to happen within the
    // button's handler. The order is part of the expectation: the item store is written before the
    // mission store that marks the reward as received.
    EXPECT_EQ(model->lastSaveOrder(), (std::vector<std::string>{"item", "status", "mission", "fitAlbum", "omiyage"}));
    EXPECT_TRUE(stage1->presentReceived);
    EXPECT_NE(engine::SaveStorage::Shared().LoadAs<std::int32_t>(kAchieved, kReceivedKey).value.value_or(0), 0);
    EXPECT_EQ(db()->itemModel()->kanee().value(), kanee + 100);
    // The row stamps once, input blocked until the stamp's end.
    one = RowOf(MstMissionData::MissionId::NormalStgCnt1);
    ASSERT_NE(one, nullptr);
    // No frame has run since the close, so the stamp must start as the row is refilled.
    // SetPresentReceived leaves both flags set, and UpdateContent answers with the block.
    EXPECT_TRUE(one->stamping());
    EXPECT_TRUE(Blocked());
    // The frames let the stamp animation reach its end event, which calls OnPressStamp and lifts
    // the block.
    Settle();
    EXPECT_FALSE(one->stamping());
    EXPECT_FALSE(Blocked());
    EXPECT_FALSE(one->_button.Get()->button()->button()->interactable());
    // Refilled later, the received row shows stamped without a second stamp.
    views().missionView.Get()->Entry(const_cast<MissionEntryInfo*>(&presenter()->missionViewEntryInfo()));
    EXPECT_FALSE(RowOf(MstMissionData::MissionId::NormalStgCnt1)->stamping());
    EXPECT_FALSE(Blocked());
}
}  // namespace

namespace {

TEST_F(HomeScreenTest, TheMissionPageResetsTheDailyCountersOnEachOpeningOnly) {
    SeedProgress();
    // The clock reads this variable by reference, so adding to it moves the game's time on without
    // waiting.
    std::int64_t now = 1'000'000;
    _platform->SetLocalClock([&now] { return now; });
    // The last update lies at second 1, long before the clock's 1,000,000, so the daily counter of
    // 4 belongs to an old period.
    Seed("trn_sync_user_mission_status.json",
         {{"daily/fitCount", std::int32_t{4}}, {"daily/updateAt", std::int32_t{1}}});
    Open();
    MissionDataBaseModel* missions = db()->missionModel();
    using StoreId = MissionDataBaseModel::StoreId;
    // Still 4 after opening the home screen: the reset belongs to the mission page and not to the
    // screen's start.
    EXPECT_EQ(missions->GetCounter(StoreId::DailyFitCount), 4);
    Press(views().baseView.Get()->_missionButton.Get());
    Settle();
    EXPECT_EQ(missions->GetCounter(StoreId::DailyFitCount), 0) << "opening runs the daily reset";
    // -1 stands for a missing entry, so only a 0 that was really written passes.
    EXPECT_EQ(engine::SaveStorage::Shared()
                  .LoadAs<std::int32_t>("trn_sync_user_mission_status.json", "daily/fitCount")
                  .value.value_or(-1),
              0)
        << "written at once";

    // A new period begins while the reward page is open: its return does not reset.
    missions->AddTransactionFitCount(2);
    missions->RunTransaction();
    // Moves the clock a full period past the last reset, so the next check of the daily period is
    // bound to find it over.
    now += MissionDataBaseModel::DailyPeriodSeconds;
    Press(RowOf(MstMissionData::MissionId::NormalStgCnt1)->_button.Get()->button()->button());
    Settle();
    Press(views().missionConfirmView.Get()->_closeButton.Get());
    Settle();
    // The value 2 survives although the period has ended, because closing the reward page comes
    // back to a mission page that was already open.
    EXPECT_EQ(missions->GetCounter(StoreId::DailyFitCount), 2);
    // The next opening does.
    Back();
    Press(views().baseView.Get()->_missionButton.Get());
    Settle();
    EXPECT_EQ(missions->GetCounter(StoreId::DailyFitCount), 0);
}

TEST_F(HomeScreenTest, LeavingHandlersRequestTheirScreensWithMultiTouchOn) {
    SeedProgress();
    // With no upgrade counted, the upgrade mission is not cleared, so its press goes to the do
    // stream and not to the reward.
    Seed("trn_sync_user_mission_status.json", {{"normal/upgreadeButtonCount", std::int32_t{0}}});
    // One way out of the home screen: the presses that lead there and the requests that must
    // follow. The lambdas look up the views when they run, because the loop opens the screen anew
    // for each case.
    struct Case {
        const char* name;
        std::function<void()> press;
        std::vector<GameScenes> expected;
    };
    const std::vector<Case> cases = {
        {"front map", [this] { Press(views().frontView.Get()->_mapButton.Get()); }, {GameScenes::MapSelectUIManager}},
        {"front equip", [this] { Press(views().frontView.Get()->_equipButton.Get()); }, {GameScenes::ButtonUIManager}},
        {"toy play",
         [this] {
             Press(views().baseView.Get()->_rendouButton.Get());
             Settle();
             Press(views().toyView.Get()->_playButton.Get());
         },
         {GameScenes::ToyUIManager}},
        {"do: clear stages",
         [this] {
             Press(views().baseView.Get()->_missionButton.Get());
             Settle();
             // This mission needs three stages and the seeds hold fewer, so its button means "do"
             // and leads to the map.
             Press(RowOf(MstMissionData::MissionId::NormalStgCnt2)->_button.Get()->button()->button());
         },
         {GameScenes::MapSelectUIManager}},
        {"do: power up",
         [this] {
             Press(views().baseView.Get()->_missionButton.Get());
             Settle();
             // Calls the page's handler directly, as the mission may have no visible cell and then
             // borrows the first one. The handler only reads the row from the cell.
             views().missionView.Get()->OnPressButton(*RowOfInNormal(MstMissionData::MissionId::NormalUpgBtn1));
         },
         {GameScenes::ButtonUIManager}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Requests of the case before would otherwise be compared as well.
        requests.clear();
        Open();
        EXPECT_FALSE(_platform->multiTouchEnabled());
        c.press();
        // Compared as a whole list, so a second request or one for a wrong screen fails too. No
        // tick runs before it: the request must come from the press itself.
        EXPECT_EQ(requests, c.expected);
        EXPECT_TRUE(_platform->multiTouchEnabled());
        _platform->SetMultiTouchEnabled(false);
    }
}

TEST_F(HomeScreenTest, CollectionsShowSouvenirsAndTheAlbumAndClearTheirMarksOnClose) {
    SeedProgress();
    Open();
    HomeUIPresenter* p = presenter();
    // SeedProgress leaves one captured souvenir and two fitted album entries unseen. The badge on
    // the top page adds the two numbers: 1 + 2 gives "3".
    EXPECT_EQ(p->collectionViewEntryInfo().omiyageNewNum, 1);
    EXPECT_EQ(p->collectionViewEntryInfo().fitAlbumNewNum, 2);
    EXPECT_EQ(Text(views().baseView.Get()->_collectionButton.Get()->_count), "3");

    Press(views().baseView.Get()->_collectionButton.Get());
    Settle();
    HomeCollectionContentsUIView* page = views().collectionView.Get();
    ASSERT_TRUE(page->isShown());
    HomeCollectionOmiyageUIView* souvenirs = page->omiyageView();
    ASSERT_NE(souvenirs->page(), nullptr);
    EXPECT_EQ(souvenirs->title()->text(), "イベントステージ");
    EXPECT_EQ(souvenirs->achievementRate()->text(), "25%");  // 1 of the page's 4 slots
    EXPECT_FALSE(souvenirs->arrow(0)->enabled());
    EXPECT_FALSE(souvenirs->arrow(1)->enabled()) << "one active episode";
    // The album: a title with 2 of 5 fitted, then a row of five icons.
    HomeCollectionFitAlbumTableViewController* album = page->fitAlbumView()->list();
    ASSERT_EQ(album->tableData.size(), 2u);
    // Two of the five icons are fitted: 2 * 100 / 5 is 40. The rate is kept on the title entry,
    // which has a row to itself.
    EXPECT_EQ(album->tableData[0].datas[0]->achievementRate, 40);
    EXPECT_EQ(album->tableData[1].datas.size(), 5u);

    // A captured souvenir opens the confirm page with its name; its mark goes.
    auto& slots = souvenirs->page()->buttons();
    Press(slots[0].item()->button());
    Settle();
    ASSERT_TRUE(views().collectionConfirmView.Get()->isShown());
    EXPECT_EQ(views().collectionConfirmView.Get()->titleText()->text(), slots[0].item()->data()->name());
    EXPECT_EQ(p->collectionViewEntryInfo().omiyageNewNum, 0);
    // Pressed while the confirm page is open. An empty slot must neither fill that page again nor
    // open another one, so a single close is enough below.
    Press(slots[1].item()->button());  // not captured: nothing
    Press(views().collectionConfirmView.Get()->closeButton());
    Settle();
    EXPECT_FALSE(views().collectionConfirmView.Get()->isShown());

    // Two album presses: two models, each its own confirm entry.
    HomeCollectionFitAlbumItem* first = nullptr;
    // Finds the icon row. A title cell fails the test on its first item, which then has no data or
    // is not active in the scene; the data check comes first, and both must hold.
    for (auto* cell : album->cells()) {
        auto* row = static_cast<HomeCollectionFitAlbumTableViewItem*>(cell);
        if (row->_items[0].Get()->data() != nullptr && row->_items[0].Get()->gameObject().activeInHierarchy()) {
            first = row->_items[0].Get();
        }
    }
    ASSERT_NE(first, nullptr);
    ASSERT_TRUE(first->data()->isFitted);
    // Both presses come before any tick, so the second arrives while the first is still being
    // handled. Neither may be lost.
    page->fitAlbumView()->OnPressButton(*first);
    page->fitAlbumView()->OnPressButton(*first);
    Settle();
    Settle();
    EXPECT_EQ(p->fitAlbumModels().size(), 2u);
    // Two entries were new and one was pressed twice. UpdateViewed returns false for an entry
    // already viewed, so the number goes from 2 to 1 and not to 0.
    EXPECT_EQ(p->collectionViewEntryInfo().fitAlbumNewNum, 1) << "the second press finds it viewed";

    // Closing without opening the album tab clears only the souvenir marks.
    Back();
    auto* omiyage = db()->omiyageModel();
    auto* fitAlbum = db()->fitAlbumModel();
    EXPECT_TRUE(omiyage->IsViewed("omiyage_release_01"));
    // This entry is fitted but was not pressed, so it shows whether closing the page touched the
    // album marks.
    EXPECT_FALSE(fitAlbum->IsViewed("fitalbum_release_goal_03"));
    // After the album tab was opened, its marks go too.
    Press(views().baseView.Get()->_collectionButton.Get());
    Settle();
    // Tab 1 is the album. Opening it is what allows the next close to clear the album marks.
    Press(page->tab(1));
    Back();
    EXPECT_TRUE(fitAlbum->IsViewed("fitalbum_release_goal_03"));
    // Closing marks only what the player has; an entry not yet fitted must still count as new when
    // it comes later.
    EXPECT_FALSE(fitAlbum->IsViewed("fitalbum_release_goal_02")) << "not fitted";
    EXPECT_EQ(Text(views().baseView.Get()->_collectionButton.Get()->_count), "0");
}

TEST_F(HomeScreenTest, ConfigShowsTheUserIdAndItsResetDeletesTheSavesForGood) {
    SeedProgress();
    // The id is stored before the screen opens, so the config page can pick it up as the screen is
    // built.
    engine::Preferences::SetString("pl_prefskey_userid", "user-7");
    ASSERT_TRUE(engine::Preferences::Save());
    Open();
    Press(views().baseView.Get()->_configButton.Get());
    Settle();
    HomeConfigContentsUIView* config = views().configView.Get();
    ASSERT_TRUE(config->isShown());
    EXPECT_EQ(Text(config->_text), "ユーザーID\nuser-7");
    // SeedProgress writes no item file, so the game itself has written this one by now. The check
    // makes sure that the deletion below has something to delete.
    ASSERT_TRUE(std::filesystem::exists(_save.path() / "trn_sync_user_item.json"));

    Press(config->_recreateUser.Get());
    EXPECT_EQ(Text(config->_text), "アプリを再起動してください");
    // The button is off after one press, so the reset cannot be started twice.
    EXPECT_FALSE(config->_recreateUser.Get()->interactable());
    EXPECT_FALSE(std::filesystem::exists(_save.path() / "trn_sync_user_item.json"));
    EXPECT_FALSE(std::filesystem::exists(_save.path() / "trn_sync_user_omiyage.json"));
    EXPECT_FALSE(engine::Preferences::HasKey("pl_prefskey_userid"));
    EXPECT_TRUE(Blocked());
    // 120 frames are enough for a block that belongs to an ordinary animation to end; this one has
    // to last.
    for (int i = 0; i < 120; ++i) _world->Tick();
    EXPECT_TRUE(Blocked()) << "input stays blocked";
    // Nothing writes a save after it in this run.
    db()->missionModel()->AddTransactionFitCount(1);
    db()->missionModel()->RunTransaction();
    EXPECT_FALSE(std::filesystem::exists(_save.path() / "trn_sync_user_mission_status.json"));
}

TEST_F(HomeScreenTest, AlbumRowsAndRatesAndTheEmptySouvenirTab) {
    Open();
    // The album rate of a run is the share fitted: 2 of 3 with a display table of three.
    Seed("trn_sync_user_fitAlbum.json",
         {{"fitalbum_release_goal_01/fitted", true}, {"fitalbum_release_goal_02/fitted", true}});
    // Sets the entries in the live model as well, since that is the object handed to
    // InitializeFrom below.
    db()->fitAlbumModel()->SetFitted("fitalbum_release_goal_01", true);
    db()->fitAlbumModel()->SetFitted("fitalbum_release_goal_02", true);
    // Sized once and never grown, because the table stores pointers into this vector and a
    // reallocation would leave them dangling.
    std::vector<FitAlbumImageDataEntry> entries(3);
    entries[0]._id = "fitalbum_release_goal_01";
    entries[1]._id = "fitalbum_release_goal_02";
    entries[2]._id = "fitalbum_release_goal_03";
    FitAlbumImageTable table;
    for (const auto& e : entries) table[e._id] = &e;
    auto* model = _world->CreateGameObject("Model")->AddComponent<HomeBaseUIDataModel>();
    // A second data model beside the scene's own, fed with the small table, so the result does not
    // depend on the shipped display data.
    model->InitializeFrom(db(), table);
    // One title and three icons. Album entries without a display record are left out, and the log
    // check below finds the id of one of them.
    ASSERT_EQ(model->fitAlbumData().size(), 4u);
    // 2 * 100 / 3 is 66.67, cut down to 66 and not rounded up.
    EXPECT_EQ(model->fitAlbumData()[0].achievementRate, 66);
    EXPECT_TRUE(logs.Contains("fitalbum_release_balloon"));

    // Rows: a title, then rows of at most five icons of the run.
    for (int icons : {12, 5, 1}) {
        // One title plus the given number of icons. Only the type is set, as the split into rows
        // is checked by size alone.
        std::vector<FitAlbumEntryData> list(1 + static_cast<std::size_t>(icons));
        list[0].type = FitAlbumEntryData::Type::Title;
        for (int i = 1; i <= icons; ++i) list[static_cast<std::size_t>(i)].type = FitAlbumEntryData::Type::Icon;
        std::vector<std::size_t> sizes;
        for (const FitAlbumRow& r : HomeCollectionFitAlbumTableViewController::BuildRows(list))
            sizes.push_back(r.datas.size());
        // 12 icons give the title row and rows of 5, 5 and 2. Exactly 5 must not leave an empty
        // row behind, and a single icon still gets its own row.
        const std::map<int, std::vector<std::size_t>> expected = {{12, {1, 5, 5, 2}}, {5, {1, 5}}, {1, {1, 1}}};
        EXPECT_EQ(sizes, expected.at(icons)) << icons << " icons";
    }

    // No active episode: an empty souvenir tab with both arrows off.
    HomeCollectionOmiyageUIView* souvenirs = views().collectionView.Get()->omiyageView();
    static const std::vector<std::pair<std::string, std::string>> none;
    std::map<std::string, OmiyageEntryData> noSouvenirs;
    souvenirs->Initialize(&none, &noSouvenirs);
    EXPECT_EQ(souvenirs->page(), nullptr);
    EXPECT_FALSE(souvenirs->arrow(0)->enabled());
    EXPECT_FALSE(souvenirs->arrow(1)->enabled());
    // With no page there is no rate to show, so the text is empty and not "0%".
    EXPECT_EQ(souvenirs->achievementRate()->text(), "");
}

TEST(HomeCollectionOmiyageViewItemTest, ThePageShowsTheCapturedShareOfItsSlots) {
    // This test needs no scene or save, only a bare world in which components can be created.
    // Registration has to come before the first AddComponent.
    engine::World world;
    RegisterGameComponents(engine::ComponentRegistry::Main());
    auto* page = world.CreateGameObject("Page")->AddComponent<HomeCollectionOmiyageViewItem>();
    std::map<std::string, OmiyageEntryData> map;
    // Eight slots, of which o0 to o2 are captured, o3 to o6 are known but not captured, and o7 has
    // a slot but no data. A slot without data must count as not captured and still belong to the
    // total.
    for (int i = 0; i < 8; ++i) {
        const std::string id = "o" + std::to_string(i);
        auto* item = world.CreateGameObject(id)->AddComponent<HomeCollectionOmiyageItem>();
        page->_buttons.push_back({engine::Ref<HomeCollectionOmiyageItem>(item), id});
        if (i < 7) map[id] = OmiyageEntryData{nullptr, i < 3, true};  // o7 is not in the map
    }
    // 3 of 8 is 37.5, cut down to 37.
    EXPECT_EQ(page->UpdateContent(map), "37%");
    HomeCollectionOmiyageViewItem empty;
    // Without slots the share would be a division by zero, so the page has to answer "0%" by
    // itself.
    EXPECT_EQ(empty.UpdateContent(map), "0%");
}

}  // namespace

namespace {

TEST_F(HomeScreenTest, TheTalkPageClosesOnlyOnceItsTalkHasPlayed) {
    Open();
    Press(views().baseView.Get()->_talkButton.Get());
    HomeTalkContentsUIView* talk = views().talkView.Get();
    // A fixed 30 frames instead of Settle: enough to get past the page's opening, but too few for
    // the talk to end.
    for (int i = 0; i < 30; ++i) _world->Tick();
    Press(talk->_closeButton.Get());
    // The press must be ignored while the talk runs, so the page stays shown and remains the
    // presenter's fillPageScene.
    Settle();
    EXPECT_TRUE(talk->isShown()) << "the talk is still playing";
    EXPECT_EQ(presenter()->fillPageScene(), talk);
    // These frames let the talk play to its end; the same press then closes the page and clears
    // fillPageScene.
    for (int i = 0; i < 120; ++i) _world->Tick();
    Press(talk->_closeButton.Get());
    Settle();
    EXPECT_FALSE(talk->isShown());
    EXPECT_EQ(presenter()->fillPageScene(), nullptr);
}

}  // namespace

namespace {

TEST_F(HomeScreenTest, TheBarsFollowTheirRequestsAndTheOtherScreensModelWaitsForTheBackend) {
    Open();
    FrontMenuUIView* front = views().frontView.Get();
    ChangeImageController* home = front->_homeButton.Get();
    int homePresses = 0, returnPresses = 0;
    engine::rx::DisposeBag bag;
    front->onPressHomeButton().Subscribe([&](engine::rx::Unit) { ++homePresses; }).AddTo(bag);
    front->onPressReturnButton().Subscribe([&](engine::rx::Unit) { ++returnPresses; }).AddTo(bag);

    // Asks for the return button alone. Home and return share one button with two pictures, so the
    // home button's state turns on as well.
    FrontMenuUIView::DispStatus returnOnly;
    returnOnly.dispReturnButton = true;
    front->SetStatus(returnOnly);
    EXPECT_EQ(front->homeButtonState().state(), MenuBarButtonState::State::On);
    EXPECT_EQ(home->imageNo(), 1u) << "the return picture";
    EXPECT_EQ(front->_homeButtonAnimator.Get()->GetInteger("StateID"), 1);
    // The same request again sets no parameter.
    front->_homeButtonAnimator.Get()->SetInteger("StateID", 7);
    front->SetStatus(returnOnly);
    EXPECT_EQ(front->_homeButtonAnimator.Get()->GetInteger("StateID"), 7);
    home->button()->Press();
    // One press feeds both streams, since there is only one button; a listener has to know for
    // itself which meaning applies.
    EXPECT_EQ(homePresses, 1);
    EXPECT_EQ(returnPresses, 1);
    // An empty request differs from the last one, so this time the animator is written: the marker
    // 7 gives way to 0, and the home picture returns.
    front->SetStatus({});
    EXPECT_EQ(front->homeButtonState().state(), MenuBarButtonState::State::Off);
    EXPECT_EQ(home->imageNo(), 0u) << "the home picture";
    EXPECT_EQ(front->_homeButtonAnimator.Get()->GetInteger("StateID"), 0);

    // The status-bar model of the other screens initialises from the backend.
    StatusBarUIDataModel model;
    bool ready = false;
    // Subscribed before Initialize, so the handler is in place when the model reports that it is
    // ready.
    model.onInitialize().Subscribe([&](bool v) { ready = v; }).AddTo(bag);
    model.Initialize();
    // The backend is already up after Open, so the model becomes ready within the call and no tick
    // is needed.
    EXPECT_TRUE(ready);
    ASSERT_NE(model.kanee(), nullptr);
    // Compared with the database's own value, so the check holds whatever amount a new save starts
    // with.
    EXPECT_EQ(model.kanee()->value(), db()->itemModel()->kanee().value());
    EXPECT_EQ(model.level()->value(), 1);
}

}  // namespace

namespace {

TEST(ItemIconProviderTest, TheShippedTableGivesRewardIconsByItemId) {
    engine::Resources::SetAssetRoot(test_support::GameAssetRoot());
    const auto* provider = engine::Resources::Load<ItemIconProvider>(ItemIconProvider::ASSET_PATH);
    // Stops here if the asset cannot be loaded, because the calls below go through the pointer.
    ASSERT_NE(provider, nullptr);
    // Called before the first lookup, so the table is ready when GetSprite is asked.
    provider->Initialize();
    EXPECT_EQ(provider->GetSprite("resource/kanee", 0), "Item/CoinGold");
    EXPECT_EQ(provider->GetSprite("resource/kanee", 3), "Item/CoinGold") << "the type is ignored";
    // An item for which the table has no icon gives an empty name and not an error, so callers
    // have to expect "".
    EXPECT_EQ(provider->GetSprite("change/dash", 0), "");
}

}  // namespace
