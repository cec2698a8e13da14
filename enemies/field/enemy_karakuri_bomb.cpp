/*
 * Takes a carried bomb from frozen to flashing, then to an explosion or a ballistic throw.
 * SetAnimationState is the entry for state changes: Sign unfreezes the animator, Explosion also
 * hides the carrier, and Mistake hands the bomb to physics through Throw and Spin. Contacts and
 * accepted hits come in by other ways but end in TryExplosion too. The object's active flag is the
 * guard they share: exploding clears it, so a later call returns without a second effect or sound.
 */
#include "enemies/field/enemy_karakuri_bomb.h"

#include <cmath>

#include "enemies/base/enemy_base.h"
#include "enemies/field/enemy_karakuri.h"
#include "engine/assets/object_template.h"
#include "engine/core/serialization.h"
#include "engine/core/world.h"
#include "engine/fx/particle_system.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/physics_2d.h"
#include "engine/physics/rigidbody_2d.h"
#include "foundation/effect/effect_play_controller.h"
#include "foundation/effect/particle_system_adapter.h"
#include "foundation/sound/sound_player.h"

void EnemyKarakuriBomb::Serialize(engine::Archive& ar) {
    EnemyObjectCollision::Serialize(ar);
    ar("_topScript", _topScript);
    ar("_explosionEffect", _explosionEffect);
    ar("_animator", _animator);
}

void EnemyKarakuriBomb::OnCreate() {
    if (engine::Animator* a = _animator.Get()) a->SetSpeed(0.0f);
    RemoveHitObject();
}

EnemyKarakuri* EnemyKarakuriBomb::topScript() const { return _topScript.Get(); }

// Points at the carrier's data instead of copying it; null when the carrier reference is empty.
const MstEnemyData::Param* EnemyKarakuriBomb::GetParentParam() const {
    const EnemyKarakuri* top = _topScript.Get();
    return top != nullptr ? &top->enemyParam() : nullptr;
}

void EnemyKarakuriBomb::SetHitObject(const engine::GameObject& object) {
    EnemyObjectCollision::SetHitObject(object);
    TryExplosion();
}

void EnemyKarakuriBomb::SetAnimationState(State state) {
    const State before = _state;
    _state = state;
    switch (state) {
        case State::Sign:
            if (engine::Animator* a = _animator.Get()) a->SetSpeed(1.0f);
            break;
        case State::Explosion:
            // The bomb must explode before the carrier is hidden: under an inactive parent
            // TryExplosion would return at once, with no effect or sound.
            TryExplosion();
            if (EnemyKarakuri* top = _topScript.Get()) top->gameObject().SetActive(false);
            break;
        case State::Mistake:
            // Thrown once; an exploded bomb is not thrown.
            if (before != State::Mistake && gameObject().activeInHierarchy()) Throw();
            break;
        case State::Normal: break;
    }
}

void EnemyKarakuriBomb::Throw() {
    engine::Rigidbody2D* body = GetComponent<engine::Rigidbody2D>();
    if (body == nullptr) return;
    EnemyKarakuri* top = _topScript.Get();
    // Without a carrier the target is the bomb's own position, which gives a zero launch velocity,
    // so the bomb starts from rest.
    const engine::Vector3 target = top != nullptr ? top->GetMistakeThrowPoint() : transform().position();
    const float angle = top != nullptr ? top->GetMistakeThrowAngle() : 0.0f;
    const engine::Vector3 v = CalculateVelocity(transform().position(), target, angle);
    if (top != nullptr) transform().SetParent(&top->transform(), true);
    gameObject().SetLayer(THROWN_LAYER);
    // Carried, the bomb's body stays out of the simulation; thrown, it flies and meets things.
    body->SetSimulated(true);
    body->SetBodyType(engine::BodyType2D::Dynamic);
    const engine::Vector3 at = transform().position();
    body->SetPosition({at.x, at.y});
    // Scaling by mass makes the body gain v whatever it weighs: v.x of 3 with mass 2 is an impulse
    // of 6. If AddForce reports false, the velocity is set directly.
    if (!body->AddForce(engine::Vector2{v.x, v.y} * body->mass(), engine::ForceMode2D::Impulse)) {
        body->SetVelocity({v.x, v.y});
    }
    world().StartRoutine(this, Spin());
}

