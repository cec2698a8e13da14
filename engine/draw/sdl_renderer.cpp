/*
 * Draws a DrawList with an SDL renderer, either into a window (AttachWindow, then Present) or into
 * an off-screen surface whose rows are copied to a PixelBuffer (Render). Both paths meet in Draw,
 * which picks the commands that can still be seen and passes them through DrawCommands, which sets
 * the clip, to DrawCommandOn, which picks the way to draw. Plain shapes and pictures become single
 * SDL draws; dithers, holes, radial fills and concave polygons are worked out pixel by pixel in
 * DrawComposed. Textures for sprites, text runs and the reduced-size world are cached and belong
 * to the current renderer, so SetRenderer drops them whenever it is replaced. Commands count y
 * upwards from the bottom and SDL counts it downwards, so each draw flips y against _height.
 */
#include "engine/draw/sdl_renderer.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>
#include <vector>

#include "engine/core/log.h"
#include "engine/draw/sdl_library.h"
#include "engine/ui/text_model.h"

namespace engine::draw {
namespace {

constexpr float kOutlineShade = 0.6f;
constexpr float kMinOutlinedSize = 8.0f;
constexpr float kPi = 3.14159265358979f;
// Both cache limits work the same way: a full cache is emptied whole before the next entry goes
// in, with no tracking of what was used last.
constexpr std::size_t kMaxSprites = 1024;
constexpr std::size_t kMaxRuns = 4096;
// Bounds pixel coordinates so that the float to int conversion in Edge stays in range and later
// sums and differences of edges cannot overflow.
constexpr int kLimit = 1 << 20;

// Bound to the table itself, not to a copy: the pointers are still null at this time and show up
// here once LoadSdl has filled them.
const SdlLibrary& sdl = Sdl();

Color Multiply(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

// First pixel whose centre is at or right of `edge`.
int Edge(float edge) {
    // Pixel n has its centre at n + 0.5. An edge at 2.5 gives ceil(2.0) = 2, so pixel 2 is
    // included; an edge at 2.6 gives ceil(2.1) = 3.
    const float e = std::ceil(edge - 0.5f);
    // The negated comparison also catches NaN, which ends up at -kLimit instead of reaching the
    // cast.
    if (!(e > -kLimit)) return -kLimit;
    if (!(e < kLimit)) return kLimit;
    return static_cast<int>(e);
}

// Pixels [x0, x1) x [y0, y1) with the origin at the bottom-left.
struct PixelBox {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool empty() const { return x1 <= x0 || y1 <= y0; }
    PixelBox Intersect(const PixelBox& o) const {
        // Boxes that do not overlap give a result with its ends swapped, which empty() reports as
        // empty; check that before using the sizes.
        return {std::max(x0, o.x0), std::max(y0, o.y0), std::min(x1, o.x1), std::min(y1, o.y1)};
    }
};

// Both ends go through the same Edge rule, so two rects sharing an edge share the pixel border
// too: no gap and no pixel painted twice.
PixelBox PixelsOf(Rect r) { return {Edge(r.xMin()), Edge(r.yMin()), Edge(r.xMax()), Edge(r.yMax())}; }

// The pixels a shape or picture may touch, with a pixel to spare for SDL's rounding.
PixelBox Reach(const DrawCommand& c) {
    float x0 = c.rect.xMin(), y0 = c.rect.yMin(), x1 = c.rect.xMax(), y1 = c.rect.yMax();
    if (c.op == DrawOp::Polygon && !c.points.empty()) {
        x0 = x1 = c.points[0].x;
        y0 = y1 = c.points[0].y;
        for (Vector2 p : c.points) {
            x0 = std::min(x0, p.x), x1 = std::max(x1, p.x);
            y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
        }
    } else if (c.rotation != 0.0f) {
        const Vector2 m = c.rect.center();
        // Half the diagonal: the circle around the centre holds the rect at every angle. A 30 x 40
        // rect gives 25, so no sine or cosine is needed for this rough test.
        const float r = 0.5f * std::sqrt(c.rect.width * c.rect.width + c.rect.height * c.rect.height);
        x0 = m.x - r, x1 = m.x + r, y0 = m.y - r, y1 = m.y + r;
    }
    if (!(x0 <= x1 && y0 <= y1)) return {};  // not finite
    return {Edge(x0) - 1, Edge(y0) - 1, Edge(x1) + 1, Edge(y1) + 1};
}

// A clear that paints every pixel of the screen.
bool ClearsScreen(const DrawCommand& c, int width, int height) {
    if (c.op != DrawOp::Clear) return false;
    // The clip has to cover the screen as well as the rect, since a clipped clear leaves earlier
    // drawing visible around it.
    const PixelBox a = PixelsOf(c.rect), b = PixelsOf(c.clip);
    return a.x0 <= 0 && a.y0 <= 0 && a.x1 >= width && a.y1 >= height && b.x0 <= 0 && b.y0 <= 0 && b.x1 >= width &&
           b.y1 >= height;
}

SDL_Color ToSdl(Color c) {
    const Rgba8 p = ToRgba8(c);
    return {p.r, p.g, p.b, p.a};
}

Vector2 Turn(Vector2 p, Vector2 centre, float degrees) {
    // With y pointing up, positive degrees turn counter-clockwise: (1, 0) turned by 90 about the
    // origin becomes (0, 1).
    const float a = degrees * kPi / 180.0f;
    const float c = std::cos(a), s = std::sin(a);
    const float dx = p.x - centre.x, dy = p.y - centre.y;
    return {centre.x + dx * c - dy * s, centre.y + dx * s + dy * c};
}

// Corners of a rect turned about its centre, counter-clockwise from the bottom-left.
std::vector<Vector2> Corners(Rect r, float degrees) {
    std::vector<Vector2> pts = {{r.xMin(), r.yMin()}, {r.xMax(), r.yMin()}, {r.xMax(), r.yMax()}, {r.xMin(), r.yMax()}};
    if (degrees != 0.0f) {
        for (Vector2& p : pts) p = Turn(p, r.center(), degrees);
    }
    return pts;
}

// Convex and simple: every turn the same way, once around (the edges' upward and
// downward runs change over exactly twice).
bool IsConvex(const std::vector<Vector2>& pts) {
    const std::size_t n = pts.size();
    if (n < 3) return false;
    int sign = 0;
    // The sign of the turns alone would accept a five-pointed star drawn in one stroke, which
    // always turns the same way but goes around twice. Counting the changes between upward and
    // downward edges rules it out. A square's edges run flat, up, flat, down: one change inside
    // the loop and one around the end make 2.
    int changes = 0;
    int lastDy = 0;
    int firstDy = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const Vector2 a = pts[i], b = pts[(i + 1) % n], c = pts[(i + 2) % n];
        // A shape with such a point is reported as not convex, which sends it to DrawComposed,
        // where it is dropped.
        if (!std::isfinite(a.x) || !std::isfinite(a.y)) return false;
        const float ux = b.x - a.x, uy = b.y - a.y, vx = c.x - b.x, vy = c.y - b.y;
        const float cross = ux * vy - uy * vx;
        if (cross > 0.0f) {
            if (sign < 0) return false;
            sign = 1;
        } else if (cross < 0.0f) {
            if (sign > 0) return false;
            sign = -1;
        }
        const int dy = uy > 0.0f ? 1 : (uy < 0.0f ? -1 : 0);
        // Level edges, and repeated points, have no vertical direction and must not break a run in
        // two.
        if (dy == 0) continue;
        if (firstDy == 0) firstDy = dy;
        if (lastDy != 0 && dy != lastDy) ++changes;
        lastDy = dy;
    }
    if (lastDy != 0 && firstDy != 0 && lastDy != firstDy) ++changes;  // around the end
    return sign != 0 && changes == 2;
}

// Even-odd rule.
bool InsidePolygon(const std::vector<Vector2>& pts, Vector2 p) {
    bool in = false;
    for (std::size_t i = 0, j = pts.size() - 1; i < pts.size(); j = i++) {
        const Vector2 a = pts[i], b = pts[j];
        // Counting an end as below when its y is at or under p.y makes a corner shared by two
        // edges count properly. It also leaves out level edges, so the division by b.y - a.y never
        // meets zero.
        if ((a.y <= p.y) != (b.y <= p.y) && p.x < a.x + (p.y - a.y) * (b.x - a.x) / (b.y - a.y)) in = !in;
    }
    return in;
}

// A mask sampled in screen pixels: its alpha at a pixel centre, bilinear between texel
// centres, 0 outside its square.
class MaskSampler {
public:
    MaskSampler(const std::uint8_t* rgba, int w, int h, Vector2 origin, Vector2 axisU, Vector2 axisV, float det)
        : _rgba(rgba), _w(w), _h(h), _origin(origin) {
        // The coefficients stay zero for a missing mask or a flat square. At reads the mask's
        // bytes without checking for null, so DrawComposed calls it only when it holds a mask.
        if (rgba == nullptr || !(std::fabs(det) > 0.0f)) return;
        // Screen offsets to texel coordinates (x from the left, y from the top row).
        const float fw = static_cast<float>(w), fh = static_cast<float>(h);
        // The inverse of p = origin + u * axisU + v * axisV, scaled to texels, with v turned over
        // because rows count from the top. With origin (10, 10), axes (20, 0) and (0, 20) and a 4
        // x 4 mask, the point (20, 25) has u = 0.5 and v = 0.75, giving tx = 2 and ty = 4 - 3 = 1.
        _ux = axisV.y / det * fw;
        _uy = -axisV.x / det * fw;
        _vx = axisU.y / det * fh;
        _vy = -axisU.x / det * fh;
    }

