// Loops the far background: two copies of one strip laid end to end. The strip
// at the head of the queue (the leftmost) moves behind the other once it has left
// the view; a street warp moves both.
#pragma once

#include <array>
#include <deque>

#include "engine/camera/camera.h"
#include "engine/core/object.h"
#include "stage/field/bg_far_loop_parts.h"

namespace engine {
class Archive;
}

class GameEventDispatcher;

class BGFarLoopManager : public engine::Component {
public:
    static constexpr int _PartsCount = 2;

    void Serialize(engine::Archive& ar);
    void Start() override;
    void Update() override;

    // Both strips move by moveDeltaX.
    void OnWarp(float moveDeltaX);

    // The strips, the scene's first; empty before Start.
    const std::array<engine::Ref<BGFarLoopParts>, _PartsCount>& partsList() const { return _partsList; }
    // The strip at the head of the queue (the leftmost).
    BGFarLoopParts* head() const { return _partsQueue.empty() ? nullptr : _partsQueue.front().Get(); }

private:
    // The stage hub exists from the stage manager's first frame; bind once it does.
    void BindWarp();
    engine::Camera* camera() const;

    engine::Ref<BGFarLoopParts> _parts;
    engine::Ref<engine::Camera> _camera;
    std::array<engine::Ref<BGFarLoopParts>, _PartsCount> _partsList;
    std::deque<engine::Ref<BGFarLoopParts>> _partsQueue;
    bool _bound = false;
};
