// WallUpState: Pom ran into a wall while on the ground and climbs it. The run is
// held while the climb animation plays; when it ends Pom stands 0.3 further on,
// at the top of the wall, and returns to the run. The wall is the last one the
// player's field hit test reported.
#pragma once

#include "engine/core/object.h"
#include "engine/rx/subscription.h"
#include "player/state/player_state_base.h"

namespace engine {
class Collider2D;
}

class WallUpState final : public PlayerStateBase {
public:
    static constexpr float kClimbOffsetX = 0.3f;

    explicit WallUpState(Player& owner);
    void OnEntry() override;
    void OnExit() override;
    // Without a model the climb ends on the first frame.
    void OnUpdate() override;

    void OnCompleteWallUp();
    engine::Collider2D* wallCollider() const { return _wallCollider.Get(); }

private:
    engine::rx::Subscription _onCompleteWallUp;
    engine::rx::Subscription _onHitWall;
    engine::Ref<engine::Collider2D> _wallCollider;
    bool _completePending = false;
};
