#include "engine/anim/anim_components_registry.h"

#include "engine/anim/animator.h"
#include "engine/core/scene_event.h"

namespace engine {

void RegisterAnimComponents(ComponentRegistry& registry) {
    registry.Register<Animator>("Animator");
    // A scene event's call that plays the named state on the target's animator.
    SceneEvent::RegisterAction("PlayAnimatorState", [](GameObject& target, const SceneEvent::Call& call) {
        if (Animator* a = target.GetComponent<Animator>()) a->Play(call._arg);
    });
}

}  // namespace engine
