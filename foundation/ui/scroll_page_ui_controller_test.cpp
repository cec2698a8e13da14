/*
 * Runs a pager built from a JSON scene and checks where its content comes to rest. SetUp registers
 * the components, creates the scene and ticks one frame, so Start has run before a test begins.
 * The tests then call SetPage or the drag handlers directly and advance the world by hand at 60
 * frames a second, so a snap's progress is counted in frames. Page n rests with the content at x =
 * -550 × n.
 */
#include "foundation/ui/scroll_page_ui_controller.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <vector>

#include "engine/assets/engine_components.h"
#include "engine/assets/object_template.h"
#include "engine/core/component_registry.h"
#include "engine/core/world.h"
#include "foundation/ui/ui_framework_components.h"

namespace {

// The pager test scene (tests/ui/ScrollPageTest.json): a 600 × 400 view over
// five 500 × 300 pages; the grid's padding and spacing come out at 50, so one
// page is 550 wide.
class ScrollPageTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto& registry = engine::ComponentRegistry::Main();
        // Registration comes before the template is read and instantiated, so that the component
        // names in the scene can be resolved.
        engine::RegisterEngineComponents(registry);
        RegisterUiFrameworkComponents(registry);
        std::ifstream in(std::filesystem::path(POM_SOURCE_DIR) / "tests/ui/ScrollPageTest.json");
        const engine::Json json = engine::Json::parse(in);
        const engine::ObjectTemplate t = engine::ObjectTemplate::FromJson(json, "tests/ui/ScrollPageTest.json");
        engine::GameObject* root = engine::Instantiate(t);
        ASSERT_NE(root, nullptr);
        root->SetActive(true);
        pager = root->GetComponent<ScrollPageUIController>();
        scroll = root->GetComponent<engine::ui::ScrollRect>();
        ASSERT_NE(pager, nullptr);
        ASSERT_NE(scroll, nullptr);
        Tick();
    }
    void Tick(int frames = 1) {
        for (int i = 0; i < frames; ++i) world.Tick(1.0 / 60.0);
    }
    float contentX() const { return scroll->content()->anchoredPosition().x; }
    // Stands in for a whole drag: the content is put at x directly, without OnDrag. The delta is
    // set just before the end event because a flick is judged by the pointer's last movement, not
    // by the distance dragged.
    void DragTo(float x, float lastDeltaX) {
        engine::ui::PointerEventData e;
        pager->OnBeginDrag(e);
        scroll->content()->SetAnchoredPosition({x, scroll->content()->anchoredPosition().y});
        e.delta = {lastDeltaX, 0.0f};
        pager->OnEndDrag(e);
    }
    // Lets a snap finish.
    void Snap() { Tick(30); }

    engine::World world;
    ScrollPageUIController* pager = nullptr;
    engine::ui::ScrollRect* scroll = nullptr;
};

TEST_F(ScrollPageTest, GridIsCentredAndASnapTakesThreeTenthsOfASecond) {
    auto* grid = scroll->content()->gameObject().GetComponent<engine::ui::GridLayoutGroup>();
    EXPECT_EQ(grid->padding().left, 50.0f);
    EXPECT_EQ(grid->padding().top, 50.0f);
    EXPECT_EQ(grid->spacing().x, 50.0f);
    EXPECT_EQ(pager->pageCount(), 5);

    pager->SetPage(2);
    EXPECT_TRUE(pager->isAnimationBusy());
    Tick(9);  // 0.15 s
    EXPECT_LT(contentX(), 0.0f);
    EXPECT_GT(contentX(), -1100.0f);
    Tick(8);  // 0.283 s
    EXPECT_TRUE(pager->isAnimationBusy());
    Tick(2);  // past 0.3 s
    EXPECT_FALSE(pager->isAnimationBusy());
    // Compared exactly: the snap has to end on -2 × 550 itself, not merely close to it.
    EXPECT_EQ(contentX(), -1100.0f);
    pager->SetPage(2);
    EXPECT_FALSE(pager->isAnimationBusy()) << "the page already shown";
}

TEST_F(ScrollPageTest, DragEndSnapsToAPageAndAFlickMovesOne) {
    struct Case {
        int startPage;
        float dragBy;  // from the start page's position
        float lastDeltaX;
        int page;
        const char* what;
    };
    // Example: from page 1 (x = -550) a drag by -300 ends at -850, which is 1.55 pages, so page 2
    // is nearest. A drag by -100 from page 0 is 0.18 pages and needs the flick to reach page 1.
    const std::vector<Case> cases = {
        {0, -100.0f, -4.0f, 1, "within half a page, a flick left of exactly 4 moves on"},
        {1, 100.0f, 5.0f, 0, "a flick right shows the previous page"},
        {0, -100.0f, -3.9f, 0, "below 4 it snaps back"},
        {1, -300.0f, 0.0f, 2, "past half a page it goes on without a flick"},
        {4, -100.0f, -10.0f, 4, "a flick on the last of five pages stays there"},
        {0, 100.0f, 10.0f, 0, "a flick right on the first page stays there"},
    };
    for (const Case& c : cases) {
        pager->SetPage(c.startPage);
        Snap();
        ASSERT_EQ(contentX(), -550.0f * static_cast<float>(c.startPage)) << c.what;
        DragTo(contentX() + c.dragBy, c.lastDeltaX);
        // The target page is known as soon as the drag ends; the content gets there after the
        // snap.
        EXPECT_EQ(pager->pageIndex(), c.page) << c.what;
        Snap();
        EXPECT_EQ(contentX(), -550.0f * static_cast<float>(c.page)) << c.what;
    }
}

TEST_F(ScrollPageTest, ANewDragStopsASnap) {
    pager->SetPage(3);
    Tick(3);
    engine::ui::PointerEventData e;
    pager->OnBeginDrag(e);
    EXPECT_FALSE(pager->isAnimationBusy());
    // The content stays where the new drag caught it, between two pages, until that drag ends.
    const float x = contentX();
    Tick(30);
    EXPECT_EQ(contentX(), x);
}

}  // namespace
