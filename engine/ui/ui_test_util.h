// Helpers for building UI trees in tests.
#pragma once

#include <string>

#include "engine/core/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"

namespace engine::ui::testing {

inline Canvas* MakeCanvas(World& w, const std::string& name, const std::string& layer = "Default",
                          int order = 0) {
    GameObject* o = w.CreateGameObject(name);
    Canvas* c = o->AddComponent<Canvas>();
    c->SetSortingLayerName(layer);
    c->SetSortingOrder(order);
    return c;
}

// A child rect of `parent` with anchors at the centre, its pivot at its centre.
inline RectTransform* MakeRect(World& w, const std::string& name, Transform& parent, Vector2 pos,
                               Vector2 size) {
    GameObject* o = w.CreateGameObject(name, &parent);
    auto* rt = o->AddComponent<RectTransform>();
    rt->SetSizeDelta(size);
    rt->SetAnchoredPosition(pos);
    return rt;
}

inline Image* MakeImage(World& w, const std::string& name, Transform& parent, Vector2 pos, Vector2 size) {
    RectTransform* rt = MakeRect(w, name, parent, pos, size);
    return rt->gameObject().AddComponent<Image>();
}

// Fills the parent.
inline Image* MakeFullScreenImage(World& w, const std::string& name, Transform& parent) {
    GameObject* o = w.CreateGameObject(name, &parent);
    o->AddComponent<RectTransform>()->Stretch();
    return o->AddComponent<Image>();
}

}  // namespace engine::ui::testing
