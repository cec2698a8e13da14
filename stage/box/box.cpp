/*
 * A box waits unbroken while Update keeps its collider in step with the player's tackle: solid
 * otherwise, a trigger during it. The first player body to enter the trigger breaks the box, which
 * starts the hop, credits the coins and throws the copies in one go. From then on tweens do the
 * work, and their completion callbacks hide the box and the coins. The broken flag is never
 * cleared.
 */
#include "stage/box/box.h"

#include "engine/assets/object_template.h"
#include "engine/assets/resources.h"
#include "engine/core/log.h"
#include "engine/core/serialization.h"
#include "engine/core/world.h"
#include "engine/physics/collider_2d.h"
#include "engine/tween/tween_manager.h"
#include "foundation/nu/nu_math.h"
#include "common/i_player_collision.h"
#include "stage/box/box_param_obj.h"
#include "stage/box/i_box_attack_status.h"
#include "stage/coin/coin_effect_manager.h"
#include "stage/coin/stage_object_services.h"
#include "stage/event/game_event_dispatcher.h"

namespace {

constexpr float kTwoPi = 6.2831855f;

}  // namespace

void Box::Serialize(engine::Archive& ar) { ar("_baseCoin", _baseCoin); }

void Box::Start() {
    _Param = engine::Resources::Load<BoxParamObj>(BoxParamObj::ASSET_PATH);
    // The null pointer is kept, and OnTriggerEnter2D tests it before anything reads the
    // parameters.
    if (_Param == nullptr) engine::Log::Dev("Box '" + name() + "': no box parameters; the box cannot break");
    _collider = engine::Ref<engine::Collider2D>(GetComponent<engine::Collider2D>());
    // The base coin is only a pattern to copy, so it is hidden; ThrowCoin activates each copy.
    if (engine::GameObject* coin = _baseCoin.Get()) coin->SetActive(false);
}

void Box::Update() {
    if (_broken) return;
    // The interface pointer cannot tell when its component is gone, so the reference beside it is
    // tested first and the pointer is dropped with it. The search repeats each update until a
    // player is found.
    if (_attackStatusOwner.Get() == nullptr) {
        _attackStatus = nullptr;
        if (engine::GameObject* p = StageObjectServices::playerObject()) {
            if (auto* status = p->GetComponent<IBoxAttackStatus>()) {
                _attackStatus = status;
                _attackStatusOwner = engine::Ref<engine::Component>(dynamic_cast<engine::Component*>(status));
            }
        }
    }
    // Without a player the box counts as not tackled and stays solid.
    const bool tackle = _attackStatus != nullptr && _attackStatus->isSpecialAttackTackle();
    engine::Collider2D* c = _collider.Get();
    if (c != nullptr && c->isTrigger() != tackle) c->SetTrigger(tackle);
}

void Box::OnTriggerEnter2D(engine::Collider2D& other) {
    if (_broken || _Param == nullptr || !IsPlayerBodyCollision(&other)) return;
    // Set before the effects, so a second contact cannot credit the coins twice.
    _broken = true;
    Hop();
    Explosion();
    // The hopping box must not touch anything more, though it stays visible until the hop ends.
    if (engine::Collider2D* c = _collider.Get()) c->SetEnabled(false);
}

void Box::Hop() {
    const BoxParamObj& p = *_Param;
    // The callback holds a reference instead of this, so a box destroyed during the hop is simply
    // skipped.
    engine::Ref<engine::GameObject> self(&gameObject());
    engine::TweenManager::Of(world())
        .LocalJump(transform(), transform().localPosition() + p.jumpMove(), p.jumpPower(), p.jumpBoundNum(),
                   p.jumpDuration())
        .OnComplete([self] {
            if (engine::GameObject* o = self.Get()) o->SetActive(false);
        });
}

void Box::Explosion() {
    const BoxParamObj& p = *_Param;
    if (GameEventDispatcher* hub = StageObjectServices::gameEvent()) {
        // The credit is the full amount at once and does not depend on how many copies are thrown.
        hub->OnNextGetCoin(p.coinAmount());
    } else {
        engine::Log::Dev("Box '" + name() + "': no stage event hub; the coins are not credited");
    }
    engine::GameObject* baseCoin = _baseCoin.Get();
    // Without a base coin the show is left out, but the coins are already credited.
    if (baseCoin == nullptr) return;
    for (int i = 0; i < p.jumpCoinNum(); ++i) ThrowCoin(p, *baseCoin);
}

void Box::ThrowCoin(const BoxParamObj& p, engine::GameObject& baseCoin) {
    engine::GameObject* copy =
        engine::Instantiate(baseCoin, transform().position(), engine::Quaternion::identity(), nullptr);
    if (copy == nullptr) return;
    copy->SetActive(true);
    _thrownCoins.emplace_back(copy);

    engine::Random& random = world().random();
    const float dist = random.Range(p.coinJumpDistMin(), p.coinJumpDistMax());
    const float power = random.Range(p.coinJumpPowerMin(), p.coinJumpPowerMax());
    const float duration = random.Range(p.coinJumpDurationMin(), p.coinJumpDurationMax());
    const float dir = random.Range(0.0f, kTwoPi);
    // The throw starts as a distance along x and is turned by a random angle about the vertical
    // axis, which keeps its length. The height is added after the turn: distance 3 and end offset
    // -2.5 land the coin 3 away and 2.5 lower.
    engine::Vector3 offset{dist, 0.0f, 0.0f};
    Nu::Math::RotYRad(offset, dir);
    offset.y += p.coinJumpEndOfsY();
    // The tuning gives a rate, the tween wants a total: rate 60 over 1.5 s gives 90. Using the
    // jump's duration makes both tweens end together.
    const float spin = random.Range(p.coinJumpRotYSpdMin(), p.coinJumpRotYSpdMax()) * duration;

    engine::TweenManager& tweens = engine::TweenManager::Of(world());
    engine::Ref<engine::GameObject> coin(copy);
    tweens.Jump(copy->transform(), copy->transform().position() + offset, power, 1, duration).OnComplete([coin] {
        engine::GameObject* o = coin.Get();
        if (o == nullptr) return;
        if (CoinEffectManager* effects = StageObjectServices::coinEffectManager()) {
            // Shown before the coin is hidden, at the place where it landed.
            effects->ShowEffect(CoinColorType::Bronze, o->transform().position());
        }
        o->SetActive(false);
    });
    tweens.RotateAroundWorldY(copy->transform(), spin, duration);
}
