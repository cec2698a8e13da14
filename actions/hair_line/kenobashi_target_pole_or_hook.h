// KenobashiTargetPoleOrHook: a hook to swing from or a pole to pull up to and
// spin on; the kind (Hook or Pole) is scene data. The line attaches at
// `_attachTarget`.
#pragma once

#include "actions/hair_line/kenobashi_target_base.h"

class KenobashiTargetPoleOrHook : public KenobashiTargetBase {
public:
    KenobashiTargetPoleOrHook() : KenobashiTargetBase(Type::Hook) {}

    void Serialize(engine::Archive& ar);
    engine::Vector3 attachPos() const override { return PositionOf(_attachTarget); }

protected:
    // A kind other than Hook or Pole is reported and read as Hook.
    void OnStart() override;

private:
    engine::Ref<engine::GameObject> _attachTarget;
};
