// An outline font for UI text: SDL2_ttf (HarfBuzz shaping over FreeType) loaded
// with dlopen on first use, so a run that draws no text never loads it. The font
// is data, `Graphics/TextFont` under the asset root:
//   {"files": [{"path": "/usr/share/fonts/…/X.ttc", "face": 0}, …], "minimumSize": 6}
// (the first file that opens is used). Shaped runs are rasterised once per size
// and kept as coverage masks. Without the library or a font every call fails
// and the failure is reported once on the development log.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine::draw {

// A run's coverage, rows top to bottom, one byte per pixel.
struct GlyphMask {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> alpha;
};

class TextFont {
public:
    // The process's font, loaded from the asset root on first use.
    static TextFont& Shared();

    TextFont();
    ~TextFont();
    TextFont(const TextFont&) = delete;
    TextFont& operator=(const TextFont&) = delete;

    // Loads the library and the first font of the table that opens; false (the
    // reason kept in `error()` and logged once) when there is none.
    bool Ready();
    const std::string& error() const { return _error; }
    const std::string& fontPath() const { return _fontPath; }

    // Sizes in pixels; sizes below the table's minimum are raised to it.
    int Pixels(float size) const;
    int LineHeight(int px);
    int Ascent(int px);
    // The shaped width of a run (cached).
    int Width(std::string_view utf8, int px);
    // How many leading code points of `text` fit in `width` pixels (at least one when text is non-empty).
    int Fit(std::u32string_view text, int px, int width);
    // The run's coverage (cached); null for an empty run or a failure.
    const GlyphMask* Mask(std::string_view utf8, int px);

    // Code points the font has no glyph for (controls and spaces excepted), in order, once each.
    std::u32string MissingGlyphs(std::u32string_view text);
    // Logs "no glyph for …" once per string; true when glyphs are missing.
    bool ReportMissing(std::u32string_view text, std::string_view source);

    // Cached masks (for tests and the benchmark).
    std::size_t cachedRuns() const { return _masks.size(); }

private:
    struct Api;
    void* FontAt(int px);

    std::unique_ptr<Api> _api;
    bool _tried = false;
    std::string _error;
    std::string _fontPath;
    int _face = 0;
    int _minimumSize = 1;
    std::map<int, void*> _fonts;  // TTF_Font* per pixel size
    std::map<std::pair<int, std::string>, GlyphMask, std::less<>> _masks;
    std::map<std::pair<int, std::string>, int, std::less<>> _widths;  // shaped widths, wrapping asks often
    std::set<std::u32string, std::less<>> _reported;
};

}  // namespace engine::draw
