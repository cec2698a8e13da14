// A view that is the root of an additive UI scene.
#pragma once

#include <any>

#include "engine/rx/observable.h"
#include "engine/rx/unit.h"

class CameraAsUICamera;

class ISimpleAdditiveUISceneState {
public:
    virtual ~ISimpleAdditiveUISceneState() = default;
    // entryInfo: any record the screen's data model builds, or empty.
    virtual void Entry(const std::any& entryInfo) = 0;
    virtual void Exit() = 0;
    virtual void SetCamera(const CameraAsUICamera* camera) = 0;
    virtual engine::rx::Observable<engine::rx::Unit> onEntryComplete() const = 0;
    virtual engine::rx::Observable<engine::rx::Unit> onExitComplete() const = 0;
};
