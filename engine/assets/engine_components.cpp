#include "engine/assets/engine_components.h"

namespace engine {

void RegisterEngineComponents(ComponentRegistry& registry) {
    // The engine modules' scene components join this list as they gain one
    // (animator, sprite renderer, ...). Game components register in game code.
    (void)registry;
}

}  // namespace engine
