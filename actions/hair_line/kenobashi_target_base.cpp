/*
 * Puts a target into the hair-line registry when the player's body enters its trigger and takes it
 * out when the body leaves or the target is disabled. The _registered flag guards both ways, so
 * each entry is matched by one removal. A successful grapple goes another way: it shows the score
 * text and credits the score through the event hub, and either half can be absent.
 */
#include "actions/hair_line/kenobashi_target_base.h"

#include "actions/fit/gimmick_score_text_manager.h"
#include "actions/hair_line/kenobashi_target_manager.h"
#include "engine/core/log.h"
#include "engine/core/serialization.h"
#include "engine/core/world.h"
#include "common/i_player_collision.h"
#include "stage/event/game_event_dispatcher.h"
#include "stage/manager/stage_manager.h"

namespace {

StageManager* LiveStageManager() { return StageManager::IsAlive() ? StageManager::Instance() : nullptr; }

}  // namespace

void KenobashiTargetBase::SerializeBase(engine::Archive& ar) {
    ar("_gimmickScore", _gimmickScore);
    ar("_gimmickScoreTextPos", _gimmickScoreTextPos);
}

// OnStart goes first so that OnRelocate already sees fields a subclass has corrected, such as an
// unsupported kind.
void KenobashiTargetBase::Start() {
    OnStart();
    OnRelocate();
}

void KenobashiTargetBase::Relocate() { OnRelocate(); }

void KenobashiTargetBase::OnDisable() {
    if (!_registered) return;
    _registered = false;
    // With the stage already gone there is no registry left to leave.
    if (KenobashiTargetManager* m = manager()) m->Unregister(this);
}

void KenobashiTargetBase::OnTriggerEnter2D(engine::Collider2D& other) {
    // A disabled target must stay out: its OnDisable has already run and would not remove it
    // again.
    if (_registered || !isActiveAndEnabled() || !IsPlayerBodyCollision(&other)) return;
    KenobashiTargetManager* m = manager();
    if (m == nullptr) {
        engine::Log::Dev("KenobashiTargetBase '" + name() + "': no hair-line target registry; the target is not in reach");
        return;
    }
    // Register's result can be ignored, because for a non-null target false only means it is
    // already held.
    _registered = true;
    m->Register(this);
}

void KenobashiTargetBase::OnTriggerExit2D(engine::Collider2D& other) {
    if (!_registered || !IsPlayerBodyCollision(&other)) return;
    _registered = false;
    if (KenobashiTargetManager* m = manager()) m->Unregister(this);
}

void KenobashiTargetBase::OnGimmickSucces() {
    GimmickScoreTextManager* text = nullptr;
    // The stage's services come first; the world search covers a scene where they hold no score
    // text.
    if (StageManager* stage = LiveStageManager()) text = stage->services().Find<GimmickScoreTextManager>();
    if (text == nullptr) text = world().FindObjectOfType<GimmickScoreTextManager>();
    if (text != nullptr) text->Show(_gimmickScore, PositionOf(_gimmickScoreTextPos));
    GameEventDispatcher* hub = gameEvent();
    if (hub == nullptr) {
        engine::Log::Dev("KenobashiTargetBase '" + name() + "': no stage event hub; the gimmick score is not credited");
        return;
    }
    hub->OnNextGetHappy(_gimmickScore);
}

engine::Vector3 KenobashiTargetBase::targetPosition() const { return transform().position(); }

engine::Vector3 KenobashiTargetBase::PositionOf(const engine::Ref<engine::GameObject>& marker) const {
    const engine::GameObject* o = marker.Get();
    return o != nullptr ? o->transform().position() : transform().position();
}

KenobashiTargetManager* KenobashiTargetBase::manager() const {
    // Looked up on every call, so an Unregister goes to whichever registry is current then. Call
    // SetManager only while the target is unregistered.
    return _manager != nullptr ? _manager : KenobashiTargetManager::Current();
}

GameEventDispatcher* KenobashiTargetBase::gameEvent() const {
    if (_gameEvent != nullptr) return _gameEvent;
    StageManager* stage = LiveStageManager();
    return stage != nullptr ? stage->gameEvent() : nullptr;
}
