// RideFitBalloon: the balloon ride. A clown stands holding a balloon; Pom reaching
// the balloon's trigger fits (the clown plays "Success"), reaching the clown's
// first fails (the clown plays "Failed", the balloon flies away) and only the
// first judgement after a placement counts. Riding, the balloon carries Pom right
// (RideFitBalloonBalloonBehavior) and the camera follows the balloon.
#pragma once

#include <memory>
#include <string>

#include "engine/core/object.h"
#include "player/ride/i_ride_fit_target.h"
#include "stage/field/i_relocatable.h"

namespace engine {
class Archive;
class Transform;
}  // namespace engine

class IPlayerMoveSpdRatio;
class RideFitBalloonBalloonBehavior;
class RideFitBalloonFitEvaluator;
class RideFitBalloonParam;
class RideFitBalloonPieroBehavior;

class RideFitBalloon final : public engine::Component, public IRideFitTarget, public IRelocatable {
public:
    enum class State : int { Idle = 0, Failure = 1, Fit = 2 };

    RideFitBalloon();
    ~RideFitBalloon() override;

    void Serialize(engine::Archive& ar);
    void Start() override;

    bool isFitAlready() const override { return _isFitAlready; }
    void OnFit(IRideFitPlayerController* playerController) override;
    RideFitNextState UpdateInput(float deltaTime, const PlayerInput* playerInput) override;
    RideFitNextState Move(float deltaTime, bool& isLanding, FieldCollision::PlayerHitTestResult& hitResult) override;
    bool overrideSystemMove() const override { return true; }
    bool overrideCamFollowPosition() const override { return true; }
    engine::Vector3 camFollowPosition() const override;
    void Cancel(RideFitCancelType cancelType) override;
    void OnDamage(bool down, const DamageEvent& damageEvent) override;
    engine::Vector2 footPos() const override;
    void Relocate() override;

    State state() const { return _state; }
    RideFitBalloonBalloonBehavior* balloon() const { return _balloonBehavior.Get(); }
    // Null when the tuning asset is missing or rejected.
    const RideFitBalloonParam* param() const { return _param; }

private:
    void OnEvaluate(bool forBalloon);
    void CancelCore();

    bool _isFitAlready = false;
    State _state = State::Idle;
    engine::Ref<RideFitBalloonFitEvaluator> _balloonFitEvaluator;
    engine::Ref<RideFitBalloonFitEvaluator> _pieroFitEvaluator;
    engine::Ref<RideFitBalloonBalloonBehavior> _balloonBehavior;
    engine::Ref<RideFitBalloonPieroBehavior> _pieroBehavior;
    std::string _paramPath = "Game/Param/RideFitBalloonParam";
    const RideFitBalloonParam* _param = nullptr;
    engine::Ref<engine::GameObject> _fitTextPos;
    engine::Ref<engine::GameObject> _fitEffectPos;
    std::unique_ptr<IPlayerMoveSpdRatio> _playerMoveSpdRatioCache;
    IRideFitPlayerController* _playerController = nullptr;
};
