// Sound through the SDL audio device: voices whose bank item has a clip file
// (a WAV, resolved under the clip root) are mixed once per frame and queued to
// the device. Every event is handed on to the next sink (the run trace), so a
// session records the same sound lines with or without a device.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_sink.h"

namespace engine::sdl {

class SdlAudioOutput final : public IAudioSink {
public:
    explicit SdlAudioOutput(IAudioSink* next = nullptr) : _next(next) {}
    ~SdlAudioOutput() override;
    SdlAudioOutput(const SdlAudioOutput&) = delete;
    SdlAudioOutput& operator=(const SdlAudioOutput&) = delete;

    // Opens the default device; false with SDL's reason when there is none
    // (events are still handed on).
    bool Open(std::string* error = nullptr);
    bool isOpen() const { return _device != 0; }
    // Relative clip paths are read below this folder.
    void SetClipRoot(std::string root) { _root = std::move(root); }

    void OnAudioEvent(const AudioEvent& event) override;
    // Mixes and queues sound until about `aheadSeconds` is waiting on the device.
    void Pump(double aheadSeconds = 0.05);

    int voiceCount() const { return static_cast<int>(_voices.size()); }
    std::uint32_t queuedBytes() const;

private:
    struct Clip {
        std::vector<float> samples;  // interleaved stereo at the device rate
    };
    struct Voice {
        std::uint32_t id;
        const Clip* clip;
        std::size_t pos = 0;
        float volume = 1.0f;
        bool loop = false;
        bool music = false;
        bool paused = false;
        float fadeStep = 0.0f;  // gain lost per sample frame while stopping
        float gain = 1.0f;
    };

    const Clip* LoadClip(const std::string& path);
    void Start(const AudioEvent& e, bool music);

    IAudioSink* _next;
    std::uint32_t _device = 0;
    int _rate = 48000;
    bool _audioStarted = false;
    std::string _root;
    std::map<std::string, std::unique_ptr<Clip>> _clips;  // null: could not be read
    std::vector<Voice> _voices;
    std::vector<float> _mix;
};

}  // namespace engine::sdl
