// RideFitCannon: the cannon ride. Pom dropping onto the pirate in the barrel
// fits (the cannon's own trigger only plays "Fail"); the camera holds its look-at
// point and eases into the cannon's hint while the barrel swings between the
// shooting angles, pausing at each. A tap in a pause, or early in a swing (the
// barrel snaps back), fires: the pirate flies head first with Pom, rolls on
// landing and stands up, and Pom jumps off him. Damage or the cancel switch let
// Pom off at the pirate's head; a pirate in flight then lands alone.
#pragma once

#include <cstdint>
#include <string>

#include "actions/ride/cannon/ride_fit_cannon_param.h"
#include "engine/core/object.h"
#include "engine/math/vector.h"
#include "foundation/nu/nu_math.h"
#include "foundation/nu/nu_move.h"
#include "player/jump_move.h"
#include "player/ride/i_ride_fit_target.h"
#include "stage/field/i_movable_object.h"
#include "stage/field/i_relocatable.h"

namespace engine {
class Animator;
class Archive;
class CapsuleCollider2D;
class Transform;
}  // namespace engine

class GameEventDispatcher;
class Player;
class RideFitCannonFitEvaluator;

class RideFitCannon final : public engine::Component,
                            public IRideFitTarget,
                            public IRelocatable,
                            public IMovableObject {
public:
    enum class State : int {
        Idle = 0,
        AimStandby = 1,
        AimPause = 2,
        AimRotate = 3,
        AimForceSnap = 4,
        ShootStandby = 5,
        Shoot = 6,
        Move = 7,
        Cancel = 8,
        Finish = 9,
    };
    enum class MoveStatus : int { Stop = 0, Flying = 1, Rolling = 2, Standup = 3, FinishJump = 4 };

    void Serialize(engine::Archive& ar);
    void Start() override;
    void Update() override;

    bool isFitAlready() const override { return _isFitAlready; }
    void OnFit(IRideFitPlayerController* playerController) override;
    RideFitNextState UpdateInput(float deltaTime, const PlayerInput* playerInput) override;
    RideFitNextState Move(float deltaTime, bool& isLanding, FieldCollision::PlayerHitTestResult& hitResult) override;
    bool overrideSystemMove() const override { return true; }
    bool overrideCamFollowPosition() const override { return _isOverrideCamFollowPosition; }
    engine::Vector3 camFollowPosition() const override { return _cameraLookAt; }
    void Cancel(RideFitCancelType cancelType) override;
    void OnDamage(bool down, const DamageEvent& damageEvent) override;
    engine::Vector2 footPos() const override;
    void Relocate() override;
    bool Deletable(const engine::Camera* camera) const override;

    State state() const { return _state; }
    MoveStatus moveStatus() const { return _moveStatus; }
    bool isRidingPlayer() const { return _isRidingPlayer; }
    bool isEnablePlayerInput() const { return _isEnablePlayerInput; }
    int currentShootInfoIdx() const { return _currentShootInfoIdx; }
    // The barrel's angle about z, degrees in [0, 360).
    float barrelAngleDeg() const;
    engine::Vector2 piratePos() const { return _piratePos; }
    // Null when the tuning asset is missing or rejected.
    const RideFitCannonParam* param() const { return _param; }
    void SetParam(const RideFitCannonParam* param) { _param = param; }

private:
    void OnEvaluate(bool forPirate);
    void BarrelStep(float deltaTime);
    void StartBarrel(float toDeg, const engine::AnimationCurve& curve, float time);
    void CancelCore(bool down);
    void PlayBoth(const char* state);
    engine::Vector2 HeadPos() const;
    void SetPiratePos(engine::Vector2 p);
    void StepFlying(float deltaTime, bool& isLanding, FieldCollision::PlayerHitTestResult& hitResult);
    void StepFinishJump(float deltaTime, bool& isLanding, FieldCollision::PlayerHitTestResult& hitResult);
    GameEventDispatcher* hub() const;

    bool _isFitAlready = false;
    engine::Ref<engine::GameObject> _cannonObj;
    engine::Ref<engine::Animator> _cannonAnimator;
    engine::Ref<engine::GameObject> _pirateObj;
    engine::Ref<engine::Animator> _pirateAnimator;
    engine::Ref<engine::GameObject> _pirateModel;
    engine::Ref<engine::GameObject> _barrelRotateAxis;
    engine::Ref<engine::GameObject> _playerCol;
    engine::Ref<engine::GameObject> _pirateHead;
    engine::Ref<engine::CapsuleCollider2D> _colliderForTerrain;
    engine::Ref<RideFitCannonFitEvaluator> _cannonFitEvaluator;
    engine::Ref<RideFitCannonFitEvaluator> _pirateFitEvaluator;
    std::string _paramPath = RideFitCannonParam::DEFAULT_PATH;
    const RideFitCannonParam* _param = nullptr;
    engine::Ref<engine::GameObject> _fitTextPos;
    engine::Ref<engine::GameObject> _fitEffectPos;
    engine::Quaternion _initialBarrelRotateAxisLocalRotate;
    engine::Quaternion _initialPirateObjLocalRotate;
    engine::Vector3 _initialPirateObjLocalPosition;
    engine::Ref<engine::GameObject> _initialPirateObjParent;
    State _state = State::Idle;
    float _time = 0.0f;
    engine::Vector3 _cameraLookAt;
    bool _isOverrideCamFollowPosition = false;
    bool _inCamHint = false;
    IRideFitPlayerController* _playerController = nullptr;
    engine::Ref<Player> _player;
    Nu::MoveF _barrelAngleDegMove;
    int _currentShootInfoIdx = 0;
    int _prevShootInfoIdx = 0;
    int _shootInfoForwardDir = -1;
    bool _isEnablePlayerInput = false;
    float _playerInputBoundAngleDeg = 0.0f;
    float _angleDegForwardDir = 1.0f;
    bool _isRidingPlayer = false;
    engine::Vector2 _piratePos;
    engine::Vector2 _footPos;
    MoveStatus _moveStatus = MoveStatus::Stop;
    engine::Vector3 _moveDir;
    float _moveDistance = 0.0f;
    RideFitCannonParam::ShootInfo _moveInfo;
    Nu::Math::Capsule2D _localCapsuleForTerrain;
    Nu::MoveF _pirateRollingMove;
    JumpMove _finishJumpMove;
    bool _pirateRoutine = false;          // the riderless pirate's flight runs from Update
    std::int64_t _pirateRoutineFrom = 0;  // from this frame on
};
