// ChanceAttackParam: the player's jumps of the chance attack on the boss stage
// ("Game/Param/BossStage/ChanceAttackParam").
#pragma once

#include "engine/core/serialization.h"
#include "engine/tween/ease.h"

class ChanceAttackParam {
public:
    static constexpr const char* ASSET_PATH = "Game/Param/BossStage/ChanceAttackParam";

    // One jump: its duration, its height and the tween ease (an engine::Ease value).
    struct JumpParam {
        float jumpDuration = 0.0f;
        float jumpPower = 0.0f;
        int easeType = 0;
        engine::Ease ease() const { return static_cast<engine::Ease>(easeType); }
        void Serialize(engine::Archive& ar) {
            ar("jumpDuration", jumpDuration);
            ar("jumpPower", jumpPower);
            ar("easeType", easeType);
        }
    };
    // StateChanceTimeNormal's parameters: the jump onto the boss and the jump back.
    struct NormalParam {
        JumpParam attackJumpParam;
        JumpParam backJumpParam;
        float _moveSpd = 0.0f;
        void Serialize(engine::Archive& ar) {
            ar("attackJumpParam", attackJumpParam);
            ar("backJumpParam", backJumpParam);
            ar("_moveSpd", _moveSpd);
        }
    };

    const NormalParam& normalParam() const { return _normalParam; }
    void Serialize(engine::Archive& ar) { ar("_normalParam", _normalParam); }

    NormalParam _normalParam;
};
