/*
 * Snaps a horizontally scrolled grid to one page at a time. Drag events are passed on to the
 * scroll view; when the drag ends, the content's offset is turned into a page index and SetPage
 * moves there, either at once or through an animation that Update advances. Page changes are
 * announced when the content has arrived, while the current index already names the destination.
 */
#include "menus/map_select/map_page_selector.h"

#include <algorithm>
#include <cmath>

#include "engine/core/world.h"

namespace {

// Round to nearest, ties to even.
float RoundEven(float v) { return std::nearbyint(v); }

}  // namespace

void MapPageSelector::OnCreate() {
    if (engine::ui::RectTransform* content = _content.Get()) {
        _pageGridLayout =
            engine::Ref<engine::ui::GridLayoutGroup>(content->GetComponent<engine::ui::GridLayoutGroup>());
    }
    _scrollRect = engine::Ref<engine::ui::ScrollRect>(GetComponent<engine::ui::ScrollRect>());
    engine::ui::GridLayoutGroup* grid = _pageGridLayout.Get();
    const auto* own = GetComponent<engine::ui::RectTransform>();
    if (_autoAdjustGridLayout && grid != nullptr && own != nullptr) {
        const engine::Vector2 size = own->rect().size();
        const engine::Vector2 cell = grid->cellSize();
        // Centres one cell in the view and uses the side margin as the gap too, so the
        // neighbouring page begins at the view's edge. With a view 1000 wide and a cell 800 wide,
        // the margin is 100 and the next page starts at 100 + 800 + 100 = 1000.
        const float left = RoundEven((size.x - cell.x) * 0.5f);
        const float top = RoundEven((size.y - cell.y) * 0.5f);
        grid->SetPadding({left, left, top, top});
        grid->SetSpacing({left, grid->spacing().y});
    }
}

float MapPageSelector::PageWidth() const {
    const engine::ui::GridLayoutGroup* grid = _pageGridLayout.Get();
    return grid != nullptr ? grid->cellSize().x + grid->spacing().x : 0.0f;
}

int MapPageSelector::maxPageIdx() const {
    const engine::ui::RectTransform* content = _content.Get();
    return content != nullptr ? content->gameObject().transform().childCount() - 1 : -1;
}

// The lower bound is applied last, so with no pages (a maximum of -1) the result is 0.
int MapPageSelector::Clamp(int pageIndex) const { return std::max(0, std::min(pageIndex, maxPageIdx())); }

void MapPageSelector::OnBeginDrag(const engine::ui::PointerEventData& e) {
    // The running snap is stopped first, so that it and the finger do not both move the content.
    _posAnm.Stop();
    if (engine::ui::ScrollRect* s = _scrollRect.Get()) s->OnBeginDrag(e);
}

void MapPageSelector::OnDrag(const engine::ui::PointerEventData& e) {
    if (engine::ui::ScrollRect* s = _scrollRect.Get()) s->OnDrag(e);
}

void MapPageSelector::OnEndDrag(const engine::ui::PointerEventData& e) {
    engine::ui::ScrollRect* scroll = _scrollRect.Get();
    if (scroll != nullptr) {
        scroll->OnEndDrag(e);
        // Leftover scroll speed would work against the snap that starts below.
        scroll->StopMovement();
    }
    _posAnm.Stop();
    engine::ui::RectTransform* content = _content.Get();
    const float width = PageWidth();
    if (content == nullptr || width <= 0.0f) return;
    // Content moves left as pages advance, hence the minus sign. With a width of 900, an offset of
    // -1000 gives -1.11, which rounds to page 1.
    int pageIndex = -static_cast<int>(RoundEven(content->anchoredPosition().x / width));
    // A flick counts only when rounding led back to the page the drag began from; a drag past half
    // a page has already turned it. On page 1, a last movement of -6 goes to page 2, and +6 to
    // page 0.
    if (pageIndex == _prevEndDragPageIndex && std::fabs(e.delta.x) >= _FLICK_THRESHOLD_DELTA) {
        content->SetAnchoredPosition(content->anchoredPosition() + engine::Vector2{e.delta.x, 0.0f});
        pageIndex = e.delta.x > 0.0f ? pageIndex - 1 : pageIndex + 1;
    }
    pageIndex = Clamp(pageIndex);
    _prevEndDragPageIndex = pageIndex;
    SetPage(pageIndex, false);
}

void MapPageSelector::SetPage(int pageIndex, bool direct) {
    _prevEndDragPageIndex = Clamp(pageIndex);
    engine::ui::RectTransform* content = _content.Get();
    if (content == nullptr) return;
    const engine::Vector2 target{-static_cast<float>(pageIndex) * PageWidth(), content->anchoredPosition().y};
    _curPageIndex = pageIndex;
    if (direct) {
        _posAnm.Set(target);
        content->SetAnchoredPosition(target);
        _onPageChanged.OnNext();
        return;
    }
    _posAnm.Start(content->anchoredPosition(), target, _animationCurve, _animationTime);
}

void MapPageSelector::Update() {
    if (!_posAnm.isBusy()) return;
    const engine::Vector2 v = _posAnm.Update(world().clock().deltaTime());
    if (engine::ui::RectTransform* content = _content.Get()) content->SetAnchoredPosition(v);
    // Tested again after the step, so the change is announced once, in the frame that wrote the
    // final position.
    if (!_posAnm.isBusy()) _onPageChanged.OnNext();
}
