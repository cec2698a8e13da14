#pragma once

#include "engine/camera/camera.h"
#include "engine/core/object.h"

namespace engine {
class Archive;
}

// Copies the lens (field of view, near and far planes) from one camera to another.
class GameCameraParamSync : public engine::Component {
public:
    void Serialize(engine::Archive& ar);
    void LateUpdate() override;

private:
    engine::Ref<engine::Camera> _syncSrc;
    engine::Ref<engine::Camera> _syncDst;
};
