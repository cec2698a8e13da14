// Registration of the shot-target, kedama-shot, fit pop-up and hair-colour
// components, and the stage's shot-target manager factory.
#pragma once

namespace engine {
class ComponentRegistry;
}

void RegisterShotComponents(engine::ComponentRegistry& registry);
