/*
 * Flies one pooled bubble from shot to burst or silent removal, then switches its object off for
 * reuse. Shot fixes the start height and the climb per unit of distance, and Step moves the bubble
 * towards lower x and derives its height from the player's current x. A contact or too great a
 * distance ends the flight through Break. The state gates it all: movement and hits count only in
 * Shot, and the burst effect is awaited in WaitBreakEffectEnd.
 */
#include "enemies/boss/enemy_boss_crab_bubble.h"

#include <algorithm>
#include <cmath>

#include "enemies/base/enemy_stage.h"
#include "enemies/damage/damage_calculator.h"
#include "enemies/damage/enemy_collision.h"
#include "engine/assets/curve_field.h"
#include "engine/core/serialization.h"
#include "engine/core/world.h"
#include "engine/fx/particle_system.h"
#include "engine/physics/rigidbody_2d.h"
#include "foundation/sound/sound_player.h"
#include "stage/event/game_event_dispatcher.h"
#include "stage/manager/i_stage_player.h"

void EnemyBossCrabBubbleParam::Serialize(engine::Archive& ar) {
    ar("_targetY", _targetY);
    ar("_moveSpdXRatioCurve", _moveSpdXRatioCurve);
    ar("_spdRatioAnimDuration", _spdRatioAnimDuration);
    ar("_moveSpdXBase", _moveSpdXBase);
    ar("_deleteDistX", _deleteDistX);
}

void EnemyBossCrabBubbleShotPattern::Serialize(engine::Archive& ar) {
    ar("_shotInterval", _shotInterval);
    ar("_shotTable", _shotTable);
}

void EnemyBossCrabBubble::Serialize(engine::Archive& ar) {
    ar("_rigidBody", _rigidBody);
    ar("_enemyCollision", _enemyCollision);
    ar("_ballRoot", _ballRoot);
    ar("_breakEffect", _breakEffect);
}

void EnemyBossCrabBubble::Start() {
    if (EnemyCollision* c = _enemyCollision.Get()) {
        _onHit = c->onHit().Subscribe([this](const EnemyCollision::Result&) { OnHit(); });
    }
}

// Writes both transform and body so that they agree at once; Step reads its x back from the body
// when there is one.
void EnemyBossCrabBubble::Place(engine::Vector2 p) {
    transform().SetPosition(engine::Vector3(p.x, p.y, 0.0f));
    if (engine::Rigidbody2D* body = _rigidBody.Get()) body->SetPosition(p);
}

// The param is kept as a pointer and must outlive the flight, while the enemy values are copied.
// The ball is shown again because Break hid it; the bubble's own object is not activated here.
void EnemyBossCrabBubble::Shot(const IStagePlayer* player, const EnemyBossCrabBubbleParam* param,
                               const MstEnemyData::Param& enemyParam, engine::Vector2 position) {
    _player = player;
    _param = param;
    _enemyParam = enemyParam;
    if (engine::GameObject* ball = _ballRoot.Get()) ball->SetActive(true);
    transform().SetParent(nullptr, true);
    Place(position);
    _timeForSpdRatioAnm = 0.0f;
    _state = State::Shot;
    // Signed: negative while the bubble starts at a higher x than the player.
    _distXAtShot = player != nullptr ? player->position().x - position.x : 0.0f;
    _shotPosY = position.y;
    const float targetY = param != nullptr ? param->_targetY : position.y;
    // A shot at the player's own x flies level.
    _addYPer1m = std::abs(_distXAtShot) > 0.0f ? std::max(0.0f, (targetY - position.y) / std::abs(_distXAtShot)) : 0.0f;
}

void EnemyBossCrabBubble::Update() { Step(world().clock().deltaTime()); }

void EnemyBossCrabBubble::Step(float dt) {
    if (_state == State::WaitBreakEffectEnd) {
        const engine::ParticleSystem* fx = _breakEffect.Get();
        // The object stays active until the effect ends; without an effect it goes off on the
        // first step after the burst.
        if (fx == nullptr || !fx->isPlaying()) {
            _state = State::None;
            gameObject().SetActive(false);
        }
        return;
    }
    if (_state != State::Shot || _param == nullptr || _player == nullptr) return;
    _timeForSpdRatioAnm += dt;
    // Progress along the speed curve: 0.5 s of a 2 s duration gives 0.25, and it holds at 1
    // afterwards. A duration of 0 uses the curve's end at once and avoids the division.
    const float k = _param->_spdRatioAnimDuration > 0.0f
                        ? std::min(_timeForSpdRatioAnm / _param->_spdRatioAnimDuration, 1.0f)
                        : 1.0f;
    engine::Rigidbody2D* body = _rigidBody.Get();
    const float x0 = body != nullptr ? body->position().x : transform().position().x;
    const float x = x0 - _param->_moveSpdXBase * _param->_moveSpdXRatioCurve.Evaluate(k) * dt;
    const float d = _player->position().x - x;
    // d grows from the shot distance as the gap closes: from -10 to 0 at 0.2 per unit adds 2,
    // which turns 1 into 3 at the player's x. Past the player the climb goes on at the same rate.
    Place(engine::Vector2(x, _shotPosY + (d - _distXAtShot) * _addYPer1m));
    if (d > _param->_deleteDistX) Break(true);
}

void EnemyBossCrabBubble::OnHit() {
    // A bubble already bursting still has an active object, so this guard limits each shot to one
    // hit.
    if (_state != State::Shot) return;
    const int damage =
        DamageCalculator::CalcDamagePlayerReceive(DamageAttackRateParam::EnemyAttackType::CrabBubble, _enemyParam);
    EnemyStage* stage = EnemyStage::Current();
    if (GameEventDispatcher* hub = stage != nullptr ? stage->gameEvent() : nullptr) {
        hub->OnNextDamage(damage, DamageEvent::Type::Mizutamari, nullptr);
    }
    Break(false);
}

// Forced, it switches the object off at once without effect or sound; otherwise Step does so after
// the burst.
void EnemyBossCrabBubble::Break(bool force) {
    _param = nullptr;
    _player = nullptr;
    if (engine::GameObject* ball = _ballRoot.Get()) ball->SetActive(false);
    if (force) {
        _state = State::None;
        gameObject().SetActive(false);
        return;
    }
    _state = State::WaitBreakEffectEnd;
    if (engine::ParticleSystem* fx = _breakEffect.Get()) {
        fx->gameObject().SetActive(true);
        fx->Play();
    }
    SoundPlayer::Play("SE_E_BossKani_AwaHit", transform());
}
