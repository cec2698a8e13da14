/*
 * Carries a pooled fish from rent to return. OnRent arms the hit box, Throw places the fish at its
 * cat and starts the flight, and Update moves it left each frame. A hit, a field contact or
 * leaving the left range calls Return, and OnReturn then disarms the hit box and forgets the cat.
 * The owner may vanish during the flight, so its speed is kept in the fish.
 */
#include "enemies/field/enemy_throw_cat_fish.h"

#include "enemies/base/enemy_stage.h"
#include "enemies/damage/damage_calculator.h"
#include "enemies/damage/i_battle_player.h"
#include "enemies/field/enemy_throw_cat.h"
#include "engine/core/serialization.h"
#include "engine/core/world.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/rigidbody_2d.h"
#include "stage/event/game_event_dispatcher.h"
#include "stage/manager/stage_manager.h"

void EnemyThrowCatFish::Serialize(engine::Archive& ar) { ar("_enemyCollision", _enemyCollision); }

void EnemyThrowCatFish::OnCreate() {
    if (EnemyCollision* hitBox = _enemyCollision.Get()) {
        // Subscribed once at creation, not at each rent; a fish that is reused would otherwise
        // handle one hit several times.
        hitBox->onHit().Subscribe([this](const EnemyCollision::Result& r) { OnHit(r); }).AddTo(disposables());
    }
}

void EnemyThrowCatFish::OnRent() {
    if (EnemyCollision* hitBox = _enemyCollision.Get()) hitBox->SetHitEnable(true);
    _throwed = false;
}

void EnemyThrowCatFish::OnReturn() {
    if (EnemyCollision* hitBox = _enemyCollision.Get()) hitBox->SetHitEnable(false);
    _owner.Reset();
}

void EnemyThrowCatFish::Throw(EnemyThrowCat* owner) {
    _owner = engine::Ref<EnemyThrowCat>(owner);
    // Without an owner there is no starting point, so the fish is left unthrown and Update does
    // not move it.
    if (owner == nullptr) return;
    _speed = owner->param() != nullptr ? owner->param()->_throwSpeed : 0.0f;
    // Its own flight: the cat's jump no longer carries it.
    transform().SetParent(owner->transform().parent(), true);
    const engine::Vector3 p = owner->transform().position();
    transform().SetPosition({p.x, p.y + 0.5f, p.z});
    // The body is set along with the transform, so that physics does not start the fish from its
    // old place.
    if (engine::Rigidbody2D* body = GetComponent<engine::Rigidbody2D>()) body->SetPosition({p.x, p.y + 0.5f});
    _throwed = true;
}

void EnemyThrowCatFish::Update() {
    EnemyThrowCat* owner = _owner.Get();
    if (owner == nullptr && !_throwed) return;
    // A living owner's current tuning wins, so a change to it reaches fish in flight; otherwise
    // the speed kept by Throw is used. At speed 6 and a 1/60 s frame the fish moves 0.1 to the
    // left.
    const float speed = owner != nullptr && owner->param() != nullptr ? owner->param()->_throwSpeed : _speed;
    engine::Vector3 p = transform().position();
    p.x -= speed * static_cast<float>(world().clock().deltaTime());
    transform().SetPosition(p);
    if (!_throwed) return;
    StageManager* stage = StageManager::IsAlive() ? StageManager::Instance() : nullptr;
    if (stage != nullptr && stage->player() != nullptr && !stage->IsInsideOfLeftRange(p.x)) Return();
}

void EnemyThrowCatFish::OnTriggerEnter2D(engine::Collider2D& other) {
    if (isRented() && other.gameObject().tag() == "FieldCollision") Return();
}

void EnemyThrowCatFish::OnHit(const EnemyCollision::Result&) {
    // Several contacts can arrive for one fish; once the first has returned it, the rest must
    // neither hurt again nor return it twice.
    if (!isRented()) return;
    EnemyThrowCat* owner = _owner.Get();
    EnemyStage* stage = EnemyStage::Current();
    GameEventDispatcher* hub = stage != nullptr ? stage->gameEvent() : nullptr;
    // The damage is worked out from the owner's enemyParam, so a fish whose owner is gone goes
    // back to the pool without sending any.
    if (owner != nullptr && hub != nullptr) {
        const int damage = DamageCalculator::CalcDamagePlayerReceive(
            DamageAttackRateParam::EnemyAttackType::ThrowCatFish, owner->enemyParam());
        hub->OnNextDamage(damage, DamageEvent::Type::NormalEnemy, nullptr);
        IBattlePlayer* player = stage->player();
        // Asked after the damage is sent, because a killing hit could not show before that.
        if (player != nullptr && player->isDead()) owner->OnDownPlayer();
    }
    Return();
}
