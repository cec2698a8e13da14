// Plays the flying figure's two animation states on layer 0. The state player
// is the object's animator; until an animator component exists it is given as
// a function (state name, layer).
#pragma once

#include <functional>
#include <string_view>

#include "engine/core/object.h"

class FlyingManController : public engine::Component {
public:
    using StatePlayer = std::function<void(std::string_view state, int layer)>;
    static constexpr std::string_view kFlyingState = "Flying";
    static constexpr std::string_view kPunchState = "Punch";

    void SetAnimator(StatePlayer player) { _animator = std::move(player); }

    // False (and a development log line) without an animator.
    bool Fly() { return PlayState(kFlyingState); }
    bool Punch() { return PlayState(kPunchState); }

private:
    bool PlayState(std::string_view state);

    StatePlayer _animator;
};
