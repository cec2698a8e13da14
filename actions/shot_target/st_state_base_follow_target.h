// ST_StateBase_FollowTarget: keeps the bullet circle and the cursor box on another
// moving object; reports a move every frame so the target re-reads its boxes.
#pragma once

#include "actions/shot_target/st_state_base.h"

class ST_StateBase_FollowTarget : public ST_StateBase {
public:
    void Update() override;
    bool Move() override { return true; }

    void Serialize(engine::Archive& ar);

private:
    engine::Ref<engine::GameObject> _successTarget;
};
