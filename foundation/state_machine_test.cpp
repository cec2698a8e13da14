/*
 * Drives StateMachine with small recording states and compares the exact order of their callbacks.
 * Each state appends to a log owned by the test, so one list shows how calls to different states
 * interleave. The cases cover re-entering the current state, an empty machine, and a state that
 * enters another from its own OnEntry.
 */
#include "foundation/state_machine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct Log {
    std::vector<std::string> lines;
};

class Named : public IState {
public:
    Named(Log& log, std::string name) : _log(log), _name(std::move(name)) {}
    void OnEntry() override {
        _log.lines.push_back(_name + ".OnEntry");
        if (next) {
            // Clearing next before Entry makes the hand-over one-shot: entering this state again
            // later only logs and does not pass on.
            StateMachine<IState>* m = machine;
            IState* n = next;
            next = nullptr;
            m->Entry(n);
        }
    }
    void OnExit() override { _log.lines.push_back(_name + ".OnExit"); }
    void OnUpdate() override { _log.lines.push_back(_name + ".OnUpdate"); }
    void OnFixedUpdate() override { _log.lines.push_back(_name + ".OnFixedUpdate"); }
    StateMachine<IState>* machine = nullptr;
    IState* next = nullptr;

private:
    Log& _log;
    std::string _name;
};

TEST(StateMachineTest, EnteringTheCurrentStateExitsAndEntersItAgain) {
    Log log;
    Named a(log, "A");
    StateMachine<IState> m;
    m.Entry(&a);
    m.Entry(&a);
    EXPECT_EQ(log.lines, (std::vector<std::string>{"A.OnEntry", "A.OnExit", "A.OnEntry"}));
    EXPECT_EQ(m.state(), &a);
}

TEST(StateMachineTest, EmptyMachineIgnoresUpdatesAndExit) {
    StateMachine<IState> m;
    m.Update();
    m.FixedUpdate();
    m.Exit();
    EXPECT_FALSE(m.existState());
    EXPECT_EQ(m.state(), nullptr);
}

TEST(StateMachineTest, StateThatPassesOnInItsEntryEndsInTheLastState) {
    Log log;
    Named a(log, "A"), b(log, "B");
    StateMachine<IState> m;
    a.machine = &m;
    a.next = &b;
    m.Entry(&a);
    // A's exit is logged inside A's own OnEntry, because the nested Entry(&b) sees A as current
    // already. These three lines take indices 0 to 2, so Update lands at 3 and FixedUpdate at 4.
    EXPECT_EQ(log.lines, (std::vector<std::string>{"A.OnEntry", "A.OnExit", "B.OnEntry"}));
    EXPECT_EQ(m.state(), &b);
    m.Update();
    m.FixedUpdate();
    m.Exit();
    EXPECT_EQ(log.lines.back(), "B.OnExit");
    EXPECT_EQ(log.lines[3], "B.OnUpdate");
    EXPECT_EQ(log.lines[4], "B.OnFixedUpdate");
    EXPECT_FALSE(m.existState());
}

}  // namespace
