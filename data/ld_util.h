// LDUtil: the game's wrapper around the save-file serializer, one per file.
//
// The file path is relative to the app's save folder (engine::SaveStorage::
// Shared()). Every operation finishes inside the call; callbacks run exactly
// once before it returns, with completed = false when the file work failed
// (an unreadable file, a value of another type, a listed key that is missing,
// a rejected name). Values are std::int32_t, bool, std::string, or a record
// type R with `engine::SaveRecord ToSaveRecord() const` and
// `static std::optional<R> FromSaveRecord(const engine::SaveRecord&)` (stored
// under the key "class").
//
// A file that parses but holds an entry that cannot be used (undecodable, or of
// another type than its store reads: MarkDamaged) is "damaged": its readable
// entries load, and the next write through this utility first keeps a copy of
// the file's bytes ("<stem>.unreadable-N.json") and then writes the file whole,
// without the damaged entries. Every write that commits a file adds one trace
// line naming it.
//
// While an LDUtil::Batch is open, SaveDictionary and ReplaceDictionary gather
// their writes: the batch's end writes every gathered file with one folder
// flush, then gives each write its trace line and callback, in the order the
// writes were made. A synchronous write, a damaged file and any read of a file
// with a gathered write commit the batch first, so the files read and written
// follow the order of the calls.
#pragma once

#include <concepts>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/save/save_storage.h"

template <class R>
concept SaveRecordType = requires(const R& r, const engine::SaveRecord& rec) {
    { r.ToSaveRecord() } -> std::same_as<engine::SaveRecord>;
    { R::FromSaveRecord(rec) } -> std::same_as<std::optional<R>>;
};

template <class T>
concept SaveBuiltInType = std::same_as<T, std::int32_t> || std::same_as<T, bool> || std::same_as<T, std::string> ||
                          std::same_as<T, engine::SaveRecord>;

template <class T>
concept SaveStorableType = SaveBuiltInType<T> || SaveRecordType<T>;

class LDUtil {
public:
    static inline const std::string FileExtName = ".json";
    static inline const std::string PassCode = "";

    using Dictionary = std::map<std::string, engine::SaveValue>;
    using CompletedCallback = std::function<void(bool completed)>;
    using DictionaryCallback = std::function<void(bool completed, Dictionary values)>;

    // Batches do not nest: opening one commits the one open, which is open
    // again once the new one ends.
    class Batch {
    public:
        Batch();
        ~Batch();
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;

    private:
        friend class LDUtil;
        engine::SaveStorage::Batch _saves;
        Batch* _outer;
    };

    explicit LDUtil(std::string filePath);

    void ResetFilePath(std::string filePath) { _filePath = std::move(filePath); }
    const std::string& filePath() const { return _filePath; }

    bool ExistSaveData() const;
    void ExistSaveData(const std::function<void(bool completed, bool exists)>& callback) const;
    bool DeleteFile();
    // False when there is no file (or it is unreadable).
    bool ExistKey(const std::string& key) const;
    // Files are never encrypted: the pass code is empty.
    bool IsSettings() const { return !_passCode.empty(); }

    // Writes every pair (other keys of the file stay) with one file write.
    void SaveDictionary(const Dictionary& values, const CompletedCallback& callback);
    // Makes `values` the file's whole contents (other keys are dropped).
    void ReplaceDictionary(const Dictionary& values, const CompletedCallback& callback);
    // The listed keys, in a new dictionary; a missing key fails.
    void LoadDictionary(const std::vector<std::string>& keys, const DictionaryCallback& callback) const;
    // Every readable key of the file; a missing file gives an empty
    // dictionary. An entry that cannot be decoded is left out and marks the
    // file damaged; an unparsable file does not complete.
    void LoadDictionary(const DictionaryCallback& callback) const;

    // A store met `key` holding a value it cannot use: the file is damaged.
    void MarkDamaged(const std::string& key) const;

    // A missing key or file gives none with completed = true.
    template <SaveStorableType T>
    void LoadValue(const std::string& key, const std::function<void(bool completed, std::optional<T> value)>& callback) const {
        auto [completed, value] = Load<T>(key);
        if (callback) callback(completed, std::move(value));
    }
    // None for a missing key or file, and for a failed load.
    template <SaveStorableType T>
    std::optional<T> LoadValue(const std::string& key) const {
        return Load<T>(key).value;
    }

    template <SaveStorableType T>
    bool SaveValue(const std::string& key, const T& value) {
        CommitOpenBatch();
        return Write(Dictionary{{key, Encode(value)}});
    }
    template <SaveStorableType T>
    void SaveValue(const std::string& key, const T& value, const CompletedCallback& callback) {
        bool completed = SaveValue(key, value);
        if (callback) callback(completed);
    }

private:
    // The damaged entries of one file, valid while the file is unchanged.
    struct Damage {
        std::filesystem::path folder;
        engine::SafeFile::Stamp stamp;
        std::set<std::string> keys;
    };

    static inline Batch* _openBatch = nullptr;
    // Commits the open batch; with onlyThisFile, only when it gathers a write
    // to this utility's file.
    void CommitOpenBatch(bool onlyThisFile = false) const;
    void Gather(const Dictionary& values, bool replace, const CompletedCallback& callback);
    bool Write(const Dictionary& values);
    // The damage noted for the current file, if it still applies.
    const Damage* CurrentDamage() const;

    template <class T>
    static engine::SaveValue Encode(const T& value) {
        if constexpr (SaveBuiltInType<T>) {
            return engine::SaveValue(value);
        } else {
            return engine::SaveValue(value.ToSaveRecord());
        }
    }

    template <class T>
    engine::SaveStorage::LoadedAs<T> Load(const std::string& key) const {
        CommitOpenBatch(true);
        auto& storage = engine::SaveStorage::Shared();
        if constexpr (SaveBuiltInType<T>) {
            return storage.LoadAs<T>(_filePath, key);
        } else {
            auto rec = storage.LoadAs<engine::SaveRecord>(_filePath, key);
            if (!rec.completed || !rec.value) return {rec.completed, std::nullopt};
            auto typed = T::FromSaveRecord(*rec.value);
            if (!typed) return {};
            return {true, std::move(typed)};
        }
    }

    std::string _filePath;
    std::string _passCode;
    mutable std::map<std::string, Damage> _damage;  // by file path
};
