/*
 * Hangs a transform on the attach point for a player form. Serialize fills the references,
 * AttachTargetOf picks one of them, and Locate reparents the transform to the pick. A new attach
 * point has to be added to Serialize, to the switch and to the list in ReserveAttachRoom.
 */
#include "actions/goal_fit/goal_ft_locator.h"

#include "engine/core/log.h"
#include "engine/core/serialization.h"

void GoalFTLocator::Serialize(engine::Archive& ar) {
    ar("_normalAttachTarget", _normalAttachTarget);
    ar("_machoAttachTarget", _machoAttachTarget);
    ar("_speedAttachTarget", _speedAttachTarget);
    ar("_slowAttachTarget", _slowAttachTarget);
    ar("_gomoAttachTarget", _gomoAttachTarget);
    ar("_bosuiAttachTarget", _bosuiAttachTarget);
    ar("_biribiriAttachTarget", _biribiriAttachTarget);
    ar("_bakuhatsuAttachTarget", _bakuhatsuAttachTarget);
    ar("_fuwaAttachTarget", _fuwaAttachTarget);
    ar("_pitoAttachTarget", _pitoAttachTarget);
    ar("_biyonAttachTarget", _biyonAttachTarget);
    ar("_gyuAttachTarget", _gyuAttachTarget);
    ar("_makiAttachTarget", _makiAttachTarget);
}

engine::GameObject* GoalFTLocator::AttachTargetOf(PlayerType form) const {
    // Starting from the normal target covers form values that have no case below.
    const engine::Ref<engine::GameObject>* pick = &_normalAttachTarget;
    switch (form) {
        case PlayerType::Normal: pick = &_normalAttachTarget; break;
        case PlayerType::Macho: pick = &_machoAttachTarget; break;
        case PlayerType::Dash: pick = &_speedAttachTarget; break;
        case PlayerType::Slow: pick = &_slowAttachTarget; break;
        case PlayerType::Bousui: pick = &_bosuiAttachTarget; break;
        case PlayerType::Goumou: pick = &_gomoAttachTarget; break;
        case PlayerType::Biribiri: pick = &_biribiriAttachTarget; break;
        case PlayerType::Bakuhatsu: pick = &_bakuhatsuAttachTarget; break;
        case PlayerType::Fuwa: pick = &_fuwaAttachTarget; break;
        case PlayerType::Pito: pick = &_pitoAttachTarget; break;
        case PlayerType::Biyon: pick = &_biyonAttachTarget; break;
        case PlayerType::Gyuu: pick = &_gyuAttachTarget; break;
        case PlayerType::Maki: pick = &_makiAttachTarget; break;
        default: break;
    }
    // Second fallback, for a form whose own reference is empty: Gyuu with no _gyuAttachTarget gets
    // the normal target. The result is null only if the normal one is empty too.
    if (engine::GameObject* o = pick->Get()) return o;
    return _normalAttachTarget.Get();
}

// Reserves room for one more child on each target that is set, matching the single child that one
// Locate call adds. It can be const because it changes the targets and not the locator.
void GoalFTLocator::ReserveAttachRoom() const {
    for (const engine::Ref<engine::GameObject>* target :
         {&_normalAttachTarget, &_machoAttachTarget, &_speedAttachTarget, &_slowAttachTarget, &_gomoAttachTarget,
          &_bosuiAttachTarget, &_biribiriAttachTarget, &_bakuhatsuAttachTarget, &_fuwaAttachTarget,
          &_pitoAttachTarget, &_biyonAttachTarget, &_gyuAttachTarget, &_makiAttachTarget}) {
        if (engine::GameObject* o = target->Get()) o->transform().ReserveChildren(1);
    }
}

void GoalFTLocator::Locate(engine::Transform& transform, PlayerType form) const {
    engine::GameObject* target = AttachTargetOf(form);
    if (target == nullptr) {
        engine::Log::Dev("GoalFTLocator '" + name() + "': no normal attach target; the wig stays where it is");
        return;
    }
    // The parent comes first, since the local position and rotation set next are relative to it.
    // Zero and identity then put the object exactly on the attach point, with the same
    // orientation.
    transform.SetParent(&target->transform(), false);
    transform.SetLocalPosition(engine::Vector3());
    transform.SetLocalRotation(engine::Quaternion::identity());
}
