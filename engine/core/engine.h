// Convenience include for game code: the object model, the frame, routines, time.
#pragma once

#include "engine/core/clock.h"
#include "engine/core/handle.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/random.h"
#include "engine/core/routine.h"
#include "engine/core/scene.h"
#include "engine/core/world.h"
