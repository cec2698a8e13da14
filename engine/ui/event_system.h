// EventSystem: once per frame (early in Update) it lays out the root canvases
// that changed (or all of them for a new screen size), sorts the raycast targets
// again when the drawing order changed, and turns this frame's touches into
// pointer events: enter/exit, down/up, click (press and release on the same
// handler), drag begin/drag/end. It keeps the selected object and which pointers
// are over the UI. A steady frame allocates nothing.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/serialization.h"
#include "engine/math/vector.h"
#include "engine/ui/graphic_order.h"
#include "engine/ui/pointer_events.h"
#include "engine/ui/pointer_input.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"

namespace engine::ui {

struct RaycastResult {
    GameObject* gameObject = nullptr;
    Graphic* graphic = nullptr;
    Canvas* canvas = nullptr;
};

class EventSystem : public Component {
public:
    // The first active, enabled event system of the world, or null. Only it acts in
    // its update; any other stays idle.
    static EventSystem* Current(const World& world);

    // Not owned; null reads no touches.
    void SetInput(const IPointerInput* input) { _input = input; }
    void SetScreenSize(Vector2 size) { _screenSize = size; }
    Vector2 screenSize() const { return _screenSize; }
    // Movement in pixels after which a press becomes a drag.
    float pixelDragThreshold() const { return _dragThreshold; }
    void SetPixelDragThreshold(float px) { _dragThreshold = px; }

    GameObject* currentSelectedGameObject() const { return _selected.Get(); }
    void SetSelectedGameObject(GameObject* o) { _selected = Ref<GameObject>(o); }
    // True while the pointer is down (or was released this frame) over a raycast target.
    bool IsPointerOverUI(int pointerId) const;
    bool IsPointerOverUI() const;  // any pointer

    // Lays out the root canvases that are dirty; the target list is sorted again at
    // the next raycast when the order changed since its last sort (Update does this).
    void Refresh();
    // Raycast targets under the point, topmost first, as sorted after the last Refresh.
    std::vector<RaycastResult> RaycastAll(Vector2 screen) const;
    RaycastResult Raycast(Vector2 screen) const;
    // Feeds one touch (Update does this for the input's touches).
    void ProcessTouch(const Touch& touch);

    void Serialize(Archive& ar) { ar("_dragThreshold", _dragThreshold); }
    int executionOrder() const override { return -1000; }
    void OnCreate() override;
    void Update() override;

private:
    struct Pointer {
        PointerEventData data;
        bool released = false;  // kept for the frame of its release
    };
    Pointer* FindPointer(int id);
    const Pointer* FindPointer(int id) const;
    void UpdateHover(PointerEventData& e, GameObject* hit);
    void Press(PointerEventData& e, GameObject* hit);
    void Move(PointerEventData& e, GameObject* hit);
    void Release(PointerEventData& e, GameObject* hit, bool canceled);

    const IPointerInput* _input = nullptr;
    Vector2 _screenSize{1920.0f, 1080.0f};
    float _dragThreshold = 10.0f;
    Ref<GameObject> _selected;
    struct Target {
        Ref<Graphic> graphic;
        Ref<Canvas> canvas;
    };
    // Sorts the raycast targets at most once after each Refresh that saw the order
    // change: frames without a touch or without a change sort nothing.
    void RefreshTargets() const;

    mutable std::vector<Target> _targets;  // back to front
    mutable bool _targetsStale = true;
    std::uint64_t _sortedVersion = 0;     // Canvas::orderVersion() at the last sort
    std::vector<Canvas*> _sortedCanvases;  // the world's canvases then, in its order
    // Refresh's working lists, kept for their capacity.
    std::vector<Canvas*> _canvases;
    mutable std::vector<OrderedGraphic> _ordered;
    // Pointers down or released this frame, in order of their press; a few at
    // most, kept in reserved storage.
    std::vector<Pointer> _pointers;
    std::vector<Touch> _touches;  // this frame's, copied: handlers may read the input again
};

}  // namespace engine::ui
