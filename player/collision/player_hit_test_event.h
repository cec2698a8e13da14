// Turns a field hit test into the player's events, in this order: the move's
// landing and the landing stream, the wall stream, the hub's break-field event.
// A ceiling is left to the frame loop.
//
// Player::SendPlayerHitTestEvent(result) forwards here with its PlayerMove's
// OnLanding, its _onLanding / _onHitWall subjects and the stage's hub; the
// ride-fit, enemy-attack-down and goal-fit-failure states call it the same way.
#pragma once

#include <functional>

#include "engine/rx/subject.h"
#include "player/collision/field_collision.h"

class GameEventDispatcher;

struct PlayerHitTestEventTargets {
    std::function<void()> moveLanding;                                  // PlayerMove::OnLanding; may be empty
    engine::rx::Subject<engine::Collider2D*>* onLanding = nullptr;      // may be null
    engine::rx::Subject<engine::Collider2D*>* onHitWall = nullptr;      // may be null
    GameEventDispatcher* hub = nullptr;                                 // OnNextBreakField; may be null
};

void SendPlayerHitTestEvent(const FieldCollision::PlayerHitTestResult& result,
                            const PlayerHitTestEventTargets& targets);
