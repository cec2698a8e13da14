/*
 * Places the active children of a grid in equal cells, row by row from the top left. Column and
 * row counts, the required size and cell offsets are worked out afresh from the current children
 * on each call, so nothing cached can go stale.
 */
#include "engine/ui/grid_layout_group.h"

#include <cmath>

#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"

namespace engine::ui {

namespace {
// Tests activeSelf, so an inactive parent does not empty the grid. Children without a
// RectTransform take no cell.
template <class F>
void ForEachActiveChild(const Transform& t, F&& fn) {
    for (int i = 0; i < t.childCount(); ++i) {
        GameObject& c = t.GetChild(i)->gameObject();
        if (!c.activeSelf()) continue;
        if (auto* rt = c.GetComponent<RectTransform>()) fn(*rt);
    }
}
}  // namespace

int GridLayoutGroup::activeChildCount() const {
    int n = 0;
    ForEachActiveChild(transform(), [&](RectTransform&) { ++n; });
    return n;
}

int GridLayoutGroup::columnCount() const {
    int n = activeChildCount();
    if (_constraint == GridConstraint::FixedColumnCount) return _constraintCount;
    if (_constraint == GridConstraint::FixedRowCount) {
        // Rounds up: 7 children in 3 rows need (7 + 2) / 3 = 3 columns.
        return n == 0 ? 1 : (n + _constraintCount - 1) / _constraintCount;
    }
    const auto* rt = gameObject().GetComponent<RectTransform>();
    float width = rt != nullptr ? rt->rect().width : 0.0f;
    float step = _cellSize.x + _spacing.x;
    int cols = 1;
    if (step > 0.0f) {
        // The last column needs no spacing after it, so one spacing is added to the width: 320
        // wide with cells of 100 and spacing 10 gives 330 / 110 = 3. The small extra keeps
        // rounding from losing an exact fit.
        cols = static_cast<int>(std::floor((width - _padding.left - _padding.right + _spacing.x + 0.001f) / step));
    }
    return cols < 1 ? 1 : cols;
}

int GridLayoutGroup::rowCount() const {
    int n = activeChildCount();
    if (n == 0) return 0;
    int cols = columnCount();
    return (n + cols - 1) / cols;
}

Vector2 GridLayoutGroup::requiredSize() const {
    int n = activeChildCount();
    int cols = n == 0 ? 0 : (columnCount() < n ? columnCount() : n);
    int rows = rowCount();
    float w = _padding.left + _padding.right;
    float h = _padding.top + _padding.bottom;
    if (cols > 0) w += cols * _cellSize.x + (cols - 1) * _spacing.x;
    if (rows > 0) h += rows * _cellSize.y + (rows - 1) * _spacing.y;
    return {w, h};
}

Vector2 GridLayoutGroup::CellOffset(int index) const {
    int cols = columnCount();
    int col = index % cols;
    int row = index / cols;
    return {_padding.left + col * (_cellSize.x + _spacing.x),
            _padding.top + row * (_cellSize.y + _spacing.y)};
}

void GridLayoutGroup::MarkDirty() {
    if (isActiveAndEnabled()) Canvas::MarkLayoutDirty(gameObject());
}

void GridLayoutGroup::SetLayout() {
    int i = 0;
    ForEachActiveChild(transform(), [&](RectTransform& child) {
        Vector2 off = CellOffset(i++);
        Vector2 pv = child.pivot();
        child.SetAnchors({0.0f, 1.0f}, {0.0f, 1.0f});
        child.SetSizeDelta(_cellSize);
        // Y points up, so offsets down from the top are negative. Offset (110, 60), cell 100x50
        // and a centred pivot give (160, -85).
        child.SetAnchoredPosition({off.x + _cellSize.x * pv.x, -off.y - _cellSize.y * (1.0f - pv.y)});
    });
}

}  // namespace engine::ui
