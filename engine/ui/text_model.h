// The text model shared by plain and rich text: runs of one style, each a
// sequence of Unicode code points. Characters are code points; tags are not
// characters.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/color.h"

namespace engine::ui {

// UTF-8 <-> code points. Malformed bytes decode as U+FFFD, one per bad byte.
std::u32string DecodeUtf8(std::string_view utf8);
std::string EncodeUtf8(std::u32string_view text);
void AppendUtf8(std::string& out, char32_t cp);

struct TextStyle {
    std::optional<Color> color;  // none: the text's own colour
    std::optional<float> size;   // absolute size; none: the text's font size
    float sizeScale = 1.0f;      // applied on top (percent sizes)

    float ResolvedSize(float baseSize) const { return (size ? *size : baseSize) * sizeScale; }
    // The colour shown: a tag colour keeps its hue, its alpha is multiplied by the
    // text's alpha so fades of the whole text apply.
    Color ResolvedColor(Color textColor) const;
    bool operator==(const TextStyle&) const = default;
};

struct TextRun {
    TextStyle style;
    std::u32string text;
};

class TextModel {
public:
    TextModel() = default;
    // The string as it is, one run.
    static TextModel Plain(std::string_view utf8);
    // Parses <color=…>…</color> and <size=…>…</size>; anything else that looks
    // like a tag (unknown name, bad value, unmatched close) stays literal text.
    static TextModel Rich(std::string_view utf8);

    const std::vector<TextRun>& runs() const { return _runs; }
    int characterCount() const { return static_cast<int>(_chars.size()); }
    // All characters in order, without tags.
    const std::u32string& characters() const { return _chars; }
    char32_t CharAt(int i) const { return _chars[static_cast<std::size_t>(i)]; }
    // Style of character i.
    const TextStyle& StyleAt(int i) const;
    // The characters [first, first + count) as UTF-8, tags dropped.
    std::string Utf8(int first = 0, int count = -1) const;

    // Appends characters in a style; merges with the last run when equal.
    void Append(const TextStyle& style, std::u32string_view text);

private:
    std::vector<TextRun> _runs;
    std::vector<int> _runStart;  // first character of each run
    std::u32string _chars;
};

// Parses a colour value: "#RGB", "#RGBA", "#RRGGBB", "#RRGGBBAA" or a name
// (white, black, red, green, blue, yellow, cyan, magenta, grey/gray, orange,
// purple, clear).
std::optional<Color> ParseColorValue(std::string_view value);

}  // namespace engine::ui
