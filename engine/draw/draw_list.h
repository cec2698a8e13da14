// One frame as a list of drawing commands, back to front, in screen pixels with
// the origin at the bottom-left. Built from the world by FrameBuilder, drawn by
// SdlRenderer; its text form is a stable dump for tests and debugging.
#pragma once

#include <string>
#include <vector>

#include "engine/math/color.h"
#include "engine/math/rect.h"
#include "engine/math/vector.h"
#include "engine/render/texture.h"
#include "engine/ui/graphic.h"

namespace engine::draw {

enum class DrawOp {
    Clear,    // fills `clip` (a camera's viewport) with `color`
    Rect,     // a world box or sprite seen square-on
    Polygon,  // world shapes in general
    Image,    // a UI image, possibly filled
    Text,     // UI text
};

struct TextSpan {
    std::u32string text;
    Color color;
    float size = 0.0f;  // pixels
};

struct DrawCommand {
    DrawOp op = DrawOp::Rect;
    std::string source;  // the object (or camera) it comes from
    Rect clip;           // pixels; drawing stays inside
    Color color;         // final colour, alpha included
    Rect rect;           // Clear, Rect, Image, Text
    std::vector<Vector2> points;  // Polygon

    // Image: the sprite (empty: a plain coloured rect) and its fill.
    std::string sprite;
    bool filled = false;
    ui::FillMethod fillMethod = ui::FillMethod::Horizontal;
    float fillAmount = 1.0f;
    int fillOrigin = 0;
    bool fillClockwise = true;

    std::vector<TextSpan> spans;  // Text

    // Rect and Image: turn in degrees (counter-clockwise) about the rect's centre, and mirroring.
    float rotation = 0.0f;
    bool flipX = false;
    // Share of the pixels drawn, through an ordered dither (1: all of them).
    float dither = 1.0f;
    // A circle in pixels where nothing of this command is drawn (radius 0: none).
    Vector2 holeCenter;
    float holeRadius = 0.0f;
    // A hole shaped by a mask texture (valid: it replaces the circle): the mask's
    // square lies on the screen at `holeOrigin` (texture point (0, 0)) spanned by
    // `holeAxisU` and `holeAxisV` (pixels per texture unit); the mask's alpha is the
    // share of each pixel taken away, nothing outside the square. The circle stays
    // as the fallback of a back end that cannot read the mask's pixels.
    Texture holeMask;
    Vector2 holeOrigin;
    Vector2 holeAxisU;
    Vector2 holeAxisV;
};

struct DrawList {
    int width = 0;
    int height = 0;
    std::vector<DrawCommand> commands;

    // One line per command: "<op> <source> [x y w h] #rrggbbaa ..." (rects rounded to pixels).
    std::string ToText() const;
};

const char* ToString(DrawOp op);

}  // namespace engine::draw
