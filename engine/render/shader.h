// Shader names and property ids.
//
// PropertyToID maps a property name ("_Color", "_DitherAlpha") to a stable id: the
// 32-bit FNV-1a hash of the name's bytes (offset basis 2166136261, prime 16777619),
// read as a signed int. The same name gives the same id in every run and build, so
// ids may be kept as constants. Every name passed in is remembered, so PropertyName
// can turn an id back into its name (serialization writes names, not ids).
//
// Find looks up a shader by name: it exists when the asset "Shaders/<name>.json"
// exists under the asset root (the folder "assets" found above the executable, or
// the one set with SetAssetRoot).
//
// Global textures are texture properties every shader sees ("_HoleMaskTex"): the
// table keeps a copy of each texture set (copies share pixels) until it is
// replaced or removed.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

class Texture;

class Shader {
public:
    static int PropertyToID(std::string_view name);
    // The name an id was made from, or "" when no such name was seen.
    static std::string PropertyName(int id);

    // The shader of that name, or null (and a development log line) when its asset
    // does not exist. The result stays valid for the whole run.
    static const Shader* Find(std::string_view name);
    static void SetAssetRoot(std::string root);
    static const std::string& assetRoot();

    // Binds `texture` (a copy) to the property for every shader; null removes the binding.
    static void SetGlobalTexture(int nameID, const Texture* texture);
    static void SetGlobalTexture(std::string_view name, const Texture* texture);
    // The bound texture, or null. Valid until the property is set again.
    static const Texture* GetGlobalTexture(int nameID);
    static const Texture* GetGlobalTexture(std::string_view name);

    const std::string& name() const { return _name; }

    explicit Shader(std::string name) : _name(std::move(name)) {}

private:
    std::string _name;
};

// The hash behind PropertyToID, usable in constant expressions.
constexpr int ShaderPropertyHash(std::string_view name) {
    std::uint32_t h = 2166136261u;
    for (char c : name) {
        h ^= static_cast<std::uint8_t>(c);
        h *= 16777619u;
    }
    return static_cast<int>(h);
}

}  // namespace engine
