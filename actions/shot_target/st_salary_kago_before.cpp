/*
 * Drives a basket that is chased, paced and then opened, with `_state` deciding what each Move
 * call does. Entering the state and Relocate both go through ShowClosed, so either one restarts
 * the sequence from Encount. The forced failure on the shared ST_Common is raised on entry and
 * dropped when the basket opens or the state exits.
 */
#include "actions/shot_target/st_salary_kago_before.h"

#include "actions/shot_target/st_common.h"
#include "engine/core/serialization.h"
#include "engine/core/world.h"

void ST_SalaryKagoBefore::Serialize(engine::Archive& ar) {
    SerializeBase(ar);
    ar("_initSpeed", _initSpeed);
    ar("_parallelOffsetX", _parallelOffsetX);
    ar("_minParallelLength", _minParallelLength);
    ar("_maxParallelLength", _maxParallelLength);
    ar("_fitImpossibleModel", _fitImpossibleModel);
    ar("_fitBeforeModel", _fitBeforeModel);
    ar("_stCommon", _stCommon);
}

void ST_SalaryKagoBefore::ShowClosed() {
    if (engine::GameObject* o = _fitImpossibleModel.Get()) o->SetActive(true);
    if (engine::GameObject* o = _fitBeforeModel.Get()) o->SetActive(false);
    _state = State::Encount;
}

void ST_SalaryKagoBefore::OnStateEnter() {
    if (ST_Common* c = _stCommon.Get()) c->SetFitFailureForceEnable(true);
    ShowClosed();
}

void ST_SalaryKagoBefore::OnStateExit() {
    if (ST_Common* c = _stCommon.Get()) c->SetFitFailureForceEnable(false);
}

void ST_SalaryKagoBefore::Relocate() {
    ST_StateBase::Relocate();
    ShowClosed();
}

bool ST_SalaryKagoBefore::Move() {
    // Opening happens only inside Move, so with `_isMove` off the basket stays closed.
    if (!_isActive || !_isMove) return false;
    engine::Vector3 p = transform().position();
    switch (_state) {
        case State::Encount:
            p.x += _initSpeed * frameTime() * speedInfluence();
            transform().SetPosition(p);
            // Without a player there is no one to catch up: the basket runs on closed.
            if (hasPlayer() && p.x <= playerPosition().x + _parallelOffsetX) {
                // Drawn once per run. With offset 3 and the player at x 10, a basket at 12.9
                // switches here; a draw of 5 opens it once x reaches 17.9, the player then being
                // at 14.9.
                _randomParallelLength = world().random().Range(_minParallelLength, _maxParallelLength);
                _parallelBeginX = p.x;
                _state = State::Parallel;
            }
            return true;
        case State::Parallel:
            p.x = playerPosition().x + _parallelOffsetX;
            transform().SetPosition(p);
            if (p.x - _parallelBeginX >= _randomParallelLength) {
                if (ST_Common* c = _stCommon.Get()) c->SetFitFailureForceEnable(false);
                if (engine::GameObject* o = _fitImpossibleModel.Get()) o->SetActive(false);
                if (engine::GameObject* o = _fitBeforeModel.Get()) o->SetActive(true);
                _state = State::OpenBasket;
            }
            return true;
        // Returning false reports no movement; the basket rests where it opened.
        case State::OpenBasket:
            return false;
    }
    return false;
}
