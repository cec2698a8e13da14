// Builds a frame's draw list from a world: the enabled cameras in depth order
// (each clears its viewport by its clear flags, then draws the world objects on
// the layers of its culling mask: sprite renderers, and mesh renderers whose
// mesh the art layout maps to a sprite, as images of their sprite at the
// layout's size, turned and mirrored with their transform; sprites without art
// as quads; objects without art as shapes from their 2D colliders in a colour
// from data), then the UI canvases in their drawing order (images with fills,
// buttons, texts), which include the transition fade. Each animator's current
// state look (animator_controller.h) changes what the objects under it show.
// A renderer's material state rides on its command: "_Color", the dither share,
// and a hole: the global "_HoleMaskTex" projected through its "_WLPTMatrix".
#pragma once

#include "engine/core/world.h"
#include "engine/draw/art_layout.h"
#include "engine/draw/draw_list.h"
#include "engine/draw/draw_palette.h"

namespace engine::draw {

class FrameBuilder {
public:
    explicit FrameBuilder(DrawPalette palette = DrawPalette::Default()) : _palette(std::move(palette)) {}

    const DrawPalette& palette() const { return _palette; }
    DrawPalette& palette() { return _palette; }
    // The art layout (not owned); null: the asset root's shared one.
    void SetArtLayout(const ArtLayout* layout) { _art = layout; }

    // The list for a target of width x height pixels. Cameras and canvases map
    // points for the engine's screen size; the result is scaled to the target.
    DrawList Build(const World& world, int width, int height) const;

private:
    DrawPalette _palette;
    const ArtLayout* _art = nullptr;
};

}  // namespace engine::draw
