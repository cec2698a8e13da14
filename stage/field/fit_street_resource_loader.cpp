/*
 * Requests the speed table on creation and polls the request in Update until it is done, after
 * which loading() turns false.
 */
#include "stage/field/fit_street_resource_loader.h"

#include <string>

#include "engine/core/log.h"
#include "engine/core/serialization.h"
#include "stage/manager/stage_manager.h"

void FitStreetResourceLoader::OnCreate() {
    _loading = true;
    if (StageManager::IsAlive()) StageManager::Instance()->RegisterResourceLoader(this);
    _request = engine::Resources::LoadAsync<FitStreetSpeedParam>(FitStreetSpeedParam::kAssetPath);
}

void FitStreetResourceLoader::SetSpeedParam(const FitStreetSpeedParam* param) {
    // Dropping the request keeps Update from later replacing the table given here.
    _request.reset();
    _speedParam = param;
    _loading = false;
    _failed = param == nullptr;
}

void FitStreetResourceLoader::Update() {
    if (!_request || !_request->isDone()) return;
    _speedParam = _request->asset();
    if (_speedParam == nullptr) {
        _failed = true;
        engine::Log::Dev(std::string("FitStreetResourceLoader: cannot load ") + FitStreetSpeedParam::kAssetPath);
    }
    // Cleared after a failure too, so that waiting on loading() ends; failed() tells the two
    // outcomes apart.
    _loading = false;
    _request.reset();
}
