// The folders an app keeps its files in, named after the app: saves under
// $XDG_DATA_HOME/<name> (else ~/.local/share/<name>), preferences and the
// device id under $XDG_CONFIG_HOME/<name> (else ~/.config/<name>). The app
// names itself at start-up, before any folder is asked for.
#pragma once

#include <filesystem>
#include <string>

namespace engine::AppFolders {

void SetAppName(std::string name);
// "app" until the app names itself.
const std::string& appName();

// Empty when neither the variable nor $HOME is an absolute path.
std::filesystem::path DataFolder();
std::filesystem::path ConfigFolder();

}  // namespace engine::AppFolders
