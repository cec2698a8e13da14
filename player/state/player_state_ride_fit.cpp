/*
 * Hands Pom's movement to the current ride and turns its answers into state changes. Entry fits
 * the controller to the ride and announces the fit; each update then passes the input to the ride,
 * lets it move Pom and copies its foot position to the transform. Either of the two steps can end
 * the ride through Leave. Exit forgets the ride and restores the player's switches, so a ride has
 * to be set again before each entry.
 */
#include "player/state/player_state_ride_fit.h"

#include "player/ride/i_ride_fit_target.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "foundation/sound/sound_player.h"
#include "player/player.h"
#include "player/state/i_fit_state_player.h"
#include "stage/manager/stage_manager.h"

PlayerStateRideFit::PlayerStateRideFit(Player& owner, IFitStatePlayer& fitPlayer, IRideFitPlayerController& controller)
    : PlayerStateBase(owner), _fitPlayer(fitPlayer), _controller(controller) {}

void PlayerStateRideFit::OnEntry() {
    if (PlayerAttackStatus* status = _owner.attackStatus()) status->set_playerStatus(PlayerStatus::RideFit);
    if (GameEventDispatcher* hub = _owner.gameEvent()) hub->OnNextMiddleFit();
    if (_rideFitTarget != nullptr) {
        _rideFitTarget->OnFit(&_controller);
    } else {
        engine::Log::Dev("PlayerStateRideFit: entered without a ride");
    }
    SoundPlayer::PlayAt("SE_RFT_CMN_Fit", _owner.position());
}

bool PlayerStateRideFit::Leave(int next) {
    switch (static_cast<RideFitNextState>(next)) {
        case RideFitNextState::Normal: _owner.ChangeState(Player::OwnerState::Normal); return true;
        case RideFitNextState::Kenobashi: _owner.ChangeState(Player::OwnerState::Kenobashi); return true;
        // Any other answer means the ride goes on.
        default: return false;
    }
}

void PlayerStateRideFit::OnUpdate() {
    // Also the way out after an entry without a ride: the first update goes back to the run.
    if (_rideFitTarget == nullptr) {
        _owner.ChangeState(Player::OwnerState::Normal);
        return;
    }
    const float dt = _owner.world().clock().deltaTime();
    RideFitNextState next = _rideFitTarget->UpdateInput(dt, _owner.playerInput());
    if (Leave(static_cast<int>(next))) return;
    if (!_rideFitTarget->overrideSystemMove()) return;  // the player's own step moves Pom
    bool isLanding = false;
    FieldCollision::PlayerHitTestResult hit;
    next = _rideFitTarget->Move(dt, isLanding, hit);
    _owner.SendPlayerHitTestEvent(hit);
    _fitPlayer.SetIsLanding(isLanding);
    const engine::Vector2 foot = _rideFitTarget->footPos();
    _owner.transform().SetPosition(engine::Vector3(foot.x, foot.y, 0.0f));
    // Checked last, so that Pom is already at the ride's final foot position when the state
    // changes.
    Leave(static_cast<int>(next));
}

void PlayerStateRideFit::OnExit() {
    if (PlayerAttackStatus* status = _owner.attackStatus()) status->ResetDefaultPlayerStatus();
    _rideFitTarget = nullptr;
    // The hub is reached through the stage manager here, so the release is announced only while
    // that is alive.
    if (StageManager::IsAlive()) {
        if (GameEventDispatcher* hub = StageManager::Instance()->gameEvent()) hub->OnNextRleaseMiddleFit();
    }
    _owner.SetColEnable(true);
    _owner.SetCalcIdealYSelf(false);
    _owner.SetCursorDispEnable(true);
    _owner.SetSpecialMoveMove(false);
}
