// The chance time on the boss stage: Pom stands still while the player taps the
// chance-attack gauge full, then jumps onto the dizzy boss, stomps it, jumps back
// and reports the attack. The boss's recovery returns Pom to Normal at any point.
#pragma once

#include "engine/math/vector.h"
#include "engine/rx/subscription.h"
#include "engine/tween/tween.h"
#include "player/state/chance_attack_param.h"
#include "player/state/player_state_base.h"

class IBossBattleStage;

class StateChanceTimeBase : public PlayerStateBase {
public:
    void OnEntry() override;
    void OnExit() override;
    void OnUpdate() override {}

protected:
    explicit StateChanceTimeBase(Player& owner) : PlayerStateBase(owner) {}
    virtual void StartAttack() = 0;
    IBossBattleStage* bossStage() const { return _bossStage; }

private:
    void OnChanceTimeDown();
    void OnCompleteChargeOn();
    void OnCompleteCutin();
    void OnCompleteAttackOn();
    void OnRecover();

    IBossBattleStage* _bossStage = nullptr;
    engine::rx::DisposeBag _disposers;
};

class StateChanceTimeNormal final : public StateChanceTimeBase {
public:
    explicit StateChanceTimeNormal(Player& owner) : StateChanceTimeBase(owner) {}
    void OnEntry() override;
    void OnExit() override;

private:
    void StartAttack() override;

    ChanceAttackParam::NormalParam _param;
    engine::SequenceHandle _sequence;
};
