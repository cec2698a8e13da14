/*
 * Turns audio events into SDL_mixer calls and mixes either to a device or into memory. While the
 * output is open, events, clip loads and clip releases go through Submit, which applies them at
 * once on a device and queues them offline. Offline, two threads take turns through the gate:
 * Advance gives the mixer thread leave to go on, OnPostMix there applies the queue and lets the
 * next step be mixed, then records it and parks again. A clip has to be loaded before a voice can
 * play it, and the channel number indexes both the owners and the fades.
 */
#include "engine/sdl/sdl_audio_output.h"

#include <algorithm>
#include <cmath>
#include <condition_variable>
#include <cstring>
#include <fstream>
#include <mutex>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/audio/sound_bank.h"
#include "engine/core/log.h"
#include "engine/draw/sdl_library.h"

namespace engine::sdl {
namespace {

const draw::SdlLibrary& sdl = draw::Sdl();

constexpr int kChannels = 2;
// 48000 / 300 is 160 frames with no remainder, so a 60 Hz game frame of 800 sample frames is
// exactly five steps.
constexpr int kOfflineStep = SdlAudioOutput::kRate / 300;  // sample frames per offline mix
constexpr int kDeviceChunk = 1024;
bool g_mixerInUse = false;

// Thousandths make pitches comparable as map keys: 1.0 and 1.0004 both give 1000 and share one set
// of samples.
int PitchKey(float pitch) { return static_cast<int>(std::lround(pitch * 1000.0f)); }

// With a top of 128, 0.5 gives 64 and 1.5 gives 128. A negative value must not get through, since
// Mix_Volume would then only report the volume.
int Level(float v, int top) { return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * static_cast<float>(top))); }

}  // namespace

// Offline hand-over between the game's thread and the mixer's: the mixer thread
// parks after each mix (holding the mixer) until the game asks for the next one.
struct SdlAudioOutput::Gate {
    std::mutex m;
    std::condition_variable cv;
    // Counts finished mixes; Advance compares it with an earlier reading to tell a new park from
    // the one already there.
    std::uint64_t parks = 0;
    int go = 0;
    // False during the first mix, which is made before any event is applied and is left out of the
    // result.
    bool recording = false;
    bool shutdown = false;
};

SdlAudioOutput::SdlAudioOutput(IAudioSink* next) : _next(next) {}

SdlAudioOutput::~SdlAudioOutput() { Close(); }

bool SdlAudioOutput::Open(std::string* error) { return Start(false, error); }

bool SdlAudioOutput::OpenOffline(std::string* error) { return Start(true, error); }