engine::Routine EnemyKarakuriBomb::Spin() {
    for (;;) {
        EnemyKarakuri* top = _topScript.Get();
        // Read again each frame, so a changing rate takes effect in flight; a rate of 90 over a
        // 0.1 second frame lowers the rotation by 9.
        const float rate = top != nullptr ? top->GetMistakeThrowRotation() : 0.0f;
        if (engine::Rigidbody2D* body = GetComponent<engine::Rigidbody2D>()) {
            body->SetRotation(body->rotation() - rate * static_cast<float>(world().clock().deltaTime()));
        }
        co_await engine::NextFrame();
    }
}

void EnemyKarakuriBomb::OnTriggerEnter2D(engine::Collider2D& other) {
    if (!gameObject().activeInHierarchy()) return;
    // The explosion ends this contact at once, so an enemy hit is settled first
    // (exploding the bomb); its own handler, if it still runs, finds the hit taken.
    EnemyBase* enemy = other.gameObject().GetComponentInParent<EnemyBase>();
    // Its own carrier is not a target: the bomb leaves it on its way.
    if (enemy != nullptr && enemy == _topScript.Get()) return;
    engine::Collider2D* mine = GetComponent<engine::Collider2D>();
    if (enemy != nullptr && mine != nullptr) enemy->OnTriggerEnterContact(*mine);
    // Covers contacts without an enemy and enemies that did not take the hit; after a taken hit
    // the bomb is already inactive and this returns early.
    TryExplosion();
}

void EnemyKarakuriBomb::TryExplosion() {
    if (!gameObject().activeInHierarchy()) return;
    const engine::Vector3 at = transform().position();
    if (engine::GameObject* effect = _explosionEffect.Get()) {
        if (engine::GameObject* copy = engine::Instantiate(*effect, &transform())) {
            EnemyKarakuri* top = _topScript.Get();
            engine::Transform* parent = top != nullptr ? top->transform().parent() : transform().parent();
            // The copy is moved out from under the bomb, which is deactivated below, and placed
            // beside the carrier, which may be hidden too; as a child of either it would vanish
            // with it.
            copy->transform().SetParent(parent, true);
            copy->transform().SetPosition(at);
            copy->SetActive(true);
            for (engine::ParticleSystem* ps : engine::ParticleSystem::CollectUnder(*copy)) {
                Nu::Effect::ParticleSystemAdapter::Of(*ps).Play();
            }
            Nu::Effect::EffectPlayController::SetDestroyPlayFinished(copy);
        }
    }
    gameObject().SetActive(false);
    SoundPlayer::PlayAt("SE_E_Karakuri_Bomb", at);
}

engine::Vector3 EnemyKarakuriBomb::CalculateVelocity(engine::Vector3 a, engine::Vector3 b, float angle) {
    const float dx = b.x - a.x;
    const float dz = b.z - a.z;
    const float d = std::sqrt(dx * dx + dz * dz);
    const float g = engine::Physics2D::gravity().y;
    const float theta = angle * 3.1415927f / 180.0f;
    const float c = std::cos(theta);
    // The throw parabola solved for speed squared. With gravity -10, level points 10 apart and 45
    // degrees, s is 100 and v is 10, which launches at about 7.07 along and 7.07 up.
    const float s = d * d * g / (-2.0f * c * c * (a.y - b.y + d * std::tan(theta)));
    const float v = std::sqrt(s);
    // A target above the launch line makes s negative and its root NaN, and identical points give
    // 0/0; both end as zero velocity.
    if (std::isnan(v) || std::isinf(v)) return {0.0f, 0.0f, 0.0f};
    const engine::Vector3 dir{dx, d * std::tan(theta), dz};
    const float len = std::sqrt(dir.x * dir.x + dir.y * dir.y + dir.z * dir.z);
    if (len == 0.0f) return {0.0f, 0.0f, 0.0f};
    return {dir.x / len * v, dir.y / len * v, dir.z / len * v};
}
