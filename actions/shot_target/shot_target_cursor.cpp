/*
 * Turns the marker about its z axis by elapsed time and switches between its two looks, skipping a
 * look that is not set.
 */
#include "actions/shot_target/shot_target_cursor.h"

#include "engine/core/serialization.h"
#include "engine/core/world.h"

void ShotTargetCursor::Serialize(engine::Archive& ar) {
    ar("_rotSpeedDeg", _rotSpeedDeg);
    ar("_shotTargetObject", _shotTargetObject);
    ar("_kenobashiTargetObject", _kenobashiTargetObject);
}

void ShotTargetCursor::Start() { _curRotDeg = static_cast<float>(world().random().Range(0, 359)); }

void ShotTargetCursor::Update() {
    _curRotDeg += _rotSpeedDeg * world().clock().deltaTime();
    // Keeps the angle small over a long run: 350 plus a step of 20 gives 370, which becomes 10.
    if (_curRotDeg > 360.0f) _curRotDeg -= 360.0f;
    transform().SetRotation(engine::Quaternion::Euler(0.0f, 0.0f, _curRotDeg));
}

void ShotTargetCursor::SetType(Type type) {
    if (engine::GameObject* o = _shotTargetObject.Get()) o->SetActive(type == Type::FOR_SHOT_TARGET);
    if (engine::GameObject* o = _kenobashiTargetObject.Get()) o->SetActive(type == Type::FOR_KENOBASHI_TARGET);
}
