// OmiyageDataBaseModel: the souvenirs found in stages and shown by the
// collection screen, held for the run. Flag changes apply in memory at once
// and are queued; RunTransaction writes the queued entries.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "data/db_task_result.h"
#include "data/master/master_data_sources.h"
#include "data/query_completion.h"
#include "data/store/trn_user_collection_stores.h"
#include "engine/rx/subscription.h"

class OmiyageDataBaseModel {
public:
    // Neither is owned; both must outlive the model (or its Dispose).
    OmiyageDataBaseModel(IMstOmiyageDataBase* mstOmiyageDataBase, ITrnUserOmiyageDataBase* userOmiyageDataBase);

    // Loads the master table and the record; reports on onInitialized before
    // it returns. A failed load reports Failure and leaves an empty record, so
    // the model stays usable.
    void Initialize();
    engine::rx::Observable<DBResult> onInitialized() const { return _onInitialized.AsObservable(); }
    bool initialized() const { return _initialized; }

    // Null until a master table has loaded.
    const MstOmiyageData* mstOmiyageData() const { return _mstData; }
    bool ContainsOmiyage(const std::string& omiyageId) const;
    // The record; empty before initialisation.
    const TrnUserOmiyageData& userOmiyageData() const { return _userOmiyageData; }

    // Queue the id when the flag changes (a missing entry is created).
    void SetCaptured(const std::string& omiyageId, bool flag);
    void SetViewed(const std::string& omiyageId, bool flag);
    bool IsCaptured(const std::string& omiyageId);
    bool IsViewed(const std::string& omiyageId);

    // Writes every queued entry once and reports on onCompleteUpdatteOmiyageData
    // before it returns; nothing queued reports Success at once. A failed write
    // keeps the queue, so the next RunTransaction writes those entries again.
    void RunTransaction();
    engine::rx::Observable<DBResult> onCompleteUpdatteOmiyageData() const {
        return _onCompleteUpdateOmiyageData.AsObservable();
    }
    // The ids changed since the last successful save (an id may repeat).
    const std::vector<std::string>& pendingIds() const { return _updateOmiyageIds; }

    void Dispose();

private:
    void TryFinishInitialize();
    void OnSaved(const DBResult& result);

    IMstOmiyageDataBase* _mstOmiyageDataBase = nullptr;
    ITrnUserOmiyageDataBase* _userOmiyageDataBase = nullptr;
    const MstOmiyageData* _mstData = nullptr;
    TrnUserOmiyageData _userOmiyageData;
    std::vector<engine::rx::Subscription> _disposeres;
    bool _initialized = false;
    QueryCompletion<DBResult> _onInitialized;
    QueryCompletion<DBResult> _onCompleteUpdateOmiyageData;
    bool _isBusyTransaction = false;
    std::vector<std::string> _updateOmiyageIds;

    // The two load reports of Initialize, taken only while it runs.
    bool _loading = false;
    std::optional<DBTaskResult<const MstOmiyageData*>> _mstReport;
    std::optional<ITrnUserOmiyageDataBase::GetResult> _userReport;
};
