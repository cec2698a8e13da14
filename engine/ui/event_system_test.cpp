/*
 * Drives an EventSystem through whole world frames and checks which object a screen point hits and
 * which clicks, drags and enter or exit events follow. The fixture builds a world with one 800x600
 * event system that reads a scripted input; a test adds canvases and widgets, then plays touches
 * frame by frame or asks for the topmost hit directly. Positions passed to the helpers are offsets
 * from the canvas centre, while touches are in screen pixels, so an image at offset (0, 0) is
 * touched at (400, 300). A gesture needs the same finger id in each of its frames, because the
 * press is remembered by id between them.
 */
#include "engine/ui/event_system.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/world.h"
#include "engine/ui/button.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/sorting_layers.h"
#include "engine/ui/ui_test_util.h"

namespace engine::ui {
namespace {

using testing::MakeCanvas;
using testing::MakeFullScreenImage;
using testing::MakeImage;
using testing::MakeRect;

// Records the pointer events it receives.
class Probe : public Component, public IPointerDownHandler, public IPointerEnterHandler, public IPointerExitHandler {
public:
    void OnPointerDown(const PointerEventData& e) override { log.push_back("down" + std::to_string(e.pointerId)); }
    void OnPointerEnter(const PointerEventData& e) override { log.push_back("enter" + std::to_string(e.pointerId)); }
    void OnPointerExit(const PointerEventData& e) override { log.push_back("exit" + std::to_string(e.pointerId)); }
    std::vector<std::string> log;
};

class EventSystemTest : public ::testing::Test {
protected:
    void SetUp() override {
        es = w.CreateGameObject("EventSystem")->AddComponent<EventSystem>();
        es->SetInput(&input);
        // Differs from the default 1920x1080, so a canvas's size tells which event system laid it
        // out.
        es->SetScreenSize({800, 600});
    }
    // Runs one frame with these touches.
    void Frame(std::vector<Touch> touches) {
        // The touches must be set before Tick, which runs the update that reads them. Clearing
        // them afterwards keeps a later Tick from seeing them again.
        input.Set(std::move(touches));
        w.Tick();
        input.Clear();
    }
    // Takes two frames, one for the press and one for the release, both at the same point, so the
    // movement stays at zero and no drag can start.
    void Tap(int finger, Vector2 p) {
        Frame({{finger, p, TouchPhase::Began}});
        Frame({{finger, p, TouchPhase::Ended}});
    }
    // Refresh has to come first: it lays out changed canvases and notices a changed drawing order,
    // while Raycast is const and at most sorts the targets again. Without it a change made since
    // the last frame could be missed.
    std::string HitName(Vector2 p) {
        es->Refresh();
        GameObject* o = es->Raycast(p).gameObject;
        return o != nullptr ? o->name() : "none";
    }
    // The counter is captured by address, so it must outlive the last frame in which the button
    // can click. On an 800x600 canvas pos {-100, 0} puts the centre at (300, 300).
    Button* MakeButton(Transform& parent, const std::string& name, Vector2 pos, Vector2 size, int* clicks) {
        Image* img = MakeImage(w, name, parent, pos, size);
        auto* b = img->gameObject().AddComponent<Button>();
        subs.push_back(b->onClick().Subscribe([clicks](rx::Unit) { ++*clicks; }));
        return b;
    }

