// The fit judgement and hand-over shared by the rides that judge with evaluators.
//
//   RideFitJudge::Bind({success, failure}, [this](bool ok) {...}, disposables());
//   on true:  RideFitJudge::ReportFit(*this, fitEffectPos, fitTextPos, score);
//             RideFitJudge::TakeSuccessSteps(playerCol, {success, failure});
//   on false: play "Fail"; the evaluators stay armed.
#pragma once

#include <functional>
#include <vector>

#include "engine/math/vector.h"
#include "engine/rx/subscription.h"

namespace engine {
class GameObject;
class Transform;
class World;
}  // namespace engine

class IRideFitPlayer;
class IRideFitPlayerController;
class IRideFitTarget;
class RideFitEvaluator;

class RideFitJudge {
public:
    using Handler = std::function<void(bool success)>;

    // One handler for the verdicts of every evaluator, kept in bag. Null evaluators are skipped.
    static void Bind(const std::vector<RideFitEvaluator*>& evaluators, Handler handler, engine::rx::DisposeBag& bag);
    // Tells the stage's player of a successful fit; false (logged) without one.
    static bool ReportFit(IRideFitTarget& ride, engine::Transform* fitEffectPos, engine::Transform* fitTextPos,
                          int score);
    // The success steps: the ride's player collision on, every evaluator object off.
    static void TakeSuccessSteps(engine::GameObject* playerCol, const std::vector<RideFitEvaluator*>& evaluators);

    // Getting on: holds the player's movement, hides Pom's model (the ride's model
    // shows the rider) and switches its collision and cursor off.
    static void TakeOver(IRideFitPlayerController& player);
    // Getting off: gives movement back, shows Pom, gives collision and cursor back,
    // puts the player on the exit point and, unless down, jumps.
    static void Release(IRideFitPlayerController& player, engine::Vector2 exitPos, bool down);

    // The stage's player as rides see it; null without a stage player.
    static IRideFitPlayer* StagePlayer();
    // Objects tagged "MiddleFT" whose ride reports isFitAlready.
    static int CountFittedRides(const engine::World& world);
};
