/*
 * Drives the episode select with simulated touches and scene loads, and the page selector with
 * hand-built drags. In MapSelectTest, Open loads the whole screen and waits for it; the tests then
 * tap or slide on buttons and read trace counts, loaded scenes and the static highlight and finger
 * state. The plain TEST looks at the remembered episode index alone, which is static and so is
 * reset at both ends. MapPageSelectorTest needs no scenes: it builds three pages in its own World,
 * places the content by hand and reads the page that OnEndDrag settles on.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/world.h"
#include "engine/ui/grid_layout_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "menus/map_select/map_page_selector.h"
#include "menus/map_select/map_select_base_view.h"
#include "menus/map_select/map_select_ui_manager.h"
#include "menus/widgets/front_menu_ui_view.h"
#include "menus/widgets/status_bar_ui_view.h"
#include "tests/menus/map_screen_fixture.h"

namespace {

using map_test::MapScreenFixture;

// The helpers search _world on each call instead of keeping pointers, so they still work after a
// test has loaded the screen a second time.
class MapSelectTest : public MapScreenFixture {
protected:
    // Uses EXPECT because a gtest ASSERT cannot be used in a function that returns a value.
    // Callers therefore check the returned pointer themselves before going on.
    MapSelectUIManager* Open() {
        MapSelectUIManager::LoadScene();
        EXPECT_TRUE(Settle());
        return _world->FindObjectOfType<MapSelectUIManager>();
    }
    // Call it only once Open() has returned a manager: the search result is dereferenced directly.
    MapSelectBaseView* base() { return _world->FindObjectOfType<MapSelectUIManager>()->viewList().baseView.Get(); }
    // Also finds buttons whose object is inactive, which is how the demo episode's hidden button
    // can be checked. An id that no button carries gives nullptr.
    MapEpisodeButton* Button(const std::string& episodeId) {
        for (const auto& ref : base()->buttons()) {
            if (ref.Get() != nullptr && ref.Get()->episodeId() == episodeId) return ref.Get();
        }
        return nullptr;
    }
    static bool PanelShown(const MapEpisodeButton* b) { return b->_episodeNamePanel.Get()->activeSelf(); }
};

TEST_F(MapSelectTest, AButtonPerActiveEpisodeWithItsStarCountsAndLiftingOnItOpensItsMap) {
    // Switched on first, so that the false read after Open() proves the screen itself turned
    // multi-touch off.
    _platform->SetMultiTouchEnabled(true);
    ASSERT_NE(Open(), nullptr);
    EXPECT_FALSE(_platform->multiTouchEnabled());
    MapEpisodeButton* release = Button("episodeKIVRelease");
    MapEpisodeButton* demo = Button("episodeKIVDemo");
    ASSERT_NE(release, nullptr);
    ASSERT_NE(demo, nullptr);
    EXPECT_TRUE(release->gameObject().activeSelf());
    EXPECT_FALSE(demo->gameObject().activeSelf()) << "the demo episode is not active";
    EXPECT_EQ(release->_starNumText.Get()->text(), "0");
    EXPECT_EQ(release->_starMaxNumText.Get()->text(), "13");
    // First visit: "episode1" is remembered, so no button carries the name panel.
    EXPECT_EQ(MapSelectUIManager::PreEpisodeId(), "episode1");
    EXPECT_FALSE(PanelShown(release));

    // One tap covers both halves of the gesture: touching down highlights and remembers the
    // episode, lifting decides it.
    Tap(release->gameObject());
    EXPECT_EQ(MapSelectUIManager::PreEpisodeId(), "episodeKIVRelease");
    // The decide handler restores multi-touch as it requests the map, so this already holds before
    // the scene change has settled.
    EXPECT_TRUE(_platform->multiTouchEnabled());
    ASSERT_TRUE(Settle());
    EXPECT_TRUE(Loaded("MapUIManager"));
    EXPECT_EQ(MapUIManager::bootEpisodeId(), "episodeKIVRelease");
    // The decision is republished each frame; the loader took the first.
    EXPECT_EQ(TraceCount("scene: request MapUIManager"), 1);
    EXPECT_GT(TraceCount("scene: dropped request MapUIManager"), 0);

    // The highlight is remembered for the next visit.
    ASSERT_NE(Open(), nullptr);
    // The remembered id reached the new screen through the data model's EntryInfo, and that is why
    // this button now starts with its name panel shown.
    EXPECT_TRUE(PanelShown(Button("episodeKIVRelease")));
}

TEST_F(MapSelectTest, TheBarsShowOnlyTheHomeButtonWhichLeadsHomeSilently) {
    MapSelectUIManager* manager = Open();
    ASSERT_NE(manager, nullptr);
    using S = MenuBarButtonState::State;
    const FrontMenuUIView* front = manager->viewList().frontView.Get();
    const StatusBarUIView* bar = manager->viewList().statusBarView.Get();
    ASSERT_NE(front, nullptr);
    ASSERT_NE(bar, nullptr);
    // The presenter sets only dispHomeButton in the front bar's status, so the other buttons stay
    // at their off default.
    EXPECT_EQ(front->homeButtonState().state(), S::On);
    EXPECT_EQ(front->mapButtonState().state(), S::Off);
    EXPECT_EQ(front->equipButtonState().state(), S::Off);
    EXPECT_EQ(bar->getNewMapButtonState().state(), S::Off);
    EXPECT_EQ(bar->_levelText.Get()->text(), "1") << "the status bar follows the models";
    EXPECT_EQ(bar->_starText.Get()->text(), "0");

    // Marks how many sounds were played before the tap, so that the check below covers only those
    // that follow it.
    const std::size_t sounds = sink.events().size();
    Tap(front->_homeButton.Get()->gameObject());
    EXPECT_TRUE(_platform->multiTouchEnabled());
    EXPECT_EQ(TraceCount("scene: request HomeUIManager"), 1);
    EXPECT_TRUE(SoundsPlayed(sounds).empty());
    ASSERT_TRUE(Settle());
    EXPECT_TRUE(Loaded("HomeUIManager"));
}

TEST_F(MapSelectTest, SlidingToASecondButtonDecidesItAndSlidingOffDecidesNothing) {
    ASSERT_NE(Open(), nullptr);
    // Only one episode is active in the shipped data: the view gets both records.
    MapSelectBaseView* view = base();
    // A second Entry replaces what the data model supplied. The last argument is the remembered
    // episode, so the first button starts out highlighted.
    view->Entry(MapSelectBaseView::EntryInfo({{"episodeKIVRelease", 13, 0, MapEpisodeButton::State::UnLock},
                                              {"episodeKIVDemo", 4, 1, MapEpisodeButton::State::UnLock}},
                                             "episodeKIVRelease"));
    MapEpisodeButton* first = Button("episodeKIVRelease");
    MapEpisodeButton* second = Button("episodeKIVDemo");
    ASSERT_TRUE(second->gameObject().activeSelf());
    // Collects decisions beside the presenter's own subscription, which still runs and requests
    // the map.
    std::vector<std::string> decided;
    view->onDecideEpisode()
        .Subscribe([&](MapEpisodeButton* b) { decided.push_back(b->episodeId()); })
        .AddTo(view->disposables());
    const engine::Vector2 a = ScreenCentre(first->gameObject());
    const engine::Vector2 b = ScreenCentre(second->gameObject());
    // Keeps the first button's x and changes only y, to a height where no button lies.
    const engine::Vector2 off{a.x, 60.0f};

    // Down on the first, slide off every button, lift: nothing, and the finger is free.
    _input->Press(0, a);
    Ticks(2);
    EXPECT_EQ(MapSelectBaseView::activeButton(), first);
    _input->Move(0, off);
    Ticks(2);
    // Leaving the buttons raises the cancel event, and the presenter answers it by clearing the
    // active button.
    EXPECT_EQ(MapSelectBaseView::activeButton(), nullptr);
    _input->Release(0, off);
    Ticks(3);
    EXPECT_TRUE(decided.empty());
    // -1 means that no finger is followed. Without this release the next press could not be taken
    // up.
    EXPECT_EQ(MapSelectBaseView::fingerId(), -1);

    // Touching the highlighted button again keeps the remembered episode.
    _input->Press(0, a);
    Ticks(2);
    EXPECT_EQ(MapSelectUIManager::PreEpisodeId(), "episodeKIVRelease");
    // Slide to the second and lift: the second is decided.
    _input->Move(0, b);
    Ticks(2);
    EXPECT_EQ(MapSelectBaseView::activeButton(), second);
    EXPECT_TRUE(PanelShown(second));
    EXPECT_FALSE(PanelShown(first));
    _input->Release(0, b);
    Ticks(2);
    // Checks the first entry and not the size, because a decision is republished on later frames
    // and may be collected more than once.
    ASSERT_FALSE(decided.empty());
    EXPECT_EQ(decided.front(), "episodeKIVDemo");
    // The demo episode has no map: the map reports it and the episode select opens again.
    ASSERT_TRUE(Settle());
    // Gives the way back from the map time to finish. The result is not asserted, since the Loaded
    // checks below tell the outcome.
    Settle();
    EXPECT_GE(TraceCount("map: cannot show episodeKIVDemo"), 1);
    EXPECT_TRUE(Loaded("MapSelectUIManager"));
    EXPECT_FALSE(Loaded("MapUIManager"));
}

TEST_F(MapSelectTest, APointerOutsideTheFramesTouchesIsNeitherFollowedNorMatched) {
    ASSERT_NE(Open(), nullptr);
    // No touch is down yet, so index 3 names nobody: it is refused as the followed finger and
    // matches nothing.
    EXPECT_FALSE(MapSelectBaseView::SetFingerId(3));
    EXPECT_FALSE(MapSelectBaseView::CmpFingerId(3));
    EXPECT_FALSE(MapSelectBaseView::SetFingerId(-1));
    EXPECT_EQ(MapSelectBaseView::fingerId(), -1);
    _input->Press(0, {100.0f, 100.0f});
    _world->Tick();
    // One touch: index 0 is the followed finger, index 1 is nobody.
    EXPECT_TRUE(MapSelectBaseView::CmpFingerId(0));
    EXPECT_FALSE(MapSelectBaseView::CmpFingerId(1));
}

// Ids map to positions in the episode symbols: "episodeKIVRelease" is stored as 11. An unknown id
// leaves that 11 in place, and indices -1 and 13 lie outside the list and read as empty.
TEST(MapSelectEpisodeIdTest, RemembersOnlyIdsOfTheEpisodeList) {
    MapSelectUIManager::ResetPreEpisode();
    EXPECT_EQ(MapSelectUIManager::PreEpisodeIdx(), 0);
    EXPECT_EQ(MapSelectUIManager::PreEpisodeId(), "episode1");
    MapSelectUIManager::SetPreEpisodeId("episodeKIVRelease");
    EXPECT_EQ(MapSelectUIManager::PreEpisodeIdx(), 11);
    MapSelectUIManager::SetPreEpisodeId("no-such-episode");
    EXPECT_EQ(MapSelectUIManager::PreEpisodeId(), "episodeKIVRelease");
    EXPECT_EQ(MapSelectUIManager::GetEpsodeId(-1), "");
    EXPECT_EQ(MapSelectUIManager::GetEpsodeId(13), "");
    // The index is static and would otherwise carry over into tests that expect "episode1" on a
    // first visit.
    MapSelectUIManager::ResetPreEpisode();
}

// Three pages of 400 + 20 on a 400-wide view.
class MapPageSelectorTest : public ::testing::Test {
protected:
    // Cells 400 wide with 20 between them put the pages 420 apart, so they rest at content x 0,
    // -420 and -840.
    void SetUp() override {
        engine::GameObject& view = *_world.CreateGameObject("Pages");
        view.AddComponent<engine::ui::RectTransform>()->SetSizeDelta({400.0f, 300.0f});
        engine::GameObject& content = *_world.CreateGameObject("Content", &view.transform());
        _content = content.AddComponent<engine::ui::RectTransform>();
        auto* grid = content.AddComponent<engine::ui::GridLayoutGroup>();
        grid->SetCellSize({400.0f, 300.0f});
        grid->SetSpacing({20.0f, 0.0f});
        for (int i = 0; i < 3; ++i) {
            _world.CreateGameObject("Page", &content.transform())->AddComponent<engine::ui::RectTransform>();
        }
        view.AddComponent<engine::ui::ScrollRect>()->SetContent(_content);
        // OnCreate runs inside AddComponent: the content is set on the object first.
        _selector = view.AddComponent<MapPageSelector>();
        _selector->_content = engine::Ref<engine::ui::RectTransform>(_content);
        // The run inside AddComponent had no _content yet. This second run sees the three pages,
        // from which the highest index, 2, follows.
        _selector->OnCreate();
    }
    // A drag that ends with the content at x and a last movement of dx.
    int EndDrag(int fromPage, float x, float dx) {
        // Each case starts from a known page, so that no case depends on where the previous one
        // ended.
        _selector->SetPage(fromPage, true);
        _content->SetAnchoredPosition({x, 0.0f});
        engine::ui::PointerEventData e;
        e.delta = {dx, 0.0f};
        _selector->OnEndDrag(e);
        // The limit of 60 ticks keeps a selector that stays busy from hanging the test; the
        // position check after it would then fail instead.
        for (int i = 0; i < 60 && _selector->isBusy(); ++i) _world.Tick();
        return _selector->curPageIndex();
    }

    engine::World _world;
    engine::ui::RectTransform* _content = nullptr;
    MapPageSelector* _selector = nullptr;
};

TEST_F(MapPageSelectorTest, AFlickWithinHalfAPageTurnsOnePageAndTheIndexStaysInRange) {
    EXPECT_EQ(_selector->maxPageIdx(), 2);
    // A drag starts on page `from`, leaves the content at `x` with a last movement of `dx`, and
    // should settle on `page`.
    struct Case {
        const char* name;
        int from;
        float x;
        float dx;
        int page;
    };
    // From page 0 with the content at -100, less than half a page has gone by, so the last
    // movement decides: -4.0 turns to page 1, -3.9 falls back to 0. At -230 more than half has
    // gone by and page 1 is taken even with a movement of -1.0. The last two cases push beyond
    // either end and stay.
    const std::vector<Case> cases = {
        {"flick left 4.0 within half a page", 0, -100.0f, -4.0f, 1},
        {"3.9 returns to the page", 0, -100.0f, -3.9f, 0},
        {"flick right 4.0 goes back", 1, -480.0f, 4.0f, 0},
        {"past half a page without a flick", 0, -230.0f, -1.0f, 1},
        {"flick right on the first page stays", 0, 10.0f, 6.0f, 0},
        {"flick left on the last page stays", 2, -850.0f, -6.0f, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(EndDrag(c.from, c.x, c.dx), c.page);
        // Page 1 rests at -420 and page 2 at -840. This checks that the content really arrived and
        // that not just the index changed.
        EXPECT_FLOAT_EQ(_content->anchoredPosition().x, -420.0f * static_cast<float>(c.page));
    }
}

}  // namespace
