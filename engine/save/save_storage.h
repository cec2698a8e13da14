// SaveStorage: the save-file serializer. One compact JSON key/value file per
// name in one folder, each entry {"__type": T, "value": v} (save_value.h).
//
// Every call finishes before it returns and reports whether it completed. Each
// file's map is kept in memory (re-read when the file changed on disk) and a
// write replaces the whole file crash-safely (safe_file.h). A file that cannot
// be parsed makes loads fail; it is never overwritten or deleted: the first
// write to its name renames it to "<stem>.unreadable-N<ext>" first.
//
// Names are plain file names chosen by the callers; a name that would leave
// the folder is rejected. Not thread-safe (the engine has one thread).
//
// A Batch writes several files with one folder flush; its saves are reported
// through callbacks once they are on disk.
#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/save/safe_file.h"
#include "engine/save/save_value.h"

namespace engine {

class SaveStorage {
public:
    using ValueMap = std::map<std::string, SaveValue>;

    struct Loaded {
        bool completed = false;
        std::optional<SaveValue> value;  // none: no such key (or file)
    };
    template <class T>
    struct LoadedAs {
        bool completed = false;
        std::optional<T> value;
    };
    struct LoadedMap {
        bool completed = false;
        ValueMap values;
    };
    struct KeyList {
        bool completed = false;
        std::vector<std::string> keys;  // sorted
    };
    struct LoadedEach {
        bool completed = false;
        // Every key (sorted) with its value; none for an entry that cannot be decoded.
        std::vector<std::pair<std::string, std::optional<SaveValue>>> entries;
    };

    // An empty folder makes every operation fail.
    explicit SaveStorage(std::filesystem::path folder = {});

    // The app's save storage, on DefaultFolder() until SetFolder is called.
    static SaveStorage& Shared();
    // $XDG_DATA_HOME/pom, else $HOME/.local/share/pom; empty when neither is set.
    static std::filesystem::path DefaultFolder();

    // Points the storage at another folder and forgets every cached map.
    void SetFolder(std::filesystem::path folder);
    const std::filesystem::path& folder() const { return _folder; }
    // Creates the folder when missing and writes and removes a probe file in
    // it: false, with the reason, when saves could not be written there.
    bool PrepareFolder(std::string& reason) const;

    // Writes key into the file (other keys stay), creating file and folder.
    bool Save(const std::string& name, const std::string& key, const SaveValue& value);
    // Writes every pair with one file write. An empty map writes nothing.
    bool SaveAll(const std::string& name, const ValueMap& values);
    // Makes `values` the file's whole contents (other keys are dropped), with
    // one file write; an unreadable file is moved aside first, as by Save.
    bool Replace(const std::string& name, const ValueMap& values);
    // Writes a copy of the file's bytes as "<stem>.unreadable-N<ext>" and
    // returns that name; the file stays. None when there is nothing to copy.
    std::optional<std::string> KeepCopy(const std::string& name);

    // A missing file or key completes with no value.
    Loaded Load(const std::string& name, const std::string& key);
    // As Load, and a stored value of another type fails. T is std::int32_t,
    // bool, std::string or SaveRecord.
    template <class T>
    LoadedAs<T> LoadAs(const std::string& name, const std::string& key) {
        Loaded l = Load(name, key);
        if (!l.completed) return {};
        if (!l.value) return {true, std::nullopt};
        auto typed = l.value->As<T>();
        if (!typed) return {};
        return {true, std::move(typed)};
    }
    // The listed keys; fails when one is missing or unreadable.
    LoadedMap LoadKeys(const std::string& name, const std::vector<std::string>& keys);
    // Every key of the file; a missing file completes with none.
    LoadedMap LoadAll(const std::string& name);
    // Every key of the file with what Load would give for it, from one look at the
    // file; fails as Keys does.
    LoadedEach LoadEach(const std::string& name);

    bool Exists(const std::string& name);
    // False for a missing or unreadable file.
    bool KeyExists(const std::string& name, const std::string& key);
    KeyList Keys(const std::string& name);

    // Deletes the file (true when it is gone afterwards).
    bool Delete(const std::string& name);
    // Removes the whole folder and recreates it empty. Refuses an empty or
    // root folder and the home folder or one of its parents.
    bool DeleteAll();
    // From now on every write is refused (reported) until SetFolder: a data
    // reset keeps the emptied folder empty for the rest of the run.
    void SealWrites() { _sealed = true; }
    bool sealed() const { return _sealed; }

    // Whether a save reached the disk.
    using Done = std::function<void(bool saved)>;

    // Saves gathered and then written together: Commit (or the end of the batch)
    // writes every gathered file's temporary file, flushes them all, renames them
    // and flushes the folder once, then calls each save's `done` in the order the
    // saves were made. Nothing is reported saved before that flush; a save that
    // fails (a rejected name, a refused or failed write) is reported false and the
    // others are still written. Each gathered file gets the contents SaveAll or
    // Replace would give it, applied at Commit to the file as it is then. Loads see
    // a gathered save only once it is committed.
    class Batch {
    public:
        explicit Batch(SaveStorage& storage) : _storage(storage) {}
        // Commits until nothing is gathered (a report may gather again).
        ~Batch() {
            while (pending() > 0) Commit();
        }
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;

        void SaveAll(const std::string& name, const ValueMap& values, Done done = {});
        void Replace(const std::string& name, const ValueMap& values, Done done = {});
        // Writes and reports what was gathered; the batch can gather again after.
        void Commit();
        // Saves gathered and not yet reported.
        std::size_t pending() const { return _reports.size(); }
        // Whether a save to `name` is gathered.
        bool Gathers(const std::string& name) const;

    private:
        struct File {
            std::string name;
            bool replace = false;  // the pairs are the whole contents
            nlohmann::json pairs = nlohmann::json::object();
        };
        struct Pending {
            std::size_t file;  // index in _files; npos: refused when gathered
            Done done;
        };
        void Gather(const std::string& name, const ValueMap& values, bool replace, const char* operation, Done done);

        SaveStorage& _storage;
        std::vector<File> _files;
        std::vector<Pending> _reports;
    };

private:
    enum class State { Missing, Parsed, Unreadable };
    struct Entry {
        SafeFile::Stamp stamp;
        State state = State::Missing;
        nlohmann::json map = nlohmann::json::object();
    };

    bool CheckName(const std::string& name, const char* operation) const;
    bool CheckWritable(const std::string& name) const;
    // The current contents of a file, re-read when it changed on disk.
    Entry& Fetch(const std::string& name);
    bool Commit(const std::string& name, Entry& entry, nlohmann::json map);
    // Moves an unreadable file aside before it is written; false (reported) when
    // that failed.
    bool SetAsideUnreadable(const std::string& name, Entry& entry);
    static std::string Bytes(const nlohmann::json& map);
    static std::optional<nlohmann::json> Encode(const std::string& name, const ValueMap& values);
    std::optional<SaveValue> Decode(const std::string& name, const std::string& key, const nlohmann::json& entry);

    std::filesystem::path _folder;
    std::map<std::string, Entry> _cache;
    bool _sealed = false;
};

}  // namespace engine
