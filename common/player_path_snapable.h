// A design-time marker: an object the level tools snap onto the player's path.
// It has no run-time behaviour.
#pragma once

#include "engine/core/object.h"

class PlayerPathSnapable : public engine::Component {};
