/*
 * Stores audio events in arrival order and turns them into text lines on request. OnAudioEvent
 * filters and appends, while ToLines runs FormatLine over whatever is stored, so no text is built
 * during recording. FormatLine writes time and op first, then the optional parts in a fixed order,
 * so equal events give equal lines.
 */
#include "engine/audio/recording_audio_sink.h"

#include <cstdio>

namespace engine {
namespace {

std::string Fixed3(double v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.3f", v);
    return buf;
}

// Up to three decimals, trailing zeros dropped, no negative zero: 1, 1.5, -0.25.
std::string Compact(float v) {
    std::string s = Fixed3(v);
    while (s.back() == '0') s.pop_back();
    if (s.back() == '.') s.pop_back();
    // Small negatives round to this: -0.0004 prints as "-0.000" and is trimmed to "-0".
    if (s == "-0") s = "0";
    return s;
}

}  // namespace

const char* AudioOpName(AudioOp op) {
    switch (op) {
        case AudioOp::Play: return "play";
        case AudioOp::Silent: return "silent";
        case AudioOp::Music: return "music";
        case AudioOp::Stop: return "stop";
        case AudioOp::StopMusic: return "stopmusic";
        case AudioOp::End: return "end";
        case AudioOp::Pause: return "pause";
        case AudioOp::Resume: return "resume";
        case AudioOp::Move: return "move";
        case AudioOp::Missing: return "missing";
        case AudioOp::Listener: return "listener";
    }
    // Reached only by a value outside the cases above.
    return "?";
}

void RecordingAudioSink::OnAudioEvent(const AudioEvent& event) {
    if (event.op == AudioOp::Move && !_recordMoves) return;
    _events.push_back(event);
}

std::string RecordingAudioSink::FormatLine(const AudioEvent& e) {
    std::string line = "t=" + Fixed3(e.time) + " " + AudioOpName(e.op);
    if (!e.id.empty()) line += " " + e.id;
    if (!e.bank.empty()) line += " bank=" + e.bank;
    if (!e.clip.empty()) line += " clip=" + e.clip;
    if (e.position) {
        const Vector3& p = *e.position;
        line += " at=(" + Compact(p.x) + "," + Compact(p.y) + "," + Compact(p.z) + ")";
    }
    if (!e.target.empty()) line += " on=" + e.target;
    // The test is exact but the text is rounded, so 1.0001 still prints, as "vol=1".
    if (e.volume != 1.0f) line += " vol=" + Compact(e.volume);
    if (e.pitch != 1.0f) line += " pitch=" + Compact(e.pitch);
    if (e.loop) line += " loop";
    if (e.voice != 0) line += " h=" + std::to_string(e.voice);
    if (e.op == AudioOp::Stop || e.op == AudioOp::StopMusic) line += " fade=" + Fixed3(e.fade);
    if (!e.note.empty()) line += " (" + e.note + ")";
    return line;
}

std::vector<std::string> RecordingAudioSink::ToLines() const {
    std::vector<std::string> lines;
    lines.reserve(_events.size());
    for (const AudioEvent& e : _events) lines.push_back(FormatLine(e));
    return lines;
}

}  // namespace engine
