// The player as a ride steers it while Pom rides. The player object implements it
// and hands itself to IRideFitTarget::OnFit.
#pragma once

#include "engine/math/vector.h"
#include "player/player_move.h"
#include "player/player_state_params.h"

class IPomController;
class PlayerActionEvaluator;

class IRideFitPlayerController {
public:
    virtual ~IRideFitPlayerController() = default;

    // The character model's presentation facade (SetVisible, JumpOn, JumpOff).
    virtual IPomController* pomController() const = 0;
    // A copy of the player's movement tuning.
    virtual PlayerMove::Param playerMoveParam() const = 0;
    virtual PlayerActionEvaluator* actionEvaluator() const = 0;
    // True holds the player's own run and jump.
    virtual void SetSystemMovePause(bool pause) = 0;
    virtual void KedamaShot() = 0;
    // A jump of the kind the jump rules allow now; nothing when none is allowed.
    virtual void Jump() = 0;
    // The player's object (z 0) and its 2D body.
    virtual void SetPosition(engine::Vector2 position) = 0;
    // Off: Pom's own colliders take part in no contact.
    virtual void SetColEnable(bool enable) = 0;
    virtual void SetCalcIdealYSelf(bool calcSelf) = 0;
    virtual void SetCursorDispEnable(bool enable) = 0;
    virtual void SetDownEnemyAttackParam(const DownEnemyAttackStateParam& param) = 0;
    virtual void ResetDownEnemyAttackParam() = 0;
    virtual void SetSpecialMoveMove(bool enable) = 0;
};
