// ST_StateBase_MoveGlide: a state that moves its target along the path tween on
// its own object, from the path's start each time it becomes active.
#pragma once

#include "actions/shot_target/st_state_base.h"

namespace engine {
class PathTween;
}

class ST_StateBase_MoveGlide : public ST_StateBase {
public:
    void OnCreate() override;
    void Relocate() override;
    // False once the path has ended (or is paused).
    bool Move() override;

    void Serialize(engine::Archive& ar) { SerializeBase(ar); }

private:
    engine::Ref<engine::PathTween> _pathTween;
    bool _isFirstPlayed = false;
};
