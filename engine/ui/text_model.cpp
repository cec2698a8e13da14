/*
 * Turns UTF-8 strings, plain or tagged, into code points grouped in runs of one style. Rich scans
 * bytes, keeps one stack per kind of tag and hands each stretch of literal text to Append with the
 * style then in force. Append grows the runs, their start indices and the flat character string
 * together, and lookups by character index depend on those three staying in step. In the UTF-8 and
 * value parsers, bad input yields U+FFFD or an empty optional.
 */
#include "engine/ui/text_model.h"

#include <algorithm>
#include <cctype>
#include <charconv>

namespace engine::ui {

namespace {

constexpr char32_t kReplacement = 0xFFFD;

std::string Lower(std::string_view s) {
    std::string out(s);
    // The cast to unsigned char is needed because tolower is undefined for negative values, which
    // bytes above 0x7F can be where char is signed.
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    return s;
}

std::string_view Unquote(std::string_view s) {
    s = Trim(s);
    // Only a matching pair is removed, and the size check keeps a lone quote from counting as both
    // ends.
    if (s.size() >= 2 && (s.front() == '"' || s.front() == '\'') && s.back() == s.front()) {
        s = s.substr(1, s.size() - 2);
    }
    return s;
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

std::optional<float> ParseNumber(std::string_view s) {
    if (s.empty()) return std::nullopt;
    float v = 0.0f;
    auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    // The whole string must be consumed, so "22px" is refused even though 22 parses.
    if (ec != std::errc() || ptr != s.data() + s.size()) return std::nullopt;
    return v;
}

// One open size tag with the tags around it already folded in: size is the innermost absolute
// size, if one is set, and scale the product of the percentages inside it.
struct SizeEntry {
    std::optional<float> size;
    float scale;
};

}  // namespace

void AppendUtf8(std::string& out, char32_t cp) {
    // Surrogates and values above U+10FFFF have no valid UTF-8 form, so U+FFFD is written for
    // them.
    if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) cp = kReplacement;
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        // Two bytes carry 5 + 6 bits: U+00E9 becomes C3 A9.
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

std::string EncodeUtf8(std::u32string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char32_t c : text) AppendUtf8(out, c);
    return out;
}

std::u32string DecodeUtf8(std::string_view s) {
    std::u32string out;
    out.reserve(s.size());
    std::size_t i = 0;
    while (i < s.size()) {
        auto b = static_cast<unsigned char>(s[i]);
        // The lead byte's high bits give the length; 0 marks a stray continuation byte or an
        // impossible lead.
        int len = b < 0x80 ? 1 : (b >> 5) == 0x6 ? 2 : (b >> 4) == 0xE ? 3 : (b >> 3) == 0x1E ? 4 : 0;
        if (len == 0 || i + static_cast<std::size_t>(len) > s.size()) {
            out += kReplacement;
            ++i;
            continue;
        }
        char32_t cp = len == 1 ? b : len == 2 ? (b & 0x1F) : len == 3 ? (b & 0x0F) : (b & 0x07);
        bool ok = true;
        for (int k = 1; k < len; ++k) {
            auto c = static_cast<unsigned char>(s[i + static_cast<std::size_t>(k)]);
            if ((c & 0xC0) != 0x80) {
                ok = false;
                break;
            }
            cp = (cp << 6) | (c & 0x3F);
        }
        // The smallest value that needs each length, used to reject overlong forms: C0 AF would
        // decode to 0x2F, which is below 0x80.
        static constexpr char32_t kMin[5] = {0, 0, 0x80, 0x800, 0x10000};
        if (!ok || cp < kMin[len] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
            out += kReplacement;
            // Skips just the first byte, so the following bytes are tried again as leads and a
            // good character behind a bad byte survives.
            ++i;
            continue;
        }
        out += cp;
        i += static_cast<std::size_t>(len);
    }
    return out;
}

Color TextStyle::ResolvedColor(Color textColor) const {
    if (!color) return textColor;
    Color c = *color;
    c.a *= textColor.a;
    return c;
}

std::optional<Color> ParseColorValue(std::string_view value) {
    value = Unquote(value);
    if (!value.empty() && value.front() == '#') {
        std::string_view hex = value.substr(1);
        if (hex.size() != 3 && hex.size() != 4 && hex.size() != 6 && hex.size() != 8) return std::nullopt;
        int d[8] = {};
        for (std::size_t i = 0; i < hex.size(); ++i) {
            d[i] = HexDigit(hex[i]);
            if (d[i] < 0) return std::nullopt;
        }
        // Channels start at 1, so forms without alpha digits come out opaque.
        float ch[4] = {1.0f, 1.0f, 1.0f, 1.0f};
        bool shortForm = hex.size() <= 4;
        std::size_t n = shortForm ? hex.size() : hex.size() / 2;
        for (std::size_t k = 0; k < n; ++k) {
            // Multiplying by 17 repeats the digit: 8 becomes 136, which is 0x88, and F becomes
            // 255.
            int v = shortForm ? d[k] * 17 : d[2 * k] * 16 + d[2 * k + 1];
            ch[k] = static_cast<float>(v) / 255.0f;
        }
        return Color{ch[0], ch[1], ch[2], ch[3]};
    }
    struct Named {
        const char* name;
        Color color;
    };
    static const Named kNames[] = {
        {"white", Color::white()},   {"black", Color::black()},     {"red", Color::red()},
        {"green", Color::green()},   {"blue", Color::blue()},       {"yellow", Color::yellow()},
        {"cyan", Color::cyan()},     {"magenta", Color::magenta()}, {"grey", Color::gray()},
        {"gray", Color::gray()},     {"orange", Color{1.0f, 128.0f / 255.0f, 0.0f, 1.0f}},
        {"purple", Color{160.0f / 255.0f, 32.0f / 255.0f, 240.0f / 255.0f, 1.0f}},
        {"clear", Color::clear()},
    };
    std::string lower = Lower(value);
    for (const Named& n : kNames) {
        if (lower == n.name) return n.color;
    }
    return std::nullopt;
}

TextModel TextModel::Plain(std::string_view utf8) {
    TextModel m;
    m.Append(TextStyle{}, DecodeUtf8(utf8));
    return m;
}

// Colours and sizes sit on separate stacks, so tags of the two kinds may overlap and close in
// either order. A tag left open holds to the end of the text.
TextModel TextModel::Rich(std::string_view utf8) {
    TextModel m;
    std::vector<Color> colors;
    std::vector<SizeEntry> sizes;
    auto style = [&] {
        TextStyle s;
        if (!colors.empty()) s.color = colors.back();
        if (!sizes.empty()) {
            s.size = sizes.back().size;
            s.sizeScale = sizes.back().scale;
        }
        return s;
    };
    std::string literal;
    // Must run before a stack changes, because style() reads the stack tops and the collected text
    // belongs to the style before the tag.
    auto flush = [&] {
        if (!literal.empty()) m.Append(style(), DecodeUtf8(literal));
        literal.clear();
    };
    std::size_t i = 0;
    while (i < utf8.size()) {
        char c = utf8[i];
        if (c != '<') {
            literal += c;
            ++i;
            continue;
        }
        std::size_t close = utf8.find('>', i + 1);
        std::size_t nextOpen = utf8.find('<', i + 1);
        // With no '>' ahead, or another '<' before it, this '<' is plain text; that lets a
        // less-than sign stand in front of a real tag.
        if (close == std::string_view::npos || (nextOpen != std::string_view::npos && nextOpen < close)) {
            literal += c;
            ++i;
            continue;
        }
        std::string_view body = utf8.substr(i + 1, close - i - 1);
        std::size_t eq = body.find('=');
        std::string name = Lower(Trim(body.substr(0, eq)));
        std::string_view value = eq == std::string_view::npos ? std::string_view{} : body.substr(eq + 1);
        bool consumed = false;
        if (name == "color" && eq != std::string_view::npos) {
            if (auto col = ParseColorValue(value)) {
                flush();
                colors.push_back(*col);
                consumed = true;
            }
        } else if (name == "/color" && eq == std::string_view::npos && !colors.empty()) {
            flush();
            colors.pop_back();
            consumed = true;
        } else if (name == "size" && eq != std::string_view::npos) {
            std::string_view v = Unquote(value);
            bool percent = !v.empty() && v.back() == '%';
            if (percent) v.remove_suffix(1);
            auto num = ParseNumber(v);
            if (num && *num >= 0.0f) {
                flush();
                // A percentage multiplies the enclosing entry, so 50% inside 40 keeps size 40 with
                // scale 0.5 and resolves to 20. An absolute size starts again at scale 1.
                SizeEntry cur = sizes.empty() ? SizeEntry{std::nullopt, 1.0f} : sizes.back();
                if (percent) {
                    cur.scale *= *num / 100.0f;
                } else {
                    cur = {*num, 1.0f};
                }
                sizes.push_back(cur);
                consumed = true;
            }
        } else if (name == "/size" && eq == std::string_view::npos && !sizes.empty()) {
            flush();
            sizes.pop_back();
            consumed = true;
        }
        if (consumed) {
            i = close + 1;
        } else {
            // Just the '<' becomes text here; the rest of the rejected tag is then scanned as
            // ordinary characters.
            literal += c;
            ++i;
        }
    }
    flush();
    return m;
}

void TextModel::Append(const TextStyle& style, std::u32string_view text) {
    // Empty runs are not stored, so run starts strictly increase and StyleAt can search them.
    if (text.empty()) return;
    if (!_runs.empty() && _runs.back().style == style) {
        _runs.back().text += text;
    } else {
        // Taken before _chars grows, so it is the index of the run's first character.
        _runStart.push_back(static_cast<int>(_chars.size()));
        _runs.push_back({style, std::u32string(text)});
    }
    _chars += text;
}

// The reference may point into the run list, so a later Append can invalidate it. An index past
// the end gets the last run's style.
const TextStyle& TextModel::StyleAt(int i) const {
    static const TextStyle kDefault;
    if (_runs.empty() || i < 0) return kDefault;
    auto it = std::upper_bound(_runStart.begin(), _runStart.end(), i);
    auto idx = static_cast<std::size_t>(it - _runStart.begin()) - 1;
    return _runs[idx].style;
}

std::string TextModel::Utf8(int first, int count) const {
    int n = characterCount();
    // first is brought into range before count, because count is cut to what is left after it.
    if (first < 0) first = 0;
    if (first > n) first = n;
    if (count < 0 || first + count > n) count = n - first;
    return EncodeUtf8(std::u32string_view(_chars).substr(static_cast<std::size_t>(first),
                                                         static_cast<std::size_t>(count)));
}

}  // namespace engine::ui
