/*
 * Takes a trigger contact from a player collider, measures this box's foot and head heights, has
 * EnemyCollisionTester describe the contact and pushes the Result to the onHit subscribers.
 */
#include "enemies/damage/enemy_collision.h"

#include "enemies/base/enemy_stage.h"
#include "enemies/damage/i_battle_player.h"
#include "engine/core/serialization.h"
#include "engine/physics/collider_2d.h"

void EnemyCollision::Serialize(engine::Archive& ar) {
    ar("attribute", attribute);
    ar("stompRatioY", stompRatioY);
    ar("hitEnable", _hitEnable);
    ar("_colliderForFoot", _colliderForFoot);
}

void EnemyCollision::OnTriggerEnter2D(engine::Collider2D& other) {
    if (!_hitEnable || !EnemyCollisionTester::IsPlayerCollision(&other)) return;
    EnemyStage* stage = EnemyStage::Current();
    IBattlePlayer* player = stage != nullptr ? stage->player() : nullptr;
    if (player == nullptr) return;
    // Without a foot collider, foot and head are both the object's own y, so the stomp line lies
    // at that y whatever the ratio.
    float foot = transform().position().y;
    float head = foot;
    if (const engine::Collider2D* c = _colliderForFoot.Get()) {
        const auto b = c->bounds();
        foot = b.min.y;
        head = b.max.y;
    }
    Result r;
    r.enemyCollision = this;
    r.playerCollision = &other;
    r.damageTarget = EnemyCollisionTester::CreateDamageTesterTarget(*player, &other, attribute, foot, head, stompRatioY);
    _onHit.OnNext(r);
}
