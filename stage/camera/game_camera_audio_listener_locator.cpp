/*
 * Places its object on the parent camera's forward axis each frame, at a fixed world depth, and
 * passes that position to the audio system.
 */
#include "stage/camera/game_camera_audio_listener_locator.h"

#include <cmath>

#include "engine/core/serialization.h"
#include "foundation/sound/world_audio.h"

void GameCameraAudioListenerLocator::Serialize(engine::Archive& ar) { ar("_posZ", _posZ); }

void GameCameraAudioListenerLocator::LateUpdate() {
    engine::Transform* parent = transform().parent();
    const float parentZ = parent != nullptr ? parent->position().z : 0.0f;
    const engine::Quaternion rot = parent != nullptr ? parent->rotation() : engine::Quaternion::identity();
    const float forwardZ = (rot * engine::Vector3::forward()).z;
    if (std::fabs(forwardZ) < 1e-6f) return;  // looking sideways: no point on the axis at that depth
    // Local z is scaled by the axis's z share: with _posZ 0, an unscaled parent at z -10 and
    // forwardZ 0.5, it is 20.
    transform().SetLocalPosition(engine::Vector3{0.0f, 0.0f, (_posZ - parentZ) / forwardZ});
    if (engine::AudioSystem* audio = WorldAudio::Find(world())) audio->SetListenerPosition(transform().position());
}
