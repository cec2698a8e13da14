/*
 * Connects the sound code to the engine: component types under the names that templates and scenes
 * use, a scene event action, and a start-up hook. Both functions only register; the registry
 * object itself is created later, when the start-up phase runs its hooks.
 */
#include "foundation/sound/sound_registration.h"

#include "engine/core/component_registry.h"
#include "engine/core/scene_event.h"
#include "engine/core/startup_hooks.h"
#include "foundation/sound/nu_audio_controller.h"
#include "foundation/sound/sound_play_controller.h"
#include "foundation/sound/sound_player.h"
#include "foundation/sound/sound_resource_manager.h"

void RegisterSoundComponents(engine::ComponentRegistry& registry) {
    registry.Register<NuAudioController>("NuAudioController");
    registry.Register<SoundPlayController>("SoundPlayController");
    registry.Register<SoundResourceManager>("SoundResourceManager");
    // A scene event's call that plays the sound id `_arg` at the target.
    engine::SceneEvent::RegisterAction("PlaySound", [](engine::GameObject& target, const engine::SceneEvent::Call& call) {
        // The position is read when the event fires, so the sound stays at that point even if the
        // target moves on.
        SoundPlayer::PlayAt(call._arg, target.transform().position());
    });
}

void RegisterSoundStartupHooks() {
    engine::RegisterStartupHook(engine::StartupPhase::BeforeFirstScene, &SoundResourceManager::OnGameStart,
                                "SoundResourceManager.OnGameStart");
}