    float At(Vector2 p) const {
        const float dx = p.x - _origin.x, dy = p.y - _origin.y;
        const float tx = dx * _ux + dy * _uy;
        const float ty = static_cast<float>(_h) + dx * _vx + dy * _vy;
        // Written as a negated range test so that NaN also falls outside and never reaches the
        // index arithmetic.
        if (!(tx >= 0.0f && tx <= static_cast<float>(_w) && ty >= 0.0f && ty <= static_cast<float>(_h))) return 0.0f;
        // Texel centres sit at half steps; the edges clamp.
        const float fx = tx - 0.5f, fy = ty - 0.5f;
        // A cast truncates towards zero, so the shift by one turns it into a floor for values down
        // to -0.5. At fx = -0.5 it gives 0 - 1 = -1; the clamps below then pick texel 0 for both
        // neighbours.
        const int x0 = static_cast<int>(fx + 1.0f) - 1, y0 = static_cast<int>(fy + 1.0f) - 1;
        const float ax = fx - static_cast<float>(x0), ay = fy - static_cast<float>(y0);
        const int xa = std::max(x0, 0), xb = std::min(x0 + 1, _w - 1);
        const std::uint8_t* top = _rgba + static_cast<std::size_t>(std::max(y0, 0)) * static_cast<std::size_t>(_w) * 4;
        const std::uint8_t* bottom =
            _rgba + static_cast<std::size_t>(std::min(y0 + 1, _h - 1)) * static_cast<std::size_t>(_w) * 4;
        const float a00 = top[xa * 4 + 3], a10 = top[xb * 4 + 3], a01 = bottom[xa * 4 + 3], a11 = bottom[xb * 4 + 3];
        const float upper = a00 + (a10 - a00) * ax;
        const float lower = a01 + (a11 - a01) * ax;
        return (upper + (lower - upper) * ay) * (1.0f / 255.0f);
    }

private:
    const std::uint8_t* _rgba;
    int _w, _h;
    Vector2 _origin;
    float _ux = 0.0f, _uy = 0.0f, _vx = 0.0f, _vy = 0.0f;
};

bool IsRadial(ui::FillMethod m) { return m != ui::FillMethod::Horizontal && m != ui::FillMethod::Vertical; }

// Whether a point of the box (unturned) lies in the image's fill.
bool InFill(const DrawCommand& c, Vector2 p) {
    if (!c.filled) return true;
    const float amount = std::clamp(c.fillAmount, 0.0f, 1.0f);
    if (amount >= 1.0f) return true;
    const Rect box = c.rect;
    // The origin indexes four-entry tables below, so it is held to 0..3. The linear fills look at
    // the raw value instead, where anything but 1 means the left or bottom side.
    const int o = std::clamp(c.fillOrigin, 0, 3);
    Vector2 pivot;
    float start = 0.0f, sweep = 0.0f;
    switch (c.fillMethod) {
        case ui::FillMethod::Horizontal: {
            const float w = box.width * amount;
            // The comparisons are half-open, like the pixel boxes: the shown part keeps its left
            // edge and leaves out its right one.
            return c.fillOrigin == 1 ? p.x >= box.xMax() - w : p.x < box.x + w;
        }
        case ui::FillMethod::Vertical: {
            const float h = box.height * amount;
            return c.fillOrigin == 1 ? p.y >= box.yMax() - h : p.y < box.y + h;
        }
        case ui::FillMethod::Radial90: {
            // Origins: bottom-left, top-left, top-right, bottom-right; the quarter between two edges.
            static constexpr float kStart[4] = {0.0f, 270.0f, 180.0f, 90.0f};
            const Vector2 pivots[4] = {
                {box.xMin(), box.yMin()}, {box.xMin(), box.yMax()}, {box.xMax(), box.yMax()}, {box.xMax(), box.yMin()}};
            pivot = pivots[o];
            // Angles count counter-clockwise from the right. A clockwise fill starts at the far
            // end of the quarter and runs back: from the bottom-left at amount 0.5 it starts at 90
            // and sweeps 45, so the directions from 90 down to 45 are filled.
            start = c.fillClockwise ? kStart[o] + 90.0f : kStart[o];
            sweep = 90.0f * amount;
            break;
        }
        case ui::FillMethod::Radial180: {
            // Origins: bottom, left, top, right edge; the half circle about the edge's middle.
            static constexpr float kStart[4] = {0.0f, 270.0f, 180.0f, 90.0f};
            const Vector2 pivots[4] = {{box.center().x, box.yMin()},
                                       {box.xMin(), box.center().y},
                                       {box.center().x, box.yMax()},
                                       {box.xMax(), box.center().y}};
            pivot = pivots[o];
            start = c.fillClockwise ? kStart[o] + 180.0f : kStart[o];
            sweep = 180.0f * amount;
            break;
        }
        case ui::FillMethod::Radial360: {
            // Origins: bottom, right, top, left.
            static constexpr float kStart[4] = {270.0f, 0.0f, 90.0f, 180.0f};
            pivot = box.center();
            start = kStart[o];
            sweep = 360.0f * amount;
            break;
        }
    }
    // An amount of zero has to stop here, because the closing test would still accept points
    // exactly on the start ray.
    if (!(sweep > 0.0f)) return false;
    float deg = std::atan2(p.y - pivot.y, p.x - pivot.x) * 180.0f / kPi - start;
    // Changing the sign makes the distance from the start grow in the direction of the fill, so
    // that one comparison with the sweep serves both directions.
    if (c.fillClockwise) deg = -deg;
    deg = std::fmod(deg, 360.0f);
    if (deg < 0.0f) deg += 360.0f;
    if (deg > 359.999f) deg = 0.0f;  // a pixel on the start ray belongs to the fill
    return deg <= sweep;
}

// 4x4 ordered dither: whether pixel (x, y) is among the `share` drawn.
bool DitherKeeps(int x, int y, float share) {
    static constexpr int kBayer[4][4] = {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};
    // The half step puts the 16 thresholds between 0 and 1. A share of 0.5 keeps the cells 0 to 7,
    // which is 8 pixels of 16; a share of 0.03125 or less keeps none. The pattern follows screen
    // coordinates, so it does not move along with a shape.
    return (static_cast<float>(kBayer[y & 3][x & 3]) + 0.5f) / 16.0f < share;
}

// A run of one colour and size, shaped as a whole.
struct ShapedPiece {
    std::string utf8;
    Color color;
    int px = 0;
    int width = 0;
};

// A laid-out line of text. Its pieces may differ in size and share one baseline, so ascent and
// height are the largest found among them.
struct ShapedLine {
    std::vector<ShapedPiece> pieces;
    int width = 0;
    int ascent = 0;
    int height = 0;
    bool wrapped = false;  // begun by a wrap, not by a line break
};

}  // namespace

SdlRenderer::SdlRenderer(DrawPalette palette) : _palette(std::move(palette)) {}

// With neither a renderer nor a surface held, SetRenderer calls no SDL function, so an object that
// never loaded SDL can be destroyed too.
SdlRenderer::~SdlRenderer() { SetRenderer(nullptr); }

void SdlRenderer::SetSpriteArt(SpriteArt* art) {
    // The same art keeps its cached textures. Another art needs them dropped, as the cache key
    // holds the sprite and its size but not where the picture came from.
    if (art == _art) return;
    DropSprites();
    _art = art;
}

void SdlRenderer::DropSprites() {
    for (auto& [key, t] : _sprites) {
        // An entry may hold a null texture: SpriteTexture also remembers the sprites it found no
        // picture for.
        if (t.texture != nullptr) sdl.SDL_DestroyTexture(t.texture);
    }
    _sprites.clear();
}

void SdlRenderer::DropTextures() {
    DropSprites();
    if (_world != nullptr) sdl.SDL_DestroyTexture(_world);
    _world = nullptr;
    _worldWidth = _worldHeight = 0;
    for (auto& [key, run] : _runs) sdl.SDL_DestroyTexture(run.texture);
    _runs.clear();
}

void SdlRenderer::SetRenderer(SDL_Renderer* renderer) {
    if (_renderer != nullptr) {
        // Textures go before their renderer, since destroying an SDL renderer frees its textures
        // and would leave the caches holding dead pointers. The surface goes last because a
        // software renderer draws into it.
        DropTextures();
        sdl.SDL_DestroyRenderer(_renderer);
    }
    if (_surface != nullptr) {
        sdl.SDL_FreeSurface(_surface);
        _surface = nullptr;
    }
    _renderer = renderer;
    _backend.clear();
    SDL_RendererInfo info;
    if (_renderer != nullptr && sdl.SDL_GetRendererInfo(_renderer, &info) == 0 && info.name != nullptr)
        _backend = info.name;
}

bool SdlRenderer::AttachWindow(SDL_Window* window, std::string* error) {
    if (!LoadSdl(error)) return false;
    // SDL allows one renderer for a window, so the old one has to go before a new one is made. If
    // the call then fails, the object is left with no renderer at all.
    SetRenderer(nullptr);
    _window = nullptr;
    if (window == nullptr) {
        if (error) *error = "no window";
        return false;
    }
    SDL_Renderer* r = sdl.SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
    // Falls back to SDL's software renderer where no accelerated one can be made.
    if (r == nullptr) r = sdl.SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    if (r == nullptr) {
        if (error) *error = sdl.SDL_GetError();
        return false;
    }
    SetRenderer(r);
    _window = window;
    return true;
}

bool SdlRenderer::Present(const DrawList& list, std::string* error) {
    if (_window == nullptr || _renderer == nullptr) {
        if (error) *error = "no window attached";
        return false;
    }
    // Nothing to draw counts as success, and the window keeps showing its last frame.
    if (list.width <= 0 || list.height <= 0) return true;
    // SDL fits the list's size into the window, so commands keep their own units whatever size the
    // window has.
    sdl.SDL_RenderSetLogicalSize(_renderer, list.width, list.height);
    Draw(list);
    sdl.SDL_RenderPresent(_renderer);
    return true;
}

bool SdlRenderer::UseSoftware(int width, int height, std::string* error) {
    if (!LoadSdl(error)) return false;
    // Keeping the renderer keeps its cached sprites and text runs, which matters when frame after
    // frame is rendered at one size. Another size, or a change over from a window, starts again
    // with empty caches.
    if (_window == nullptr && _surface != nullptr && _surface->w == width && _surface->h == height) return true;
    SetRenderer(nullptr);
    _window = nullptr;
    SDL_Surface* surface = sdl.SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ABGR8888);
    SDL_Renderer* r = surface != nullptr ? sdl.SDL_CreateSoftwareRenderer(surface) : nullptr;
    if (r == nullptr) {
        if (error) *error = sdl.SDL_GetError();
        if (surface != nullptr) sdl.SDL_FreeSurface(surface);
        return false;
    }
    // The surface is stored only after this call, because SetRenderer frees whatever _surface
    // holds.
    SetRenderer(r);
    _surface = surface;
    return true;
}

