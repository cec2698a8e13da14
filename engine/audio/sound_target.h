// What an attached sound follows. The owner of the object supplies a query that
// yields the object's current world position, or nothing once it is gone; the
// query should hold a stale-safe reference (a handle), never a raw pointer.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "engine/math/vector.h"

namespace engine {

struct SoundTarget {
    std::string name;  // shown in audio logs
    std::function<std::optional<Vector3>()> position;

    std::optional<Vector3> Query() const { return position ? position() : std::nullopt; }
};

}  // namespace engine
