/*
 * Bridges the time between the press and the state of the target that the hair line catches.
 * OnEntry picks the target, has the model shoot and sets the camera's follow point. The model's
 * shot event then calls OnShot, and from there OnUpdate waits for the line to attach, reports the
 * success to the target and changes state by its type.
 */
#include "player/state/kenobashi_state.h"

#include "engine/core/log.h"
#include "foundation/sound/sound_player.h"
#include "player/aim/aim_contracts.h"
#include "player/collision/field_collision.h"
#include "player/player.h"
#include "player/presentation/pom_controller.h"
#include "stage/camera/game_camera_controller.h"
#include "stage/manager/stage_manager.h"

namespace {

// The pole's follow point sits this far right of the attach point.
constexpr float kPoleCamOfsX = 0.5f;

}  // namespace

void KenobashiState::OnEntry() {
    engine::Trace::Write("player", "state Kenobashi");
    _state = State::WaitKenobashi;
    PomController* pc = _owner.pomController();
    _kenobashiLine = engine::Ref<IKenobashiLine>(pc != nullptr ? pc->kenobashiLine() : nullptr);
    IKenobashiAimTarget* target = _owner.actions().firstLineTarget();
    _owner.SetCurKenobashiTarget(target);
    if (target == nullptr) {
        engine::Log::Dev("KenobashiState: no hair-line target in reach");
        return;
    }
    const PomDefaultParamObj* param = _owner.defaultParam();
    if (pc != nullptr) {
        pc->LineShot(target, param != nullptr ? param->kenobashiSpeed() : 0.0f);
        _shotEvent = pc->onShotEvent().Subscribe([this](engine::rx::Unit) { OnShot(); });
    }
    if (PlayerMove* move = _owner.playerMove()) move->KenobashiStartJump();
    PlayerCamFollowPosistion* follow = _owner.camFollowPoint();
    if (follow != nullptr && target->guruGuruPole() != nullptr) follow->BeginFixPos(target->lookAt());
    // The camera point for a pole is taken above the ground beside it: ground at y 1 with a camera
    // offset of 2 gives 3. If the ray finds no ground, the attach point's own height is used.
    if (follow != nullptr && target->type() == KenobashiTargetType::Pole) {
        const engine::Vector3 attach = target->attachPos();
        const engine::Vector2 from(attach.x + kPoleCamOfsX, attach.y);
        float y = attach.y;
        if (const engine::ColliderHit2D hit = FieldCollision::Raycast(from, engine::Vector2(0.0f, -1.0f))) {
            const GameCameraController* cam =
                StageManager::IsAlive() ? StageManager::Instance()->camController() : nullptr;
            y = hit.point.y + (cam != nullptr ? cam->offsetYFromGround() : 0.0f);
        }
        follow->BeginPoleKenobashi(engine::Vector3(from.x, y, 0.0f));
    }
    // Without a model no shot event comes: the line leaves now.
    if (pc == nullptr) OnShot();
}

void KenobashiState::OnShot() {
    // A repeated shot event is ignored, so the stick sound plays once per entry.
    if (_state == State::Kenobashi) return;
    _state = State::Kenobashi;
    const IKenobashiAimTarget* target = _owner.curKenobashiAimTarget();
    const engine::Vector3 pom = _owner.position();
    const engine::Vector3 at = target != nullptr ? target->attachPos() : pom;
    // The sound comes from halfway between Pom and the target, or from Pom himself when the target
    // is gone.
    SoundPlayer::PlayAt("SE_GMK_Hook_Stick", (pom + at) * 0.5f);
}

void KenobashiState::OnUpdate() {
    IKenobashiAimTarget* target = _owner.curKenobashiAimTarget();
    // Also ends an entry that found no target: OnEntry just returns, and the first update goes
    // back to the run.
    if (target == nullptr) {
        _owner.ChangeState(Player::OwnerState::Normal);
        return;
    }
    // Before the shot event the line has not left, so its attached flag is not asked yet.
    if (_state != State::Kenobashi) return;
    const IKenobashiLine* line = _kenobashiLine.Get();
    // A model without a line attaches at once.
    if (line != nullptr && !line->isAttached()) return;
    target->OnGimmickSucces();
    switch (target->type()) {
        case KenobashiTargetType::Hook: _owner.ChangeState(Player::OwnerState::SwingJump); break;
        case KenobashiTargetType::Pole: _owner.ChangeState(Player::OwnerState::NormalPole); break;
        case KenobashiTargetType::GuruguruPole: _owner.ChangeState(Player::OwnerState::GuruGuruPole); break;
        default: _owner.ChangeState(Player::OwnerState::Normal); break;
    }
}

void KenobashiState::OnExit() { _shotEvent.Dispose(); }
