// GridLayoutGroup: places the active children of its rect in a grid of equal
// cells, rows from the top left, left to right.
#pragma once

#include "engine/core/object.h"
#include "engine/core/serialization.h"
#include "engine/math/vector.h"

namespace engine::ui {

struct RectOffset {
    float left = 0.0f;
    float right = 0.0f;
    float top = 0.0f;
    float bottom = 0.0f;
};

enum class GridConstraint { Flexible, FixedColumnCount, FixedRowCount };

class GridLayoutGroup : public Component {
public:
    Vector2 cellSize() const { return _cellSize; }
    void SetCellSize(Vector2 v) {
        _cellSize = v;
        MarkDirty();
    }
    Vector2 spacing() const { return _spacing; }
    void SetSpacing(Vector2 v) {
        _spacing = v;
        MarkDirty();
    }
    const RectOffset& padding() const { return _padding; }
    void SetPadding(RectOffset p) {
        _padding = p;
        MarkDirty();
    }
    GridConstraint constraint() const { return _constraint; }
    void SetConstraint(GridConstraint c, int count = 1) {
        _constraint = c;
        _constraintCount = count < 1 ? 1 : count;
        MarkDirty();
    }
    int constraintCount() const { return _constraintCount; }

    // Active children with a RectTransform, in sibling order.
    int activeChildCount() const;
    int columnCount() const;
    int rowCount() const;
    // Padding plus the cells and spacing the active children need.
    Vector2 requiredSize() const;
    // Cell i's pivot-free top-left corner relative to the rect's top-left corner
    // (y grows downward).
    Vector2 CellOffset(int index) const;

    // Sets each active child's anchors to the top left, its size to the cell
    // size, and its anchored position to its cell.
    void Serialize(Archive& ar) {
        ar("_cellSize", _cellSize);
        ar("_spacing", _spacing);
        ar("_paddingLeft", _padding.left);
        ar("_paddingRight", _padding.right);
        ar("_paddingTop", _padding.top);
        ar("_paddingBottom", _padding.bottom);
        ar("_constraint", _constraint);
        ar("_constraintCount", _constraintCount);
    }
    void SetLayout();
    void OnEnable() override { MarkDirty(); }

private:
    // The canvas above lays the grid out again in its next pass.
    void MarkDirty();

    Vector2 _cellSize{100.0f, 100.0f};
    Vector2 _spacing;
    RectOffset _padding;
    GridConstraint _constraint = GridConstraint::Flexible;
    int _constraintCount = 1;
};

}  // namespace engine::ui
