// TableViewController<T>: a vertical list over `tableData` on a scroll view
// that keeps only the cells covering the visible window and, while scrolling,
// moves cells from one end to the other, re-filling them with the record of
// their new index. Cells are copies of `_cellBase` (kept inactive) under its
// parent, the scroll view's content; they live as long as the list and are
// re-used or deactivated, never destroyed. Content coordinates: y grows
// upward with the content's top at 0.
#pragma once

#include <algorithm>
#include <cstddef>
#include <list>
#include <vector>

#include "engine/assets/object_template.h"
#include "engine/core/object.h"
#include "engine/core/serialization.h"
#include "engine/math/vector.h"
#include "engine/ui/grid_layout_group.h"  // RectOffset
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "foundation/ui/table_view_cell.h"

// The cells in `_cells` stand in display order with consecutive dataIdx values, and the code at
// both ends relies on it: a new neighbour's index and position are worked out from the first or
// last cell. An index may lie outside the data; such a cell is inactive but keeps its place in the
// order.
template <class T>
class TableViewController : public engine::Component {
public:
    using Cell = TableViewCell<T>;

    struct VisibleRect {
        float x = 0.0f;
        float y = 0.0f;  // top edge; the window spans down to y - height
        float width = 0.0f;
        float height = 0.0f;
    };

    // Changing it moves nothing by itself: the content size and the cells follow with the next
    // UpdateContents, though a scroll in between already reads the new records.
    std::vector<T> tableData;

    void OnCreate() override {
        if (engine::GameObject* base = _cellBase.Get()) {
            // The template serves for copying and for measuring records, so it must not show up as
            // a row of its own.
            base->SetActive(false);
            _cellBaseComponent = engine::Ref<Cell>(base->template GetComponent<Cell>());
        }
        _rectTransform = engine::Ref<engine::ui::RectTransform>(GetComponent<engine::ui::RectTransform>());
        _scrollRect = engine::Ref<engine::ui::ScrollRect>(GetComponent<engine::ui::ScrollRect>());
        if (engine::ui::ScrollRect* scroll = _scrollRect.Get()) {
            _prevScrollPos = scroll->normalizedPosition();
            // The callback holds a bare `this`, so the subscription is handed to the component's
            // own disposables.
            scroll->onValueChanged()
                .Subscribe([this](engine::Vector2 p) { OnScrollPosChanged(p); })
                .AddTo(disposables());
        }
    }

    // The owner calls it after filling `tableData`.
    void UpdateContents() {
        // The size and the window come first, since the choice of cells below depends on the
        // window.
        UpdateContentSize();
        UpdateVisibleRect();
        if (!_cells.empty()) {
            // Existing cells keep their range: the first is refilled with the index it had and the
            // rest follow below it, as record heights may have changed. Cells now past the end of
            // the data are deactivated by UpdateCellForIndex.
            int index = FirstCell()->dataIdx;
            Cell* prev = nullptr;
            for (auto& ref : _cells) {
                Cell* cell = ref.Get();
                if (cell == nullptr) continue;
                UpdateCellForIndex(*cell, index++);
                if (prev != nullptr) cell->SetTop(Below(*prev));
                prev = cell;
            }
        } else {
            // Walks down the records from the top padding to the first one that touches the
            // window; FillVisibleRectWithCells adds those after it. With 100-high records, a top
            // padding of 10 and a window from 0 to -250, record 0 spans -10 to -110 and gets the
            // first cell.
            float a = -_padding.top;
            for (int i = 0; i < count(); ++i) {
                const float h = CellHeightAtIndex(i);
                // A record taller than the window that spans both its edges also gets the cell.
                if (a >= _visibleRect.y - _visibleRect.height && a - h <= _visibleRect.y) {
                    if (Cell* cell = CreateCellForIndex(i)) cell->SetTop({0.0f, a});
                    break;
                }
                a -= h + _spacingHeight;
            }
        }
        FillVisibleRectWithCells();
    }

