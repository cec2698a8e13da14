#include "engine/ui/graphic_order.h"

#include <algorithm>
#include <tuple>

#include "engine/core/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"

namespace engine::ui {

namespace {

struct Entry {
    OrderedGraphic g;
    int modeRank;
    std::size_t seq;
};

Canvas* EnabledCanvasOn(const GameObject& o, bool& disabledCanvas) {
    Canvas* enabled = nullptr;
    bool any = false;
    o.ForEachComponent<Canvas>([&](Canvas& c) {
        any = true;
        if (enabled == nullptr && c.enabled()) enabled = &c;
    });
    disabledCanvas = enabled == nullptr && any;
    return enabled;
}

void Walk(GameObject& o, Canvas* current, std::vector<Entry>& out) {
    if (!o.activeInHierarchy()) return;
    bool disabled = false;
    if (Canvas* c = EnabledCanvasOn(o, disabled)) {
        current = c;
    } else if (disabled) {
        return;  // a disabled canvas hides its content
    }
    for (const auto& comp : o.components()) {
        if (comp->destroyPending() || !comp->isActiveAndEnabled()) continue;
        auto* g = dynamic_cast<Graphic*>(comp.get());
        if (g == nullptr) continue;
        const Canvas& sorting = current->sortingCanvas();
        const Canvas* root = current;
        while (!root->isRootCanvas()) {
            root = root->transform().parent()->gameObject().GetComponentInParent<Canvas>();
        }
        int rank = root->renderMode() == RenderMode::ScreenSpaceOverlay ? 1 : 0;
        out.push_back({{g, current, sorting.sortingLayerIndex(), sorting.sortingOrder()}, rank, out.size()});
    }
    Transform& t = o.transform();
    for (int i = 0; i < t.childCount(); ++i) Walk(t.GetChild(i)->gameObject(), current, out);
}

}  // namespace

std::vector<OrderedGraphic> CollectGraphicsInDrawOrder(const World& world) {
    std::vector<OrderedGraphic> out;
    CollectGraphicsInDrawOrder(world, out);
    return out;
}

void CollectGraphicsInDrawOrder(const World& world, std::vector<OrderedGraphic>& out) {
    // The working list is kept between calls for its capacity; the walk calls out to
    // nothing, so it may run over the world's canvases in place.
    static std::vector<Entry> entries;
    entries.clear();
    world.ForEachObjectOfType<Canvas>([](Canvas& c) {
        if (c.enabled() && c.isRootCanvas()) Walk(c.gameObject(), &c, entries);
    });
    // seq is unique, so the order is total and a plain sort keeps insertion order on ties.
    std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
        return std::tie(a.g.sortingLayer, a.g.sortingOrder, a.modeRank, a.seq) <
               std::tie(b.g.sortingLayer, b.g.sortingOrder, b.modeRank, b.seq);
    });
    out.clear();
    out.reserve(entries.size());
    for (const auto& e : entries) out.push_back(e.g);
}

}  // namespace engine::ui
