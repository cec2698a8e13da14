/*
 * Turns the text of an input script into a frame-ordered list of events and hands them out as the
 * run reaches their frames. LoadFile reads a file and passes its text to Parse, which splits each
 * line into tokens, checks it against the lines before it and collects entries locally. The
 * entries become visible only when no line failed; otherwise the error list explains why. Poll
 * then walks the stored entries with the cursor _next, which a new Parse sets back to the start.
 */
#include "engine/platform/scripted_input_source.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace engine {
namespace {

// Splits on spaces, tabs and carriage returns, so a line ending in "\r\n" gives the same tokens as
// one ending in "\n". The tokens are views into the caller's text and must not outlive it.
std::vector<std::string_view> Tokens(std::string_view line) {
    std::vector<std::string_view> out;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r')) ++i;
        std::size_t start = i;
        while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') ++i;
        // Trailing blanks leave start at the end of the line; the test keeps them from adding an
        // empty token.
        if (i > start) out.push_back(line.substr(start, i - start));
    }
    return out;
}

// Succeeds only when the whole token is a number in range for T. "1e" fails as a float because
// parsing stops after the 1, and 99999999999999999999 fails as a 64-bit integer because it
// overflows. "nan" does parse, so callers that need finite values test for that themselves.
template <class T>
bool ParseNumber(std::string_view s, T& value) {
    const char* end = s.data() + s.size();
    auto r = std::from_chars(s.data(), end, value);
    return r.ec == std::errc() && r.ptr == end;
}

// Matches the exact lower-case names, two for each finger phase. An unknown name leaves kind
// untouched.
bool ParsePhase(std::string_view s, InputEvent::Kind& kind) {
    struct Name {
        std::string_view name;
        InputEvent::Kind kind;
    };
    static constexpr Name kNames[] = {
        {"down", InputEvent::Kind::FingerDown},     {"began", InputEvent::Kind::FingerDown},
        {"move", InputEvent::Kind::FingerMove},     {"moved", InputEvent::Kind::FingerMove},
        {"up", InputEvent::Kind::FingerUp},         {"ended", InputEvent::Kind::FingerUp},
        {"cancel", InputEvent::Kind::FingerCancel}, {"canceled", InputEvent::Kind::FingerCancel},
    };
    for (const Name& n : kNames) {
        if (n.name == s) {
            kind = n.kind;
            return true;
        }
    }
    return false;
}

std::string Quoted(std::string_view s) { return "'" + std::string(s) + "'"; }

}  // namespace

