// The boss crab's tuning ("Game/Param/BossStage/EnemyBossCrabParam"): its running
// offset from the player and the parameters of its swing-jump, tackle, bubble
// and knock-back states.
#pragma once

#include <string>

#include "engine/anim/animation_curve.h"
#include "enemies/boss/enemy_boss_crab_bubble.h"

namespace engine {
class Archive;
}

class EnemyBossCrabParam {
public:
    // A run of the x offset: to `_value` along `_curve` over `_duration` seconds.
    struct ValueAnmParam {
        engine::AnimationCurve _curve = engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
        float _value = 0.0f;
        float _duration = 0.0f;
        void Serialize(engine::Archive& ar);
    };
    struct SwingJumpParam {
        float _ofsYForStomp = 0.0f;
        float _swingJumpOfsXBackTime = 0.0f;
        void Serialize(engine::Archive& ar);
    };
    struct TackleParam {
        ValueAnmParam _backPosOfsAnm;
        float _tackleWaitDuration = 0.0f;
        ValueAnmParam _tacklePosOfsAnm;
        float _comeBackWaitDuration = 0.0f;
        engine::AnimationCurve _comeBackCurve = engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
        float _comeBackFromOfsX = 0.0f;
        float _comeBackDuration = 0.0f;
        void Serialize(engine::Archive& ar);
    };
    struct BubbleParam {
        std::string _sideBubbleParam;  // EnemyBossCrabBubbleParam asset paths
        std::string _upBubbleParam;
        float _waitForBack = 0.0f;
        void Serialize(engine::Archive& ar);
    };
    struct KnockBackParam {
        float _jumpX = 0.0f;
        float _jumpTopY = 0.0f;
        int _numJump = 1;
        float _jumpDuration = 0.0f;
        float _backDuration = 0.0f;
        void Serialize(engine::Archive& ar);
    };

    float _runOfsX = 0.0f;
    SwingJumpParam _swingJumpParam;
    TackleParam _tackleParam;
    BubbleParam _bubbleAttackParam;
    KnockBackParam _knockBackParam;
    KnockBackParam _knockBackParamForDashGate;
    void Serialize(engine::Archive& ar);
};
