/*
 * Each wall hit is stored from construction on, not from entry, so a hit reported before the climb
 * begins still counts; when the animation ends, that wall's top gives the height Pom is placed at.
 */
#include "player/state/wall_up_state.h"

#include "engine/physics/collider_2d.h"
#include "engine/physics/rigidbody_2d.h"  // collider_2d.h needs it complete
#include "player/player.h"
#include "player/presentation/pom_controller.h"

WallUpState::WallUpState(Player& owner) : HoldRunAnimationState(owner) {
    // The state lives as long as the player and its streams.
    _onHitWall = _owner.onHitWall().Subscribe(
        [this](engine::Collider2D* wall) { _wallCollider = engine::Ref<engine::Collider2D>(wall); });
}

engine::rx::Observable<engine::rx::Unit> WallUpState::PlayAnimation(PomController& pc) {
    pc.WallUp();
    return pc.onCompleteWallUp();
}

void WallUpState::OnCompleteWallUp() {
    const engine::Vector3 pos = _owner.position();
    const engine::Collider2D* wall = _wallCollider.Get();
    // With no wall to ask, the height stays as it is and Pom only moves forward. For a wall top at
    // 2.0, Pom at (5.0, 0.0) ends at (5.3, 2.0).
    const float top = wall != nullptr ? wall->bounds().max.y : pos.y;
    _owner.transform().SetPosition(engine::Vector3(pos.x + kClimbOffsetX, top, pos.z));
    _owner.ChangeState(Player::OwnerState::Normal);
}
