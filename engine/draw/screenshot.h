// A screenshot of a world: builds the frame's draw list, renders it with SDL's
// software renderer and writes a PNG.
#pragma once

#include <string>

#include "engine/core/world.h"
#include "engine/draw/frame_builder.h"
#include "engine/draw/pixel_buffer.h"
#include "engine/draw/sdl_renderer.h"

namespace engine::draw {

// Renders the world into `out` at width x height with `renderer` (a fresh one
// when null, keeping no textures between shots); false with a reason when SDL
// cannot be loaded.
bool RenderWorld(const World& world, int width, int height, PixelBuffer& out, std::string* error = nullptr,
                 SdlRenderer* renderer = nullptr, const DrawPalette& palette = DrawPalette::Default());

// False with a reason in `error` when the frame cannot be drawn or the file written.
bool WriteScreenshot(const World& world, int width, int height, const std::string& path, std::string* error = nullptr,
                     SdlRenderer* renderer = nullptr, const DrawPalette& palette = DrawPalette::Default());

}  // namespace engine::draw
