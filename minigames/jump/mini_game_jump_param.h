// Tuning of the Jump minigame: the ball and its wheel, the camera, the scoring
// and the rows of fit targets. Every value is asset data.
#pragma once

#include <string>
#include <vector>

#include "engine/anim/animation_curve.h"

namespace engine {
class Archive;
}

class MiniGameJumpParam {
public:
    static constexpr const char* DEFAULT_PATH = "Game/Param/MiniGame/MiniGameJumpParam";
    // The default _targetType has this many characters, one '_' for each possible slot.
    static constexpr int FIT_TARGET_MAX = 5;

    // The values are printable characters, so a character of a row's _targetType can be compared
    // with them directly. The default "_____" reads as five times Invalid.
    enum class FitTargetType : char { Jizou = 'J', Pylon = 'P', Yoichi = 'Y', Invalid = '_' };

    class FitTargetPlacement {
    public:
        float frontOfsX() const { return _frontOfsX; }
        float intervalX() const { return _intervalX; }
        const std::string& targetType() const { return _targetType; }
        void Serialize(engine::Archive& ar);

        float _frontOfsX = 0.0f;
        float _intervalX = 3.0f;
        std::string _targetType = "_____";
    };

    float dashSpd() const { return _dashSpd; }
    float bounciness() const { return _bounciness; }
    float angularDragAfterJump() const { return _angularDragAfterJump; }
    float linearDragAfterJump() const { return _linearDragAfterJump; }
    float stopVelocityThreshold() const { return _stopVelocityThreshold; }
    float stopPositionYThreshold() const { return _stopPositionYThreshold; }
    float stopTimePostLanding() const { return _stopTimePostLanding; }
    float moveSpeedMax() const { return _moveSpeedMax; }
    float moveSpeedInitial() const { return _moveSpeedInitial; }
    float rotForceT() const { return _rotForceT; }
    float moveThreshold() const { return _moveThreshold; }
    // The curves and the row list are handed out by reference into this object, so a caller must
    // not keep them longer than the param lives.
    const engine::AnimationCurve& rotForceTCurve() const { return _rotForceTCurve; }
    float camDollyAnmTime() const { return _camDollyAnmTime; }
    float camAnmTimeFit() const { return _camAnmTimeFit; }
    float camPosZJumping() const { return _camPosZJumping; }
    float camPosPomOfsYJumping() const { return _camPosPomOfsYJumping; }
    float camPosFitTargetYJumping() const { return _camPosFitTargetYJumping; }
    float camPosYMinJumping() const { return _camPosYMinJumping; }
    float camPosYLanding() const { return _camPosYLanding; }
    float camPosZLanding() const { return _camPosZLanding; }
    const engine::AnimationCurve& camAnmCurve() const { return _camAnmCurve; }
    int scoreAllFitBonus() const { return _scoreAllFitBonus; }
    float kaneeMult() const { return _kaneeMult; }
    float pomLvCoef() const { return _pomLvCoef; }
    int tryMax() const { return _tryMax; }
    const engine::AnimationCurve& runSeIntervalCurve() const { return _runSeIntervalCurve; }
    const std::vector<FitTargetPlacement>& fitTargetPlacement() const { return _fitTargetPlacement; }
    float overFitZoneBPositionX() const { return _overFitZoneBPositionX; }

    void Serialize(engine::Archive& ar);
    // Fills `reason` only when it returns false.
    bool Validate(std::string& reason) const;

    float _dashSpd = 0.0f;
    float _bounciness = 0.0f;
    float _angularDragAfterJump = 0.0f;
    float _linearDragAfterJump = 0.0f;
    float _stopVelocityThreshold = 0.0f;
    float _stopPositionYThreshold = 0.0f;
    // Seconds from the landing to the end of the try, unless the ball comes to rest first.
    float _stopTimePostLanding = 0.0f;
    // The default of 0 fails Validate, so the asset has to supply a positive speed.
    float _moveSpeedMax = 0.0f;
    float _moveSpeedInitial = 0.0f;
    float _rotForceT = 0.0f;
    // Distance in world units that a touch has to move within one frame to start the wheel. Slower
    // steps don't add up.
    float _moveThreshold = 0.0f;
    engine::AnimationCurve _rotForceTCurve;
    // Time of the pull-back when the run-up ends, and again of the y and z moves after a landing.
    float _camDollyAnmTime = 0.0f;
    float _camAnmTimeFit = 0.0f;
    // The nearest z the camera may take while it frames the jump. The camera sits at a smaller z
    // than the ball, so framing may go below this value but not above it.
    float _camPosZJumping = 0.0f;
    float _camPosPomOfsYJumping = 0.0f;
    float _camPosFitTargetYJumping = 0.0f;
    // Lower limit of the camera's y in the jump, applied only while z is held at _camPosZJumping.
    float _camPosYMinJumping = 0.0f;
    float _camPosYLanding = 0.0f;
    float _camPosZLanding = 0.0f;
    engine::AnimationCurve _camAnmCurve;
    // Added to the total once no jizou or yoichi is left; the coins are worked out from the sum.
    int _scoreAllFitBonus = 0;
    float _kaneeMult = 0.0f;
    float _pomLvCoef = 0.0f;
    // 1 is also the smallest value Validate accepts.
    int _tryMax = 1;
    engine::AnimationCurve _runSeIntervalCurve;
    std::vector<FitTargetPlacement> _fitTargetPlacement;
    float _overFitZoneBPositionX = 0.0f;
};