// Checks lines in order while tracking the last accepted frame and the fingers down so far. A
// faulty line is recorded and skipped, so one pass reports the faults of all lines.
bool ScriptedInputSource::Parse(std::string_view text) {
    _entries.clear();
    _errors.clear();
    _next = 0;
    _endFrame = -1;
    std::optional<float> scriptDpi;

    std::vector<Entry> entries;
    std::vector<int> down;  // fingers down at this point of the script
    std::int64_t lastFrame = 0;
    int lineNo = 0;
    std::size_t pos = 0;
    // The bound is <= so that text without a final newline still has its last line read. Each pass
    // moves pos past the newline, or to size + 1 at the end, which stops the loop. Empty text
    // counts as one blank line and gives a valid script with no events.
    while (pos <= text.size()) {
        std::size_t eol = text.find('\n', pos);
        if (eol == std::string_view::npos) eol = text.size();
        std::string_view line = text.substr(pos, eol - pos);
        pos = eol + 1;
        ++lineNo;
        // Comments are cut after the line is counted, so comment and blank lines still count in
        // error messages.
        if (std::size_t hash = line.find('#'); hash != std::string_view::npos) line = line.substr(0, hash);
        std::vector<std::string_view> tok = Tokens(line);
        if (tok.empty()) continue;

        auto fail = [&](std::string message) { _errors.push_back({lineNo, std::move(message)}); };
        // This is tested before the frame number and the 'end' rule, so a dpi line may stand
        // anywhere in the script. When there are several, the last one wins.
        if (tok[0] == "dpi") {
            float dpi = 0.0f;
            if (tok.size() != 2 || !ParseNumber(tok[1], dpi) || !std::isfinite(dpi) || dpi <= 0.0f) {
                fail("expected 'dpi <positive number>'");
            } else {
                scriptDpi = dpi;
            }
            continue;
        }
        std::int64_t frame = 0;
        if (!ParseNumber(tok[0], frame) || frame < 1) {
            fail("frame must be a whole number of 1 or more, not " + Quoted(tok[0]));
            continue;
        }
        // Accepted frames are 1 or more, so a value of 0 or above means that an 'end' line was
        // seen.
        if (_endFrame >= 0) {
            fail("nothing may follow 'end'");
            continue;
        }
        // Poll stops at the first entry of a later frame, so entries must be stored in ascending
        // order. Equal frames are allowed and keep their file order.
        if (frame < lastFrame) {
            fail("frame " + std::to_string(frame) + " comes after frame " + std::to_string(lastFrame));
            continue;
        }

        InputEvent event;
        if (tok.size() == 2 && (tok[1] == "back" || tok[1] == "end")) {
            event.kind = tok[1] == "back" ? InputEvent::Kind::BackKey : InputEvent::Kind::Quit;
            // The end line is also stored as a Quit event below, so it reaches the consumer
            // through Poll like other input.
            if (event.kind == InputEvent::Kind::Quit) _endFrame = frame;
        } else if (tok.size() == 5) {
            int finger = 0;
            float x = 0.0f, y = 0.0f;
            if (!ParseNumber(tok[1], finger) || finger < 0) {
                fail("finger must be a whole number of 0 or more, not " + Quoted(tok[1]));
                continue;
            }
            if (!ParseNumber(tok[2], x) || !ParseNumber(tok[3], y) || !std::isfinite(x) || !std::isfinite(y)) {
                fail("position must be two numbers, not " + Quoted(tok[2]) + " " + Quoted(tok[3]));
                continue;
            }
            if (!ParsePhase(tok[4], event.kind)) {
                fail("unknown phase " + Quoted(tok[4]) + " (down, move, up or cancel)");
                continue;
            }
            auto it = std::find(down.begin(), down.end(), finger);
            const bool isDown = it != down.end();
            if (event.kind == InputEvent::Kind::FingerDown) {
                if (isDown) {
                    fail("finger " + std::to_string(finger) + " is already down");
                    continue;
                }
                down.push_back(finger);
            } else {
                if (!isDown) {
                    fail("finger " + std::to_string(finger) + " is not down");
                    continue;
                }
                // Up and cancel both release the finger, so its id may go down again later in the
                // script, even in the same frame.
                if (event.kind != InputEvent::Kind::FingerMove) down.erase(it);
            }
            event.finger = finger;
            event.position = {x, y};
        } else {
            fail("expected '<frame> <finger> <x> <y> <phase>', '<frame> back' or '<frame> end'");
            continue;
        }
        // Only accepted lines get here, so a rejected line does not shift the frame that later
        // lines are compared with.
        lastFrame = frame;
        entries.push_back({frame, event});
    }

    // An 'end' line may have set the end frame before or after a faulty line, so it is reset along
    // with the rejected script.
    if (!_errors.empty()) {
        _endFrame = -1;
        return false;
    }
    _entries = std::move(entries);
    _dpi = scriptDpi;
    return true;
}

bool ScriptedInputSource::LoadFile(const std::string& path) {
    auto fail = [&](const std::string& why) {
        _entries.clear();
        _next = 0;
        _endFrame = -1;
        _errors = {{0, "cannot read input script " + path + why}};
        return false;
    };
    // A folder opens as an empty stream: it would read as an empty script.
    std::error_code ec;
    // With the error code overload a path that cannot be examined gives false instead of throwing,
    // and opening the stream then reports the failure.
    if (std::filesystem::is_directory(path, ec)) return fail(": it is a folder");
    std::ifstream in(path, std::ios::binary);
    if (!in) return fail("");
    std::ostringstream text;
    // An empty file inserts nothing, which sets the fail bit on text and not on in. It is
    // therefore parsed as an empty script.
    text << in.rdbuf();
    if (in.bad()) return fail("");
    return Parse(text.str());
}

std::string ScriptedInputSource::errorText() const {
    std::string out;
    for (const Error& e : _errors) {
        if (!out.empty()) out += '\n';
        out += e.line > 0 ? "line " + std::to_string(e.line) + ": " + e.message : e.message;
    }
    return out;
}

// Appends to out without clearing it and moves _next past each event handed over, so none is
// delivered twice. If frames 3 and 4 hold two events each and the calls are for frames 2 and then
// 5, the second call delivers all four.
void ScriptedInputSource::Poll(std::int64_t frame, std::vector<InputEvent>& out) {
    while (_next < _entries.size() && _entries[_next].frame <= frame) {
        out.push_back(_entries[_next].event);
        ++_next;
    }
}

}  // namespace engine
