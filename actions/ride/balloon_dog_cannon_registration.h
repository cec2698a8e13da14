// Registers the components of the balloon, dog and cannon rides.
#pragma once

namespace engine {
class ComponentRegistry;
}

void RegisterBalloonDogCannonRideComponents(engine::ComponentRegistry& registry);
