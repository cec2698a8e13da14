/*
 * Laps a runner along world X around a base object while the linked target's state is Before, and
 * leaves it where it stands otherwise. Update reads the base's position anew, so the track follows
 * a base that moves, and reaching an end flips the direction that the next step uses.
 */
#include "actions/shot_target/shot_target_makoto_race_lap_controller.h"

#include "actions/shot_target/st_common.h"
#include "engine/core/serialization.h"
#include "engine/core/world.h"
#include "stage/manager/stage_manager.h"

void ShotTargetMakotoRaceLapController::Serialize(engine::Archive& ar) {
    ar("_base", _base);
    ar("_target", _target);
    ar("_stCommon", _stCommon);
    ar("_lapLength", _lapLength);
    ar("_moveSpeed", _moveSpeed);
}

void ShotTargetMakotoRaceLapController::Update() {
    const ST_Common* c = _stCommon.Get();
    engine::GameObject* base = _base.Get();
    engine::GameObject* target = _target.Get();
    if (c == nullptr || base == nullptr || target == nullptr) return;
    if (c->activeStateKey() != ST_Common::FitState::Before) return;
    const float ratio = StageManager::IsAlive() ? StageManager::Instance()->playerMoveSpdRatio() : 1.0f;
    const engine::Vector3 b = base->transform().position();
    const engine::Vector3 left = b - engine::Vector3{_lapLength, 0.0f, 0.0f};
    const engine::Vector3 right = b + engine::Vector3{_lapLength, 0.0f, 0.0f};
    engine::Vector3 p = target->transform().position();
    p.x += _moveSpeed * (_isMoveRight ? 1.0f : -1.0f) * world().clock().deltaTime() * ratio;
    // The overshoot is dropped: with the base at x = 0 and `_lapLength` 1.5, a step to 1.6 ends at
    // 1.5. Y and Z also snap to the base's here.
    if (_isMoveRight && p.x > right.x) {
        p = right;
        _isMoveRight = false;
    } else if (!_isMoveRight && p.x < left.x) {
        p = left;
        _isMoveRight = true;
    }
    target->transform().SetPosition(p);
}
