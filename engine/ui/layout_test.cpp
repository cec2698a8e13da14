/*
 * Builds a fresh World for each test, gives its canvas a pixel size through Layout, hangs rects
 * below it and compares the resulting numbers. On the overlay canvases world units are pixels with
 * the origin at the bottom left and y growing upward, so expected values can be worked out by
 * hand. The tests cover anchoring, canvas scaling, screen point mapping, group alpha, grid
 * placement and scrolling. Grid cells are placed by a layout pass or a direct SetLayout call,
 * while plain rect changes show up in the next corner query.
 */
#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/draw_list.h"
#include "engine/ui/grid_layout_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/ui_test_util.h"

namespace engine::ui {
namespace {

using testing::MakeCanvas;
using testing::MakeImage;
using testing::MakeRect;

// Uses EXPECT rather than ASSERT, so one failing run reports every side that differs.
void ExpectRect(const Rect& r, float x, float y, float w, float h) {
    EXPECT_FLOAT_EQ(r.x, x);
    EXPECT_FLOAT_EQ(r.y, y);
    EXPECT_FLOAT_EQ(r.width, w);
    EXPECT_FLOAT_EQ(r.height, h);
}

// Screen-space bounds of a rect's world corners (overlay canvas: world = pixels).
Rect ScreenRect(const RectTransform& rt) {
    // Corners 0 and 2 are taken as the minimum and maximum, which describes the rect fully only
    // while it is not rotated.
    auto c = rt.GetWorldCorners();
    return Rect::MinMaxRect(c[0].x, c[0].y, c[2].x, c[2].y);
}

TEST(RectTransformLayout, AnchorsPivotAndSizeDeltaGiveScreenRects) {
    World w;
    Canvas* canvas = MakeCanvas(w, "Canvas");
    canvas->Layout({800, 600});
    Transform& root = canvas->transform();
    ExpectRect(ScreenRect(*canvas->rectTransform()), 0, 0, 800, 600);

    // The size is a size delta: it is added to the span between the anchors, so it equals the real
    // size only where both anchors coincide.
    struct Case {
        const char* name;
        Vector2 anchorMin, anchorMax, pivot, pos, size;
        Rect screen;
    };
    // In the top-left case the anchor lies at (0, 600); moving 20 down puts the top at 580, and a
    // height of 50 puts the bottom at 530. In the inset case the anchors span 800x600, the
    // negative delta leaves 780x560, and the centred pivot splits the loss evenly, giving the
    // corner (10, 20).
    const Case cases[] = {
        {"centre", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50}, {350, 275, 100, 50}},
        {"top-left pivot", {0, 1}, {0, 1}, {0, 1}, {10, -20}, {100, 50}, {10, 530, 100, 50}},
        {"bottom-right", {1, 0}, {1, 0}, {1, 0}, {-5, 5}, {40, 40}, {755, 5, 40, 40}},
        {"stretch with inset", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -40}, {10, 20, 780, 560}},
        {"top bar", {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 80}, {0, 520, 800, 80}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RectTransform* rt = MakeRect(w, c.name, root, {}, {});
        rt->SetAnchors(c.anchorMin, c.anchorMax);
        rt->SetPivot(c.pivot);
        rt->SetSizeDelta(c.size);
        rt->SetAnchoredPosition(c.pos);
        Rect s = ScreenRect(*rt);
        ExpectRect(s, c.screen.x, c.screen.y, c.screen.width, c.screen.height);
        // The local rect has the pivot as its origin, so its minimum corner is minus pivot times
        // size. The top bar, with pivot (0.5, 1), starts at (-400, -80).
        ExpectRect(rt->rect(), -c.pivot.x * c.screen.width, -c.pivot.y * c.screen.height, c.screen.width,
                   c.screen.height);
    }
}

TEST(RectTransformLayout, ChildRectsFollowAParentResize) {
    World w;
    Canvas* canvas = MakeCanvas(w, "Canvas");
    canvas->Layout({800, 600});
    RectTransform* panel = MakeRect(w, "Panel", canvas->transform(), {}, {200, 100});
    RectTransform* fill = MakeRect(w, "Fill", panel->transform(), {}, {});
    fill->Stretch();
    // The panel is centred, so its corner is ((800 - 200) / 2, (600 - 100) / 2) = (300, 250), and
    // the stretched child covers it exactly.
    ExpectRect(ScreenRect(*fill), 300, 250, 200, 100);
    // No Layout call follows on purpose: the child must follow the new parent size by itself.
    panel->SetSizeDelta({400, 200});
    ExpectRect(ScreenRect(*fill), 200, 200, 400, 200);
    // A new screen size reaches nested rects through the layout pass.
    panel->Stretch();
    canvas->Layout({1000, 500});
    ExpectRect(ScreenRect(*fill), 0, 0, 1000, 500);
}

TEST(CanvasScalerTest, MatchWidthScalesByScreenWidth) {
    World w;
    Canvas* canvas = MakeCanvas(w, "Canvas");
    auto* scaler = canvas->gameObject().AddComponent<CanvasScaler>();
    scaler->SetUiScaleMode(ScaleMode::ScaleWithScreenSize);
    scaler->SetReferenceResolution({1920, 1080});
    scaler->SetMatchWidthOrHeight(0.0f);
    // Matching width alone gives 960 / 1920 = 0.5. The canvas height in units is then 720 / 0.5 =
    // 1440, not the reference height of 1080.
    canvas->Layout({960, 720});  // 4:3 screen
    EXPECT_FLOAT_EQ(canvas->scaleFactor(), 0.5f);
    // The canvas is 1920 units wide and 1440 high; a 200-unit rect is 100 pixels.
    ExpectRect(canvas->rectTransform()->rect(), -960, -720, 1920, 1440);
    RectTransform* rt = MakeRect(w, "Box", canvas->transform(), {100, 0}, {200, 200});
    // The offset of 100 units is 50 pixels from the screen centre (480, 360); subtracting half of
    // the 100-pixel box gives its corner.
    ExpectRect(ScreenRect(*rt), 480 + 50 - 50, 360 - 50, 100, 100);

    // From here on ComputeScale is asked directly, so no layout pass is needed after each setting.
    scaler->SetMatchWidthOrHeight(1.0f);
    EXPECT_FLOAT_EQ(scaler->ComputeScale({960, 720}), 720.0f / 1080.0f);
    scaler->SetMatchWidthOrHeight(0.5f);
    // The width ratio is 2 and the height ratio 0.5. An even blend must cancel them to 1, as a
    // geometric mean does; an arithmetic mean would give 1.25.
    EXPECT_NEAR(scaler->ComputeScale({3840, 540}), 1.0f, 1e-6f);  // 2x wide, 0.5x high
    scaler->SetUiScaleMode(ScaleMode::ConstantPixelSize);
    scaler->SetScaleFactor(2.0f);
    EXPECT_FLOAT_EQ(scaler->ComputeScale({960, 720}), 2.0f);
}

TEST(RectTransformUtilityTest, ScreenPointsMapThroughACameraCanvas) {
    World w;
    OrthographicCamera cam({0, 0, -10}, 5.0f, {800, 600});  // 600 px = 10 units
    Canvas* canvas = MakeCanvas(w, "Canvas");
    canvas->SetRenderMode(RenderMode::ScreenSpaceCamera);
    canvas->SetWorldCamera(&cam);
    canvas->SetPlaneDistance(20.0f);
    canvas->Layout({800, 600});
    // The camera sits at z = -10, and a plane distance of 20 in front of it puts the canvas at z =
    // 10.
    EXPECT_FLOAT_EQ(canvas->transform().position().z, 10.0f);
    RectTransform* rt = MakeRect(w, "Box", canvas->transform(), {100, 50}, {200, 100});

    Vector2 local;
    // The box centre is 100 right of and 50 above the screen centre (400, 300), so (500, 350) hits
    // its pivot and maps to local zero.
    ASSERT_TRUE(RectTransformUtility::ScreenPointToLocalPointInRectangle(*rt, {500, 350}, &cam, local));
    EXPECT_NEAR(local.x, 0.0f, 1e-3f);
    EXPECT_NEAR(local.y, 0.0f, 1e-3f);
    ASSERT_TRUE(RectTransformUtility::ScreenPointToLocalPointInRectangle(*rt, {410, 310}, &cam, local));
    // Local results are in canvas units, here one per pixel, not world units: 410 - 500 = -90 and
    // 310 - 350 = -40.
    EXPECT_NEAR(local.x, -90.0f, 1e-3f);
    EXPECT_NEAR(local.y, -40.0f, 1e-3f);
    // The box covers x from 400 to 600 and y from 300 to 400, so the two points lie just inside
    // and just outside its left edge.
    EXPECT_TRUE(RectTransformUtility::RectangleContainsScreenPoint(*rt, {401, 301}, &cam));
    EXPECT_FALSE(RectTransformUtility::RectangleContainsScreenPoint(*rt, {399, 350}, &cam));

    Vector3 world;
    ASSERT_TRUE(RectTransformUtility::ScreenPointToWorldPointInRectangle(*rt, {400, 300}, &cam, world));
    EXPECT_NEAR(world.x, 0.0f, 1e-4f);
    EXPECT_NEAR(world.z, 10.0f, 1e-4f);
    // Goes the opposite way, from the box's world position back to the pixel used above.
    Vector2 back = RectTransformUtility::WorldToScreenPoint(&cam, rt->transform().position());
    EXPECT_NEAR(back.x, 500.0f, 1e-3f);
    EXPECT_NEAR(back.y, 350.0f, 1e-3f);
}

TEST(CanvasGroupTest, AlphaMultipliesDownTheTreeUnlessIgnored) {
    World w;
    Canvas* canvas = MakeCanvas(w, "Canvas");
    canvas->Layout({800, 600});
    RectTransform* panel = MakeRect(w, "Panel", canvas->transform(), {}, {200, 200});
    auto* outer = panel->gameObject().AddComponent<CanvasGroup>();
    outer->SetAlpha(0.5f);
    RectTransform* inner = MakeRect(w, "Inner", panel->transform(), {}, {100, 100});
    auto* innerGroup = inner->gameObject().AddComponent<CanvasGroup>();
    innerGroup->SetAlpha(0.5f);
    Image* img = MakeImage(w, "Img", inner->transform(), {}, {10, 10});
    img->SetColor({1, 0, 0, 0.8f});

    // The image's own alpha times both groups: 0.8 * 0.5 * 0.5 = 0.2. The colour channels stay as
    // set.
    EXPECT_FLOAT_EQ(img->finalColor().a, 0.2f);
    EXPECT_FLOAT_EQ(img->finalColor().r, 1.0f);
    // Cuts off the outer group only; the inner group's own alpha still applies, giving 0.8 * 0.5.
    innerGroup->SetIgnoreParentGroups(true);
    EXPECT_FLOAT_EQ(img->finalColor().a, 0.4f);
    innerGroup->SetEnabled(false);  // a disabled group counts for nothing
    // The same number for another reason: with the inner group off, its ignore flag is off as
    // well, so the outer 0.5 applies again.
    EXPECT_FLOAT_EQ(img->finalColor().a, 0.4f);
    outer->SetAlpha(0.0f);
    // Invisible graphics leave the draw list.
    auto draws = BuildDrawList(w);
    EXPECT_TRUE(draws.empty());
    outer->SetAlpha(1.0f);
    draws = BuildDrawList(w);
    // An ASSERT, because the lines below index the first entry.
    ASSERT_EQ(draws.size(), 1u);
    EXPECT_FLOAT_EQ(draws[0].color.a, 0.8f);
    EXPECT_FLOAT_EQ(draws[0].screenRect.x, 395.0f);
    EXPECT_FLOAT_EQ(draws[0].screenRect.width, 10.0f);
}

TEST(GridLayoutGroupTest, PlacesActiveChildrenInRowsFromTheTopLeft) {
    World w;
    Canvas* canvas = MakeCanvas(w, "Canvas");
    canvas->Layout({800, 600});
    RectTransform* content = MakeRect(w, "Content", canvas->transform(), {}, {330, 400});
    content->SetAnchors({0, 1}, {0, 1});
    // With the pivot and anchors at the top left, the content's corner stays at the screen corner
    // and cell offsets can be read directly as screen distances.
    content->SetPivot({0, 1});
    content->SetAnchoredPosition({0, 0});  // top-left corner at the screen's top-left
    auto* grid = content->gameObject().AddComponent<GridLayoutGroup>();
    grid->SetCellSize({100, 50});
    grid->SetSpacing({10, 4});
    // The order is left, right, top, bottom, so the grid starts 5 in and 10 down.
    grid->SetPadding({5, 5, 10, 0});
    std::vector<RectTransform*> cells;
    for (int i = 0; i < 5; ++i) cells.push_back(MakeRect(w, "Cell" + std::to_string(i), content->transform(), {}, {1, 1}));
    cells[1]->gameObject().SetActive(false);  // inactive children take no cell
    // The cells were added after the first pass, so a second one is needed to place them.
    canvas->Layout({800, 600});

    // (330 - 10 + 10) / 110 = 3 columns.
    EXPECT_EQ(grid->columnCount(), 3);
    EXPECT_EQ(grid->rowCount(), 2);
    struct Expect {
        int cell;
        float x, top;
    };
    // The inactive cell 1 leaves no gap: cell 2 takes the second slot at 5 + 110 = 115. Cell 4 is
    // the fourth active child and opens row two at 10 + 50 + 4 = 64.
    const Expect expected[] = {{0, 5, 10}, {2, 115, 10}, {3, 225, 10}, {4, 5, 64}};
    for (const Expect& e : expected) {
        SCOPED_TRACE(e.cell);
        Rect s = ScreenRect(*cells[static_cast<std::size_t>(e.cell)]);
        EXPECT_FLOAT_EQ(s.x, e.x);
        // Grid offsets grow downward from the top while screen y grows upward, hence the
        // subtraction from 600.
        EXPECT_FLOAT_EQ(s.yMax(), 600.0f - e.top);
        EXPECT_FLOAT_EQ(s.width, 100.0f);
        EXPECT_FLOAT_EQ(s.height, 50.0f);
    }
    Vector2 need = grid->requiredSize();
    EXPECT_FLOAT_EQ(need.x, 5 + 300 + 20 + 5);
    EXPECT_FLOAT_EQ(need.y, 10 + 100 + 4);

    // With one column the four active cells fill four rows, so cell 4 lies three steps of 50 + 4
    // below the padding.
    grid->SetConstraint(GridConstraint::FixedColumnCount, 1);
    grid->SetLayout();
    EXPECT_FLOAT_EQ(ScreenRect(*cells[4]).yMax(), 600.0f - (10 + 3 * 54));
}

class ScrollRectTest : public ::testing::Test {
protected:
    void SetUp() override {
        canvas = MakeCanvas(w, "Canvas");
        canvas->Layout({800, 600});
        view = MakeRect(w, "View", canvas->transform(), {}, {200, 100});
        scroll = view->gameObject().AddComponent<ScrollRect>();
        content = MakeRect(w, "Content", view->transform(), {}, {200, 500});
        content->SetAnchors({0, 1}, {1, 1});
        content->SetPivot({0.5f, 1});
        // The anchors now span the view's width, so the x delta must be 0; leaving 200 would make
        // the content 400 wide.
        content->SetSizeDelta({0, 500});
        content->SetAnchoredPosition({0, 0});
        scroll->SetContent(content);
        scroll->SetHorizontal(false);
        // Subscribes last, so moves made during the setup are not recorded.
        sub = scroll->onValueChanged().Subscribe([this](Vector2 p) { reported.push_back(p); });
    }
    World w;
    Canvas* canvas = nullptr;
    RectTransform* view = nullptr;
    RectTransform* content = nullptr;
    ScrollRect* scroll = nullptr;
    std::vector<Vector2> reported;
    // Declared after the vector its callback fills, so it is destroyed first.
    rx::Subscription sub;
};

TEST_F(ScrollRectTest, NormalisedPositionTracksTheContentAndReportsChanges) {
    // Content top at the view's top: scrolled to the top (y = 1).
    EXPECT_FLOAT_EQ(scroll->normalizedPosition().y, 1.0f);
    EXPECT_FLOAT_EQ(scroll->normalizedPosition().x, 0.0f);  // no hidden width
    scroll->SetVerticalNormalizedPosition(0.0f);
    // Content of 500 in a view of 100 hides 400, and the offset is (1 - position) * 400: 0 gives
    // 400 and 0.25 gives 300.
    EXPECT_FLOAT_EQ(content->anchoredPosition().y, 400.0f);
    scroll->SetVerticalNormalizedPosition(0.25f);
    EXPECT_FLOAT_EQ(content->anchoredPosition().y, 300.0f);
    EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 0.25f);
    ASSERT_EQ(reported.size(), 2u);
    EXPECT_FLOAT_EQ(reported[0].y, 0.0f);
    EXPECT_FLOAT_EQ(reported[1].y, 0.25f);
    scroll->SetVerticalNormalizedPosition(0.25f);  // no move, no report
    EXPECT_EQ(reported.size(), 2u);
}

