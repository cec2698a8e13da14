/*
 * Turns a sound id into a call on the current world's audio system. Play, PlayAt and PlayMusic
 * share the same guard: without an audio system, or with an id that means no sound, they return a
 * default handle and touch nothing else. The attached form also fills a target object shared by
 * all its calls, hands it over with a position callback, and clears the callback afterwards.
 */
#include "foundation/sound/sound_player.h"

#include <optional>

#include "engine/core/handle.h"
#include "foundation/sound/symbol_sound.h"
#include "foundation/sound/world_audio.h"

namespace {

bool IsNoSound(std::string_view id) { return id.empty() || Symbol::Sound::IsNone(id); }

// One kept target, made with room for object names at start-up: the audio system
// copies it, so attached sounds build no name string.
engine::SoundTarget MakeTarget() {
    engine::SoundTarget target;
    // A name of up to 64 characters fits without growing the string; a longer one still works, at
    // the price of an allocation.
    target.name.reserve(64);
    return target;
}
engine::SoundTarget g_target = MakeTarget();

}  // namespace

engine::SoundHandle SoundPlayer::Play(std::string_view id) {
    engine::AudioSystem* audio = WorldAudio::Current();
    if (audio == nullptr || IsNoSound(id)) return {};
    return audio->Play(id);
}

engine::SoundHandle SoundPlayer::Play(std::string_view id, engine::Transform& parent) {
    engine::AudioSystem* audio = WorldAudio::Current();
    if (audio == nullptr || IsNoSound(id)) return {};
    engine::Ref<engine::GameObject> object(&parent.gameObject());
    engine::SoundTarget& target = g_target;
    target.name.assign(parent.gameObject().name());
    // The callback captures a reference and not the parent itself, since it can be asked for a
    // position after the object is gone. No position is its answer for an object that is missing
    // or about to be destroyed.
    target.position = [object]() -> std::optional<engine::Vector3> {
        engine::GameObject* o = object.Get();
        if (o == nullptr || o->destroyPending()) return std::nullopt;
        return o->transform().position();
    };
    const engine::SoundHandle handle = audio->PlayAttached(id, target);
    // The shared target lives as long as the program, so the callback and its object reference are
    // dropped here instead of staying until the next attached sound.
    target.position = nullptr;
    return handle;
}

engine::SoundHandle SoundPlayer::PlayAt(std::string_view id, engine::Vector3 position) {
    engine::AudioSystem* audio = WorldAudio::Current();
    if (audio == nullptr || IsNoSound(id)) return {};
    return audio->PlayAt(id, position);
}

engine::SoundHandle SoundPlayer::PlayMusic(std::string_view id) {
    engine::AudioSystem* audio = WorldAudio::Current();
    if (audio == nullptr || IsNoSound(id)) return {};
    return audio->PlayMusic(id);
}

bool SoundPlayer::StopMusic() {
    engine::AudioSystem* audio = WorldAudio::Current();
    return audio != nullptr && audio->StopMusic();
}

bool SoundPlayer::IsPlayingMusic(std::string_view id) {
    engine::AudioSystem* audio = WorldAudio::Current();
    return audio != nullptr && audio->IsPlayingMusic(id);
}
