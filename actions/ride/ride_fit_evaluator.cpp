/*
 * Turns trigger entries into verdicts: the optional body filter runs first, then the failure side
 * publishes false at once, while the success side publishes true only for a falling player or with
 * the falling test waived.
 */
#include "actions/ride/ride_fit_evaluator.h"

#include "common/i_ride_fit_player.h"
#include "actions/ride/ride_fit_judge.h"
#include "engine/core/serialization.h"
#include "common/i_player_collision.h"

void RideFitEvaluator::Serialize(engine::Archive& ar) {
    ar("_forSuccess", _forSuccess);
    ar("_onlyPlayerBody", _onlyPlayerBody);
    ar("_successWithoutFalling", _successWithoutFalling);
}

void RideFitEvaluator::OnTriggerEnter2D(engine::Collider2D& other) {
    if (_onlyPlayerBody && !IsPlayerBodyCollision(&other)) return;
    Evaluate();
}

void RideFitEvaluator::Evaluate() {
    if (!_forSuccess) {
        _onEvaluate.OnNext(false);
        return;
    }
    if (_successWithoutFalling) {
        _onEvaluate.OnNext(true);
        return;
    }
    // Only a falling entry fits; a rising one publishes nothing.
    const IRideFitPlayer* player = RideFitJudge::StagePlayer();
    // Strictly below zero: a player whose y speed is 0 publishes nothing, and neither does a
    // missing stage player.
    if (player != nullptr && player->moveVelocity().y < 0.0f) _onEvaluate.OnNext(true);
}
