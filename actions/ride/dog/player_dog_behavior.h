// PlayerDogBehavior: the dog ride. The waiting dog reacts to the first touch of
// Pom's object on its touch box: Pom falling onto its back fits, any other touch
// leaves it unfittable until it is placed again. Ridden, the dog runs right on its
// own mover along the ground (never jumping, falling off ledges), barks at a tap
// (its attack area hits enemies) and lets Pom off at _pomAttachPos on the cancel
// switch (a farewell) or on damage.
#pragma once

#include <memory>
#include <string>

#include "engine/core/object.h"
#include "engine/physics/physics_callbacks_2d.h"
#include "foundation/nu/nu_math.h"
#include "player/ride/i_ride_fit_target.h"
#include "stage/field/i_relocatable.h"

namespace engine {
class Animator;
class Archive;
class BoxCollider2D;
class CapsuleCollider2D;
class Collider2D;
class ParticleSystem;
}  // namespace engine

class ConstantPlayerMoveSpdRatio;
class PlayerDogAnmController;
class PlayerMove;
class PomDogParam;

class PlayerDogBehavior final : public engine::Component,
                                public engine::IPhysicsCallbacks2D,
                                public IRideFitTarget,
                                public IRelocatable {
public:
    enum class State : int { Before = 0, FitPerformance = 1, Fit = 2, After = 3 };

    PlayerDogBehavior();
    ~PlayerDogBehavior() override;

    void Serialize(engine::Archive& ar);
    void Start() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;

    bool isFitAlready() const override { return _state != State::Before; }
    void OnFit(IRideFitPlayerController* playerController) override;
    RideFitNextState UpdateInput(float deltaTime, const PlayerInput* playerInput) override;
    RideFitNextState Move(float deltaTime, bool& isLanding, FieldCollision::PlayerHitTestResult& hitResult) override;
    bool overrideSystemMove() const override { return true; }
    bool overrideCamFollowPosition() const override { return false; }
    engine::Vector3 camFollowPosition() const override { return {}; }
    void Cancel(RideFitCancelType cancelType) override;
    void OnDamage(bool down, const DamageEvent& damageEvent) override;
    engine::Vector2 footPos() const override;
    void Relocate() override;

    // While waiting, the dog plays its push animation (an entry point for the scene).
    void OnFailureCollision();
    // One bark: the sound at the dog, the attack animation and the bark effect.
    void PlayBarkAttack(const std::string& soundId);

    State state() const { return _state; }
    bool isContinue() const { return _continue; }
    // Null when the tuning asset is missing or rejected.
    const PomDogParam* param() const { return _param; }
    PlayerDogAnmController* dogAnm() const { return _dogAnm.Get(); }

private:
    void CancelCore(bool down, bool release);
    void SetAttackArea(bool on);

    engine::Ref<engine::BoxCollider2D> _colliderBeforeFit;
    engine::Ref<engine::CapsuleCollider2D> _colliderFit;
    engine::Ref<engine::Collider2D> _attackCollider;
    engine::Ref<engine::GameObject> _pomAttachPos;
    engine::Ref<engine::Animator> _attackColAnimator;
    engine::Ref<engine::GameObject> _fitEffectPos;
    engine::Ref<engine::GameObject> _fitTextPos;
    std::string _paramPath = "Game/Param/Ride/PomDogParam";
    const PomDogParam* _param = nullptr;
    Nu::Math::Capsule2D _localCapsule;
    engine::Vector2 _frontFootOfs;
    engine::Vector2 _backFootOfs;
    float _elapsedTimeFromAttak = 0.0f;
    float _fieldRayCastDist = 0.0f;
    bool _continue = false;
    State _state = State::Before;
    engine::Ref<PlayerDogAnmController> _dogAnm;
    engine::Ref<engine::ParticleSystem> _barkEffect;
    std::unique_ptr<ConstantPlayerMoveSpdRatio> _dogMoveSpdRatio;
    std::unique_ptr<PlayerMove> _dogMove;
    engine::Vector2 _forwardDir{1.0f, 0.0f};
    IRideFitPlayerController* _playerController = nullptr;
    engine::Vector3 _initialLocalPos;
};
