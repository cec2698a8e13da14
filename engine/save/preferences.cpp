/*
 * Holds the preferences in one process-wide state that every accessor reaches through Get, which
 * reads the file on the first access and again after SetFolder clears the loaded flag. Reads and
 * edits touch only the map in memory. Save writes the whole map back through SafeFile, first
 * moving a file that could not be read out of the way.
 */
#include "engine/core/app_folders.h"
#include "engine/save/preferences.h"

#include <cstdlib>
#include <nlohmann/json.hpp>
#include <optional>
#include <system_error>

#include "engine/core/json_depth.h"
#include "engine/core/log.h"
#include "engine/save/safe_file.h"

namespace engine {

struct Preferences::State {
    std::filesystem::path folder;
    bool loaded = false;
    bool unreadable = false;
    std::map<std::string, std::string> values;
};

Preferences::State& Preferences::Get() {
    static State state = [] {
        State s;
        s.folder = DefaultFolder();
        return s;
    }();
    // The flag is set before reading, so a missing or unreadable file is not tried again on each
    // access.
    if (!state.loaded) {
        state.loaded = true;
        state.unreadable = false;
        state.values.clear();
        if (state.folder.empty()) return state;
        std::string bytes;
        auto status = SafeFile::Read(state.folder / FileName, bytes);
        // A missing file is a normal first start: unreadable stays false, so Save has nothing to
        // move aside.
        if (status == SafeFile::ReadStatus::Missing) return state;
        // Parsing without exceptions yields a discarded value on bad JSON, and a failed read or
        // depth check yields null. Neither is an object, so all these cases end in the unreadable
        // branch below.
        auto parsed = status == SafeFile::ReadStatus::Ok && JsonDepthWithin(bytes)
                          ? nlohmann::json::parse(bytes, nullptr, false)
                          : nlohmann::json();
        bool ok = parsed.is_object();
        if (ok) {
            for (const auto& [k, v] : parsed.items()) {
                // One non-string value rejects the whole file: {"a":"1","b":2} loads nothing, not
                // even "a".
                if (!v.is_string()) {
                    ok = false;
                    break;
                }
                state.values.emplace(k, v.get<std::string>());
            }
        }
        if (!ok) {
            state.values.clear();
            state.unreadable = true;
            Log::Dev("preferences: \"" + (state.folder / FileName).string() + "\" is unreadable; using none");
        }
    }
    return state;
}

std::filesystem::path Preferences::DefaultFolder() { return AppFolders::ConfigFolder(); }

void Preferences::SetFolder(std::filesystem::path folder) {
    State& s = Get();
    std::error_code ec;
    // A relative path is made absolute now, so a later change of working directory cannot redirect
    // it. If that fails the folder becomes empty, which reads as no preferences and makes Save
    // return false.
    if (!folder.empty() && folder.is_relative()) folder = std::filesystem::absolute(folder, ec);
    s.folder = ec ? std::filesystem::path() : folder.lexically_normal();
    s.loaded = false;
}

const std::filesystem::path& Preferences::folder() { return Get().folder; }

bool Preferences::HasKey(const std::string& key) { return Get().values.contains(key); }

std::string Preferences::GetString(const std::string& key, const std::string& defaultValue) {
    const auto& values = Get().values;
    auto it = values.find(key);
    return it == values.end() ? defaultValue : it->second;
}

void Preferences::SetString(const std::string& key, const std::string& value) { Get().values[key] = value; }

void Preferences::DeleteKey(const std::string& key) { Get().values.erase(key); }

bool Preferences::Save() {
    State& s = Get();
    if (s.folder.empty()) {
        Log::Dev("preferences: no config folder; not saved");
        return false;
    }
    // The old file must leave its name before the write replaces it. If it cannot be moved,
    // nothing is written and its bytes stay.
    if (s.unreadable) {
        auto aside = SafeFile::MoveAside(s.folder, FileName);
        if (!aside) {
            Log::Dev("preferences: cannot move the unreadable file aside; not saved");
            return false;
        }
        Log::Dev("preferences: unreadable file kept as \"" + *aside + "\"");
        Trace::Write("save", "unreadable preferences kept as \"" + *aside + "\"");
        // Cleared even if the write below fails, as the file is already gone from its name and a
        // retry has nothing to move.
        s.unreadable = false;
    }
    nlohmann::json j = nlohmann::json::object();
    for (const auto& [k, v] : s.values) j[k] = v;
    std::string error;
    // The replace handler turns invalid UTF-8 into U+FFFD, where the default strict handler would
    // throw.
    if (!SafeFile::WriteAtomically(s.folder, FileName, j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace),
                                   error)) {
        Log::Dev("preferences: writing failed: " + error);
        return false;
    }
    return true;
}

}  // namespace engine
