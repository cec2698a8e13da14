/*
 * Tests each result flag in a fixed order and raises the matching target synchronously, so one
 * result can cause several events and an absent target is skipped without stopping the later ones.
 */
#include "player/collision/player_hit_test_event.h"

#include "stage/event/game_event_dispatcher.h"

void SendPlayerHitTestEvent(const FieldCollision::PlayerHitTestResult& result,
                            const PlayerHitTestEventTargets& targets) {
    if (result.onLanding) {
        // Calling an empty std::function throws, hence the test.
        if (targets.moveLanding) targets.moveLanding();
        if (targets.onLanding != nullptr) targets.onLanding->OnNext(result.hitCollider);
    }
    if (result.onHitWall && targets.onHitWall != nullptr) targets.onHitWall->OnNext(result.hitCollider);
    if (result.onBreak && targets.hub != nullptr) targets.hub->OnNextBreakField();
}
