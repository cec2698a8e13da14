// The event system lays out and sorts only what changed: every kind of change
// under a canvas must still reach hit-testing and layout through the frame's own
// Update (no hand-called Refresh), and a frame without changes must mark nothing.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/draw_list.h"
#include "engine/ui/event_system.h"
#include "engine/ui/grid_layout_group.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_test_util.h"

namespace engine::ui {
namespace {

using testing::MakeCanvas;
using testing::MakeFullScreenImage;
using testing::MakeImage;
using testing::MakeRect;

// Screen points of the scene below (800 x 600 overlay, centre 400, 300).
constexpr Vector2 kButtonSpot{100, 300};
// A and B share this spot: 400 + 300 across, at mid height. B is the later sibling and covers A.
constexpr Vector2 kPairSpot{700, 300};
// Three images meet here: "low" and "nested" under the UI canvas and "high" under the High canvas.
constexpr Vector2 kCentre{400, 300};

// A UI canvas (order 0) with a button, two stacked images A below B, an empty
// later sibling "Front", a hidden image over the button and a low image under a
// High canvas's (order 5) image at the centre.
struct UiScene {
    UiScene() {
        es = w.CreateGameObject("EventSystem")->AddComponent<EventSystem>();
        es->SetInput(&input);
        es->SetScreenSize({800, 600});
        ui = MakeCanvas(w, "UI");
        high = MakeCanvas(w, "High", "Default", 5);
        button = MakeImage(w, "Button", ui->transform(), {-300, 0}, {100, 100});
        a = MakeImage(w, "A", ui->transform(), {300, 0}, {100, 100});
        b = MakeImage(w, "B", ui->transform(), {300, 0}, {100, 100});
        MakeImage(w, "low", ui->transform(), {0, 0}, {100, 100});
        // Same place as the button and a later sibling, so it takes the button's hits as soon as
        // it is activated.
        hidden = MakeImage(w, "hidden", ui->transform(), {-300, 0}, {100, 100});
        hidden->gameObject().SetActive(false);
        front = MakeRect(w, "Front", ui->transform(), {0, 0}, {800, 600});
        MakeImage(w, "high", high->transform(), {0, 0}, {100, 100});
        GameObject* n = w.CreateGameObject("Nested", &ui->transform());
        // Does not override sorting, so its image sorts with the UI canvas at order 0, above "low"
        // but below "high".
        nested = n->AddComponent<Canvas>();
        MakeImage(w, "nested", n->transform(), {0, 0}, {100, 100});
        // Runs one frame so that the layout is clean and a first sorted list can exist. What a
        // test changes afterwards has to be noticed as a change, not picked up by the first pass.
        Frame();
    }
    void Frame() { w.Tick(); }
    // What the last frame's sorted list hits at the point.
    std::string TopAt(Vector2 p) const {
        // Asks the event system without laying out or refreshing the canvas list, so a change
        // shows its full effect only after Frame().
        GameObject* o = es->Raycast(p).gameObject;
        return o != nullptr ? o->name() : "none";
    }