TEST_F(ScrollRectTest, DragMovesByPointerDeltaClampedAndInertiaStops) {
    PointerEventData e;
    scroll->OnBeginDrag(e);
    e.delta = {30, 120};  // horizontal is off
    scroll->OnDrag(e);
    EXPECT_FLOAT_EQ(content->anchoredPosition().x, 0.0f);
    EXPECT_FLOAT_EQ(content->anchoredPosition().y, 120.0f);
    // 1 - 120 / 400 = 0.7.
    EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 0.7f);
    e.delta = {0, 1000};  // past the end: clamped to the bottom
    scroll->OnDrag(e);
    EXPECT_FLOAT_EQ(content->anchoredPosition().y, 400.0f);
    EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 0.0f);
    scroll->OnEndDrag(e);

    // Goes back to the top so that inertia has room to move the content.
    scroll->SetVerticalNormalizedPosition(1.0f);
    scroll->SetVelocity({0, 600});
    w.Tick(1.0 / 60.0);  // Start, then inertia moves the content
    float moved = content->anchoredPosition().y;
    // Checks only the direction, so the test does not depend on how fast the velocity decays.
    EXPECT_GT(moved, 0.0f);
    scroll->StopMovement();
    w.RunFrames(3);
    EXPECT_FLOAT_EQ(content->anchoredPosition().y, moved);
}

}  // namespace
}  // namespace engine::ui