bool SdlRenderer::Render(const DrawList& list, PixelBuffer& target, std::string* error) {
    // Every pixel is copied from the frame below: a buffer of the right size is not cleared first.
    if (target.width() != list.width || target.height() != list.height || list.width <= 0 || list.height <= 0)
        target.Reset(list.width, list.height, {0, 0, 0, 255});
    if (target.empty()) return true;
    if (!UseSoftware(list.width, list.height, error)) {
        // On failure the target is opaque black and not left with the pixels of an earlier frame.
        target.Fill({0, 0, 0, 255});
        return false;
    }
    Draw(list);
    // SDL may hold draws back in a queue; the surface's pixels are complete only once it is
    // flushed.
    sdl.SDL_RenderFlush(_renderer);
    const auto* src = static_cast<const std::uint8_t*>(_surface->pixels);
    const std::size_t row = static_cast<std::size_t>(list.width) * 4;
    // Copied row by row because the surface's pitch may be larger than the width times 4, while
    // the target's rows are packed tightly.
    for (int y = 0; y < list.height; ++y) {
        std::memcpy(target.bytes() + static_cast<std::size_t>(y) * row,
                    src + static_cast<std::ptrdiff_t>(y) * _surface->pitch, row);
    }
    return true;
}

void SdlRenderer::Draw(const DrawList& list) {
    _width = list.width;
    _height = list.height;
    sdl.SDL_RenderSetClipRect(_renderer, nullptr);
    sdl.SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_NONE);
    sdl.SDL_SetRenderDrawColor(_renderer, 0, 0, 0, 255);
    sdl.SDL_RenderClear(_renderer);
    // What a later clear of the whole screen paints over is never seen.
    std::size_t first = 0;
    // Searches backwards, so the first match is the last clear of the whole screen. With no such
    // clear, drawing starts at command 0.
    for (std::size_t i = list.commands.size(); i-- > 0;) {
        if (ClearsScreen(list.commands[i], _width, _height)) {
            first = i;
            break;
        }
    }
    // At a reduced world scale the commands before the first picture or text are drawn into a
    // smaller texture and stretched over the screen. Everything from that picture or text on,
    // later shapes included, is drawn at full size on top.
    if (_worldScale < 1.0f) {
        std::size_t end = first;
        while (end < list.commands.size() && list.commands[end].op != DrawOp::Image &&
               list.commands[end].op != DrawOp::Text)
            ++end;
        const int w = std::max(1, static_cast<int>(std::ceil(static_cast<float>(_width) * _worldScale)));
        const int h = std::max(1, static_cast<int>(std::ceil(static_cast<float>(_height) * _worldScale)));
        // The texture is made again only when its size changes, or when an earlier attempt to
        // create it left it null.
        if (end > first && (_world == nullptr || _worldWidth != w || _worldHeight != h)) {
            if (_world != nullptr) sdl.SDL_DestroyTexture(_world);
            _world = sdl.SDL_CreateTexture(_renderer, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_TARGET, w, h);
            _worldWidth = w;
            _worldHeight = h;
        }
        // If the texture or the switch of target fails, `first` stays where it is and the loop
        // below draws all commands at full size.
        if (end > first && _world != nullptr && sdl.SDL_SetRenderTarget(_renderer, _world) == 0) {
            // The commands keep their full-size coordinates; the scale shrinks them while the
            // small texture is the target.
            sdl.SDL_RenderSetScale(_renderer, _worldScale, _worldScale);
            sdl.SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_NONE);
            sdl.SDL_SetRenderDrawColor(_renderer, 0, 0, 0, 255);
            sdl.SDL_RenderClear(_renderer);
            DrawCommands(list, first, end);
            sdl.SDL_SetRenderTarget(_renderer, nullptr);
            sdl.SDL_SetTextureBlendMode(_world, SDL_BLENDMODE_NONE);
            const SDL_Rect src{0, 0, w, h};
            // Divides the rounded-up size instead of using the screen's, so the stretch matches
            // the scale exactly. A width of 1001 at 0.5 gives a texture of 501 and a drawn width
            // of 1002; the extra pixel falls off the screen.
            const SDL_FRect dst{0.0f, 0.0f, static_cast<float>(w) / _worldScale, static_cast<float>(h) / _worldScale};
            sdl.SDL_RenderCopyExF(_renderer, _world, &src, &dst, 0.0, nullptr, SDL_FLIP_NONE);
            first = end;
        }
    }
    DrawCommands(list, first, list.commands.size());
    sdl.SDL_RenderSetClipRect(_renderer, nullptr);
}