bool SdlAudioOutput::Start(bool offline, std::string* error) {
    if (_open) return _offline == offline;
    // Close copes with a half-finished start: the mixer is torn down only when _open is set, the
    // audio subsystem only when _startedAudio is.
    auto fail = [&](const std::string& why) {
        if (error) *error = why;
        Close();
        return false;
    };
    if (g_mixerInUse) return fail("another sound output is open");
    std::string missing;
    if (!draw::LoadSdlMixer(&missing)) return fail(missing);
    if (offline) {
        // A running SDL audio subsystem keeps its driver, so the hint below would have no effect
        // on it.
        if (sdl.SDL_WasInit(SDL_INIT_AUDIO) != 0) {
            const char* driver = sdl.SDL_GetCurrentAudioDriver();
            if (driver == nullptr || std::strcmp(driver, "disk") != 0)
                return fail(std::string("SDL audio already runs on the ") + (driver ? driver : "unknown") + " driver");
        }
        // The file driver writing nowhere, without pauses: it mixes only as fast as Advance asks.
        sdl.SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "disk", SDL_HINT_OVERRIDE);
        sdl.SDL_setenv("SDL_DISKAUDIOFILE", "/dev/null", 1);
        sdl.SDL_setenv("SDL_DISKAUDIODELAY", "0", 1);
    }
    // The file driver announces itself as a warning; offline that is the point.
    const SDL_LogPriority loudness = sdl.SDL_LogGetPriority(SDL_LOG_CATEGORY_AUDIO);
    if (offline) sdl.SDL_LogSetPriority(SDL_LOG_CATEGORY_AUDIO, SDL_NUM_LOG_PRIORITIES);
    const int started = sdl.SDL_InitSubSystem(SDL_INIT_AUDIO);
    if (offline) sdl.SDL_ResetHint(SDL_HINT_AUDIODRIVER);
    if (started != 0) {
        sdl.SDL_LogSetPriority(SDL_LOG_CATEGORY_AUDIO, loudness);
        return fail(sdl.SDL_GetError());
    }
    _startedAudio = true;
    if ((sdl.Mix_Init(MIX_INIT_OGG) & MIX_INIT_OGG) == 0) Log::Dev(std::string("audio: no Ogg Vorbis decoder: ") + sdl.SDL_GetError());
    const int opened =
        sdl.Mix_OpenAudioDevice(kRate, AUDIO_S16SYS, kChannels, offline ? kOfflineStep : kDeviceChunk, nullptr, 0);
    sdl.SDL_LogSetPriority(SDL_LOG_CATEGORY_AUDIO, loudness);
    if (opened != 0) return fail(sdl.SDL_GetError());
    g_mixerInUse = true;
    _open = true;
    _offline = offline;
    sdl.Mix_AllocateChannels(_channels);
    sdl.Mix_MasterVolume(Level(_masterVolume, MIX_MAX_VOLUME));
    _channelOwner.assign(static_cast<std::size_t>(_channels), 0);
    _fades.assign(static_cast<std::size_t>(_channels), Fade{});
    if (offline) {
        _gate = std::make_unique<Gate>();
        sdl.Mix_SetPostMix(&SdlAudioOutput::PostMix, this);
        std::unique_lock lock(_gate->m);
        // From the first park on the mixer thread stands still, which lets the game's thread fill
        // _pending without a lock.
        _gate->cv.wait(lock, [this] { return _gate->parks > 0; });
    }
    return true;
}

void SdlAudioOutput::Close() {
    if (_open) {
        if (_gate) {
            {
                // A parked callback holds the mixer, so it must be told to leave before the
                // SDL_mixer calls below, which would otherwise wait for it without end.
                std::lock_guard lock(_gate->m);
                _gate->shutdown = true;
            }
            _gate->cv.notify_all();
            sdl.Mix_SetPostMix(nullptr, nullptr);
        }
        sdl.Mix_HaltChannel(-1);
        sdl.Mix_HaltMusic();
        for (auto& [path, clip] : _clips) {
            if (clip.music != nullptr) sdl.Mix_FreeMusic(clip.music);
            // Chunks are freed before the map is cleared because resampled ones point into the
            // owned samples of their entry.
            for (auto& [key, d] : clip.pitched) sdl.Mix_FreeChunk(d->chunk);
        }
        _clips.clear();
        _bankClips.clear();
        _clipUsers.clear();
        _voices.clear();
        _pending.clear();
        sdl.Mix_CloseAudio();
        sdl.Mix_Quit();
        g_mixerInUse = false;
        _open = false;
    }
    // Only now, with the device closed and its thread gone, can no callback reach the gate.
    _gate.reset();
    if (_startedAudio) sdl.SDL_QuitSubSystem(SDL_INIT_AUDIO);
    _startedAudio = false;
}

