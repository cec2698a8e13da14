/*
 * Turns the touches of each frame into pointer events on UI objects. Update first drops the
 * pointers that lifted last frame, then has the root canvases laid out, and then passes each touch
 * to ProcessTouch, which raycasts and hands the hit to the hover, press, move or release step. The
 * state of a finger lives in its Pointer entry from Began until the Update after it lifts. The
 * sorted target list is rebuilt lazily: Refresh only flags it as stale, and the next raycast
 * collects it again.
 */
#include "engine/ui/event_system.h"

#include "engine/core/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"

namespace engine::ui {

namespace {

// A target of the sorted list that was switched off since (in this frame's
// handlers) no longer takes touches.
bool Hittable(const Graphic* g, Vector2 screen) {
    return g != nullptr && g->isActiveAndEnabled() && !g->destroyPending() && g->ContainsScreenPoint(screen);
}

// A null target is skipped here, so callers can pass on a failed lookup without a check of their
// own.
template <class T, class F>
void Send(GameObject* target, F&& fn) {
    if (target == nullptr) return;
    if (T* h = FindHandlerOn<T>(*target)) fn(*h);
}

}  // namespace

EventSystem* EventSystem::Current(const World& world) {
    EventSystem* found = nullptr;
    world.ForEachObjectOfType<EventSystem>([&found](EventSystem& es) {
        // Keeps the first active one in the world's listing order; later ones are visited but
        // ignored.
        if (found == nullptr && es.isActiveAndEnabled()) found = &es;
    });
    return found;
}

// Room for every finger a touch screen reports at once, so presses never allocate,
// and for more canvases than a screen holds, so a new one seldom does.
constexpr std::size_t kPointerCapacity = 16;
constexpr std::size_t kCanvasCapacity = 64;

void EventSystem::OnCreate() {
    _pointers.reserve(kPointerCapacity);
    _touches.reserve(kPointerCapacity);
    _canvases.reserve(kCanvasCapacity);
    _sortedCanvases.reserve(kCanvasCapacity);
}

// The result points into _pointers, so it is valid only until entries are erased or added.
EventSystem::Pointer* EventSystem::FindPointer(int id) {
    for (Pointer& p : _pointers) {
        if (p.data.pointerId == id) return &p;
    }
    return nullptr;
}

const EventSystem::Pointer* EventSystem::FindPointer(int id) const {
    return const_cast<EventSystem*>(this)->FindPointer(id);
}

// Stays true for the frame in which the finger lifted over the UI, because the released entry is
// kept until the next Update.
bool EventSystem::IsPointerOverUI(int pointerId) const {
    const Pointer* p = FindPointer(pointerId);
    return p != nullptr && p->data.pointerEnter.Get() != nullptr;
}

bool EventSystem::IsPointerOverUI() const {
    for (const Pointer& p : _pointers) {
        if (p.data.pointerEnter.Get() != nullptr) return true;
    }
    return false;
}

void EventSystem::Refresh() {
    world().FindObjectsOfType(_canvases);
    for (Canvas* c : _canvases) {
        // Nested canvases are skipped, since the root's pass walks their rects too.
        if (c->enabled() && c->isRootCanvas()) c->LayoutIfDirty(_screenSize);
    }
    // Canvases tie in the order the world lists them, which a move between scenes
    // changes without touching the canvases themselves.
    if (_sortedVersion != Canvas::orderVersion() || _canvases != _sortedCanvases) {
        _sortedVersion = Canvas::orderVersion();
        _sortedCanvases.assign(_canvases.begin(), _canvases.end());
        _targetsStale = true;
    }
}

void EventSystem::RefreshTargets() const {
    if (!_targetsStale) return;
    _targetsStale = false;
    _targets.clear();
    CollectGraphicsInDrawOrder(world(), _ordered);
    for (const OrderedGraphic& g : _ordered) {
        // Both conditions are fixed into the list when it is built. A change to either has to
        // count up the order version, or the old answer stays in use.
        if (g.graphic->raycastTarget() && CanvasGroup::AllowsRaycasts(g.graphic->gameObject())) {
            _targets.push_back({Ref<Graphic>(g.graphic), Ref<Canvas>(g.canvas)});
        }
    }
}

std::vector<RaycastResult> EventSystem::RaycastAll(Vector2 screen) const {
    RefreshTargets();
    std::vector<RaycastResult> out;
    // The list runs back to front, so walking it in reverse gives the topmost hit first.
    for (auto it = _targets.rbegin(); it != _targets.rend(); ++it) {
        Graphic* g = it->graphic.Get();
        if (Hittable(g, screen)) out.push_back({&g->gameObject(), g, it->canvas.Get()});
    }
    return out;
}

RaycastResult EventSystem::Raycast(Vector2 screen) const {
    RefreshTargets();
    for (auto it = _targets.rbegin(); it != _targets.rend(); ++it) {
        Graphic* g = it->graphic.Get();
        if (Hittable(g, screen)) return {&g->gameObject(), g, it->canvas.Get()};
    }
    return {};
}

void EventSystem::Update() {
    // Only the current event system lays out and takes touches: another one (a scene's
    // own) would lay the canvases out again at its own screen size.
    if (Current(world()) != this) return;
    // Entries released last frame go before new touches are handled, so each had one full frame in
    // which IsPointerOverUI could still see it.
    std::erase_if(_pointers, [](const Pointer& p) { return p.released; });
    Refresh();
    if (_input == nullptr) return;
    const std::vector<Touch>& touches = _input->touches();
    // The loop runs over a copy, so a handler that changes the input's own list cannot disturb it.
    _touches.assign(touches.begin(), touches.end());
    for (const Touch& t : _touches) ProcessTouch(t);
}

void EventSystem::ProcessTouch(const Touch& touch) {
    Pointer* found = FindPointer(touch.fingerId);
    if (touch.phase != TouchPhase::Began && (found == nullptr || found->released)) {
        return;  // no press seen for this finger
    }
    if (found == nullptr) found = &_pointers.emplace_back();
    Pointer& p = *found;
    PointerEventData& e = p.data;
    if (touch.phase == TouchPhase::Began) {
        // A finger id may be used again while its old entry still exists, so a new press starts
        // from a blank state.
        p = Pointer{};
        e.pointerId = touch.fingerId;
        e.position = touch.position;
        e.pressPosition = touch.position;
    } else {
        // Taken before the position is overwritten: from 10, 0 to 14, 3 the delta is 4, 3.
        e.delta = touch.position - e.position;
        e.position = touch.position;
    }
    // A canceled touch hits nothing, so it can neither click nor count as over the UI.
    GameObject* hit = touch.phase == TouchPhase::Canceled ? nullptr : Raycast(touch.position).gameObject;
    switch (touch.phase) {
        case TouchPhase::Began:
            UpdateHover(e, hit);
            Press(e, hit);
            break;
        case TouchPhase::Moved:
        case TouchPhase::Stationary:
            UpdateHover(e, hit);
            Move(e, hit);
            break;
        case TouchPhase::Ended:
        case TouchPhase::Canceled:
            Release(e, hit, touch.phase == TouchPhase::Canceled);
            // Sends the exit after the release events. This clears pointerEnter, which is why it
            // is set again below.
            UpdateHover(e, nullptr);
            // The pointer was over the UI in the frame it lifted.
            e.pointerEnter = Ref<GameObject>(hit);
            p.released = true;
            break;
    }
}

// Compares handler objects as well as hits: moving between two graphics that resolve to the same
// handler updates pointerEnter but sends no exit or enter.
void EventSystem::UpdateHover(PointerEventData& e, GameObject* hit) {
    GameObject* old = e.pointerEnter.Get();
    if (old == hit) return;
    GameObject* oldHandler = FindHandlerObject<IPointerExitHandler>(old);
    GameObject* newHandler = FindHandlerObject<IPointerEnterHandler>(hit);
    e.pointerEnter = Ref<GameObject>(hit);
    if (oldHandler != newHandler || oldHandler == nullptr) {
        Send<IPointerExitHandler>(oldHandler, [&](IPointerExitHandler& h) { h.OnPointerExit(e); });
        Send<IPointerEnterHandler>(newHandler, [&](IPointerEnterHandler& h) { h.OnPointerEnter(e); });
    }
}

// Records who gets the later events of this press. A click handler is preferred as the pressed
// object because Release compares it with the click handler under the lifted finger. The selection
// is set before the down event, and is passed null when nothing selectable was hit.
void EventSystem::Press(PointerEventData& e, GameObject* hit) {
    e.delta = Vector2::zero();
    e.dragging = false;
    GameObject* down = FindHandlerObject<IPointerDownHandler>(hit);
    GameObject* click = FindHandlerObject<IPointerClickHandler>(hit);
    GameObject* press = click != nullptr ? click : down;
    e.pointerPress = Ref<GameObject>(press);
    e.pointerDrag = Ref<GameObject>(FindHandlerObject<IDragHandler>(hit));
    e.eligibleForClick = press != nullptr;
    GameObject* selectable = FindHandlerObject<ISelectable>(hit);
    SetSelectedGameObject(selectable);
    Send<IPointerDownHandler>(down, [&](IPointerDownHandler& h) { h.OnPointerDown(e); });
}

void EventSystem::Move(PointerEventData& e, GameObject* /*hit*/) {
    GameObject* drag = e.pointerDrag.Get();
    if (drag == nullptr) return;
    // Measured from the press point and not per frame, so slow movement adds up: with a threshold
    // of 10, an offset of 6, 8 just starts the drag. If the dragged object is also the pressed
    // one, it keeps its press and can still be clicked.
    if (!e.dragging && (e.position - e.pressPosition).magnitude() >= _dragThreshold) {
        e.dragging = true;
        GameObject* press = e.pointerPress.Get();
        if (press != nullptr && press != drag) {
            // The drag takes over: the pressed object is released without a click.
            Send<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(e); });
            e.pointerPress.Reset();
            e.eligibleForClick = false;
        }
        Send<IBeginDragHandler>(drag, [&](IBeginDragHandler& h) { h.OnBeginDrag(e); });
    }
    // The frame that begins a drag also sends its first OnDrag; a finger that rests sends none.
    if (e.dragging && (e.delta.x != 0.0f || e.delta.y != 0.0f)) {
        Send<IDragHandler>(drag, [&](IDragHandler& h) { h.OnDrag(e); });
    }
}

// Sends the last movement, then up, click and end of drag, in that order. The click needs the
// lifted finger to be over the same click handler that was pressed. A canceled touch still gets
// its up and end of drag, so handlers can reset, but no click.
void EventSystem::Release(PointerEventData& e, GameObject* hit, bool canceled) {
    if (!canceled && e.dragging && (e.delta.x != 0.0f || e.delta.y != 0.0f)) {
        Send<IDragHandler>(e.pointerDrag.Get(), [&](IDragHandler& h) { h.OnDrag(e); });
    }
    GameObject* press = e.pointerPress.Get();
    Send<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(e); });
    GameObject* clickTarget = FindHandlerObject<IPointerClickHandler>(hit);
    if (!canceled && e.eligibleForClick && press != nullptr && press == clickTarget) {
        Send<IPointerClickHandler>(press, [&](IPointerClickHandler& h) { h.OnPointerClick(e); });
    }
    if (e.dragging) {
        Send<IEndDragHandler>(e.pointerDrag.Get(), [&](IEndDragHandler& h) { h.OnEndDrag(e); });
    }
    e.dragging = false;
    e.eligibleForClick = false;
    e.pointerPress.Reset();
    e.pointerDrag.Reset();
}

}  // namespace engine::ui
