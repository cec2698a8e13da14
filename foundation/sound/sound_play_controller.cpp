/*
 * Plays the entries of a serialized sound list by index and keeps handles for the list when some
 * entry loops. Start makes those handles, so stopping a loop needs Start to have run first.
 * PlaySound picks a source object, then plays flat, attached or at a fixed point; for a looping
 * entry it stores the returned handle, which StopSound later stops and clears.
 */
#include "foundation/sound/sound_play_controller.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/serialization.h"
#include "foundation/sound/sound_player.h"

void SoundPlayController::Info::Serialize(engine::Archive& ar) {
    ar("soundSymbol", soundSymbol);
    ar("loop", loop);
    ar("followTransform", followTransform);
    ar("overrideTransformInfo", overrideTransformInfo);
    ar("audioSourceTransform", audioSourceTransform);
}

void SoundPlayController::Serialize(engine::Archive& ar) {
    ar("_defaultAudioSourceTransform", _defaultAudioSourceTransform);
    ar("_infos", _infos);
}

void SoundPlayController::SetDefaultAudioSourceTransform(engine::Transform* t) {
    // The object is kept rather than the transform, so SourceOf can ask the reference again at
    // each play and get null once there is no object.
    _defaultAudioSourceTransform = engine::Ref<engine::GameObject>(t ? &t->gameObject() : nullptr);
}

void SoundPlayController::Start() {
    bool anyLoop = std::any_of(_infos.begin(), _infos.end(), [](const Info& i) { return i.loop; });
    // Sized to the whole list and not to the number of loops, so one idx serves both vectors. With
    // entries loop, plain, loop there are three handles and the one at index 1 stays unused.
    if (anyLoop) _loopSEWork.emplace(_infos.size());
}

engine::Transform* SoundPlayController::SourceOf(const Info& info) const {
    // An entry that overrides the source but names no object gives null; it does not fall back to
    // the default source, and PlaySound then plays it flat.
    engine::GameObject* o = info.overrideTransformInfo ? info.audioSourceTransform.Get() : _defaultAudioSourceTransform.Get();
    return o ? &o->transform() : nullptr;
}

void SoundPlayController::PlaySound(int idx) {
    if (idx < 0 || idx >= static_cast<int>(_infos.size())) {
        engine::Log::Dev("SoundPlayController '" + name() + "': no sound at index " + std::to_string(idx));
        return;
    }
    const Info& info = _infos[static_cast<std::size_t>(idx)];
    const bool loopSlot = info.loop && _loopSEWork;
    // Only a live handle blocks the call: a loop that has ended or was stopped may start again.
    if (loopSlot && (*_loopSEWork)[static_cast<std::size_t>(idx)].isAlive()) return;
    engine::Transform* source = SourceOf(info);
    engine::SoundHandle played;
    if (source == nullptr) {
        played = SoundPlayer::Play(info.soundSymbol);
    } else if (info.followTransform) {
        played = SoundPlayer::Play(info.soundSymbol, *source);
    } else {
        played = SoundPlayer::PlayAt(info.soundSymbol, source->position());
    }
    if (loopSlot) (*_loopSEWork)[static_cast<std::size_t>(idx)] = played;
}

void SoundPlayController::StopSound(int idx) {
    if (!_loopSEWork || idx < 0 || idx >= static_cast<int>(_loopSEWork->size())) return;
    engine::SoundHandle& h = (*_loopSEWork)[static_cast<std::size_t>(idx)];
    if (h.isAlive()) {
        h.Stop();
        h.Reset();
    }
}
