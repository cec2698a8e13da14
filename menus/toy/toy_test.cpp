/*
 * Tests the toy screen through the real scenes, then the icon provider alone in a bare world.
 * Opening the screen enters no page, so the tests enter and leave pages themselves and compare
 * texts, button states and animator flags. The number of codes read is static and shared: the
 * result page raises it, while the button page and the base page's badge display it. Tests
 * therefore reset it or set it directly to reach a case.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/anim/animator.h"
#include "menus/toy/toy_ui_manager.h"
#include "menus/toy/toy_views.h"
#include "menus/widgets/front_menu_ui_view.h"
#include "menus/widgets/status_bar_ui_view.h"
#include "tests/menus/map_screen_fixture.h"

namespace {

using map_test::MapScreenFixture;
using RevealState = ToyQRContentsResultGetItem::State;

class ToyTest : public MapScreenFixture {
protected:
    // The read count and the shared icon list are static, so values from an earlier test would
    // survive; a leftover count would, for example, replace the expected NEW.
    void SetUp() override {
        MapScreenFixture::SetUp();
        ToyQRContentsResultUIView::ResetReadNum();
        ToyButtonIconProvider::ResetShared();
    }
    void TearDown() override {
        ToyQRContentsResultUIView::ResetReadNum();
        MapScreenFixture::TearDown();
    }
    // Uses EXPECT because the ASSERT macros need a function returning void. It can therefore
    // return null after a failure, and callers check the pointer themselves.
    ToyUIManager* Open() {
        ToyUIManager::LoadScene(0.1f);
        EXPECT_TRUE(Settle());
        ToyUIManager* m = _world->FindObjectOfType<ToyUIManager>();
        EXPECT_TRUE(m != nullptr && m->entered()) << "the toy screen never opened";
        return m;
    }
    const ToyViewList& views() const { return _world->FindObjectOfType<ToyUIManager>()->viewList(); }
    ToyQRContentsResultUIView* result() const { return views().qrResultView.Get(); }
    std::string Times() const { return result()->_timesText.Get()->text(); }
    // Enters the result page and runs until its buttons show (or a reveal waits).
    void EnterResult() {
        result()->Entry({});
        // There are two ways to finish: the first and second reads end with the buttons visible,
        // while the third stops at WaitTap with them hidden. Watching the buttons alone would use
        // up all 300 frames on the third.
        RunUntil(
            [this] {
                return result()->_transitionButton.Get()->isVisible() ||
                       result()->_getItemButton.Get()->state() == RevealState::WaitTap;
            },
            300);
    }
    void LeaveResult() {
        result()->Exit();
        Settle();
    }
};

TEST_F(ToyTest, TheScreenShowsNoPageAndTheFrontBarsHomeButtonLeadsHome) {
    // Switched off beforehand, so that finding it on after the home button proves the button's
    // handler turned it on.
    _platform->SetMultiTouchEnabled(false);
    ToyUIManager* manager = Open();
    ASSERT_NE(manager, nullptr);
    EXPECT_FALSE(views().baseView.Get()->isActiveAndEnabled());
    EXPECT_FALSE(result()->isShown());
    EXPECT_FALSE(views().buttonView.Get()->isShown());
    EXPECT_FALSE(views().buttonConfirmView.Get()->isShown());
    EXPECT_FALSE(views().miniGameView.Get()->isShown());
    EXPECT_TRUE(Loaded("ToyContentsQRUI"));
    EXPECT_FALSE(Loaded("ToyContentsQRConfirmUI")) << "the plain pages come with no screen";
    // The toy-button page's icon list is set up with its scene.
    EXPECT_EQ(ToyButtonIconProvider::GetSprite("change/macho", 0), "MenuUI/Sprite/KIV_Top/icon_mukimuki");

    using S = MenuBarButtonState::State;
    const FrontMenuUIView* front = views().frontView.Get();
    ASSERT_NE(front, nullptr);
    EXPECT_EQ(front->homeButtonState().state(), S::On);
    EXPECT_EQ(front->mapButtonState().state(), S::Off);
    EXPECT_EQ(front->equipButtonState().state(), S::Off);
    const StatusBarUIView* bar = views().statusBarView.Get();
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->getNewMapButtonState().state(), S::Off);
    EXPECT_EQ(bar->_levelText.Get()->text(), "1") << "the status bar follows the models";

    Tap(front->_homeButton.Get()->gameObject());
    EXPECT_TRUE(_platform->multiTouchEnabled());
    EXPECT_EQ(TraceCount("scene: request HomeUIManager"), 1);
    EXPECT_EQ(TraceCount("scene: fade out start (0.300000 s)"), 1) << "the way home, with the menus' fade-out time";
    ASSERT_TRUE(Settle());
    EXPECT_TRUE(Loaded("HomeUIManager"));
    EXPECT_FALSE(Loaded("ToyUIManager"));
}

TEST_F(ToyTest, TheResultPageCountsTheCodesReadAndTheThirdWaitsForATapBeforeItsTreasure) {
    ASSERT_NE(Open(), nullptr);
    int taps = 0;
    result()->dispNextTap().Subscribe([&](engine::rx::Unit) { ++taps; }).AddTo(result()->disposables());
    engine::Animator& pages = *result()->_animator.Get();

    EnterResult();
    // The first read shows NEW in place of a number; counting in figures starts with the second.
    EXPECT_EQ(Times(), "NEW");
    EXPECT_TRUE(result()->_transitionButton.Get()->isVisible()) << "the first reveal ends by itself";
    EXPECT_TRUE(result()->_transitionButton.Get()->_continueButton.Get()->interactable());
    LeaveResult();
    EXPECT_FALSE(result()->_transitionButton.Get()->isVisible());

    EnterResult();
    EXPECT_EQ(Times(), "2回目");
    EXPECT_TRUE(result()->_transitionButton.Get()->isVisible());
    EXPECT_EQ(taps, 0);
    LeaveResult();

    EnterResult();
    EXPECT_EQ(Times(), "3回目");
    // The subscription made at the start has heard nothing through two reveals; the third asks for
    // a tap exactly once.
    EXPECT_EQ(taps, 1);
    EXPECT_EQ(result()->_getItemButton.Get()->state(), RevealState::WaitTap);
    EXPECT_FALSE(result()->_transitionButton.Get()->isVisible());
    // The treasure page's flag stays down until the tap, so the treasure cannot appear ahead of
    // the player.
    EXPECT_FALSE(pages.GetBool("PAGE_11"));
    TapAt({960.0f, 540.0f});
    ASSERT_TRUE(RunUntil([this] { return result()->_transitionButton.Get()->isVisible(); }, 300));
    EXPECT_TRUE(pages.GetBool("PAGE_11")) << "the treasure follows the button";
    LeaveResult();

    // Starts just below the limit: entering the page raises 98 to 99, and the entry after that
    // leaves it at 99.
    ToyQRContentsResultUIView::ReadNum = 98;
    EnterResult();
    EXPECT_EQ(Times(), "99回目");
    LeaveResult();
    EnterResult();
    EXPECT_EQ(Times(), "99回目");
    EXPECT_EQ(ToyQRContentsResultUIView::GetButtonNum(), 99);
}

TEST_F(ToyTest, TheButtonPageShowsTheCodeCountWithItsBadgeUntilItHasBeenLeft) {
    ASSERT_NE(Open(), nullptr);
    ToyBaseUIView* base = views().baseView.Get();
    ToyButtonContentsUIView* page = views().buttonView.Get();
    ToyButtonItem* item = page->_buttonView.Get()->_buttons.front().Get();
    engine::Animator& badge = *base->_buttonButton.Get()->_animator.Get();

    base->Entry({});
    EXPECT_EQ(badge.GetCurrentStateName(0), "badge_Off");
    page->Entry({});
    Settle();
    EXPECT_FALSE(item->_root.Get()->activeSelf()) << "no code read, no button";
    page->Exit();
    Settle();

    // Sets the count directly instead of entering the result page twice. The badge is an animator
    // state, so after UpdateView it takes a tick before the new state can be read.
    ToyQRContentsResultUIView::ReadNum = 2;
    base->UpdateView();
    _world->Tick();
    EXPECT_EQ(badge.GetCurrentStateName(0), "badge_On");
    page->Entry({});
    Settle();
    ASSERT_TRUE(item->_root.Get()->activeSelf());
    EXPECT_EQ(item->_numText.Get()->text(), "<size=70%>×</size>2");
    EXPECT_TRUE(item->_animator.Get()->GetBool("badge_on"));
    page->Exit();
    Settle();
    // Leaving the page after it has shown a count marks the codes as viewed, which clears the
    // badge on the base page and on the item. The earlier visit, with no code read, did not use
    // the badge up.
    EXPECT_TRUE(ToyQRContentsResultUIView::IsViewed());
    base->UpdateView();
    _world->Tick();
    EXPECT_EQ(badge.GetCurrentStateName(0), "badge_Off");
    page->Entry({});
    Settle();
    EXPECT_FALSE(item->_animator.Get()->GetBool("badge_on"));
}

TEST(ToyButtonIconProviderTest, GivesTheIconOrImageOfAKnownIdAndNothingForAnotherType) {
    ToyButtonIconProvider::ResetShared();
    engine::World world;
    auto* provider = world.CreateGameObject("Icons")->AddComponent<ToyButtonIconProvider>();
    // Its set-up ran inside AddComponent, before the list was given.
    ToyButtonIconProvider::ResetShared();
    // A row holds id, icon and image: type 0 gives the second field, type 1 the third, and type 2
    // nothing even though the id is known.
    provider->_sprites = {{"", "skipped", "skipped"}, {"change/macho", "icon_macho", "image_macho"}};
    // Called by hand to run the set-up again, this time with the rows in place.
    provider->OnCreate();
    EXPECT_EQ(ToyButtonIconProvider::GetSprite("change/macho", 0), "icon_macho");
    EXPECT_EQ(ToyButtonIconProvider::GetSprite("change/macho", 1), "image_macho");
    EXPECT_EQ(ToyButtonIconProvider::GetSprite("change/macho", 2), std::nullopt);
    EXPECT_EQ(ToyButtonIconProvider::GetSprite("", 0), std::nullopt);
    ToyButtonIconProvider::ResetShared();
}

}  // namespace
