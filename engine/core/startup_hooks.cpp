/*
 * Keeps the start-up hooks in one process-wide table with an entry list and a ran flag for each
 * phase. Register appends to a phase's list, Run walks it once in that order, and Reset puts both
 * phases back to empty and not run.
 */
#include "engine/core/startup_hooks.h"

#include <algorithm>
#include <utility>

namespace engine {
namespace {

struct Entry {
    StartupHook hook;
    std::string name;
};

struct PhaseState {
    std::vector<Entry> hooks;
    bool ran = false;
};

PhaseState& State(StartupPhase phase) {
    // A function-local static is built on first use, so hooks may register from other files'
    // static initialisers, whatever order those run in.
    static PhaseState states[2];
    return states[phase == StartupPhase::BeforeFirstScene ? 0 : 1];
}

}  // namespace

bool StartupHooks::Register(StartupPhase phase, StartupHook hook, std::string name) {
    if (hook == nullptr) return false;
    PhaseState& s = State(phase);
    // Only the function pointer within this phase is compared, so a repeat under another name is
    // refused, yet the same function may join the other phase.
    bool known = std::any_of(s.hooks.begin(), s.hooks.end(), [&](const Entry& e) { return e.hook == hook; });
    if (known) return false;
    s.hooks.push_back({hook, std::move(name)});
    return true;
}

int StartupHooks::Run(StartupPhase phase) {
    PhaseState& s = State(phase);
    if (s.ran) return 0;
    // Set before the loop, so a hook that calls Run for its own phase gets 0 back instead of
    // starting the list again.
    s.ran = true;
    // A hook may register further hooks; they join this run.
    int count = 0;
    // The size is read again on each pass and the list is indexed, because a hook that registers
    // another can reallocate the vector.
    for (std::size_t i = 0; i < s.hooks.size(); ++i) {
        StartupHook hook = s.hooks[i].hook;
        hook();
        ++count;
    }
    return count;
}

bool StartupHooks::hasRun(StartupPhase phase) { return State(phase).ran; }

std::vector<std::string> StartupHooks::names(StartupPhase phase) {
    std::vector<std::string> out;
    for (const Entry& e : State(phase).hooks) out.push_back(e.name);
    return out;
}

void StartupHooks::Reset() {
    for (StartupPhase p : {StartupPhase::BeforeFirstScene, StartupPhase::AfterFirstSceneLoaded}) {
        State(p) = PhaseState{};
    }
}

}  // namespace engine
