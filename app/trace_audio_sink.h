// Writes the audio system's events to the run trace, one "sound" line each.
// Position updates of attached sounds and listener moves are left out.
#pragma once

#include "engine/audio/audio_sink.h"
#include "engine/audio/recording_audio_sink.h"
#include "engine/core/log.h"

class TraceAudioSink final : public engine::IAudioSink {
public:
    void OnAudioEvent(const engine::AudioEvent& event) override {
        if (event.op == engine::AudioOp::Move || event.op == engine::AudioOp::Listener) return;
        engine::Trace::Write("sound", engine::RecordingAudioSink::FormatLine(event));
    }
};
