// Texture: an image shaders sample (a mask, a ramp), a value cheap to copy.
//
// As an asset (Resources::Load<Texture>("Game/Texture/HoleMask")) it names an
// image file under the asset root and the size it is sampled at:
//   {"file": "Graphics/Texture/HoleMask.svg", "width": 128, "height": 128}
// and the back end that samples it reads the file. Made in code it carries its
// own pixels (RGBA, straight alpha), which copies share until one is written.
// Texture coordinates run 0..1 from the bottom-left, as pixel (x, y) does.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/serialization.h"
#include "engine/math/color.h"

namespace engine {

class Texture {
public:
    static constexpr int kMaxSide = 4096;

    Texture() = default;
    // width x height clear pixels; a side outside 1..kMaxSide gives an empty texture.
    Texture(int width, int height);
    // The picture in `file` sampled at width x height (what an asset reads).
    Texture(std::string file, int width, int height) : _file(std::move(file)), _width(width), _height(height) {}

    // What logs and dumps call it (the asset path for an asset).
    const std::string& name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }
    // The image file, relative to the asset root; empty for a texture made in code.
    const std::string& file() const { return _file; }
    int width() const { return _width; }
    int height() const { return _height; }
    bool isValid() const { return _width > 0 && _height > 0; }

    bool hasPixels() const { return _pixels != nullptr; }
    // Rows top to bottom, 4 bytes a pixel; null for a texture read from a file.
    const std::uint8_t* pixels() const { return _pixels != nullptr ? _pixels->data() : nullptr; }
    // Out of range: ignored; a file texture gets pixels of its own (all clear) first.
    void SetPixel(int x, int y, Color c);
    // Out of range or without pixels: clear.
    Color GetPixel(int x, int y) const;

    void Serialize(Archive& ar);
    bool Validate(std::string& reason) const;

private:
    std::string _name;
    std::string _file;
    int _width = 0;
    int _height = 0;
    std::shared_ptr<std::vector<std::uint8_t>> _pixels;
};

}  // namespace engine
