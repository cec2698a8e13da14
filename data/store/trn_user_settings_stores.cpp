/*
 * Implements two stores that each keep a single record under one key of their own save file. Both
 * read through the ReadRecord template and publish what it returns; both update by copying the
 * caller's view into a Data and saving it, with the report sent from the save callback. Dispose
 * releases the file helper first, and the null test at the top of each query then makes later
 * calls return without a report.
 */
#include "data/store/trn_user_settings_stores.h"

namespace {

// The one-record read: defaults without a file or key, the stored record;
// Failure when the file cannot be read. A "class" of another type, or with
// members that do not read back, keeps what reads and defaults the rest (the
// file is then damaged).
template <class Record, class Result>
Result ReadRecord(const LDUtil& util, const std::string& key) {
    // Stays Failure on the two paths that set nothing else: the existence test did not complete,
    // or the load did not.
    Result result = Result::Failure();
    bool exists = false;
    bool tested = false;
    util.ExistSaveData([&](bool completed, bool e) {
        tested = completed;
        exists = e;
    });
    // Kept apart from the next test so that a failed check is not taken for a missing file, which
    // would report defaults as a Success.
    if (!tested) return result;
    if (!exists) return Result::Success(Record());
    util.LoadDictionary([&](bool completed, LDUtil::Dictionary values) {
        if (!completed) return;
        auto it = values.find(key);
        if (it == values.end()) {
            result = Result::Success(Record());
            return;
        }
        auto stored = it->second.AsRecord();
        bool complete = false;
        // A value that is no record skips the reader, so complete keeps its false and the key is
        // marked damaged below, with every member at its default.
        auto data = stored ? Record::Data::FromSaveRecordOrDefaults(*stored, complete) : typename Record::Data();
        if (!complete) util.MarkDamaged(key);
        result = Result::Success(Record(data));
    });
    return result;
}

}  // namespace

TrnUserSettingsDataBase::TrnUserSettingsDataBase(std::string userId)
    : _ldUtil(std::make_unique<LDUtil>(_UserStatusRootNodeName + LDUtil::FileExtName)), _userId(std::move(userId)) {}

void TrnUserSettingsDataBase::QueryGetUserSettingsData() {
    if (!_ldUtil) return;
    _onGet.Publish(ReadRecord<TrnUserSettingsData, GetResult>(*_ldUtil, ClassKey));
}

void TrnUserSettingsDataBase::QueryUpdateUserSettingsData(const IReadOnlyTrnUserSettingsData& data) {
    if (!_ldUtil) return;
    // From makes a concrete copy, as the view itself has no way to become a save record. The
    // callback uses this, so the store must outlive the save.
    _ldUtil->SaveValue(ClassKey, TrnUserSettingsData::Data::From(data),
                       [this](bool completed) { _onUpdate.Publish(DBResult::FromCompleted(completed)); });
}

void TrnUserSettingsDataBase::Dispose() {
    _ldUtil.reset();
    _onGet.Dispose();
    _onUpdate.Dispose();
}

TrnUserMiniGame1DataBase::TrnUserMiniGame1DataBase(std::string userId)
    : _ldUtil(std::make_unique<LDUtil>(_UserStatusRootNodeName + LDUtil::FileExtName)), _userId(std::move(userId)) {}

void TrnUserMiniGame1DataBase::QueryGetUserMiniGame1Data() {
    if (!_ldUtil) return;
    _onGet.Publish(ReadRecord<TrnUserMiniGame1Data, GetResult>(*_ldUtil, ClassKey));
}

void TrnUserMiniGame1DataBase::QueryUpdateUserMiniGame1Data(const IReadOnlyTrnUserMiniGame1Data& data) {
    if (!_ldUtil) return;
    _ldUtil->SaveValue(ClassKey, TrnUserMiniGame1Data::Data::From(data),
                       [this](bool completed) { _onUpdate.Publish(DBResult::FromCompleted(completed)); });
}

void TrnUserMiniGame1DataBase::Dispose() {
    _ldUtil.reset();
    _onGet.Dispose();
    _onUpdate.Dispose();
}
