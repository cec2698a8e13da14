// FitAlbumDataBaseModel: the fit-album entries fitted and shown by the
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

class FitAlbumDataBaseModel {
public:
    // Neither is owned; both must outlive the model (or its Dispose).
    FitAlbumDataBaseModel(IMstFitAlbumDataBase* mstFitAlbumDataBase, ITrnUserFitAlbumDataBase* userFitAlbumDataBase);

    // Loads the master table and the record; reports on onInitialized before
    // it returns. A failed load reports Failure and leaves an empty record, so
    // the model stays usable.
    void Initialize();
    engine::rx::Observable<DBResult> onInitialized() const { return _onInitialized.AsObservable(); }
    bool initialized() const { return _initialized; }

    // Null until a master table has loaded.
    const MstFitAlbumData* mstFitAlbumData() const { return _mstData; }
    bool ContainsFitAlbum(const std::string& fitAlbumId) const;
    // The record; empty before initialisation.
    const TrnUserFitAlbumData& userFitAlbumData() const { return _userFitAlbumData; }

    // Queue the id when the flag changes (a missing entry is created).
    void SetFitted(const std::string& fitAlbumId, bool flag);
    void SetViewed(const std::string& fitAlbumId, bool flag);
    bool IsFitted(const std::string& fitAlbumId);
    bool IsViewed(const std::string& fitAlbumId);

    // Writes every queued entry once and reports on onCompleteUpdatteFitAlbumData
    // before it returns; nothing queued reports Success at once. A failed write
    // keeps the queue, so the next RunTransaction writes those entries again.
    void RunTransaction();
    engine::rx::Observable<DBResult> onCompleteUpdatteFitAlbumData() const {
        return _onCompleteUpdateFitAlbumData.AsObservable();
    }
    // The ids changed since the last successful save (an id may repeat).
    const std::vector<std::string>& pendingIds() const { return _updateFitAlbumIds; }

    void Dispose();

private:
    void TryFinishInitialize();
    void OnSaved(const DBResult& result);

    IMstFitAlbumDataBase* _mstFitAlbumDataBase = nullptr;
    ITrnUserFitAlbumDataBase* _userFitAlbumDataBase = nullptr;
    const MstFitAlbumData* _mstData = nullptr;
    TrnUserFitAlbumData _userFitAlbumData;
    std::vector<engine::rx::Subscription> _disposeres;
    bool _initialized = false;
    QueryCompletion<DBResult> _onInitialized;
    QueryCompletion<DBResult> _onCompleteUpdateFitAlbumData;
    bool _isBusyTransaction = false;
    std::vector<std::string> _updateFitAlbumIds;

    // The two load reports of Initialize, taken only while it runs.
    bool _loading = false;
    std::optional<DBTaskResult<const MstFitAlbumData*>> _mstReport;
    std::optional<ITrnUserFitAlbumDataBase::GetResult> _userReport;
};
