/*
 * Computes UI rects from anchors, pivot and size delta, writes the matching local positions, and
 * converts screen points to world and rect space. Sizes are not cached: rect() climbs through the
 * parent rects at each call, while the position is stored in the Transform and must be applied
 * again after a change. Setters therefore store their values first and then call Changed. The hit
 * test builds on the local conversion, which builds on the ray and plane test.
 */
#include "engine/ui/rect_transform.h"

#include <cmath>

#include "engine/ui/canvas.h"
#include "engine/ui/grid_layout_group.h"

namespace engine::ui {

void RectTransform::SetAnchorMin(Vector2 v) {
    _anchorMin = v;
    Changed(true);
}
void RectTransform::SetAnchorMax(Vector2 v) {
    _anchorMax = v;
    Changed(true);
}
void RectTransform::SetAnchors(Vector2 min, Vector2 max) {
    _anchorMin = min;
    _anchorMax = max;
    Changed(true);
}
void RectTransform::SetPivot(Vector2 v) {
    _pivot = v;
    Changed(true);
}
void RectTransform::SetAnchoredPosition(Vector2 v) {
    _anchoredPosition = v;
    // An offset leaves the size alone, and children are placed from the size and pivot of this
    // rect, so their local positions stay valid.
    Changed(false);
}
void RectTransform::SetSizeDelta(Vector2 v) {
    _sizeDelta = v;
    Changed(true);
}
void RectTransform::Stretch() {
    _anchorMin = Vector2::zero();
    _anchorMax = Vector2::one();
    _sizeDelta = Vector2::zero();
    _anchoredPosition = Vector2::zero();
    Changed(true);
}

void RectTransform::Changed(bool tree) {
    if (tree) {
        ApplyTree();
        Canvas::MarkLayoutDirty(gameObject());  // grids here, below or above may place cells anew
        return;
    }
    // A new position moves only this rect, and Apply placed it: only a grid above
    // puts it somewhere else in the layout pass.
    Apply();
    Transform* p = transform().parent();
    if (p == nullptr) return;
    // Just the direct parent is asked, since a grid places its own children; a disabled grid
    // counts as none.
    const auto* grid = p->gameObject().GetComponent<GridLayoutGroup>();
    if (grid != nullptr && grid->isActiveAndEnabled()) Canvas::MarkLayoutDirty(gameObject());
}

void RectTransform::OnEnable() { Canvas::MarkOrderDirty(gameObject()); }
void RectTransform::OnDisable() { Canvas::MarkOrderDirty(gameObject()); }

// Looks one level up only. A plain Transform in between makes this rect a root, whose size is its
// size delta alone.
RectTransform* RectTransform::parentRect() const {
    Transform* p = transform().parent();
    return p != nullptr ? p->gameObject().GetComponent<RectTransform>() : nullptr;
}

// The size is the anchors' share of the parent plus the size delta. With a parent 400 wide,
// anchors 0.25 to 0.75 and a delta of 20, the width is 400 * 0.5 + 20 = 220; a pivot of 0.5 then
// puts the left edge at -110.
Rect RectTransform::rect() const {
    Vector2 size = _sizeDelta;
    if (RectTransform* p = parentRect()) {
        Vector2 ps = p->rect().size();
        size += Vector2::Scale(ps, _anchorMax - _anchorMin);
    }
    return {-_pivot.x * size.x, -_pivot.y * size.y, size.x, size.y};
}

std::array<Vector3, 4> RectTransform::GetLocalCorners() const {
    Rect r = rect();
    return {Vector3{r.xMin(), r.yMin(), 0.0f}, Vector3{r.xMin(), r.yMax(), 0.0f},
            Vector3{r.xMax(), r.yMax(), 0.0f}, Vector3{r.xMax(), r.yMin(), 0.0f}};
}

std::array<Vector3, 4> RectTransform::GetWorldCorners() const {
    auto c = GetLocalCorners();
    for (auto& p : c) p = transform().TransformPoint(p);
    return c;
}

void RectTransform::Apply() {
    RectTransform* p = parentRect();
    if (p == nullptr) return;  // a root rect keeps the position its owner gives it
    Rect pr = p->rect();
    // The reference point lies between the anchors at the pivot's fraction. For a parent 400 wide
    // with pivot 0.5, its left edge is -200; anchors 0.25 to 0.75 and an own pivot of 0 give the
    // fraction 0.25, so an offset of 10 yields x = -200 + 100 + 10 = -90.
    Vector2 anchor{_anchorMin.x + (_anchorMax.x - _anchorMin.x) * _pivot.x,
                   _anchorMin.y + (_anchorMax.y - _anchorMin.y) * _pivot.y};
    Vector2 pos = pr.position() + Vector2::Scale(pr.size(), anchor) + _anchoredPosition;
    Vector3 lp = transform().localPosition();
    // Depth is not part of the layout, so z is carried over.
    transform().SetLocalPosition({pos.x, pos.y, lp.z});
}

void RectTransform::ApplyTree() {
    Apply();
    Transform& t = transform();
    for (int i = 0; i < t.childCount(); ++i) {
        GameObject& child = t.GetChild(i)->gameObject();
        // The descent stops at a child without a RectTransform. Rects below such a child have no
        // parent rect, so they don't depend on this one.
        if (auto* rt = child.GetComponent<RectTransform>()) {
            rt->ApplyTree();
        }
    }
}

Vector2 RectTransformUtility::WorldToScreenPoint(const ICamera* camera, Vector3 world) {
    if (camera == nullptr) return world.xy();
    return camera->WorldToScreenPoint(world).xy();
}

bool RectTransformUtility::ScreenPointToWorldPointInRectangle(const RectTransform& rect,
                                                              Vector2 screen,
                                                              const ICamera* camera,
                                                              Vector3& world) {
    const Transform& t = rect.transform();
    Vector3 planePoint = t.position();
    Vector3 normal = t.rotation() * Vector3::forward();
    // Without a camera the ray runs straight along z and starts one unit before the rect's origin.
    // For an untilted rect this gives a distance of 1, which lands on the rect's own z.
    Ray ray = camera != nullptr ? camera->ScreenPointToRay(screen)
                                : Ray{{screen.x, screen.y, planePoint.z - 1.0f}, Vector3::forward()};
    float denom = Vector3::Dot(ray.direction, normal);
    // The ray runs almost parallel to the plane, and the division below would blow up.
    if (std::fabs(denom) < 1e-6f) return false;
    float dist = Vector3::Dot(planePoint - ray.origin, normal) / denom;
    // A hit behind the camera is no hit. In overlay the ray's start is arbitrary, and a tilted
    // rect can cross it at a negative distance, so that result is kept.
    if (camera != nullptr && dist < 0.0f) return false;
    world = ray.GetPoint(dist);
    return true;
}

bool RectTransformUtility::ScreenPointToLocalPointInRectangle(const RectTransform& rect,
                                                              Vector2 screen,
                                                              const ICamera* camera,
                                                              Vector2& local) {
    Vector3 world;
    if (!ScreenPointToWorldPointInRectangle(rect, screen, camera, world)) return false;
    local = rect.transform().InverseTransformPoint(world).xy();
    return true;
}

bool RectTransformUtility::RectangleContainsScreenPoint(const RectTransform& rect, Vector2 screen,
                                                        const ICamera* camera) {
    Vector2 local;
    if (!ScreenPointToLocalPointInRectangle(rect, screen, camera, local)) return false;
    // Both sides are in local space relative to the pivot, so rotation and scale are already
    // accounted for.
    return rect.rect().Contains(local);
}

}  // namespace engine::ui
