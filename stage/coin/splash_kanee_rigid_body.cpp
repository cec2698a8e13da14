/*
 * Runs a physical coin from launch to its return to the pool. OnCreate gathers the body, the
 * tuning and the landing subscription once; Splash then resets motion, bounce count and drift for
 * a new flight. Update applies the drift each frame, while landings reported by the relay cut it
 * and count down to Return, which ends in the coin effect.
 */
#include "stage/coin/splash_kanee_rigid_body.h"

#include <cmath>

#include "engine/assets/resources.h"
#include "engine/core/serialization.h"
#include "engine/core/world.h"
#include "engine/physics/rigidbody_2d.h"
#include "stage/coin/coin_effect_manager.h"
#include "stage/coin/stage_object_services.h"
#include "stage/field_marker/on_field_collision.h"
#include "stage/manager/stage_manager.h"

void SplashKaneeRigidBody::Serialize(engine::Archive& ar) {
    ar("_coinColor", _coinColor);
    // The key _param carries the asset path, not the tuning itself; LoadParam turns the path into
    // the pointer.
    ar("_param", _paramPath);
}

void SplashKaneeRigidBody::OnCreate() {
    _rigidBody2D = engine::Ref<engine::Rigidbody2D>(GetComponent<engine::Rigidbody2D>());
    LoadParam();
    BindLandingRelay();
}

void SplashKaneeRigidBody::LoadParam() {
    if (_param == nullptr && !_paramPath.empty()) _param = engine::Resources::Load<SplashKaneeRigidBodyParam>(_paramPath);
}

void SplashKaneeRigidBody::BindLandingRelay() {
    // OnCreate and Splash both come here, and the flag keeps the subscription single; a second one
    // would use up two bounces per landing.
    if (_relayBound) return;
    if (auto* relay = GetComponent<::OnFieldCollision>()) {
        _relayBound = true;
        relay->onField().Subscribe([this](engine::rx::Unit) { OnFieldCollision(); }).AddTo(disposables());
    }
}

// Falls back to one shared default set, so callers get a valid reference even when no asset was
// loaded.
const SplashKaneeRigidBodyParam& SplashKaneeRigidBody::param() const {
    static const SplashKaneeRigidBodyParam defaults;
    return _param != nullptr ? *_param : defaults;
}

void SplashKaneeRigidBody::Splash(engine::Vector3 splashPos, bool multPlayerMoveSpdRatio) {
    BindLandingRelay();
    transform().SetPosition(splashPos);
    engine::Random& random = world().random();
    // Degrees become radians for cos and sin: 90 becomes about 1.571, a launch straight up.
    const float angle = param().impulseAngle(random) * 0.017453292f;
    const float power = param().impulsePower(random);
    if (engine::Rigidbody2D* body = _rigidBody2D.Get()) {
        body->SetPosition({splashPos.x, splashPos.y});
        // Clears the speed left from an earlier flight, since the impulse adds to the current
        // velocity.
        body->SetVelocity({0.0f, 0.0f});
        body->AddForce(engine::Vector2{std::cos(angle), std::sin(angle)} * power, engine::ForceMode2D::Impulse);
    }
    _remainBounds = param().bounds();
    _addMove = {};
    if (multPlayerMoveSpdRatio && StageManager::IsAlive()) {
        StageManager* m = StageManager::Instance();
        const float spd = m->player() != nullptr ? m->player()->defaultSpdX() : 0.0f;
        _addMove = {spd * m->playerMoveSpdRatio(), 0.0f, 0.0f};
    }
}

void SplashKaneeRigidBody::Update() {
    if (_addMove == engine::Vector3{}) return;
    const engine::Vector3 step = _addMove * world().clock().deltaTime();
    transform().SetPosition(transform().position() + step);
    if (engine::Rigidbody2D* body = _rigidBody2D.Get()) {
        const engine::Vector3 p = transform().position();
        body->SetPosition({p.x, p.y});
    }
}

void SplashKaneeRigidBody::OnFieldCollision() {
    // Landings reported while the coin is not rented must not count or return it again.
    if (!isRented()) return;
    _addMove = _addMove * 0.5f;
    --_remainBounds;
    // With 3 bounces the count goes 2, 1, 0 and the third landing returns the coin; a starting
    // count of 0 or 1 returns it on the first.
    if (_remainBounds <= 0) Return();
}

void SplashKaneeRigidBody::OnReturn() {
    if (CoinEffectManager* effects = StageObjectServices::coinEffectManager()) {
        effects->ShowEffect(_coinColor, transform().position());
    }
}
