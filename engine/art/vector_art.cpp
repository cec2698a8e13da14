#include "engine/art/vector_art.h"

#include <cairo.h>
#include <librsvg/rsvg.h>

#include <fstream>
#include <sstream>

#include "engine/assets/resources.h"
#include "engine/core/log.h"

namespace engine::art {

VectorArt::VectorArt() : VectorArt(draw::ArtLayout::Shared(), Resources::assetRoot()) {}

VectorArt::VectorArt(draw::ArtLayout layout, std::string root) : _layout(std::move(layout)), _root(std::move(root)) {}

bool VectorArt::Rasterize(std::string_view svg, int width, int height, draw::PixelBuffer& out, std::string& error) {
    if (width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide) {
        error = "size " + std::to_string(width) + "x" + std::to_string(height) + " out of range";
        return false;
    }
    GError* gerror = nullptr;
    RsvgHandle* handle =
        rsvg_handle_new_from_data(reinterpret_cast<const guint8*>(svg.data()), svg.size(), &gerror);
    if (handle == nullptr) {
        error = gerror != nullptr ? gerror->message : "not an SVG document";
        if (gerror != nullptr) g_error_free(gerror);
        return false;
    }
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    cairo_t* cr = cairo_create(surface);
    const RsvgRectangle viewport{0.0, 0.0, static_cast<double>(width), static_cast<double>(height)};
    const bool drawn = rsvg_handle_render_document(handle, cr, &viewport, &gerror) != FALSE;
    if (!drawn) {
        error = gerror != nullptr ? gerror->message : "cannot be drawn";
        if (gerror != nullptr) g_error_free(gerror);
    }
    cairo_destroy(cr);
    g_object_unref(handle);
    if (drawn) {
        cairo_surface_flush(surface);
        out.Reset(width, height);
        const unsigned char* data = cairo_image_surface_get_data(surface);
        const int stride = cairo_image_surface_get_stride(surface);
        std::uint8_t* dst = out.bytes();
        for (int y = 0; y < height; ++y) {
            const auto* row = reinterpret_cast<const std::uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * stride);
            for (int x = 0; x < width; ++x, dst += 4) {
                // Premultiplied native-endian ARGB to straight RGBA.
                const std::uint32_t p = row[x];
                const std::uint32_t a = p >> 24;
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
    cairo_surface_destroy(surface);
    return drawn;
}

const std::string* VectorArt::Document(std::string_view name) {
    if (auto it = _documents.find(name); it != _documents.end()) return &it->second;
    if (_failed.contains(name)) return nullptr;
    const draw::SpriteLayout* layout = _layout.Find(name);
    if (layout == nullptr) return nullptr;
    const std::string path = _root + "/" + layout->file;
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    if (in) text << in.rdbuf();
    if (!in || text.str().empty()) {
        Log::Dev("sprite art: " + std::string(name) + ": cannot read " + path);
        _failed.emplace(name);
        return nullptr;
    }
    return &_documents.emplace(std::string(name), text.str()).first->second;
}

const draw::PixelBuffer* VectorArt::Find(std::string_view name, int width, int height) {
    auto key = std::make_tuple(std::string(name), width, height);
    if (auto it = _cache.find(key); it != _cache.end()) return it->second.get();
    const std::string* svg = Document(name);
    if (svg == nullptr) return nullptr;
    auto pixels = std::make_unique<draw::PixelBuffer>();
    std::string error;
    if (!Rasterize(*svg, width, height, *pixels, error)) {
        // A broken document is reported once; a bad size only makes this call fail.
        if (width > 0 && height > 0 && width <= kMaxSide && height <= kMaxSide) {
            Log::Dev("sprite art: " + std::string(name) + ": " + _layout.Find(name)->file + ": " + error);
            _failed.emplace(name);
            _documents.erase(std::string(name));
        }
        return nullptr;
    }
    return _cache.emplace(std::move(key), std::move(pixels)).first->second.get();
}

}  // namespace engine::art
