// GoalFitEffectEventListener: on the goal fit effect; its animation's events end
// the goal-fit sequence (NotifyFinish), after which the stage shows its result.
#pragma once

#include "engine/core/object.h"

namespace engine {
class Archive;
}

class GoalFitEffectEventListener : public engine::Component {
public:
    void Serialize(engine::Archive&) {}
    void OnCreate() override;

    void NotifyFinish();
    void NotifyShowFitMsg() {}
};
