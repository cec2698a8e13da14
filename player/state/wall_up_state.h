// WallUpState: Pom ran into a wall while on the ground and climbs it. The run is
// held while the climb animation plays; when it ends Pom stands 0.3 further on,
// at the top of the wall, and returns to the run. The wall is the last one the
// player's field hit test reported.
#pragma once

#include "engine/core/object.h"
#include "player/state/hold_run_animation_state.h"

namespace engine {
class Collider2D;
}

class WallUpState final : public HoldRunAnimationState {
public:
    static constexpr float kClimbOffsetX = 0.3f;

    explicit WallUpState(Player& owner);

    void OnCompleteWallUp();
    engine::Collider2D* wallCollider() const { return _wallCollider.Get(); }

protected:
    engine::rx::Observable<engine::rx::Unit> PlayAnimation(PomController& pc) override;
    void OnAnimationEnd() override { OnCompleteWallUp(); }

private:
    engine::rx::Subscription _onHitWall;
    engine::Ref<engine::Collider2D> _wallCollider;
};