void SdlRenderer::DrawCommands(const DrawList& list, std::size_t begin, std::size_t end) {
    const PixelBox screen{0, 0, _width, _height};
    for (std::size_t i = begin; i < end; ++i) {
        const DrawCommand& c = list.commands[i];
        const PixelBox clip = PixelsOf(c.clip).Intersect(screen);
        if (clip.empty()) continue;
        // Pictures and shapes wholly outside their clip draw nothing; texts may overflow their box.
        if (c.op != DrawOp::Clear && c.op != DrawOp::Text && Reach(c).Intersect(clip).empty()) continue;
        // Turns the box over for SDL, whose rect starts at the top: with a height of 720, rows 10
        // to 110 become y = 610 and a height of 100.
        const SDL_Rect r{clip.x0, _height - clip.y1, clip.x1 - clip.x0, clip.y1 - clip.y0};
        sdl.SDL_RenderSetClipRect(_renderer, &r);
        DrawCommandOn(c);
    }
    sdl.SDL_RenderSetClipRect(_renderer, nullptr);
}

void SdlRenderer::DrawCommandOn(const DrawCommand& c) {
    if (c.op == DrawOp::Clear) {
        const PixelBox b = PixelsOf(c.rect);
        if (b.empty()) return;
        const SDL_Rect r{b.x0, _height - b.y1, b.x1 - b.x0, b.y1 - b.y0};
        // A clear replaces what is there: its alpha is ignored and blending is off.
        const SDL_Color col = ToSdl(c.color.WithAlpha(1.0f));
        sdl.SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_NONE);
        sdl.SDL_SetRenderDrawColor(_renderer, col.r, col.g, col.b, 255);
        sdl.SDL_RenderFillRect(_renderer, &r);
        return;
    }
    // Clears and texts are finished before the tests below, so dither and holes have no effect on
    // them.
    if (c.op == DrawOp::Text) {
        DrawTextBox(c);
        return;
    }
    // A dither of zero or less hides the command; the negated form treats NaN the same way.
    if (!(c.dither > 0.0f)) return;
    // A full radial fill shows the whole picture, so it can take the cheaper path. DrawImage
    // relies on this choice: it handles linear fills only and would take a partial radial one for
    // a vertical one.
    const bool radial = c.op == DrawOp::Image && c.filled && IsRadial(c.fillMethod) && c.fillAmount < 1.0f;
    const bool concave = c.op == DrawOp::Polygon && !IsConvex(c.points);
    if (c.dither < 1.0f || c.holeRadius > 0.0f || c.holeMask.isValid() || radial || concave) {
        DrawComposed(c);
        return;
    }
    switch (c.op) {
        case DrawOp::Rect:
            // A world sprite with art draws it; without, its flat colour.
            if (SpriteTexture(c) != nullptr) DrawImage(c);
            else FillQuad(c, c.color);
            break;
        case DrawOp::Polygon: FillConvex(c, c.color); break;
        case DrawOp::Image: DrawImage(c); break;
        default: break;
    }
}

