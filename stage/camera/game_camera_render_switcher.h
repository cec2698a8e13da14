#pragma once

#include <cstdint>

#include "engine/camera/camera.h"
#include "engine/core/object.h"

namespace engine {
class Archive;
}

// From the first goal fit on, the back camera draws the scenery and the main camera
// only the goal layers (11, 13, 21) over it.
class GameCameraRenderSwitcher : public engine::Component {
public:
    static constexpr std::uint32_t kGoalFitCullingMask = 0x202800u;

    void Serialize(engine::Archive& ar);
    void Start() override;
    void Update() override;
    // What the first goal fit does.
    void SwitchToGoalFit();
    bool switched() const { return _switched; }

private:
    void Bind();

    engine::Ref<engine::Camera> _forBack;
    engine::Ref<engine::Camera> _main;
    bool _bound = false;
    bool _switched = false;
};
