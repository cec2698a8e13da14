/*
 * Starts two asynchronous prefab loads and turns their completion into one notification. Nothing
 * here is pushed by the requests: loading() and failed() both call Poll, and the first poll that
 * finds both requests done stores the assets and signals _onLoaded. Someone therefore has to keep
 * asking, and failed() gives a final answer only once loading() is false.
 */
#include "player/presentation/pom_controller_common_res_loader.h"

#include <string>

#include "engine/core/log.h"
#include "stage/resource/stage_resource_manager.h"

PomControllerCommonResLoader::PomControllerCommonResLoader(StageResourceManager* resManager) {
    _onaraRequest = engine::Resources::LoadAsync<engine::ObjectTemplate>(ONARA_PATH);
    _onaraExpRequest = engine::Resources::LoadAsync<engine::ObjectTemplate>(ONARA_EXPLOSION_PATH);
    if (resManager != nullptr) resManager->Register(this);
}

bool PomControllerCommonResLoader::loading() const {
    Poll();
    return _loading;
}

bool PomControllerCommonResLoader::failed() const {
    Poll();
    return _failed;
}

void PomControllerCommonResLoader::Poll() const {
    if (!_loading || !_onaraRequest->isDone() || !_onaraExpRequest->isDone()) return;
    _onaraEffectPrefab = _onaraRequest->asset();
    _onaraExpEffectPrefab = _onaraExpRequest->asset();
    if (_onaraEffectPrefab == nullptr) {
        engine::Log::Dev(std::string("PomControllerCommonResLoader: no asset at '") + ONARA_PATH + "'");
    }
    if (_onaraExpEffectPrefab == nullptr) {
        engine::Log::Dev(std::string("PomControllerCommonResLoader: no asset at '") + ONARA_EXPLOSION_PATH + "'");
    }
    _failed = _onaraEffectPrefab == nullptr || _onaraExpEffectPrefab == nullptr;
    // Cleared before the requests are released and subscribers run, so a subscriber that calls
    // loading() returns early from Poll instead of touching an empty request.
    _loading = false;
    _onaraRequest.reset();
    _onaraExpRequest.reset();
    // Fires after a failed load too, so subscribers must check failed() or the prefabs.
    _onLoaded.OnNext();
}
