// The game's launch: every component registration, the start-up hooks, the start
// scene. The windowed and the headless app boot through the same calls.
#pragma once

#include <string>

#include "engine/assets/scene_manager.h"
#include "engine/core/component_registry.h"
#include "engine/core/world.h"

// The engine's components, then every game module's.
void RegisterGameComponents(engine::ComponentRegistry& registry);
// The explicit list of start-up hooks.
void RegisterGameStartupHooks();

constexpr const char* kStartScene = "LOGO";
// The name of the game's folders ($XDG_DATA_HOME/pom, $XDG_CONFIG_HOME/pom).
constexpr const char* kAppName = "pom";

// Runs the before-first-scene hooks, loads the start scene and runs the
// after-first-scene hook. False (with a development-log line) when the start
// scene cannot be loaded.
bool BootGame(engine::World& world, engine::SceneManager& scenes);
