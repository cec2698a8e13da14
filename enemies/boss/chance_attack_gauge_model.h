// The chance attack's tap gauge: StartCharge opens a tapping window; each tap
// (at most one per interval) adds the form's amount, scaled by the ratio curve at
// the charge so far; the charge completes when full or when the window closes.
#pragma once

#include <string>

#include "common/player_type.h"
#include "engine/anim/animation_curve.h"
#include "engine/core/object.h"
#include "engine/rx/reactive_property.h"
#include "engine/rx/subject.h"

namespace engine {
class Archive;
}

class ChanceAttackGaugeParam {
public:
    float _fullAmount = 0.0f;
    float _durationAccept = 0.0f;
    float _intervalAccept = 0.0f;
    float _chargeAmountNormal = 0.0f;
    float _chargeAmountMacho = 0.0f;
    float _chargeAmountDash = 0.0f;
    float _chargeAmountNolo = 0.0f;
    float _chargeAmountKati = 0.0f;
    float _chargeAmountChapu = 0.0f;
    float _chargeAmountBili = 0.0f;
    float _chargeAmountBomb = 0.0f;
    float _chargeAmountFuwa = 0.0f;
    float _chargeAmountPita = 0.0f;
    float _chargeAmountBiyon = 0.0f;
    float _chargeAmountGyuu = 0.0f;
    float _chargeAmountMaki = 0.0f;
    engine::AnimationCurve _chargeAmmountRatio = engine::AnimationCurve::Linear(0.0f, 1.0f, 1.0f, 1.0f);
    engine::AnimationCurve _attackPowerRatio = engine::AnimationCurve::Linear(0.0f, 1.0f, 1.0f, 1.0f);

    float GetChargeAmount(PlayerType form) const;
    void Serialize(engine::Archive& ar);
};

class ChanceAttackGaugeModel : public engine::Component {
public:
    enum class State : int { None = 0, Input = 1 };

    void Initialize(PlayerType form);
    void StartCharge();

    const engine::rx::ReactiveProperty<bool>& charging() const { return _charging; }
    const engine::rx::ReactiveProperty<float>& t() const { return _t; }
    engine::rx::Observable<float> onCompleteCharge() const { return _onCompleteCharge.AsObservable(); }
    float powerRatio() const;
    State state() const { return _state; }

    // One frame of the tapping window: dt seconds, tapped = a finger went down.
    void Step(float dt, bool tapped);
    void SetParam(const ChanceAttackGaugeParam* param) { _param = param; }

    void Start() override;
    void Update() override;
    void Serialize(engine::Archive& ar);

private:
    const ChanceAttackGaugeParam& param() const;

    State _state = State::None;
    std::string _paramPath;
    const ChanceAttackGaugeParam* _param = nullptr;
    engine::rx::Subject<float> _onCompleteCharge;
    engine::rx::ReactiveProperty<float> _t{0.0f};
    engine::rx::ReactiveProperty<bool> _charging{false};
    float _addChargeAmount = 0.0f;
    float _curChargeAmount = 0.0f;
    float _timerForInterval = 0.0f;
    float _timerForAccept = 0.0f;
};