bool SdlAudioOutput::LoadSettings(const std::string& path, std::string* error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        if (error) *error = path + ": cannot open";
        return false;
    }
    std::ostringstream text;
    text << in.rdbuf();
    const nlohmann::json j = nlohmann::json::parse(text.str(), nullptr, false);
    std::string why;
    SpatialSettings spatial = _spatial;
    int channels = _channels;
    float master = _masterVolume;
    if (j.is_discarded()) {
        why = "not valid JSON";
    } else if (spatial.Read(j, &why)) {
        if (j.contains("channels")) {
            const nlohmann::json& c = j["channels"];
            // Checked as long long before narrowing: 4294967297 would become 1 as an int and pass.
            if (!c.is_number_integer() || c.get<long long>() < 1 || c.get<long long>() > 256)
                why = "channels: expected a whole number from 1 to 256";
            else
                channels = c.get<int>();
        }
        if (why.empty() && j.contains("masterVolume")) {
            const nlohmann::json& m = j["masterVolume"];
            if (!m.is_number() || m.get<double>() < 0.0 || m.get<double>() > 1.0)
                why = "masterVolume: expected a number from 0 to 1";
            else
                master = m.get<float>();
        }
    }
    if (!why.empty()) {
        if (error) *error = path + ": " + why;
        return false;
    }
    _spatial = spatial;
    _channels = channels;
    _masterVolume = master;
    return true;
}

// ---- clips --------------------------------------------------------------------

SdlAudioOutput::Clip* SdlAudioOutput::LoadClip(const std::string& path, bool stream, float pitch) {
    Clip& clip = _clips[path];
    // An empty name marks an entry just created. A clip that failed keeps its name, so it is not
    // read again until it is released and loaded anew.
    if (clip.file.empty()) {
        clip.file = (!path.empty() && path[0] == '/') || _root.empty() ? path : _root + "/" + path;
        clip.stream = stream;
        if (stream) {
            clip.music = sdl.Mix_LoadMUS(clip.file.c_str());
            clip.failed = clip.music == nullptr;
        } else if (SDL_RWops* file = sdl.SDL_RWFromFile(clip.file.c_str(), "rb")) {
            if (Mix_Chunk* chunk = sdl.Mix_LoadWAV_RW(file, 1)) {
                auto d = std::make_unique<Decoded>();
                d->chunk = chunk;
                // The clip as decoded is the source for the other pitches, so Pitched relies on
                // this entry for a clip that did not fail.
                clip.pitched[PitchKey(1.0f)] = std::move(d);
            } else {
                clip.failed = true;
            }
        } else {
            clip.failed = true;
        }
        if (clip.failed) Log::Dev("audio: cannot read the clip " + clip.file + ": " + sdl.SDL_GetError());
    }
    if (!clip.failed && !clip.stream) Pitched(clip, pitch);
    return &clip;
}

const SdlAudioOutput::Decoded* SdlAudioOutput::Pitched(Clip& clip, float pitch) {
    // Written as a negation so that NaN is turned away too.
    if (clip.failed || clip.stream || !(pitch > 0.0f)) return nullptr;
    const int key = PitchKey(pitch);
    if (auto it = clip.pitched.find(key); it != clip.pitched.end()) return it->second.get();
    const Mix_Chunk* base = clip.pitched.at(PitchKey(1.0f))->chunk;
    const auto* in = reinterpret_cast<const std::int16_t*>(base->abuf);
    const std::size_t inFrames = base->alen / (kChannels * sizeof(std::int16_t));
    // Input frames moved per output frame, taken from the rounded key so that pitches sharing a
    // key share the same result. At pitch 2.0, five input frames give (5 - 1) / 2 + 1 = 3 output
    // frames, read at 0, 2 and 4.
    const double step = key / 1000.0;
    const std::size_t outFrames = inFrames == 0 ? 0 : static_cast<std::size_t>((inFrames - 1) / step) + 1;
    auto d = std::make_unique<Decoded>();
    d->owned.resize(outFrames * kChannels);
    for (std::size_t f = 0; f < outFrames; ++f) {
        const double at = f * step;
        const std::size_t i = static_cast<std::size_t>(at);
        const double t = at - static_cast<double>(i);
        // The last position may fall on the final input frame, which then serves as its own
        // neighbour. With a step of 1.5, output frame 1 lies at 1.5 and averages input frames 1
        // and 2.
        const std::size_t j = std::min(i + 1, inFrames - 1);
        for (int c = 0; c < kChannels; ++c) {
            const double v = in[i * kChannels + c] * (1.0 - t) + in[j * kChannels + c] * t;
            d->owned[f * kChannels + c] = static_cast<std::int16_t>(std::lround(v));
        }
    }
    // The chunk refers to these samples without copying them, so the vector must live as long as
    // the chunk and not grow.
    d->chunk = sdl.Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(d->owned.data()),
                                 static_cast<Uint32>(d->owned.size() * sizeof(std::int16_t)));
    return (clip.pitched[key] = std::move(d)).get();
}

