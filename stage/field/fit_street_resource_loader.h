// Loads the endless run's speed table before play; a stage resource loader.
#pragma once

#include <memory>

#include "engine/assets/resources.h"
#include "engine/core/object.h"
#include "stage/field/fit_street_speed_param.h"
#include "stage/resource/i_stage_resource_loader.h"

namespace engine {
class Archive;
}

class FitStreetResourceLoader : public engine::Component, public IStageResourceLoader {
public:
    bool loading() const override { return _loading; }
    bool failed() const override { return _failed; }
    // Null until loaded.
    const FitStreetSpeedParam* speedParam() const { return _speedParam; }
    // Hands over an already loaded table (ends the wait).
    void SetSpeedParam(const FitStreetSpeedParam* param);

    void OnCreate() override;
    void Update() override;
    void Serialize(engine::Archive&) {}

private:
    bool _loading = true;
    bool _failed = false;
    const FitStreetSpeedParam* _speedParam = nullptr;
    std::unique_ptr<engine::ResourceRequest<FitStreetSpeedParam>> _request;
};
