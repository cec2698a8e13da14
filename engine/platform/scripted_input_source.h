// Input read from a text script, for headless runs and tests.
//
// One event per line; `#` starts a comment, blank lines are skipped:
//   <frame> <finger> <x> <y> <phase>   a finger event; phase is down, move, up or
//                                      cancel (also began, moved, ended, canceled)
//   <frame> back                       the back key goes down
//   <frame> end                        the run ends: a quit request at that frame
//   dpi <value>                        the headless screen's dots per inch (a
//                                      positive number; the platform's 0 otherwise)
// Frames count from 1 (the world's first frame) and never go back from one line
// to the next. Fingers are small non-negative ids; x and y are pixels of the
// virtual screen, origin bottom-left. Lines of one frame apply in file order.
// A finger must be down before it moves or lifts and cannot go down twice.
//
// Without an `end` line the script never ends the run: it goes on (with no more
// input) until the driver's frame limit. With one, whichever comes first ends it.
// Events of frames that have already passed are delivered at the next poll.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/platform/input_source.h"

namespace engine {

class ScriptedInputSource : public IInputSource {
public:
    struct Error {
        int line;
        std::string message;
    };
    struct Entry {
        std::int64_t frame;
        InputEvent event;
    };

    // Replaces the script. On any error the source holds no events; errors()
    // lists every faulty line.
    bool Parse(std::string_view text);
    bool LoadFile(const std::string& path);

    const std::vector<Error>& errors() const { return _errors; }
    // "line N: message" per error, one per line.
    std::string errorText() const;
    const std::vector<Entry>& entries() const { return _entries; }
    // Frame of the `end` line, or -1.
    std::int64_t endFrame() const { return _endFrame; }
    // The DPI the script sets, if any.
    std::optional<float> dpi() const { return _dpi; }

    void Poll(std::int64_t frame, std::vector<InputEvent>& out) override;
    bool exhausted() const override { return _next >= _entries.size(); }

private:
    std::vector<Entry> _entries;
    std::vector<Error> _errors;
    std::size_t _next = 0;
    std::int64_t _endFrame = -1;
    std::optional<float> _dpi;
};

}  // namespace engine
