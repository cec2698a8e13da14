// Builds a frame's draw list from a world: the enabled cameras in depth order
// (each clears its viewport by its clear flags, then draws the world objects on
// the layers of its culling mask: sprite renderers as quads, objects without
// art as shapes from their 2D colliders in a colour from data), then the UI
// canvases in their drawing order (images with fills, buttons, texts), which
// include the transition fade.
#pragma once

#include "engine/core/world.h"
#include "engine/draw/draw_list.h"
#include "engine/draw/draw_palette.h"

namespace engine::draw {

class FrameBuilder {
public:
    explicit FrameBuilder(DrawPalette palette = DrawPalette::Default()) : _palette(std::move(palette)) {}

    const DrawPalette& palette() const { return _palette; }
    DrawPalette& palette() { return _palette; }

    // The list for a target of width x height pixels. Cameras and canvases map
    // points for the engine's screen size; the result is scaled to the target.
    DrawList Build(const World& world, int width, int height) const;

private:
    DrawPalette _palette;
};

}  // namespace engine::draw
