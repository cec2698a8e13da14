// Pointer events and the handler interfaces components implement to get them.
// An event goes to the first enabled component implementing the handler on the
// hit object or its nearest ancestor.
#pragma once

#include "engine/core/object.h"
#include "engine/math/vector.h"

namespace engine::ui {

struct PointerEventData {
    int pointerId = 0;  // finger id; negative for the mouse
    Vector2 position;
    Vector2 delta;  // movement since the last event of this pointer, pixels
    Vector2 pressPosition;
    Ref<GameObject> pointerEnter;  // the object now under the pointer
    Ref<GameObject> pointerPress;  // the object that took the press
    Ref<GameObject> pointerDrag;   // the object that takes drags
    bool dragging = false;
    bool eligibleForClick = false;
};

class IPointerEnterHandler {
public:
    virtual ~IPointerEnterHandler() = default;
    virtual void OnPointerEnter(const PointerEventData& e) = 0;
};
class IPointerExitHandler {
public:
    virtual ~IPointerExitHandler() = default;
    virtual void OnPointerExit(const PointerEventData& e) = 0;
};
class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(const PointerEventData& e) = 0;
};
class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(const PointerEventData& e) = 0;
};
class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(const PointerEventData& e) = 0;
};
class IBeginDragHandler {
public:
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(const PointerEventData& e) = 0;
};
class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    virtual void OnDrag(const PointerEventData& e) = 0;
};
class IEndDragHandler {
public:
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(const PointerEventData& e) = 0;
};
// Marks components that become the event system's selected object when pressed.
class ISelectable {
public:
    virtual ~ISelectable() = default;
};

// The first enabled component of type T on `o` itself.
template <class T>
T* FindHandlerOn(const GameObject& o) {
    for (const auto& c : o.components()) {
        if (c->destroyPending() || !c->isActiveAndEnabled()) continue;
        if (auto* t = dynamic_cast<T*>(c.get())) return t;
    }
    return nullptr;
}

// The nearest object from `o` upward that has an enabled T handler.
template <class T>
GameObject* FindHandlerObject(GameObject* o) {
    for (; o != nullptr;) {
        if (FindHandlerOn<T>(*o) != nullptr) return o;
        Transform* p = o->transform().parent();
        o = p != nullptr ? &p->gameObject() : nullptr;
    }
    return nullptr;
}

}  // namespace engine::ui
