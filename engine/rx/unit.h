// The payload of events that carry no data.
#pragma once

namespace engine::rx {

struct Unit {
    constexpr bool operator==(const Unit&) const = default;
};

}  // namespace engine::rx
