/*
 * Reads a sound bank from its manifest, registers it with the world's audio in OnCreate and
 * removes it in OnDestroy. `_registered` keeps the result, so the removal runs only after a
 * registration that succeeded.
 */
#include "foundation/sound/nu_audio_controller.h"

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "foundation/sound/sound_player.h"
#include "foundation/sound/sound_resource_manager.h"
#include "foundation/sound/world_audio.h"

bool ReadValue(engine::SerializationContext&, const engine::Json& j, SoundBankManifest& v, std::string& error) {
    std::string why;
    auto data = engine::SoundBankData::FromJson(j, &why);
    // A bad manifest leaves `v` as it was and passes the reason back in `error`.
    if (!data) {
        error = "bad sound-bank manifest: " + why;
        return false;
    }
    v.data = std::move(data);
    // WriteValue returns this JSON as it was read, so nothing has to be rebuilt from the parsed
    // data.
    v.source = j;
    return true;
}

void WriteValue(engine::SerializationContext&, engine::Json& j, const SoundBankManifest& v) { j = v.source; }

void NuAudioController::Serialize(engine::Archive& ar) {
    ar("_dontDestroyOnLoad", _dontDestroyOnLoad);
    ar("_bank", _bank);
}

void NuAudioController::OnCreate() {
    if (_dontDestroyOnLoad) world().MarkPersistent(&gameObject());
    if (!_bank.data) {
        engine::Log::Dev("NuAudioController '" + gameObject().name() + "': no sound-bank data");
        return;
    }
    _registered = WorldAudio::Of(world()).RegisterBank(_bank.data->name(), &*_bank.data);
}

void NuAudioController::OnDestroy() {
    if (_registered) {
        // Teardown: the audio system may already be gone with its world's services.
        if (engine::AudioSystem* audio = WorldAudio::Find(world())) audio->UnregisterBank(_bank.data->name());
        _registered = false;
    }
    // IsAlive() is asked first because Instance() alone could create a new registry during
    // teardown.
    if (SingletonAsComponent<SoundResourceManager>::IsAlive()) SoundResourceManager::Instance()->Internal_Unregister(*this);
}

int NuAudioController::LoadAllClips() const {
    int clips = 0;
    if (const engine::SoundBankData* data = bank()) {
        if (_registered) WorldAudio::Of(world()).LoadBankClips(data->name());
        for (const auto& category : data->categories()) {
            for (const auto& item : category.items) {
                // Sub-items without a clip add 0, and a clip used by two sub-items counts twice.
                // An unregistered bank is counted too, but its clips are not loaded.
                for (const auto& sub : item.subItems) clips += sub.clip ? 1 : 0;
            }
        }
    }
    return clips;
}

bool NuAudioController::IsPlayingMusic(std::string_view symbol) { return SoundPlayer::IsPlayingMusic(symbol); }
