// The whole reactive-streams library.
#pragma once

#include "engine/rx/combine.h"
#include "engine/rx/frame_scheduler.h"
#include "engine/rx/object_pool.h"
#include "engine/rx/observable.h"
#include "engine/rx/reactive_property.h"
#include "engine/rx/result_subject.h"
#include "engine/rx/sources.h"
#include "engine/rx/subject.h"
#include "engine/rx/subscription.h"
#include "engine/rx/unit.h"
