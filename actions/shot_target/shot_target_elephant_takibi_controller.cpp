/*
 * Watches the target's fit state and, on Success, tells each listed bonfire to go out.
 */
#include "actions/shot_target/shot_target_elephant_takibi_controller.h"

#include "actions/shot_target/st_common.h"
#include "engine/core/serialization.h"
#include "stage/field/i_takibi_fire.h"

void ShotTargetElephantTakibiController::Serialize(engine::Archive& ar) {
    ar("_takibiList", _takibiList);
    ar("_stCommon", _stCommon);
}

void ShotTargetElephantTakibiController::Update() {
    if (_isDeleteFire) return;
    const ST_Common* c = _stCommon.Get();
    if (c == nullptr || c->activeStateKey() != ST_Common::FitState::Success) return;
    // Set before the loop, so the list is walked once even if an entry is missing or carries no
    // fire.
    _isDeleteFire = true;
    for (const auto& r : _takibiList) {
        engine::GameObject* o = r.Get();
        if (o == nullptr) continue;
        if (ITakibiFire* fire = o->GetComponent<ITakibiFire>()) fire->DeleteFire();
    }
}
