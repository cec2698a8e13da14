/*
 * Implements two save stores, for mission times and for mission counters, which turn ids into path
 * keys for LDUtil and turn loaded keys back into records. A query marks the store busy, builds or
 * requests a dictionary, and in LDUtil's callback clears the mark and publishes the result. Both
 * read forms of a store meet in its PublishRead(), which filters out entries it can't map. The
 * path tables link writing and reading, so an id must be in them to be saved or loaded. Dispose()
 * drops the LDUtil, after which queries return without publishing.
 */
#include "data/store/trn_user_mission_stores.h"

#include "data/store/save_keys.h"

namespace {

// Saves `values` after dropping the keys the file already holds. An
// unreadable file counts as holding none (the storage keeps it aside on the
// write).
void SaveMissingKeys(LDUtil& util, LDUtil::Dictionary values, const LDUtil::CompletedCallback& callback) {
    // The lambda edits `values` by reference, so this relies on LoadDictionary running it before
    // it returns; the save below must see the reduced map. With "daily/fitCount" already stored as
    // 4, the 0 meant for it is erased here and the 4 stays.
    util.LoadDictionary([&](bool completed, LDUtil::Dictionary stored) {
        if (!completed) return;
        for (const auto& [key, v] : stored) values.erase(key);
    });
    // Runs even when no key is left to add, as the callback that publishes the result hangs on
    // this call.
    util.SaveDictionary(values, callback);
}

template <class Id>
std::map<std::string, Id> Invert(const std::map<Id, std::string>& m) {
    std::map<std::string, Id> out;
    // emplace keeps the first id for a repeated path and ignores the rest, so paths have to be
    // unique for the reverse lookup to reach each id.
    for (const auto& [id, path] : m) out.emplace(path, id);
    return out;
}

}  // namespace

// --- achievements -----------------------------------------------------------

const std::map<MissionId, std::string>& TrnUserMissionAchievedDataBase::MissionIdToPath() {
    using T = TrnUserMissionAchievedDataBase;
    // Built on the first call and kept for the rest of the run, so callers may hold iterators and
    // references into it. Creation writes keys for exactly these 17 missions.
    static const std::map<MissionId, std::string> table = {
        {MissionId::DailyFitCnt1, T::DailyFitCnt1Path},   {MissionId::DailyDefCnt1, T::DailyDefCnt1Path},
        {MissionId::DailyScoRec1, T::DailyScoRec1Path},   {MissionId::DailyGolCnt1, T::DailyGolCnt1Path},
        {MissionId::NormalStgCnt1, T::NormalStgCnt1Path}, {MissionId::NormalStgCnt2, T::NormalStgCnt2Path},
        {MissionId::NormalStgCnt3, T::NormalStgCnt3Path}, {MissionId::NormalUpgBtn1, T::NormalUpgBtn1Path},
        {MissionId::NormalUpgBtn2, T::NormalUpgBtn2Path}, {MissionId::NormalUpgBtn3, T::NormalUpgBtn3Path},
        {MissionId::NormalClcBtn1, T::NormalClcBtn1Path}, {MissionId::NormalClcBtn2, T::NormalClcBtn2Path},
        {MissionId::NormalStrCnt1, T::NormalStrCnt1Path}, {MissionId::NormalStrCnt2, T::NormalStrCnt2Path},
        {MissionId::NormalStrCnt3, T::NormalStrCnt3Path}, {MissionId::NormalDayGol1, T::NormalDayGol1Path},
        {MissionId::NormalDayGol2, T::NormalDayGol2Path},
    };
    return table;
}

const std::map<std::string, MissionId>& TrnUserMissionAchievedDataBase::PathToMissionId() {
    // Derived from the forward table, so the two can't drift apart.
    static const std::map<std::string, MissionId> table = Invert(MissionIdToPath());
    return table;
}

// The name passed to LDUtil is built from the root name alone; userId has no part in it.
TrnUserMissionAchievedDataBase::TrnUserMissionAchievedDataBase(std::string userId)
    : _ldUtil(std::make_unique<LDUtil>(_UserMissionAchievedRootNodeName + LDUtil::FileExtName)),
      _userId(std::move(userId)) {}

void TrnUserMissionAchievedDataBase::QueryConfirmUserMissionAchievedDataExist() {
    if (!_ldUtil) return;
    _isBusy = true;
    _ldUtil->ExistSaveData([this](bool completed, bool exists) {
        _isBusy = false;
        _onConfirm.Publish(DBTaskResult<bool>::FromCompleted(completed, exists));
    });
}

