// What an animator state shows, read from the state's "look" in its controller
// file; only drawing reads it, the game never does:
//   {"name": "Damage", "length": 0.5,
//    "look": {"sprite": "Enemy/CatDown", "x": [[0, 0]], "y": [[0, 0], [0.2, 0.3]],
//             "scale": [[0, 1]], "rotation": [[0, 0]], "alpha": [[0, 1], [0.1, 0]],
//             "color": [1, 0.6, 0.6], "hide": ["Lock"], "show": ["Shine"]}}
// Curves run over seconds into the state (a looping state's time wraps); "x"/"y"
// are offsets (world units, or canvas units for UI), "scale" and "alpha" multiply
// (1 without keys), "rotation" adds degrees. "sprite" replaces the picture of the
// sprites under the animator; objects named in "hide" are not drawn in that state,
// and objects named in any state's "show" are drawn only in states that show them.
// "parts" gives named objects (and what is under them) a look of their own on top,
// with the same keys but "hide", "show" and "parts":
//   "look": {"show": ["CutIn"], "parts": {"Band": {"x": [[0, -1400], [0.2, 0]]}, "Face": {"scale": [[0, 0], [0.3, 1]]}}}
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/anim/animation_curve.h"
#include "engine/math/color.h"

namespace engine::draw {

// The picture and curves of one object.
struct PartLook {
    std::string sprite;
    AnimationCurve x, y, scale, rotation, alpha;
    std::optional<Color> color;
};

struct StateLook : PartLook {
    std::vector<std::string> hide;
    std::vector<std::string> show;
    std::map<std::string, PartLook, std::less<>> parts;  // by object name
};

// The looks of one controller: per layer index, per state name.
struct ControllerLooks {
    std::vector<std::map<std::string, StateLook, std::less<>>> layers;
    bool empty() const { return layers.empty(); }
};

// Reads the looks of a controller document; false and `error` on a malformed look.
bool ReadControllerLooks(const nlohmann::json& controller, ControllerLooks& out, std::string& error);

// The looks of the controller at a resource path, read once per asset root (a
// malformed one is logged once and has no looks). The reference stays valid
// until the asset root changes.
const ControllerLooks& LooksOf(std::string_view controllerPath);

}  // namespace engine::draw
