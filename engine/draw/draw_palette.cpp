/*
 * Answers colour lookups for things without art from three tables: tags, layers and sprite paths.
 * Tag and layer lookups return nothing when unlisted, which lets the caller try the next source,
 * while a sprite path without an entry gets a tint hashed from its text. Merge edits a copy and
 * assigns it back at the end, so an error midway leaves the palette as it was.
 */
#include "engine/draw/draw_palette.h"

#include <cstdint>

namespace engine::draw {
namespace {

// Three numbers give an opaque colour, as alpha starts at 1. Values are not clamped, and the
// output is untouched on failure.
bool ReadColor(const nlohmann::json& j, Color& out) {
    if (!j.is_array() || j.size() < 3 || j.size() > 4) return false;
    float v[4] = {0, 0, 0, 1};
    for (std::size_t i = 0; i < j.size(); ++i) {
        if (!j[i].is_number()) return false;
        v[i] = j[i].get<float>();
    }
    out = {v[0], v[1], v[2], v[3]};
    return true;
}

}  // namespace

DrawPalette DrawPalette::Default() {
    DrawPalette p;
    p._tags = {
        {"Player", {1.0f, 0.55f, 0.75f, 1.0f}},     {"Enemy", {0.85f, 0.2f, 0.2f, 1.0f}},
        {"ShotTarget", {0.2f, 0.6f, 1.0f, 1.0f}},   {"Coin", {1.0f, 0.85f, 0.1f, 1.0f}},
        {"Item", {1.0f, 0.85f, 0.1f, 1.0f}},        {"Goal", {1.0f, 0.5f, 0.1f, 1.0f}},
    };
    p._layers = {
        {9, {0.6f, 0.4f, 0.8f, 1.0f}},    // gimmicks
        {10, {0.35f, 0.6f, 0.3f, 1.0f}},  // field
        {13, {1.0f, 0.5f, 0.1f, 1.0f}},   // goal figure
        {16, {0.3f, 0.5f, 0.3f, 1.0f}},   // field for enemies
        {19, {0.45f, 0.65f, 0.35f, 1.0f}},
        {20, {0.4f, 0.55f, 0.7f, 1.0f}},
    };
    return p;
}

std::optional<Color> DrawPalette::TagColor(std::string_view tag) const {
    auto it = _tags.find(tag);
    if (it == _tags.end()) return std::nullopt;
    return it->second;
}

std::optional<Color> DrawPalette::LayerColor(int layer) const {
    auto it = _layers.find(layer);
    if (it == _layers.end()) return std::nullopt;
    return it->second;
}

Color DrawPalette::SpriteTint(std::string_view sprite) const {
    if (sprite.empty()) return Color::white();
    if (auto it = _sprites.find(sprite); it != _sprites.end()) return it->second;
    std::uint32_t h = 2166136261u;  // FNV-1a
    for (char c : sprite) {
        // The cast makes the hash the same whether char is signed or not.
        h ^= static_cast<std::uint8_t>(c);
        h *= 16777619u;
    }
    // Maps a hash byte to 0.45 for 0 and 0.95 for 255, so no derived tint is dark.
    auto channel = [&](int shift) { return 0.45f + 0.5f * static_cast<float>((h >> shift) & 0xFF) / 255.0f; };
    return {channel(0), channel(8), channel(16), 1.0f};
}

bool DrawPalette::Merge(const nlohmann::json& table, std::string* error) {
    auto fail = [&](const std::string& why) {
        if (error) *error = why;
        return false;
    };
    if (!table.is_object()) return fail("the palette must be an object");
    DrawPalette merged = *this;
    for (const char* section : {"tags", "layers", "sprites"}) {
        if (!table.contains(section)) continue;
        const nlohmann::json& s = table[section];
        if (!s.is_object()) return fail(std::string(section) + " must be an object");
        for (const auto& [key, value] : s.items()) {
            Color c;
            if (!ReadColor(value, c)) return fail(std::string(section) + "." + key + " is not a colour");
            // The first letter is enough to tell the three section names apart.
            if (section[0] == 't') {
                merged._tags[key] = c;
            } else if (section[0] == 's') {
                merged._sprites[key] = c;
            } else {
                int layer = -1;
                try {
                    std::size_t used = 0;
                    // The used length catches trailing text: "10abc" parses as 10 but uses 2 of 5
                    // characters, so it is rejected. "ten" throws and ends up as -1 too.
                    layer = std::stoi(key, &used);
                    if (used != key.size()) layer = -1;
                } catch (...) {
                    layer = -1;
                }
                if (layer < 0 || layer > 31) return fail("layers." + key + " is not a layer number");
                merged._layers[layer] = c;
            }
        }
    }
    *this = std::move(merged);
    return true;
}

}  // namespace engine::draw