void SdlRenderer::FillQuad(const DrawCommand& c, Color color) {
    const SDL_Color col = ToSdl(color);
    if (col.a == 0) return;
    // A quarter turn, or any number of them, keeps the rect square-on: it stays a plain fill.
    float turn = std::fmod(c.rotation, 360.0f);
    if (turn < 0.0f) turn += 360.0f;
    const float quarters = std::round(turn / 90.0f);
    // The tolerance absorbs rounding in the angle. A rotation of -90 becomes 270, which is 3
    // quarters: an odd number, so the sides swap.
    if (std::fabs(turn - quarters * 90.0f) < 1e-3f) {
        Rect rect = c.rect;
        if (static_cast<int>(quarters) % 2 == 1) {
            // Swaps width and height about the same centre: a 40 x 10 rect centred at (50, 50)
            // becomes 10 x 40 with its corner at (45, 30).
            rect = Rect(rect.center().x - rect.height * 0.5f, rect.center().y - rect.width * 0.5f, rect.height,
                        rect.width);
        }
        const PixelBox b = PixelsOf(rect);
        if (b.empty()) return;
        const SDL_Rect r{b.x0, _height - b.y1, b.x1 - b.x0, b.y1 - b.y0};
        // An opaque fill replaces what is under it: the plain copy is the cheaper one.
        sdl.SDL_SetRenderDrawBlendMode(_renderer, col.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        sdl.SDL_SetRenderDrawColor(_renderer, col.r, col.g, col.b, col.a);
        sdl.SDL_RenderFillRect(_renderer, &r);
        return;
    }
    // Only the points are filled in, since FillConvex reads nothing else from the command.
    DrawCommand quad;
    quad.points = Corners(c.rect, c.rotation);
    FillConvex(quad, color);
}

void SdlRenderer::FillConvex(const DrawCommand& c, Color color) {
    const SDL_Color col = ToSdl(color);
    if (col.a == 0 || c.points.size() < 3) return;
    std::vector<SDL_Vertex> v;
    v.reserve(c.points.size());
    for (Vector2 p : c.points) v.push_back({{p.x, static_cast<float>(_height) - p.y}, col, {0.0f, 0.0f}});
    std::vector<int> idx;
    idx.reserve((c.points.size() - 2) * 3);
    // Cuts the shape into a fan of triangles around point 0: five points give (0,1,2), (0,2,3) and
    // (0,3,4), 9 indices in all. This covers the right area only for convex outlines, which is why
    // concave ones go to DrawComposed.
    for (int i = 1; i + 1 < static_cast<int>(v.size()); ++i) idx.insert(idx.end(), {0, i, i + 1});
    sdl.SDL_RenderGeometry(_renderer, nullptr, v.data(), static_cast<int>(v.size()), idx.data(),
                           static_cast<int>(idx.size()));
}

namespace {

// The pixel size a picture is rasterised at: its size on the target, or, for a
// picture far larger than any screen, that size scaled down (keeping its shape)
// so its longer side is kMaxArtSide; it is then stretched when drawn.
constexpr float kMaxArtSide = 4096.0f;

// Shared by ArtPixels and SpriteTexture, so the pixel path and the texture path ask for a picture
// at the same size. An 8192 x 2048 rect gives 4096 x 1024; a side never falls below 1.
std::pair<int, int> ArtSize(const DrawCommand& c) {
    float w = c.rect.width, h = c.rect.height;
    const float longer = std::max(w, h);
    if (longer > kMaxArtSide) {
        w *= kMaxArtSide / longer;
        h *= kMaxArtSide / longer;
    }
    return {std::max(1, static_cast<int>(std::lround(w))), std::max(1, static_cast<int>(std::lround(h)))};
}

}  // namespace

const PixelBuffer* SdlRenderer::ArtPixels(const DrawCommand& c) const {
    if (_art == nullptr || c.sprite.empty()) return nullptr;
    const auto [w, h] = ArtSize(c);
    const PixelBuffer* p = _art->Find(c.sprite, w, h);
    return p != nullptr && !p->empty() ? p : nullptr;
}

// The caller owns the texture and must destroy it or put it in a cache. The row length passed on
// assumes pixels packed at 4 bytes each without padding.
SDL_Texture* SdlRenderer::Upload(const PixelBuffer& pixels) {
    SDL_Texture* t = sdl.SDL_CreateTexture(_renderer, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_STATIC,
                                           pixels.width(), pixels.height());
    if (t == nullptr) return nullptr;
    sdl.SDL_UpdateTexture(t, nullptr, pixels.bytes(), pixels.width() * 4);
    sdl.SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    return t;
}

// Sprites are cached by name and size, so one drawn at two sizes takes two entries. The pointer
// returned is good until the cache is next emptied, which a later call may do; use it before
// asking for another sprite.
const SdlRenderer::RunTexture* SdlRenderer::SpriteTexture(const DrawCommand& c) {
    if (_art == nullptr || c.sprite.empty()) return nullptr;
    auto key = std::make_pair(c.sprite, ArtSize(c));
    auto it = _sprites.find(key);
    if (it == _sprites.end()) {
        if (_sprites.size() >= kMaxSprites) DropSprites();
        RunTexture t;
        if (const PixelBuffer* p = ArtPixels(c)) {
            t.texture = Upload(*p);
            t.width = p->width();
            t.height = p->height();
        }
        // Stored even when no picture was found or the upload failed, so that a missing sprite is
        // not searched for again on each draw.
        it = _sprites.emplace(std::move(key), t).first;
    }
    return it->second.texture != nullptr ? &it->second : nullptr;
}

void SdlRenderer::DrawImage(const DrawCommand& c) {
    const Rect box = c.rect;
    const float amount = c.filled ? std::clamp(c.fillAmount, 0.0f, 1.0f) : 1.0f;
    if (amount <= 0.0f || !(box.width > 0.0f) || !(box.height > 0.0f)) return;
    // The part shown by a linear fill, as a share of the box from each side.
    float left = 0.0f, right = 1.0f, bottom = 0.0f, top = 1.0f;
    if (amount < 1.0f) {
        if (c.fillMethod == ui::FillMethod::Horizontal) {
            if (c.fillOrigin == 1)
                left = 1.0f - amount;
            else
                right = amount;
        } else {
            if (c.fillOrigin == 1)
                bottom = 1.0f - amount;
            else
                top = amount;
        }
    }
    // The shown part in list units. A box at x = 100, 200 wide, filled to 0.25 from the right has
    // left = 0.75, so the part starts at 250 and is 50 wide.
    const Rect part(box.x + box.width * left, box.y + box.height * bottom, box.width * (right - left),
                    box.height * (top - bottom));
    if (const RunTexture* t = SpriteTexture(c)) {
        float srcLeft = left, srcRight = right;
        // SDL mirrors the piece it is given in place, so the piece has to come from the opposite
        // side: showing the left quarter of a mirrored picture reads the range 0.75 to 1 of the
        // texture.
        if (c.flipX) {
            srcLeft = 1.0f - right;
            srcRight = 1.0f - left;
        }
        const float tw = static_cast<float>(t->width), th = static_cast<float>(t->height);
        // Rows count from the top of the texture, hence 1 - top. A very thin part still takes at
        // least one texel, as its size could round to zero.
        const SDL_Rect src{static_cast<int>(std::lround(srcLeft * tw)),
                           static_cast<int>(std::lround((1.0f - top) * th)),
                           std::max(1, static_cast<int>(std::lround((srcRight - srcLeft) * tw))),
                           std::max(1, static_cast<int>(std::lround((top - bottom) * th)))};
        // The texture is kept at the drawn size: a size within a pixel of it is drawn
        // as the texture's own, which SDL's software renderer copies without scaling.
        const float dw = std::fabs(part.width - static_cast<float>(src.w)) < 1.0f ? static_cast<float>(src.w) : part.width;
        const float dh = std::fabs(part.height - static_cast<float>(src.h)) < 1.0f ? static_cast<float>(src.h) : part.height;
        const SDL_FRect dst{part.x, static_cast<float>(_height) - part.yMax(), dw, dh};
        const SDL_Color col = ToSdl(c.color);
        sdl.SDL_SetTextureColorMod(t->texture, col.r, col.g, col.b);
        sdl.SDL_SetTextureAlphaMod(t->texture, col.a);
        // Turned about the whole box's centre, clockwise on a screen whose y points down.
        const SDL_FPoint centre{box.center().x - part.x, part.yMax() - box.center().y};
        sdl.SDL_RenderCopyExF(_renderer, t->texture, &src, &dst, -static_cast<double>(c.rotation), &centre,
                              c.flipX ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE);
        return;
    }
    // Without a picture the sprite shows as a flat area in its palette tint, multiplied by the
    // command's colour.
    const Color color = Multiply(c.color, _palette.SpriteTint(c.sprite));
    DrawCommand shown = c;
    shown.rect = part;
    if (c.rotation != 0.0f) {
        // A turned part turns about the box's centre.
        shown.points = Corners(part, 0.0f);
        for (Vector2& p : shown.points) p = Turn(p, box.center(), c.rotation);
        FillConvex(shown, color);
        return;
    }
    FillQuad(shown, color);
    if (amount >= 1.0f && !c.sprite.empty() && box.width >= kMinOutlinedSize && box.height >= kMinOutlinedSize) {
        const Color edge{color.r * kOutlineShade, color.g * kOutlineShade, color.b * kOutlineShade, color.a};
        DrawCommand line;
        // The side strips leave out the top and bottom rows, so no corner is painted twice; with a
        // translucent colour a second coat would show.
        for (Rect r : {Rect(box.x, box.y, box.width, 1.0f), Rect(box.x, box.yMax() - 1.0f, box.width, 1.0f),
                       Rect(box.x, box.y + 1.0f, 1.0f, box.height - 2.0f),
                       Rect(box.xMax() - 1.0f, box.y + 1.0f, 1.0f, box.height - 2.0f)}) {
            line.rect = r;
            FillQuad(line, edge);
        }
    }
}

// Builds the visible pixels of one command in a temporary buffer and draws that as a texture. Each
// pixel passes the dither, the hole, the shape and the fill in turn and is skipped at the first
// that rejects it. The work grows with the covered area and is repeated on each draw, as the
// result is not cached.
void SdlRenderer::DrawComposed(const DrawCommand& c) {
    // The pixels the shape may touch, within its clip and the screen.
    std::vector<Vector2> outline = c.op == DrawOp::Polygon ? c.points : Corners(c.rect, c.rotation);
    if (outline.size() < 3) return;
    float minX = outline[0].x, maxX = minX, minY = outline[0].y, maxY = minY;
    for (Vector2 p : outline) {
        // One bad point drops the whole shape, because its extent could not be trusted to size the
        // buffer.
        if (!std::isfinite(p.x) || !std::isfinite(p.y)) return;
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    const PixelBox box = PixelsOf(Rect(minX, minY, maxX - minX, maxY - minY))
                             .Intersect(PixelsOf(c.clip))
                             .Intersect({0, 0, _width, _height});
    if (box.empty()) return;

    const PixelBuffer* art = c.op != DrawOp::Polygon ? ArtPixels(c) : nullptr;
    Color color = c.color;
    if (c.op == DrawOp::Image && art == nullptr) color = Multiply(c.color, _palette.SpriteTint(c.sprite));
    const Rgba8 flat = ToRgba8(color);
    const float share = std::min(c.dither, 1.0f);
    // The mask's pixels and the inverse of its square's axes; without them the circle is cut.
    const std::uint8_t* mask = c.holeMask.isValid() ? MaskPixels(c.holeMask) : nullptr;
    const float det = c.holeAxisU.x * c.holeAxisV.y - c.holeAxisU.y * c.holeAxisV.x;
    // Axes that span almost no area cannot be inverted, so the mask is given up and the hole falls
    // back to the circle.
    if (mask != nullptr && !(std::fabs(det) > 1e-6f)) mask = nullptr;
    const MaskSampler sampler(mask, c.holeMask.width(), c.holeMask.height(), c.holeOrigin, c.holeAxisU, c.holeAxisV,
                              det);
    // Mask and circle exclude each other: a usable mask switches the circle off.
    const float holeRadius = mask != nullptr ? 0.0f : c.holeRadius;
    const float hole2 = holeRadius * holeRadius;
    const Rect r = c.rect;

    PixelBuffer out(box.x1 - box.x0, box.y1 - box.y0);
    bool any = false;
    for (int y = box.y0; y < box.y1; ++y) {
        for (int x = box.x0; x < box.x1; ++x) {
            if (share < 1.0f && !DitherKeeps(x, y, share)) continue;
            // Tests are made at pixel centres, the same rule as Edge, so the shape covers the
            // pixels a plain fill would.
            const Vector2 p{static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f};
            if (holeRadius > 0.0f) {
                const float dx = p.x - c.holeCenter.x, dy = p.y - c.holeCenter.y;
                if (dx * dx + dy * dy < hole2) continue;
            }
            float kept = 1.0f;  // what the mask leaves of the pixel
            if (mask != nullptr) {
                // The mask's alpha is how much is cut away: 1 removes the pixel, 0.25 leaves three
                // quarters of its alpha.
                kept = 1.0f - sampler.At(p);
                if (kept <= 0.0f) continue;
            }
            Rgba8 px = flat;
            if (c.op == DrawOp::Polygon) {
                if (!InsidePolygon(c.points, p)) continue;
            } else {
                // Turns the pixel back instead of turning the box, so the edges, the fill and the
                // picture can all be tested as if unrotated.
                const Vector2 q = c.rotation != 0.0f ? Turn(p, r.center(), -c.rotation) : p;
                if (q.x < r.xMin() || q.x >= r.xMax() || q.y < r.yMin() || q.y >= r.yMax()) continue;
                if (c.op == DrawOp::Image && !InFill(c, q)) continue;
                if (art != nullptr) {
                    // Takes the nearest texel. In a box at x = 10, 8 wide, with art 16 wide, q.x =
                    // 12.5 gives column 5; flipped, it reads 16 - 1 - 5 = 10.
                    int col = static_cast<int>((q.x - r.x) / r.width * static_cast<float>(art->width()));
                    const int row = static_cast<int>((q.y - r.y) / r.height * static_cast<float>(art->height()));
                    col = std::clamp(col, 0, art->width() - 1);
                    if (c.flipX) col = art->width() - 1 - col;
                    const Rgba8 a = art->At(col, std::clamp(row, 0, art->height() - 1));
                    px = ToRgba8({a.r / 255.0f * color.r, a.g / 255.0f * color.g, a.b / 255.0f * color.b,
                                  a.a / 255.0f * color.a});
                }
            }
            // The added half rounds to the nearest step: an alpha of 201 with half kept gives 101.
            if (kept < 1.0f) px.a = static_cast<std::uint8_t>(static_cast<float>(px.a) * kept + 0.5f);
            if (px.a == 0) continue;
            out.Ref(x - box.x0, y - box.y0) = px;
            any = true;
        }
    }
    // When nothing passed the tests, no texture is made.
    if (!any) return;
    SDL_Texture* t = Upload(out);
    if (t == nullptr) return;
    const SDL_Rect dst{box.x0, _height - box.y1, box.x1 - box.x0, box.y1 - box.y0};
    sdl.SDL_RenderCopy(_renderer, t, nullptr, &dst);
    sdl.SDL_DestroyTexture(t);  // SDL draws what is queued with it first
}

// Looks for the mask's pixels in the texture itself, then in the art's files. Null tells
// DrawComposed to use the circle.
const std::uint8_t* SdlRenderer::MaskPixels(const Texture& t) {
    if (t.hasPixels()) return t.pixels();
    const PixelBuffer* p = _art != nullptr ? _art->FindFile(t.file(), t.width(), t.height()) : nullptr;
    // The size has to match exactly, because the sampler steps through the bytes with the
    // texture's own width and height.
    if (p != nullptr && p->width() == t.width() && p->height() == t.height()) return p->bytes();
    const std::string& name = t.name().empty() ? t.file() : t.name();
    // insert reports true only for a name not seen before, so a mask used in every frame is logged
    // once.
    if (_unreadMasks.insert(name).second) {
        Log::Dev("draw: no pixels for the hole mask " + name + " (" + t.file() +
                 "); its holes are cut as plain circles");
    }
    return nullptr;
}

// Gives the texture of a shaped piece of text at a pixel size. As with sprites, the pointer holds
// until the cache is emptied, so DrawTextBox draws each run before it asks for the next. A run
// without a glyph mask is not remembered and is asked for again.
const SdlRenderer::RunTexture* SdlRenderer::Run(const std::string& utf8, int px) {
    auto key = std::make_pair(px, utf8);
    if (auto it = _runs.find(key); it != _runs.end()) return &it->second;
    const GlyphMask* m = _font->Mask(utf8, px);
    if (m == nullptr || m->width <= 0 || m->height <= 0) return nullptr;
    if (_runs.size() >= kMaxRuns) {
        for (auto& [k, run] : _runs) sdl.SDL_DestroyTexture(run.texture);
        _runs.clear();
    }
    PixelBuffer white(m->width, m->height);
    std::uint8_t* b = white.bytes();
    for (std::size_t i = 0; i < m->alpha.size(); ++i) {
        // White texels take on any colour through SDL's colour mod, so one texture serves a text
        // in all its colours and the key needs only the size and the text.
        b[i * 4 + 0] = b[i * 4 + 1] = b[i * 4 + 2] = 255;
        b[i * 4 + 3] = m->alpha[i];
    }
    SDL_Texture* t = Upload(white);
    if (t == nullptr) return nullptr;
    return &_runs.emplace(std::move(key), RunTexture{t, m->width, m->height}).first->second;
}

// Works in two passes: the spans are first broken into lines of measured pieces, then the block of
// lines is centred in the box and drawn. Heights must all be known before the first line can be
// placed.
void SdlRenderer::DrawTextBox(const DrawCommand& c) {
    if (_font == nullptr || !_font->Ready()) return;  // the font's failure is logged once
    TextFont& font = *_font;
    std::u32string all;
    for (const TextSpan& span : c.spans) all += span.text;
    font.ReportMissing(all, c.source);

    const Rect box = c.rect;
    const int boxWidth = std::max(1, static_cast<int>(std::floor(box.width + 0.5f)));
    std::vector<ShapedLine> lines(1);
    // Ends the current line and starts another. A blank line takes its height from the font size
    // at the break, so it still takes up room. Adding a line may move the others in memory, so
    // references to a line must not be used after this.
    auto close = [&](int px) {
        ShapedLine& l = lines.back();
        if (l.pieces.empty()) {
            l.ascent = font.Ascent(px);
            l.height = font.LineHeight(px);
        }
        lines.emplace_back();
    };
    for (const TextSpan& span : c.spans) {
        const int px = font.Pixels(span.size);
        std::u32string_view rest = span.text;
        while (!rest.empty()) {
            if (rest.front() == U'\n') {
                close(px);
                rest.remove_prefix(1);
                continue;
            }
            // Carriage returns are dropped, so "\r\n" makes a single break.
            if (rest.front() == U'\r') {
                rest.remove_prefix(1);
                continue;
            }
            std::size_t end = rest.find_first_of(U"\r\n");
            std::u32string_view segment = rest.substr(0, end);
            ShapedLine& line = lines.back();
            if (line.pieces.empty()) {
                // A wrapped line starts at a word, not at the space before it.
                while (!segment.empty() && segment.front() == U' ' && lines.size() > 1 && line.wrapped) {
                    segment.remove_prefix(1);
                    rest.remove_prefix(1);
                }
                if (segment.empty()) continue;
            }
            const int room = boxWidth - line.width;
            // Fit has to give at least 1 for a segment that is not empty, even when there is no
            // room left, or `rest` would never get shorter.
            std::size_t n = static_cast<std::size_t>(font.Fit(segment, px, std::max(room, 1)));
            if (n < segment.size()) {
                // Break after the last space that fits, when there is one.
                const std::size_t space = segment.substr(0, n).find_last_of(U' ');
                // With "hello world" and 8 characters fitting, the last space is at 5, so n
                // becomes 6 and "world" moves to the next line whole. A word with no such space
                // before it is split where the room ends.
                if (space != std::u32string_view::npos && space > 0) n = space + 1;
            }
            std::string utf8 = ui::EncodeUtf8(segment.substr(0, n));
            const int w = font.Width(utf8, px);
            // The piece does not fit beside what is already on the line, so it is tried again on a
            // new one with `rest` unchanged. There the line is empty and the piece is taken
            // whatever its width, which keeps this from repeating forever.
            if (!line.pieces.empty() && w > room) {
                close(px);
                lines.back().wrapped = true;
                continue;
            }
            line.pieces.push_back({std::move(utf8), span.color, px, w});
            line.width += w;
            line.ascent = std::max(line.ascent, font.Ascent(px));
            line.height = std::max(line.height, font.LineHeight(px));
            rest.remove_prefix(n);
            // Part of the segment is left over, so the line is full here and the remainder goes on
            // in a wrapped one.
            if (n < segment.size()) {
                close(px);
                lines.back().wrapped = true;
            }
        }
    }
    // A line break at the very end adds no empty line that would push the centred text upwards.
    if (lines.size() > 1 && lines.back().pieces.empty()) lines.pop_back();

    int total = 0;
    for (const ShapedLine& l : lines) total += l.height;
    // The top of the whole block, counted from the bottom. With the centre at 100 and two lines of
    // 20, it starts at 120 and the second line at 100.
    int top = static_cast<int>(std::lround(box.center().y + static_cast<float>(total) * 0.5f));
    for (const ShapedLine& l : lines) {
        int x = static_cast<int>(std::lround(box.center().x - static_cast<float>(l.width) * 0.5f));
        // All pieces of a line stand on this baseline, so a small piece beside a larger one is
        // lowered by the difference in ascent.
        const int baseline = top - l.ascent;
        for (const ShapedPiece& p : l.pieces) {
            const SDL_Color col = ToSdl(p.color);
            if (col.a > 0) {
                if (const RunTexture* run = Run(p.utf8, p.px)) {
                    // The run's top row sits at `runTop` (bottom-left pixel rows).
                    const int runTop = baseline + font.Ascent(p.px) - 1;
                    // With a height of 720, a top of 120 and an ascent of 15, the baseline is 105
                    // and runTop is 119, so SDL's y is 720 - 1 - 119 = 600.
                    const SDL_Rect dst{x, _height - 1 - runTop, run->width, run->height};
                    sdl.SDL_SetTextureColorMod(run->texture, col.r, col.g, col.b);
                    sdl.SDL_SetTextureAlphaMod(run->texture, col.a);
                    sdl.SDL_RenderCopy(_renderer, run->texture, nullptr, &dst);
                }
            }
            // Moves on even when the piece was transparent or had no texture, so the pieces after
            // it keep their places.
            x += p.width;
        }
        top -= l.height;
    }
}

}  // namespace engine::draw
