/*
 * Serializes the attack type; the last-hit id stays runtime state.
 */
#include "enemies/base/enemy_object_collision.h"

#include "engine/core/serialization.h"

void EnemyObjectCollision::Serialize(engine::Archive& ar) { ar("_attackType", _attackType); }
