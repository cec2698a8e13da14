#pragma once

#include "engine/camera/camera.h"
#include "engine/core/object.h"

namespace engine {
class Archive;
}

// Keeps the audio listener on the camera's axis at world depth _posZ; sounds are
// heard from there.
class GameCameraAudioListenerLocator : public engine::Component {
public:
    void Serialize(engine::Archive& ar);
    void LateUpdate() override;

    float _posZ = 0.0f;
};
