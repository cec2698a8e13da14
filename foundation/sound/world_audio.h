// The audio system of one World: made on first use, advanced once per frame (in
// the Animators phase, by unscaled time) and gone with the world. Its development
// log goes to Log::Dev.
#pragma once

#include "engine/audio/audio_system.h"
#include "engine/core/world.h"

class WorldAudio : public engine::IWorldService {
public:
    explicit WorldAudio(engine::World& world);
    ~WorldAudio() override;

    // The world's audio system, made on first use.
    static engine::AudioSystem& Of(engine::World& world);
    // The world's audio system, or null when none was made.
    static engine::AudioSystem* Find(const engine::World& world);
    // The audio system of World::Current(), or null when no world runs.
    static engine::AudioSystem* Current();

    engine::AudioSystem& audio() { return _audio; }

private:
    engine::World& _world;
    engine::AudioSystem _audio;
    int _hook = 0;
};
