// GoalFTLocator: the attach points on the goal figure's head, one per form, for
// one fit result. Only the normal point is required; an unset point or a form
// outside the forms uses it.
#pragma once

#include "engine/core/object.h"
#include "common/player_type.h"

namespace engine {
class Archive;
}

class GoalFTLocator : public engine::Component {
public:
    void Serialize(engine::Archive& ar);

    // Parents `transform` to the form's attach point (local pose reset).
    void Locate(engine::Transform& transform, PlayerType form) const;
    // The attach object used for `form`; null when even the normal one is unset.
    engine::GameObject* AttachTargetOf(PlayerType form) const;
    // Makes room for the wig on every attach point ahead, so the fit allocates nothing.
    void ReserveAttachRoom() const;

private:
    engine::Ref<engine::GameObject> _normalAttachTarget;
    engine::Ref<engine::GameObject> _machoAttachTarget;
    engine::Ref<engine::GameObject> _speedAttachTarget;
    engine::Ref<engine::GameObject> _slowAttachTarget;
    engine::Ref<engine::GameObject> _gomoAttachTarget;
    engine::Ref<engine::GameObject> _bosuiAttachTarget;
    engine::Ref<engine::GameObject> _biribiriAttachTarget;
    engine::Ref<engine::GameObject> _bakuhatsuAttachTarget;
    engine::Ref<engine::GameObject> _fuwaAttachTarget;
    engine::Ref<engine::GameObject> _pitoAttachTarget;
    engine::Ref<engine::GameObject> _biyonAttachTarget;
    engine::Ref<engine::GameObject> _gyuAttachTarget;
    engine::Ref<engine::GameObject> _makiAttachTarget;
};
