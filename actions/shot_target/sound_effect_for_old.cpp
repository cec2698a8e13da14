/*
 * Holds the sound names of a shot target and the handle of a looping sound, and asks the shared
 * sound and stage managers for the rest. Both managers are tested for being alive first, so the
 * calls also work in a scene without them.
 */
#include "actions/shot_target/sound_effect_for_old.h"

#include "engine/core/object.h"
#include "engine/core/serialization.h"
#include "foundation/sound/sound_resource_manager.h"
#include "foundation/sound/symbol_sound.h"
#include "stage/manager/stage_manager.h"

void SoundEffectForOld::Serialize(engine::Archive& ar) {
    ar("_soundBank", _soundBank);
    ar("_fitSuccessSE", _fitSuccessSE);
}

void SoundEffectForOld::LoadSoundBank() const {
    if (Symbol::Sound::IsNone(_soundBank) || _soundBank.empty()) return;
    if (SoundResourceManager::IsAlive()) SoundResourceManager::Instance()->LoadSoundBankAsync(_soundBank);
}

void SoundEffectForOld::PlayFitSuccessSE(const engine::Transform&) const {}

// The handle is cleared after the stop, so a repeated call ends at the null test. A sound that has
// already ended by itself is left in the handle.
void SoundEffectForOld::StopLoopSE() {
    if (Symbol::Sound::IsNone(_fitSuccessSE) || _loopSEObject.isNull()) return;
    if (!_loopSEObject.isPlaying()) return;
    _loopSEObject.Stop();
    _loopSEObject = engine::SoundHandle{};
}

bool SoundEffectForOld::IsOutScreen(const engine::Transform& owner) {
    if (!StageManager::IsAlive()) return true;
    const StageManager* stage = StageManager::Instance();
    const float x = owner.position().x;
    // Being past either limit is enough to count as outside.
    return !stage->IsInsideOfLeftRange(x) || !stage->IsInsideOfRightRange(x);
}

std::vector<std::string> SoundEffectForOld::soundBankList() {
    std::vector<std::string> out;
    for (const auto& [name, path] : Symbol::Sound::bankPathTable()) out.push_back(name);
    return out;
}
