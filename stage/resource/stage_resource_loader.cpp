/*
 * Starts the stage's asset loads on construction and checks them whenever loading or failed is
 * asked. Poll changes nothing until all requests are done; then it takes the assets together,
 * notes the first missing path and ends the wait for good.
 */
#include "stage/resource/stage_resource_loader.h"

#include "engine/core/log.h"
#include "foundation/sound/sound_resource_manager.h"
#include "stage/manager/stage_manager.h"

StageResourceLoader::StageResourceLoader(StageManager* owner) {
    for (std::size_t i = 0; i < _templateRequests.size(); ++i) {
        // Slot i belongs to PATHS[i] for 0 to 4, and the prefab getters rely on that order; entry
        // 5 is the parameter object.
        _templateRequests[i] = engine::Resources::LoadAsync<engine::ObjectTemplate>(PATHS[i]);
    }
    _paramRequest = engine::Resources::LoadAsync<StageManagerParamObj>(PATHS[5]);
    if (engine::World::Current() != nullptr) {
        // Requested for the result screen; the stage does not wait for it.
        (void)SoundResourceManager::Instance()->LoadSoundBankAsync(RESULT_SOUND_BANK);
    }
    if (owner != nullptr) owner->RegisterResourceLoader(this);
    Poll();
}

bool StageResourceLoader::loading() const {
    Poll();
    return _loading;
}

bool StageResourceLoader::failed() const {
    Poll();
    return _failed;
}

void StageResourceLoader::Poll() const {
    // After the first complete pass the results are fixed and later polls cost nothing.
    if (!_loading) return;
    for (const auto& r : _templateRequests) {
        if (!r->isDone()) return;
    }
    if (!_paramRequest->isDone()) return;
    // Every load has arrived: take them in request order and check each.
    for (std::size_t i = 0; i < _templateRequests.size(); ++i) {
        _templates[i] = _templateRequests[i]->asset();
        if (_templates[i] == nullptr && _missingPath.empty()) _missingPath = PATHS[i];
    }
    _stageManagerParam = _paramRequest->asset();
    if (_stageManagerParam == nullptr && _missingPath.empty()) _missingPath = PATHS[5];
    if (!_missingPath.empty()) {
        engine::Log::Dev("StageResourceLoader: no asset at '" + _missingPath + "'");
        // A missing asset ends the wait as well, so callers need failed() to tell the two endings
        // apart.
        _failed = true;
    }
    _loading = false;
}
