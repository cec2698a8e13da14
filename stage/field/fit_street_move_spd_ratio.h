// The endless run's speed ratio: the run's speed level (run or jump ratio) × the
// form's rate × a damage penalty that recovers linearly back to 1.
#pragma once

#include "engine/core/object.h"
#include "engine/rx/observable.h"
#include "engine/rx/subscription.h"
#include "common/damage_event.h"
#include "stage/field/fit_street_param.h"
#include "stage/field/i_player_move_spd_ratio.h"

class FitStreetLoopManager;

class FitStreetMoveSpdRatio final : public IPlayerMoveSpdRatio {
public:
    // The levels are read from the owner while it exists (ratio 1 without it).
    FitStreetMoveSpdRatio(FitStreetLoopManager* owner, float defaultSpdRatio,
                          const engine::rx::Observable<DamageEvent>& onDamage, bool forRun,
                          FitStreetParam::DamagePenalty penaltyParam);
    ~FitStreetMoveSpdRatio() override;
    FitStreetMoveSpdRatio(const FitStreetMoveSpdRatio&) = delete;
    FitStreetMoveSpdRatio& operator=(const FitStreetMoveSpdRatio&) = delete;

    float spdRatio() const override;
    void Update(float deltaTime);
    void OnDamage();
    void Dispose();

    float penaltyRatio() const { return _penaltyRatio; }

private:
    float _defaultSpdRatio;
    float _penaltyTimer = 0.0f;
    float _penaltyRatio = 1.0f;
    bool _forRun;
    engine::Ref<FitStreetLoopManager> _owner;
    FitStreetParam::DamagePenalty _penaltyParam;
    engine::rx::Subscription _eventDisposer;
};