    World w;
    ManualPointerInput input;
    EventSystem* es = nullptr;
    // Declared after the world, so destroyed before it: the subscriptions go while the buttons
    // still exist.
    std::vector<rx::Subscription> subs;
};

// A second event system (a scene's own, at its default size) neither lays the canvases
// out at its size nor takes the touches: the current one does both.
TEST_F(EventSystemTest, OnlyTheCurrentEventSystemActs) {
    Canvas* canvas = MakeCanvas(w, "Canvas");
    int clicks = 0;
    MakeButton(canvas->transform(), "B", {0, 0}, {100, 100}, &clicks);
    auto* other = w.CreateGameObject("SceneEventSystem")->AddComponent<EventSystem>();
    other->SetInput(&input);
    ASSERT_EQ(EventSystem::Current(w), es);
    Tap(0, {400, 300});
    EXPECT_EQ(clicks, 1) << "one click, not one per event system";
    EXPECT_EQ(canvas->screenSize().x, 800.0f);
    EXPECT_EQ(canvas->screenSize().y, 600.0f);

    es->gameObject().SetActive(false);  // the scene's own takes over
    EXPECT_EQ(EventSystem::Current(w), other);
    // The centre of a 1920x1080 screen. At 800x600 the button spans 350 to 450 in x, so this tap
    // hits only if the canvas was laid out again at the new size.
    Tap(0, {960, 540});
    EXPECT_EQ(clicks, 2);
    EXPECT_EQ(canvas->screenSize().x, 1920.0f);
}

TEST_F(EventSystemTest, TopmostTargetBySortingLayerThenOrderThenSiblings) {
    Canvas* system = MakeCanvas(w, "SystemCanvas", "System", -5);
    Canvas* def = MakeCanvas(w, "DefaultCanvas", "Default", 100);
    Canvas* def2 = MakeCanvas(w, "DefaultCanvas2", "Default", 0);
    MakeImage(w, "sys", system->transform(), {-200, 0}, {100, 100});
    MakeImage(w, "defHigh", def->transform(), {-200, 0}, {100, 100});
    MakeImage(w, "defHigh2", def->transform(), {0, 0}, {100, 100});
    MakeImage(w, "defLow", def2->transform(), {0, 0}, {100, 100});
    RectTransform* parent = MakeRect(w, "parent", def2->transform(), {200, 0}, {100, 100});
    parent->gameObject().AddComponent<Image>();
    MakeImage(w, "first", parent->transform(), {}, {100, 100});
    MakeImage(w, "second", parent->transform(), {}, {100, 100});

    // The images are 100 wide and centred at x = 200, 400 and 600, so each point below tests one
    // rule and (700, 500) misses them all.
    EXPECT_EQ(HitName({200, 300}), "sys");         // layer beats order
    EXPECT_EQ(HitName({400, 300}), "defHigh2");    // higher order on the same layer
    EXPECT_EQ(HitName({600, 300}), "second");      // later sibling above earlier and parent
    EXPECT_EQ(HitName({700, 500}), "none");

    // Reordering canvases flips the result.
    def2->SetSortingOrder(200);
    EXPECT_EQ(HitName({400, 300}), "defLow");
    // Layer order comes from data.
    SortingLayers::Set({"System", "Default", "ForFade", "ForDebugDisp"});
    // System now has index 0 and Default index 1, and the higher index is drawn on top, so defHigh
    // wins where sys won before.
    EXPECT_EQ(HitName({200, 300}), "defHigh");
    // An empty list brings back the built-in order. The list is static, so leaving the changed one
    // in place would leak into later tests.
    SortingLayers::Set({});
    EXPECT_EQ(SortingLayers::IndexOf("ForDebugDisp"), 3);

    // All three targets are on the same canvas, so their order rests on the hierarchy alone and
    // the layer reset above cannot affect it.
    auto all = es->RaycastAll({600, 300});
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[2].gameObject->name(), "parent");
}

TEST_F(EventSystemTest, FullScreenBlockerSwallowsTouchesWhileActive) {
    Canvas* ui = MakeCanvas(w, "UI");
    int clicks = 0;
    MakeButton(ui->transform(), "Button", {}, {200, 100}, &clicks);
    Canvas* block = MakeCanvas(w, "InputBlock", "ForFade", 0);
    Image* cover = MakeFullScreenImage(w, "Cover", block->transform());
    cover->SetColor(Color::clear());  // invisible, still a target

    // Press and release both go to the topmost target, which is Cover, so the button underneath
    // gets neither.
    Tap(0, {400, 300});
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(HitName({10, 10}), "Cover");
    block->gameObject().SetActive(false);
    Tap(0, {400, 300});
    EXPECT_EQ(clicks, 1);
}

TEST_F(EventSystemTest, InactiveObjectsAndNonBlockingGroupsAreNotTargets) {
    Canvas* ui = MakeCanvas(w, "UI");
    MakeImage(w, "bottom", ui->transform(), {}, {200, 200});
    Image* top = MakeImage(w, "top", ui->transform(), {}, {200, 200});
    EXPECT_EQ(HitName({400, 300}), "top");

    // Each switch on the top image is set back before the next one is tried, so every result comes
    // from a single cause.
    auto* group = top->gameObject().AddComponent<CanvasGroup>();
    group->SetBlocksRaycasts(false);
    EXPECT_EQ(HitName({400, 300}), "bottom");
    group->SetBlocksRaycasts(true);
    top->SetRaycastTarget(false);
    EXPECT_EQ(HitName({400, 300}), "bottom");
    top->SetRaycastTarget(true);
    top->gameObject().SetActive(false);
    EXPECT_EQ(HitName({400, 300}), "bottom");
    top->gameObject().SetActive(true);
    top->SetEnabled(false);
    EXPECT_EQ(HitName({400, 300}), "bottom");
    // The bottom image is the only target left here, and it goes with its canvas.
    ui->SetEnabled(false);  // a disabled canvas hides everything on it
    EXPECT_EQ(HitName({400, 300}), "none");
}

TEST_F(EventSystemTest, ButtonClicksOnlyWhenPressAndReleaseLandOnIt) {
    Canvas* ui = MakeCanvas(w, "UI");
    int aClicks = 0, bClicks = 0;
    Button* a = MakeButton(ui->transform(), "A", {-100, 0}, {100, 100}, &aClicks);
    MakeButton(ui->transform(), "B", {100, 0}, {100, 100}, &bClicks);
    // A spans 250 to 350 in x and B spans 450 to 550, so the two buttons do not overlap.
    Vector2 onA{300, 300}, onB{500, 300};

    Tap(0, onA);
    EXPECT_EQ(aClicks, 1);
    // Press on A, slide off to B, release: neither clicks.
    Frame({{1, onA, TouchPhase::Began}});
    EXPECT_TRUE(a->isPressed());
    Frame({{1, onB, TouchPhase::Moved}});
    Frame({{1, onB, TouchPhase::Ended}});
    EXPECT_EQ(aClicks, 1);
    EXPECT_EQ(bClicks, 0);
    EXPECT_FALSE(a->isPressed());
    // Slide off and back on: clicks.
    Frame({{1, onA, TouchPhase::Began}});
    // This is far beyond the 10 pixel drag threshold, yet the press survives: what counts is that
    // the release lands on A again.
    Frame({{1, {10, 10}, TouchPhase::Moved}});
    Frame({{1, onA, TouchPhase::Ended}});
    EXPECT_EQ(aClicks, 2);
    // A canceled touch never clicks; nor does a release without a press.
    Frame({{2, onA, TouchPhase::Began}});
    Frame({{2, onA, TouchPhase::Canceled}});
    Frame({{3, onA, TouchPhase::Ended}});
    EXPECT_EQ(aClicks, 2);
    // Two fingers at once on different buttons.
    Frame({{4, onA, TouchPhase::Began}, {5, onB, TouchPhase::Began}});
    Frame({{4, onA, TouchPhase::Ended}, {5, onB, TouchPhase::Ended}});
    EXPECT_EQ(aClicks, 3);
    EXPECT_EQ(bClicks, 1);
}

TEST_F(EventSystemTest, NonInteractableOrDisabledButtonsDoNotClick) {
    Canvas* ui = MakeCanvas(w, "UI");
    int clicks = 0;
    Button* b = MakeButton(ui->transform(), "B", {}, {100, 100}, &clicks);
    // The button's own flag, its group's flag and its enabled state each block a tap alone; each
    // is restored before the next, and the last tap proves that the button still works.
    b->SetInteractable(false);
    Tap(0, {400, 300});
    b->SetInteractable(true);
    auto* group = ui->gameObject().AddComponent<CanvasGroup>();
    group->SetInteractable(false);
    Tap(0, {400, 300});
    group->SetInteractable(true);
    b->SetEnabled(false);
    Tap(0, {400, 300});
    EXPECT_EQ(clicks, 0);
    b->SetEnabled(true);
    Tap(0, {400, 300});
    EXPECT_EQ(clicks, 1);
}

TEST_F(EventSystemTest, SelectionAndPointerOverUIFollowTouches) {
    Canvas* ui = MakeCanvas(w, "UI");
    int clicks = 0;
    Button* b = MakeButton(ui->transform(), "B", {}, {100, 100}, &clicks);
    MakeImage(w, "Panel", ui->transform(), {-300, 0}, {100, 100});
    EXPECT_EQ(EventSystem::Current(w), es);

    Frame({{-1, {10, 10}, TouchPhase::Began}, {7, {400, 300}, TouchPhase::Began}});
    EXPECT_EQ(es->currentSelectedGameObject(), &b->gameObject());
    EXPECT_TRUE(es->IsPointerOverUI(7));
    EXPECT_FALSE(es->IsPointerOverUI(-1));  // the mouse is over nothing
    EXPECT_FALSE(es->IsPointerOverUI(8));
    Frame({{7, {400, 300}, TouchPhase::Ended}, {-1, {10, 10}, TouchPhase::Ended}});
    EXPECT_TRUE(es->IsPointerOverUI(7));  // in the frame it lifted
    EXPECT_EQ(es->currentSelectedGameObject(), &b->gameObject());
    // A frame without touches is enough to drop a released pointer, which is kept only for the
    // frame of its release.
    Frame({});
    EXPECT_FALSE(es->IsPointerOverUI(7));
    // Pressing a non-selectable target clears the selection.
    Tap(0, {100, 300});
    // Panel is centred at x = 400 - 300 = 100 and carries just an Image, so the press finds
    // nothing to select.
    EXPECT_EQ(es->currentSelectedGameObject(), nullptr);
}

TEST_F(EventSystemTest, EnterExitAndDownCarryThePointerId) {
    Canvas* ui = MakeCanvas(w, "UI");
    Image* img = MakeImage(w, "Target", ui->transform(), {}, {100, 100});
    Probe* probe = img->gameObject().AddComponent<Probe>();
    // The press starts off the target, so sliding onto it later gives an enter but no down.
    Frame({{-1, {10, 10}, TouchPhase::Began}});
    Frame({{-1, {400, 300}, TouchPhase::Moved}});
    Frame({{-1, {10, 10}, TouchPhase::Moved}});
    Frame({{3, {400, 300}, TouchPhase::Began}});
    Frame({{3, {400, 300}, TouchPhase::Ended}});
    // In "enter-1" the hyphen is the minus sign of pointer id -1. A touch that begins on the
    // target enters before it goes down, and lifting it also gives an exit.
    EXPECT_EQ(probe->log, (std::vector<std::string>{"enter-1", "exit-1", "enter3", "down3", "exit3"}));
}

TEST_F(EventSystemTest, DraggingAScrollViewCancelsTheButtonPressInside) {
    Canvas* ui = MakeCanvas(w, "UI");
    Image* viewImg = MakeImage(w, "View", ui->transform(), {}, {200, 100});
    auto* scroll = viewImg->gameObject().AddComponent<ScrollRect>();
    RectTransform* content = MakeRect(w, "Content", viewImg->transform(), {}, {200, 500});
    // Hangs the content from the view's top edge at y = 350. The item's centre lies 50 below that
    // edge, at (400, 300), so it fills the view.
    content->SetAnchors({0, 1}, {1, 1});
    content->SetPivot({0.5f, 1});
    content->SetSizeDelta({0, 500});
    content->SetAnchoredPosition({});
    scroll->SetContent(content);
    // With inertia the content could coast on after the release and spoil the exact positions
    // checked below.
    scroll->SetInertia(false);
    int clicks = 0;
    Button* item = MakeButton(content->transform(), "Item", {0, -50}, {200, 100}, &clicks);
    item->GetComponent<RectTransform>()->SetAnchors({0.5f, 1}, {0.5f, 1});
    EXPECT_EQ(HitName({400, 300}), "Item");

    Frame({{0, {400, 300}, TouchPhase::Began}});
    Frame({{0, {400, 305}, TouchPhase::Moved}});  // under the threshold
    EXPECT_FALSE(scroll->isDragging());
    EXPECT_TRUE(item->isPressed());
    Frame({{0, {400, 330}, TouchPhase::Moved}});
    EXPECT_TRUE(scroll->isDragging());
    EXPECT_FALSE(item->isPressed());
    EXPECT_FLOAT_EQ(content->anchoredPosition().y, 25.0f);  // the delta of the event that began the drag
    Frame({{0, {400, 340}, TouchPhase::Ended}});
    EXPECT_FALSE(scroll->isDragging());
    // The release event still drags before it ends the drag: 340 - 330 = 10 is added to the 25.
    // The 5 pixels moved below the threshold are never made up.
    EXPECT_FLOAT_EQ(content->anchoredPosition().y, 35.0f);
    EXPECT_EQ(clicks, 0);
    // The content has moved up by 35, so the item now spans 285 to 385 in y and is still under
    // this point.
    Tap(0, {400, 300});
    EXPECT_EQ(clicks, 1);
}

}  // namespace
}  // namespace engine::ui