void SdlAudioOutput::OnLoadClips(const std::string& bank, const SoundBankData& data) {
    if (!_open) return;
    // Loads are submitted per sub-item, since each may need another pitch, but a clip counts once
    // per bank, so one unload takes back exactly what the load added.
    std::vector<std::string>& paths = _bankClips[bank];
    for (const SoundCategory& category : data.categories()) {
        for (const SoundItem& item : category.items) {
            for (const SoundSubItem& sub : item.subItems) {
                if (!sub.clip) continue;
                Pending load;
                load.kind = Pending::Kind::Load;
                load.event.clip = sub.clip->path;
                load.stream = sub.clip->stream;
                load.pitch = item.pitch * sub.pitch;
                Submit(std::move(load));
                if (std::find(paths.begin(), paths.end(), sub.clip->path) == paths.end()) {
                    paths.push_back(sub.clip->path);
                    ++_clipUsers[sub.clip->path];
                }
            }
        }
    }
}

void SdlAudioOutput::OnUnloadClips(const std::string& bank) {
    auto it = _bankClips.find(bank);
    if (it == _bankClips.end()) return;
    std::vector<std::string> paths = std::move(it->second);
    _bankClips.erase(it);
    // After the bank's last events; a clip another bank still uses stays.
    for (std::string& path : paths) {
        // The count drops now while the release may wait in the queue. Release looks at the count
        // again, so a clip another bank asks for in the meantime stays loaded.
        --_clipUsers[path];
        Pending release;
        release.kind = Pending::Kind::Release;
        release.event.clip = std::move(path);
        Submit(std::move(release));
    }
}

void SdlAudioOutput::Release(const std::string& path) {
    auto users = _clipUsers.find(path);
    if (users != _clipUsers.end() && users->second > 0) return;
    if (users != _clipUsers.end()) _clipUsers.erase(users);
    auto it = _clips.find(path);
    if (it == _clips.end()) return;
    Clip& clip = it->second;
    if (clip.music != nullptr) {
        if (_musicClip == path) {
            sdl.Mix_HaltMusic();  // a playing (or fading) music cannot be freed
            _musicVoice = 0;
            _musicClip.clear();
        }
        sdl.Mix_FreeMusic(clip.music);
    }
    for (auto& [key, d] : clip.pitched) sdl.Mix_FreeChunk(d->chunk);  // stops the channels playing it
    _clips.erase(it);
}

std::vector<std::int16_t> SdlAudioOutput::ClipSamples(const std::string& path, float pitch) const {
    // Looks up samples already made at this pitch and makes none itself. The chunk's length is in
    // bytes, so it is halved to count samples over both channels.
    auto it = _clips.find(path);
    if (it == _clips.end()) return {};
    auto d = it->second.pitched.find(PitchKey(pitch));
    if (d == it->second.pitched.end()) return {};
    const Mix_Chunk* c = d->second->chunk;
    const auto* s = reinterpret_cast<const std::int16_t*>(c->abuf);
    return std::vector<std::int16_t>(s, s + c->alen / sizeof(std::int16_t));
}

bool SdlAudioOutput::HasMusic(const std::string& path) const {
    auto it = _clips.find(path);
    return it != _clips.end() && it->second.music != nullptr;
}

// ---- events -------------------------------------------------------------------

void SdlAudioOutput::OnAudioEvent(const AudioEvent& e) {
    if (_open) {
        Pending p;
        p.event = e;
        Submit(std::move(p));
    }
    if (_next != nullptr) _next->OnAudioEvent(e);
}

void SdlAudioOutput::Submit(Pending p) {
    // No lock is needed: between calls to Advance the mixer thread is parked and leaves the queue
    // alone.
    if (_offline) _pending.push_back(std::move(p));
    else Apply(p);
}

