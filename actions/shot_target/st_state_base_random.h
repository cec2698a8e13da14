// ST_StateBase_Random: a state that shows one of its models, drawn anew each time
// it is entered, and gives that model's fit anchors. Without entries it shows no
// model and gives no anchors.
#pragma once

#include <vector>

#include "actions/shot_target/st_state_base.h"

class ST_StateBase_Random : public ST_StateBase {
public:
    struct TargetInfo {
        engine::Ref<engine::GameObject> fitParticlePos;
        engine::Ref<engine::GameObject> fitTextPos;
        engine::Ref<engine::GameObject> mdlObj;
        void Serialize(engine::Archive& ar);
    };

    void OnStateEnter() override;
    engine::Transform* fitParticlePos() const override;
    engine::Transform* fitTextPos() const override;

    int activeIdx() const { return _activeIdx; }
    const std::vector<TargetInfo>& targets() const { return _targets; }

    void Serialize(engine::Archive& ar);

private:
    const TargetInfo* active() const;

    std::vector<TargetInfo> _targets;
    int _activeIdx = -1;
};
