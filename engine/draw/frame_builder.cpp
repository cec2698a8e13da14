/*
 * Turns the world into one back-to-front list of drawing commands. Build visits the cameras in
 * order of depth and gives each a CameraPass, which projects world points to target pixels and
 * holds the resulting items until Flush sorts them into the list. Art is preferred; coloured
 * shapes stand in for sprites and colliders that have none. UI graphics are appended after the
 * last camera and so lie above the world. Animator looks are worked out afresh for each object,
 * and besides cached shader property ids the one thing kept between builds is a flag that limits a
 * log message.
 */
#include "engine/draw/frame_builder.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/anim/animator.h"
#include "engine/camera/camera.h"
#include "engine/camera/screen_size.h"
#include "engine/core/log.h"
#include "engine/draw/draw_color.h"
#include "engine/draw/state_look.h"
#include "engine/fx/particle_system.h"
#include "engine/physics/collider_2d.h"
#include "engine/render/renderer.h"
#include "engine/render/shader.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic_order.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/sorting_layers.h"
#include "engine/ui/text.h"

namespace engine::draw {
namespace {

constexpr float kPi = 3.14159265358979f;
// A full circle uses this many segments; each end of a capsule uses half of them.
constexpr int kCircleSegments = 24;
constexpr float kEdgeWidthPixels = 2.0f;
constexpr float kPressedTint = 0.78f;
constexpr int kMaxParticles = 16;       // drawn per system
constexpr float kParticleReach = 1.2f;  // world units a particle flies in its life

// Surface tiles narrower than this on the screen draw as one picture.
constexpr float kMinTilePixels = 24.0f;

struct Mapping {
    // Cameras and UI corners give positions in engine screen pixels, but the target may have
    // another size: a 1280 wide screen drawn to a 640 wide target gives sx 0.5. The axes are
    // separate, so a different aspect ratio stretches the picture.
    float sx = 1.0f;  // target pixels per engine screen pixel
    float sy = 1.0f;
};

Color Multiply(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

// An empty curve means the look leaves that property alone, so callers pass the neutral value: 0
// where looks are added up, 1 where they are multiplied.
float CurveOr(const AnimationCurve& c, float t, float fallback) { return c.length() == 0 ? fallback : c.Evaluate(t); }

bool Named(const std::vector<std::string>& names, const std::string& name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

// What the animators above an object make it show, summed over their current states.
struct Look {
    bool hidden = false;
    std::string sprite;
    Vector2 offset;
    float scale = 1.0f;
    float rotation = 0.0f;
    Color tint = Color::white();
};

// Offsets and turns add up while scales and tints multiply, so two looks scaled 2 and 1.5 give 3.
// The sprite is different: the first one found stays, which makes the order of calls matter.
void AddLook(const PartLook& l, float time, Look& look) {
    if (look.sprite.empty()) look.sprite = l.sprite;
    look.offset.x += CurveOr(l.x, time, 0.0f);
    look.offset.y += CurveOr(l.y, time, 0.0f);
    look.scale *= CurveOr(l.scale, time, 1.0f);
    look.rotation += CurveOr(l.rotation, time, 0.0f);
    Color c = l.color.value_or(Color::white());
    // The curve's alpha is clamped before it is multiplied in, so one that overshoots 1 cannot
    // undo the fading of another look.
    c.a *= std::clamp(CurveOr(l.alpha, time, 1.0f), 0.0f, 1.0f);
    look.tint = Multiply(look.tint, c);
}

// Walks from the object to the root and adds up what each enabled animator with known looks says
// about it. The path grows on the way, so a name listed in a look also affects everything below
// the object of that name. For Cat/Body/Eye with the animator on Cat, the path is Eye, Body, Cat.
Look LookOf(const GameObject& object) {
    Look look;
    std::vector<const std::string*> path;  // names from the object up to the animator
    for (const Transform* t = &object.transform(); t != nullptr; t = t->parent()) {
        const GameObject& o = t->gameObject();
        path.push_back(&o.name());
        Animator* animator = o.GetComponent<Animator>();
        if (animator == nullptr || !animator->enabled() || animator->controllerPath().empty()) continue;
        const ControllerLooks& looks = LooksOf(animator->controllerPath());
        if (looks.empty() || !animator->hasController()) continue;
        // The animator and the look table may disagree on the number of layers; the extra ones on
        // either side are ignored.
        const int layers = std::min(animator->layerCount(), static_cast<int>(looks.layers.size()));
        for (int layer = 0; layer < layers; ++layer) {
            const auto& states = looks.layers[static_cast<std::size_t>(layer)];
            const auto it = states.find(animator->GetCurrentStateName(layer));
            // A current state without a look leaves this null, but the scan below must still run:
            // objects that other states show have to be hidden now.
            const StateLook* l = it == states.end() ? nullptr : &it->second;
            // Objects some state shows are drawn only in those states.
            for (const auto& [name, other] : states) {
                (void)name;
                for (const std::string* n : path) {
                    // If state Open shows Door and the current state does not, Door and the
                    // objects below it are hidden.
                    if (Named(other.show, *n) && (l == nullptr || !Named(l->show, *n))) look.hidden = true;
                }
            }
            if (l == nullptr) continue;
            for (const std::string* n : path) {
                if (Named(l->hide, *n)) look.hidden = true;
            }
            const AnimatorStateInfo info = animator->GetCurrentStateInfo(layer);
            float u = info.normalizedTime;
            // With normalizedTime 2.25 a looping state continues at 0.25, and one that does not
            // loop holds its end at 1. Multiplied by a length of 2 seconds, these give curve times
            // 0.5 and 2.
            u = info.loop ? u - std::floor(u) : std::clamp(u, 0.0f, 1.0f);
            const float time = u * info.length;
            // The parts' looks first (the nearest part's sprite wins), then the state's own.
            for (const std::string* n : path) {
                if (const auto part = l->parts.find(*n); part != l->parts.end()) AddLook(part->second, time, look);
            }
            // This applies to each object below the animator, whether or not the state lists a
            // part for it.
            AddLook(*l, time, look);
        }
    }
    return look;
}

// A world item waiting for its place in the camera's order.
struct WorldItem {
    int sortingLayer = 0;
    int sortingOrder = 0;
    // Mean projected z of the item's points; it decides between items of the same sorting layer
    // and order.
    float depth = 0.0f;
    DrawCommand command;
};

// Collects the items of one camera. It refers to the camera and palette without owning them, so
// both must outlive the pass. Each camera gets its own pass, flushed before the next begins, so a
// later camera's items cover an earlier one's whatever their sorting layers. The add methods
// return pointers into the item vector, which may move when it grows.
class CameraPass {
public:
    CameraPass(const Camera& camera, const DrawPalette& palette, Mapping map, Rect clip)
        : _camera(camera), _palette(palette), _map(map), _clip(clip) {}

    // Projects world points; false when one lies behind the camera.
    bool Project(const std::vector<Vector3>& world, std::vector<Vector2>& out, float& depth) const {
        out.clear();
        depth = 0.0f;
        for (Vector3 p : world) {
            Vector3 s = _camera.WorldToScreenPoint(p);
            // A perspective projection has no meaning at or behind the eye, so one such point
            // drops the whole shape instead of clipping it. An orthographic view has no divide by
            // depth and keeps these points. After a failure the output may hold the points before
            // the bad one.
            if (!_camera.orthographic() && s.z <= 0.0f) return false;
            // A NaN or infinity would spoil the minimum and maximum of the rect built from these
            // points.
            if (!std::isfinite(s.x) || !std::isfinite(s.y)) return false;
            out.push_back({s.x * _map.sx, s.y * _map.sy});
            depth += s.z;
        }
        // Points at depths 4 and 6 sort as 5. An empty list succeeds with depth 0, hence the guard
        // against dividing by zero.
        if (!world.empty()) depth /= static_cast<float>(world.size());
        return true;
    }

    // The command added, or null when the shape was not projected (valid until the next add).
    DrawCommand* AddPolygon(std::string source, const std::vector<Vector3>& world, Color c, int layer, int order) {
        WorldItem item;
        if (!Project(world, item.command.points, item.depth)) return nullptr;
        item.sortingLayer = layer;
        item.sortingOrder = order;
        item.command.op = DrawOp::Polygon;
        item.command.source = std::move(source);
        item.command.clip = _clip;
        item.command.color = c;
        // An axis-aligned quad is a rect: cheaper and exact on pixel edges.
        const auto& p = item.command.points;
        // The two forms cover a quad whose first edge is vertical and one whose first edge is
        // horizontal; box colliders list lower-left, lower-right, upper-right, upper-left and so
        // match the second when upright. The comparison is exact, so a box turned even slightly
        // stays a polygon.
        if (p.size() == 4 && ((p[0].x == p[1].x && p[1].y == p[2].y && p[2].x == p[3].x && p[3].y == p[0].y) ||
                              (p[0].y == p[1].y && p[1].x == p[2].x && p[2].y == p[3].y && p[3].x == p[0].x))) {
            // A mirrored or turned quad may start at any corner, so the extremes are taken over
            // all four.
            float x0 = std::min({p[0].x, p[1].x, p[2].x, p[3].x}), x1 = std::max({p[0].x, p[1].x, p[2].x, p[3].x});
            float y0 = std::min({p[0].y, p[1].y, p[2].y, p[3].y}), y1 = std::max({p[0].y, p[1].y, p[2].y, p[3].y});
            item.command.op = DrawOp::Rect;
            item.command.rect = Rect::MinMaxRect(x0, y0, x1, y1);
            // The corners above are read through a reference to this vector, so it can be cleared
            // only now.
            item.command.points.clear();
        }
        _items.push_back(std::move(item));
        return &_items.back().command;
    }

    // The camera's viewport in target pixels.
    const Rect& clip() const { return _clip; }

    // A world point in target pixels; none behind the camera.
    std::optional<Vector2> ProjectPoint(Vector3 p) const {
        std::vector<Vector2> out;
        float depth = 0.0f;
        if (!Project({p}, out, depth)) return std::nullopt;
        return out.front();
    }

    // A sprite's picture: `origin` is the object's position, `size` its world size,
    // `pivot` the share of the size below and left of the origin.
    // Returns the picture's command (valid until the next one is added), or null off the view.
    DrawCommand* AddImage(std::string source, std::string sprite, Vector3 origin, Vector2 size, Vector2 pivot,
                          float rotation, bool flipX, Color c, int layer, int order) {
        WorldItem item;
        // With size 1 by 0.9 and pivot (0.5, 0), an object at (3, 2) gets a picture from (2.5, 2)
        // to (3.5, 2.9): centred on it and standing on its position.
        const Vector3 lo{origin.x - size.x * pivot.x, origin.y - size.y * pivot.y, origin.z};
        const Vector3 hi{lo.x + size.x, lo.y + size.y, origin.z};
        // Two opposite corners are enough because the rect stays upright; the turn travels
        // separately in the command.
        if (!Project({lo, hi}, item.command.points, item.depth)) return nullptr;
        const auto& p = item.command.points;
        item.command.rect = Rect::MinMaxRect(std::min(p[0].x, p[1].x), std::min(p[0].y, p[1].y),
                                             std::max(p[0].x, p[1].x), std::max(p[0].y, p[1].y));
        // The points served as scratch space for the projection; an image is described by its
        // rect.
        item.command.points.clear();
        item.sortingLayer = layer;
        item.sortingOrder = order;
        item.command.op = DrawOp::Image;
        item.command.source = std::move(source);
        item.command.sprite = std::move(sprite);
        item.command.clip = _clip;
        item.command.color = c;
        item.command.rotation = rotation;
        item.command.flipX = flipX;
        _items.push_back(std::move(item));
        return &_items.back().command;
    }

    // A picture on a world rectangle (lower-left `lo`, upper-right `hi`, one depth) whose
    // screen edges are projected through the rectangle's middle lines, so that rectangles
    // sharing an edge share it on the screen too, whatever the camera's tilt.
    void AddTile(std::string source, std::string sprite, Vector3 lo, Vector3 hi, int layer, int order) {
        const Vector3 mid{(lo.x + hi.x) * 0.5f, (lo.y + hi.y) * 0.5f, lo.z};
        const auto left = ProjectPoint({lo.x, mid.y, lo.z});
        const auto right = ProjectPoint({hi.x, mid.y, lo.z});
        const auto bottom = ProjectPoint({mid.x, lo.y, lo.z});
        const auto top = ProjectPoint({mid.x, hi.y, lo.z});
        WorldItem item;
        // The middle is projected again for its depth, which ProjectPoint does not return. If any
        // of the points cannot be projected, the tile is left out.
        if (!left || !right || !bottom || !top || !Project({mid}, item.command.points, item.depth)) return;
        item.command.points.clear();
        // Half a pixel beyond each edge, so that rounding leaves no hairline between tiles.
        item.command.rect = Rect::MinMaxRect(std::min(left->x, right->x) - 0.5f, std::min(bottom->y, top->y) - 0.5f,
                                             std::max(left->x, right->x) + 0.5f, std::max(bottom->y, top->y) + 0.5f);
        item.sortingLayer = layer;
        item.sortingOrder = order;
        item.command.op = DrawOp::Image;
        item.command.source = std::move(source);
        item.command.sprite = std::move(sprite);
        item.command.clip = _clip;
        item.command.color = Color::white();
        _items.push_back(std::move(item));
    }

    // Draws an open line of n points as n - 1 thin quads. The width is added after projection, so
    // a line stays two target pixels wide at any zoom. A segment from (0, 0) to (10, 0) has the
    // normal (0, 1) and becomes the quad (0, 1), (10, 1), (10, -1), (0, -1).
    void AddEdges(std::string source, const std::vector<Vector3>& world, Color c) {
        std::vector<Vector2> screen;
        float depth = 0.0f;
        if (!Project(world, screen, depth)) return;
        const float half = kEdgeWidthPixels * 0.5f;
        // Written as i + 1 because size() - 1 would wrap around for an empty list.
        for (std::size_t i = 0; i + 1 < screen.size(); ++i) {
            Vector2 a = screen[i], b = screen[i + 1];
            Vector2 d{b.x - a.x, b.y - a.y};
            float len = std::sqrt(d.x * d.x + d.y * d.y);
            // Repeated points have no direction, and the normal below divides by the length.
            if (len <= 0.0f) continue;
            Vector2 n{-d.y / len * half, d.x / len * half};
            WorldItem item;
            // All segments share the depth of the whole line, so sorting cannot put other items at
            // a depth between them.
            item.depth = depth;
            item.command.op = DrawOp::Polygon;
            item.command.source = source;
            item.command.clip = _clip;
            item.command.color = c;
            item.command.points = {{a.x + n.x, a.y + n.y}, {b.x + n.x, b.y + n.y}, {b.x - n.x, b.y - n.y},
                                   {a.x - n.x, a.y - n.y}};
            _items.push_back(std::move(item));
        }
    }

    // Back to front: sorting layer, order, then farther first.
    void Flush(std::vector<DrawCommand>& out) {
        // The sort must be stable: items equal in all three keys keep the order in which they were
        // added, so of two coplanar shapes the one added later is on top, the same on each frame.
        std::stable_sort(_items.begin(), _items.end(), [](const WorldItem& a, const WorldItem& b) {
            if (a.sortingLayer != b.sortingLayer) return a.sortingLayer < b.sortingLayer;
            if (a.sortingOrder != b.sortingOrder) return a.sortingOrder < b.sortingOrder;
            return a.depth > b.depth;
        });
        for (WorldItem& i : _items) out.push_back(std::move(i.command));
        _items.clear();
    }

private:
    const Camera& _camera;
    const DrawPalette& _palette;
    Mapping _map;
    Rect _clip;
    std::vector<WorldItem> _items;
};

// The colour of an object drawn from its colliders, or none when it is not drawn.
std::optional<Color> ShapeColor(const GameObject& o, const DrawPalette& palette) {
    // An enabled DrawColor overrides the palette even when its colour is the default white. A
    // disabled one is passed over, and the tags and layer decide.
    if (const DrawColor* dc = o.GetComponentInParent<DrawColor>(); dc != nullptr && dc->enabled()) {
        if (!dc->visible()) return std::nullopt;
        return dc->color();
    }
    // The nearest tag with a colour wins, so an untagged child of a Player takes the Player
    // colour. The layer fallback looks at the object's own layer alone, and a layer without a
    // colour means the shape is not drawn.
    for (const Transform* t = &o.transform(); t != nullptr; t = t->parent()) {
        if (auto c = palette.TagColor(t->gameObject().tag())) return c;
    }
    return palette.LayerColor(o.layer());
}

// Material state the draw list carries: "_Color" tints, the "_DITHER_ON" variant draws the
// "_DitherAlpha" share of the pixels, and "_WLPTMatrix" (object space to hole-mask texture
// space) projects the global "_HoleMaskTex" onto the object, cutting its shape out.
void ApplyDither(const Renderer& r, DrawCommand& cmd) {
    static const int kDitherAlpha = Shader::PropertyToID("_DitherAlpha");
    const Material* m = r.material();
    // Without the keyword the alpha value is ignored and the command keeps its default dither of
    // 1.
    if (m != nullptr && m->IsKeywordEnabled("_DITHER_ON"))
        cmd.dither = std::clamp(r.EffectiveFloat(kDitherAlpha), 0.0f, 1.0f);
}

// Whether the last hole drawn without a mask has been reported (once until a mask is bound).
bool gMaskMissingReported = false;

void ApplyHole(const CameraPass& pass, const Renderer& r, DrawCommand& cmd) {
    static const int kHoleMatrix = Shader::PropertyToID("_WLPTMatrix");
    static const int kHoleMask = Shader::PropertyToID("_HoleMaskTex");
    // The matrix marks a renderer as having a hole; without it the command keeps its zero radius
    // and no mask.
    if (!r.propertyBlock().HasMatrix(kHoleMatrix)) return;
    Matrix4x4 texToWorld;
    // The product takes world space to object space and then to texture space, so its inverse
    // places texture points in the world. A matrix that cannot be inverted gives no hole.
    if (!(r.propertyBlock().GetMatrix(kHoleMatrix) * r.worldToLocalMatrix()).TryInverse(texToWorld)) return;
    // The projection runs along world z: the mask lies where it meets the renderer's plane.
    const float z = r.transform().position().z;
    auto onPlane = [&](Vector3 tex) {
        Vector3 w = texToWorld.MultiplyPoint(tex);
        w.z = z;
        return pass.ProjectPoint(w);
    };
    // The mask's square as the camera sees it about its centre (exact for a camera facing the plane).
    const auto centre = onPlane({0.5f, 0.5f, 0.5f});
    const auto right = onPlane({1.0f, 0.5f, 0.5f});
    const auto top = onPlane({0.5f, 1.0f, 0.5f});
    if (!centre || !right || !top) return;
    // Doubles the distance from the centre to an edge to get the full side. With the centre at
    // (100, 100), the right edge at (130, 100) and the top at (100, 130), the axes are (60, 0) and
    // (0, 60), the circle's radius is 30 and the mask's origin is (70, 70).
    const Vector2 axisU{2.0f * (right->x - centre->x), 2.0f * (right->y - centre->y)};
    const Vector2 axisV{2.0f * (top->x - centre->x), 2.0f * (top->y - centre->y)};
    // The circle inscribed in it, through its left and right edges: what is cut without the mask.
    cmd.holeCenter = *centre;
    cmd.holeRadius = std::hypot(right->x - centre->x, right->y - centre->y);
    const Texture* mask = Shader::GetGlobalTexture(kHoleMask);
    if (mask == nullptr || !mask->isValid()) {
        if (!gMaskMissingReported) {
            Log::Dev("draw: " + r.gameObject().name() +
                     " has \"_WLPTMatrix\" but no \"_HoleMaskTex\" is bound; its hole is cut as a plain circle");
            gMaskMissingReported = true;
        }
        return;
    }
    // Clearing the flag lets a mask that goes missing again be reported again.
    gMaskMissingReported = false;
    cmd.holeMask = *mask;
    cmd.holeOrigin = {centre->x - 0.5f * (axisU.x + axisV.x), centre->y - 0.5f * (axisU.y + axisV.y)};
    cmd.holeAxisU = axisU;
    cmd.holeAxisV = axisV;
}

// Applies the full material state to a sprite drawn as a plain shape. Pictures from the art layout
// take just the dither part in AddArt.
void ApplyMaterialState(const CameraPass& pass, const Renderer& r, DrawCommand& cmd) {
    static const int kColor = Shader::PropertyToID("_Color");
    const Material* m = r.material();
    // The tint is multiplied in only when the property block or the material sets it; otherwise
    // the colour passed in stands.
    if (r.propertyBlock().HasColor(kColor) || (m != nullptr && m->values().HasColor(kColor))) {
        cmd.color = Multiply(cmd.color, r.EffectiveColor(kColor));
    }
    ApplyDither(r, cmd);
    ApplyHole(pass, r, cmd);
}

// The offset is added before the transform, so it turns and scales together with the shape.
std::vector<Vector3> LocalToWorld(const Transform& t, Vector2 offset, const std::vector<Vector2>& local) {
    std::vector<Vector3> out;
    out.reserve(local.size());
    for (Vector2 p : local) out.push_back(t.TransformPoint({p.x + offset.x, p.y + offset.y, 0.0f}));
    return out;
}

// Returns segments + 1 points, both ends included, going counter-clockwise when toDeg is the
// larger angle. The number of segments must be above zero because it is a divisor.
std::vector<Vector2> CirclePoints(Vector2 centre, float r, float fromDeg, float toDeg, int segments) {
    std::vector<Vector2> out;
    for (int i = 0; i <= segments; ++i) {
        float a = (fromDeg + (toDeg - fromDeg) * static_cast<float>(i) / static_cast<float>(segments)) * kPi / 180.0f;
        out.push_back({centre.x + r * std::cos(a), centre.y + r * std::sin(a)});
    }
    return out;
}

// Builds the outline in the collider's local space and lets the transform place it, so a circle
// under uneven scale becomes an ellipse. Shapes go to sorting layer index 0 with order 0, where
// depth places them among other items of that rank. A collider type not listed here draws nothing.
void AddCollider(CameraPass& pass, const Collider2D& c, Color color) {
    const Transform& t = c.transform();
    const std::string& name = c.gameObject().name();
    if (const auto* box = dynamic_cast<const BoxCollider2D*>(&c)) {
        Vector2 h{box->size().x * 0.5f, box->size().y * 0.5f};
        pass.AddPolygon(name, LocalToWorld(t, c.offset(), {{-h.x, -h.y}, {h.x, -h.y}, {h.x, h.y}, {-h.x, h.y}}),
                        color, 0, 0);
    } else if (const auto* circle = dynamic_cast<const CircleCollider2D*>(&c)) {
        auto pts = CirclePoints({0, 0}, circle->radius(), 0.0f, 360.0f, kCircleSegments);
        // The full turn ends where it began; dropping the repeated point leaves 24 of the 25.
        pts.pop_back();
        pass.AddPolygon(name, LocalToWorld(t, c.offset(), pts), color, 0, 0);
    } else if (const auto* capsule = dynamic_cast<const CapsuleCollider2D*>(&c)) {
        const bool vertical = capsule->direction() == CapsuleDirection2D::Vertical;
        const Vector2 size = capsule->size();
        const float r = std::min(size.x, size.y) * 0.5f;
        // A vertical capsule 1 wide and 3 high gets radius 0.5 and half 1, so its end arcs are
        // centred at y 1 and -1. If the size along the direction is the smaller one, half is 0 and
        // the outline is a circle.
        const float half = std::max(0.0f, (vertical ? size.y : size.x) * 0.5f - r);
        std::vector<Vector2> pts;
        const int seg = kCircleSegments / 2;
        if (vertical) {
            // Both arcs run counter-clockwise, so appending the lower one closes the outline: the
            // upper arc ends on the left side, the lower starts there, and the joins form the
            // straight sides.
            pts = CirclePoints({0, half}, r, 0.0f, 180.0f, seg);
            auto lower = CirclePoints({0, -half}, r, 180.0f, 360.0f, seg);
            pts.insert(pts.end(), lower.begin(), lower.end());
        } else {
            pts = CirclePoints({half, 0}, r, -90.0f, 90.0f, seg);
            auto left = CirclePoints({-half, 0}, r, 90.0f, 270.0f, seg);
            pts.insert(pts.end(), left.begin(), left.end());
        }
        pass.AddPolygon(name, LocalToWorld(t, c.offset(), pts), color, 0, 0);
    } else if (const auto* poly = dynamic_cast<const PolygonCollider2D*>(&c)) {
        pass.AddPolygon(name, LocalToWorld(t, c.offset(), poly->points()), color, 0, 0);
    } else if (const auto* edge = dynamic_cast<const EdgeCollider2D*>(&c)) {
        pass.AddEdges(name, LocalToWorld(t, c.offset(), edge->points()), color);
    }
}

// Turn (degrees in the screen plane) and mirroring of a transform: a picture
// faces its object's right; one whose right and up axes seen on the screen are
// swapped in order (turned past a quarter about the vertical axis, or scaled
// negatively in x) is mirrored. A turn in the screen plane alone never mirrors.
void Facing(const Transform& t, float& rotation, bool& flipX) {
    // Facing left by half a turn about the vertical axis gives right (-1, 0) and up (0, 1): the
    // cross product below is -1, so the picture is mirrored and its turn is 0. Half a turn in the
    // screen plane gives right (-1, 0) and up (0, -1): the product is 1, so it is turned by 180
    // degrees without mirroring.
    Vector3 right = t.TransformDirection({1.0f, 0.0f, 0.0f});
    Vector3 up = t.TransformDirection({0.0f, 1.0f, 0.0f});
    const Vector3 scale = t.lossyScale();
    // The directions do not carry the sign of the scale, so it is applied by hand.
    if (scale.x < 0.0f) right = {-right.x, -right.y, -right.z};
    if (scale.y < 0.0f) up = {-up.x, -up.y, -up.z};
    flipX = right.x * up.y - right.y * up.x < 0.0f;
    if (flipX) right = {-right.x, -right.y, -right.z};
    // When the right axis points almost straight along z, rounding noise would pick the angle, so
    // the turn is 0.
    rotation = (std::abs(right.x) + std::abs(right.y) > 1e-6f) ? std::atan2(right.y, right.x) * 180.0f / kPi : 0.0f;
}

// Draws a renderer's sprite as art; false when the layout has no art for it.
bool AddArt(CameraPass& pass, const ArtLayout& art, const Renderer& r, std::string_view sprite, Color color,
            bool flip, int layerIndex) {
    Look look = LookOf(r.gameObject());
    // True means the renderer is dealt with: returning false would make Build draw a hidden sprite
    // as a plain shape.
    if (look.hidden) return true;
    // A sprite named by the animator replaces the renderer's own. If that one has no layout entry,
    // the renderer counts as having no art, even if its own sprite has some.
    const std::string name = look.sprite.empty() ? std::string(sprite) : look.sprite;
    const SpriteLayout* layout = art.Find(name);
    if (layout == nullptr) return false;
    const Transform& t = r.transform();
    Vector3 scale = t.lossyScale();
    // Sizes use the absolute scale because mirroring is carried by the flip and turn that Facing
    // derives from the signs.
    Vector2 size{layout->size.x * std::abs(scale.x) * look.scale, layout->size.y * std::abs(scale.y) * look.scale};
    Vector3 origin = t.position();
    // A sprite marked to fit a box keeps its plain world size when its object has no box collider.
    const auto* box = layout->fitBox ? r.gameObject().GetComponent<BoxCollider2D>() : nullptr;
    if (box != nullptr) {
        const Vector2 b{box->size().x * std::abs(scale.x), box->size().y * std::abs(scale.y)};
        const Vector3 centre = t.TransformPoint({box->offset().x, box->offset().y, 0.0f});
        size = {layout->size.x * b.x * look.scale, layout->size.y * b.y * look.scale};
        // The pivot picks the same point in the box and in the picture. For a 4 by 1 box centred
        // at (10, 0), size [1, 0.5] and pivot [0.5, 1] give a 4 by 0.5 picture with its origin at
        // (10, 0.5), so it covers the upper half of the box.
        origin = {centre.x + (layout->pivot.x - 0.5f) * b.x, centre.y + (layout->pivot.y - 0.5f) * b.y, centre.z};
    }
    // A scale of zero leaves nothing to draw, and reporting success keeps the plain shape from
    // appearing instead.
    if (size.x <= 0.0f || size.y <= 0.0f) return true;
    // The animated offset is in world units along the world axes; the object's own turn and scale
    // do not affect it.
    origin.x += look.offset.x;
    origin.y += look.offset.y;
    float rotation = 0.0f;
    bool flipX = false;
    // The renderer's flip is combined with this result by inequality below, so a flipped sprite on
    // a mirrored object faces the original way again.
    Facing(t, rotation, flipX);
    // A picture dissolves with its material's dither variant as a plain shape does.
    if (DrawCommand* cmd =
            pass.AddImage(r.gameObject().name(), name, origin, size, layout->pivot, rotation + look.rotation,
                          flipX != flip, Multiply(color, look.tint), layerIndex, r.sortingOrder() + layout->order)) {
        ApplyDither(r, *cmd);
    }
    return true;
}

// Live particles as small sprites flying out of their system and fading: the
// system models timing only, so each particle's path follows from its emission
// index (a golden-angle spread) and its age.
void AddParticles(CameraPass& pass, const ArtLayout& art, const ParticleSystem& ps) {
    const SpriteLayout* layout = art.Find(art.particle());
    const int count = std::min(ps.particleCount(), kMaxParticles);
    const ParticleMainModule& m = ps.main();
    // The rate and the lifetime are divisors below, so both must be above zero.
    if (layout == nullptr || count <= 0 || m.emissionRate <= 0.0f || m.startLifetime <= 0.0f) return;
    const Vector3 origin = ps.transform().position();
    // The fractional count of particles emitted so far, from which each index and age follow. At
    // rate 10 and 1.25 seconds without delay it is 12.5: the newest particle has index 12 and age
    // 0.05, the one before it index 11 and age 0.15.
    const float emitted = std::max(0.0f, ps.time() - m.startDelay) * m.emissionRate;
    const float newest = std::floor(emitted);
    for (int k = 0; k < count; ++k) {
        // Counts back from the newest particle, so the cap drops the oldest ones. A particle keeps
        // its index from frame to frame, and with it the direction it flies in.
        const float index = newest - static_cast<float>(k);
        const float age = (emitted - index) / m.emissionRate;
        const float life = std::clamp(age / m.startLifetime, 0.0f, 1.0f);
        const float angle = index * 2.39996323f;
        const float reach = kParticleReach * life;
        const Vector3 at{origin.x + std::cos(angle) * reach, origin.y + std::sin(angle) * reach, origin.z};
        // Over its life a particle shrinks to half its size while its alpha falls to zero.
        const float shrink = 1.0f - 0.5f * life;
        Color c = m.startColor;
        c.a *= 1.0f - life;
        // The picture is turned to point along its flight. The remainder keeps the angle within
        // one turn, as it would otherwise grow with the index.
        pass.AddImage(ps.gameObject().name(), art.particle(), at, {layout->size.x * shrink, layout->size.y * shrink},
                      layout->pivot, std::fmod(angle * 57.2957795f, 360.0f), false, c, 0, layout->order);
    }
}

// A box collider drawn as its tag's surface: near-square tiles, the top row its
// `top` sprite and the rows below its `fill`; tiles off the camera's view are left out.
// False when the box's tag has no surface or its sprites have no art.
bool AddSurface(CameraPass& pass, const ArtLayout& art, const Collider2D& c) {
    const auto* box = dynamic_cast<const BoxCollider2D*>(&c);
    if (box == nullptr) return false;
    const SurfaceLayout* surface = art.FindSurface(c.gameObject().tag());
    // Both sprites must have art before anything is added; otherwise the caller draws the plain
    // shape, and no box is left partly tiled.
    if (surface == nullptr || art.Find(surface->top) == nullptr || art.Find(surface->fill) == nullptr) return false;
    // A hidden shape stays hidden.
    const DrawColor* dc = c.gameObject().GetComponentInParent<DrawColor>();
    if (dc != nullptr && dc->enabled() && !dc->visible()) return true;
    const Transform& t = c.transform();
    const Vector3 scale = t.lossyScale();
    const float w = box->size().x * std::abs(scale.x);
    const float h = box->size().y * std::abs(scale.y);
    // An empty box has nothing to show, and its zero side would be a divisor below.
    if (w <= 0.0f || h <= 0.0f) return true;
    const Vector3 centre = t.TransformPoint({c.offset().x, c.offset().y, 0.0f});
    const float side = surface->tile > 0.0f ? std::min({w, h, surface->tile}) : std::min(w, h);
    // Rounding to whole tiles and then stretching them fills the box exactly: a 7 by 3 box with
    // tile 2 gets 4 columns and 2 rows of 1.75 by 1.5.
    int cols = std::max(1, static_cast<int>(std::lround(w / side)));
    int rows = std::max(1, static_cast<int>(std::lround(h / side)));
    // Seen from far (a map view), one picture stretched over the box reads the same
    // and costs one command instead of hundreds.
    const auto p0 = pass.ProjectPoint(centre);
    const auto p1 = pass.ProjectPoint({centre.x + side, centre.y, centre.z});
    // With a single row the last row is also the first, so the one picture is the top sprite.
    if (p0 && p1 && std::abs(p1->x - p0->x) < kMinTilePixels) cols = rows = 1;
    const float tw = w / static_cast<float>(cols);
    const float th = h / static_cast<float>(rows);
    const float x0 = centre.x - w * 0.5f;
    const float y0 = centre.y - h * 0.5f;
    const Rect clip = pass.clip();
    const std::string& name = c.gameObject().name();
    for (int row = 0; row < rows; ++row) {
        const float y = y0 + th * static_cast<float>(row);
        // Rows count upwards from the bottom of the box, so the last one is the top.
        const std::string& sprite = row == rows - 1 ? surface->top : surface->fill;
        for (int col = 0; col < cols; ++col) {
            const float x = x0 + tw * static_cast<float>(col);
            const auto a = pass.ProjectPoint({x, y, centre.z});
            const auto b = pass.ProjectPoint({x + tw, y + th, centre.z});
            if (!a || !b) continue;
            // A tile is dropped only when it lies wholly beyond one side of the viewport; one that
            // just touches the border is kept.
            if (std::max(a->x, b->x) < clip.xMin() || std::min(a->x, b->x) > clip.xMax() ||
                std::max(a->y, b->y) < clip.yMin() || std::min(a->y, b->y) > clip.yMax()) {
                continue;
            }
            // The lookup cannot return null here because both sprites were checked on entry.
            pass.AddTile(name, sprite, {x, y, centre.z}, {x + tw, y + th, centre.z}, 0, art.Find(sprite)->order);
        }
    }
    return true;
}

// Whether an object's picture comes from art below it: then its colliders are
// not drawn, even while the game hides that art (a collected coin).
bool HasArt(const GameObject& o, const ArtLayout& art) {
    for (const SpriteRenderer* s : o.GetComponentsInChildren<SpriteRenderer>(true)) {
        // A sprite renderer on the object itself counts even without art, since Build gives it a
        // plain shape of its own and the collider would be a second one.
        if (&s->gameObject() == &o) return true;
        const SpriteLayout* l = art.Find(s->sprite());
        // Decor such as a shadow does not stand for the object, so the search goes on and the
        // collider may still be drawn.
        if (l != nullptr && !l->decor) return true;
    }
    for (const MeshRenderer* m : o.GetComponentsInChildren<MeshRenderer>(true)) {
        const SpriteLayout* l = art.Find(art.SpriteForMesh(m->mesh()));
        if (l != nullptr && !l->decor) return true;
    }
    return false;
}

void AddUi(const World& world, Mapping map, Rect screen, std::vector<DrawCommand>& out) {
    for (const ui::OrderedGraphic& g : ui::CollectGraphicsInDrawOrder(world)) {
        const ui::Graphic& graphic = *g.graphic;
        Color color = graphic.finalColor();
        if (color.a <= 0.0f) continue;
        const ui::RectTransform* rt = graphic.rectTransform();
        if (rt == nullptr) continue;
        // Without a canvas or an event camera the conversion below gets a null camera.
        const ui::ICamera* cam = g.canvas != nullptr ? g.canvas->eventCamera() : nullptr;
        // The box starts inside out so that the first corner sets both ends. Should a corner not
        // be finite, the check after the loop skips the graphic.
        Vector2 lo{INFINITY, INFINITY}, hi{-INFINITY, -INFINITY};
        for (Vector3 w : rt->GetWorldCorners()) {
            Vector2 s = ui::RectTransformUtility::WorldToScreenPoint(cam, w);
            lo = Vector2::Min(lo, s);
            hi = Vector2::Max(hi, s);
        }
        if (!std::isfinite(lo.x) || !std::isfinite(lo.y) || !std::isfinite(hi.x) || !std::isfinite(hi.y)) continue;
        const Look look = LookOf(graphic.gameObject());
        if (look.hidden) continue;
        color = Multiply(color, look.tint);
        // Checked a second time because the animated tint can fade out a graphic that is opaque by
        // itself.
        if (color.a <= 0.0f) continue;
        const float canvasScale = g.canvas != nullptr ? g.canvas->scaleFactor() : 1.0f;
        // Scales about the rect's centre and moves it in canvas units. An extent from 100 to 200
        // scaled by 1.2 becomes 90 to 210; an offset of 5 at canvas scale 2 then shifts it by 10,
        // to 100 to 220.
        if (look.scale != 1.0f || look.offset.x != 0.0f || look.offset.y != 0.0f) {
            const Vector2 c{(lo.x + hi.x) * 0.5f + look.offset.x * canvasScale,
                            (lo.y + hi.y) * 0.5f + look.offset.y * canvasScale};
            const Vector2 h{(hi.x - lo.x) * 0.5f * look.scale, (hi.y - lo.y) * 0.5f * look.scale};
            lo = {c.x - h.x, c.y - h.y};
            hi = {c.x + h.x, c.y + h.y};
        }

        DrawCommand cmd;
        cmd.source = graphic.gameObject().name();
        cmd.clip = screen;
        cmd.rotation = look.rotation;
        cmd.rect = Rect::MinMaxRect(lo.x * map.sx, lo.y * map.sy, hi.x * map.sx, hi.y * map.sy);
        if (const auto* text = dynamic_cast<const ui::Text*>(&graphic)) {
            cmd.op = DrawOp::Text;
            cmd.color = color;
            // The vertical factor is used alone, so letters follow the height of the target when
            // its aspect ratio differs.
            const float scale = canvasScale * map.sy;
            const ui::TextModel& model = text->model();
            // The visible range is also limited by the model's length, so a range reaching past
            // the text cannot index beyond it.
            for (int i = text->visibleBegin(); i < text->visibleEnd() && i < model.characterCount(); ++i) {
                const ui::TextStyle& style = model.StyleAt(i);
                Color c = style.ResolvedColor(color);
                float size = style.ResolvedSize(text->fontSize()) * scale;
                // Neighbouring characters of the same colour and size share a span; a new one
                // starts where either changes. Text in one style is thus a single span.
                if (cmd.spans.empty() || !(cmd.spans.back().color == c) || cmd.spans.back().size != size) {
                    cmd.spans.push_back({{}, c, size});
                }
                cmd.spans.back().text.push_back(model.CharAt(i));
            }
            // Text with no visible characters adds no command.
            if (cmd.spans.empty()) continue;
        } else {
            cmd.op = DrawOp::Image;
            if (const auto* button = graphic.gameObject().GetComponent<ui::Button>();
                button != nullptr && button->isPressed()) {
                // Darkens the colour but keeps its alpha. Just the graphic on the button's own
                // object is affected, not images or labels below it.
                color = {color.r * kPressedTint, color.g * kPressedTint, color.b * kPressedTint, color.a};
            }
            cmd.color = color;
            // A graphic that is neither text nor image keeps an empty sprite and so appears as a
            // plain coloured rect.
            if (const auto* image = dynamic_cast<const ui::Image*>(&graphic)) {
                cmd.sprite = look.sprite.empty() ? image->sprite() : look.sprite;
                cmd.filled = image->type() == ui::ImageType::Filled;
                cmd.fillMethod = image->fillMethod();
                cmd.fillAmount = image->fillAmount();
                cmd.fillOrigin = image->fillOrigin();
                cmd.fillClockwise = image->fillClockwise();
            }
        }
        out.push_back(std::move(cmd));
    }
}

}  // namespace

DrawList FrameBuilder::Build(const World& world, int width, int height) const {
    DrawList list;
    // A size of zero or less is raised to 1, so the viewports and scale factors derived from it
    // stay positive.
    list.width = std::max(width, 1);
    list.height = std::max(height, 1);
    const Rect screen(0.0f, 0.0f, static_cast<float>(list.width), static_cast<float>(list.height));
    const Mapping map{static_cast<float>(list.width) / static_cast<float>(ScreenSize::width()),
                      static_cast<float>(list.height) / static_cast<float>(ScreenSize::height())};

    std::vector<Camera*> cameras;
    for (Camera* c : world.FindObjectsOfType<Camera>()) {
        // A camera with a target texture does not draw to the screen and is left out.
        if (c->isActiveAndEnabled() && !c->hasTargetTexture()) cameras.push_back(c);
    }
    // Cameras of equal depth keep the order in which they were found.
    std::stable_sort(cameras.begin(), cameras.end(),
                     [](const Camera* a, const Camera* b) { return a->depth() < b->depth(); });

    const ArtLayout& art = _art != nullptr ? *_art : ArtLayout::Shared();
    // Gathered once and reused for each camera, which then filters by its own layers.
    const auto sprites = world.FindObjectsOfType<SpriteRenderer>();
    const auto meshes = world.FindObjectsOfType<MeshRenderer>();
    const auto colliders = world.FindObjectsOfType<Collider2D>();
    const auto particles = world.FindObjectsOfType<ParticleSystem>();
    for (const Camera* camera : cameras) {
        Rect r = camera->rect();
        // The viewport is cut to the target: a rect from -0.5 to 0.5 on a 1000 pixel wide target
        // covers 0 to 500. One that lies wholly outside has no width or height left, and its
        // camera is skipped, clear included.
        Rect vp = Rect::MinMaxRect(std::clamp(r.xMin(), 0.0f, 1.0f) * screen.width,
                                   std::clamp(r.yMin(), 0.0f, 1.0f) * screen.height,
                                   std::clamp(r.xMax(), 0.0f, 1.0f) * screen.width,
                                   std::clamp(r.yMax(), 0.0f, 1.0f) * screen.height);
        if (vp.width <= 0.0f || vp.height <= 0.0f) continue;
        const std::string& name = camera->gameObject().name();
        // A skybox is drawn as the flat background colour. With other clear flags no clear is
        // added, so what earlier cameras drew stays visible. The command goes straight into the
        // list, ahead of the items that this camera's pass flushes later.
        if (camera->clearFlags() == CameraClearFlags::SolidColor || camera->clearFlags() == CameraClearFlags::Skybox) {
            DrawCommand clear;
            clear.op = DrawOp::Clear;
            clear.source = name;
            clear.clip = vp;
            clear.rect = vp;
            // Alpha is forced to 1 so that the background covers fully what lies below it.
            clear.color = camera->backgroundColor().WithAlpha(1.0f);
            list.commands.push_back(std::move(clear));
        }
        CameraPass pass(*camera, _palette, map, vp);
        for (const SpriteRenderer* s : sprites) {
            if (!s->enabled() || !camera->DrawsLayer(s->gameObject().layer())) continue;
            const int layer = ui::SortingLayers::SortIndex(s->sortingLayerName());
            if (AddArt(pass, art, *s, s->sprite(), s->color(), s->flipX(), layer)) continue;
            const Transform& t = s->transform();
            // A sprite without art becomes a unit square under the object's transform, in its own
            // colour times the palette's tint for its path.
            Color c = Multiply(s->color(), _palette.SpriteTint(s->sprite()));
            if (DrawCommand* cmd = pass.AddPolygon(
                    s->gameObject().name(), LocalToWorld(t, {}, {{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}}),
                    c, ui::SortingLayers::SortIndex(s->sortingLayerName()), s->sortingOrder())) {
                ApplyMaterialState(pass, *s, *cmd);
            }
        }
        for (const MeshRenderer* m : meshes) {
            if (!m->enabled() || !camera->DrawsLayer(m->gameObject().layer())) continue;
            const std::string_view sprite = art.SpriteForMesh(m->mesh());
            // Meshes have no plain shape: one without a sprite, or whose sprite has no art, adds
            // nothing here, and its colliders may stand for it below.
            if (sprite.empty()) continue;
            AddArt(pass, art, *m, sprite, Color::white(), false, ui::SortingLayers::SortIndex(m->sortingLayerName()));
        }
        for (const ParticleSystem* ps : particles) {
            if (ps->enabled() && camera->DrawsLayer(ps->gameObject().layer())) AddParticles(pass, art, *ps);
        }
        for (const Collider2D* col : colliders) {
            const GameObject& o = col->gameObject();
            if (!col->enabled() || !camera->DrawsLayer(o.layer())) continue;
            // The order matters: art anywhere on the object rules out its colliders, then a tiled
            // surface is tried, which adds its tiles as it succeeds, and the flat shape comes
            // last.
            if (HasArt(o, art) || AddSurface(pass, art, *col)) continue;
            // A trigger is drawn only when a DrawColor on it or above it asks for that.
            if (col->isTrigger() && !o.GetComponentInParent<DrawColor>()) continue;  // an area, not a thing
            if (auto color = ShapeColor(o, _palette)) AddCollider(pass, *col, *color);
        }
        pass.Flush(list.commands);
    }
    // Runs once, outside the camera loop, and uses the whole target as its clip instead of a
    // camera's viewport.
    AddUi(world, map, screen, list.commands);
    return list;
}

}  // namespace engine::draw
