/*
 * Passes the boss's life ratio on to the stage life gauge, and does nothing while the reference is
 * empty.
 */
#include "enemies/boss/boss_stage_ui_view.h"

#include "engine/core/serialization.h"
#include "stage/hud/stage_ui_life_gauge.h"

void BossStageUIView::Serialize(engine::Archive& ar) { ar("_lifeGauge", _lifeGauge); }

void BossStageUIView::SetLifeT(float t) {
    if (StageUILifeGauge* g = _lifeGauge.Get()) g->SetLifeT(t);
}
