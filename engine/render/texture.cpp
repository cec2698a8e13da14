/*
 * Gives textures their pixel storage: RGBA bytes, rows top to bottom, held through a shared
 * pointer. A sized texture starts with clear pixels, SetPixel and GetPixel convert between Color
 * and bytes, and a write first detaches pixels that another copy shares. Serialize carries only
 * the file and the size, so pixels set in code are not saved, and Validate accepts only a texture
 * that names a file.
 */
#include "engine/render/texture.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// Clamps before scaling so the byte cannot wrap, then rounds: 0.5 gives 127.5 and is stored as
// 128.
std::uint8_t Byte(float v) { return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

bool SideInRange(int side) { return side >= 1 && side <= Texture::kMaxSide; }

}  // namespace

Texture::Texture(int width, int height) {
    if (!SideInRange(width) || !SideInRange(height)) return;
    _width = width;
    _height = height;
    _pixels = std::make_shared<std::vector<std::uint8_t>>(static_cast<std::size_t>(width) * height * 4, 0);
}

void Texture::SetPixel(int x, int y, Color c) {
    if (x < 0 || y < 0 || x >= _width || y >= _height) return;
    const std::size_t size = static_cast<std::size_t>(_width) * _height * 4;
    // Pixels shared with a copy are cloned before the write; otherwise the other copy would change
    // too.
    if (_pixels == nullptr)
        _pixels = std::make_shared<std::vector<std::uint8_t>>(size, 0);
    else if (_pixels.use_count() > 1)
        _pixels = std::make_shared<std::vector<std::uint8_t>>(*_pixels);
    // Flips y, since y = 0 is the bottom row but the last one stored: in a 4x4 texture, pixel (1,
    // 0) starts at byte (3 * 4 + 1) * 4 = 52.
    std::uint8_t* p = _pixels->data() + (static_cast<std::size_t>(_height - 1 - y) * _width + x) * 4;
    p[0] = Byte(c.r);
    p[1] = Byte(c.g);
    p[2] = Byte(c.b);
    p[3] = Byte(c.a);
}

Color Texture::GetPixel(int x, int y) const {
    if (_pixels == nullptr || x < 0 || y < 0 || x >= _width || y >= _height) return Color::clear();
    const std::uint8_t* p = _pixels->data() + (static_cast<std::size_t>(_height - 1 - y) * _width + x) * 4;
    return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
}

void Texture::Serialize(Archive& ar) {
    ar("file", _file);
    ar("width", _width);
    ar("height", _height);
}

bool Texture::Validate(std::string& reason) const {
    if (_file.empty()) {
        reason = "\"file\" names no image";
    } else if (_file.front() == '/' || _file.find("..") != std::string::npos) {
        reason = "\"file\" must lie under the asset root: " + _file;
    } else if (!SideInRange(_width) || !SideInRange(_height)) {
        reason = "\"width\" and \"height\" must be 1 to " + std::to_string(kMaxSide) + ", not " +
                 std::to_string(_width) + "x" + std::to_string(_height);
    } else {
        return true;
    }
    return false;
}

}  // namespace engine
