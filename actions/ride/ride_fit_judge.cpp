/*
 * Shared steps for rides judged by evaluators. Bind routes the verdicts of several evaluators to
 * one handler, and ReportFit and TakeSuccessSteps serve a success. TakeOver and Release bracket
 * the ride itself: Release undoes the four switches that TakeOver set, then places the player.
 */
#include "actions/ride/ride_fit_judge.h"

#include "actions/ride/ride_fit_evaluator.h"
#include "common/i_ride_fit_player.h"
#include "player/ride/i_ride_fit_player_controller.h"
#include "player/ride/i_ride_fit_target.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "player/presentation/i_pom_controller.h"
#include "stage/coin/stage_object_services.h"

void RideFitJudge::Bind(const std::vector<RideFitEvaluator*>& evaluators, Handler handler,
                        engine::rx::DisposeBag& bag) {
    for (RideFitEvaluator* e : evaluators) {
        if (e == nullptr) continue;
        // Each subscription holds its own copy of handler, so the caller's may go out of scope;
        // whatever the handler captures must live as long as the bag keeps the subscription.
        e->onEvaluate().Subscribe([handler](bool success) { handler(success); }).AddTo(bag);
    }
}

IRideFitPlayer* RideFitJudge::StagePlayer() {
    engine::GameObject* o = StageObjectServices::playerObject();
    // Null covers two cases: no player object, or one without an IRideFitPlayer component.
    return o != nullptr ? o->GetComponent<IRideFitPlayer>() : nullptr;
}

bool RideFitJudge::ReportFit(IRideFitTarget& ride, engine::Transform* fitEffectPos, engine::Transform* fitTextPos,
                             int score) {
    IRideFitPlayer* player = StagePlayer();
    if (player == nullptr) {
        engine::Log::Dev("RideFitJudge: a ride fit with no stage player to report it to");
        return false;
    }
    player->OnHitRideFitTarget(&ride, fitEffectPos, fitTextPos, score);
    return true;
}

void RideFitJudge::TakeSuccessSteps(engine::GameObject* playerCol, const std::vector<RideFitEvaluator*>& evaluators) {
    if (playerCol != nullptr) playerCol->SetActive(true);
    for (RideFitEvaluator* e : evaluators) {
        if (e != nullptr) e->gameObject().SetActive(false);
    }
}

void RideFitJudge::TakeOver(IRideFitPlayerController& player) {
    player.SetSystemMovePause(true);
    if (IPomController* pom = player.pomController()) pom->SetVisible(false);
    player.SetColEnable(false);
    player.SetCursorDispEnable(false);
}

void RideFitJudge::Release(IRideFitPlayerController& player, engine::Vector2 exitPos, bool down) {
    player.SetSystemMovePause(false);
    if (IPomController* pom = player.pomController()) pom->SetVisible(true);
    player.SetColEnable(true);
    player.SetCursorDispEnable(true);
    player.SetPosition(exitPos);
    // Comes last, so that movement is already unpaused and the jump starts from exitPos.
    if (!down) player.Jump();
}

int RideFitJudge::CountFittedRides(const engine::World& world) {
    int n = 0;
    world.ForEachWithTag(IRideFitTarget::TAG, [&n](engine::GameObject& o) {
        // The tag alone does not count: of three tagged objects, one without an IRideFitTarget and
        // one not yet fitted, the result is 1.
        const IRideFitTarget* ride = o.GetComponent<IRideFitTarget>();
        if (ride != nullptr && ride->isFitAlready()) ++n;
    });
    return n;
}
