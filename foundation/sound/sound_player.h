// Playback by sound id on the current world's audio system: flat, attached to a
// transform (the sound follows it until its object is gone), at a world position,
// and music. "None" and the empty id are no sound: they play nothing and return a
// null handle.
#pragma once

#include <string_view>

#include "engine/audio/sound_handle.h"
#include "engine/core/object.h"
#include "engine/math/vector.h"

class SoundPlayer {
public:
    static engine::SoundHandle Play(std::string_view id);
    static engine::SoundHandle Play(std::string_view id, engine::Transform& parent);
    static engine::SoundHandle PlayAt(std::string_view id, engine::Vector3 position);
    // Volume 1, no delay, from the start.
    static engine::SoundHandle PlayMusic(std::string_view id);
    static bool StopMusic();
    static bool IsPlayingMusic(std::string_view id);
};
