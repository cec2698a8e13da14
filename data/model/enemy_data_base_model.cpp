/*
 * Loads the enemy master table through a single query, keeps a pointer to the source's data and
 * publishes one result per Initialize; no source, or no answer within the query, counts as
 * Failure, though the model still becomes initialized.
 */
#include "data/model/enemy_data_base_model.h"

void EnemyDataBaseModel::Initialize() {
    if (!_enemyDataBase) {
        _initialized = true;
        _onInitialized.Publish(DBResult::Desc::Failure);
        return;
    }
    bool reported = false;
    _onCompleteLoadDataDisposer = _enemyDataBase->onCompleteQueryGetMstEnemyData().Subscribe(
        [this, &reported](const DBTaskResult<const MstEnemyData*>& r) {
            if (reported) return;
            reported = true;
            _enemyData = r.result.isSuccess() ? r.resultData : nullptr;
            _onCompleteLoadDataDisposer.Dispose();
            _initialized = true;
            _onInitialized.Publish(r.result);
        });
    _enemyDataBase->QueryGetMstEnemyData();
    // The handler holds a reference to the local reported, so the subscription must end before
    // this function returns.
    _onCompleteLoadDataDisposer.Dispose();
    if (!reported) {  // a source that did not answer within its query
        _initialized = true;
        _onInitialized.Publish(DBResult::Desc::Failure);
    }
}
