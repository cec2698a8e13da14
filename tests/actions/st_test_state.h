// Test-only: a configurable-target state whose settings the test writes, and a
// builder that puts a configurable target together in code.
#pragma once

#include <initializer_list>
#include <utility>

#include "actions/shot_target/st_common.h"
#include "actions/shot_target/st_state_base.h"
#include "actions/shot_target/st_state_machine_common.h"
#include "engine/core/world.h"

namespace shot_test {

class TestState final : public ST_StateBase {
public:
    using ST_StateBase::_chainList;
    using ST_StateBase::_fitParticlePos;
    using ST_StateBase::_fitScore;
    using ST_StateBase::_fitTextPos;
    using ST_StateBase::_isChain;
    using ST_StateBase::_isFitCursorTarget;
    using ST_StateBase::_isFitFailureTarget;
    using ST_StateBase::_isFitSuccessTarget;
    using ST_StateBase::_isPlayerChain;

    bool Move() override {
        if (!_isActive || moveStep.x == 0.0f) return false;
        transform().SetPosition(transform().position() + moveStep);
        return true;
    }
    engine::Vector3 moveStep;
};

struct BuiltTarget {
    ST_Common* target = nullptr;
    ST_StateMachine_Common* machine = nullptr;
    TestState* states[6] = {};
    TestState* operator[](ST_Common::FitState k) const { return states[static_cast<int>(k)]; }
};

// A root with ST_Common at `pos`, its machine and one state per key (each with one
// child "Model"); the target starts on the next frame.
inline BuiltTarget BuildTarget(engine::World& world, engine::Vector3 pos, std::initializer_list<ST_Common::FitState> keys) {
    BuiltTarget b;
    engine::GameObject* root = world.CreateGameObject("Target");
    root->SetTag("ShotTarget");
    root->transform().SetPosition(pos);
    b.target = root->AddComponent<ST_Common>();
    engine::GameObject* m = world.CreateGameObject("StateMachine", &root->transform());
    b.machine = m->AddComponent<ST_StateMachine_Common>();
    for (ST_Common::FitState k : keys) {
        engine::GameObject* s = world.CreateGameObject("State", &m->transform());
        world.CreateGameObject("Model", &s->transform());
        TestState* state = s->AddComponent<TestState>();
        b.states[static_cast<int>(k)] = state;
        b.machine->SetState(k, state);
    }
    b.target->SetStateMachine(b.machine);
    return b;
}

}  // namespace shot_test
