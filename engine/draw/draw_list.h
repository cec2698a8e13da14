// One frame as a list of drawing commands, back to front, in screen pixels with
// the origin at the bottom-left. Built from the world by FrameBuilder, drawn by
// SdlRenderer; its text form is a stable dump for tests and debugging.
#pragma once

#include <string>
#include <vector>

#include "engine/math/color.h"
#include "engine/math/rect.h"
#include "engine/math/vector.h"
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
