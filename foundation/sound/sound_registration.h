// Scene components of the sound banks, for templates and scenes, and the start-up
// hook that creates the sound-bank registry before the first scene.
#pragma once

namespace engine {
class ComponentRegistry;
}

void RegisterSoundComponents(engine::ComponentRegistry& registry);

// Registers SoundResourceManager::OnGameStart for StartupPhase::BeforeFirstScene.
void RegisterSoundStartupHooks();
