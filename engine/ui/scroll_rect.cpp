/*
 * Moves the content by drags, by leftover velocity and by the normalised position setters, all of
 * which end in MoveContent, where clamping and reporting happen. Bounds are measured afresh in
 * viewport space for each step, so resized rects need no notice. OnDrag leaves a velocity behind,
 * and LateUpdate lets it fade once the drag has ended; a press or a new drag clears it. Start
 * records the resting position so that it is not reported as a change.
 */
#include "engine/ui/scroll_rect.h"

#include <cmath>

#include "engine/core/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"

namespace engine::ui {

RectTransform* ScrollRect::viewport() const {
    if (RectTransform* v = _viewport.Get()) return v;
    return gameObject().GetComponent<RectTransform>();
}

ScrollRect::Bounds2 ScrollRect::ViewBounds() const {
    RectTransform* v = viewport();
    if (v == nullptr) return {};
    Rect r = v->rect();
    return {r.min(), r.max()};
}

ScrollRect::Bounds2 ScrollRect::ContentBounds() const {
    RectTransform* c = _content.Get();
    RectTransform* v = viewport();
    if (c == nullptr || v == nullptr) return {};
    // Starts inside out, so the first corner sets both ends. Taking all four corners gives an
    // upright box even when the content is rotated against the viewport.
    Bounds2 b{{INFINITY, INFINITY}, {-INFINITY, -INFINITY}};
    for (Vector3 w : c->GetWorldCorners()) {
        Vector2 p = v->transform().InverseTransformPoint(w).xy();
        b.min = Vector2::Min(b.min, p);
        b.max = Vector2::Max(b.max, p);
    }
    return b;
}

Vector2 ScrollRect::normalizedPosition() const {
    if (_content.Get() == nullptr) return {};
    Bounds2 c = ContentBounds();
    Bounds2 v = ViewBounds();
    Vector2 out;
    for (int axis = 0; axis < 2; ++axis) {
        float cmin = axis == 0 ? c.min.x : c.min.y;
        float cmax = axis == 0 ? c.max.x : c.max.y;
        float vmin = axis == 0 ? v.min.x : v.min.y;
        float vmax = axis == 0 ? v.max.x : v.max.y;
        float hidden = (cmax - cmin) - (vmax - vmin);
        // The share of the hidden length that lies before the view. With a view from 0 to 100 and
        // content from -150 to 150, 200 is hidden and the value is 150 / 200 = 0.75. Content that
        // fits gives 0, which also avoids dividing by zero.
        float value = hidden > 0.0001f ? (vmin - cmin) / hidden : 0.0f;
        (axis == 0 ? out.x : out.y) = value;
    }
    return out;
}

void ScrollRect::SetAxis(int axis, float value) {
    if (_content.Get() == nullptr) return;
    Bounds2 c = ContentBounds();
    Bounds2 v = ViewBounds();
    float cmin = axis == 0 ? c.min.x : c.min.y;
    float csize = axis == 0 ? c.max.x - c.min.x : c.max.y - c.min.y;
    float vmin = axis == 0 ? v.min.x : v.min.y;
    float vsize = axis == 0 ? v.max.x - v.min.x : v.max.y - v.min.y;
    float hidden = csize - vsize;
    // The inverse of normalizedPosition: a view starting at 0, 200 hidden and a value of 0.75 put
    // the content's lower edge at -150. The value is not limited here; in Clamped mode MoveContent
    // pulls an excess back.
    float target = vmin - value * (hidden > 0.0f ? hidden : 0.0f);
    Vector2 offset;
    (axis == 0 ? offset.x : offset.y) = target - cmin;
    MoveContent(offset);
}

// Two separate moves, so subscribers can get two reports, the first with only x changed.
void ScrollRect::SetNormalizedPosition(Vector2 p) {
    SetAxis(0, p.x);
    SetAxis(1, p.y);
}
void ScrollRect::SetHorizontalNormalizedPosition(float v) { SetAxis(0, v); }
void ScrollRect::SetVerticalNormalizedPosition(float v) { SetAxis(1, v); }

void ScrollRect::MoveContent(Vector2 offset) {
    RectTransform* c = _content.Get();
    if (c == nullptr) return;
    // The offset can be added as it is because the content is a child of the viewport and shares
    // its axes and units.
    c->SetAnchoredPosition(c->anchoredPosition() + offset);
    if (_movementType == MovementType::Clamped) {
        // Measured after the move, so the correction starts from where the content now stands.
        Bounds2 cb = ContentBounds();
        Bounds2 vb = ViewBounds();
        Vector2 fix;
        for (int axis = 0; axis < 2; ++axis) {
            float cmin = axis == 0 ? cb.min.x : cb.min.y;
            float cmax = axis == 0 ? cb.max.x : cb.max.y;
            float vmin = axis == 0 ? vb.min.x : vb.min.y;
            float vmax = axis == 0 ? vb.max.x : vb.max.y;
            float d = 0.0f;
            if (cmax - cmin <= vmax - vmin) {
                // Smaller than the view: keep its anchoring edge (left / top) in view.
                d = axis == 0 ? vmin - cmin : vmax - cmax;
            } else if (cmin > vmin) {
                // A gap has opened at the low edge: content starting at 5 in a view starting at 0
                // is moved by -5.
                d = vmin - cmin;
            } else if (cmax < vmax) {
                d = vmax - cmax;
            }
            (axis == 0 ? fix.x : fix.y) = d;
        }
        if (fix.x != 0.0f || fix.y != 0.0f) {
            c->SetAnchoredPosition(c->anchoredPosition() + fix);
            // Only the corrected axis loses its speed; the other one glides on.
            if (fix.x != 0.0f) _velocity.x = 0.0f;
            if (fix.y != 0.0f) _velocity.y = 0.0f;
        }
    }
    ReportIfChanged();
}

void ScrollRect::ReportIfChanged() {
    Vector2 p = normalizedPosition();
    if (p == _lastReported) return;
    // Stored before the stream fires, so a subscriber that moves the content again is compared
    // with this position and not the older one.
    _lastReported = p;
    _onValueChanged.OnNext(p);
}

float ScrollRect::CanvasScale() const {
    const Canvas* canvas = gameObject().GetComponentInParent<Canvas>();
    float s = canvas != nullptr ? canvas->scaleFactor() : 1.0f;
    return s > 0.0f ? s : 1.0f;
}

void ScrollRect::Start() { _lastReported = normalizedPosition(); }

void ScrollRect::OnPointerDown(const PointerEventData&) { StopMovement(); }

void ScrollRect::OnBeginDrag(const PointerEventData&) {
    _dragging = true;
    StopMovement();
}

void ScrollRect::OnDrag(const PointerEventData& e) {
    if (!isActiveAndEnabled()) return;
    // Pointer movement is in pixels, content offsets in canvas units: 30 pixels at a scale of 1.5
    // move the content by 20.
    Vector2 d = e.delta / CanvasScale();
    if (!_horizontal) d.x = 0.0f;
    if (!_vertical) d.y = 0.0f;
    float dt = world().clock().unscaledDeltaTime();
    // Set before MoveContent, which may zero it at an edge. A frame without elapsed time keeps the
    // earlier velocity.
    if (dt > 0.0f) _velocity = d / dt;
    MoveContent(d);
}

void ScrollRect::OnEndDrag(const PointerEventData&) { _dragging = false; }

void ScrollRect::LateUpdate() {
    if (_dragging) return;
    if (!_inertia) {
        _velocity = Vector2::zero();
        return;
    }
    if (_velocity.x == 0.0f && _velocity.y == 0.0f) return;
    float dt = world().clock().unscaledDeltaTime();
    // The rate is per second, so raising it to dt makes the decay independent of the frame rate:
    // at 0.135, two steps of half a second keep about 0.367 each, together 0.135.
    float keep = std::pow(_decelerationRate, dt);
    _velocity *= keep;
    // Decay alone would only creep towards zero; below one unit per second the axis stops.
    if (std::fabs(_velocity.x) < 1.0f) _velocity.x = 0.0f;
    if (std::fabs(_velocity.y) < 1.0f) _velocity.y = 0.0f;
    MoveContent(_velocity * dt);
}

}  // namespace engine::ui
