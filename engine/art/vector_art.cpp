/*
 * Draws SVG documents into straight-alpha RGBA buffers and keeps the results by name or path and
 * size. Find turns a sprite name into a file through the layout, Document loads and keeps its
 * text, and Rasterize draws it; FindFile skips the layout and has its own cache and failure set.
 * Failures are remembered so that repeated requests neither read the file nor log again. Cached
 * buffers are not removed while the VectorArt lives, so a returned pointer stays valid until then.
 */
#include "engine/art/vector_art.h"

#include <cairo.h>
#include <dlfcn.h>
#include <librsvg/rsvg.h>

#include <fstream>
#include <sstream>

#include "engine/assets/resources.h"
#include "engine/core/log.h"

namespace engine::art {
namespace {

// librsvg and cairo are opened on the first picture drawn, so a run that draws
// nothing maps neither them nor the display libraries cairo pulls in.
struct SvgLibrary {
    // decltype takes the exact signature from the library headers without referring to the symbol
    // itself, so calls through this table are type-checked yet need no link to the libraries.
    decltype(&::rsvg_handle_new_from_data) rsvg_handle_new_from_data = nullptr;
    decltype(&::rsvg_handle_render_document) rsvg_handle_render_document = nullptr;
    decltype(&::g_error_free) g_error_free = nullptr;
    decltype(&::g_object_unref) g_object_unref = nullptr;
    decltype(&::cairo_image_surface_create) cairo_image_surface_create = nullptr;
    decltype(&::cairo_create) cairo_create = nullptr;
    decltype(&::cairo_destroy) cairo_destroy = nullptr;
    decltype(&::cairo_surface_flush) cairo_surface_flush = nullptr;
    decltype(&::cairo_image_surface_get_data) cairo_image_surface_get_data = nullptr;
    decltype(&::cairo_image_surface_get_stride) cairo_image_surface_get_stride = nullptr;
    decltype(&::cairo_surface_destroy) cairo_surface_destroy = nullptr;
};

// F is deduced from the table field, so the cast gives the type that field was declared with. A
// null handle or an unknown name leaves the field null and returns false, which stops the && chain
// in Svg.
template <class F>
bool Bind(void* handle, const char* name, F& f) {
    f = handle != nullptr ? reinterpret_cast<F>(dlsym(handle, name)) : nullptr;
    return f != nullptr;
}

// The loaded entry points, or null with `error` (logged once by the caller).
const SvgLibrary* Svg(std::string& error) {
    // Both objects must be declared before `loaded`, because its initialiser fills them. The
    // language runs that initialiser once, even with several threads calling, so a failed load is
    // not retried: later calls get the same message.
    static SvgLibrary lib;
    static std::string failure;
    static const bool loaded = [] {
        // RTLD_NOW resolves the symbols here, so an unusable library fails at this point and not
        // in the middle of drawing. The handles are not closed, which keeps the bound pointers
        // valid for the rest of the run.
        void* rsvg = dlopen("librsvg-2.so.2", RTLD_NOW | RTLD_LOCAL);
        void* cairo = dlopen("libcairo.so.2", RTLD_NOW | RTLD_LOCAL);
        void* gobject = dlopen("libgobject-2.0.so.0", RTLD_NOW | RTLD_LOCAL);
        void* glib = dlopen("libglib-2.0.so.0", RTLD_NOW | RTLD_LOCAL);
        if (rsvg == nullptr || cairo == nullptr || gobject == nullptr || glib == nullptr) {
            failure = "cannot load librsvg-2.so.2 and libcairo.so.2; install librsvg2-2";
            return false;
        }
        bool ok = Bind(rsvg, "rsvg_handle_new_from_data", lib.rsvg_handle_new_from_data) &&
                  Bind(rsvg, "rsvg_handle_render_document", lib.rsvg_handle_render_document) &&
                  Bind(glib, "g_error_free", lib.g_error_free) && Bind(gobject, "g_object_unref", lib.g_object_unref) &&
                  Bind(cairo, "cairo_image_surface_create", lib.cairo_image_surface_create) &&
                  Bind(cairo, "cairo_create", lib.cairo_create) && Bind(cairo, "cairo_destroy", lib.cairo_destroy) &&
                  Bind(cairo, "cairo_surface_flush", lib.cairo_surface_flush) &&
                  Bind(cairo, "cairo_image_surface_get_data", lib.cairo_image_surface_get_data) &&
                  Bind(cairo, "cairo_image_surface_get_stride", lib.cairo_image_surface_get_stride) &&
                  Bind(cairo, "cairo_surface_destroy", lib.cairo_surface_destroy);
        if (!ok) failure = "librsvg or cairo lacks an entry point; reinstall librsvg2-2";
        return ok;
    }();
    if (!loaded) {
        error = failure;
        return nullptr;
    }
    return &lib;
}

}  // namespace

VectorArt::VectorArt() : VectorArt(draw::ArtLayout::Shared(), Resources::assetRoot()) {}

VectorArt::VectorArt(draw::ArtLayout layout, std::string root) : _layout(std::move(layout)), _root(std::move(root)) {}

bool VectorArt::Rasterize(std::string_view svg, int width, int height, draw::PixelBuffer& out, std::string& error) {
    // Checked before anything is loaded or allocated. The largest picture, 4096x4096 at 4 bytes a
    // pixel, takes 64 MiB.
    if (width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide) {
        error = "size " + std::to_string(width) + "x" + std::to_string(height) + " out of range";
        return false;
    }
    const SvgLibrary* svgLib = Svg(error);
    if (svgLib == nullptr) return false;
    const SvgLibrary& L = *svgLib;
    // GLib expects an error pointer to be null before a call that may set it. A failed parse
    // returns early, so it is still null when the render call reuses it.
    GError* gerror = nullptr;
    RsvgHandle* handle =
        L.rsvg_handle_new_from_data(reinterpret_cast<const guint8*>(svg.data()), svg.size(), &gerror);
    if (handle == nullptr) {
        // The message belongs to the GError, so it is copied into the string before the error is
        // freed.
        error = gerror != nullptr ? gerror->message : "not an SVG document";
        if (gerror != nullptr) L.g_error_free(gerror);
        return false;
    }
    cairo_surface_t* surface = L.cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    cairo_t* cr = L.cairo_create(surface);
    // The document is scaled to fit this rectangle: a 10x10 viewBox drawn at 20x20 doubles in
    // size.
    const RsvgRectangle viewport{0.0, 0.0, static_cast<double>(width), static_cast<double>(height)};
    const bool drawn = L.rsvg_handle_render_document(handle, cr, &viewport, &gerror) != FALSE;
    if (!drawn) {
        error = gerror != nullptr ? gerror->message : "cannot be drawn";
        if (gerror != nullptr) L.g_error_free(gerror);
    }
    // The context and handle are released whether or not drawing worked. The surface has to stay
    // until its pixels have been copied.
    L.cairo_destroy(cr);
    L.g_object_unref(handle);
    if (drawn) {
        // Cairo requires a flush before its pixel memory is read directly. `out` is reset only
        // here, so a failed call leaves the caller's buffer as it was.
        L.cairo_surface_flush(surface);
        out.Reset(width, height);
        const unsigned char* data = L.cairo_image_surface_get_data(surface);
        const int stride = L.cairo_image_surface_get_stride(surface);
        std::uint8_t* dst = out.bytes();
        for (int y = 0; y < height; ++y) {
            // The stride counts bytes and may be more than width * 4, so the row offset is added
            // to the byte pointer before the cast.
            const auto* row = reinterpret_cast<const std::uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * stride);
            for (int x = 0; x < width; ++x, dst += 4) {
                // Premultiplied native-endian ARGB to straight RGBA.
                const std::uint32_t p = row[x];
                const std::uint32_t a = p >> 24;
                // Divides the colour by its alpha, rounding to nearest: c = 64 with a = 128 gives
                // (16320 + 64) / 128 = 128. Zero alpha would divide by zero, so it gives 0, and
                // the cap keeps the result within a byte.
                auto straight = [a](std::uint32_t c) {
                    return static_cast<std::uint8_t>(a == 0 ? 0 : std::min<std::uint32_t>(255, (c * 255 + a / 2) / a));
                };
                dst[0] = straight((p >> 16) & 0xff);
                dst[1] = straight((p >> 8) & 0xff);
                dst[2] = straight(p & 0xff);
                dst[3] = static_cast<std::uint8_t>(a);
            }
        }
    }
    L.cairo_surface_destroy(surface);
    return drawn;
}

