/*
 * Measures and rasterises text runs with SDL2_ttf, which is bound at run time through dlopen and
 * dlsym. Measuring and rendering go through FontAt, which calls Ready to load the library and
 * choose a font file, then opens that file once per pixel size. Widths and coverage masks are
 * cached under the raised pixel size and the text. A failed load is remembered, after which widths
 * and heights are 0 and masks are null.
 */
#include "engine/draw/text_font.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <dlfcn.h>

#include <algorithm>

#include "engine/assets/resources.h"
#include "engine/core/log.h"
#include "engine/ui/text_model.h"

namespace engine::draw {
namespace {

constexpr const char* kLibrary = "libSDL2_ttf-2.0.so.0";
constexpr const char* kTable = "Graphics/TextFont";
// Applies to the mask cache and the width cache separately; a full one is emptied whole before the
// next insert.
constexpr std::size_t kMaxCachedRuns = 4096;

}  // namespace

// The entry points taken from the library.
struct TextFont::Api {
    void* handle = nullptr;
    // decltype takes the signatures from the headers without using the functions, so these members
    // add no link-time dependency on SDL2_ttf.
    decltype(&TTF_Init) init = nullptr;
    decltype(&TTF_Quit) quit = nullptr;
    decltype(&TTF_OpenFontIndex) open = nullptr;
    decltype(&TTF_CloseFont) close = nullptr;
    decltype(&TTF_FontHeight) height = nullptr;
    decltype(&TTF_FontAscent) ascent = nullptr;
    decltype(&TTF_SizeUTF8) size = nullptr;
    decltype(&TTF_RenderUTF8_Blended) render = nullptr;
    decltype(&TTF_GlyphIsProvided32) provided = nullptr;
    // Found through the SDL2_ttf handle, since dlsym also searches a library's dependencies;
    // surfaces are thus freed by the SDL that made them.
    decltype(&SDL_FreeSurface) freeSurface = nullptr;
    bool started = false;

    template <class F>
    bool Bind(F& f, const char* name) {
        f = reinterpret_cast<F>(dlsym(handle, name));
        return f != nullptr;
    }

