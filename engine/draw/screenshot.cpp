/*
 * Draws a world by way of a DrawList into a pixel buffer, and optionally on to a PNG file.
 */
#include "engine/draw/screenshot.h"

#include "engine/draw/png_codec.h"

namespace engine::draw {

bool RenderWorld(const World& world, int width, int height, PixelBuffer& out, std::string* error, SdlRenderer* renderer,
                 const DrawPalette& palette) {
    DrawList list = FrameBuilder(palette).Build(world, width, height);
    // A renderer passed in is used as it is; `palette` then reaches only the frame builder.
    if (renderer != nullptr) return renderer->Render(list, out, error);
    return SdlRenderer(palette).Render(list, out, error);
}

bool WriteScreenshot(const World& world, int width, int height, const std::string& path, std::string* error,
                     SdlRenderer* renderer, const DrawPalette& palette) {
    PixelBuffer image;
    std::string why;
    // The reason is collected locally so that the path can be put before it. No file is written
    // when drawing fails.
    if (!RenderWorld(world, width, height, image, &why, renderer, palette)) {
        if (error) *error = path + ": cannot draw the screen: " + why;
        return false;
    }
    return WritePng(path, image, error);
}

}  // namespace engine::draw
