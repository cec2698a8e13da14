#include "engine/core/json_depth.h"

#include <cstring>

namespace engine {

bool JsonDepthWithin(std::string_view text, int limit) {
    int depth = 0;
    const char* p = text.data();
    const char* const end = p + text.size();
    while (p < end) {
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
            case ']':
            case '}':
                if (depth > 0) --depth;
                break;
            default: break;
        }
    }
    return true;
}

}  // namespace engine
