/*
 * Picks one action from the frame's input flags by a fixed priority, where an early return hides
 * whatever ranks lower. Evaluate stores nothing; it asks for the targets, the abnormal status and
 * the shot permission anew on each call.
 */
#include "player/input/player_action_evaluator.h"

#include "player/input/player_input.h"

PlayerActionEvaluator::PlayerActionEvaluator(const IKenobashiTargetsInReach* kenobashiTargetManager,
                                             const IAbnormalEffectStatus* abnormalStatus)
    : _kenobashiTargetManager(kenobashiTargetManager), _abnormalStatus(abnormalStatus) {}

bool PlayerActionEvaluator::canKedamaShot() const { return _canKeamdaShot && !receivingAbnormalEffect(); }

PlayerActionEvaluator::ActionType PlayerActionEvaluator::Evaluate(const PlayerInput& input) const {
    if (input.isTrgJump()) return ActionType::Jump;
    const bool lift = input.isTrgKedamaShotAction();
    const bool press = input.isTrgKenobashiAction();
    if (!lift && !press) return ActionType::None;
    // A press and a lift in the same frame get past this test, so under the effect they can still
    // fire a line at a target; without a target, canKedamaShot refuses the shot.
    if (press && !lift && receivingAbnormalEffect()) return ActionType::None;
    if (_kenobashiTargetManager != nullptr && _kenobashiTargetManager->targetableCount() > 0) {
        if (!press) return ActionType::None;
        return _kenobashiTargetManager->firstTargetableType() == KenobashiTargetType::Dash ? ActionType::DashGate
                                                                                          : ActionType::Kenobashi;
    }
    return lift && canKedamaShot() ? ActionType::KedamaShot : ActionType::None;
}
