/*
 * Routes messages to replaceable sinks. Dev and Warning share one and fall back to stderr, while
 * Trace has its own and drops its lines when none is set. Both sinks are function-local statics,
 * built on first use.
 */
#include "engine/core/log.h"

#include <cstdio>

#include "engine/core/world.h"

namespace engine {
namespace {
Log::Sink& devSink() {
    static Log::Sink s;
    return s;
}
Trace::Sink& traceSink() {
    static Trace::Sink s;
    return s;
}
}  // namespace

void Log::Dev(std::string_view message) {
    if (devSink()) {
        devSink()(message);
        return;
    }
    // The explicit length is needed because a string_view need not end in a null character.
    std::fprintf(stderr, "[dev] %.*s\n", static_cast<int>(message.size()), message.data());
}

void Log::Warning(std::string_view message) {
    if (devSink()) {
        devSink()(std::string("warning: ").append(message));
        return;
    }
    std::fprintf(stderr, "warning: %.*s\n", static_cast<int>(message.size()), message.data());
}

void Log::SetDevSink(Sink sink) { devSink() = std::move(sink); }

bool Trace::enabled() { return static_cast<bool>(traceSink()); }

void Trace::SetSink(Sink sink) { traceSink() = std::move(sink); }

void Trace::Write(std::string_view category, std::string_view message) {
    if (!traceSink()) return;
    World* w = World::Current();
    // Frame 42 is printed as [00042]; with no current World the frame is 0.
    long long frame = w ? static_cast<long long>(w->clock().frameCount()) : 0;
    char prefix[32];
    std::snprintf(prefix, sizeof prefix, "[%05lld] ", frame);
    std::string line = prefix;
    line.append(category);
    line.append(": ");
    line.append(message);
    traceSink()(line);
}

ScopedLogCapture::ScopedLogCapture() {
    // The sink holds this object's address, so the capture must stay in place while installed.
    Log::SetDevSink([this](std::string_view m) { _lines.emplace_back(m); });
}

// Restores stderr, not an earlier sink, so use one capture at a time.
ScopedLogCapture::~ScopedLogCapture() { Log::SetDevSink(nullptr); }

bool ScopedLogCapture::Contains(std::string_view text) const {
    for (const auto& l : _lines) {
        if (l.find(text) != std::string::npos) return true;
    }
    return false;
}

}  // namespace engine
