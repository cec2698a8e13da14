// Button: publishes a click when a press and its release both land on it while
// it is interactable (its own flag and every canvas group above).
#pragma once

#include "engine/core/object.h"
#include "engine/core/serialization.h"
#include "engine/rx/observable.h"
#include "engine/rx/subject.h"
#include "engine/rx/unit.h"
#include "engine/ui/pointer_events.h"

namespace engine::ui {

class Button : public Component,
               public IPointerDownHandler,
               public IPointerUpHandler,
               public IPointerClickHandler,
               public IPointerEnterHandler,
               public IPointerExitHandler,
               public ISelectable {
public:
    rx::Observable<rx::Unit> onClick() const { return _onClick.AsObservable(); }
    bool interactable() const { return _interactable; }
    void SetInteractable(bool v) { _interactable = v; }
    // Own flag, enabled and active, and no canvas group above forbids it.
    bool IsInteractable() const;
    bool isPressed() const { return _pressed; }
    bool isHovered() const { return _hovered; }
    // Publishes a click as a tap would (when interactable).
    void Press();

    void OnPointerDown(const PointerEventData& e) override;
    void OnPointerUp(const PointerEventData& e) override;
    void OnPointerClick(const PointerEventData& e) override;
    void OnPointerEnter(const PointerEventData& e) override;
    void OnPointerExit(const PointerEventData& e) override;
    void OnDisable() override;

    void Serialize(Archive& ar) { ar("_interactable", _interactable); }

private:
    rx::Subject<rx::Unit> _onClick;
    bool _interactable = true;
    bool _pressed = false;
    bool _hovered = false;
};

}  // namespace engine::ui
