// Drives the HUD animator's "StateID" parameter: MiddleFit while the player rides
// a ride target, Idle otherwise.
#pragma once

#include "engine/anim/animator.h"
#include "engine/core/object.h"

class GameEventDispatcher;

class StageUIAnimationController : public engine::Component {
public:
    enum class MainGameUIAnmState : int { Idle = 0, MiddleFit = 1 };

    static constexpr const char* STATE_ID_PARAM = "StateID";

    void OnCreate() override;
    void Serialize(engine::Archive&) {}

    // For the component's lifetime: onMiddleFit sets MiddleFit, onReleaseMiddleFit Idle.
    void SubscribeEvent(GameEventDispatcher& gameEvent);
    void SetMainGameUIAnmState(MainGameUIAnmState state);

private:
    engine::Ref<engine::Animator> _anm;
};
