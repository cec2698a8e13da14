// The state machine of the configurable shot target, keyed by its fit state.
#pragma once

#include "actions/shot_target/st_common.h"
#include "actions/shot_target/st_state_machine_base.h"

class ST_StateMachine_Common final : public ST_StateMachineBase<ST_Common::FitState> {};
