/*
 * Carries out a jump, shot or hair line that the player's state has already chosen. The jump goes
 * through the player's jump status and model, while the shot and the line first resolve the stage
 * services, with the sources from SetSources as overrides. Services are looked up again on each
 * call, so nothing found earlier is kept.
 */
#include "player/aim/player_actions.h"

#include "player/aim/aim_contracts.h"
#include "player/aim/player_aim.h"
#include "player/aim/player_cursor.h"
#include "player/player.h"
#include "player/presentation/pom_controller.h"

bool PlayerActions::TryJump() {
    PlayerJumpStatus* jumpStatus = _player.jumpStatus();
    if (jumpStatus == nullptr || _player.playerMove() == nullptr) return false;
    // The type is read first because it selects the model animation; a missing model skips the
    // animation but not the jump.
    const PlayerJumpStatus::JumpType type = jumpStatus->nextJumpType();
    if (type == PlayerJumpStatus::JumpType::Invalid) return false;
    if (PomController* pc = _player.pomController()) {
        switch (type) {
            case PlayerJumpStatus::JumpType::OnalaJump: pc->OnalaJumpOn(); break;
            case PlayerJumpStatus::JumpType::ExplosionOnalaJump: pc->OnalaExplosionJumpOn(); break;
            default: pc->JumpOn(); break;
        }
    }
    return _player.TryJump();
}

bool PlayerActions::KedamaShot() {
    const PlayerAimSources src = PlayerAimSources::Resolve(_player, _overrides);
    if (src.bullets == nullptr || src.cursor == nullptr) return false;
    const bool fired =
        src.bullets->Fire(PlayerAim::KedamaShotPos(_player), src.cursor->kedamaShotActualTrgPos(), src.fitCombo);
    // The model's shot animation runs whether or not a bullet was fired; only the return value
    // tells the two apart.
    if (PomController* pc = _player.pomController()) pc->BallShotOn();
    return fired;
}

IKenobashiAimTarget* PlayerActions::firstLineTarget() const {
    const PlayerAimSources src = PlayerAimSources::Resolve(_player, _overrides);
    return src.lineTargets != nullptr ? src.lineTargets->firstAimTarget() : nullptr;
}

bool PlayerActions::Kenobashi() {
    IKenobashiAimTarget* target = firstLineTarget();
    if (target == nullptr) return false;
    // The target is told before the state changes. Its type then selects the state: Dash leads to
    // DashGate, other types to Kenobashi.
    target->OnStartKenobashi();
    return _player.ChangeState(target->type() == KenobashiTargetType::Dash ? Player::OwnerState::DashGate
                                                                            : Player::OwnerState::Kenobashi);
}