// The pointer refers to a map node, so adding other names leaves it valid; it ends when Find
// erases that name. A name the layout lacks is neither logged nor put in _failed.
const std::string* VectorArt::Document(std::string_view name) {
    if (auto it = _documents.find(name); it != _documents.end()) return &it->second;
    if (_failed.contains(name)) return nullptr;
    const draw::SpriteLayout* layout = _layout.Find(name);
    if (layout == nullptr) return nullptr;
    const std::string path = _root + "/" + layout->file;
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    if (in) text << in.rdbuf();
    // An empty file opens without error and leaves `in` good, so the text has to be tested as
    // well.
    if (!in || text.str().empty()) {
        Log::Dev("sprite art: " + std::string(name) + ": cannot read " + path);
        _failed.emplace(name);
        return nullptr;
    }
    return &_documents.emplace(std::string(name), text.str()).first->second;
}

const draw::PixelBuffer* VectorArt::Find(std::string_view name, int width, int height) {
    // The size is part of the key, so 16x16 and 32x8 of one sprite are separate entries. The cache
    // is looked up before the failure set, so sizes already drawn are still served after a name
    // has failed.
    auto key = std::make_tuple(std::string(name), width, height);
    if (auto it = _cache.find(key); it != _cache.end()) return it->second.get();
    const std::string* svg = Document(name);
    if (svg == nullptr) return nullptr;
    auto pixels = std::make_unique<draw::PixelBuffer>();
    std::string error;
    if (!Rasterize(*svg, width, height, *pixels, error)) {
        // A broken document is reported once; a bad size only makes this call fail.
        if (width > 0 && height > 0 && width <= kMaxSide && height <= kMaxSide) {
            // The layout entry can be used unchecked because Document got the text through it.
            // Marking the name stops later calls at any new size, and its text is no longer
            // needed.
            Log::Dev("sprite art: " + std::string(name) + ": " + _layout.Find(name)->file + ": " + error);
            _failed.emplace(name);
            _documents.erase(std::string(name));
        }
        return nullptr;
    }
    return _cache.emplace(std::move(key), std::move(pixels)).first->second.get();
}

