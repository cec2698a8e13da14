// Draws a draw list with SDL2's renderer: the back end of both the window and
// headless screenshots. In a window it uses an accelerated renderer where the
// system has one (SDL's software renderer otherwise); headless it draws with
// SDL's software renderer into memory. SDL is loaded on the first draw.
//
// Images with a sprite name ask the sprite art (when set) for pixels at the
// drawn size and keep them as textures by (name, size); without art they are
// flat rects tinted by the palette's placeholder colour and outlined. Text is
// shaped with TextFont, wrapped to its box and centred in it; each shaped run is
// kept as a texture. Commands with a dither share below 1 (a 4x4 ordered dither
// in screen pixels), a cut-out hole, a radial fill or a concave polygon are
// composed on the CPU into one texture each; texts ignore dither and holes. A
// hole's mask is sampled from its texture's own pixels, else from its file through
// the sprite art; without either the hole is its circle (logged once per mask).
#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>

#include "engine/draw/draw_list.h"
#include "engine/draw/draw_palette.h"
#include "engine/draw/pixel_buffer.h"
#include "engine/draw/sprite_art.h"
#include "engine/draw/text_font.h"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;
struct SDL_Window;

namespace engine::draw {

class SdlRenderer {
public:
    explicit SdlRenderer(DrawPalette palette = DrawPalette::Default());
    ~SdlRenderer();
    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;

    // The font texts draw with (not owned; the shared font by default); null draws no text.
    void SetTextFont(TextFont* font) { _font = font; }
    // Pictures for sprite names (not owned; null: placeholders). Changing it drops the sprite textures.
    void SetSpriteArt(SpriteArt* art);
    SpriteArt* spriteArt() const { return _art; }

    // The share of the screen's resolution the world is drawn at (the reduced render
    // buffer: 1, 0.75 or 0.5): the leading world commands of a list (clears, rects and
    // polygons before its first image or text) draw into a buffer that much smaller,
    // which is then stretched over the screen; the UI keeps the full resolution.
    void SetWorldScale(float scale) { _worldScale = scale > 0.0f && scale < 1.0f ? scale : 1.0f; }
    float worldScale() const { return _worldScale; }

    // Draws into `window` from now on (accelerated where possible); false with a reason.
    bool AttachWindow(SDL_Window* window, std::string* error = nullptr);
    // Draws the list into the attached window and shows it, scaled to the window.
    bool Present(const DrawList& list, std::string* error = nullptr);

    // Headless: resizes `target` to the list's size, starts from opaque black and
    // draws every command with SDL's software renderer; false with a reason when
    // SDL cannot be loaded (the target is then black).
    bool Render(const DrawList& list, PixelBuffer& target, std::string* error = nullptr);

    // The SDL renderer in use ("software", "opengl", …), empty before the first draw.
    const std::string& backendName() const { return _backend; }
    // Cached textures (for tests and the benchmark).
    std::size_t cachedSprites() const { return _sprites.size(); }
    std::size_t cachedRuns() const { return _runs.size(); }

private:
    // A shaped run's or a sprite's texture and its size in pixels.
    struct RunTexture {
        SDL_Texture* texture = nullptr;
        int width = 0;
        int height = 0;
    };

    bool UseSoftware(int width, int height, std::string* error);
    void SetRenderer(SDL_Renderer* renderer);
    void DropTextures();
    void DropSprites();
    void Draw(const DrawList& list);
    void DrawCommands(const DrawList& list, std::size_t begin, std::size_t end);
    void DrawCommandOn(const DrawCommand& c);
    void DrawImage(const DrawCommand& c);
    void DrawTextBox(const DrawCommand& c);
    void DrawComposed(const DrawCommand& c);
    void FillQuad(const DrawCommand& c, Color color);
    void FillConvex(const DrawCommand& c, Color color);
    const PixelBuffer* ArtPixels(const DrawCommand& c) const;
    // A hole mask's pixels (rows top to bottom, its texture's size), or null.
    const std::uint8_t* MaskPixels(const Texture& t);
    const RunTexture* SpriteTexture(const DrawCommand& c);
    const RunTexture* Run(const std::string& utf8, int px);
    SDL_Texture* Upload(const PixelBuffer& pixels);

    DrawPalette _palette;
    TextFont* _font = &TextFont::Shared();
    SpriteArt* _art = nullptr;
    SDL_Renderer* _renderer = nullptr;
    SDL_Window* _window = nullptr;
    SDL_Surface* _surface = nullptr;  // headless target
    SDL_Texture* _world = nullptr;    // the reduced world buffer
    int _worldWidth = 0;
    int _worldHeight = 0;
    float _worldScale = 1.0f;
    int _width = 0;  // the list being drawn
    int _height = 0;
    std::string _backend;
    std::map<std::pair<std::string, std::pair<int, int>>, RunTexture, std::less<>> _sprites;  // null texture: no art
    std::map<std::pair<int, std::string>, RunTexture, std::less<>> _runs;
    std::set<std::string, std::less<>> _unreadMasks;  // reported
};

}  // namespace engine::draw
