/*
 * Builds each folder path on demand from the environment and one shared name, so SetAppName
 * affects later calls only; nothing is cached and no directory is created.
 */
#include "engine/core/app_folders.h"

#include <cstdlib>

namespace engine::AppFolders {

namespace {

std::string& Name() {
    static std::string name = "app";
    return name;
}

std::filesystem::path FromEnv(const char* var, const char* homeRelative) {
    const char* v = std::getenv(var);
    // A relative value counts as unset: XDG_DATA_HOME=data falls through to $HOME.
    if (v && v[0] == '/') return std::filesystem::path(v) / Name();
    const char* home = std::getenv("HOME");
    if (home && home[0] == '/') return std::filesystem::path(home) / homeRelative / Name();
    return {};
}

}  // namespace

void SetAppName(std::string name) {
    if (!name.empty()) Name() = std::move(name);
}

const std::string& appName() { return Name(); }

std::filesystem::path DataFolder() { return FromEnv("XDG_DATA_HOME", ".local/share"); }

std::filesystem::path ConfigFolder() { return FromEnv("XDG_CONFIG_HOME", ".config"); }

}  // namespace engine::AppFolders
