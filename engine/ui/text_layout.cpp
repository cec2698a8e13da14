/*
 * Breaks a text model into lines and groups the lines into pages. Paginate makes one pass over the
 * characters, adds up advances scaled by each character's own size, and records where each line
 * starts. The page queries work from those starts by arithmetic and binary search, so they rely on
 * the list being ascending and beginning with 0.
 */
#include "engine/ui/text_layout.h"

#include <algorithm>
#include <cmath>

namespace engine::ui {

bool FontMetrics::IsWide(char32_t c) {
    return (c >= 0x1100 && c <= 0x115F) || (c >= 0x2E80 && c <= 0xA4CF) || (c >= 0xAC00 && c <= 0xD7A3) ||
           (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFE30 && c <= 0xFE4F) || (c >= 0xFF00 && c <= 0xFF60) ||
           (c >= 0xFFE0 && c <= 0xFFE6) || (c >= 0x20000 && c <= 0x3FFFD);
}

float FontMetrics::AdvanceOf(char32_t c) const {
    if (auto it = advances.find(c); it != advances.end()) return it->second;
    if (c == U'\n') return 0.0f;
    return IsWide(c) ? wideAdvance : advance;
}

int TextPages::pageCount() const {
    int lines = lineCount();
    // The division below rounds up, so a part-filled last page counts: 5 lines at 2 per page give
    // 6 / 2 = 3. Empty text still has one page.
    if (lines == 0) return 1;
    return (lines + linesPerPage - 1) / linesPerPage;
}

int TextPages::PageOfCharacter(int i) const {
    if (lineStarts.empty() || i < 0) return 1;
    auto it = std::upper_bound(lineStarts.begin(), lineStarts.end(), i);
    int line = static_cast<int>(it - lineStarts.begin()) - 1;
    return line / linesPerPage + 1;
}

int TextPages::FirstCharacterOfPage(int page) const {
    int line = (page - 1) * linesPerPage;
    if (page < 1 || line >= lineCount()) return page < 1 ? 0 : characterCount;
    return lineStarts[static_cast<std::size_t>(line)];
}

int TextPages::EndCharacterOfPage(int page) const {
    int line = page * linesPerPage;
    if (page < 1) return 0;
    if (line >= lineCount()) return characterCount;
    return lineStarts[static_cast<std::size_t>(line)];
}

TextPages TextLayout::Paginate(const TextModel& text, float fontSize, const FontMetrics& metrics,
                               Vector2 box) {
    TextPages pages;
    pages.characterCount = text.characterCount();
    float lineHeight = metrics.lineHeight * fontSize;
    int lines = lineHeight > 0.0f ? static_cast<int>(std::floor(box.y / lineHeight + 1e-4f)) : 1;
    pages.linesPerPage = lines < 1 ? 1 : lines;
    int n = text.characterCount();
    if (n == 0) return pages;

    auto width = [&](int i) { return metrics.AdvanceOf(text.CharAt(i)) * text.StyleAt(i).ResolvedSize(fontSize); };
    pages.lineStarts.push_back(0);
    int lineStart = 0;
    int lastSpace = -1;  // index of the last space on the current line
    float x = 0.0f;
    for (int i = 0; i < n; ++i) {
        char32_t c = text.CharAt(i);
        if (c == U'\n') {
            lineStart = i + 1;
            if (lineStart < n) pages.lineStarts.push_back(lineStart);
            lastSpace = -1;
            x = 0.0f;
            continue;
        }
        float w = width(i);
        // A space may hang over the edge without wrapping, and i > lineStart keeps at least one
        // character on a line when a glyph is wider than the box.
        if (x + w > box.x + 1e-4f && i > lineStart && c != U' ') {
            int breakAt = lastSpace >= lineStart ? lastSpace + 1 : i;
            lineStart = breakAt;
            pages.lineStarts.push_back(lineStart);
            lastSpace = -1;
            x = 0.0f;
            // The part of the word already passed moves to the new line, so its width is counted
            // again.
            for (int k = lineStart; k < i; ++k) x += width(k);
        }
        if (c == U' ') lastSpace = i;
        x += w;
    }
    return pages;
}

}  // namespace engine::ui
