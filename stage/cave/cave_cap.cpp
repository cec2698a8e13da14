/*
 * Opens the cap when the player's body enters its trigger and closes it again on Relocate; both
 * methods switch the same model and rigid body, in opposite directions, and skip one that is
 * unset.
 */
#include "stage/cave/cave_cap.h"

#include "common/i_player_collision.h"
#include "engine/core/serialization.h"
#include "engine/physics/rigidbody_2d.h"

void CaveCap::Serialize(engine::Archive& ar) {
    ar("_rigidBody", _rigidBody);
    ar("_mdlRoot", _mdlRoot);
}

void CaveCap::OnTriggerEnter2D(engine::Collider2D& other) {
    if (!IsPlayerBodyCollision(&other)) return;
    if (engine::GameObject* m = _mdlRoot.Get()) m->SetActive(false);
    if (engine::Rigidbody2D* b = _rigidBody.Get()) b->SetSimulated(false);
}

void CaveCap::Relocate() {
    if (engine::GameObject* m = _mdlRoot.Get()) m->SetActive(true);
    if (engine::Rigidbody2D* b = _rigidBody.Get()) b->SetSimulated(true);
}
