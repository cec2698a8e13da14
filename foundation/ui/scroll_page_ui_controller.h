// ScrollPageUIController: turns a horizontal scroll view over a grid of equal
// pages into a pager that snaps to whole pages after a drag; a flick (the
// pointer's last movement at least _FLICK_THRESHOLD_DELTA pixels) moves one
// page. It sits on the scroll view's object before the ScrollRect and hands
// the pointer events on to it (an event goes to the first handler of an
// object), then does its own part.
#pragma once

#include "engine/anim/animation_curve.h"
#include "engine/core/object.h"
#include "engine/core/serialization.h"
#include "engine/math/vector.h"
#include "engine/ui/grid_layout_group.h"
#include "engine/ui/pointer_events.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"

class ScrollPageUIController : public engine::Component,
                               public engine::ui::IPointerDownHandler,
                               public engine::ui::IBeginDragHandler,
                               public engine::ui::IDragHandler,
                               public engine::ui::IEndDragHandler {
public:
    static constexpr float _FLICK_THRESHOLD_DELTA = 4.0f;

    void Start() override;
    void LateUpdate() override;

    void SetPage(int pageIndex);

    void OnPointerDown(const engine::ui::PointerEventData& e) override;
    void OnBeginDrag(const engine::ui::PointerEventData& e) override;
    void OnDrag(const engine::ui::PointerEventData& e) override;
    void OnEndDrag(const engine::ui::PointerEventData& e) override;

    int pageIndex() const { return _prevPageIndex; }
    bool isAnimationBusy() const { return _isAnimationBusy; }
    engine::Vector2 toPosition() const { return _toPosition; }
    int pageCount() const;

    void Serialize(engine::Archive& ar) {
        ar("_autoAdjustGridLayout", _autoAdjustGridLayout);
        ar("_snapDuration", _snapDuration);
    }

    bool _autoAdjustGridLayout = true;
    // Seconds of the snap to a page.
    float _snapDuration = 0.3f;

private:
    bool Ready();
    float PageWidth() const;
    void StartSnap(int page);

    int _prevPageIndex = 0;
    bool _isAnimationBusy = false;
    engine::Vector2 _toPosition;
    engine::Vector2 _fromPosition;
    engine::AnimationCurve _animationCurve;
    engine::Ref<engine::ui::ScrollRect> _scrollRect;
    engine::Ref<engine::ui::GridLayoutGroup> _pageGridLayout;
};
