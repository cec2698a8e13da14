/*
 * Collects input events in the order given and turns them into script text on request. Record
 * stops accepting events after the first Quit, and Save writes what ScriptText builds from the
 * stored entries, so the recording can be read or saved at any point without changing it.
 */
#include "engine/sdl/input_recorder.h"

#include <cstdio>
#include <fstream>

namespace engine::sdl {
namespace {

std::string Number(float v) {
    char buf[32];
    // Nine significant digits are enough for a float to read back as the same value.
    std::snprintf(buf, sizeof buf, "%.9g", static_cast<double>(v));
    return buf;
}

const char* PhaseName(InputEvent::Kind kind) {
    switch (kind) {
        case InputEvent::Kind::FingerDown: return "down";
        case InputEvent::Kind::FingerMove: return "move";
        case InputEvent::Kind::FingerUp: return "up";
        case InputEvent::Kind::FingerCancel: return "cancel";
        default: return nullptr;
    }
}

}  // namespace

void InputRecorder::Record(std::int64_t frame, const InputEvent& event) {
    if (_ended) return;
    // The quit itself is still stored, as the last entry.
    if (event.kind == InputEvent::Kind::Quit) _ended = true;
    _entries.push_back({frame, event});
}

std::string InputRecorder::ScriptText() const {
    std::string out = "# recorded input";
    if (_width > 0 && _height > 0) {
        out += " on a " + std::to_string(_width) + "x" + std::to_string(_height) + " screen; replay with --size " +
               std::to_string(_width) + "x" + std::to_string(_height);
    }
    out += '\n';
    for (const Entry& e : _entries) {
        // A finger pressed at frame 12 gives a line such as 12 0 0.5 0.25 down.
        out += std::to_string(e.frame);
        if (const char* phase = PhaseName(e.event.kind)) {
            out += ' ' + std::to_string(e.event.finger) + ' ' + Number(e.event.position.x) + ' ' +
                   Number(e.event.position.y) + ' ' + phase;
        } else {
            out += e.event.kind == InputEvent::Kind::BackKey ? " back" : " end";
        }
        out += '\n';
    }
    return out;
}

bool InputRecorder::Save(const std::string& path, std::string* error) const {
    std::ofstream f(path, std::ios::binary);
    if (f) f << ScriptText();
    if (!f) {
        if (error) *error = "cannot write the recording to " + path;
        return false;
    }
    return true;
}

}  // namespace engine::sdl
