// A nesting limit for JSON read from files. Parts of the JSON library (dump,
// copies, comparisons) and the scene builder recurse once per level, so a file
// nested far deeper than any real asset or save would overflow the stack; such
// a file is refused as unreadable before it is parsed.
#pragma once

#include <string_view>

namespace engine {

inline constexpr int kMaxJsonDepth = 256;

// True when no array or object in `text` is nested more than `limit` levels
// deep (the outermost value is level 1; brackets inside strings do not count).
// Says nothing about whether `text` is valid JSON.
bool JsonDepthWithin(std::string_view text, int limit = kMaxJsonDepth);

}  // namespace engine