void TrnUserMissionAchievedDataBase::QueryCreateUserMissionAchievedData() {
    if (!_ldUtil) return;
    _isBusy = true;
    LDUtil::Dictionary values;
    for (const auto& [id, path] : MissionIdToPath()) {
        // For "daily/fitcnt1" the two lines give "daily/fitcnt1/achievedAt" and
        // "daily/fitcnt1/recievedAt". The explicit int32 matters, because PublishRead() drops a
        // value that AsInt32() doesn't yield.
        values[path + "/" + AchievedAtName] = std::int32_t{0};
        values[path + "/" + RecievedAtName] = std::int32_t{0};
    }
    SaveMissingKeys(*_ldUtil, std::move(values), [this](bool completed) {
        _isBusy = false;
        _onCreate.Publish(DBResult::FromCompleted(completed));
    });
}

void TrnUserMissionAchievedDataBase::PublishRead(bool completed, const LDUtil::Dictionary& values) {
    _isBusy = false;
    if (!completed) {
        _onGet.Publish(GetResult::Failure());
        return;
    }
    std::map<MissionId, TrnUserMissionAchievedData::AchievedData> datas;
    for (const auto& [key, value] : values) {
        // A key of no mission, or a time of another type, is left out.
        const auto slash = key.rfind('/');
        // Splits at the last slash, since mission paths contain one themselves:
        // "daily/fitcnt1/achievedAt" gives the path "daily/fitcnt1" and the name "achievedAt". A
        // key with no slash takes the end iterator and is rejected below, before `slash + 1` is
        // used.
        auto id = slash == std::string::npos ? PathToMissionId().end() : PathToMissionId().find(key.substr(0, slash));
        auto time = value.AsInt32();
        if (id == PathToMissionId().end() || !time) {
            // One bad key doesn't fail the read: it is marked and skipped, and the loop goes on.
            // The check comes before the entry is created, so a mission whose times are both bad
            // doesn't appear in the record.
            _ldUtil->MarkDamaged(key);
            continue;
        }
        // The two times of a mission arrive as separate keys; the first creates the entry with 0
        // for both and the second finds it. If one is absent or was skipped, its time stays 0.
        auto& d = datas.try_emplace(id->second, id->second, 0, 0).first->second;
        const std::string name = key.substr(slash + 1);
        if (name == AchievedAtName) d.SetAchievedDateTime(*time);
        if (name == RecievedAtName) d.SetRecievedDateTime(*time);
    }
    TrnUserMissionAchievedData record(std::move(datas));
    _onGet.Publish(GetResult::Success(std::move(record)));
}

void TrnUserMissionAchievedDataBase::QueryGetUserMissionAchievedData() {
    if (!_ldUtil) return;
    _isBusy = true;
    _ldUtil->LoadDictionary([this](bool completed, LDUtil::Dictionary values) { PublishRead(completed, values); });
}

void TrnUserMissionAchievedDataBase::QueryGetUserMissionAchievedData(MissionId missionId) {
    if (!_ldUtil) return;
    auto path = MissionIdToPath().find(missionId);
    // An id without a path fails here, before the busy mark is set, so there is nothing to undo.
    if (path == MissionIdToPath().end()) return _onGet.Publish(GetResult::Failure());
    _isBusy = true;
    _ldUtil->LoadDictionary({path->second + "/" + AchievedAtName, path->second + "/" + RecievedAtName},
                            [this](bool completed, LDUtil::Dictionary values) { PublishRead(completed, values); });
}

void TrnUserMissionAchievedDataBase::QueryUpdateUserMissionAchievedData(
    const std::vector<const IReadOnlyAchieveData*>& datas) {
    if (!_ldUtil) return;
    _isBusy = true;
    LDUtil::Dictionary values;
    for (const auto* d : datas) {
        if (!d) continue;
        auto path = MissionIdToPath().find(d->missionId());
        // The batch is collected in full before the save, so a mission without a path stops it
        // with nothing written, even when earlier entries were fine. The mark is cleared by hand
        // because the save callback won't run.
        if (path == MissionIdToPath().end()) {
            _isBusy = false;
            return _onUpdate.Publish(DBResult::Desc::Failure);
        }
        // A time of 0 is left out: (100, 0) sends only the achievedAt key, with 100, and a pair of
        // zeros sends nothing.
        if (d->achievedDateTime() != 0) values[path->second + "/" + AchievedAtName] = d->achievedDateTime();
        if (d->recievedDateTime() != 0) values[path->second + "/" + RecievedAtName] = d->recievedDateTime();
    }
    _ldUtil->SaveDictionary(values, [this](bool completed) {
        _isBusy = false;
        _onUpdate.Publish(DBResult::FromCompleted(completed));
    });
}

void TrnUserMissionAchievedDataBase::Dispose() {
    // Goes first, so that a query made from here on returns early and doesn't publish on a
    // disposed completion.
    _ldUtil.reset();
    _onConfirm.Dispose();
    _onCreate.Dispose();
    _onGet.Dispose();
    _onUpdate.Dispose();
}

// --- counters ---------------------------------------------------------------

