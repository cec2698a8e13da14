/*
 * Turns the ordered graphics of a world into plain draw entries, keeping their back to front
 * order. Each entry copies what is needed from its graphic and canvas.
 */
#include "engine/ui/draw_list.h"

#include <cmath>

#include "engine/ui/canvas.h"
#include "engine/ui/graphic_order.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace engine::ui {

std::vector<DrawItem> BuildDrawList(const World& world) {
    std::vector<DrawItem> out;
    for (const OrderedGraphic& g : CollectGraphicsInDrawOrder(world)) {
        DrawItem item;
        item.color = g.graphic->finalColor();
        // Tested before the corners are projected, so a fully transparent graphic costs no further
        // work.
        if (item.color.a <= 0.0f) continue;
        item.object = Ref<GameObject>(&g.graphic->gameObject());
        item.sortingLayer = g.sortingLayer;
        item.sortingOrder = g.sortingOrder;
        if (const RectTransform* rt = g.graphic->rectTransform()) {
            // Starts inside out, so the first corner sets both bounds. A rotated rect gets the
            // upright box around its four corners.
            Vector2 lo{INFINITY, INFINITY}, hi{-INFINITY, -INFINITY};
            for (Vector3 w : rt->GetWorldCorners()) {
                Vector2 s = RectTransformUtility::WorldToScreenPoint(g.canvas->eventCamera(), w);
                lo = Vector2::Min(lo, s);
                hi = Vector2::Max(hi, s);
            }
            item.screenRect = Rect::MinMaxRect(lo.x, lo.y, hi.x, hi.y);
        }
        if (const auto* text = dynamic_cast<const Text*>(g.graphic)) {
            item.kind = DrawKind::Text;
            item.text = text->visibleText();
        } else if (const auto* image = dynamic_cast<const Image*>(g.graphic)) {
            item.sprite = image->sprite();
            item.fillMethod = image->fillMethod();
            // Other image types report 1, whatever fill amount they still hold.
            item.fillAmount = image->type() == ImageType::Filled ? image->fillAmount() : 1.0f;
        }
        out.push_back(std::move(item));
    }
    return out;
}

}  // namespace engine::ui
