#include "engine/core/json_depth.h"

#include <array>
#include <cstring>

namespace engine {

namespace {

// The characters the scan stops at outside strings.
constexpr auto kMarks = [] {
    std::array<bool, 256> marks{};
    for (unsigned char c : {'"', '[', '{', ']', '}'}) marks[c] = true;
    return marks;
}();

}  // namespace

bool JsonDepthWithin(std::string_view text, int limit) {
    int depth = 0;
    const char* p = text.data();
    const char* const end = p + text.size();
    for (;;) {
        while (p < end && !kMarks[static_cast<unsigned char>(*p)]) ++p;
        if (p == end) return true;
        switch (*p++) {
            case '"':
                // A string ends at the first quote after an even run of backslashes.
                for (;;) {
                    const auto* quote = static_cast<const char*>(std::memchr(p, '"', static_cast<std::size_t>(end - p)));
                    if (quote == nullptr) return true;  // never closed: no bracket after it counts
                    const char* run = quote;
                    while (run > p && run[-1] == '\\') --run;
                    p = quote + 1;
                    if ((quote - run) % 2 == 0) break;
                }
                break;
            case '[':
            case '{':
                if (++depth > limit) return false;
                break;
            default:  // ']' or '}'
                if (depth > 0) --depth;
                break;
        }
    }
}

}  // namespace engine
