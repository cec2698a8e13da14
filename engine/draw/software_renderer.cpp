/*
 * Paints a draw list into a pixel buffer on the CPU, one command after another in list order,
 * through a single Rasterizer that carries the current clip. Plain shapes go straight to the
 * rasterizer, while images become tinted rects or pie slices, since no picture is looked up here.
 * Text is first broken into lines that record their width and height, then placed as a block
 * centred in its box, with y growing upwards. Shaped runs from a TextFont are used when that font
 * is ready, and fixed-cell bitmap glyphs otherwise.
 */
#include "engine/draw/software_renderer.h"

#include <algorithm>
#include <cmath>

#include "engine/draw/bitmap_font.h"
#include "engine/ui/text_model.h"

namespace engine::draw {
namespace {

constexpr float kOutlineShade = 0.6f;
// Both sides must reach this length for an outline: in a 4x4 box the one-pixel edges would already
// take 12 of the 16 pixels.
constexpr float kMinOutlinedSize = 8.0f;

Color Multiply(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

// A glyph with its scale, laid out on a line.
struct PlacedChar {
    char32_t ch;
    Color color;
    int scale;
};

// A run of one colour and size, shaped as a whole.
struct ShapedPiece {
    std::string utf8;
    Color color;
    int px = 0;
    int width = 0;
};

// Ascent and height are the largest among the pieces, so mixed sizes share one baseline and the
// tallest piece sets the line's spacing.
struct ShapedLine {
    std::vector<ShapedPiece> pieces;
    int width = 0;
    int ascent = 0;
    int height = 0;
    bool wrapped = false;  // begun by a wrap, not by a line break
};

struct Line {
    std::vector<PlacedChar> chars;
    float width = 0.0f;
    int height = 0;  // pixels
};

}  // namespace

// Rounds to the nearest whole number of cell heights: 1.4 cells give 1 and 1.5 give 2. Sizes that
// round to 0 still draw at scale 1.
int SoftwareRenderer::TextScale(float size) {
    const int s = static_cast<int>(std::lround(size / static_cast<float>(BitmapFont::kCellHeight)));
    return s < 1 ? 1 : s;
}

// Later commands cover earlier ones. The clip is set anew for each command, so none inherits its
// predecessor's, and it limits a clear as well. A clear's alpha is replaced by 1 so that it
// overwrites instead of blending.
void SoftwareRenderer::Render(const DrawList& list, PixelBuffer& target) const {
    target.Reset(list.width, list.height, {0, 0, 0, 255});
    Rasterizer r(target);
    for (const DrawCommand& c : list.commands) {
        r.SetClip(c.clip);
        switch (c.op) {
            case DrawOp::Clear: r.FillRect(c.rect, c.color.WithAlpha(1.0f)); break;
            case DrawOp::Rect: r.FillRect(c.rect, c.color); break;
            case DrawOp::Polygon: r.FillPolygon(c.points, c.color); break;
            case DrawOp::Image: DrawImage(r, c); break;
            case DrawOp::Text: DrawTextBox(r, c); break;
        }
    }
}

void SoftwareRenderer::DrawImage(Rasterizer& r, const DrawCommand& c) const {
    const Color color = Multiply(c.color, _palette.SpriteTint(c.sprite));
    const Rect box = c.rect;
    const float amount = c.filled ? std::clamp(c.fillAmount, 0.0f, 1.0f) : 1.0f;
    if (amount <= 0.0f) return;
    // A full image skips the fill method altogether, so the switch below only sees amounts
    // strictly between 0 and 1.
    const bool whole = amount >= 1.0f;
    if (whole) {
        r.FillRect(box, color);
    } else {
        switch (c.fillMethod) {
            case ui::FillMethod::Horizontal: {
                const float w = box.width * amount;
                // Origin 1 anchors the strip at the right edge, any other value at the left. A box
                // from x 10 to 30 filled by 0.25 gives a strip 5 wide, starting at 25 or at 10.
                r.FillRect(c.fillOrigin == 1 ? Rect(box.xMax() - w, box.y, w, box.height) : Rect(box.x, box.y, w, box.height),
                           color);
                break;
            }
            case ui::FillMethod::Vertical: {
                const float h = box.height * amount;
                r.FillRect(c.fillOrigin == 1 ? Rect(box.x, box.yMax() - h, box.width, h) : Rect(box.x, box.y, box.width, h),
                           color);
                break;
            }
            case ui::FillMethod::Radial90: {
                // Origins: bottom-left, top-left, top-right, bottom-right; the quarter between two edges.
                static constexpr float kStart[4] = {0.0f, 270.0f, 180.0f, 90.0f};
                const int o = std::clamp(c.fillOrigin, 0, 3);
                const Vector2 pivot[4] = {{box.xMin(), box.yMin()}, {box.xMin(), box.yMax()},
                                          {box.xMax(), box.yMax()}, {box.xMax(), box.yMin()}};
                // Angles count counter-clockwise from the right. A clockwise sweep has to begin at
                // the quarter's far edge to stay inside the box: from the top-left corner the
                // quarter spans 270 to 360, so half a clockwise fill runs from 360 back to 315.
                const float start = c.fillClockwise ? kStart[o] + 90.0f : kStart[o];
                r.FillPie(box, pivot[o], start, 90.0f * amount, c.fillClockwise, color);
                break;
            }
            case ui::FillMethod::Radial180: {
                // Origins: bottom, left, top, right edge; the half circle about the edge's middle.
                const int o = std::clamp(c.fillOrigin, 0, 3);
                const Vector2 pivot[4] = {{box.center().x, box.yMin()}, {box.xMin(), box.center().y},
                                          {box.center().x, box.yMax()}, {box.xMax(), box.center().y}};
                static constexpr float kStart[4] = {0.0f, 270.0f, 180.0f, 90.0f};
                // The same shift for a half circle: clockwise from the bottom edge starts at 180,
                // and an amount of 0.5 sweeps to 90, covering the left half.
                const float start = c.fillClockwise ? kStart[o] + 180.0f : kStart[o];
                r.FillPie(box, pivot[o], start, 180.0f * amount, c.fillClockwise, color);
                break;
            }
            case ui::FillMethod::Radial360: {
                // Origins: bottom, right, top, left.
                static constexpr float kStart[4] = {270.0f, 0.0f, 90.0f, 180.0f};
                // A full circle starts and ends at the same angle, so the direction needs no shift
                // here.
                r.FillPie(box, box.center(), kStart[std::clamp(c.fillOrigin, 0, 3)], 360.0f * amount,
                          c.fillClockwise, color);
                break;
            }
        }
    }
    if (whole && !c.sprite.empty() && box.width >= kMinOutlinedSize && box.height >= kMinOutlinedSize) {
        const Color edge{color.r * kOutlineShade, color.g * kOutlineShade, color.b * kOutlineShade, color.a};
        r.FillRect({box.x, box.y, box.width, 1.0f}, edge);
        r.FillRect({box.x, box.yMax() - 1.0f, box.width, 1.0f}, edge);
        // The side edges leave out the corner pixels that the top and bottom edges already drew; a
        // translucent colour would otherwise blend there twice.
        r.FillRect({box.x, box.y + 1.0f, 1.0f, box.height - 2.0f}, edge);
        r.FillRect({box.xMax() - 1.0f, box.y + 1.0f, 1.0f, box.height - 2.0f}, edge);
    }
}

void SoftwareRenderer::DrawTextBox(Rasterizer& r, const DrawCommand& c) const {
    if (_font == nullptr || !_font->Ready()) {
        DrawBitmapText(r, c);
        return;
    }
    TextFont& font = *_font;
    std::u32string all;
    for (const TextSpan& span : c.spans) all += span.text;
    font.ReportMissing(all, c.source);

    const Rect box = c.rect;
    const int boxWidth = std::max(1, static_cast<int>(std::floor(box.width + 0.5f)));
    std::vector<ShapedLine> lines(1);
    // Ends the current line and opens the next. A line without pieces takes its height from the
    // given size, so blank lines still use up space. Adding to the vector can move its elements,
    // so references to a line must not be used after this call.
    auto close = [&](int px) {
        ShapedLine& l = lines.back();
        if (l.pieces.empty()) {
            l.ascent = font.Ascent(px);
            l.height = font.LineHeight(px);
        }
        lines.emplace_back();
    };
    for (const TextSpan& span : c.spans) {
        const int px = font.Pixels(span.size);
        std::u32string_view rest = span.text;
        while (!rest.empty()) {
            if (rest.front() == U'\n') {
                close(px);
                rest.remove_prefix(1);
                continue;
            }
            if (rest.front() == U'\r') {
                rest.remove_prefix(1);
                continue;
            }
            std::size_t end = rest.find_first_of(U"\r\n");
            std::u32string_view segment = rest.substr(0, end);
            ShapedLine& line = lines.back();
            if (line.pieces.empty()) {
                // A wrapped line starts at a word, not at the space before it.
                while (!segment.empty() && segment.front() == U' ' && lines.size() > 1 && line.wrapped) {
                    segment.remove_prefix(1);
                    rest.remove_prefix(1);
                }
                if (segment.empty()) continue;
            }
            const int room = boxWidth - line.width;
            // The room can be zero or less on a full line; at least 1 is asked for, and the width
            // check below then moves the piece to a new line.
            std::size_t n = static_cast<std::size_t>(font.Fit(segment, px, std::max(room, 1)));
            if (n < segment.size()) {
                // Break after the last space that fits, when there is one.
                const std::size_t space = segment.substr(0, n).find_last_of(U' ');
                // The space stays at the end of the line it closes and counts towards its width.
                // If 4 characters of "ab cd" fit, the break falls after 3, leaving "cd" for the
                // next line.
                if (space != std::u32string_view::npos && space > 0) n = space + 1;
            }
            std::string utf8 = ui::EncodeUtf8(segment.substr(0, n));
            const int w = font.Width(utf8, px);
            // Nothing has been taken from the text yet, so the same segment is fitted again with
            // the whole box width. An empty line accepts its piece however wide it is, which keeps
            // a narrow box from causing endless retries.
            if (!line.pieces.empty() && w > room) {
                close(px);
                lines.back().wrapped = true;
                continue;
            }
            line.pieces.push_back({std::move(utf8), span.color, px, w});
            line.width += w;
            line.ascent = std::max(line.ascent, font.Ascent(px));
            line.height = std::max(line.height, font.LineHeight(px));
            rest.remove_prefix(n);
            if (n < segment.size()) {
                close(px);
                lines.back().wrapped = true;
            }
        }
    }
    if (lines.size() > 1 && lines.back().pieces.empty()) lines.pop_back();

    int total = 0;
    for (const ShapedLine& l : lines) total += l.height;
    // This is the block's upper edge; each line drawn moves it down by that line's height.
    int top = static_cast<int>(std::lround(box.center().y + static_cast<float>(total) * 0.5f));
    for (const ShapedLine& l : lines) {
        int x = static_cast<int>(std::lround(box.center().x - static_cast<float>(l.width) * 0.5f));
        const int baseline = top - l.ascent;
        for (const ShapedPiece& p : l.pieces) {
            if (const GlyphMask* m = font.Mask(p.utf8, p.px)) {
                // The mask's top row lies one below the piece's upper edge. With the line's top at
                // 20 and an ascent of 12, the baseline is 8 and the row is 19; a smaller piece
                // with ascent 8 starts at row 15 on the same baseline.
                r.BlendMask(x, baseline + font.Ascent(p.px) - 1, m->width, m->height, m->alpha.data(), p.color);
            }
            x += p.width;
        }
        top -= l.height;
    }
}

// Wraps between any two characters rather than at words, and keeps spaces at the start of a
// wrapped line.
void SoftwareRenderer::DrawBitmapText(Rasterizer& r, const DrawCommand& c) const {
    const Rect box = c.rect;
    std::vector<Line> lines(1);
    auto newLine = [&] { lines.emplace_back(); };
    for (const TextSpan& span : c.spans) {
        const int scale = TextScale(span.size);
        const float advance = static_cast<float>(BitmapFont::kCellWidth * scale);
        for (char32_t ch : span.text) {
            if (ch == U'\n') {
                if (lines.back().height == 0) lines.back().height = BitmapFont::kCellHeight * scale;
                newLine();
                continue;
            }
            if (ch == U'\r') continue;
            // Half a pixel of slack lets three 8-pixel cells fit a box 23.6 wide. A line always
            // takes its first character, even in a box narrower than one cell.
            if (lines.back().width + advance > box.width + 0.5f && !lines.back().chars.empty()) newLine();
            Line& line = lines.back();
            line.chars.push_back({ch, span.color, scale});
            line.width += advance;
            line.height = std::max(line.height, BitmapFont::kCellHeight * scale);
        }
    }
    float total = 0.0f;
    for (const Line& l : lines) total += static_cast<float>(l.height);
    float top = box.center().y + total * 0.5f;
    for (const Line& l : lines) {
        float x = std::round(box.center().x - l.width * 0.5f);
        const float baseTop = std::round(top);
        for (const PlacedChar& pc : l.chars) {
            // Smaller glyphs sit on the line's bottom.
            const float glyphTop = baseTop - static_cast<float>(l.height - BitmapFont::kCellHeight * pc.scale);
            if (pc.ch != U' ') r.DrawGlyph({x, glyphTop}, pc.ch, pc.scale, pc.color);
            x += static_cast<float>(BitmapFont::kCellWidth * pc.scale);
        }
        top -= static_cast<float>(l.height);
    }
}

}  // namespace engine::draw
