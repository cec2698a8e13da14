// Sound through SDL2_mixer: effects on mixer channels, music on its one stream.
// Clips (WAV or Ogg Vorbis, resolved under the clip root) are decoded when their
// bank becomes ready, and again at each pitch the bank asks for; a clip marked
// "stream" is opened as music. Sounds with a position are attenuated and panned
// by their distance to the listener. Every event is handed on to the next sink
// (the run trace), so a session records the same sound lines with or without a
// device.
//
// Open() plays on the audio device. OpenOffline() uses no device: the same mixer
// runs only when Advance() is called, mixing that stretch of game time into
// memory after the events so far (SDL's file driver, writing nowhere, drives the
// mixer; its thread waits between stretches, so the result depends only on the
// events). Offline, clips too are decoded at the next Advance, on the mixer's
// thread. One output may be open in a process at a time.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/audio/audio_sink.h"
#include "engine/audio/spatial.h"

struct Mix_Chunk;
typedef struct _Mix_Music Mix_Music;

namespace engine::sdl {

class SdlAudioOutput final : public IAudioSink {
public:
    static constexpr int kRate = 48000;

    explicit SdlAudioOutput(IAudioSink* next = nullptr);
    ~SdlAudioOutput() override;
    SdlAudioOutput(const SdlAudioOutput&) = delete;
    SdlAudioOutput& operator=(const SdlAudioOutput&) = delete;

    // False with SDL's reason when there is no device (events are still handed on).
    bool Open(std::string* error = nullptr);
    bool OpenOffline(std::string* error = nullptr);
    bool isOpen() const { return _open; }
    bool isOffline() const { return _offline; }

    // Relative clip paths are read below this folder.
    void SetClipRoot(std::string root) { _root = std::move(root); }
    // Mixer settings: {"channels": N, "masterVolume": 0..1, "fullVolumeDistance": ..,
    // "silentDistance": .., "panDistance": ..}, each optional.
    // Before Open. False with a reason naming the file and field; the settings stay as they were.
    bool LoadSettings(const std::string& path, std::string* error = nullptr);
    const SpatialSettings& spatial() const { return _spatial; }

    void OnAudioEvent(const AudioEvent& event) override;
    void OnLoadClips(const std::string& bank, const SoundBankData& data) override;
    void OnUnloadClips(const std::string& bank) override;

    // Offline: applies the events so far and mixes `seconds` more (whole 1/300 s
    // steps, the remainder carried over). Nothing when not offline.
    void Advance(double seconds);
    // Offline: everything mixed so far, interleaved stereo 16-bit at kRate.
    const std::vector<std::int16_t>& mixed() const { return _mixed; }
    bool WriteWav(const std::string& path, std::string* error = nullptr) const;

    // State as of the last applied event (offline: after the last Advance).
    int voiceCount() const { return static_cast<int>(_voices.size()); }
    std::optional<SpatialMix> MixOf(std::uint32_t voice) const;  // none: flat, unknown or music
    // A decoded clip at a pitch, as interleaved stereo 16-bit samples; empty when not loaded.
    std::vector<std::int16_t> ClipSamples(const std::string& path, float pitch = 1.0f) const;
    bool HasMusic(const std::string& path) const;

private:
    struct Decoded {
        Mix_Chunk* chunk = nullptr;
        std::vector<std::int16_t> owned;  // the chunk's samples when resampled here
    };
    struct Clip {
        std::string file;
        bool stream = false;
        bool failed = false;
        Mix_Music* music = nullptr;
        std::map<int, std::unique_ptr<Decoded>> pitched;  // pitch in thousandths -> samples
    };
    struct Voice {
        std::uint32_t id = 0;
        int channel = -1;  // -1: the music stream (or no channel)
        bool music = false;
        std::optional<Vector3> position;
        float volume = 1.0f;
        std::uint64_t started = 0;
    };
    // A fade-out counted in mixed sample frames (SDL_mixer's own follows the wall clock).
    struct Fade {
        long done = 0;
        long total = 1;
    };
    // An event, or a clip to decode or release (SDL_mixer may lock the mixer to decode).
    struct Pending {
        enum class Kind { Event, Load, Release } kind = Kind::Event;
        AudioEvent event;  // Load, Release: event.clip names the clip
        bool stream = false;
        float pitch = 1.0f;
    };

    bool Start(bool offline, std::string* error);
    void Close();
    Clip* LoadClip(const std::string& path, bool stream, float pitch);
    const Decoded* Pitched(Clip& clip, float pitch);
    void Apply(const Pending& p);
    void ApplyEvent(const AudioEvent& e);
    void StartVoice(const AudioEvent& e, bool music);
    void Release(const std::string& path);
    void Submit(Pending p);
    int FreeChannel();
    void UpdateChannel(const Voice& v);
    Voice* Find(std::uint32_t id);
    void Missing(const std::string& id, const std::string& why);
    void FadeOut(int channel, float seconds);
    static void FadeEffect(int channel, void* stream, int len, void* fade);
    static void PostMix(void* self, std::uint8_t* stream, int len);
    void OnPostMix(std::uint8_t* stream, int len);

    IAudioSink* _next;
    bool _open = false;
    bool _offline = false;
    bool _startedAudio = false;
    std::string _root;
    int _channels = 32;
    float _masterVolume = 1.0f;  // of every effect channel (the sum of overlapping sounds stays in range)
    SpatialSettings _spatial;
    Vector3 _listener;
    std::map<std::string, Clip> _clips;                          // by clip path
    std::map<std::string, std::vector<std::string>> _bankClips;  // bank -> its clip paths
    std::map<std::string, int> _clipUsers;                       // clip path -> ready banks using it
    std::vector<Voice> _voices;
    std::vector<std::uint32_t> _channelOwner;  // channel -> voice id
    std::vector<Fade> _fades;                  // by channel; the mixer thread's while registered
    std::uint32_t _musicVoice = 0;
    std::string _musicClip;
    std::uint64_t _playCount = 0;
    std::set<std::string> _reported;  // ids whose missing clip was logged

    // Offline: the events wait here until the mixer thread applies them.
    std::vector<Pending> _pending;
    std::vector<std::int16_t> _mixed;
    double _owed = 0.0;  // sample frames asked for but not mixed yet
    struct Gate;
    std::unique_ptr<Gate> _gate;
};

}  // namespace engine::sdl
