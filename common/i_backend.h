// The save backend as the rest of the game sees it.
#pragma once

#include "common/i_auth.h"
#include "common/i_backend_data_root.h"
#include "common/backend_initialize_result.h"
#include "engine/rx/observable.h"

class IBackend {
public:
    virtual ~IBackend() = default;
    // One initialisation result; replayed to subscribers that come after it.
    virtual engine::rx::Observable<BackendInitializeResult> onInitialized() const = 0;
    // The data root; null until it is built and after the backend is disabled.
    virtual IBackendDataRoot* dbSys() const = 0;
    virtual IAuth* authSys() const = 0;
};
