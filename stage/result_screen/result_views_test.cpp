/*
 * Tests the level-up, mission, treasure and collection views in their real scenes, on a headless
 * platform with frames ticked by hand. The fixture loads the scenes, finds the views and points
 * every widget that waits for a tap at one touch poller, so Tap is their only input. Each test
 * hands a view its entry record in a std::any, runs frames, and reads back texts, animator states
 * and exit events. A tap counts only once its widget waits for it, so UntilWaitTap comes before
 * each Tap that should have an effect.
 */
#include <gtest/gtest.h>

#include <any>
#include <string>
#include <vector>

#include "app/game_main.h"
#include "data/backend/local_save_system.h"
#include "engine/anim/animator.h"
#include "engine/assets/engine_components.h"
#include "engine/assets/resources.h"
#include "engine/assets/scene_manager.h"
#include "engine/core/component_registry.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/platform/headless_platform.h"
#include "engine/platform/platform.h"
#include "foundation/input/input_registration.h"
#include "foundation/input/touch_input.h"
#include "foundation/startup/animator_controller_loader.h"
#include "foundation/startup/input_block_canvas.h"
#include "foundation/startup/startup_components.h"
#include "foundation/ui/ui_framework_components.h"
#include "foundation/ui/ui_utility.h"
#include "stage/result_screen/result_collection_ui_view.h"
#include "stage/result_screen/result_level_up_ui_view.h"
#include "stage/result_screen/result_mission_clear_ui_view.h"
#include "stage/result_screen/result_otakara_ui_view.h"
#include "stage/result_screen/result_screen_components.h"
#include "tests/support/game_assets.h"

namespace {

// Icons named after their item.
class NamedIcons final : public IItemIconProvider {
public:
    std::string GetSprite(const std::string& itemId, int) const override { return "icon:" + itemId; }
};

// The result view scenes, loaded as a stage loads its additive scenes. Every
// tap-wait widget reads one test-fed touch poller.
class ResultViewsTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Resources::SetAssetRoot(test_support::GameAssetRoot());
        auto& registry = engine::ComponentRegistry::Main();
        RegisterGameComponents(registry);
        InstallAnimatorControllerLoader();
        engine::Platform::SetCurrent(&platform);
        InputBlockCanvas::OnGameStart();
        for (const char* s : {"ResultContentsLevelUp", "ResultContentsMissionClear", "ResultContentsOtakara",
                              "ResultContentsCollection"}) {
            // A scene that fails to load ends the set-up here and is named in the message, before
            // the lookups below search it.
            ASSERT_NE(scenes.LoadSceneNow(s, engine::LoadSceneMode::Additive), nullptr) << s;
        }
        levelUp = UIUtility::GetUIViewFromScene<ResultLevelUpUIView>(GameScenes::ResultContentsLevelUp);
        mission = UIUtility::GetUIViewFromScene<ResultMissionClearUIView>(GameScenes::ResultContentsMissionClear);
        otakara = UIUtility::GetUIViewFromScene<ResultOtakaraUIView>(GameScenes::ResultContentsOtakara);
        collection = UIUtility::GetUIViewFromScene<ResultCollectionUIView>(GameScenes::ResultContentsCollection);
        // Checked before the widget lookups below dereference the views.
        ASSERT_NE(levelUp, nullptr);
        ASSERT_NE(mission, nullptr);
        ASSERT_NE(otakara, nullptr);
        ASSERT_NE(collection, nullptr);
        engine::GameObject* input = world.CreateGameObject("Input");
        input->SetActive(false);  // polled only by the test
        touch = input->AddComponent<TouchInput>();
        // The widgets are reached through the views' own references. The treasure item widget and
        // the collection row are each reused for several entries in turn, so one pointer to each
        // is enough.
        stageItem = otakara->_getStageClearItemView.Get()->_getItem.Get();
        treasureItem = otakara->_getOtakaraItemView.Get()->_getItem.Get();
        box = otakara->_showOtakaraView.Get();
        row = collection->_getCollectionItemView.Get()->_getCollection.Get();
        stageItem->_touchInput = treasureItem->_touchInput = box->_touchInput = row->_touchInput =
            engine::Ref<TouchInput>(touch);
        world.Tick();
    }
    void TearDown() override {
        if (InputBlockCanvas::IsAlive()) InputBlockCanvas::Instance()->PassForce();
        // The platform is a member of the fixture, so the global pointer to it must be cleared
        // before the fixture is destroyed.
        engine::Platform::SetCurrent(nullptr);
    }

    // Polls one new touch, runs a frame in which the widgets can see it, then polls no touches so
    // that the next frame does not see the same tap again.
    void Tap() {
        const engine::Touch t{0, {100.0f, 100.0f}, {}, engine::TouchPhase::Began};
        touch->Poll(std::span<const engine::Touch>(&t, 1), false);
        world.Tick();
        touch->Poll({}, false);
    }
    // Gives an empty string for a component without an animator, so the comparison fails instead
    // of the test crashing.
    static std::string State(engine::Component* c) {
        engine::Animator* a = c->GetComponent<engine::Animator>();
        return a != nullptr ? std::string(a->GetCurrentStateName(0)) : "";
    }
    // A missing text gives "?", which keeps it apart from a text that is rightly empty, such as
    // the lock text of an opened slot.
    static std::string Text(const engine::Ref<engine::ui::Text>& t) { return t.Get() != nullptr ? t.Get()->text() : "?"; }
    // The treasure test sees three values here: 2 after a tap with another item to follow, 1 after
    // the tap on the last item, and 3 at the last item's exit.
    static int Idle(engine::Component* c) { return c->GetComponent<engine::Animator>()->GetInteger("Idle"); }
    // Runs until the widget waits for a tap (or the frame budget ends).
    template <class W>
    void UntilWaitTap(W* widget) {
        // The limit of 120 frames keeps a stuck widget from hanging the run. The assertion after
        // the loop then fails, but it leaves only this helper: the calling test goes on with its
        // next line.
        for (int i = 0; i < 120 && widget->state() != W::State::WaitTap; ++i) world.Tick();
        ASSERT_EQ(widget->state(), W::State::WaitTap);
    }

    engine::ScopedLogCapture logs;
    engine::HeadlessPlatform platform{engine::PlatformConfig{}};
    // Declared before the scene manager, which is built on it and is therefore destroyed first.
    engine::World world;
    engine::SceneManager scenes{world};
    ResultLevelUpUIView* levelUp = nullptr;
    ResultMissionClearUIView* mission = nullptr;
    ResultOtakaraUIView* otakara = nullptr;
    ResultCollectionUIView* collection = nullptr;
    ResultGetItem* stageItem = nullptr;
    ResultGetItem* treasureItem = nullptr;
    ResultOtakaraShowOtakaraBoxUIView* box = nullptr;
    ResultGetCollection* row = nullptr;
    TouchInput* touch = nullptr;
};

