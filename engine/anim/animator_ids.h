// Animator ids: parameters, tags and states are addressed by the signed CRC-32
// of their names. A state's full-path id hashes "Layer.State" (the base layer
// is called "Base Layer", with a space); its short id hashes the state name.
#pragma once

#include <cstdint>
#include <string_view>

namespace engine {

inline constexpr std::string_view kBaseLayerName = "Base Layer";

// zlib crc32 of the bytes, read as a signed 32-bit integer.
std::int32_t StringToHash(std::string_view name);

// Full-path id of a state: StringToHash("<layer>.<state>").
std::int32_t StateFullPathHash(std::string_view layer, std::string_view state);

// Compile-time twin of StringToHash for generated constant tables.
constexpr std::int32_t ConstStringToHash(std::string_view name) {
    std::uint32_t c = 0xFFFFFFFFu;
    for (char ch : name) {
        c ^= static_cast<std::uint8_t>(ch);
        for (int k = 0; k < 8; ++k) c = (c >> 1) ^ (0xEDB88320u & (0u - (c & 1u)));
    }
    return static_cast<std::int32_t>(c ^ 0xFFFFFFFFu);
}

}  // namespace engine
