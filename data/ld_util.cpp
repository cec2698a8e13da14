/*
 * Save-file operations go to the shared SaveStorage either at once or through the open batch.
 * Static _openBatch links the utilities: while it is set, dictionary writes to undamaged files
 * queue there, and reads or immediate writes commit it when they need the queued data on disk.
 * Damage notes, kept per path in each utility, steer a write away from the batch and into a
 * copy-then-rewrite route. Those notes come from loading, so a file is treated as damaged only
 * after a load or a store has marked it.
 */
#include "data/ld_util.h"

#include "engine/core/log.h"

namespace {

// Loops because a callback run by Commit may save again; with the batch still open, that write
// lands in the same queue.
void CommitAll(engine::SaveStorage::Batch& saves) {
    while (saves.pending() > 0) saves.Commit();
}

}  // namespace

LDUtil::Batch::Batch() : _saves(engine::SaveStorage::Shared()), _outer(_openBatch) {
    if (_outer) CommitAll(_outer->_saves);
    _openBatch = this;
}

// Closed before its saves are committed: what their reports write is not
// gathered here.
LDUtil::Batch::~Batch() { _openBatch = _outer; }

void LDUtil::CommitOpenBatch(bool onlyThisFile) const {
    Batch* open = _openBatch;
    if (open == nullptr || open->_saves.pending() == 0) return;
    if (onlyThisFile && !open->_saves.Gathers(_filePath)) return;
    CommitAll(open->_saves);
}

// The path is copied into the report because the utility may be retargeted or destroyed before the
// batch commits. The trace line comes before the callback, as for immediate writes.
void LDUtil::Gather(const Dictionary& values, bool replace, const CompletedCallback& callback) {
    engine::SaveStorage::Done done = [path = _filePath, callback](bool saved) {
        if (saved) engine::Trace::Write("save", "wrote " + path);
        if (callback) callback(saved);
    };
    if (replace) {
        _openBatch->_saves.Replace(_filePath, values, std::move(done));
    } else {
        _openBatch->_saves.SaveAll(_filePath, values, std::move(done));
    }
}

LDUtil::LDUtil(std::string filePath) : _filePath(std::move(filePath)), _passCode(PassCode) {}

bool LDUtil::ExistSaveData() const {
    CommitOpenBatch(true);
    return engine::SaveStorage::Shared().Exists(_filePath);
}

void LDUtil::ExistSaveData(const std::function<void(bool completed, bool exists)>& callback) const {
    const bool exists = ExistSaveData();
    // A rejected name cannot be tested at all.
    const bool completed = engine::SafeFile::IsValidName(_filePath) && !engine::SaveStorage::Shared().folder().empty();
    if (callback) callback(completed, exists);
}

bool LDUtil::DeleteFile() {
    CommitOpenBatch(true);
    return engine::SaveStorage::Shared().Delete(_filePath);
}

bool LDUtil::ExistKey(const std::string& key) const {
    CommitOpenBatch(true);
    return engine::SaveStorage::Shared().KeyExists(_filePath, key);
}

void LDUtil::SaveDictionary(const Dictionary& values, const CompletedCallback& callback) {
    if (_openBatch != nullptr && !values.empty() && !CurrentDamage()) return Gather(values, false, callback);
    CommitOpenBatch();
    const bool completed = Write(values);
    if (callback) callback(completed);
}

void LDUtil::ReplaceDictionary(const Dictionary& values, const CompletedCallback& callback) {
    if (_openBatch != nullptr && !CurrentDamage()) return Gather(values, true, callback);
    // Committing may rewrite this very file and so outdate its note, which is why the damage is
    // looked up again below.
    CommitOpenBatch();
    auto& storage = engine::SaveStorage::Shared();
    bool completed = true;
    if (CurrentDamage()) {
        // If no copy can be kept, nothing is replaced and the note stays, so the next write tries
        // again.
        completed = storage.KeepCopy(_filePath).has_value();
        if (completed) _damage.erase(_filePath);
    }
    completed = completed && storage.Replace(_filePath, values);
    if (completed) engine::Trace::Write("save", "wrote " + _filePath);
    if (callback) callback(completed);
}

// The pointer aims into _damage and is good only until that entry is erased.
const LDUtil::Damage* LDUtil::CurrentDamage() const {
    auto it = _damage.find(_filePath);
    if (it == _damage.end()) return nullptr;
    const auto& folder = engine::SaveStorage::Shared().folder();
    // Written (or replaced) since, or another folder: the note is stale.
    if (it->second.folder != folder || it->second.stamp != engine::SafeFile::StampOf(folder / _filePath)) {
        _damage.erase(it);
        return nullptr;
    }
    return &it->second;
}

void LDUtil::MarkDamaged(const std::string& key) const {
    auto& storage = engine::SaveStorage::Shared();
    if (!engine::SafeFile::IsValidName(_filePath) || storage.folder().empty()) return;
    const auto stamp = engine::SafeFile::StampOf(storage.folder() / _filePath);
    if (!CurrentDamage()) _damage[_filePath] = Damage{storage.folder(), stamp, {}};
    // insert reports whether the key is new, so repeated loads of an unchanged file log each bad
    // key once.
    if (_damage[_filePath].keys.insert(key).second) {
        engine::Log::Dev("save: \"" + _filePath + "\" key \"" + key + "\" cannot be used; its default stands");
    }
}

bool LDUtil::Write(const Dictionary& values) {
    auto& storage = engine::SaveStorage::Shared();
    // An empty dictionary leaves before the damage handling and the trace line.
    if (values.empty()) return storage.SaveAll(_filePath, values);
    bool completed = false;
    if (const Damage* damage = CurrentDamage()) {
        // Keep the old bytes, then write every readable entry that was not
        // found damaged, with the new values over them.
        Dictionary whole;
        bool loaded = false;
        LoadDictionary([&](bool c, Dictionary d) {
            loaded = c;
            whole = std::move(d);
        });
        // Damaged keys go first, then new values are laid over. With a and c readable, b marked
        // and b=2 being saved, the file ends as a, c and b=2; the reverse order would drop the new
        // b.
        for (const auto& key : damage->keys) whole.erase(key);
        for (const auto& [key, value] : values) whole.insert_or_assign(key, value);
        if (!loaded || !storage.KeepCopy(_filePath)) {
            engine::Log::Dev("save: cannot keep a copy of damaged \"" + _filePath + "\"; not written");
            return false;
        }
        _damage.erase(_filePath);
        completed = storage.Replace(_filePath, whole);
    } else {
        completed = storage.SaveAll(_filePath, values);
    }
    if (completed) engine::Trace::Write("save", "wrote " + _filePath);
    return completed;
}

void LDUtil::LoadDictionary(const std::vector<std::string>& keys, const DictionaryCallback& callback) const {
    CommitOpenBatch(true);
    auto loaded = engine::SaveStorage::Shared().LoadKeys(_filePath, keys);
    if (callback) callback(loaded.completed, std::move(loaded.values));
}

void LDUtil::LoadDictionary(const DictionaryCallback& callback) const {
    CommitOpenBatch(true);
    auto loaded = engine::SaveStorage::Shared().LoadEach(_filePath);
    Dictionary values;
    for (auto& [key, value] : loaded.entries) {
        if (value) {
            values.emplace(key, std::move(*value));
        } else {
            MarkDamaged(key);
        }
    }
    if (callback) callback(loaded.completed, std::move(values));
}
