// Keeps the device input of a session by frame and writes it in the input
// script format (scripted_input_source.h), so a headless run replays it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/platform/touch.h"

namespace engine::sdl {

class InputRecorder {
public:
    struct Entry {
        std::int64_t frame;
        InputEvent event;
    };

    // The screen the touches were made on, written as a header comment.
    void SetScreenSize(int width, int height) {
        _width = width;
        _height = height;
    }
    void Record(std::int64_t frame, const InputEvent& event);
    const std::vector<Entry>& entries() const { return _entries; }

    // The script: a header comment, then one line per event; nothing follows an end.
    std::string ScriptText() const;
    bool Save(const std::string& path, std::string* error = nullptr) const;

private:
    std::vector<Entry> _entries;
    int _width = 0;
    int _height = 0;
    bool _ended = false;
};

}  // namespace engine::sdl
