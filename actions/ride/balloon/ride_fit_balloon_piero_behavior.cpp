/*
 * Both judgements go through Play, which starts the named state on layer 0 and does nothing when
 * no animator is set.
 */
#include "actions/ride/balloon/ride_fit_balloon_piero_behavior.h"

#include "engine/anim/animator.h"
#include "engine/core/serialization.h"

void RideFitBalloonPieroBehavior::Serialize(engine::Archive& ar) { ar("_animator", _animator); }

void RideFitBalloonPieroBehavior::PlaySuccess() { Play("Success"); }

void RideFitBalloonPieroBehavior::PlayFailed() { Play("Failed"); }

void RideFitBalloonPieroBehavior::Play(const char* state) {
    if (engine::Animator* a = _animator.Get()) a->Play(state, 0);
}
