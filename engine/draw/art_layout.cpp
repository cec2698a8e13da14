/*
 * Parses the sprite art table into lookups by sprite name, mesh name and collider tag, and caches
 * one parsed layout per asset root. Merge works on copies of the current tables and swaps them in
 * once the whole table has passed its checks, so a caller sees the old layout or the complete new
 * one. Shared fills its cache through Merge on the first call for a root. The lookups hand out
 * pointers and views into the maps, so a later successful Merge on the same layout invalidates
 * them.
 */
#include "engine/draw/art_layout.h"

#include <memory>

#include "engine/assets/resources.h"
#include "engine/core/log.h"

namespace engine::draw {
namespace {

bool ReadVector(const nlohmann::json& j, Vector2& out) {
    if (!j.is_array() || j.size() != 2 || !j[0].is_number() || !j[1].is_number()) return false;
    out = {j[0].get<float>(), j[1].get<float>()};
    return true;
}

}  // namespace

// The cache entry is made even when the file is absent or malformed, so a bad file is logged once
// per root and later edits to it are not picked up.
const ArtLayout& ArtLayout::Shared() {
    static std::map<std::string, std::unique_ptr<ArtLayout>, std::less<>> byRoot;
    const std::string& root = Resources::assetRoot();
    auto it = byRoot.find(root);
    if (it != byRoot.end()) return *it->second;
    auto layout = std::make_unique<ArtLayout>();
    if (Resources::Exists(kPath)) {
        const auto* json = Resources::LoadJson(kPath);
        std::string error;
        if (json != nullptr && !layout->Merge(*json, &error)) {
            Log::Dev(std::string("sprite art: ") + kPath + ": " + error);
        }
    }
    return *byRoot.emplace(root, std::move(layout)).first->second;
}

bool ArtLayout::Merge(const nlohmann::json& table, std::string* error) {
    auto fail = [&](std::string message) {
        if (error != nullptr) *error = std::move(message);
        return false;
    };
    if (!table.is_object()) return fail("not an object");
    auto sprites = _sprites;
    auto meshes = _meshes;
    if (auto it = table.find("sprites"); it != table.end()) {
        if (!it->is_object()) return fail("sprites: not an object");
        for (const auto& [name, entry] : it->items()) {
            // Starts from the defaults, not from an entry already merged under this name: a table
            // giving just "file" resets an earlier size of [2, 1] to [1, 1].
            SpriteLayout s;
            if (!entry.is_object() || !entry.contains("file") || !entry["file"].is_string()) {
                return fail("sprites." + name + ": needs a \"file\" string");
            }
            s.file = entry["file"].get<std::string>();
            if (entry.contains("size") && (!ReadVector(entry["size"], s.size) || s.size.x <= 0 || s.size.y <= 0)) {
                return fail("sprites." + name + ".size: two positive numbers");
            }
            // The range is not limited: a pivot of [0.5, -0.2] puts the picture's lower edge a
            // fifth of its height above the object.
            if (entry.contains("pivot") && !ReadVector(entry["pivot"], s.pivot)) {
                return fail("sprites." + name + ".pivot: two numbers");
            }
            if (entry.contains("order")) {
                // A number written as 2.0 is parsed as floating point and rejected here.
                if (!entry["order"].is_number_integer()) return fail("sprites." + name + ".order: an integer");
                s.order = entry["order"].get<int>();
            }
            if (entry.contains("decor")) {
                if (!entry["decor"].is_boolean()) return fail("sprites." + name + ".decor: true or false");
                s.decor = entry["decor"].get<bool>();
            }
            if (entry.contains("fit")) {
                if (entry["fit"] != "box") return fail("sprites." + name + ".fit: \"box\"");
                s.fitBox = true;
            }
            sprites[name] = std::move(s);
        }
    }
    if (auto it = table.find("meshes"); it != table.end()) {
        if (!it->is_object()) return fail("meshes: not an object");
        for (const auto& [mesh, sprite] : it->items()) {
            if (!sprite.is_string()) return fail("meshes." + mesh + ": not a sprite name");
            // The sprite name is not checked against the sprite table; a name without an entry
            // shows up later as a failed Find.
            meshes[mesh] = sprite.get<std::string>();
        }
    }
    auto surfaces = _surfaces;
    if (auto it = table.find("surfaces"); it != table.end()) {
        if (!it->is_object()) return fail("surfaces: not an object");
        for (const auto& [tag, entry] : it->items()) {
            if (!entry.is_object() || !entry.contains("top") || !entry["top"].is_string() ||
                (entry.contains("fill") && !entry["fill"].is_string())) {
                return fail("surfaces." + tag + ": needs a \"top\" sprite name (and may name a \"fill\")");
            }
            if (entry.contains("tile") && (!entry["tile"].is_number() || entry["tile"].get<float>() <= 0.0f)) {
                return fail("surfaces." + tag + ".tile: a positive number");
            }
            SurfaceLayout surface;
            surface.top = entry["top"].get<std::string>();
            // Filling in the default here lets users of the surface look up both sprites without a
            // special case.
            surface.fill = entry.contains("fill") ? entry["fill"].get<std::string>() : surface.top;
            surface.tile = entry.contains("tile") ? entry["tile"].get<float>() : 0.0f;
            surfaces[tag] = std::move(surface);
        }
    }
    std::string particle = _particle;
    if (auto it = table.find("particle"); it != table.end()) {
        if (!it->is_string()) return fail("particle: not a sprite name");
        particle = it->get<std::string>();
    }
    // No check follows this point, so the four tables change together.
    _sprites = std::move(sprites);
    _meshes = std::move(meshes);
    _surfaces = std::move(surfaces);
    _particle = std::move(particle);
    return true;
}

const SpriteLayout* ArtLayout::Find(std::string_view sprite) const {
    auto it = _sprites.find(sprite);
    return it == _sprites.end() ? nullptr : &it->second;
}

const SurfaceLayout* ArtLayout::FindSurface(std::string_view tag) const {
    auto it = _surfaces.find(tag);
    return it == _surfaces.end() ? nullptr : &it->second;
}

// The view points into the stored string, and it is empty for an unmapped mesh as well as for one
// mapped to "".
std::string_view ArtLayout::SpriteForMesh(std::string_view mesh) const {
    auto it = _meshes.find(mesh);
    return it == _meshes.end() ? std::string_view{} : std::string_view{it->second};
}

}  // namespace engine::draw
