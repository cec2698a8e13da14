// PomGoalFitForm: the pose of Pom's wig on the goal figure. On the fit it plays
// "On"; when the stage shows its result it turns to "ShowResult".
#pragma once

#include "engine/core/object.h"
#include "engine/rx/subscription.h"

namespace engine {
class Animator;
class Archive;
}  // namespace engine

class PomGoalFitForm : public engine::Component {
public:
    void Serialize(engine::Archive& ar);
    void OnFit();
    void OnDestroy() override { _onShowResult.Dispose(); }

private:
    engine::Ref<engine::Animator> _animator;
    engine::rx::Subscription _onShowResult;  // held in place: the fit allocates nothing
    bool _subscribed = false;
};
