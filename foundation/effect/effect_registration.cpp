/*
 * Ties the effect component classes to the string names under which the registry knows them. The
 * strings are independent of the C++ names: renaming a class leaves them alone, while changing a
 * string breaks scenes and templates that still use the old one.
 */
#include "foundation/effect/effect_registration.h"

#include "engine/core/component_registry.h"
#include "foundation/effect/camera_shake_player.h"
#include "foundation/effect/camera_shaker.h"
#include "foundation/effect/effect_play_controller.h"
#include "foundation/effect/particle_system_adapter.h"
#include "foundation/effect/time_scale_anim_player.h"
#include "foundation/effect/time_scale_controller.h"

void RegisterEffectComponents(engine::ComponentRegistry& registry) {
    registry.Register<Nu::Effect::CameraShaker>("Nu.Effect.CameraShaker");
    registry.Register<Nu::Effect::CameraShakePlayer>("Nu.Effect.CameraShakePlayer");
    registry.Register<Nu::Effect::TimeScaleAnimPlayer>("Nu.Effect.TimeScaleAnimPlayer");
    registry.Register<Nu::Effect::TimeScaleController>("Nu.Effect.TimeScaleController");
    registry.Register<Nu::Effect::EffectPlayController>("Nu.Effect.EffectPlayController");
    registry.Register<Nu::Effect::ParticleSystemAdapter>("Nu.Effect.ParticleSystemAdapter");
}
