/*
 * Ties a graphic to the canvas hierarchy: it reports changes that affect the drawing order and
 * finds the canvas, tint and rect used for drawing and hit-testing.
 */
#include "engine/ui/graphic.h"

#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"

namespace engine::ui {

void Graphic::OnCreate() {
    if (gameObject().GetComponent<RectTransform>() == nullptr) {
        gameObject().AddComponent<RectTransform>();
    }
}

void Graphic::OnEnable() { Canvas::MarkOrderDirty(gameObject()); }
void Graphic::OnDisable() { Canvas::MarkOrderDirty(gameObject()); }

void Graphic::SetRaycastTarget(bool v) {
    if (_raycastTarget == v) return;
    _raycastTarget = v;
    // An inactive graphic is not in the ordered list, and OnEnable marks the order when it comes
    // back.
    if (isActiveAndEnabled()) Canvas::MarkOrderDirty(gameObject());
}

// Walks up from this object and passes over disabled canvases, so the result may be an outer
// canvas, or null if none is enabled.
Canvas* Graphic::canvas() const {
    for (const GameObject* o = &gameObject(); o != nullptr;) {
        if (Canvas* c = o->FindComponent<Canvas>([](const Canvas& k) { return k.enabled(); })) return c;
        Transform* p = o->transform().parent();
        o = p != nullptr ? &p->gameObject() : nullptr;
    }
    return nullptr;
}

RectTransform* Graphic::rectTransform() const { return gameObject().GetComponent<RectTransform>(); }

Color Graphic::finalColor() const {
    Color c = _color;
    c.a *= CanvasGroup::GroupAlpha(gameObject());
    return c;
}

bool Graphic::ContainsScreenPoint(Vector2 screen) const {
    const RectTransform* rt = rectTransform();
    const Canvas* c = canvas();
    if (rt == nullptr || c == nullptr) return false;
    return RectTransformUtility::RectangleContainsScreenPoint(*rt, screen, c->eventCamera());
}

}  // namespace engine::ui