    // Recycles cells that have left the window. With 100-high records, spacing 4 and a window of
    // -208 to -458, the cell of record 0 (bottom -110) lies above it and moves below record 3 as
    // record 4, with its top at -426; record 1 (bottom -214) still touches the window and stays.
    void OnScrollPosChanged(engine::Vector2 scrollPos) {
        UpdateVisibleRect();
        // The first cells come from UpdateContents; until then just the position is remembered.
        if (_cells.empty()) {
            _prevScrollPos = scrollPos;
            return;
        }
        // Every pass moves one cell by at least the spacing; the guard stops a
        // list of zero-height cells without spacing.
        const int guard = count() + static_cast<int>(_cells.size()) + 1;
        // The normalised position is 1 at the top of the content and falls towards its end, so a
        // smaller y means scrolling down.
        if (scrollPos.y < _prevScrollPos.y) {
            for (int n = 0; n < guard && LastCell() != nullptr && FirstCell()->bottom().y > _visibleRect.y; ++n) {
                Cell* first = FirstCell();
                Cell* last = LastCell();
                // Measured before the refill: when the list has a single cell, `first` and `last`
                // are the same, and refilling it could change the edge being measured.
                const engine::Vector2 at = Below(*last);
                UpdateCellForIndex(*first, last->dataIdx + 1);
                first->SetTop(at);
                // Splicing relinks the list node, so no cell is copied or created.
                _cells.splice(_cells.end(), _cells, _cells.begin());
            }
            // Moving cells may not be enough, since a window between two rows touches one record
            // more than a window aligned with them. From -104 to -354 it reaches a fourth 100-high
            // record at -322.
            FillVisibleRectWithCells();
        } else {
            for (int n = 0; n < guard && LastCell()->top().y < _visibleRect.y - _visibleRect.height; ++n) {
                Cell* first = FirstCell();
                Cell* last = LastCell();
                const engine::Vector2 top = first->top();
                UpdateCellForIndex(*last, first->dataIdx - 1);
                // The moved cell's bottom goes one spacing above the old first top: with a top at
                // -322 and spacing 4 the bottom is at -318.
                last->SetBottom({top.x, top.y + _spacingHeight});
                _cells.splice(_cells.begin(), _cells, std::prev(_cells.end()));
            }
        }
        _prevScrollPos = scrollPos;
    }

    // Asks the inactive template, not the cell that will show the record, so CellHeight has to
    // work from the record alone. Without a template or outside the data the height is 0.
    float CellHeightAtIndex(int index) {
        Cell* base = _cellBaseComponent.Get();
        if (base == nullptr || index < 0 || index >= count()) return 0.0f;
        return base->CellHeight(tableData[static_cast<std::size_t>(index)]);
    }

    void UpdateCellForIndex(Cell& cell, int index) {
        // Stored even when it is outside the data, because the neighbours count on from it: after
        // a cell with index -1 the next one is 0.
        cell.dataIdx = index;
        if (index < 0 || index >= count()) {
            // The cell keeps its last height and is still positioned by the caller, so the edges
            // used for its neighbours stay defined.
            cell.gameObject().SetActive(false);
            return;
        }
        cell.gameObject().SetActive(true);
        cell.UpdateContent(tableData[static_cast<std::size_t>(index)]);
        cell.SetHeight(CellHeightAtIndex(index));
    }

    // Appends at the end of `_cells`, so `index` must follow the last cell's unless the list is
    // empty. The caller sets the position.
    Cell* CreateCellForIndex(int index) {
        engine::GameObject* base = _cellBase.Get();
        if (base == nullptr) return nullptr;
        engine::GameObject* copy = engine::Instantiate(*base, base->transform().parent(), false);
        if (copy == nullptr) return nullptr;
        // The copy comes from an inactive template, whose OnCreate may not have run. It has to be
        // active before it is filled, as SetHeight and SetTop do nothing until OnCreate has found
        // the RectTransform.
        copy->SetActive(true);
        Cell* cell = copy->template GetComponent<Cell>();
        if (cell == nullptr) return nullptr;
        _cells.push_back(engine::Ref<Cell>(cell));
        UpdateCellForIndex(*cell, index);
        return cell;
    }

    void UpdateContentSize() {
        engine::ui::RectTransform* content = contentRect();
        if (content == nullptr) return;
        // Three 100-high records with paddings 10 and 20 and spacing 4 give 10 + 300 + 8 + 20 =
        // 338; an empty list gives its paddings, 30.
        float h = _padding.top + _padding.bottom;
        for (int i = 0; i < count(); ++i) h += CellHeightAtIndex(i);
        if (count() > 1) h += _spacingHeight * static_cast<float>(count() - 1);
        content->SetSizeDelta({content->sizeDelta().x, h});
    }

