// Keeps every audio event and renders them as stable text lines for golden logs:
//   t=1.000 play SE_GMK_Coin bank=Stage_Common clip=se/coin.wav at=(1,2,0) h=3
#pragma once

#include <string>
#include <vector>

#include "engine/audio/audio_sink.h"

namespace engine {

class RecordingAudioSink : public IAudioSink {
public:
    // Move events come every frame for attached sounds; they are kept only on request.
    explicit RecordingAudioSink(bool recordMoves = false) : _recordMoves(recordMoves) {}

    void OnAudioEvent(const AudioEvent& event) override;

    const std::vector<AudioEvent>& events() const { return _events; }
    void Clear() { _events.clear(); }

    std::vector<std::string> ToLines() const;
    static std::string FormatLine(const AudioEvent& event);

private:
    bool _recordMoves;
    std::vector<AudioEvent> _events;
};

}  // namespace engine
