/*
 * Publishes a click only when Press finds the button interactable at that moment, so one switched
 * off between press and release stays silent.
 */
#include "engine/ui/button.h"

#include "engine/ui/canvas.h"

namespace engine::ui {

bool Button::IsInteractable() const {
    return _interactable && isActiveAndEnabled() && CanvasGroup::AllowsInteraction(gameObject());
}

void Button::Press() {
    if (IsInteractable()) _onClick.OnNext(rx::Unit{});
}

void Button::OnPointerDown(const PointerEventData&) { _pressed = IsInteractable(); }
void Button::OnPointerUp(const PointerEventData&) { _pressed = false; }
void Button::OnPointerClick(const PointerEventData&) { Press(); }
void Button::OnPointerEnter(const PointerEventData&) { _hovered = true; }
void Button::OnPointerExit(const PointerEventData&) { _hovered = false; }
// Clears both flags, so a button enabled again does not start out pressed or hovered.
void Button::OnDisable() {
    _pressed = false;
    _hovered = false;
}

}  // namespace engine::ui