void SdlAudioOutput::Apply(const Pending& p) {
    switch (p.kind) {
        case Pending::Kind::Event: ApplyEvent(p.event); break;
        case Pending::Kind::Load: LoadClip(p.event.clip, p.stream, p.pitch); break;
        case Pending::Kind::Release: Release(p.event.clip); break;
    }
}

SdlAudioOutput::Voice* SdlAudioOutput::Find(std::uint32_t id) {
    // Zero stands for no voice in _channelOwner and _musicVoice, so it must match nothing.
    if (id == 0) return nullptr;
    auto it = std::find_if(_voices.begin(), _voices.end(), [id](const Voice& v) { return v.id == id; });
    return it == _voices.end() ? nullptr : &*it;
}

void SdlAudioOutput::Missing(const std::string& id, const std::string& why) {
    if (_reported.insert(id).second) Log::Dev("audio: '" + id + "' makes no sound: " + why);
}

int SdlAudioOutput::FreeChannel() {
    int pick = -1;
    // Mix_Playing also counts paused channels, so a paused sound does not lose its channel to this
    // search.
    for (int ch = 0; ch < _channels && pick < 0; ++ch)
        if (sdl.Mix_Playing(ch) == 0) pick = ch;
    if (pick < 0) {
        // Every channel sounds: the oldest effect gives way.
        const Voice* oldest = nullptr;
        for (const Voice& v : _voices)
            if (v.channel >= 0 && (oldest == nullptr || v.started < oldest->started)) oldest = &v;
        if (oldest == nullptr) return -1;
        pick = oldest->channel;
        sdl.Mix_HaltChannel(pick);
    }
    // A finished voice stays listed until its End. If voice 7 has run out on channel 3 and voice 9
    // takes it, voice 7 is detached here; otherwise its later Stop or Move would act on voice 9.
    if (Voice* before = Find(_channelOwner[static_cast<std::size_t>(pick)])) before->channel = -1;
    return pick;
}

void SdlAudioOutput::UpdateChannel(const Voice& v) {
    if (v.channel < 0) return;
    SpatialMix mix;
    if (v.position) mix = Spatialize(*v.position, _listener, _spatial);
    // A voice at volume 0.5 with a gain of 0.5 gives 0.25 * 128 = 32.
    sdl.Mix_Volume(v.channel, Level(v.volume * mix.gain, MIX_MAX_VOLUME));
    sdl.Mix_SetPanning(v.channel, static_cast<Uint8>(Level(mix.left(), 255)), static_cast<Uint8>(Level(mix.right(), 255)));
}

std::optional<SpatialMix> SdlAudioOutput::MixOf(std::uint32_t voice) const {
    auto it = std::find_if(_voices.begin(), _voices.end(), [voice](const Voice& v) { return v.id == voice; });
    if (it == _voices.end() || !it->position || it->channel < 0) return std::nullopt;
    SpatialMix mix = Spatialize(*it->position, _listener, _spatial);
    mix.gain *= it->volume;
    return mix;
}

