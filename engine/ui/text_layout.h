// Line wrapping and paging of a text model with fixed glyph metrics: as much
// layout as paging needs.
#pragma once

#include <map>
#include <vector>

#include "engine/math/vector.h"
#include "engine/ui/text_model.h"

namespace engine::ui {

// Advances and line height as fractions of the font size.
struct FontMetrics {
    float advance = 0.5f;      // most characters
    float wideAdvance = 1.0f;  // East Asian wide characters (kana, kanji, full-width forms)
    float lineHeight = 1.2f;   // times the text's base font size
    std::map<char32_t, float> advances;  // per-character overrides

    float AdvanceOf(char32_t c) const;
    static bool IsWide(char32_t c);
};

struct TextPages {
    std::vector<int> lineStarts;  // first character of each line
    int linesPerPage = 1;
    int characterCount = 0;

    int lineCount() const { return static_cast<int>(lineStarts.size()); }
    int pageCount() const;
    // Pages are numbered from 1. Character i past the end is on the last page.
    int PageOfCharacter(int i) const;
    int FirstCharacterOfPage(int page) const;
    // One past the last character of the page.
    int EndCharacterOfPage(int page) const;
};

class TextLayout {
public:
    // Wraps by the box width (at spaces when a line has one, else between
    // characters; '\n' always breaks); lines per page = floor(height / line
    // height), at least 1.
    static TextPages Paginate(const TextModel& text, float fontSize, const FontMetrics& metrics,
                              Vector2 box);
};

}  // namespace engine::ui