// Two kinds of record must be refused: one of a foreign type, here an int, and one of the right
// type that holds nothing to show.
TEST_F(ResultViewsTest, EveryViewIsHiddenUntilItsEntryAndRefusesAForeignRecord) {
    EXPECT_FALSE(levelUp->isShown());
    EXPECT_FALSE(mission->gameObject().activeSelf());
    EXPECT_FALSE(otakara->isShown());
    EXPECT_FALSE(collection->isShown());
    const std::any wrong(42);
    levelUp->Entry(wrong);
    mission->Entry(wrong);
    otakara->Entry(wrong);
    collection->Entry(wrong);
    otakara->Entry(std::any(ResultOtakaraUIView::EntryInfo{}));
    collection->Entry(std::any(ResultCollectionUIView::EntryInfo({}, {}, nullptr)));
    // Gives a wrongly accepted record one frame to show its view before the checks.
    world.Tick();
    EXPECT_FALSE(levelUp->isShown());
    EXPECT_FALSE(mission->gameObject().activeSelf());
    EXPECT_FALSE(otakara->isShown());
    EXPECT_FALSE(collection->isShown());
}

TEST_F(ResultViewsTest, LevelUpShowsTheRanksLocksAndOpensTheNewSlotAfterItsEntry) {
    using Slot = ResultLevelUpSlotItem::Data;
    int prompts = 0;
    auto sub = levelUp->onShowNextToTap().Subscribe([&](engine::rx::Unit) { ++prompts; });
    world.clock().SetTimeScale(0.0f);  // the prompt waits in real time
    // Rank 4 rises to 5. The four rows fill the four slot widgets in order: one open already, one
    // that opens at 5, and two that stay locked until 10 and 15.
    levelUp->Entry(std::any(ResultLevelUpUIView::EntryInfo(
        4, 5, {Slot::CreateOpened(), Slot::CreateNewOpen(5), Slot::CreateLocked(10), Slot::CreateLocked(15)},
        "スロットかいほう")));
    ASSERT_TRUE(levelUp->isShown());
    EXPECT_EQ(Text(levelUp->_oldLevelText[0]), "Lv4");
    EXPECT_EQ(Text(levelUp->_newLevelText[0]), "Lv5");
    EXPECT_EQ(Text(levelUp->_slotOpenText), "スロットかいほう");
    std::vector<std::string> locks;
    for (auto& s : levelUp->_levelUpSlotItems) locks.push_back(Text(s.Get()->_lockText));
    // The slot that opens at 5 still carries its lock text, because it opens only after the entry
    // animation.
    EXPECT_EQ(locks, (std::vector<std::string>{"", "LV5で解放", "LV10で解放", "LV15で解放"}));
    world.Tick();
    auto states = [&] {
        std::vector<std::string> v;
        for (auto& s : levelUp->_levelUpSlotItems) v.push_back(State(s.Get()));
        return v;
    };
    // After one frame the second slot is still locked like the two behind it; 20 frames later it
    // alone has changed to NewOpen.
    EXPECT_EQ(states(), (std::vector<std::string>{"Opened", "Lock", "Lock", "Lock"}));
    world.RunFrames(20);  // past the entry animation and its end event
    EXPECT_EQ(states(), (std::vector<std::string>{"Opened", "NewOpen", "Lock", "Lock"}));
    // No prompt yet after 21 frames, and exactly one after 66.
    EXPECT_EQ(prompts, 0);
    world.RunFrames(45);
    EXPECT_EQ(prompts, 1);

    levelUp->Exit();
    world.RunFrames(30);
    EXPECT_FALSE(levelUp->isShown()) << "hidden again after its exit";
    // Fewer slot rows than slot widgets is refused.
    levelUp->Entry(std::any(ResultLevelUpUIView::EntryInfo(1, 2, {Slot::CreateOpened()}, "")));
    // The exit above has hidden the view, so an accepted record would be noticed here.
    EXPECT_FALSE(levelUp->isShown());
}

