/*
 * Multiplies the owner's current level ratio by a fixed rate and a damage penalty. Damage only
 * sets a timer; the penalty itself changes in Update, which the manager calls each frame.
 */
#include "stage/field/fit_street_move_spd_ratio.h"

#include <algorithm>

#include "stage/field/fit_street_loop_manager.h"

FitStreetMoveSpdRatio::FitStreetMoveSpdRatio(FitStreetLoopManager* owner, float defaultSpdRatio,
                                             const engine::rx::Observable<DamageEvent>& onDamage, bool forRun,
                                             FitStreetParam::DamagePenalty penaltyParam)
    : _defaultSpdRatio(defaultSpdRatio), _forRun(forRun), _owner(owner), _penaltyParam(penaltyParam) {
    _eventDisposer = onDamage.Subscribe([this](const DamageEvent&) { OnDamage(); });
}

FitStreetMoveSpdRatio::~FitStreetMoveSpdRatio() {
    Dispose();
    if (FitStreetLoopManager* owner = _owner.Get()) owner->ForgetRatio(this);
}

// Restarts the recovery, so repeated hits don't add up.
void FitStreetMoveSpdRatio::OnDamage() { _penaltyTimer = _penaltyParam.penaltyRecoverTime(); }

void FitStreetMoveSpdRatio::Update(float deltaTime) {
    // A recovery time of 0 leaves the timer at 0, so this return also prevents a division by zero.
    if (_penaltyTimer <= 0.0f) return;
    _penaltyTimer = std::max(_penaltyTimer - deltaTime, 0.0f);
    // With a penalty of -0.5 over 1 s, half a second left gives 0.5 / 1 * -0.5 + 1 = 0.75.
    _penaltyRatio = _penaltyTimer / _penaltyParam.penaltyRecoverTime() * _penaltyParam.penaltySpdRatio() + 1.0f;
}

float FitStreetMoveSpdRatio::spdRatio() const {
    float level = 1.0f;
    if (const FitStreetLoopManager* owner = _owner.Get(); owner != nullptr && owner->level() != nullptr) {
        level = _forRun ? owner->level()->runMoveSpdRatio() : owner->level()->jumpMoveSpdRatio();
    }
    return level * _defaultSpdRatio * _penaltyRatio;
}

void FitStreetMoveSpdRatio::Dispose() { _eventDisposer.Dispose(); }
