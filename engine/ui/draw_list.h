// What the UI would draw this frame, back to front: one entry per visible
// graphic with its screen rect and final colour. Kept for a later renderer.
#pragma once

#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/math/color.h"
#include "engine/math/rect.h"
#include "engine/ui/graphic.h"

namespace engine::ui {

enum class DrawKind { Image, Text };

struct DrawItem {
    DrawKind kind = DrawKind::Image;
    Ref<GameObject> object;
    Rect screenRect;  // bounds of the rect's corners on screen, pixels
    Color color;      // canvas-group alpha included
    std::string sprite;  // images
    FillMethod fillMethod = FillMethod::Horizontal;
    float fillAmount = 1.0f;
    std::string text;  // texts: the visible characters, tags dropped
    int sortingLayer = 0;
    int sortingOrder = 0;
};

// Entries with a final alpha of 0 are left out.
std::vector<DrawItem> BuildDrawList(const World& world);

}  // namespace engine::ui