TEST_F(ResultViewsTest, MissionClearShowsOneWidgetPerRowWithItsStatus) {
    using Row = ResultMissionClearMissionItem::Data;
    mission->Entry(std::any(ResultMissionClearUIView::EntryInfo(
        {{Row::Status::NotCleared, "a"}, {Row::Status::NewClear, "b"}, {Row::Status::Cleared, "c"}})));
    world.Tick();
    // Holds one string for each widget: state and text when it is shown, "-" when it is inactive.
    // Three rows on five widgets must leave two dashes, so a spare widget left on would fail the
    // comparison.
    std::vector<std::string> shown;
    for (auto& w : mission->_missionItems) {
        ResultMissionClearMissionItem* item = w.Get();
        shown.push_back(item->gameObject().activeSelf() ? State(item) + ":" + Text(item->_missionText) : "-");
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"NotCleared:a", "NewClear:b", "Cleared:c", "-", "-"}));
}

// Follows the whole sequence: the stage item widget, the box and the treasure item widget take
// turns, and a tap moves each one on.
TEST_F(ResultViewsTest, TheTreasureViewShowsTheStageItemsTheBoxAndThenEachTreasureItem) {
    using Item = ResultGetItem::Data;
    int exits = 0;
    auto sub = otakara->onExitComplete().Subscribe([&](engine::rx::Unit) { ++exits; });
    // The first list goes to the stage item widget, the second to the treasure item widget after
    // the box has been opened.
    otakara->Entry(std::any(ResultOtakaraUIView::EntryInfo(
        std::vector<Item>{{"コイン", "resource/kanee", 50}},
        std::vector<Item>{{"a", "item/a", 1}, {"b", "item/b", 2}, {"c", "item/c", 3}})));
    ASSERT_TRUE(otakara->isShown());
    EXPECT_TRUE(stageItem->isActiveAndEnabled());
    EXPECT_FALSE(box->isActiveAndEnabled());
    EXPECT_FALSE(treasureItem->isActiveAndEnabled());
    // The text joins name and count: "コイン" with 50 gives "コイン ×50".
    EXPECT_EQ(Text(stageItem->_itemText), "コイン ×50");

    Tap();  // before the item waits for it: nothing
    // An accepted tap would have moved the item on to WaitExit.
    EXPECT_NE(stageItem->state(), ResultGetItem::State::WaitExit);
    UntilWaitTap(stageItem);
    Tap();
    EXPECT_EQ(Idle(stageItem), 1) << "the only stage item is the last";
    UntilWaitTap(box);
    EXPECT_FALSE(stageItem->isActiveAndEnabled());
    Tap();
    EXPECT_EQ(box->GetComponent<engine::Animator>()->GetInteger("Otakara"), 1);
    EXPECT_EQ(box->state(), ResultOtakaraShowOtakaraBoxUIView::State::WaitExit);

    std::vector<std::string> texts;
    std::vector<int> tapIdle;
    // One widget shows all three items, so each round waits until it is ready for a tap again.
    // Idle is read straight after the tap, before the next item comes in; with three items that
    // gives 2, 2, 1.
    for (int i = 0; i < 3; ++i) {
        UntilWaitTap(treasureItem);
        texts.push_back(Text(treasureItem->_itemText));
        Tap();
        tapIdle.push_back(Idle(treasureItem));
    }
    EXPECT_EQ(texts, (std::vector<std::string>{"a ×1", "b ×2", "c ×3"}));
    EXPECT_EQ(tapIdle, (std::vector<int>{2, 2, 1}));
    // Leaves time for the last item's exit, after which the view must report its own exit once and
    // hide.
    world.RunFrames(60);
    EXPECT_EQ(Idle(treasureItem), 3) << "the last item's exit";
    EXPECT_EQ(exits, 1);
    EXPECT_FALSE(otakara->isShown());
}

