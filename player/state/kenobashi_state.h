// KenobashiState: Pom shoots the hair line at the first target in reach, waits
// for the model's shot event and the line's attachment, then goes on by the
// target's kind: a hook to the swing, a pole to the pole dance, a circling pole
// to the circling. The line is the model's; the target stays the player's
// current hair-line target until the follow-up state clears it.
#pragma once

#include "engine/core/object.h"
#include "engine/rx/subscription.h"
#include "player/state/player_state_base.h"

class IKenobashiLine;

class KenobashiState final : public PlayerStateBase {
public:
    enum class State : int { WaitKenobashi = 0, Kenobashi = 1 };

    explicit KenobashiState(Player& owner) : PlayerStateBase(owner) {}

    void OnEntry() override;
    void OnExit() override;
    void OnUpdate() override;

    // The model's shot event: the line has left the tuft.
    void OnShot();
    State state() const { return _state; }

private:
    State _state = State::Kenobashi;
    engine::rx::Subscription _shotEvent;
    engine::Ref<IKenobashiLine> _kenobashiLine;
};
