// A trigger zone that shifts and zooms the stage camera: the first body to enter
// raises the hub's hint-area entry, the first to leave raises its exit. It acts
// once per placement of its loop part.
#pragma once

#include "engine/core/object.h"
#include "engine/physics/physics_callbacks_2d.h"
#include "stage/event/game_camera_hint_area_param.h"
#include "stage/field/i_relocatable.h"

namespace engine {
class Archive;
}

class GameEventDispatcher;

class GameCameraHintArea : public engine::Component, public engine::IPhysicsCallbacks2D, public IRelocatable {
public:
    using Param = GameCameraHintAreaParam;

    void Serialize(engine::Archive& ar);
    void OnTriggerEnter2D(engine::Collider2D& other) override;
    void OnTriggerExit2D(engine::Collider2D& other) override;
    // Armed again for the next pass over its part.
    void Relocate() override;

    const Param& param() const { return _param; }
    bool enable() const { return _enable; }
    // The hub to report to; by default the stage manager's.
    void SetGameEvent(GameEventDispatcher* hub) { _gameEvent = hub; }

private:
    GameEventDispatcher* hub() const;

    Param _param;
    bool _enable = true;
    GameEventDispatcher* _gameEvent = nullptr;
};
