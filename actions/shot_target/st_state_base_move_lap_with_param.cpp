/*
 * Turns two offsets into world X bounds around the place where the state stands and walks between
 * them. SetUp runs at creation and again at each relocation, so the lap is centred anew and its
 * first direction is restored. Move steps, clamps at the bound it is heading for, and turns there.
 */
#include "actions/shot_target/st_state_base_move_lap_with_param.h"

#include "actions/shot_target/state_move_lap_param.h"
#include "engine/assets/resources.h"
#include "engine/core/log.h"
#include "engine/math/mathf.h"

namespace {
void FlipX(engine::GameObject* o) {
    if (o == nullptr) return;
    engine::Vector3 s = o->transform().localScale();
    // Negating the current value keeps the model's size, and a second turn brings back the first
    // orientation.
    s.x = -s.x;
    o->transform().SetLocalScale(s);
}
}  // namespace

void ST_StateBase_MoveLapWithParam::Serialize(engine::Archive& ar) {
    SerializeBase(ar);
    ar("_param", _paramPath);
    ar("_beforeModel", _beforeModel);
    ar("_successModel", _successModel);
}

// These three getters supply the fallback lap, so the rest of the code works the same whether or
// not a parameter was loaded.
float ST_StateBase_MoveLapWithParam::speed() const { return _param != nullptr ? _param->moveSpeed() : 5.0f; }
float ST_StateBase_MoveLapWithParam::firstOffset() const { return _param != nullptr ? _param->firstPosX() : -5.0f; }
float ST_StateBase_MoveLapWithParam::turnOffset() const { return _param != nullptr ? _param->turnPosX() : 5.0f; }

void ST_StateBase_MoveLapWithParam::OnCreate() {
    ST_StateBase::OnCreate();
    if (!_paramPath.empty()) {
        _param = engine::Resources::Load<StateMoveLapParam>(_paramPath);
        if (_param == nullptr) engine::Log::Dev("ST_StateBase_MoveLapWithParam: no lap parameter '" + _paramPath + "'");
    }
    SetUp();
}

void ST_StateBase_MoveLapWithParam::Relocate() {
    ST_StateBase::Relocate();
    SetUp();
}

void ST_StateBase_MoveLapWithParam::SetUp() {
    const float x = transform().position().x;
    const float f = firstOffset();
    const float t = turnOffset();
    // The first offset's sign gives the first direction, wherever the state stands.
    _moveDir = f > 0.0f;
    // The first offset is the bound approached first. At X 10, offsets 5 and -5 give bounds 15 and
    // 5 with a start to the right; offsets -5 and 5 give the same bounds with a start to the left.
    if (_moveDir) {
        _turnRightPosX = x + f;
        _turnLeftPosX = x + t;
    } else {
        _turnRightPosX = x + t;
        _turnLeftPosX = x + f;
    }
}

bool ST_StateBase_MoveLapWithParam::Move() {
    if (!_isActive || !_isMove || speed() < engine::Mathf::Epsilon) return false;
    const float d = speedInfluence() * speed() * frameTime() * (_moveDir ? 1.0f : -1.0f);
    _moveValue += d;
    engine::Vector3 p = transform().position();
    p.x += d;
    bool turned = false;
    // Only the bound ahead is tested, so a target just clamped to one edge does not turn again
    // there on its next step.
    if (_moveDir && p.x > _turnRightPosX) {
        p.x = _turnRightPosX;
        _moveDir = false;
        turned = true;
    } else if (!_moveDir && p.x < _turnLeftPosX) {
        p.x = _turnLeftPosX;
        _moveDir = true;
        turned = true;
    }
    transform().SetPosition(p);
    if (turned) {
        FlipX(_beforeModel.Get());
        FlipX(_successModel.Get());
    }
    return true;
}
