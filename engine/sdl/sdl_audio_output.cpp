#include "engine/sdl/sdl_audio_output.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>

#include "engine/core/log.h"

namespace engine::sdl {
namespace {

constexpr int kChannels = 2;

}  // namespace

SdlAudioOutput::~SdlAudioOutput() {
    if (_device != 0) SDL_CloseAudioDevice(_device);
    if (_audioStarted) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool SdlAudioOutput::Open(std::string* error) {
    if (_device != 0) return true;
    if (!_audioStarted) {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            if (error) *error = SDL_GetError();
            return false;
        }
        _audioStarted = true;
    }
    SDL_AudioSpec want{};
    want.freq = 48000;
    want.format = AUDIO_F32SYS;
    want.channels = kChannels;
    want.samples = 1024;
    SDL_AudioSpec have{};
    _device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (_device == 0) {
        if (error) *error = SDL_GetError();
        return false;
    }
    _rate = have.freq;
    SDL_PauseAudioDevice(_device, 0);
    return true;
}

std::uint32_t SdlAudioOutput::queuedBytes() const { return _device != 0 ? SDL_GetQueuedAudioSize(_device) : 0; }

const SdlAudioOutput::Clip* SdlAudioOutput::LoadClip(const std::string& path) {
    if (auto it = _clips.find(path); it != _clips.end()) return it->second.get();
    std::unique_ptr<Clip> clip;
    const std::string file = (!path.empty() && path[0] == '/') || _root.empty() ? path : _root + "/" + path;
    SDL_AudioSpec wavFormat{};
    Uint8* buf = nullptr;
    Uint32 len = 0;
    if (SDL_LoadWAV(file.c_str(), &wavFormat, &buf, &len) == nullptr) {
        Log::Dev("audio: cannot read the clip " + file + ": " + SDL_GetError());
    } else {
        SDL_AudioCVT cvt;
        if (SDL_BuildAudioCVT(&cvt, wavFormat.format, wavFormat.channels, wavFormat.freq, AUDIO_F32SYS, kChannels, _rate) >= 0) {
            std::vector<Uint8> work(static_cast<std::size_t>(len) * static_cast<std::size_t>(cvt.len_mult));
            std::memcpy(work.data(), buf, len);
            cvt.buf = work.data();
            cvt.len = static_cast<int>(len);
            if (SDL_ConvertAudio(&cvt) == 0) {
                clip = std::make_unique<Clip>();
                clip->samples.resize(static_cast<std::size_t>(cvt.len_cvt) / sizeof(float));
                std::memcpy(clip->samples.data(), work.data(), clip->samples.size() * sizeof(float));
            }
        }
        SDL_FreeWAV(buf);
        if (!clip) Log::Dev("audio: cannot convert the clip " + file);
    }
    const Clip* raw = clip.get();
    _clips[path] = std::move(clip);
    return raw;
}

void SdlAudioOutput::Start(const AudioEvent& e, bool music) {
    if (e.clip.empty() || _device == 0) return;
    const Clip* clip = LoadClip(e.clip);
    if (clip == nullptr || clip->samples.empty()) return;
    if (music) {
        std::erase_if(_voices, [](const Voice& v) { return v.music; });
    }
    Voice v{e.voice, clip};
    v.volume = e.volume;
    v.loop = e.loop;
    v.music = music;
    _voices.push_back(v);
}

void SdlAudioOutput::OnAudioEvent(const AudioEvent& e) {
    auto find = [&](std::uint32_t id) {
        return std::find_if(_voices.begin(), _voices.end(), [id](const Voice& v) { return v.id == id; });
    };
    switch (e.op) {
        case AudioOp::Play: Start(e, false); break;
        case AudioOp::Music: Start(e, true); break;
        case AudioOp::Stop:
            if (auto it = find(e.voice); it != _voices.end()) {
                if (e.fade > 0.0f) {
                    it->fadeStep = 1.0f / (e.fade * static_cast<float>(_rate));
                } else {
                    _voices.erase(it);
                }
            }
            break;
        case AudioOp::StopMusic: std::erase_if(_voices, [](const Voice& v) { return v.music; }); break;
        case AudioOp::End:
            if (auto it = find(e.voice); it != _voices.end()) _voices.erase(it);
            break;
        case AudioOp::Pause:
        case AudioOp::Resume:
            if (auto it = find(e.voice); it != _voices.end()) it->paused = e.op == AudioOp::Pause;
            break;
        default: break;
    }
    if (_next != nullptr) _next->OnAudioEvent(e);
}

void SdlAudioOutput::Pump(double aheadSeconds) {
    if (_device == 0) return;
    const std::uint32_t want =
        static_cast<std::uint32_t>(aheadSeconds * _rate) * kChannels * static_cast<std::uint32_t>(sizeof(float));
    const std::uint32_t queued = SDL_GetQueuedAudioSize(_device);
    if (queued >= want) return;
    const std::size_t frames = (want - queued) / (kChannels * sizeof(float));
    _mix.assign(frames * kChannels, 0.0f);
    for (Voice& v : _voices) {
        if (v.paused) continue;
        const std::size_t n = v.clip->samples.size();
        for (std::size_t f = 0; f < frames && v.gain > 0.0f; ++f) {
            if (v.pos >= n) {
                if (!v.loop) break;
                v.pos = 0;
            }
            const float g = v.volume * v.gain;
            _mix[f * 2] += v.clip->samples[v.pos] * g;
            _mix[f * 2 + 1] += v.clip->samples[v.pos + 1] * g;
            v.pos += kChannels;
            v.gain -= v.fadeStep;
        }
    }
    std::erase_if(_voices, [](const Voice& v) { return v.gain <= 0.0f || (!v.loop && v.pos >= v.clip->samples.size()); });
    for (float& s : _mix) s = std::clamp(s, -1.0f, 1.0f);
    SDL_QueueAudio(_device, _mix.data(), static_cast<Uint32>(_mix.size() * sizeof(float)));
}

}  // namespace engine::sdl
