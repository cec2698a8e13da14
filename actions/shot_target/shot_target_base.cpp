#include "actions/shot_target/shot_target_base.h"

#include "engine/core/serialization.h"

void ShotTargetBase::SerializeBase(engine::Archive& ar) { ar("_soundEffectForOld", _soundEffectForOld); }