    World w;
    ManualPointerInput input;
    EventSystem* es = nullptr;
    Canvas* ui = nullptr;
    Canvas* high = nullptr;
    Canvas* nested = nullptr;
    Image* button = nullptr;
    Image* a = nullptr;
    Image* b = nullptr;
    Image* hidden = nullptr;
    RectTransform* front = nullptr;
};

// Each case makes one change to a fresh scene, runs one frame and checks what is on top at the
// affected points. The cases cover the different routes by which a change is noticed: rect, active
// state, hierarchy, groups and sorting.
TEST(CanvasDirtyTest, EveryKindOfChangeReachesTheNextFramesHitTest) {
    struct Hit {
        Vector2 at;
        const char* top;
    };
    struct Case {
        const char* name;
        std::function<void(UiScene&)> change;
        std::vector<Hit> hits;
    };
    const Case cases[] = {
        {"rect moves",
         [](UiScene& s) {
             // The offset is from the centre, so the button lands at 400, 300 - 200 = 100, where
             // no other active image lies.
             s.button->rectTransform()->SetAnchoredPosition({0, -200});
         },
         {{{400, 100}, "Button"}, {kButtonSpot, "none"}}},
        {"rect grows",
         [](UiScene& s) {
             // A height of 300 about y = 300 reaches from 150 to 450, so y = 430 is now inside; at
             // the old height of 100 the top edge was 350.
             s.button->rectTransform()->SetSizeDelta({100, 300});
         },
         {{{100, 430}, "Button"}}},
        {"new object on top",
         [](UiScene& s) {
             // Placed exactly over the button, so only its later place in the hierarchy decides
             // the hit.
             MakeImage(s.w, "new", s.ui->transform(), {-300, 0}, {100, 100});
         },
         {{kButtonSpot, "new"}}},
        {"object activated", [](UiScene& s) { s.hidden->gameObject().SetActive(true); }, {{kButtonSpot, "hidden"}}},
        {"object deactivated", [](UiScene& s) { s.button->gameObject().SetActive(false); }, {{kButtonSpot, "none"}}},
        {"graphic disabled", [](UiScene& s) { s.button->SetEnabled(false); }, {{kButtonSpot, "none"}}},
        {"object destroyed", [](UiScene& s) { s.w.Destroy(&s.button->gameObject()); }, {{kButtonSpot, "none"}}},
        {"raycast target off", [](UiScene& s) { s.button->SetRaycastTarget(false); }, {{kButtonSpot, "none"}}},
        {"group stops blocking",
         [](UiScene& s) { s.button->gameObject().AddComponent<CanvasGroup>()->SetBlocksRaycasts(false); },
         {{kButtonSpot, "none"}}},
        {"sibling order: moved under a later sibling",
         [](UiScene& s) { s.a->transform().SetParent(&s.front->transform()); },
         {{kPairSpot, "A"}}},
        {"moved to a higher canvas",
         [](UiScene& s) { s.a->transform().SetParent(&s.high->transform()); },
         {{kPairSpot, "A"}}},
        {"moved out of every canvas", [](UiScene& s) { s.b->transform().SetParent(nullptr); }, {{kPairSpot, "A"}}},
        {"sorting order", [](UiScene& s) { s.ui->SetSortingOrder(10); }, {{kCentre, "nested"}}},
        {"sorting layer", [](UiScene& s) { s.ui->SetSortingLayerName("System"); }, {{kCentre, "nested"}}},
        {"nested canvas overrides sorting",
         [](UiScene& s) {
             // Both settings are needed: without the override the canvas would go on sorting with
             // the UI canvas at 0, and its own 9 would never be compared with High's 5.
             s.nested->SetOverrideSorting(true);
             s.nested->SetSortingOrder(9);
         },
         {{kCentre, "nested"}}},
        {"canvas disabled", [](UiScene& s) { s.high->SetEnabled(false); }, {{kCentre, "nested"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new scene for each case keeps one change from hiding or causing the effect of another.
        UiScene s;
        // These checks pin the starting state, and ASSERT ends the test if it is wrong, since the
        // expected hits would then prove nothing about the change.
        ASSERT_EQ(s.TopAt(kButtonSpot), "Button");
        ASSERT_EQ(s.TopAt(kPairSpot), "B");
        ASSERT_EQ(s.TopAt(kCentre), "high");
        c.change(s);
        // A single frame must be enough for the change to arrive.
        s.Frame();
        for (const Hit& h : c.hits) EXPECT_EQ(s.TopAt(h.at), h.top) << "at " << h.at.x << ", " << h.at.y;
    }
}

// The object is shown, moved and touched before the same frame runs. Update refreshes layout and
// order before it handles touches, so the press must find the object at its new place.
TEST(CanvasDirtyTest, ATapLandsOnAButtonMovedOrShownSinceTheLastSort) {
    UiScene s;
    int downs = 0;
    // Counts presses through a pointer to the test's own variable, so the result can be read
    // without looking the component up again.
    struct Down : Component, IPointerDownHandler {
        int* count = nullptr;
        void OnPointerDown(const PointerEventData&) override { ++*count; }
    };
    s.hidden->gameObject().AddComponent<Down>()->count = &downs;
    s.hidden->gameObject().SetActive(true);
    s.hidden->rectTransform()->SetAnchoredPosition({0, -200});
    // The point lies inside the moved rect, which spans 350 to 450 across and 50 to 150 up; the
    // old place around 100, 300 would miss it.
    s.input.Set({{0, {400, 100}, TouchPhase::Began}});
    s.Frame();
    EXPECT_EQ(downs, 1);
}

// With equal layer and order, the canvas the world lists later is on top. The move changes only
// that listing, so Refresh has to notice it by comparing the canvas lists instead of relying on
// the version count.
TEST(CanvasDirtyTest, CanvasesThatTieFollowTheWorldsOrderAfterAMoveToThePersistentScene) {
    UiScene s;
    // Order 7 puts both canvases above High's 5, so the centre hit is decided between these two
    // alone.
    Canvas* one = MakeCanvas(s.w, "One", "Default", 7);
    Canvas* two = MakeCanvas(s.w, "Two", "Default", 7);
    MakeImage(s.w, "one", one->transform(), {0, 0}, {100, 100});
    MakeImage(s.w, "two", two->transform(), {0, 0}, {100, 100});
    s.Frame();
    ASSERT_EQ(s.TopAt(kCentre), "two");
    s.w.MarkPersistent(&two->gameObject());  // the persistent scene is listed first
    s.Frame();
    EXPECT_EQ(s.TopAt(kCentre), "one");
}

// Follows one scene through a chain of changes, with a frame after each step. The expected
// positions build on the earlier steps, so the order of the blocks matters.
TEST(CanvasDirtyTest, LayoutFollowsGridScreenAndTextChanges) {
    UiScene s;
    RectTransform* content = MakeRect(s.w, "Content", s.ui->transform(), {}, {330, 400});
    // Anchors and pivot in the top left corner put the content's left edge at x = 0, so cell
    // positions can be read directly as screen pixels.
    content->SetAnchors({0, 1}, {0, 1});
    content->SetPivot({0, 1});
    content->SetAnchoredPosition({0, 0});
    auto* grid = content->gameObject().AddComponent<GridLayoutGroup>();
    grid->SetCellSize({100, 50});
    RectTransform* first = MakeRect(s.w, "Cell0", content->transform(), {}, {1, 1});
    s.Frame();
    // Corner 0 is on the left edge. The UI canvas has no scaler, so its scale is 1 and world x
    // equals pixels.
    auto left = [](const RectTransform* rt) { return rt->GetWorldCorners()[0].x; };
    EXPECT_FLOAT_EQ(left(first), 0.0f);

    // A new cell takes the next place; the first one leaving moves it back.
    RectTransform* second = MakeRect(s.w, "Cell1", content->transform(), {}, {1, 1});
    s.Frame();
    EXPECT_FLOAT_EQ(left(second), 100.0f);
    // An inactive cell gives up its place, so the second one moves from 100 to 0.
    first->gameObject().SetActive(false);
    s.Frame();
    EXPECT_FLOAT_EQ(left(second), 0.0f);
    // The first padding value is the left one: the remaining cell starts at 0 + 20.
    grid->SetPadding({20, 0, 0, 0});
    s.Frame();
    EXPECT_FLOAT_EQ(left(second), 20.0f);
    // Moving the cell marks the canvas dirty, and the layout pass then runs the grid, which
    // overwrites the position.
    second->SetAnchoredPosition({500, -500});  // the grid puts a cell back in place
    s.Frame();
    EXPECT_FLOAT_EQ(left(second), 20.0f);
    RectTransform* third = MakeRect(s.w, "Cell2", content->transform(), {}, {1, 1});
    third->gameObject().SetActive(false);
    // Clears the marks left by creating and deactivating the cell, so the next step is tested by
    // itself.
    s.Frame();
    third->gameObject().SetActive(true);  // nothing but its activation tells the grid
    s.Frame();
    // Second of two active cells: 20 of padding plus one cell width of 100.
    EXPECT_FLOAT_EQ(left(third), 120.0f);

    // A new screen size lays the canvas out again.
    Image* full = MakeFullScreenImage(s.w, "Full", s.high->transform());
    s.Frame();
    // Doubles the screen. PlaceRoot sees a different root size, and setting it marks the tree
    // dirty.
    s.es->SetScreenSize({1600, 1200});
    s.Frame();
    // This point lies outside the old 800 x 600 screen, so it is hit only if the image really
    // grew.
    EXPECT_EQ(s.TopAt({1500, 1100}), "Full");
    EXPECT_FLOAT_EQ(full->rectTransform()->GetWorldCorners()[2].x, 1600.0f);

    // A text's new string is what is drawn.
    GameObject* label = s.w.CreateGameObject("Label", &s.ui->transform());
    auto* text = label->AddComponent<Text>();
    text->SetText("Ready");
    // Lays out the first string, so the second one arrives as a change to a clean canvas.
    s.Frame();
    text->SetText("Go");
    s.Frame();
    std::string drawn;
    for (const DrawItem& d : BuildDrawList(s.w)) {
        if (d.object.Get() == label) drawn = d.text;
    }
    EXPECT_EQ(drawn, "Go");
}

// Checks the marks themselves: idle frames leave the flags and the version alone, a change under
// the UI canvas leaves High clean, and only changes that can alter the order count up the version.
TEST(CanvasDirtyTest, ChangesMarkOnlyTheirOwnCanvasAndSteadyFramesMarkNothing) {
    UiScene s;
    auto* scaler = s.high->gameObject().AddComponent<CanvasScaler>();
    scaler->SetUiScaleMode(ScaleMode::ScaleWithScreenSize);
    // At 800 pixels wide the scale is 800 / 1920, about 0.417, which a float only approximates.
    // PlaceRoot must still compute the same size each frame, or High would be marked dirty without
    // a change.
    scaler->SetReferenceResolution({1920, 1080});
    auto* grid = s.front->gameObject().AddComponent<GridLayoutGroup>();
    MakeRect(s.w, "Cell", s.front->transform(), {}, {1, 1});
    GameObject* label = s.w.CreateGameObject("Label", &s.ui->transform());
    auto* text = label->AddComponent<Text>();
    s.Frame();
    (void)grid;

    // The count is shared by the whole process and may already be high, so the test compares it
    // with a snapshot and not with a fixed number.
    std::uint64_t version = Canvas::orderVersion();
    for (int i = 0; i < 3; ++i) {
        s.Frame();
        EXPECT_FALSE(s.ui->layoutDirty());
        EXPECT_FALSE(s.high->layoutDirty());
        EXPECT_EQ(Canvas::orderVersion(), version) << "an idle frame changed the order";
    }

    struct Case {
        const char* name;
        std::function<void(UiScene&)> change;
        bool reorders;
    };
    // Unlike the first table, these cases run one after another on a single scene, so each leaves
    // its change in place for the next.
    const Case cases[] = {
        {"rect",
         [](UiScene& s) {
             s.button->rectTransform()->SetSizeDelta({90, 90});
         },
         false},
        {"text", [text](UiScene&) { text->SetText("changed"); }, false},
        {"active", [](UiScene& s) { s.hidden->gameObject().SetActive(true); }, true},
        {"sibling order", [](UiScene& s) { s.a->transform().SetParent(&s.front->transform()); }, true},
        {"sorting order", [](UiScene& s) { s.ui->SetSortingOrder(3); }, true},
        {"nested canvas", [](UiScene& s) { s.nested->SetSortingOrder(3); }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        version = Canvas::orderVersion();
        c.change(s);
        // Checked before the frame runs, because the layout pass clears the flag.
        EXPECT_TRUE(s.ui->layoutDirty());
        EXPECT_FALSE(s.high->layoutDirty());
        // The nested canvas case counts as a reorder even though its override is off: the setter
        // marks any new value without checking whether it is in effect.
        EXPECT_EQ(Canvas::orderVersion() != version, c.reorders);
        s.Frame();
        EXPECT_FALSE(s.ui->layoutDirty());
    }
    // Setting what is already there changes nothing.
    version = Canvas::orderVersion();
    // Both values are still in place from the cases above, so the setters must return without
    // marking.
    s.ui->SetSortingOrder(3);
    text->SetText("changed");
    EXPECT_FALSE(s.ui->layoutDirty());
    EXPECT_EQ(Canvas::orderVersion(), version);
}

}  // namespace
}  // namespace engine::ui
