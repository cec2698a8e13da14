/*
 * Turns the player's body entering and leaving a trigger into hub state and a damage event.
 * IsTouching is a separate geometric test on the box cached by OnCreate; the trigger handlers do
 * not use it.
 */
#include "stage/hazard/pond.h"

#include "common/damage_event.h"
#include "common/i_player_collision.h"
#include "engine/core/log.h"
#include "engine/physics/collider_2d.h"
#include "stage/coin/stage_object_services.h"
#include "stage/event/game_event_dispatcher.h"

void Pond::OnCreate() { _boxCollider2D = engine::Ref<engine::BoxCollider2D>(GetComponent<engine::BoxCollider2D>()); }

bool Pond::IsTouching(const engine::CircleCollider2D& circle) const {
    const engine::BoxCollider2D* box = _boxCollider2D.Get();
    if (box == nullptr) return false;
    const engine::Aabb2D b = box->bounds();
    const float r = circle.radius();
    const engine::Vector3 p = circle.transform().position();
    // The box is shrunk by the radius on each side. For x from 0 to 10 and radius 1 the centre
    // must lie between 1 and 9, both excluded; a circle as wide as the box never passes.
    return b.min.x + r < p.x && p.x < b.max.x - r && b.min.y + r < p.y && p.y < b.max.y - r;
}

void Pond::OnTriggerEnter2D(engine::Collider2D& other) {
    if (!IsPlayerBodyCollision(&other)) return;
    if (GameEventDispatcher* hub = StageObjectServices::gameEvent()) {
        // Set before the damage event is raised, so inPond has already been passed to the hub when
        // the event goes out.
        hub->SetInPond(true);
        if (engine::Trace::enabled()) engine::Trace::Write("gimmick", name() + " inPond true");
        hub->OnNextDamage(0, DamageEvent::Type::Ike, nullptr);
    }
}

void Pond::OnTriggerExit2D(engine::Collider2D& other) {
    if (!IsPlayerBodyCollision(&other)) return;
    if (GameEventDispatcher* hub = StageObjectServices::gameEvent()) {
        hub->SetInPond(false);
        if (engine::Trace::enabled()) engine::Trace::Write("gimmick", name() + " inPond false");
    }
}
