// The colours of things that have no art: world shapes by object tag or by
// layer, and a stable placeholder tint per sprite path. Defaults are built in;
// a JSON table replaces or extends them:
//   {"tags": {"Player": [1, 0.5, 0.7]}, "layers": {"10": [0.3, 0.6, 0.3]},
//    "sprites": {"MenuUI/Sprite/Logo": [1, 1, 1]}}
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/math/color.h"

namespace engine::draw {

class DrawPalette {
public:
    // Player, Enemy, ShotTarget, Coin, Item tags; field, gimmick and goal layers.
    static DrawPalette Default();

    std::optional<Color> TagColor(std::string_view tag) const;
    std::optional<Color> LayerColor(int layer) const;
    void SetTagColor(std::string tag, Color c) { _tags[std::move(tag)] = c; }
    void SetLayerColor(int layer, Color c) { _layers[layer] = c; }
    void SetSpriteTint(std::string sprite, Color c) { _sprites[std::move(sprite)] = c; }

    // White for no sprite; a listed tint; else a light colour derived from the path.
    Color SpriteTint(std::string_view sprite) const;

    // Merges a table over this palette; false (and nothing changed) on a malformed one.
    bool Merge(const nlohmann::json& table, std::string* error = nullptr);

private:
    std::map<std::string, Color, std::less<>> _tags;
    std::map<int, Color> _layers;
    std::map<std::string, Color, std::less<>> _sprites;
};

}  // namespace engine::draw
