/*
 * Keeps non-owning pointers to the pending loaders, drops the finished ones and remembers
 * failures.
 */
#include "stage/resource/stage_resource_manager.h"

#include <algorithm>

#include "engine/core/log.h"

void StageResourceManager::Register(IStageResourceLoader* loader) {
    if (loader == nullptr) {
        engine::Log::Dev("StageResourceManager::Register: no loader given");
        return;
    }
    _loaders.push_back(loader);
}

void StageResourceManager::RemoveFinishedLoaders() {
    std::erase_if(_loaders, [this](const IStageResourceLoader* l) {
        if (l->loading()) return false;
        // Noted before the loader is dropped, because afterwards it can no longer be asked.
        if (l->failed()) _anyFailed = true;
        return true;
    });
}

bool StageResourceManager::failed() const {
    // Asking the pending loaders too shows a failure before the next removal pass.
    return _anyFailed || std::any_of(_loaders.begin(), _loaders.end(), [](const IStageResourceLoader* l) { return l->failed(); });
}
