// Pictures by sprite name. The renderer asks for a sprite at the size it draws
// it; an art source (vector art files, for one) answers with RGBA pixels, or
// with null when it has no picture for that name and the renderer falls back
// to a placeholder.
#pragma once

#include <string_view>

#include "engine/draw/pixel_buffer.h"

namespace engine::draw {

class SpriteArt {
public:
    virtual ~SpriteArt() = default;

    // Pixels of `name` at width x height (rows top to bottom, straight alpha), or
    // null. The buffer is owned by the source and stays valid until it is destroyed.
    virtual const PixelBuffer* Find(std::string_view name, int width, int height) = 0;
    // Pixels of an image file (relative to the source's root: a texture asset's
    // picture) at width x height, or null when the source cannot read it.
    virtual const PixelBuffer* FindFile(std::string_view file, int width, int height) {
        (void)file, (void)width, (void)height;
        return nullptr;
    }
};

}  // namespace engine::draw
