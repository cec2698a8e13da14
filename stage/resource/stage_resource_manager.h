// The stage's pending resource loaders, in registration order.
#pragma once

#include <vector>

#include "stage/resource/i_stage_resource_loader.h"

class StageResourceManager {
public:
    // Appends a loader; it must stay alive until it stops loading or the manager goes.
    void Register(IStageResourceLoader* loader);
    // Removes, in one pass, every loader that no longer loads (kept order otherwise).
    void RemoveFinishedLoaders();
    // True while a registered loader is still pending.
    bool loading() const { return !_loaders.empty(); }
    // True when a loader, pending or already removed, reported a failed load.
    bool failed() const;
    int pendingCount() const { return static_cast<int>(_loaders.size()); }

private:
    std::vector<IStageResourceLoader*> _loaders;
    bool _anyFailed = false;
};