void SdlAudioOutput::StartVoice(const AudioEvent& e, bool music) {
    auto it = _clips.find(e.clip);
    if (it == _clips.end()) return Missing(e.id, "its clip " + e.clip + " was not loaded with bank " + e.bank);
    Clip& clip = it->second;
    if (clip.failed) return Missing(e.id, "its clip " + clip.file + " could not be read");
    Voice v;
    v.id = e.voice;
    v.music = music;
    v.position = e.position;
    v.volume = e.volume;
    v.started = ++_playCount;
    if (clip.stream) {
        if (!music) return Missing(e.id, "its clip " + e.clip + " streams and plays only as music");
        // A music still fading out would hold up the next one: it ends at once.
        if (sdl.Mix_PlayingMusic() != 0 || sdl.Mix_PausedMusic() != 0) sdl.Mix_HaltMusic();
        sdl.Mix_VolumeMusic(Level(e.volume, MIX_MAX_VOLUME));
        if (sdl.Mix_PlayMusic(clip.music, e.loop ? -1 : 1) != 0) return Missing(e.id, sdl.SDL_GetError());
        // The previous music voice may still be listed. As it no longer matches _musicVoice, its
        // late Stop or End cannot cut off the new music.
        _musicVoice = e.voice;
        _musicClip = e.clip;
    } else {
        // Music from a clip not marked as stream also comes here and plays on a channel.
        const Decoded* d = Pitched(clip, e.pitch);
        const int ch = d != nullptr ? FreeChannel() : -1;
        if (ch < 0) return Missing(e.id, "no channel to play on");
        v.channel = ch;
        _channelOwner[static_cast<std::size_t>(ch)] = e.voice;
        UpdateChannel(v);  // volume and pan before it sounds
        // The last argument but one counts repeats, so 0 plays once, whereas Mix_PlayMusic above
        // counts plays and takes 1.
        if (sdl.Mix_PlayChannelTimed(ch, d->chunk, e.loop ? -1 : 0, -1) < 0) return Missing(e.id, sdl.SDL_GetError());
    }
    _voices.push_back(std::move(v));
}

void SdlAudioOutput::ApplyEvent(const AudioEvent& e) {
    switch (e.op) {
        case AudioOp::Play: StartVoice(e, false); break;
        case AudioOp::Music: StartVoice(e, true); break;
        case AudioOp::Stop:
        case AudioOp::StopMusic:
            // Stopping silences the voice but keeps it listed; End removes it.
            if (Voice* v = Find(e.voice)) {
                const int ms = static_cast<int>(std::lround(e.fade * 1000.0f));
                if (v->channel >= 0) {
                    if (ms > 0) FadeOut(v->channel, e.fade);
                    else sdl.Mix_HaltChannel(v->channel);
                } else if (v->music && _musicVoice == v->id) {
                    if (ms > 0) sdl.Mix_FadeOutMusic(ms);
                    else sdl.Mix_HaltMusic();
                }
            }
            break;
        case AudioOp::End: {
            auto it = std::find_if(_voices.begin(), _voices.end(), [&](const Voice& v) { return v.id == e.voice; });
            if (it == _voices.end()) break;
            if (it->channel >= 0) {
                sdl.Mix_HaltChannel(it->channel);
                _channelOwner[static_cast<std::size_t>(it->channel)] = 0;
            } else if (it->music && _musicVoice == it->id) {
                sdl.Mix_HaltMusic();
                _musicVoice = 0;
            }
            _voices.erase(it);
            break;
        }
        case AudioOp::Pause:
        case AudioOp::Resume:
            if (Voice* v = Find(e.voice)) {
                const bool pause = e.op == AudioOp::Pause;
                if (v->channel >= 0) {
                    if (pause) sdl.Mix_Pause(v->channel);
                    else sdl.Mix_Resume(v->channel);
                } else if (v->music && _musicVoice == v->id) {
                    if (pause) sdl.Mix_PauseMusic();
                    else sdl.Mix_ResumeMusic();
                }
            }
            break;
        case AudioOp::Move:
            if (Voice* v = Find(e.voice)) {
                // An event without a position makes the voice flat again.
                v->position = e.position;
                UpdateChannel(*v);
            }
            break;
        case AudioOp::Listener:
            if (e.position) _listener = *e.position;
            for (const Voice& v : _voices) UpdateChannel(v);
            break;
        case AudioOp::Silent:
        case AudioOp::Missing: break;
    }
}

void SdlAudioOutput::FadeOut(int channel, float seconds) {
    Fade& f = _fades[static_cast<std::size_t>(channel)];
    sdl.Mix_UnregisterEffect(channel, &SdlAudioOutput::FadeEffect);  // a fade already running starts over
    f.done = 0;
    // Half a second is 24000 frames. The minimum of 1 keeps the division in FadeEffect from having
    // a zero divisor.
    f.total = std::max(1L, std::lround(seconds * kRate));
    sdl.Mix_RegisterEffect(channel, &SdlAudioOutput::FadeEffect, nullptr, &f);
}

