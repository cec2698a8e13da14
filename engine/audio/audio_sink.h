// Where voices go. The audio system reports every change of a voice as an
// AudioEvent; an output (the recording sink in tests, a device later) acts on them.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "engine/math/vector.h"

namespace engine {

enum class AudioOp {
    Play,       // a voice starts sounding (after its delay)
    Silent,     // a voice starts with no clip: it runs its course without sound
    Music,      // a music voice starts
    Stop,       // a stop was asked: the voice fades out over `fade` seconds
    StopMusic,  // the current music was asked to stop
    End,        // the voice is released (clip over, fade over, target lost, ...)
    Pause,
    Resume,
    Move,      // the voice's position changed (attached target moved, SetPosition)
    Missing,   // an id in no registered bank was asked for; nothing plays
    Listener,  // the listener moved
};

const char* AudioOpName(AudioOp op);

struct AudioEvent {
    double time = 0.0;  // unscaled seconds since the system started
    std::int64_t frame = 0;  // number of Update calls so far
    AudioOp op = AudioOp::Play;
    std::uint32_t voice = 0;  // unique per played sound; 0 for none
    std::string id;
    std::string bank;
    std::string category;
    std::string clip;
    std::optional<Vector3> position;  // none: flat (2D) sound
    std::string target;  // name of the attached target, if any
    float volume = 1.0f;
    float pitch = 1.0f;
    float fade = 0.0f;
    bool loop = false;
    std::string note;  // why a voice ended early, etc.
};

class SoundBankData;

class IAudioSink {
public:
    virtual ~IAudioSink() = default;
    virtual void OnAudioEvent(const AudioEvent& event) = 0;
    // A bank became ready: an output decodes its clips now, not on first play.
    // The data stays valid until OnUnloadClips for the same name.
    virtual void OnLoadClips(const std::string& /*bank*/, const SoundBankData& /*data*/) {}
    virtual void OnUnloadClips(const std::string& /*bank*/) {}
};

}  // namespace engine
