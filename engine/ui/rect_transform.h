// RectTransform: the UI rectangle of an object, beside its Transform. The rect is
// placed by anchors (fractions of the parent rect), a pivot (fraction of its own
// rect), an anchored position (pivot offset from the anchor reference point) and
// a size delta (size beyond the anchors' span). The Transform's local position is
// kept in step: setters re-apply this rect and the rects below it, and mark the
// canvas above dirty so its next layout pass (grids) runs.
#pragma once

#include <array>

#include "engine/core/object.h"
#include "engine/core/serialization.h"
#include "engine/math/rect.h"
#include "engine/math/vector.h"
#include "engine/ui/ui_camera.h"

namespace engine::ui {

class RectTransform : public Component {
public:
    Vector2 anchorMin() const { return _anchorMin; }
    Vector2 anchorMax() const { return _anchorMax; }
    Vector2 pivot() const { return _pivot; }
    Vector2 anchoredPosition() const { return _anchoredPosition; }
    Vector2 sizeDelta() const { return _sizeDelta; }
    void SetAnchorMin(Vector2 v);
    void SetAnchorMax(Vector2 v);
    void SetAnchors(Vector2 min, Vector2 max);
    void SetPivot(Vector2 v);
    void SetAnchoredPosition(Vector2 v);
    void SetSizeDelta(Vector2 v);
    // Stretches over the whole parent: anchors (0,0)-(1,1), no size delta, no offset.
    void Stretch();

    // The rect in local space, relative to the pivot.
    Rect rect() const;
    // The RectTransform of the parent object, if any.
    RectTransform* parentRect() const;
    // Corners in local space: bottom left, top left, top right, bottom right.
    std::array<Vector3, 4> GetLocalCorners() const;
    std::array<Vector3, 4> GetWorldCorners() const;

    // Recomputes the Transform's local position from the parent rect, then that of
    // every RectTransform below (the layout pass, for one subtree).
    void ApplyTree();
    void Apply();

    void Serialize(Archive& ar) {
        ar("_anchorMin", _anchorMin);
        ar("_anchorMax", _anchorMax);
        ar("_pivot", _pivot);
        ar("_anchoredPosition", _anchoredPosition);
        ar("_sizeDelta", _sizeDelta);
    }
    void OnCreate() override { ApplyTree(); }
    // An object joining or leaving the tree changes its canvas's layout and order.
    void OnEnable() override;
    void OnDisable() override;

private:
    // Re-applies this rect (and the rects below for `tree`) and marks its canvas dirty.
    void Changed(bool tree);

    Vector2 _anchorMin{0.5f, 0.5f};
    Vector2 _anchorMax{0.5f, 0.5f};
    Vector2 _pivot{0.5f, 0.5f};
    Vector2 _anchoredPosition;
    Vector2 _sizeDelta{100.0f, 100.0f};
};

// Screen/world/rect conversions. A null camera means screen space overlay: world
// x, y are pixels.
class RectTransformUtility {
public:
    static Vector2 WorldToScreenPoint(const ICamera* camera, Vector3 world);
    // The point on the rect's plane under the screen point; false when the ray
    // misses the plane.
    static bool ScreenPointToWorldPointInRectangle(const RectTransform& rect, Vector2 screen,
                                                   const ICamera* camera, Vector3& world);
    static bool ScreenPointToLocalPointInRectangle(const RectTransform& rect, Vector2 screen,
                                                   const ICamera* camera, Vector2& local);
    // Min edges included, max edges excluded.
    static bool RectangleContainsScreenPoint(const RectTransform& rect, Vector2 screen,
                                             const ICamera* camera);
};

}  // namespace engine::ui
