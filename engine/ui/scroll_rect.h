// ScrollRect: drags its content inside a viewport (its own rect unless one is
// set), with optional inertia, clamped to the content's bounds. The normalised
// position is 0 at the left/bottom and 1 at the right/top; the value-changed
// stream reports it whenever the content moves.
#pragma once

#include "engine/core/object.h"
#include "engine/core/serialization.h"
#include "engine/math/vector.h"
#include "engine/rx/observable.h"
#include "engine/rx/subject.h"
#include "engine/ui/pointer_events.h"

namespace engine::ui {

class RectTransform;

enum class MovementType { Unrestricted, Clamped };

class ScrollRect : public Component,
                   public IPointerDownHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler {
public:
    // The content must be a child of the viewport.
    RectTransform* content() const { return _content.Get(); }
    void SetContent(RectTransform* c) { _content = Ref<RectTransform>(c); }
    RectTransform* viewport() const;
    void SetViewport(RectTransform* v) { _viewport = Ref<RectTransform>(v); }
    bool horizontal() const { return _horizontal; }
    void SetHorizontal(bool v) { _horizontal = v; }
    bool vertical() const { return _vertical; }
    void SetVertical(bool v) { _vertical = v; }
    MovementType movementType() const { return _movementType; }
    void SetMovementType(MovementType m) { _movementType = m; }
    bool inertia() const { return _inertia; }
    void SetInertia(bool v) { _inertia = v; }
    // Fraction of velocity left after one second.
    float decelerationRate() const { return _decelerationRate; }
    void SetDecelerationRate(float r) { _decelerationRate = r; }
    Vector2 velocity() const { return _velocity; }
    void SetVelocity(Vector2 v) { _velocity = v; }
    bool isDragging() const { return _dragging; }

    Vector2 normalizedPosition() const;
    float horizontalNormalizedPosition() const { return normalizedPosition().x; }
    float verticalNormalizedPosition() const { return normalizedPosition().y; }
    void SetNormalizedPosition(Vector2 p);
    void SetHorizontalNormalizedPosition(float v);
    void SetVerticalNormalizedPosition(float v);
    rx::Observable<Vector2> onValueChanged() const { return _onValueChanged.AsObservable(); }
    // Stops inertia.
    void StopMovement() { _velocity = Vector2::zero(); }

    void OnPointerDown(const PointerEventData& e) override;
    void OnBeginDrag(const PointerEventData& e) override;
    void OnDrag(const PointerEventData& e) override;
    void OnEndDrag(const PointerEventData& e) override;
    void Serialize(Archive& ar) {
        ar("_content", _content);
        ar("_viewport", _viewport);
        ar("_horizontal", _horizontal);
        ar("_vertical", _vertical);
        ar("_movementType", _movementType);
        ar("_inertia", _inertia);
        ar("_decelerationRate", _decelerationRate);
    }
    void LateUpdate() override;
    void Start() override;

private:
    struct Bounds2 {
        Vector2 min, max;
    };
    Bounds2 ContentBounds() const;  // in viewport space
    Bounds2 ViewBounds() const;
    void SetAxis(int axis, float value);
    // Moves the content by a viewport-space offset (clamped when so set), then reports.
    void MoveContent(Vector2 offset);
    void ReportIfChanged();
    float CanvasScale() const;

    Ref<RectTransform> _content;
    Ref<RectTransform> _viewport;
    bool _horizontal = true;
    bool _vertical = true;
    MovementType _movementType = MovementType::Clamped;
    bool _inertia = true;
    float _decelerationRate = 0.135f;
    Vector2 _velocity;
    bool _dragging = false;
    Vector2 _lastReported{-1.0f, -1.0f};
    rx::Subject<Vector2> _onValueChanged;
};

}  // namespace engine::ui