void SdlAudioOutput::FadeEffect(int, void* stream, int len, void* fade) {
    Fade& f = *static_cast<Fade*>(fade);
    auto* s = static_cast<std::int16_t*>(stream);
    const int frames = len / static_cast<int>(kChannels * sizeof(std::int16_t));
    for (int i = 0; i < frames; ++i, ++f.done) {
        // Of 24000 frames, frame 12000 is scaled by 0.5. Past the total the gain stays 0, so a
        // channel still running is silent until it is halted or its clip ends.
        const float g = f.done >= f.total ? 0.0f : 1.0f - static_cast<float>(f.done) / static_cast<float>(f.total);
        for (int c = 0; c < kChannels; ++c) s[i * kChannels + c] = static_cast<std::int16_t>(s[i * kChannels + c] * g);
    }
}

// ---- offline mixing -------------------------------------------------------------

void SdlAudioOutput::PostMix(void* self, std::uint8_t* stream, int len) {
    static_cast<SdlAudioOutput*>(self)->OnPostMix(stream, len);
}

void SdlAudioOutput::OnPostMix(std::uint8_t* stream, int len) {
    Gate& g = *_gate;
    std::unique_lock lock(g.m);
    if (g.shutdown) return;
    if (g.recording) {
        const auto* s = reinterpret_cast<const std::int16_t*>(stream);
        _mixed.insert(_mixed.end(), s, s + len / static_cast<int>(sizeof(std::int16_t)));
    }
    ++g.parks;
    g.cv.notify_all();
    // Waiting gives up the gate's mutex but not the mixer, as the callback has not returned.
    // Nothing more is mixed until go or shutdown.
    g.cv.wait(lock, [&g] { return g.go > 0 || g.shutdown; });
    if (g.shutdown) return;
    --g.go;
    g.recording = true;
    // The game's thread waits for the next park: the events are this thread's now.
    for (const Pending& p : _pending) Apply(p);
    // Later steps of the same Advance find the queue empty, so events take effect in its first
    // step.
    _pending.clear();
}

void SdlAudioOutput::Advance(double seconds) {
    if (!_offline || !_gate || seconds <= 0.0) return;
    // 0.004 s is 192 frames: one step of 160 is mixed and 32 stay owed. An advance too short for a
    // step leaves the events queued.
    _owed += seconds * kRate;
    // Half a frame of tolerance keeps rounding from dropping a step, as when 159.9999 is owed. The
    // small overdraft is carried on.
    while (_owed >= kOfflineStep - 0.5) {
        std::unique_lock lock(_gate->m);
        const std::uint64_t before = _gate->parks;
        _gate->go = 1;
        _gate->cv.notify_all();
        _gate->cv.wait(lock, [&] { return _gate->parks > before; });
        _owed -= kOfflineStep;
    }
}

bool SdlAudioOutput::WriteWav(const std::string& path, std::string* error) const {
    std::ofstream f(path, std::ios::binary);
    if (!f) {
        if (error) *error = path + ": cannot write";
        return false;
    }
    const std::uint32_t bytes = static_cast<std::uint32_t>(_mixed.size() * sizeof(std::int16_t));
    auto u32 = [&](std::uint32_t v) { f.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](std::uint16_t v) { f.write(reinterpret_cast<const char*>(&v), 2); };
    f.write("RIFF", 4);
    // The RIFF size leaves out its own first 8 bytes: 36 bytes of header follow them, then the
    // samples. One second gives 192000 bytes of data and a size of 192036.
    u32(36 + bytes);
    f.write("WAVEfmt ", 8);
    u32(16);
    u16(1);
    u16(kChannels);
    u32(kRate);
    u32(kRate * kChannels * 2);
    u16(kChannels * 2);
    u16(16);
    f.write("data", 4);
    u32(bytes);
    f.write(reinterpret_cast<const char*>(_mixed.data()), bytes);
    if (!f) {
        if (error) *error = path + ": cannot write";
        return false;
    }
    return true;
}

}  // namespace engine::sdl
