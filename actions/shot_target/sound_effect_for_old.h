// SoundEffectForOld: the sound settings every shot target carries (a bank it
// needs and a fit sound id; "None" means none). The hand-written targets use it.
#pragma once

#include <string>
#include <vector>

#include "engine/audio/sound_handle.h"

namespace engine {
class Archive;
class Transform;
}  // namespace engine

class SoundEffectForOld {
public:
    static constexpr const char* NONE = "None";

    // Asks the sound-bank registry for `_soundBank` unless it is "None"; not waited for.
    void LoadSoundBank() const;
    // Plays nothing.
    void PlayFitSuccessSE(const engine::Transform& owner) const;
    // Stops and drops the held looping sound when a fit sound is set and it still plays.
    void StopLoopSE();
    // Outside the stage's active range around the player (or no player at all).
    static bool IsOutScreen(const engine::Transform& owner);
    // The bank names that `_soundBank` may take.
    static std::vector<std::string> soundBankList();

    const std::string& soundBank() const { return _soundBank; }
    const std::string& fitSuccessSE() const { return _fitSuccessSE; }
    void SetLoopSEObject(engine::SoundHandle h) { _loopSEObject = h; }
    bool holdsLoopSE() const { return !_loopSEObject.isNull(); }

    void Serialize(engine::Archive& ar);

    std::string _soundBank = NONE;
    std::string _fitSuccessSE = NONE;

private:
    engine::SoundHandle _loopSEObject;
};
