// The development log and the run trace.
//
// Log::Dev reports failures a developer must see (a missing asset, a bad field);
// it goes to stderr unless a sink is installed (tests capture it). Log::Warning
// reports what the player loses (a save not written), the same way. The trace is
// the readable record of a headless run (`pom --trace`), one line per event,
// prefixed by the frame number; it is off unless a sink is installed.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Log {
public:
    using Sink = std::function<void(std::string_view)>;
    static void Dev(std::string_view message);
    // A fault the player must hear of (a save that could not be written):
    // "warning: <message>" on stderr, or to the installed sink like Dev.
    static void Warning(std::string_view message);
    // nullptr restores stderr.
    static void SetDevSink(Sink sink);
};

class Trace {
public:
    using Sink = std::function<void(std::string_view)>;
    static bool enabled();
    static void SetSink(Sink sink);
    // "[frame] category: message"
    static void Write(std::string_view category, std::string_view message);
};

// Captures the development log for the lifetime of the object (tests).
class ScopedLogCapture {
public:
    ScopedLogCapture();
    ~ScopedLogCapture();
    const std::vector<std::string>& lines() const { return _lines; }
    bool Contains(std::string_view text) const;

private:
    std::vector<std::string> _lines;
};

}  // namespace engine
