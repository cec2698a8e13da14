// When an effect player fires: after its wait once per enable, after its wait
// each time its particle system starts, or only when called.
#pragma once

namespace Nu::Effect {

enum class PlayType { AutoPlay_OnEnable = 0, AutoPlay_SyncParticle = 1, Manual = 2 };

}  // namespace Nu::Effect
