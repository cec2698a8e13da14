// The data root as the save backend starts it: built with the user id, started
// once with HandleInitial, and reporting one DBResult inside that call.
#pragma once

#include "common/db_result.h"
#include "engine/rx/observable.h"

class IBackendDataRoot {
public:
    virtual ~IBackendDataRoot() = default;
    virtual engine::rx::Observable<DBResult> onInitialized() const = 0;
    virtual void HandleInitial() = 0;
    virtual void Dispose() = 0;
};
