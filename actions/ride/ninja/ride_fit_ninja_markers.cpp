/*
 * Links colliders and animation events of the scene to the hero they belong to. A start point
 * looks for the leap marker on whatever enters it, follows the marker to its owner and passes on
 * the goal, while the event receiver forwards the strikes' events to switch the sword.
 */
#include "actions/ride/ninja/ride_fit_ninja_markers.h"

#include "actions/ride/ninja/ride_fit_ninja_hero.h"
#include "engine/anim/animation_events.h"
#include "engine/core/serialization.h"
#include "engine/physics/collider_2d.h"

RideFitNinjaHero* RideFitNinjaHeroAttackCollision::owner() const { return _owner.Get(); }
RideFitNinjaHero* RideFitNinjaHeroAutoJumpCollision::owner() const { return _owner.Get(); }

void RideFitNinjaHeroAttackCollision::Serialize(engine::Archive& ar) { ar("_owner", _owner); }
void RideFitNinjaHeroAutoJumpCollision::Serialize(engine::Archive& ar) { ar("_owner", _owner); }

void RideFitNinjaAutoJumpStartPoint::Serialize(engine::Archive& ar) {
    ar("_goalPoint", _goalPoint);
    ar("_jumpTop", _jumpTop);
}

// Other colliders lack the marker and are ignored. The goal's position is read on entry, so a goal
// moved after placement counts.
void RideFitNinjaAutoJumpStartPoint::OnTriggerEnter2D(engine::Collider2D& other) {
    auto* leap = other.gameObject().GetComponent<RideFitNinjaHeroAutoJumpCollision>();
    RideFitNinjaHero* hero = leap != nullptr ? leap->owner() : nullptr;
    const engine::GameObject* goal = _goalPoint.Get();
    if (hero == nullptr || goal == nullptr) return;
    const engine::Vector3 g = goal->transform().position();
    hero->OnEnterAutoJumpStartPoint({g.x, g.y}, _jumpTop);
}

void RideFitNinjaHeroAnimEvent::Serialize(engine::Archive& ar) { ar("_owner", _owner); }

void RideFitNinjaHeroAnimEvent::Start() {
    // The handlers hold their own copy of the reference and test it at each event, so they do not
    // depend on this component's field.
    engine::Ref<RideFitNinjaHero> owner = _owner;
    auto& events = engine::AnimationEvents::Of(gameObject());
    events.Bind("ActivateAttackCollision", this, [owner](const engine::AnimationEventArg&) {
        if (RideFitNinjaHero* h = owner.Get()) h->ActivateAttackCollision();
    });
    events.Bind("DeactivateAttackCollision", this, [owner](const engine::AnimationEventArg&) {
        if (RideFitNinjaHero* h = owner.Get()) h->DeactivateAttackCollision();
    });
}
