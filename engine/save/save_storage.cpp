/*
 * Turns typed values into JSON entries, merges them into a per-file map and writes that map back
 * as a whole file. An access starts with a name check, then Fetch, which serves the cached map
 * while the file's stamp is unchanged and reads and parses the file otherwise. Loads decode
 * entries from that map; writes compare with it first, so unchanged contents cost no disk write.
 * After a write the cache entry is refilled with the new map and stamp, or erased if the write
 * failed. Batch gathers the same changes for several files and runs these steps for them together,
 * calling its callbacks last.
 */
#include "engine/save/save_storage.h"

#include <algorithm>
#include <cstdlib>
#include <system_error>

#include "engine/core/app_folders.h"
#include "engine/core/json_depth.h"
#include "engine/core/log.h"

namespace engine {

namespace {

// A save that was not written: a warning in every build, and a trace line.
void Report(const std::string& message) {
    Log::Warning("save: " + message);
    Trace::Write("save", message);
}

// The home folder or one of its parents: never a save folder to delete.
bool IsHomeOrParent(const std::filesystem::path& folder) {
    const char* home = std::getenv("HOME");
    // With no home folder there is nothing to compare against; DeleteAll's checks for empty,
    // relative and root folders still apply.
    if (home == nullptr || *home == '\0') return false;
    const std::filesystem::path h = std::filesystem::path(home).lexically_normal();
    auto f = folder.begin();
    auto e = h.begin();
    for (; f != folder.end() && e != h.end(); ++f, ++e) {
        // A path ending in a slash has an empty last element. With HOME=/home/user, the folder
        // "/home/" runs out here after matching "/" and "home", so it counts as a parent.
        if (f->empty()) break;
        if (*f != *e) return false;
    }
    // True when the folder ran out first or together with home. For "/home/user/save" home runs
    // out while "save" is left, so a folder below home gives false.
    return f == folder.end() || f->empty();
}

}  // namespace

SaveStorage::SaveStorage(std::filesystem::path folder) : _folder(std::move(folder)) {}

SaveStorage& SaveStorage::Shared() {
    // DefaultFolder() runs once, on the first call; a later change of the environment has no
    // effect on this object.
    static SaveStorage shared(DefaultFolder());
    return shared;
}

std::filesystem::path SaveStorage::DefaultFolder() { return AppFolders::DataFolder(); }

void SaveStorage::SetFolder(std::filesystem::path folder) {
    std::error_code ec;
    // A relative path is fixed to the current directory now, so a later directory change cannot
    // redirect saves. If that fails, the folder becomes empty and CheckName refuses every name.
    if (!folder.empty() && folder.is_relative()) folder = std::filesystem::absolute(folder, ec);
    _folder = ec ? std::filesystem::path() : folder.lexically_normal();
    _cache.clear();
    _sealed = false;
}

bool SaveStorage::PrepareFolder(std::string& reason) const {
    namespace fs = std::filesystem;
    if (_folder.empty()) {
        reason = "no save folder (neither XDG_DATA_HOME nor HOME is set)";
        return false;
    }
    std::error_code ec;
    if (fs::exists(_folder, ec) && !fs::is_directory(_folder, ec)) {
        reason = "it is not a folder";
        return false;
    }
    if (!SafeFile::CreateFolder(_folder, reason)) return false;
    // Permissions alone do not tell (root ignores them, a file system may be
    // read-only): make a file.
    return SafeFile::CanCreateFiles(_folder, reason);
}

// Asked by SaveAll, Replace and Batch::Commit before they touch a file. Gathering into a batch
// does not ask, so a sealed storage shows up there when the batch commits.
bool SaveStorage::CheckWritable(const std::string& name) const {
    if (!_sealed) return true;
    Report("save \"" + name + "\": refused, the save data was deleted in this run");
    return false;
}

// Must pass before Fetch or any other use of the name as a path, because those join it to the
// folder without checking it again.
bool SaveStorage::CheckName(const std::string& name, const char* operation) const {
    if (_folder.empty()) {
        Log::Dev(std::string("save: ") + operation + " \"" + name + "\": no save folder");
        return false;
    }
    if (!SafeFile::IsValidName(name)) {
        Log::Dev(std::string("save: ") + operation + ": rejected file name \"" + name + "\"");
        return false;
    }
    return true;
}

// The reference points into _cache and stays good while other names are fetched, since map nodes
// do not move. It dies when this name is erased or the cache is cleared.
SaveStorage::Entry& SaveStorage::Fetch(const std::string& name) {
    const auto path = _folder / name;
    // Taken before the read: if the file changes in between, the newer bytes are cached under the
    // older stamp and the next access reads again. The other order could pair old bytes with a new
    // stamp and keep them.
    SafeFile::Stamp stamp = SafeFile::StampOf(path);
    auto it = _cache.find(name);
    if (it != _cache.end() && it->second.stamp == stamp) return it->second;

    Entry entry;
    entry.stamp = stamp;
    std::string bytes;
    switch (SafeFile::Read(path, bytes)) {
        case SafeFile::ReadStatus::Missing: entry.state = State::Missing; break;
        case SafeFile::ReadStatus::Error:
            entry.state = State::Unreadable;
            Log::Dev("save: cannot read \"" + path.string() + "\"");
            break;
        case SafeFile::ReadStatus::Ok: {
            // Checked on the raw bytes, before a value is built, because json functions such as
            // dump recurse once per nesting level.
            if (!JsonDepthWithin(bytes)) {
                entry.state = State::Unreadable;
                Log::Dev("save: \"" + path.string() + "\" is nested deeper than " + std::to_string(kMaxJsonDepth) +
                         " levels");
                break;
            }
            // With exceptions off, bad input gives a discarded value. An empty file ends up
            // Unreadable this way, and so does valid JSON that is not an object, such as [1].
            auto parsed = nlohmann::json::parse(bytes, nullptr, false);
            if (parsed.is_discarded() || !parsed.is_object()) {
                entry.state = State::Unreadable;
                Log::Dev("save: \"" + path.string() + "\" is not a save file");
            } else {
                entry.state = State::Parsed;
                entry.map = std::move(parsed);
            }
            break;
        }
    }
    auto& slot = _cache[name];
    slot = std::move(entry);
    return slot;
}

// Leaves entry.state alone after the move. The caller either sets it to Parsed after a good write
// or erases the entry after a failed one.
bool SaveStorage::SetAsideUnreadable(const std::string& name, Entry& entry) {
    if (entry.state != State::Unreadable) return true;
    auto aside = SafeFile::MoveAside(_folder, name);
    if (!aside) {
        Report("cannot move unreadable \"" + name + "\" aside; not written");
        return false;
    }
    Report("unreadable \"" + name + "\" kept as \"" + *aside + "\"");
    return true;
}

std::string SaveStorage::Bytes(const nlohmann::json& map) {
    // Compact output with UTF-8 kept as it is. The replace handler puts U+FFFD in place of invalid
    // bytes, where the default handler would throw in the middle of a save.
    return map.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

// All or nothing: one value that cannot be encoded gives none. An empty `values` gives an empty
// object, which is a valid result.
std::optional<nlohmann::json> SaveStorage::Encode(const std::string& name, const ValueMap& values) {
    nlohmann::json map = nlohmann::json::object();
    for (const auto& [key, value] : values) {
        auto e = value.ToEntry();
        if (!e) {
            Log::Dev("save: \"" + name + "\" key \"" + key + "\": record without a valid type name");
            return std::nullopt;
        }
        map[key] = std::move(*e);
    }
    return map;
}

// `entry` must be the cache's own entry for `name`. The map comes in by value because SaveAll may
// have moved it out of that entry, and it goes back only after the write succeeded.
bool SaveStorage::Commit(const std::string& name, Entry& entry, nlohmann::json map) {
    if (!SetAsideUnreadable(name, entry)) return false;
    std::string error;
    if (!SafeFile::WriteAtomically(_folder, name, Bytes(map), error)) {
        Report("writing \"" + name + "\" failed: " + error);
        // This destroys the object `entry` refers to, so nothing may use it afterwards.
        _cache.erase(name);  // re-read whatever is on disk next time
        return false;
    }
    entry.state = State::Parsed;
    entry.map = std::move(map);
    // Stamped after the write, so the next Fetch recognises the file and does not parse it again.
    entry.stamp = SafeFile::StampOf(_folder / name);
    return true;
}

// Only logs a bad entry; the caller decides what it means. Load, LoadKeys and LoadAll fail as a
// whole, while LoadEach lists the key without a value.
std::optional<SaveValue> SaveStorage::Decode(const std::string& name, const std::string& key,
                                             const nlohmann::json& entry) {
    auto v = SaveValue::FromEntry(entry);
    if (!v) Log::Dev("save: \"" + name + "\" key \"" + key + "\" holds no readable value");
    return v;
}

bool SaveStorage::Save(const std::string& name, const std::string& key, const SaveValue& value) {
    return SaveAll(name, ValueMap{{key, value}});
}

bool SaveStorage::SaveAll(const std::string& name, const ValueMap& values) {
    if (!CheckName(name, "save") || !CheckWritable(name)) return false;
    if (values.empty()) return true;
    // Everything is encoded before the cached map is touched, so a bad value returns with cache
    // and file unchanged. The key pointers refer into `values`, which outlives this vector.
    std::vector<std::pair<const std::string*, nlohmann::json>> encoded;
    encoded.reserve(values.size());
    for (const auto& [key, value] : values) {
        auto e = value.ToEntry();
        if (!e) {
            Log::Dev("save: \"" + name + "\" key \"" + key + "\": record without a valid type name");
            return false;
        }
        encoded.emplace_back(&key, std::move(*e));
    }
    // The cached map is moved, not copied: a failed commit drops the cache entry
    // and the next access reads the file again.
    Entry& entry = Fetch(name);
    // A file that already holds every pair is left as it is: nothing to make durable.
    if (entry.state == State::Parsed && std::all_of(encoded.begin(), encoded.end(), [&](const auto& pair) {
            auto it = entry.map.find(*pair.first);
            return it != entry.map.end() && *it == pair.second;
        })) {
        return true;
    }
    // Only a Parsed map is moved out, and for that state SetAsideUnreadable cannot fail. Commit
    // therefore ends by refilling the entry or erasing it, and no emptied map stays cached.
    // Missing and unreadable files start from an empty object.
    nlohmann::json map = entry.state == State::Parsed ? std::move(entry.map) : nlohmann::json::object();
    // Merges over the old keys: a file holding a=1, b=2 that is saved with b=3, c=4 becomes a=1,
    // b=3, c=4.
    for (auto& [key, e] : encoded) map[*key] = std::move(e);
    return Commit(name, entry, std::move(map));
}

// Unlike SaveAll, an empty `values` is a real request here: it leaves a file holding an empty
// object.
bool SaveStorage::Replace(const std::string& name, const ValueMap& values) {
    if (!CheckName(name, "replace") || !CheckWritable(name)) return false;
    Entry& entry = Fetch(name);
    nlohmann::json map = nlohmann::json::object();
    for (const auto& [key, value] : values) {
        auto encoded = value.ToEntry();
        if (!encoded) {
            Log::Dev("save: \"" + name + "\" key \"" + key + "\": record without a valid type name");
            return false;
        }
        map[key] = std::move(*encoded);
    }
    // The state test matters because missing and unreadable entries also hold an empty object,
    // which would equal an empty replacement and skip the write.
    if (entry.state == State::Parsed && entry.map == map) return true;  // already the file's contents
    return Commit(name, entry, std::move(map));
}

std::optional<std::string> SaveStorage::KeepCopy(const std::string& name) {
    if (!CheckName(name, "keep a copy")) return std::nullopt;
    auto copy = SafeFile::CopyAside(_folder, name);
    if (copy) Report("\"" + name + "\" kept as \"" + *copy + "\"");
    return copy;
}

// An absent file or key completes without a value; a rejected name, an unreadable file or an
// undecodable entry does not complete. Callers can thus tell "nothing saved" from "could not
// read".
SaveStorage::Loaded SaveStorage::Load(const std::string& name, const std::string& key) {
    if (!CheckName(name, "load")) return {};
    Entry& entry = Fetch(name);
    if (entry.state == State::Unreadable) return {};
    if (entry.state == State::Missing) return {true, std::nullopt};
    auto it = entry.map.find(key);
    if (it == entry.map.end()) return {true, std::nullopt};
    auto v = Decode(name, key, *it);
    if (!v) return {};
    return {true, std::move(v)};
}

// A missing file has an empty map, so any listed key fails, while an empty list completes. A key
// listed twice yields one value.
SaveStorage::LoadedMap SaveStorage::LoadKeys(const std::string& name, const std::vector<std::string>& keys) {
    if (!CheckName(name, "load")) return {};
    Entry& entry = Fetch(name);
    if (entry.state == State::Unreadable) return {};
    LoadedMap out{true, {}};
    for (const auto& key : keys) {
        auto it = entry.map.find(key);
        if (it == entry.map.end()) {
            Log::Dev("save: \"" + name + "\" has no key \"" + key + "\"");
            return {};
        }
        auto v = Decode(name, key, *it);
        if (!v) return {};
        out.values.insert_or_assign(key, std::move(*v));
    }
    return out;
}

SaveStorage::LoadedMap SaveStorage::LoadAll(const std::string& name) {
    if (!CheckName(name, "load")) return {};
    Entry& entry = Fetch(name);
    if (entry.state == State::Unreadable) return {};
    LoadedMap out{true, {}};
    for (const auto& [key, e] : entry.map.items()) {
        auto v = Decode(name, key, e);
        if (!v) return {};
        out.values.emplace(key, std::move(*v));
    }
    return out;
}

SaveStorage::LoadedEach SaveStorage::LoadEach(const std::string& name) {
    if (!CheckName(name, "list keys")) return {};
    Entry& entry = Fetch(name);
    if (entry.state == State::Unreadable) return {};
    LoadedEach out{true, {}};
    out.entries.reserve(entry.map.size());
    // One bad entry does not fail the list, so the readable keys of a partly damaged file can
    // still be reached.
    for (const auto& [key, e] : entry.map.items()) out.entries.emplace_back(key, Decode(name, key, e));
    return out;
}

bool SaveStorage::Exists(const std::string& name) {
    if (!CheckName(name, "exists")) return false;
    // An unreadable file counts as existing here, although KeyExists gives false for each of its
    // keys.
    return Fetch(name).state != State::Missing;
}

bool SaveStorage::KeyExists(const std::string& name, const std::string& key) {
    if (!CheckName(name, "key exists")) return false;
    Entry& entry = Fetch(name);
    return entry.state == State::Parsed && entry.map.contains(key);
}

SaveStorage::KeyList SaveStorage::Keys(const std::string& name) {
    if (!CheckName(name, "list keys")) return {};
    Entry& entry = Fetch(name);
    if (entry.state == State::Unreadable) return {};
    KeyList out{true, {}};
    for (const auto& [key, e] : entry.map.items()) out.keys.push_back(key);
    return out;
}

bool SaveStorage::Delete(const std::string& name) {
    if (!CheckName(name, "delete")) return false;
    _cache.erase(name);
    std::error_code ec;
    // Removing a file that is not there sets no error, so deleting a missing file returns true.
    std::filesystem::remove(_folder / name, ec);
    if (ec) {
        Report("deleting \"" + name + "\" failed: " + ec.message());
        return false;
    }
    return true;
}

bool SaveStorage::DeleteAll() {
    // Dot segments are resolved before the checks, so "/home/user/save/../.." is judged as
    // "/home/" and not by its longer spelling.
    const auto normal = _folder.lexically_normal();
    const auto rel = normal.relative_path();
    if (_folder.empty() || !normal.is_absolute() || rel.empty() || rel == "." || IsHomeOrParent(normal)) {
        Report("delete all: refused for save folder \"" + _folder.string() + "\"");
        return false;
    }
    // Cleared before the removal, since a removal that fails halfway may already have deleted some
    // of the cached files.
    _cache.clear();
    std::error_code ec;
    std::filesystem::remove_all(_folder, ec);
    if (!ec) std::filesystem::create_directories(_folder, ec);
    if (ec) {
        Report("delete all in \"" + _folder.string() + "\" failed: " + ec.message());
        return false;
    }
    Trace::Write("save", "deleted all save data");
    return true;
}

// ---------------------------------------------------------------- batch

void SaveStorage::Batch::SaveAll(const std::string& name, const ValueMap& values, Done done) {
    Gather(name, values, false, "save", std::move(done));
}

void SaveStorage::Batch::Replace(const std::string& name, const ValueMap& values, Done done) {
    Gather(name, values, true, "replace", std::move(done));
}

void SaveStorage::Batch::Gather(const std::string& name, const ValueMap& values, bool replace, const char* operation,
                                Done done) {
    std::optional<nlohmann::json> encoded;
    if (_storage.CheckName(name, operation)) encoded = Encode(name, values);
    if (!encoded) {
        // A refused save is still queued, so its callback runs at Commit in its place among the
        // others.
        _reports.push_back({std::string::npos, std::move(done)});
        return;
    }
    // One File per name, so Commit handles each cache entry once and repeated saves to a name end
    // in a single write.
    auto it = std::find_if(_files.begin(), _files.end(), [&](const File& f) { return f.name == name; });
    if (it == _files.end()) it = _files.insert(_files.end(), File{name});
    // A replace drops the pairs gathered so far, and later saves add to it: save a, replace with
    // b, save c gives a whole file of b and c. The dropped save's callback still gets this file's
    // result.
    if (replace) {
        it->replace = true;
        it->pairs = std::move(*encoded);
    } else {
        for (auto& [key, e] : encoded->items()) it->pairs[key] = std::move(e);
    }
    _reports.push_back({static_cast<std::size_t>(it - _files.begin()), std::move(done)});
}

bool SaveStorage::Batch::Gathers(const std::string& name) const {
    return std::any_of(_files.begin(), _files.end(), [&](const File& f) { return f.name == name; });
}

void SaveStorage::Batch::Commit() {
    if (_reports.empty()) return;
    // Taken first: a report may gather into this batch again.
    std::vector<File> files = std::move(_files);
    std::vector<Pending> reports = std::move(_reports);
    // A moved-from vector has unspecified contents; clearing makes both certainly empty for saves
    // gathered by callbacks.
    _files.clear();
    _reports.clear();

    std::vector<char> saved(files.size(), 0);
    std::vector<SafeFile::Write> writes;
    // Maps an index in `writes` back to one in `files`. If the second of three files needs no
    // write, `writes` has two elements and this holds 0 and 2.
    std::vector<std::size_t> writeFile;
    std::vector<nlohmann::json> maps;
    for (std::size_t i = 0; i < files.size(); ++i) {
        File& f = files[i];
        // The folder may have changed since the save was gathered.
        if (!_storage.CheckName(f.name, "save") || !_storage.CheckWritable(f.name)) continue;
        Entry& entry = _storage.Fetch(f.name);
        const bool parsed = entry.state == State::Parsed;
        nlohmann::json map;
        if (f.replace) {
            if (parsed && entry.map == f.pairs) {
                saved[i] = 1;  // already the file's contents
                continue;
            }
            map = std::move(f.pairs);
        } else {
            bool holdsAll = parsed;
            for (auto it = f.pairs.begin(); holdsAll && it != f.pairs.end(); ++it) {
                auto found = entry.map.find(it.key());
                holdsAll = found != entry.map.end() && *found == it.value();
            }
            // An empty SaveAll succeeds without creating a missing file, as it does outside a
            // batch.
            if (f.pairs.empty() || holdsAll) {
                saved[i] = 1;  // nothing to make durable
                continue;
            }
            // Moved, not copied: a failed write drops the cache entry.
            map = parsed ? std::move(entry.map) : nlohmann::json::object();
            for (auto& [key, e] : f.pairs.items()) map[key] = std::move(e);
        }
        // Must precede the write, which would otherwise replace the unreadable file. On failure
        // saved[i] stays 0 and the other files go on.
        if (!_storage.SetAsideUnreadable(f.name, entry)) continue;
        SafeFile::Write& write = writes.emplace_back();
        write.name = f.name;
        write.bytes = Bytes(map);
        writeFile.push_back(i);
        maps.push_back(std::move(map));
    }
    // Until the loop below has run, some cache entries may have had their maps moved out, so
    // nothing may load through the storage in between.
    SafeFile::WriteAllAtomically(_storage._folder, writes);
    for (std::size_t w = 0; w < writes.size(); ++w) {
        const std::string& name = writes[w].name;
        if (!writes[w].written) {
            engine::Report("writing \"" + name + "\" failed: " + writes[w].error);
            _storage._cache.erase(name);  // re-read whatever is on disk next time
            continue;
        }
        Entry& entry = _storage._cache[name];
        entry.state = State::Parsed;
        entry.map = std::move(maps[w]);
        entry.stamp = SafeFile::StampOf(_storage._folder / name);
        saved[writeFile[w]] = 1;
    }
    // Runs after every written file's cache entry is refilled or erased, so a callback can load
    // the new contents or gather further saves.
    for (Pending& r : reports) {
        // `done` may be empty, as it is optional. The npos test comes first because that value is
        // no index into `saved`.
        if (r.done) r.done(r.file != std::string::npos && saved[r.file] != 0);
    }
}

}  // namespace engine
