// A reference to one playing sound. Voices are recycled when a sound ends; the
// handle keeps the voice's unique serial, so once its sound has ended (or its
// audio system is gone) the handle reports not playing and its operations do nothing.
#pragma once

#include <cstdint>
#include <optional>

#include "engine/math/vector.h"

namespace engine {

class AudioSystem;

class SoundHandle {
public:
    SoundHandle() = default;

    // Stop with the item's default fade, or with the given one (<= 0: at once).
    // A stopping sound still counts as alive and playing until its fade is over.
    bool Stop() const;
    bool Stop(float fadeSeconds) const;
    bool Pause() const;
    bool Resume() const;
    // Moves the sound to a world position; an attached sound stops following its target.
    bool SetPosition(Vector3 position) const;

    bool isAlive() const;    // the sound exists (playing, paused, delayed or fading out)
    bool isPlaying() const;  // alive and not paused
    bool isPaused() const;
    std::optional<Vector3> position() const;  // none for flat sounds and dead handles

    std::uint32_t voiceId() const { return _serial; }  // the "h=" of audio logs; 0 if none
    bool isNull() const { return _serial == 0; }
    explicit operator bool() const { return isAlive(); }
    void Reset() { *this = SoundHandle{}; }
    bool operator==(const SoundHandle&) const = default;

private:
    friend class AudioSystem;
    SoundHandle(std::uint32_t system, std::uint32_t slot, std::uint32_t serial)
        : _system(system), _slot(slot), _serial(serial) {}
    AudioSystem* Resolve() const;

    std::uint32_t _system = 0;
    std::uint32_t _slot = 0;
    std::uint32_t _serial = 0;
};

}  // namespace engine
