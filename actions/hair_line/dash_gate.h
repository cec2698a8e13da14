// DashGate: a hair-line target that Pom grabs with both arms and pulls itself
// through. The line attaches at `_attachTarget`; the dash-gate state puts the
// hands on the two arm points.
#pragma once

#include "actions/hair_line/kenobashi_target_base.h"

class DashGate : public KenobashiTargetBase {
public:
    DashGate() : KenobashiTargetBase(Type::Dash) {}

    void Serialize(engine::Archive& ar);
    engine::Vector3 attachPos() const override { return PositionOf(_attachTarget); }
    engine::Vector3 leftArmAttachPos() const override { return PositionOf(_leftArmAttachPos); }
    engine::Vector3 rightArmAttachPos() const override { return PositionOf(_rightArmAttachPos); }

private:
    engine::Ref<engine::GameObject> _attachTarget;
    engine::Ref<engine::GameObject> _leftArmAttachPos;
    engine::Ref<engine::GameObject> _rightArmAttachPos;
};
