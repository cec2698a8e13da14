#include "player/presentation/pom_controller_common_res_loader.h"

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

void PomControllerCommonResLoader::Poll() const {
    if (!_loading || !_onaraRequest->isDone() || !_onaraExpRequest->isDone()) return;
    _onaraEffectPrefab = _onaraRequest->asset();
    _onaraExpEffectPrefab = _onaraExpRequest->asset();
    _loading = false;
    _onaraRequest.reset();
    _onaraExpRequest.reset();
    _onLoaded.OnNext();
}