TEST_F(ResultViewsTest, TheTreasureViewWithoutStageItemsBeginsAtTheBox) {
    // With nullopt in place of the stage items the sequence starts at its second step: the box is
    // active after the first frame and the stage item widget stays off.
    otakara->Entry(std::any(ResultOtakaraUIView::EntryInfo(std::nullopt, std::vector<ResultGetItem::Data>{{"a", "item/a", 1}})));
    world.Tick();
    EXPECT_FALSE(stageItem->isActiveAndEnabled());
    EXPECT_TRUE(box->isActiveAndEnabled());
    EXPECT_EQ(State(box), "On");
}

TEST_F(ResultViewsTest, CollectionRowsComeFitAlbumFirstEachWithItsIconsThenTheViewLeaves) {
    using Row = ResultGetCollection::Data;
    // The entry records hold only a pointer to the icons, so they are declared outside the loop
    // and outlive each use.
    const NamedIcons icons;
    // The last three lists have one element for each expected row, in the order shown. The number
    // of titles therefore also sets how many rows the loop waits for and taps.
    struct Case {
        std::vector<Row> fitAlbum;
        std::vector<Row> omiyage;
        std::vector<std::string> titles;
        std::vector<std::size_t> iconCounts;
        std::vector<std::string> firstIcons;
    };
    // An empty list gets no row, so the first case shows the souvenirs alone. In the second case
    // fit/a and fit/b share one row with two icons, and the souvenir row follows with one.
    const Case cases[] = {
        {{}, {Row("omiyage/release_01")}, {"おみやげ"}, {1}, {"icon:omiyage/release_01"}},
        {{Row("fit/a"), Row("fit/b")},
         {Row("omiyage/release_01")},
         {"フィットアルバム", "おみやげ"},
         {2, 1},
         {"icon:fit/a", "icon:omiyage/release_01"}},
    };
    // Both cases use the same view, so the second also proves that it can be entered again after
    // it has left.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.titles.size());
        int exits = 0;
        auto sub = collection->onExitComplete().Subscribe([&](engine::rx::Unit) { ++exits; });
        collection->Entry(std::any(ResultCollectionUIView::EntryInfo(c.fitAlbum, c.omiyage, &icons)));
        ASSERT_TRUE(collection->isShown());
        std::vector<std::string> titles;
        std::vector<std::size_t> counts;
        std::vector<std::string> firstIcons;
        for (std::size_t r = 0; r < c.titles.size(); ++r) {
            UntilWaitTap(row);
            titles.push_back(Text(row->_titleText));
            std::size_t n = 0;
            // Counts only the active icon widgets. In the second case the count falls from 2 to 1,
            // so the reused row must switch off the icon left over from the row before.
            for (auto& icon : row->_iconImage) n += icon.Get()->gameObject().activeSelf() ? 1 : 0;
            counts.push_back(n);
            // The provider puts "icon:" before the id, so "fit/a" must arrive as "icon:fit/a".
            firstIcons.push_back(row->_iconImage[0].Get()->_iconImage.Get()->sprite());
            Tap();
        }
        EXPECT_EQ(titles, c.titles);
        EXPECT_EQ(counts, c.iconCounts);
        EXPECT_EQ(firstIcons, c.firstIcons);
        world.RunFrames(60);
        EXPECT_FALSE(row->gameObject().activeSelf());
        EXPECT_EQ(exits, 1);
        EXPECT_FALSE(collection->isShown());
    }
}

}  // namespace
