/*
 * Derives the target's X from the player's X instead of from a speed. Relocate fixes the range
 * around the state's position and converts it to player coordinates by taking off the lead
 * `_offsetX`; Move then picks one of three curves by where the player is.
 */
#include "actions/shot_target/st_state_base_move_parallel.h"

#include "engine/core/serialization.h"
#include "foundation/nu/web_color.h"

ST_StateBase_MoveParallel::ST_StateBase_MoveParallel() : _parallelRangeGizmoColor(WebColor::khaki()) {}

void ST_StateBase_MoveParallel::Serialize(engine::Archive& ar) { SerializeParallel(ar); }

void ST_StateBase_MoveParallel::SerializeParallel(engine::Archive& ar) {
    SerializeBase(ar);
    ar("_beginLocalX", _beginLocalX);
    ar("_endLocalX", _endLocalX);
    ar("_parallelRangeGizmoColor", _parallelRangeGizmoColor);
}

void ST_StateBase_MoveParallel::Relocate() {
    ST_StateBase::Relocate();
    const engine::Vector3 p = transform().position();
    _beginWorldPosition = p + engine::Vector3{_beginLocalX, 0.0f, 0.0f};
    _endWorldPosition = p + engine::Vector3{_endLocalX, 0.0f, 0.0f};
    _beginPlayerX = _beginWorldPosition.x - _offsetX;
    _endPlayerX = _endWorldPosition.x - _offsetX;
}

bool ST_StateBase_MoveParallel::Move() {
    if (!_isActive || !_isMove || !hasPlayer()) return false;
    const float p = playerPosition().x;
    _playerX = p;
    engine::Vector3 pos = transform().position();
    // Both curves meet the straight part at the range ends. With a begin of 6 and a lead of 1, a
    // player at 6 puts the target at 7, and one at 4 puts it at 6 + 1 - 4 = 3.
    if (p < _beginPlayerX) {
        const float d = p - _beginPlayerX;
        pos.x = _beginPlayerX + _offsetX - d * d;
    } else if (p > _endPlayerX) {
        const float d = p - _endPlayerX;
        pos.x = _endPlayerX + _offsetX + d * d;
    } else {
        pos.x = p + _offsetX;
    }
    transform().SetPosition(pos);
    return true;
}

float ST_StateBase_MoveParallel::paralleledLength() const {
    if (_beginPlayerX < _playerX && _playerX < _endPlayerX) return _playerX - _beginPlayerX;
    return 0.0f;
}
