// Plays the flying figure's two animation states on layer 0 of its animator:
// the one set with SetAnimator (or the "_animator" field), else the Animator on
// its own object.
#pragma once

#include <string_view>

#include "engine/anim/animator.h"
#include "engine/core/object.h"
#include "engine/core/serialization.h"

class FlyingManController : public engine::Component {
public:
    static constexpr std::string_view kFlyingState = "Flying";
    static constexpr std::string_view kPunchState = "Punch";

    void SetAnimator(engine::Animator* animator) { _animator = engine::Ref<engine::Animator>(animator); }
    engine::Animator* animator() const;

    // False (and a development log line) without an animator or without the state.
    bool Fly() { return PlayState(kFlyingState); }
    bool Punch() { return PlayState(kPunchState); }

    void Serialize(engine::Archive& ar) { ar("_animator", _animator); }

private:
    bool PlayState(std::string_view state);

    engine::Ref<engine::Animator> _animator;
};
