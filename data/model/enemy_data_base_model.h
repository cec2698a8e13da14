// EnemyDataBaseModel: the enemy master table for the run; enemies read their
// parameters from it and the result screen counts defeated enemies' experience.
#pragma once

#include "data/db_task_result.h"
#include "data/master/master_data_sources.h"
#include "data/query_completion.h"
#include "engine/rx/subscription.h"

class EnemyDataBaseModel {
public:
    // The source is not owned and must outlive Initialize.
    explicit EnemyDataBaseModel(IMstEnemyDataBase* enemyDataBase) : _enemyDataBase(enemyDataBase) {}

    // Loads the table and reports the source's result before it returns.
    void Initialize();
    engine::rx::Observable<DBResult> onInitialized() const { return _onInitialized.AsObservable(); }
    bool initialized() const { return _initialized; }
    // Null when the table did not load.
    const MstEnemyData* enemyData() const { return _enemyData; }

private:
    engine::rx::Subscription _onCompleteLoadDataDisposer;
    IMstEnemyDataBase* _enemyDataBase = nullptr;
    const MstEnemyData* _enemyData = nullptr;
    QueryCompletion<DBResult> _onInitialized;
    bool _initialized = false;
};
