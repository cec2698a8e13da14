#include "data/ld_util.h"

LDUtil::LDUtil(std::string filePath) : _filePath(std::move(filePath)), _passCode(PassCode) {}

bool LDUtil::ExistSaveData() const { return engine::SaveStorage::Shared().Exists(_filePath); }

void LDUtil::ExistSaveData(const std::function<void(bool completed, bool exists)>& callback) const {
    const bool exists = ExistSaveData();
    // A rejected name cannot be tested at all.
    const bool completed = engine::SafeFile::IsValidName(_filePath) && !engine::SaveStorage::Shared().folder().empty();
    if (callback) callback(completed, exists);
}

bool LDUtil::DeleteFile() { return engine::SaveStorage::Shared().Delete(_filePath); }

bool LDUtil::ExistKey(const std::string& key) const { return engine::SaveStorage::Shared().KeyExists(_filePath, key); }

void LDUtil::SaveDictionary(const Dictionary& values, const CompletedCallback& callback) {
    const bool completed = engine::SaveStorage::Shared().SaveAll(_filePath, values);
    if (callback) callback(completed);
}

void LDUtil::LoadDictionary(const std::vector<std::string>& keys, const DictionaryCallback& callback) const {
    auto loaded = engine::SaveStorage::Shared().LoadKeys(_filePath, keys);
    if (callback) callback(loaded.completed, std::move(loaded.values));
}

void LDUtil::LoadDictionary(const DictionaryCallback& callback) const {
    auto loaded = engine::SaveStorage::Shared().LoadAll(_filePath);
    if (callback) callback(loaded.completed, std::move(loaded.values));
}
