// The per-frame list of graphics in drawing order (back to front) across all
// root canvases: by sorting layer, sorting order, overlay above camera/world
// canvases, then hierarchy (depth first, later siblings on top; canvases in
// creation order).
#pragma once

#include <vector>

namespace engine {
class World;
}

namespace engine::ui {

class Canvas;
class Graphic;

struct OrderedGraphic {
    Graphic* graphic = nullptr;
    Canvas* canvas = nullptr;  // nearest enabled canvas
    int sortingLayer = 0;
    int sortingOrder = 0;
};

std::vector<OrderedGraphic> CollectGraphicsInDrawOrder(const World& world);
// The same into `out` (cleared first), so a caller can keep its capacity.
void CollectGraphicsInDrawOrder(const World& world, std::vector<OrderedGraphic>& out);

}  // namespace engine::ui