    void UpdateVisibleRect() {
        engine::ui::RectTransform* content = contentRect();
        engine::ui::RectTransform* own = _rectTransform.Get();
        const engine::Vector2 c = content != nullptr ? content->anchoredPosition() : engine::Vector2{};
        const engine::Vector2 size =
            own != nullptr ? engine::Vector2{own->rect().width, own->rect().height} : engine::Vector2{};
        _visibleRect.x = c.x + _visibleRectPadding.left;
        // Content moved up by 104 puts the window's top at -104, in the content's own coordinates.
        // Positive paddings widen the window, so cells appear before they scroll into view.
        _visibleRect.y = _visibleRectPadding.top - c.y;
        _visibleRect.width = size.x + _visibleRectPadding.left + _visibleRectPadding.right;
        _visibleRect.height = size.y + _visibleRectPadding.top + _visibleRectPadding.bottom;
    }

    // Extends the list downwards only, from the last cell until the next top reaches the window's
    // lower edge or the data ends. It does nothing without a first cell to start from.
    void FillVisibleRectWithCells() {
        Cell* last = LastCell();
        if (last == nullptr) return;
        int index = last->dataIdx + 1;
        engine::Vector2 top = Below(*last);
        while (top.y > _visibleRect.y - _visibleRect.height && index < count()) {
            Cell* cell = CreateCellForIndex(index);
            if (cell == nullptr) return;
            cell->SetTop(top);
            top = Below(*cell);
            ++index;
        }
    }

    // The live cells in display order, top to bottom.
    std::vector<Cell*> cells() const {
        std::vector<Cell*> out;
        for (const auto& ref : _cells) {
            // Deactivated cells outside the data are included; destroyed ones are left out.
            if (Cell* c = ref.Get()) out.push_back(c);
        }
        return out;
    }
    const VisibleRect& visibleRect() const { return _visibleRect; }
    engine::ui::ScrollRect* scrollRect() const { return _scrollRect.Get(); }

    void Serialize(engine::Archive& ar) {
        ar("_paddingLeft", _padding.left);
        ar("_paddingRight", _padding.right);
        ar("_paddingTop", _padding.top);
        ar("_paddingBottom", _padding.bottom);
        ar("_spacingHeight", _spacingHeight);
        ar("_cellBase", _cellBase);
        ar("_visibleRectPaddingLeft", _visibleRectPadding.left);
        ar("_visibleRectPaddingRight", _visibleRectPadding.right);
        ar("_visibleRectPaddingTop", _visibleRectPadding.top);
        ar("_visibleRectPaddingBottom", _visibleRectPadding.bottom);
    }

    engine::ui::RectOffset _padding;
    float _spacingHeight = 4.0f;
    // Read for the measuring component in OnCreate, so it has to be set before then.
    engine::Ref<engine::GameObject> _cellBase;
    engine::ui::RectOffset _visibleRectPadding;

private:
    int count() const { return static_cast<int>(tableData.size()); }
    engine::ui::RectTransform* contentRect() const {
        const engine::ui::ScrollRect* scroll = _scrollRect.Get();
        return scroll != nullptr ? scroll->content() : nullptr;
    }
    Cell* FirstCell() const { return _cells.empty() ? nullptr : _cells.front().Get(); }
    Cell* LastCell() const { return _cells.empty() ? nullptr : _cells.back().Get(); }
    // Where the cell after `cell` puts its top.
    engine::Vector2 Below(Cell& cell) {
        const engine::Vector2 b = cell.bottom();
        return {b.x, b.y - _spacingHeight};
    }

    // Compared with the next reported position to tell the direction of a scroll.
    engine::Vector2 _prevScrollPos;
    VisibleRect _visibleRect;
    std::list<engine::Ref<Cell>> _cells;
    engine::Ref<Cell> _cellBaseComponent;
    engine::Ref<engine::ui::RectTransform> _rectTransform;
    engine::Ref<engine::ui::ScrollRect> _scrollRect;
};
