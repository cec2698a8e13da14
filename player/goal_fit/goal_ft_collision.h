// GoalFTCollision: the fit test of a falling Pom against the goal figures.
#pragma once

#include "engine/math/vector.h"

class IGoalFTFit;

class GoalFTCollision {
public:
    // A circle cast on the goal layer. The figure of the collider hit, when it
    // can still be fitted; none otherwise. A goal-layer collider whose object
    // carries no figure is no hit.
    static IGoalFTFit* CircleCast(engine::Vector2 center, float radius, engine::Vector2 direction, float distance);
};
