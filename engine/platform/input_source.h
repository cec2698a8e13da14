// A source of device events the platform polls once per frame (frame step 1).
#pragma once

#include <cstdint>
#include <vector>

#include "engine/platform/touch.h"

namespace engine {

class IInputSource {
public:
    virtual ~IInputSource() = default;
    // Appends the events due by `frame`, in order. Frames increase between calls.
    virtual void Poll(std::int64_t frame, std::vector<InputEvent>& out) = 0;
    // True once the source will deliver nothing more.
    virtual bool exhausted() const = 0;
};

}  // namespace engine
