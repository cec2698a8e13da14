// The stage's event hub and episode for the model-borne effects: the live stage
// manager's, else the ones a component was given (a model outside a stage).
#pragma once

#include <string>

class GameEventDispatcher;

namespace pom_effect {

GameEventDispatcher* StageHub(GameEventDispatcher* fallback);
std::string StageEpisodeSymbol(const std::string& fallback);

}  // namespace pom_effect
