/*
 * Moves a walking enemy's capsule over the field and tracks the player's speed ratio. Teleport
 * sets the starting state, then each Update moves, resolves hits and probes the ground for the
 * next frame's direction.
 */
#include "enemies/base/enemy_base.h"

#include "engine/math/mathf.h"
#include "player/collision/field_collision.h"

void EnemyBase::FieldCollider::Teleport(engine::Vector2 position, engine::Vector2 landForwardDir) {
    _position = position;
    _landForwardDir = landForwardDir;
    _airForwardDir = 0.0f;
}

void EnemyBase::FieldCollider::Update(float deltaTime, float moveSpeed, bool breakable) {
    Nu::Math::Capsule2D world = _localCapsule;
    world.st = world.st + _position;
    world.ed = world.ed + _position;
    // At speed 2 over 0.5 seconds along (1, 0), the move is (1, 0); while falling, 4.9 is also
    // taken from y.
    engine::Vector2 move = _landForwardDir * (moveSpeed * deltaTime);
    move.y += _airForwardDir * GRAVITY * deltaTime;
    const float facing = _landForwardDir.x > 0.0f ? 1.0f : -1.0f;
    FieldCollision::ObjectHitTestResult result;
    FieldCollision::ObjectHitTest(result, world, move, _position, _airForwardDir != 0.0f, breakable, facing);
    if (result.onLanding) _airForwardDir = 0.0f;
    const engine::Vector2 p = result.newPos;
    const float r = _localCapsule.radius;
    engine::Vector2 dir = _landForwardDir;
    bool ground = false;
    // Probes one radius to either side of the new position, from one radius up.
    FieldCollision::CheckFootField(dir, ground, {p.x + r, p.y + r}, {p.x - r, p.y + r}, 2.0f * r, facing);
    if (ground) _landForwardDir = dir;
    // The fall starts with the next Update, after this frame's move.
    if (_airForwardDir == 0.0f && !ground) _airForwardDir = -1.0f;
    _position = p;
}

void EnemyBase::PlayerMoveSpeedRatio::Update(float ratio) {
    if (_moveType != MoveType::Fixed && _moveType != MoveType::Straight) return;
    if (engine::Mathf::Approximately(ratio, 0.0f)) {
        _moveSpeedRatio = _prevMoveSpeedRatio;
    } else {
        _moveSpeedRatio = ratio;
        _prevMoveSpeedRatio = ratio;
    }
}
