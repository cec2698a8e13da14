// Where sprite art lives and how big it is in the world, as data
// (assets/Graphics/SpriteArt.json):
//   {"sprites": {"Enemy/Cat": {"file": "Graphics/Enemy/Cat.svg", "size": [1.0, 0.9], "pivot": [0.5, 0.0]}},
//    "meshes": {"Game/Mesh/Coin_Bronze": "Item/CoinBronze"}, "particle": "Fx/Spark"}
// `file` is relative to the asset root; `size` is in world units (sprite renderers:
// times the transform's scale) and `pivot` is the point of the picture, in shares
// of its size from the bottom-left, that sits on the object's position. A mesh
// renderer draws the sprite its mesh maps to. "order" (default 0) is added to the
// renderer's sorting order, so bands of it give depth (background strips below the
// field at 0, objects and effects above); "decor": true marks art drawn beside an
// object's collider shape (a shadow) rather than standing for the object.
// "fit": "box" draws a sprite renderer's picture over its object's box collider
// instead (a floor of any width): `size` is then in shares of the box (default
// [1, 1]) and `pivot` is the point, in shares of the box and of the picture alike,
// that the two share.
// "particle" names the sprite live particles are drawn with (none: not drawn).
// "surfaces" gives box colliders of a tag a tiled look instead of their colour:
//   "surfaces": {"FieldCollision": {"top": "Field/Ground", "fill": "Field/Soil", "tile": 2.0}}
// The box is cut into near-square tiles (sides up to `tile` world units, default the
// box's smaller side); the top row shows `top`, the rows below `fill`.
#pragma once

#include <map>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/math/vector.h"

namespace engine::draw {

struct SpriteLayout {
    std::string file;
    Vector2 size{1.0f, 1.0f};
    Vector2 pivot{0.5f, 0.5f};
    int order = 0;       // added to the renderer's sorting order: depth bands
    bool decor = false;  // drawn beside its object's collider shape, not instead (shadows, effects)
    bool fitBox = false;  // sized and placed by its object's box collider
};

struct SurfaceLayout {
    std::string top;
    std::string fill;
    float tile = 0.0f;  // largest tile side; 0: the box's smaller side
};

class ArtLayout {
public:
    static constexpr const char* kPath = "Graphics/SpriteArt";

    // The layout of the current asset root, read once per root; empty (and a dev
    // log) when the file is malformed, empty without a file.
    static const ArtLayout& Shared();

    // Merges a table over this layout; false (and nothing changed) on a malformed one.
    bool Merge(const nlohmann::json& table, std::string* error = nullptr);

    const SpriteLayout* Find(std::string_view sprite) const;
    // The sprite a mesh is drawn with, or "".
    std::string_view SpriteForMesh(std::string_view mesh) const;
    // The tiled look of box colliders tagged `tag`, or null.
    const SurfaceLayout* FindSurface(std::string_view tag) const;
    const std::string& particle() const { return _particle; }
    bool empty() const { return _sprites.empty(); }

private:
    std::map<std::string, SpriteLayout, std::less<>> _sprites;
    std::map<std::string, std::string, std::less<>> _meshes;
    std::map<std::string, SurfaceLayout, std::less<>> _surfaces;
    std::string _particle;
};

}  // namespace engine::draw
