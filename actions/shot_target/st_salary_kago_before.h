// ST_SalaryKagoBefore: the basket. It runs right at `_initSpeed` until Pom comes
// within `_parallelOffsetX` behind it, then keeps that far ahead of him for a
// distance drawn from `_minParallelLength` to `_maxParallelLength`, then opens and
// stays. While closed, kedamas are stopped by the target's failure box.
#pragma once

#include "actions/shot_target/st_state_base.h"

class ST_Common;

class ST_SalaryKagoBefore : public ST_StateBase {
public:
    enum class State : int { Encount = 0, Parallel = 1, OpenBasket = 2 };

    void Relocate() override;
    void OnStateEnter() override;
    void OnStateExit() override;
    bool Move() override;

    State state() const { return _state; }
    float randomParallelLength() const { return _randomParallelLength; }
    float parallelBeginX() const { return _parallelBeginX; }

    void Serialize(engine::Archive& ar);

private:
    void ShowClosed();

    State _state = State::Encount;
    float _randomParallelLength = 0.0f;
    float _parallelBeginX = 0.0f;
    float _initSpeed = 1.0f;
    float _parallelOffsetX = 3.0f;
    float _minParallelLength = 4.0f;
    float _maxParallelLength = 8.0f;
    engine::Ref<engine::GameObject> _fitImpossibleModel;
    engine::Ref<engine::GameObject> _fitBeforeModel;
    engine::Ref<ST_Common> _stCommon;
};
