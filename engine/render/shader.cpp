/*
 * Maps property names to hashed ids and back, finds shaders by checking for their asset files, and
 * holds the global textures. All of it lives in one process-wide ShaderState without locking. The
 * asset root is worked out on first use unless SetAssetRoot came earlier.
 */
#include "engine/render/shader.h"

#include <filesystem>
#include <map>
#include <memory>

#include "engine/core/log.h"
#include "engine/render/texture.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

struct ShaderState {
    std::map<int, std::string> names;
    std::map<std::string, std::unique_ptr<Shader>, std::less<>> found;
    std::map<int, Texture> globalTextures;
    std::string root;
    bool rootSet = false;
};

ShaderState& state() {
    // Built on the first call, so static initializers elsewhere can already ask for property ids.
    static ShaderState s;
    return s;
}

std::string DefaultRoot() {
    std::error_code ec;
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        // For /opt/game/bin/app this tries /opt/game/bin/assets, /opt/game/assets, /opt/assets and
        // /assets, and the nearest one wins.
        for (fs::path dir = exe.parent_path(); !dir.empty(); dir = dir.parent_path()) {
            if (fs::is_directory(dir / "assets", ec)) return (dir / "assets").string();
            // The parent of the root is the root itself, so without this stop the loop would never
            // end.
            if (dir == dir.root_path()) break;
        }
    }
    return "assets";
}

}  // namespace

int Shader::PropertyToID(std::string_view name) {
    int id = ShaderPropertyHash(name);
    // The hash can't be reversed, so the name is recorded here. If two names share an id, the
    // first one stays.
    state().names.try_emplace(id, name);
    return id;
}

std::string Shader::PropertyName(int id) {
    const auto& names = state().names;
    auto it = names.find(id);
    return it == names.end() ? std::string() : it->second;
}

void Shader::SetAssetRoot(std::string root) {
    ShaderState& s = state();
    while (root.size() > 1 && root.back() == '/') root.pop_back();
    // A new root drops the cached shaders, which ends the life of pointers returned by earlier
    // Find calls.
    if (s.root != root) s.found.clear();
    s.root = std::move(root);
    s.rootSet = true;
}

const std::string& Shader::assetRoot() {
    ShaderState& s = state();
    if (!s.rootSet) {
        s.root = DefaultRoot();
        s.rootSet = true;
    }
    return s.root;
}

void Shader::SetGlobalTexture(int nameID, const Texture* texture) {
    auto& table = state().globalTextures;
    if (texture == nullptr)
        table.erase(nameID);
    else
        table.insert_or_assign(nameID, *texture);
}

void Shader::SetGlobalTexture(std::string_view name, const Texture* texture) {
    SetGlobalTexture(PropertyToID(name), texture);
}

const Texture* Shader::GetGlobalTexture(int nameID) {
    const auto& table = state().globalTextures;
    auto it = table.find(nameID);
    // Points into the table: replacing the texture keeps the address and changes the content,
    // while removing it leaves the pointer dangling.
    return it == table.end() ? nullptr : &it->second;
}

const Texture* Shader::GetGlobalTexture(std::string_view name) { return GetGlobalTexture(PropertyToID(name)); }

const Shader* Shader::Find(std::string_view name) {
    ShaderState& s = state();
    if (auto it = s.found.find(name); it != s.found.end()) return it->second.get();
    std::string file = assetRoot() + "/Shaders/" + std::string(name) + ".json";
    std::error_code ec;
    // Misses aren't cached, so a file added later is found on the next call.
    if (name.empty() || name.find("..") != std::string_view::npos || !fs::is_regular_file(file, ec)) {
        Log::Dev("Shader::Find: no shader '" + std::string(name) + "' (" + file + ")");
        return nullptr;
    }
    auto shader = std::make_unique<Shader>(std::string(name));
    const Shader* out = shader.get();
    s.found.emplace(std::string(name), std::move(shader));
    return out;
}

}  // namespace engine
