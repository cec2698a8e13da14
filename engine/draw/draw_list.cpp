/*
 * Dumps a draw list as text, one line per command in list order. Coordinates are rounded to whole
 * pixels and colours go through 8-bit channels, so small float differences mostly vanish from the
 * dump. Details such as a fill, turn or hole are appended when a command has them; clip, dither
 * and span styles do not appear at all.
 */
#include "engine/draw/draw_list.h"

#include <cmath>
#include <cstdio>

#include "engine/draw/pixel_buffer.h"
#include "engine/ui/text_model.h"

namespace engine::draw {
namespace {

std::string Hex(Color c) {
    Rgba8 p = ToRgba8(c);
    char buf[16];
    std::snprintf(buf, sizeof buf, "#%02x%02x%02x%02x", p.r, p.g, p.b, p.a);
    return buf;
}

std::string RectText(Rect r) {
    char buf[96];
    std::snprintf(buf, sizeof buf, "[%ld %ld %ld %ld]", std::lround(r.x), std::lround(r.y), std::lround(r.width),
                  std::lround(r.height));
    return buf;
}

}  // namespace

const char* ToString(DrawOp op) {
    switch (op) {
        case DrawOp::Clear: return "clear";
        case DrawOp::Rect: return "rect";
        case DrawOp::Polygon: return "polygon";
        case DrawOp::Image: return "image";
        case DrawOp::Text: return "text";
    }
    // Reached just for a value outside the enum.
    return "?";
}

std::string DrawList::ToText() const {
    std::string out;
    for (const DrawCommand& c : commands) {
        out += ToString(c.op);
        out += ' ';
        out += c.source.empty() ? "-" : c.source;
        out += ' ';
        out += c.op == DrawOp::Polygon ? std::to_string(c.points.size()) + " points" : RectText(c.rect);
        out += ' ';
        out += Hex(c.color);
        if (c.op == DrawOp::Image) {
            if (!c.sprite.empty()) out += " sprite " + c.sprite;
            if (c.filled) {
                char buf[48];
                std::snprintf(buf, sizeof buf, " fill %d %.3f", static_cast<int>(c.fillMethod), c.fillAmount);
                out += buf;
            }
        }
        // Images and rects add a turn in whole degrees and "flip" when they have them.
        if (c.op == DrawOp::Image || c.op == DrawOp::Rect) {
            // Whole turns are left out: 359.6 rounds to 360 and prints nothing, while 450 prints
            // as "turn 450".
            if (std::lround(c.rotation) % 360 != 0) out += " turn " + std::to_string(std::lround(c.rotation));
            if (c.flipX) out += " flip";
        }
        // The mask is tested first because a masked command also carries the fallback circle's
        // radius.
        if (c.holeMask.isValid()) {
            out += " hole " + (c.holeMask.name().empty() ? std::string("-") : c.holeMask.name());
        } else if (c.holeRadius > 0.0f) {
            out += " hole circle " + std::to_string(std::lround(c.holeRadius));
        }
        if (c.op == DrawOp::Text) {
            out += " \"";
            for (const TextSpan& s : c.spans) out += ui::EncodeUtf8(s.text);
            out += '"';
        }
        out += '\n';
    }
    return out;
}

}  // namespace engine::draw
