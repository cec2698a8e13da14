#include "engine/draw/screenshot.h"

#include "engine/draw/png_codec.h"

namespace engine::draw {

void RenderWorld(const World& world, int width, int height, PixelBuffer& out, const DrawPalette& palette) {
    DrawList list = FrameBuilder(palette).Build(world, width, height);
    SoftwareRenderer(palette).Render(list, out);
}

bool WriteScreenshot(const World& world, int width, int height, const std::string& path, std::string* error,
                     const DrawPalette& palette) {
    PixelBuffer image;
    RenderWorld(world, width, height, image, palette);
    return WritePng(path, image, error);
}

}  // namespace engine::draw
