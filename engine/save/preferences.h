// Preferences: the app's stored preferences, string values by key.
//
// Kept in one file, "preferences.json", in the config folder
// ($XDG_CONFIG_HOME/pom, else $HOME/.config/pom), apart from the save folder,
// so deleting all save data leaves them alone. Changes stay in memory until
// Save. An unreadable file reads as empty and is moved aside on the next Save.
#pragma once

#include <filesystem>
#include <map>
#include <string>

namespace engine {

class Preferences {
public:
    static constexpr const char* FileName = "preferences.json";

    static bool HasKey(const std::string& key);
    static std::string GetString(const std::string& key, const std::string& defaultValue = {});
    static void SetString(const std::string& key, const std::string& value);
    static void DeleteKey(const std::string& key);
    // Writes the file; false when it could not be written.
    static bool Save();

    // $XDG_CONFIG_HOME/pom, else $HOME/.config/pom; empty when neither is set.
    static std::filesystem::path DefaultFolder();
    // Points at another folder; unsaved changes are dropped and the file is
    // read again on the next access.
    static void SetFolder(std::filesystem::path folder);
    static const std::filesystem::path& folder();

private:
    struct State;
    static State& Get();
};

}  // namespace engine
