/*
 * Starts a squirrel's flight when the player comes close enough. Start loads the tuning and hands
 * speed and angle to the move state. Update then compares the player with `borderX()` while the
 * target is Impossible, and on crossing forces Before and places the model at `firstPosition()`.
 */
#include "actions/shot_target/shot_target_flying_squirrel_controller.h"

#include <cmath>

#include "actions/shot_target/st_common.h"
#include "actions/shot_target/st_state_base_move_simple.h"
#include "engine/assets/resources.h"
#include "engine/core/log.h"
#include "engine/core/serialization.h"
#include "stage/manager/stage_manager.h"

namespace {
constexpr float kDegToRad = 0.017453292f;
}

void ShotTargetFlyingSquirrelParam::Serialize(engine::Archive& ar) {
    ar("_moveSpeed", _moveSpeed);
    ar("_moveAngle", _moveAngle);
    ar("_impossibleOffsetX", _impossibleOffsetX);
}

void ShotTargetFlyingSquirrelController::Serialize(engine::Archive& ar) {
    ar("_param", _paramPath);
    ar("_stCommon", _stCommon);
    ar("_moveState", _moveState);
    ar("_beforeModel", _beforeModel);
}

void ShotTargetFlyingSquirrelController::Start() {
    if (!_paramPath.empty()) {
        _param = engine::Resources::Load<ShotTargetFlyingSquirrelParam>(_paramPath);
        if (_param == nullptr) engine::Log::Dev("ShotTargetFlyingSquirrelController: no parameter '" + _paramPath + "'");
    }
    if (ST_StateBase_MoveSimple* m = _moveState.Get()) {
        // Without tuning both getters return 0, so the move state is given no speed.
        m->SetMoveSpeed(moveSpeed());
        m->SetMoveAngle(moveAngle());
    }
}

float ShotTargetFlyingSquirrelController::borderX() const {
    const StageManager* stage = StageManager::IsAlive() ? StageManager::Instance() : nullptr;
    const float cursorAhead = stage != nullptr ? stage->playerShotCursorPos().x - stage->playerPosition().x : 0.0f;
    // Subtracting the cursor's lead turns a cursor limit into a player limit. With the squirrel at
    // 10, an offset of 3 and a cursor 2 ahead, the border is 11, where the cursor stands at 13.
    return transform().position().x + impossibleOffsetX() - cursorAhead;
}

engine::Vector3 ShotTargetFlyingSquirrelController::firstPosition() const {
    const float a = moveAngle() * kDegToRad;
    const engine::Vector3 dir{std::cos(a), std::sin(a), 0.0f};
    // Offset divided by PLAYER_SPEED is the flight time already spent. Speed 1.2 and offset 4.8
    // give 2 seconds, so 2.4 units along the angle.
    return transform().position() + dir * (moveSpeed() * impossibleOffsetX() / PLAYER_SPEED);
}

void ShotTargetFlyingSquirrelController::Update() {
    ST_Common* c = _stCommon.Get();
    if (c == nullptr || c->activeStateKey() != ST_Common::FitState::Impossible || !StageManager::IsAlive()) return;
    if (StageManager::Instance()->playerPosition().x < borderX()) return;
    c->SetStateForce(ST_Common::FitState::Before);
    if (engine::GameObject* m = _beforeModel.Get()) m->transform().SetPosition(firstPosition());
}
