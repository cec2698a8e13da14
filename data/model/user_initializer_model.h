// UserInitializerModel: the first-run set-up. When the player status file is
// missing it writes the first-run item and status records of the master data
// and reports one result.
//
// A status file can be lost while the item file survives; the set-up then
// keeps the player's items: it writes only the first-run items the readable
// item file lacks (an amount there is never lowered), and the new status file
// gives every button owned in that file a level-1 growth record. An unreadable
// item file is replaced by the first-run items (the save storage moves the
// bad file aside, kept, before the write).
#pragma once

#include <optional>

#include "data/db_task_result.h"
#include "data/master/master_data_sources.h"
#include "data/query_completion.h"
#include "data/store/trn_user_item_data_save.h"
#include "data/store/trn_user_player_status_data_save.h"
#include "engine/rx/subscription.h"

class UserInitializerModel {
public:
    // None is owned; all must outlive CreateNewData.
    UserInitializerModel(IMstUserInitialDataBase* initialDataBase, IUserItemDataBase* userItemDataBase,
                         ITrnUserPlayerStatusDataBase* userPlayerStatusDataBase);

    // Writes the item file, then the status file; reports on onCreateNewData
    // before it returns: the first Failure of the two writes (items first),
    // else Success. A master-data Failure writes nothing.
    void CreateNewData();
    engine::rx::Observable<DBResult> onCreateNewData() const { return _onCreateNewUserData.AsObservable(); }

    // The records a first run writes over an existing item record (none: no
    // readable item file): the first-run items it lacks, and the status.
    static TrnUserItemData ItemsToWrite(const MstUserInitialData& initial, const IReadOnlyTrnUserItemData* existing);
    static TrnUserPlayerStatusData StatusToWrite(const MstUserInitialData& initial,
                                                 const IReadOnlyTrnUserItemData* existing);

    void Dispose();

private:
    void OnMstData(const DBTaskResult<const MstUserInitialData*>& r);
    void TryFinishCreate();

    IMstUserInitialDataBase* _initialDataBase = nullptr;
    IUserItemDataBase* _userItemDataBase = nullptr;
    ITrnUserPlayerStatusDataBase* _userPlayerStatusDataBase = nullptr;
    QueryCompletion<DBResult> _onCreateNewUserData;
    engine::rx::Subscription _onGetMstDataDisposer;
    engine::rx::Subscription _onCreateDataDisposer;
    engine::rx::Subscription _onCreateStatusDisposer;

    // Reports of the running CreateNewData, taken only while it waits.
    bool _creating = false;
    std::optional<DBResult> _itemReport;
    std::optional<DBResult> _statusReport;
};
