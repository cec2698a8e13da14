// ST_EdoTheifBefore: the jumping runner's state, a jumping physics-body line.
#pragma once

#include "actions/shot_target/st_state_base_move_and_jump.h"

class ST_EdoTheifBefore : public ST_StateBase_MoveAndJump {
public:
    void Serialize(engine::Archive& ar) { SerializeMoveAndJump(ar); }
};
