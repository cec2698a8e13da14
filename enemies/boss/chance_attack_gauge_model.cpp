/*
 * Runs the tapping window and turns taps into a charge capped at 1. Initialize picks the amount
 * one tap adds for a form, StartCharge resets the counters and opens the window, and Update feeds
 * Step once a frame until the gauge fills or time runs out. Initialize has to run before the first
 * tap, since the added amount starts at zero and taps would then leave the charge where it is.
 */
#include "enemies/boss/chance_attack_gauge_model.h"

#include <algorithm>

#include "engine/assets/curve_field.h"
#include "engine/assets/resources.h"
#include "engine/core/log.h"
#include "engine/core/serialization.h"
#include "engine/core/world.h"
#include "foundation/startup/foundation_system.h"
#include "foundation/input/touch_input.h"

void ChanceAttackGaugeParam::Serialize(engine::Archive& ar) {
    ar("_fullAmount", _fullAmount);
    ar("_durationAccept", _durationAccept);
    ar("_intervalAccept", _intervalAccept);
    ar("_chargeAmountNormal", _chargeAmountNormal);
    ar("_chargeAmountMacho", _chargeAmountMacho);
    ar("_chargeAmountDash", _chargeAmountDash);
    ar("_chargeAmountNolo", _chargeAmountNolo);
    ar("_chargeAmountKati", _chargeAmountKati);
    ar("_chargeAmountChapu", _chargeAmountChapu);
    ar("_chargeAmountBili", _chargeAmountBili);
    ar("_chargeAmountBomb", _chargeAmountBomb);
    ar("_chargeAmountFuwa", _chargeAmountFuwa);
    ar("_chargeAmountPita", _chargeAmountPita);
    ar("_chargeAmountBiyon", _chargeAmountBiyon);
    ar("_chargeAmountGyuu", _chargeAmountGyuu);
    ar("_chargeAmountMaki", _chargeAmountMaki);
    ar("_chargeAmmountRatio", _chargeAmmountRatio);
    ar("_attackPowerRatio", _attackPowerRatio);
}

// The switch fixes the pairs, and the names can differ: Slow reads _chargeAmountNolo and Goumou
// reads _chargeAmountKati. A form without a case gets the normal amount.
float ChanceAttackGaugeParam::GetChargeAmount(PlayerType form) const {
    switch (form) {
        case PlayerType::Macho: return _chargeAmountMacho;
        case PlayerType::Dash: return _chargeAmountDash;
        case PlayerType::Slow: return _chargeAmountNolo;
        case PlayerType::Bousui: return _chargeAmountChapu;
        case PlayerType::Goumou: return _chargeAmountKati;
        case PlayerType::Biribiri: return _chargeAmountBili;
        case PlayerType::Bakuhatsu: return _chargeAmountBomb;
        case PlayerType::Fuwa: return _chargeAmountFuwa;
        case PlayerType::Pito: return _chargeAmountPita;
        case PlayerType::Biyon: return _chargeAmountBiyon;
        case PlayerType::Gyuu: return _chargeAmountGyuu;
        case PlayerType::Maki: return _chargeAmountMaki;
        default: return _chargeAmountNormal;
    }
}

void ChanceAttackGaugeModel::Serialize(engine::Archive& ar) { ar("_param", _paramPath); }

void ChanceAttackGaugeModel::Start() {
    if (_param == nullptr && !_paramPath.empty()) {
        _param = engine::Resources::Load<ChanceAttackGaugeParam>(_paramPath);
        if (_param == nullptr) engine::Log::Dev("ChanceAttackGaugeModel: cannot load " + _paramPath);
    }
}

// Loads on first use, so callers need not wait for Start; the const_cast lets this const getter
// keep the result. With nothing loaded it returns kNone, whose zero duration closes the window on
// the first Step.
const ChanceAttackGaugeParam& ChanceAttackGaugeModel::param() const {
    static const ChanceAttackGaugeParam kNone;
    if (_param == nullptr && !_paramPath.empty()) {
        const_cast<ChanceAttackGaugeModel*>(this)->_param =
            engine::Resources::Load<ChanceAttackGaugeParam>(_paramPath);
    }
    return _param != nullptr ? *_param : kNone;
}

void ChanceAttackGaugeModel::Initialize(PlayerType form) { _addChargeAmount = param().GetChargeAmount(form); }

void ChanceAttackGaugeModel::StartCharge() {
    _charging.SetValue(true);
    _t.SetValue(0.0f);
    _curChargeAmount = 0.0f;
    _state = State::Input;
    // Zero lets the first tap count at once instead of waiting out an interval.
    _timerForInterval = 0.0f;
    _timerForAccept = param()._durationAccept;
}

// _t keeps its last value after the window closes, so the ratio stays readable until the next
// StartCharge resets it.
float ChanceAttackGaugeModel::powerRatio() const { return param()._attackPowerRatio.Evaluate(_t.value()); }

void ChanceAttackGaugeModel::Update() {
    if (_state != State::Input) return;
    TouchInput* touch = FoundationSystem::IsAlive() ? FoundationSystem::Instance()->touchInput() : nullptr;
    Step(world().clock().deltaTime(), touch != nullptr && touch->isAnyTrg());
}

void ChanceAttackGaugeModel::Step(float dt, bool tapped) {
    if (_state != State::Input) return;
    const ChanceAttackGaugeParam& p = param();
    _timerForInterval -= dt;
    _timerForAccept -= dt;
    // There is no return here, so a tap in the window's last frame still counts before completion
    // is reported.
    if (_timerForAccept <= 0.0f) _state = State::None;
    if (tapped && _timerForInterval <= 0.0f) {
        // The curve is read at the charge before this tap. With a full amount of 10, an added
        // amount of 2 and a ratio of 1, the first tap moves _t from 0 to 0.2.
        _curChargeAmount += _addChargeAmount * p._chargeAmmountRatio.Evaluate(_t.value());
        _timerForInterval = p._intervalAccept;
        // An empty gauge is full at the first tap.
        _t.SetValue(p._fullAmount > 0.0f ? std::min(_curChargeAmount / p._fullAmount, 1.0f) : 1.0f);
        // The return in this branch keeps the block below from reporting the same completion
        // twice.
        if (_t.value() >= 1.0f) {
            _state = State::None;
            _charging.SetValue(false);
            _onCompleteCharge.OnNext(_t.value());
            return;
        }
    }
    // Only a timeout gets this far; subscribers receive the partial charge, which is 0 if no tap
    // counted.
    if (_state == State::None) {
        _charging.SetValue(false);
        _onCompleteCharge.OnNext(_t.value());
    }
}
