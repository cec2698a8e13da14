// RideFitKartParam: a kart's tuning asset. Read-only at run time: the charge a
// kart holds is its own (RideFitKart::isCharged), so karts sharing an asset
// charge apart. The dash and ramp-jump values come in a plain and a charged set,
// chosen by the kart's charge.
#pragma once

#include "actions/fit/flashing_effect.h"

namespace engine {
class Archive;
}

class RideFitKartParam {
public:
    int score() const { return _score; }
    const FlashingEffect::Param& flashingEffectParam() const { return _flashingEffectParam; }

    // The plain or the charged value.
    float dashMoveSpdUp(bool charged) const { return charged ? _chargeDashMoveSpdUp : _dashMoveSpdUp; }
    float dashMoveSpdMax(bool charged) const { return charged ? _chargeDashMoveSpdMax : _dashMoveSpdMax; }
    float dashMoveTime(bool charged) const { return charged ? _chargeDashMoveTime : _dashMoveTime; }
    float dashMoveSpdDown(bool charged) const { return charged ? _chargeDashMoveSpdDown : _dashMoveSpdDown; }
    float jumpAngleDeg(bool charged) const { return charged ? _chargeJumpAngleDeg : _jumpAngleDeg; }
    float jumpSpeed(bool charged) const { return charged ? _chargeJumpSpeed : _jumpSpeed; }
    float jumpGravity(bool charged) const { return charged ? _chargeJumpGravity : _jumpGravity; }
    float jumpGravityApplyDistance(bool charged) const {
        return charged ? _chargeJumpGravityApplyDistance : _jumpGravityApplyDistance;
    }

    void Serialize(engine::Archive& ar);

    int _score = 0;
    FlashingEffect::Param _flashingEffectParam;
    float _normalMoveSpdInit = 0.0f;  // units per second when driving begins
    float _normalMoveSpdUp = 0.0f;    // added per frame while cruising
    float _normalMoveSpdMax = 0.0f;   // the cruising speed
    float _chargeMoveSpdUp = 0.0f;
    float _chargeMoveSpdMax = 0.0f;
    float _chargeTime = 0.0f;  // seconds of holding until the charge is full
    bool _initChargeDash = false;
    float _dashMoveSpdUp = 0.0f;
    float _dashMoveSpdMax = 0.0f;
    float _dashMoveTime = 0.0f;
    float _dashMoveSpdDown = 0.0f;  // per frame while slowing back; negative
    float _jumpAngleDeg = 0.0f;     // from the vertical
    float _jumpSpeed = 0.0f;
    float _jumpGravity = 0.0f;
    float _jumpGravityApplyDistance = 0.0f;
    float _chargeDashMoveSpdUp = 0.0f;
    float _chargeDashMoveSpdMax = 0.0f;
    float _chargeDashMoveTime = 0.0f;
    float _chargeDashMoveSpdDown = 0.0f;
    float _chargeJumpAngleDeg = 0.0f;
    float _chargeJumpSpeed = 0.0f;
    float _chargeJumpGravity = 0.0f;
    float _chargeJumpGravityApplyDistance = 0.0f;
};
