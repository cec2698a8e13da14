// TableViewCell<T>: the base of a recycling list's cells. A cell shows one
// record of type T and tells the height a record needs; the list moves it by
// its top or bottom edge.
#pragma once

#include <array>

#include "engine/core/object.h"
#include "engine/math/vector.h"
#include "engine/ui/rect_transform.h"

template <class T>
class TableViewCell : public engine::Component {
public:
    int dataIdx = 0;

    void OnCreate() override {
        if (!_rectTransform)
            _rectTransform = engine::Ref<engine::ui::RectTransform>(GetComponent<engine::ui::RectTransform>());
    }
    virtual void UpdateContent(const T& record) = 0;
    virtual float CellHeight(const T& record) = 0;

    engine::ui::RectTransform* rectTransform() const { return _rectTransform.Get(); }

    // Also read on a list's inactive template, whose OnCreate may not have run.
    float height() const {
        const engine::ui::RectTransform* r =
            _rectTransform ? _rectTransform.Get() : GetComponent<engine::ui::RectTransform>();
        return r != nullptr ? r->sizeDelta().y : 0.0f;
    }
    void SetHeight(float h) {
        if (engine::ui::RectTransform* r = _rectTransform.Get()) r->SetSizeDelta({r->sizeDelta().x, h});
    }
    // The anchored position moved to the rect's local top edge.
    engine::Vector2 top() { return Edge(1); }
    void SetTop(engine::Vector2 p) { SetEdge(1, p); }
    engine::Vector2 bottom() { return Edge(0); }
    void SetBottom(engine::Vector2 p) { SetEdge(0, p); }

protected:
    engine::Ref<engine::ui::RectTransform> _rectTransform;

private:
    // corner 0: bottom left, 1: top left.
    engine::Vector2 Edge(int corner) {
        engine::ui::RectTransform* r = _rectTransform.Get();
        if (r == nullptr) return {};
        _cornersBuffer = r->GetLocalCorners();
        const engine::Vector2 a = r->anchoredPosition();
        return {a.x, a.y + _cornersBuffer[static_cast<std::size_t>(corner)].y};
    }
    void SetEdge(int corner, engine::Vector2 p) {
        engine::ui::RectTransform* r = _rectTransform.Get();
        if (r == nullptr) return;
        _cornersBuffer = r->GetLocalCorners();
        r->SetAnchoredPosition({p.x, p.y - _cornersBuffer[static_cast<std::size_t>(corner)].y});
    }

    std::array<engine::Vector3, 4> _cornersBuffer{};
};
