/*
 * Turns a ScrollRect over a grid into a pager that comes to rest on whole pages. Pointer events
 * are passed on to the ScrollRect, so dragging works as usual. When the drag ends, the nearest or
 * flicked-to page is chosen and StartSnap records a move that LateUpdate carries out frame by
 * frame. Ready finds the components and has to succeed before StartSnap, which uses them
 * unchecked.
 */
#include "foundation/ui/scroll_page_ui_controller.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/ui/rect_transform.h"

namespace {

// Nearest whole number, a half to the even neighbour.
float RoundHalfEven(float v) { return std::nearbyint(v); }

}  // namespace

bool ScrollPageUIController::Ready() {
    if (!_scrollRect) _scrollRect = engine::Ref<engine::ui::ScrollRect>(GetComponent<engine::ui::ScrollRect>());
    engine::ui::ScrollRect* scroll = _scrollRect.Get();
    if (scroll == nullptr || scroll->content() == nullptr) return false;
    if (!_pageGridLayout) {
        _pageGridLayout = engine::Ref<engine::ui::GridLayoutGroup>(
            scroll->content()->gameObject().GetComponent<engine::ui::GridLayoutGroup>());
    }
    return _pageGridLayout.Get() != nullptr;
}

void ScrollPageUIController::Start() {
    if (!Ready()) {
        engine::Log::Dev("ScrollPageUIController '" + gameObject().name() +
                         "': needs a ScrollRect whose content has a GridLayoutGroup");
        return;
    }
    if (!_autoAdjustGridLayout) return;
    engine::ui::GridLayoutGroup* grid = _pageGridLayout.Get();
    const auto* own = GetComponent<engine::ui::RectTransform>();
    if (own == nullptr) return;
    const engine::Vector2 c = grid->cellSize();
    // Centres a cell in the view. With a view 800 wide and cells of 600, the side padding is 100;
    // using 100 as spacing too makes a page step of 700, so each page rests with the same margin.
    const float left = RoundHalfEven((own->rect().width - c.x) * 0.5f);
    const float top = RoundHalfEven((own->rect().height - c.y) * 0.5f);
    grid->SetPadding({left, left, top, top});
    grid->SetSpacing({left, grid->spacing().y});
    grid->SetLayout();
}

int ScrollPageUIController::pageCount() const {
    const engine::ui::ScrollRect* scroll = _scrollRect.Get();
    if (scroll == nullptr || scroll->content() == nullptr) return 0;
    return scroll->content()->transform().childCount();
}

float ScrollPageUIController::PageWidth() const {
    const engine::ui::GridLayoutGroup* grid = _pageGridLayout.Get();
    return grid != nullptr ? grid->cellSize().x + grid->spacing().x : 0.0f;
}

// Page n rests at x = -PageWidth() * n, so with a step of 700 page 2 is at -1400. The curve is
// keyed in absolute clock time, from 0 now to 1 after _snapDuration. _prevPageIndex changes here
// already, before the move is over.
void ScrollPageUIController::StartSnap(int page) {
    engine::ui::RectTransform* content = _scrollRect.Get()->content();
    _fromPosition = content->anchoredPosition();
    _toPosition = {-PageWidth() * static_cast<float>(page), content->anchoredPosition().y};
    const float now = static_cast<float>(world().clock().time());
    _animationCurve = engine::AnimationCurve({{now, 0.0f, 0.0f, 1.0f}, {now + _snapDuration, 1.0f, 0.0f, 0.0f}});
    _prevPageIndex = page;
    _isAnimationBusy = true;
}

void ScrollPageUIController::SetPage(int pageIndex) {
    if (!Ready()) return;
    // With no pages the upper bound would be -1, below the lower one, which std::clamp does not
    // allow; max keeps it at 0.
    const int p = std::clamp(pageIndex, 0, std::max(0, pageCount() - 1));
    if (p == _prevPageIndex) return;
    StartSnap(p);
}

void ScrollPageUIController::OnPointerDown(const engine::ui::PointerEventData& e) {
    if (engine::ui::ScrollRect* scroll = _scrollRect.Get()) scroll->OnPointerDown(e);
}

void ScrollPageUIController::OnBeginDrag(const engine::ui::PointerEventData& e) {
    Ready();
    if (engine::ui::ScrollRect* scroll = _scrollRect.Get()) scroll->OnBeginDrag(e);
    // Cancels a running snap, as LateUpdate would otherwise keep overwriting the dragged position.
    _isAnimationBusy = false;
}

void ScrollPageUIController::OnDrag(const engine::ui::PointerEventData& e) {
    if (engine::ui::ScrollRect* scroll = _scrollRect.Get()) scroll->OnDrag(e);
}

void ScrollPageUIController::OnEndDrag(const engine::ui::PointerEventData& e) {
    if (!Ready()) return;
    engine::ui::ScrollRect* scroll = _scrollRect.Get();
    scroll->OnEndDrag(e);
    // Ends the ScrollRect's own motion so that it does not compete with the snap.
    scroll->StopMovement();
    const float w = PageWidth();
    // Guards the division below; without a positive page width no snap is started.
    if (w <= 0.0f) return;
    engine::ui::RectTransform* content = scroll->content();
    // Content moves left as pages advance, hence the sign. With a step of 700, x = -1050 gives
    // -1.5, which rounds to the even -2 and so to page 2.
    int page = -static_cast<int>(RoundHalfEven(content->anchoredPosition().x / w));
    // A quick, short drag that would fall back to the same page still turns one: movement to the
    // right goes to the previous page, to the left to the next. The extra shift makes the snap
    // start further along in that direction.
    if (page == _prevPageIndex && std::fabs(e.delta.x) >= _FLICK_THRESHOLD_DELTA) {
        const engine::Vector2 at = content->anchoredPosition();
        content->SetAnchoredPosition({at.x + e.delta.x, at.y});
        page = e.delta.x > 0.0f ? page - 1 : page + 1;
    }
    page = std::clamp(page, 0, std::max(0, pageCount() - 1));
    // Runs even if the page is unchanged, so that a partly dragged page slides back into place.
    StartSnap(page);
}

void ScrollPageUIController::LateUpdate() {
    if (!_isAnimationBusy) return;
    engine::ui::ScrollRect* scroll = _scrollRect.Get();
    engine::ui::RectTransform* content = scroll != nullptr ? scroll->content() : nullptr;
    if (content == nullptr) {
        _isAnimationBusy = false;
        return;
    }
    const float now = static_cast<float>(world().clock().time());
    if (now >= _animationCurve.endTime()) {
        // Past the curve's end the target is set directly, so the page rests exactly there
        // whatever the frame timing.
        content->SetAnchoredPosition(_toPosition);
        _isAnimationBusy = false;
        return;
    }
    const float f = _animationCurve.Evaluate(now);
    content->SetAnchoredPosition({_fromPosition.x + (_toPosition.x - _fromPosition.x) * f,
                                  _fromPosition.y + (_toPosition.y - _fromPosition.y) * f});
}
