/*
 * Splits a launch between physics callbacks and the frame update. Entering the trigger sets a
 * flag, and Update polls that flag until the feet reach the jump point, then hands the parameters
 * to the event hub. Start must have loaded those parameters, or Update does nothing.
 */
#include "stage/gimmick/jumping_board.h"

#include "common/i_player_collision.h"
#include "engine/anim/animator.h"
#include "engine/assets/resources.h"
#include "engine/core/log.h"
#include "engine/core/serialization.h"
#include "stage/coin/stage_object_services.h"
#include "stage/event/game_event_dispatcher.h"
#include "stage/manager/stage_manager.h"

void JumpingBoard::Serialize(engine::Archive& ar) {
    ar("_param", _paramPath);
    ar("_jumpPoint", _jumpPoint);
}

void JumpingBoard::Start() {
    if (!_paramPath.empty()) _param = engine::Resources::Load<JumpingBoardParam>(_paramPath);
    if (_param == nullptr) engine::Log::Dev("JumpingBoard '" + name() + "': no board parameters; it launches nothing");
}

void JumpingBoard::OnTriggerEnter2D(engine::Collider2D& other) {
    if (!IsPlayerBodyCollision(&other)) return;
    if (GameEventDispatcher* hub = StageObjectServices::gameEvent()) hub->SetInJumpEnableArea(false);
    _checkJumpStart = true;
}

void JumpingBoard::OnTriggerExit2D(engine::Collider2D& other) {
    // Only the player's body: a coin or an enemy leaving must not give touch jumps back.
    if (!IsPlayerBodyCollision(&other)) return;
    if (GameEventDispatcher* hub = StageObjectServices::gameEvent()) hub->SetInJumpEnableArea(true);
}

// A player or jump point that cannot be found leaves the flag set, so the next frame tries again.
void JumpingBoard::Update() {
    if (!_checkJumpStart || _param == nullptr) return;
    const StageManager* m = StageManager::IsAlive() ? StageManager::Instance() : nullptr;
    const IStagePlayer* player = m != nullptr ? m->player() : nullptr;
    const engine::GameObject* point = _jumpPoint.Get();
    if (player == nullptr || point == nullptr) return;
    // Compares x alone, for a run towards larger x: with the point at 12, feet at 11.9 wait and
    // feet at 12 launch.
    if (player->footPos().x < point->transform().position().x) return;
    // Cleared before the launch so that one entry gives one launch.
    _checkJumpStart = false;
    if (engine::Trace::enabled()) engine::Trace::Write("gimmick", name() + " launches");
    if (engine::Animator* a = GetComponent<engine::Animator>()) a->SetTrigger("Launch");
    if (GameEventDispatcher* hub = StageObjectServices::gameEvent()) hub->OnNextJumpingBoardJump(_param);
}
