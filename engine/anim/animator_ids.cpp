/*
 * Turns names into signed CRC-32 ids, hashing a state's full path as one joined string.
 */
#include "engine/anim/animator_ids.h"

#include <string>
#include <zlib.h>

namespace engine {

std::int32_t StringToHash(std::string_view name) {
    uLong crc = crc32(0L, Z_NULL, 0);
    const auto* bytes = reinterpret_cast<const Bytef*>(name.data());
    std::size_t left = name.size();
    // An empty name skips the loop and gives 0.
    while (left > 0) {  // crc32 takes a uInt length
        uInt chunk = left > 0x40000000u ? 0x40000000u : static_cast<uInt>(left);
        crc = crc32(crc, bytes, chunk);
        bytes += chunk;
        left -= chunk;
    }
    // Cut to 32 bits first, as uLong may be wider; "On" comes out negative.
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(crc));
}

std::int32_t StateFullPathHash(std::string_view layer, std::string_view state) {
    std::string path;
    path.reserve(layer.size() + 1 + state.size());
    path.append(layer).append(1, '.').append(state);
    return StringToHash(path);
}

}  // namespace engine
