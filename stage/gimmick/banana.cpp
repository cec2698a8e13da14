/*
 * Moves a banana between flying and lying: Drop sets it spinning, a landing reported by the
 * object's relay straightens it, and a player hit restarts its flight path. A hit is reported in
 * order: the lost coins, then the hub's banana event, then the owner.
 */
#include "stage/gimmick/banana.h"

#include "common/i_player_collision.h"
#include "engine/core/log.h"
#include "engine/core/serialization.h"
#include "engine/physics/collider_2d.h"
#include "engine/tween/path_tween.h"
#include "stage/coin/kanee_splasher.h"
#include "stage/coin/stage_object_services.h"
#include "stage/event/game_event_dispatcher.h"
#include "stage/field_marker/on_field_collision.h"
#include "stage/gimmick/i_banana_owner.h"
#include "stage/manager/stage_manager.h"

void Banana::Serialize(engine::Archive& ar) {
    ar("_glidePath", _glidePath);
    ar("_lostCoinNum", _lostCoinNum);
    ar("_spinDegPerFrame", _spinDegPerFrame);
}

void Banana::Start() {
    // The leading :: is needed, because inside Banana the bare name OnFieldCollision means the
    // method.
    if (::OnFieldCollision* relay = GetComponent<::OnFieldCollision>()) {
        _onField = relay->onField().Subscribe([this](engine::rx::Unit) { OnFieldCollision(); });
    }
}

void Banana::Drop(IBananaOwner* owner) {
    // Held as a component and cast back to IBananaOwner on a hit; an owner that is not an
    // engine::Component is stored as null.
    _owner = engine::Ref<engine::Component>(dynamic_cast<engine::Component*>(owner));
    _state = State::Drop;
}

void Banana::OnFieldCollision() {
    transform().SetLocalRotation(engine::Quaternion::identity());
    _state = State::OnField;
}

void Banana::Update() {
    if (_state == State::OnField) return;
    // The turn is a fixed step per call, not scaled by elapsed time: at the default 8 degrees, 45
    // calls make a full turn.
    transform().SetLocalRotation(transform().localRotation() * engine::Quaternion::Euler(0.0f, 0.0f, _spinDegPerFrame));
}

void Banana::OnTriggerEnter2D(engine::Collider2D& other) {
    const StageManager* m = StageManager::IsAlive() ? StageManager::Instance() : nullptr;
    const IStagePlayer* player = m != nullptr ? m->player() : nullptr;
    // A downed Pom neither trips nor loses coins again.
    if (player == nullptr || player->isStumble() || player->isDead() || !IsPlayerBodyCollision(&other)) return;
    if (engine::Trace::enabled()) engine::Trace::Write("gimmick", name() + " trips Pom");
    // Just one of the two is told of the lost coins here: the splasher if there is one, otherwise
    // the hub.
    if (KaneeSplasher* splasher = StageObjectServices::kaneeSplasher()) {
        splasher->LostSplash(other.transform().position(), _lostCoinNum, false);
    } else if (GameEventDispatcher* hub = StageObjectServices::gameEvent()) {
        hub->OnNextLostCoin(_lostCoinNum);
    }
    if (GameEventDispatcher* hub = StageObjectServices::gameEvent()) hub->OnHitBanana();
    if (auto* owner = dynamic_cast<IBananaOwner*>(_owner.Get())) owner->OnHitBanana();
    if (engine::PathTween* path = _glidePath.Get()) path->Restart();
    _state = State::Stumble;
}
