// One-time start-up hooks: game modules register plain functions for a launch
// phase; the app runs each phase once. Hooks of a phase run in registration
// order; a hook registered twice (same function) runs once.
#pragma once

#include <string>
#include <vector>

namespace engine {

enum class StartupPhase {
    BeforeFirstScene,       // before the start scene is loaded
    AfterFirstSceneLoaded,  // once it is loaded, before any of its objects' first frame
};

using StartupHook = void (*)();

class StartupHooks {
public:
    // False when the same function is already registered for the phase.
    static bool Register(StartupPhase phase, StartupHook hook, std::string name = {});
    // Runs the phase's hooks once; later calls for the same phase do nothing.
    // Returns the number of hooks run.
    static int Run(StartupPhase phase);
    static bool hasRun(StartupPhase phase);
    // Names of the phase's hooks in registration order (unnamed ones as "").
    static std::vector<std::string> names(StartupPhase phase);
    // Forgets every hook and run (tests, a second launch in one process).
    static void Reset();
};

inline bool RegisterStartupHook(StartupPhase phase, StartupHook hook, std::string name = {}) {
    return StartupHooks::Register(phase, hook, std::move(name));
}

}  // namespace engine
