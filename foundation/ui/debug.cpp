/*
 * Sends debug messages to the engine's development log and line drawings to its trace, each behind
 * the same build check. The Format variants build their text with FormatIndexed and pass it to the
 * plain methods. FormatIndexed itself has no such check and works in any build.
 */
#include "foundation/ui/debug.h"

#include <cstdio>

#include "engine/core/log.h"
#include "engine/platform/platform.h"

namespace {

// Gives, for example, "(1.000, 2.500, -3.000)". snprintf cuts longer text at the buffer size, so
// huge values shorten the output and do not overrun it.
std::string Vec(engine::Vector3 v) {
    char buf[96];
    std::snprintf(buf, sizeof buf, "(%.3f, %.3f, %.3f)", static_cast<double>(v.x), static_cast<double>(v.y),
                  static_cast<double>(v.z));
    return buf;
}

}  // namespace

// Without a current platform this counts as a release build, so output requested before one exists
// is dropped.
bool Debug::isDebugBuild() {
    engine::IPlatform* p = engine::Platform::Current();
    return p != nullptr && p->isDevelopmentBuild();
}

void Debug::Log(std::string_view message) {
    if (IsEnable()) engine::Log::Dev(message);
}

void Debug::LogWarning(std::string_view message) {
    if (IsEnable()) engine::Log::Dev("warning: " + std::string(message));
}

void Debug::LogError(std::string_view message) {
    if (IsEnable()) engine::Log::Dev("error: " + std::string(message));
}

void Debug::LogFormat(std::string_view format, const std::vector<std::string>& args) {
    // Log checks again; the check here saves the formatting work when output is off.
    if (IsEnable()) Log(FormatIndexed(format, args));
}

void Debug::LogWarningFormat(std::string_view format, const std::vector<std::string>& args) {
    if (IsEnable()) LogWarning(FormatIndexed(format, args));
}

void Debug::LogErrorFormat(std::string_view format, const std::vector<std::string>& args) {
    if (IsEnable()) LogError(FormatIndexed(format, args));
}

// A plain function, not a macro, so callers evaluate the condition and the message in release
// builds too.
void Debug::Assert(bool condition, std::string_view message) {
    if (IsEnable() && !condition) engine::Log::Dev("assertion failed: " + std::string(message));
}

// Colour, duration and depth test have no use in a text trace and are ignored.
void Debug::DrawLine(engine::Vector3 start, engine::Vector3 end, engine::Color, float, bool) {
    if (IsEnable()) engine::Trace::Write("debug", "line " + Vec(start) + " " + Vec(end));
}

void Debug::DrawRay(engine::Vector3 start, engine::Vector3 dir, engine::Color, float, bool) {
    if (IsEnable()) engine::Trace::Write("debug", "ray " + Vec(start) + " " + Vec(dir));
}

// One pass from left to right; inserted arguments are not scanned again, so braces inside them
// stay as they are. "{0}/{1}" with "3" and "10" gives "3/10".
std::string FormatIndexed(std::string_view format, const std::vector<std::string>& args) {
    std::string out;
    out.reserve(format.size());
    for (std::size_t i = 0; i < format.size(); ++i) {
        char c = format[i];
        // Doubled braces are handled before placeholders, so "{{0}}" becomes "{0}" and not the
        // first argument.
        if ((c == '{' || c == '}') && i + 1 < format.size() && format[i + 1] == c) {
            out += c;
            ++i;
            continue;
        }
        if (c == '{') {
            std::size_t close = format.find('}', i);
            if (close != std::string_view::npos && close > i + 1) {
                std::string_view digits = format.substr(i + 1, close - i - 1);
                // At most six digits count as an index, which keeps the value far from overflow.
                // For a non-digit the unsigned sum may wrap, but numeric is then false and the
                // index goes unused.
                bool numeric = digits.size() <= 6;
                std::size_t index = 0;
                for (char d : digits) {
                    if (d < '0' || d > '9') numeric = false;
                    index = index * 10 + static_cast<std::size_t>(d - '0');
                }
                if (numeric && index < args.size()) {
                    out += args[index];
                    i = close;
                    continue;
                }
            }
        }
        // Reached by ordinary characters, lone braces and placeholders that do not resolve, such
        // as "{}" or "{x}"; the rest of those is copied character by character.
        out += c;
    }
    return out;
}