const std::map<TrnUserMissionStatusData::StoreId, std::string>& TrnUserMissionStatusDataBase::StoreIdToPath() {
    using T = TrnUserMissionStatusDataBase;
    static const std::map<StoreId, std::string> table = {
        {StoreId::DailyFitCount, T::DailyFitCountPath},
        {StoreId::DailyDefeatCount, T::DailyDefeatCountPath},
        {StoreId::DailyScoreRecode, T::DailyScoreReodePath},
        {StoreId::DailyUpdateAt, T::DailyUpdateAtPath},
        {StoreId::NormalUpgreadeButtonCount, T::NormalUpgreadeButtonCountPath},
        {StoreId::NormalCollectButtonCount, T::NormalCollectButtonCountPath},
        {StoreId::NormalDailyGolesCount, T::NormalDailyGolesCountPath},
        {StoreId::StageCountTotal, T::StageCountTotalPath},
        {StoreId::StarCountTotal, T::StarCountTotalPath},
    };
    return table;
}

const std::map<std::string, TrnUserMissionStatusData::StoreId>& TrnUserMissionStatusDataBase::StorePathToId() {
    static const std::map<std::string, StoreId> table = Invert(StoreIdToPath());
    return table;
}

TrnUserMissionStatusDataBase::TrnUserMissionStatusDataBase(std::string userId)
    : _ldUtil(std::make_unique<LDUtil>(_UserMissionStatusRootNodeName + LDUtil::FileExtName)),
      _userId(std::move(userId)) {}

void TrnUserMissionStatusDataBase::QueryCreateUserMissionStatusData() {
    if (!_ldUtil) return;
    _isBusy = true;
    LDUtil::Dictionary values;
    for (const auto& [id, path] : StoreIdToPath()) values[path] = std::int32_t{0};
    SaveMissingKeys(*_ldUtil, std::move(values), [this](bool completed) {
        _isBusy = false;
        _onCreate.Publish(DBResult::FromCompleted(completed));
    });
}

void TrnUserMissionStatusDataBase::QueryConfirmUserMissionStatusDataExist() {
    if (!_ldUtil) return;
    _isBusy = true;
    _ldUtil->ExistSaveData([this](bool completed, bool exists) {
        _isBusy = false;
        _onConfirm.Publish(DBTaskResult<bool>::FromCompleted(completed, exists));
    });
}

void TrnUserMissionStatusDataBase::PublishRead(bool completed, const LDUtil::Dictionary& values) {
    _isBusy = false;
    if (!completed) return _onGet.Publish(GetResult::Failure());
    TrnUserMissionStatusData record;
    for (const auto& [key, value] : values) {
        // A key of no counter, or a value of another type, is left out.
        auto id = StorePathToId().find(key);
        // The whole key is the path here, so nothing is split off: "star/countTotal" maps to
        // StarCountTotal, while a longer key such as "star/countTotal/x" is not found and is
        // skipped.
        auto v = value.AsInt32();
        if (id == StorePathToId().end() || !v) {
            _ldUtil->MarkDamaged(key);
            continue;
        }
        // Counters absent from the loaded values get no entry, so GetStatus() gives 0 for them and
        // HasStatus() false.
        record.UpdateStatus(id->second, *v);
    }
    _onGet.Publish(GetResult::Success(std::move(record)));
}

void TrnUserMissionStatusDataBase::QueryGetUserMissionStatusData() {
    if (!_ldUtil) return;
    _isBusy = true;
    _ldUtil->LoadDictionary([this](bool completed, LDUtil::Dictionary values) { PublishRead(completed, values); });
}

void TrnUserMissionStatusDataBase::QueryGetUserMissionStatusData(StoreId storeId) {
    if (!_ldUtil) return;
    auto path = StoreIdToPath().find(storeId);
    if (path == StoreIdToPath().end()) return _onGet.Publish(GetResult::Failure());
    _isBusy = true;
    _ldUtil->LoadDictionary({path->second},
                            [this](bool completed, LDUtil::Dictionary values) { PublishRead(completed, values); });
}

void TrnUserMissionStatusDataBase::QueryUpdateUserMissionStatus(const std::map<StoreId, std::int32_t>& statuses) {
    if (!_ldUtil) return;
    _isBusy = true;
    LDUtil::Dictionary values;
    for (const auto& [id, v] : statuses) {
        auto path = StoreIdToPath().find(id);
        if (path == StoreIdToPath().end()) {
            // As in the achievement store, an id without a path ends the batch before anything is
            // saved, and the mark has to be cleared here.
            _isBusy = false;
            return _onUpdate.Publish(DBResult::Desc::Failure);
        }
        // Zeros are written too, so a counter, unlike a mission time, can be set back to 0 by an
        // update.
        values[path->second] = v;
    }
    _ldUtil->SaveDictionary(values, [this](bool completed) {
        _isBusy = false;
        _onUpdate.Publish(DBResult::FromCompleted(completed));
    });
}

void TrnUserMissionStatusDataBase::Dispose() {
    _ldUtil.reset();
    _onConfirm.Dispose();
    _onCreate.Dispose();
    _onGet.Dispose();
    _onUpdate.Dispose();
}
