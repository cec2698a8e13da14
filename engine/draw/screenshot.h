// A screenshot of a world: builds the frame's draw list, renders it and writes a PNG.
#pragma once

#include <string>

#include "engine/core/world.h"
#include "engine/draw/frame_builder.h"
#include "engine/draw/pixel_buffer.h"
#include "engine/draw/software_renderer.h"

namespace engine::draw {

// Renders the world into `out` at width x height.
void RenderWorld(const World& world, int width, int height, PixelBuffer& out,
                 const DrawPalette& palette = DrawPalette::Default());

// False with a reason in `error` when the file cannot be written.
bool WriteScreenshot(const World& world, int width, int height, const std::string& path, std::string* error = nullptr,
                     const DrawPalette& palette = DrawPalette::Default());

}  // namespace engine::draw
