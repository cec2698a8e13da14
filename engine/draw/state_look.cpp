/*
 * Turns the "look" objects of an animator controller's JSON into ControllerLooks and keeps the
 * result per controller path. Reading goes from layers to states, then to a look and its parts;
 * the first bad field stops it with false and a message to which the outer levels add the part and
 * state names. LooksOf sits on top: it loads the file, logs a failure and hands out the cached
 * result, so its callers see empty looks instead of an error.
 */
#include "engine/draw/state_look.h"

#include <algorithm>
#include <memory>

#include <nlohmann/json.hpp>

#include "engine/assets/resources.h"
#include "engine/core/log.h"

namespace engine::draw {
namespace {

// Makes a misspelt key an error; the readers below look up only the keys they know, so it would
// otherwise pass without effect or message.
bool ReadKeys(const nlohmann::json& l, const std::vector<std::string>& keys, std::string& error) {
    for (const auto& [key, value] : l.items()) {
        (void)value;
        if (std::find(keys.begin(), keys.end(), key) == keys.end()) return error = "unknown field '" + key + "'", false;
    }
    return true;
}

// Fills the fields that a state's look and a part's look share; an absent key leaves its field as
// it was. On failure the fields read so far stay in `look`, so callers must drop the whole object.
bool ReadPart(const nlohmann::json& l, PartLook& look, std::string& error) {
    if (auto it = l.find("sprite"); it != l.end()) {
        if (!it->is_string()) return error = "'sprite' must be a string", false;
        look.sprite = it->get<std::string>();
    }
    for (auto [key, curve] : {std::pair{"x", &look.x}, std::pair{"y", &look.y}, std::pair{"scale", &look.scale},
                              std::pair{"rotation", &look.rotation}, std::pair{"alpha", &look.alpha}}) {
        auto it = l.find(key);
        if (it == l.end()) continue;
        std::string why;
        auto read = AnimationCurve::FromJson(*it, why);
        if (!read) return error = std::string("'") + key + "': " + why, false;
        *curve = std::move(*read);
    }
    if (auto c = l.find("color"); c != l.end()) {
        if (!c->is_array() || c->size() < 3 || c->size() > 4) return error = "'color' must be [r, g, b(, a)]", false;
        // A three-number colour keeps the last 1 as its alpha: [1, 0.6, 0.6] becomes (1, 0.6, 0.6,
        // 1).
        float v[4] = {1, 1, 1, 1};
        for (std::size_t i = 0; i < c->size(); ++i) {
            if (!(*c)[i].is_number()) return error = "'color' must hold numbers", false;
            v[i] = (*c)[i].get<float>();
        }
        look.color = Color{v[0], v[1], v[2], v[3]};
    }
    return true;
}

bool ReadLook(const nlohmann::json& l, StateLook& look, std::string& error) {
    static const std::vector<std::string> kKeys{"sprite", "x",     "y",    "scale", "rotation",
                                                "alpha",  "color", "hide", "show",  "parts"};
    // Leaves out hide, show and parts, so a part holding one of them fails as an unknown field and
    // parts cannot nest.
    static const std::vector<std::string> kPartKeys{"sprite", "x", "y", "scale", "rotation", "alpha", "color"};
    if (!ReadKeys(l, kKeys, error) || !ReadPart(l, look, error)) return false;
    for (auto [key, names] : {std::pair{"hide", &look.hide}, std::pair{"show", &look.show}}) {
        auto it = l.find(key);
        if (it == l.end()) continue;
        if (!it->is_array()) return error = std::string("'") + key + "' must be an array of names", false;
        for (const auto& n : *it) {
            if (!n.is_string()) return error = std::string("'") + key + "' must be an array of names", false;
            names->push_back(n.get<std::string>());
        }
    }
    if (auto it = l.find("parts"); it != l.end()) {
        if (!it->is_object()) return error = "'parts' must map object names to looks", false;
        for (const auto& [name, part] : it->items()) {
            PartLook p;
            if (!part.is_object()) return error = "part '" + name + "' must be an object", false;
            if (!ReadKeys(part, kPartKeys, error) || !ReadPart(part, p, error)) {
                error = "part '" + name + "': " + error;
                return false;
            }
            look.parts.emplace(name, std::move(p));
        }
    }
    return true;
}

}  // namespace

// Builds into a local and assigns `out` only at the end, so a failed read leaves the caller's
// object untouched.
bool ReadControllerLooks(const nlohmann::json& controller, ControllerLooks& out, std::string& error) {
    ControllerLooks looks;
    const auto layers = controller.is_object() ? controller.find("layers") : controller.end();
    if (!controller.is_object() || layers == controller.end() || !layers->is_array()) {
        error = "no layers";
        return false;
    }
    bool any = false;
    for (const auto& layer : *layers) {
        // Added before the layer is checked, so a layer without usable states still takes its slot
        // and index 2 here stays layer 2 of the controller.
        auto& states = looks.layers.emplace_back();
        const auto list = layer.is_object() ? layer.find("states") : layer.end();
        if (!layer.is_object() || list == layer.end() || !list->is_array()) continue;
        for (const auto& s : *list) {
            if (!s.is_object() || !s.contains("look") || !s.contains("name") || !s["name"].is_string()) continue;
            const std::string name = s["name"].get<std::string>();
            StateLook look;
            if (!s["look"].is_object() || !ReadLook(s["look"], look, error)) {
                error = "state '" + name + "' look: " + (error.empty() ? "must be an object" : error);
                return false;
            }
            states.emplace(name, std::move(look));
            any = true;
        }
    }
    // When no state has a look, the slots pushed above are dropped, because empty() tests only the
    // layer count.
    out = any ? std::move(looks) : ControllerLooks{};
    return true;
}

const ControllerLooks& LooksOf(std::string_view controllerPath) {
    static std::map<std::string, std::unique_ptr<ControllerLooks>, std::less<>> cache;
    static std::string cachedRoot;
    // The same path can name another file under a new root, so the whole cache goes, and with it
    // every reference handed out before.
    if (cachedRoot != Resources::assetRoot()) {
        cache.clear();
        cachedRoot = Resources::assetRoot();
    }
    if (auto it = cache.find(controllerPath); it != cache.end()) return *it->second;
    auto looks = std::make_unique<ControllerLooks>();
    if (!controllerPath.empty() && Resources::Exists(controllerPath)) {
        if (const auto* json = Resources::LoadJson(controllerPath)) {
            std::string error;
            if (!ReadControllerLooks(*json, *looks, error)) {
                Log::Dev("animator looks: " + std::string(controllerPath) + ": " + error);
                *looks = {};
            }
        }
    }
    // Absent and malformed controllers are stored too, as empty looks, so they are neither read
    // nor logged again under this root.
    return *cache.emplace(std::string(controllerPath), std::move(looks)).first->second;
}

}  // namespace engine::draw