const draw::PixelBuffer* VectorArt::FindFile(std::string_view file, int width, int height) {
    // Only pixels are kept here, not the SVG text, so each new size reads the file again.
    auto key = std::make_tuple(std::string(file), width, height);
    if (auto it = _fileCache.find(key); it != _fileCache.end()) return it->second.get();
    if (_failedFiles.contains(file)) return nullptr;
    const std::string path = _root + "/" + std::string(file);
    // Logs, remembers the file and returns null, so that each check below can end the call in one
    // statement.
    auto fail = [&](const std::string& why) -> const draw::PixelBuffer* {
        Log::Dev("texture art: " + path + ": " + why);
        _failedFiles.emplace(file);
        return nullptr;
    };
    // Tested before the file is opened. The search is for the two characters anywhere, so a name
    // like "a..b.svg" is refused too.
    if (file.empty() || file.find("..") != std::string_view::npos) return fail("not a file under the asset root");
    if (!file.ends_with(".svg")) return fail("only SVG pictures are read");
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    if (in) text << in.rdbuf();
    if (!in || text.str().empty()) return fail("cannot read the file");
    auto pixels = std::make_unique<draw::PixelBuffer>();
    std::string error;
    if (!Rasterize(text.str(), width, height, *pixels, error)) return fail(error);
    return _fileCache.emplace(std::move(key), std::move(pixels)).first->second.get();
}

}  // namespace engine::art
