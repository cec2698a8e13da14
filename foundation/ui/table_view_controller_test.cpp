#include "foundation/ui/table_view_controller.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/assets/engine_components.h"
#include "engine/core/component_registry.h"
#include "engine/core/world.h"

namespace {

struct Record {
    float height = 100.0f;
};

class RecordCell : public TableViewCell<Record> {
public:
    void UpdateContent(const Record&) override { ++updates; }
    float CellHeight(const Record& r) override { return r.height; }
    int updates = 0;
};

class RecordList : public TableViewController<Record> {};

// A 300 × 250 list view whose content's top is at its own top; cells hang from
// the content's top edge.
class TableViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto& registry = engine::ComponentRegistry::Main();
        engine::RegisterEngineComponents(registry);
        registry.Register<RecordCell>("TableViewTest.RecordCell");

        engine::GameObject* view = world.CreateGameObject("List");
        view->SetActive(false);
        auto* rect = view->AddComponent<engine::ui::RectTransform>();
        rect->SetSizeDelta({300.0f, 250.0f});
        engine::GameObject* contentObject = world.CreateGameObject("Content", &view->transform());
        content = contentObject->AddComponent<engine::ui::RectTransform>();
        content->SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
        content->SetPivot({0.5f, 1.0f});
        content->SetSizeDelta({0.0f, 0.0f});
        engine::GameObject* base = world.CreateGameObject("Cell", &contentObject->transform());
        auto* cellRect = base->AddComponent<engine::ui::RectTransform>();
        cellRect->SetAnchors({0.5f, 1.0f}, {0.5f, 1.0f});
        cellRect->SetPivot({0.5f, 1.0f});
        cellRect->SetSizeDelta({300.0f, 50.0f});
        base->AddComponent<RecordCell>();
        auto* scroll = view->AddComponent<engine::ui::ScrollRect>();
        scroll->SetContent(content);
        scroll->SetHorizontal(false);
        scroll->SetMovementType(engine::ui::MovementType::Unrestricted);
        list = view->AddComponent<RecordList>();
        list->_cellBase = engine::Ref<engine::GameObject>(base);
        list->_padding.top = 10.0f;
        list->_padding.bottom = 20.0f;
        view->SetActive(true);
    }
    std::vector<float> Tops() const {
        std::vector<float> tops;
        for (auto* c : list->cells()) tops.push_back(c->top().y);
        return tops;
    }
    std::vector<int> Indexes() const {
        std::vector<int> out;
        for (auto* c : list->cells()) out.push_back(c->gameObject().activeSelf() ? c->dataIdx : -1);
        return out;
    }
    // Scrolls the content to `y` (its top above the view's top) as a drag would.
    void ScrollTo(float y, float normalisedY) {
        content->SetAnchoredPosition({0.0f, y});
        list->OnScrollPosChanged({0.0f, normalisedY});
    }

    engine::World world;
    engine::ui::RectTransform* content = nullptr;
    RecordList* list = nullptr;
};

TEST_F(TableViewTest, CellsAreLaidOutFromThePaddingWithSpacing) {
    list->tableData = {{100.0f}, {100.0f}, {100.0f}};
    list->UpdateContents();
    EXPECT_EQ(Tops(), (std::vector<float>{-10.0f, -114.0f, -218.0f}));
    EXPECT_EQ(content->sizeDelta().y, 10.0f + 300.0f + 8.0f + 20.0f);
    for (auto* c : list->cells()) EXPECT_EQ(c->height(), 100.0f);
    EXPECT_FALSE(list->_cellBase.Get()->activeSelf()) << "the template stays inactive";
}

TEST_F(TableViewTest, AnEmptyListIsOnlyItsPaddings) {
    list->UpdateContents();
    EXPECT_TRUE(list->cells().empty());
    EXPECT_EQ(content->sizeDelta().y, 30.0f);
}

TEST_F(TableViewTest, ARecordTallerThanTheWindowGetsACell) {
    list->tableData = {{1000.0f}, {100.0f}};
    ScrollTo(300.0f, 0.5f);  // the window lies inside the first record
    list->UpdateContents();
    EXPECT_EQ(Indexes(), (std::vector<int>{0}));
}

TEST_F(TableViewTest, ScrollingToTheEndReusesCellsAndDeactivatesThosePastTheData) {
    list->tableData = std::vector<Record>(6, Record{100.0f});
    list->UpdateContents();
    ScrollTo(0.0f, 1.0f);  // the scroll view reports its start
    EXPECT_EQ(Indexes(), (std::vector<int>{0, 1, 2}));

    // One record down, the window touches four records: a fourth cell is made.
    ScrollTo(104.0f, 0.9f);
    EXPECT_EQ(Indexes(), (std::vector<int>{0, 1, 2, 3}));
    const std::vector<TableViewCell<Record>*> made = list->cells();

    // On to the end: the top cells move below the last, the one past the data deactivated.
    ScrollTo(208.0f, 0.6f);
    ScrollTo(312.0f, 0.3f);
    ScrollTo(640.0f - 250.0f, 0.0f);
    EXPECT_EQ(Indexes(), (std::vector<int>{3, 4, 5, -1}));
    EXPECT_EQ(Tops(), (std::vector<float>{-322.0f, -426.0f, -530.0f, -634.0f}));
    std::vector<TableViewCell<Record>*> now = list->cells();
    std::sort(now.begin(), now.end());
    std::vector<TableViewCell<Record>*> before = made;
    std::sort(before.begin(), before.end());
    EXPECT_EQ(now, before) << "the same cells, re-used";
    EXPECT_TRUE(std::any_of(now.begin(), now.end(),
                            [](TableViewCell<Record>* c) { return static_cast<RecordCell*>(c)->updates > 1; }));

    // Back up: cells move from the end to the front with the earlier records;
    // the one before the first record is deactivated.
    ScrollTo(0.0f, 1.0f);
    EXPECT_EQ(Indexes(), (std::vector<int>{-1, 0, 1, 2}));
    EXPECT_EQ(Tops()[1], -10.0f);
    EXPECT_EQ(list->cells().size(), 4u);
}

}  // namespace
