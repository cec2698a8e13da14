/*
 * Ties an audio system to a world's service lookup and drives it from a phase hook that lives as
 * long as the service.
 */
#include "foundation/sound/world_audio.h"

#include "engine/core/log.h"

WorldAudio::WorldAudio(engine::World& world) : _world(world) {
    _audio.SetLogger([](const std::string& line) { engine::Log::Dev(line); });
    _hook = _world.AddPhaseHook(engine::FramePhase::Animators,
                                [this] { _audio.Update(_world.clock().unscaledDeltaTime()); });
}

// The hook's lambda captures this, so it must not outlive the object.
WorldAudio::~WorldAudio() { _world.RemovePhaseHook(_hook); }

engine::AudioSystem& WorldAudio::Of(engine::World& world) { return world.Service<WorldAudio>().audio(); }

engine::AudioSystem* WorldAudio::Find(const engine::World& world) {
    WorldAudio* w = world.FindService<WorldAudio>();
    return w ? &w->audio() : nullptr;
}

// Goes through Of, not Find, so asking can create the audio system.
engine::AudioSystem* WorldAudio::Current() {
    engine::World* world = engine::World::Current();
    return world ? &Of(*world) : nullptr;
}
