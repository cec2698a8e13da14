// A horizontal scroll view that snaps to whole pages: a drag that ends within
// half a page still turns one page when its last movement was a flick.
#pragma once

#include "engine/anim/animation_curve.h"
#include "engine/assets/curve_field.h"
#include "engine/core/object.h"
#include "engine/core/serialization.h"
#include "engine/rx/observable.h"
#include "engine/rx/subject.h"
#include "engine/rx/unit.h"
#include "engine/ui/grid_layout_group.h"
#include "engine/ui/pointer_events.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "foundation/nu/nu_move.h"

class MapPageSelector : public engine::Component,
                        public engine::ui::IBeginDragHandler,
                        public engine::ui::IDragHandler,
                        public engine::ui::IEndDragHandler {
public:
    // Screen units of one drag event's horizontal movement.
    static constexpr float _FLICK_THRESHOLD_DELTA = 4.0f;

    void OnCreate() override;
    void Update() override;

    // Moves to page `pageIndex` at once (direct) or along the curve.
    void SetPage(int pageIndex, bool direct);
    engine::rx::Observable<engine::rx::Unit> onPageChanged() const { return _onPageChanged.AsObservable(); }
    int curPageIndex() const { return _curPageIndex; }
    int maxPageIdx() const;
    bool isBusy() const { return _posAnm.isBusy(); }

    // The scroll view's drags pass through the selector (it sits before it).
    void OnBeginDrag(const engine::ui::PointerEventData& e) override;
    void OnDrag(const engine::ui::PointerEventData& e) override;
    void OnEndDrag(const engine::ui::PointerEventData& e) override;

    void Serialize(engine::Archive& ar) {
        ar("_animationCurve", _animationCurve);
        ar("_content", _content);
        ar("_autoAdjustGridLayout", _autoAdjustGridLayout);
        ar("_animationTime", _animationTime);
    }

    engine::AnimationCurve _animationCurve;
    engine::Ref<engine::ui::RectTransform> _content;
    bool _autoAdjustGridLayout = false;
    float _animationTime = 0.3f;

private:
    float PageWidth() const;
    int Clamp(int pageIndex) const;

    int _curPageIndex = 0;
    int _prevEndDragPageIndex = 0;
    engine::Ref<engine::ui::ScrollRect> _scrollRect;
    engine::Ref<engine::ui::GridLayoutGroup> _pageGridLayout;
    Nu::MoveVector2 _posAnm;
    engine::rx::Subject<engine::rx::Unit> _onPageChanged;
};
