// Sprite art from SVG files, rasterised through librsvg and cairo. A sprite
// name maps to its file through the art layout (assets/Graphics/SpriteArt.json);
// each size a sprite is asked for is rasterised once and kept. A name the
// layout lacks gives null quietly (the renderer draws its placeholder); a
// missing or unreadable file gives null and one development-log line. Files
// asked for by path (texture pictures, FindFile) are read and kept the same way.
#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <tuple>

#include "engine/draw/art_layout.h"
#include "engine/draw/sprite_art.h"

namespace engine::art {

class VectorArt final : public draw::SpriteArt {
public:
    // The shared layout of the current asset root, files under that root.
    VectorArt();
    // A given layout; its files relative to `root`.
    VectorArt(draw::ArtLayout layout, std::string root);

    const draw::PixelBuffer* Find(std::string_view name, int width, int height) override;
    // An SVG file under the root; other kinds of file give null and a log line.
    const draw::PixelBuffer* FindFile(std::string_view file, int width, int height) override;

    // Rasterises an SVG document to width x height (straight alpha); false and
    // `error` on a document librsvg cannot read.
    static bool Rasterize(std::string_view svg, int width, int height, draw::PixelBuffer& out, std::string& error);

    std::size_t cachedCount() const { return _cache.size(); }

private:
    static constexpr int kMaxSide = 4096;

    const std::string* Document(std::string_view name);

    draw::ArtLayout _layout;
    std::string _root;
    std::map<std::string, std::string, std::less<>> _documents;  // name -> SVG text
    std::set<std::string, std::less<>> _failed;                  // names already reported
    std::map<std::tuple<std::string, int, int>, std::unique_ptr<draw::PixelBuffer>, std::less<>> _cache;
    std::map<std::tuple<std::string, int, int>, std::unique_ptr<draw::PixelBuffer>, std::less<>> _fileCache;
    std::set<std::string, std::less<>> _failedFiles;  // files already reported
};

}  // namespace engine::art