    // TTF_Quit must balance only a successful TTF_Init, and must run before dlclose can unmap its
    // code.
    ~Api() {
        if (started) quit();
        if (handle != nullptr) dlclose(handle);
    }
};

TextFont& TextFont::Shared() {
    static TextFont font;
    return font;
}

TextFont::TextFont() = default;

// The fonts are closed here because _api is destroyed after this body, and its destructor shuts
// the library down.
TextFont::~TextFont() {
    _masks.clear();
    if (_api) {
        for (auto& [px, f] : _fonts) _api->close(static_cast<TTF_Font*>(f));
    }
    _fonts.clear();
}

// Does its work once: _tried is set first, and later calls answer from _error, so a failure is
// final for this object. The minimum size is read before the library is loaded and holds even if
// loading fails.
bool TextFont::Ready() {
    if (_tried) return _error.empty();
    _tried = true;
    auto fail = [&](std::string why) {
        _error = std::move(why);
        Log::Dev("text font: " + _error + "; text draws with the built-in font");
        // Destroys the Api, which also quits and unloads whatever had been started by then.
        _api.reset();
        return false;
    };
    const Json* table = Resources::LoadJson(kTable);
    if (table == nullptr || !table->is_object() || !table->contains("files") || !(*table)["files"].is_array())
        return fail(std::string("no font table ") + kTable);
    if (auto m = table->find("minimumSize"); m != table->end() && m->is_number()) {
        _minimumSize = std::max(1, m->get<int>());
    }

    auto api = std::make_unique<Api>();
    api->handle = dlopen(kLibrary, RTLD_NOW | RTLD_LOCAL);
    if (api->handle == nullptr) return fail(std::string("cannot load ") + kLibrary);
    if (!api->Bind(api->init, "TTF_Init") || !api->Bind(api->quit, "TTF_Quit") ||
        !api->Bind(api->open, "TTF_OpenFontIndex") || !api->Bind(api->close, "TTF_CloseFont") ||
        !api->Bind(api->height, "TTF_FontHeight") || !api->Bind(api->ascent, "TTF_FontAscent") ||
        !api->Bind(api->size, "TTF_SizeUTF8") || !api->Bind(api->render, "TTF_RenderUTF8_Blended") ||
        !api->Bind(api->provided, "TTF_GlyphIsProvided32") || !api->Bind(api->freeSurface, "SDL_FreeSurface"))
        return fail(std::string(kLibrary) + " lacks an entry point");
    if (api->init() != 0) return fail("TTF_Init failed");
    api->started = true;
    _api = std::move(api);

    for (const auto& entry : (*table)["files"]) {
        if (!entry.is_object() || !entry.contains("path") || !entry["path"].is_string()) continue;
        const std::string path = entry["path"].get<std::string>();
        const int face = entry.contains("face") && entry["face"].is_number() ? entry["face"].get<int>() : 0;
        // Opening at 32 pixels is the test of whether a file works; the font is kept as the entry
        // for that size, and other sizes open on demand.
        if (TTF_Font* f = _api->open(path.c_str(), 32, face)) {
            _fontPath = path;
            _face = face;
            _fonts[32] = f;
            return true;
        }
    }
    return fail(std::string("none of the fonts in ") + kTable + " opens");
}

// Rounds to the nearest pixel, so 15.5 gives 16 and 15.4 gives 15. It does not load the table:
// until Ready has run, the minimum is 1.
int TextFont::Pixels(float size) const { return std::max(_minimumSize, static_cast<int>(size + 0.5f)); }

void* TextFont::FontAt(int px) {
    if (!Ready()) return nullptr;
    // Must follow Ready, which sets the minimum. A size that fails to open is not stored, so the
    // next call tries it again.
    px = std::max(px, _minimumSize);
    if (auto it = _fonts.find(px); it != _fonts.end()) return it->second;
    TTF_Font* f = _api->open(_fontPath.c_str(), px, _face);
    if (f == nullptr) return nullptr;
    _fonts[px] = f;
    return f;
}

int TextFont::LineHeight(int px) {
    void* f = FontAt(px);
    return f != nullptr ? _api->height(static_cast<TTF_Font*>(f)) : 0;
}

int TextFont::Ascent(int px) {
    void* f = FontAt(px);
    return f != nullptr ? _api->ascent(static_cast<TTF_Font*>(f)) : 0;
}

int TextFont::Width(std::string_view utf8, int px) {
    void* f = FontAt(px);
    if (f == nullptr || utf8.empty()) return 0;
    // Repeats FontAt's raise so that the key names the size really used: with a minimum of 6,
    // sizes 3 and 6 share one entry.
    px = std::max(px, _minimumSize);
    std::pair<int, std::string> key(px, std::string(utf8));
    if (auto it = _widths.find(key); it != _widths.end()) return it->second;
    int w = 0, h = 0;
    // The copy in the key supplies the terminating null that a string_view need not have. A failed
    // measurement is cached as width 0.
    if (_api->size(static_cast<TTF_Font*>(f), key.second.c_str(), &w, &h) != 0) w = 0;
    if (_widths.size() >= kMaxCachedRuns) _widths.clear();
    _widths.emplace(std::move(key), w);
    return w;
}

// Binary search that relies on a longer prefix not being narrower. With five code points of which
// two fit, mid is 3 and fails, so hi becomes 2; then mid is 2 and fits, so lo becomes 2 and the
// loop ends.
int TextFont::Fit(std::u32string_view text, int px, int width) {
    if (text.empty()) return 0;
    int lo = 1, hi = static_cast<int>(text.size());
    if (Width(ui::EncodeUtf8(text), px) <= width) return hi;
    // The longest prefix that fits; one code point at least.
    while (lo < hi) {
        // Rounds up so that lo = mid always advances; rounding down would give mid 1 for lo 1 and
        // hi 2 and could loop forever.
        const int mid = (lo + hi + 1) / 2;
        if (Width(ui::EncodeUtf8(text.substr(0, static_cast<std::size_t>(mid))), px) <= width) {
            lo = mid;
        } else {
            hi = mid - 1;
        }
    }
    return lo;
}

// The pointer refers into the cache. Later inserts leave it valid, as map nodes do not move, but
// it dies when a full cache is cleared, so callers should not keep it.
const GlyphMask* TextFont::Mask(std::string_view utf8, int px) {
    if (utf8.empty()) return nullptr;
    void* f = FontAt(px);
    if (f == nullptr) return nullptr;
    px = std::max(px, _minimumSize);
    std::pair<int, std::string> key(px, std::string(utf8));
    if (auto it = _masks.find(key); it != _masks.end()) return &it->second;
    SDL_Surface* s = _api->render(static_cast<TTF_Font*>(f), key.second.c_str(), SDL_Color{255, 255, 255, 255});
    if (s == nullptr) return nullptr;
    GlyphMask mask;
    if (s->format != nullptr && s->format->BytesPerPixel == 4) {
        mask.width = s->w;
        mask.height = s->h;
        mask.alpha.resize(static_cast<std::size_t>(s->w) * static_cast<std::size_t>(s->h));
        const std::uint8_t shift = s->format->Ashift;
        for (int y = 0; y < s->h; ++y) {
            // Rows are stepped by pitch, in bytes, because a surface may pad them beyond its
            // width.
            const auto* row = reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(s->pixels) +
                                                                     static_cast<std::ptrdiff_t>(y) * s->pitch);
            for (int x = 0; x < s->w; ++x) {
                mask.alpha[static_cast<std::size_t>(y) * static_cast<std::size_t>(s->w) + static_cast<std::size_t>(x)] =
                    static_cast<std::uint8_t>((row[x] >> shift) & 0xFFu);
            }
        }
    }
    _api->freeSurface(s);
    if (mask.alpha.empty()) return nullptr;
    if (_masks.size() >= kMaxCachedRuns) _masks.clear();
    return &_masks.emplace(std::move(key), std::move(mask)).first->second;
}

// Without a font, every code point that is not skipped counts as missing.
std::u32string TextFont::MissingGlyphs(std::u32string_view text) {
    std::u32string missing;
    void* f = FontAt(_minimumSize);
    for (char32_t c : text) {
        if (c < 0x20 || c == 0x7F || c == U' ' || c == 0x3000 || c == 0x200B || c == 0xFEFF) continue;
        const bool has = f != nullptr && _api->provided(static_cast<TTF_Font*>(f), static_cast<Uint32>(c)) != 0;
        if (!has && missing.find(c) == std::u32string::npos) missing.push_back(c);
    }
    return missing;
}

bool TextFont::ReportMissing(std::u32string_view text, std::string_view source) {
    // Checked first, since without a font the whole text would be reported as missing glyphs.
    if (!Ready()) return false;
    const std::u32string missing = MissingGlyphs(text);
    if (missing.empty()) return false;
    // Keyed by the text alone: the same string from a second source still returns true but is not
    // logged again.
    if (_reported.insert(std::u32string(text)).second) {
        std::string codes;
        for (char32_t c : missing) {
            char buf[16];
            std::snprintf(buf, sizeof buf, " U+%04X", static_cast<unsigned>(c));
            codes += buf;
        }
        Log::Dev("text: no glyph for" + codes + " in \"" + ui::EncodeUtf8(text) + "\" (" + std::string(source) + ")");
    }
    return true;
}

}  // namespace engine::draw
