// Hand-written set pieces of several figures: a dance troupe that grows with
// every fit, a beach-volleyball pair and a batter who is pitched balls.
#pragma once

#include <string>
#include <vector>

#include "actions/kedama_shot/delegate_kedama_collider.h"
#include "actions/shot_target/shot_target_hand_written.h"
#include "engine/anim/animator.h"
#include "foundation/nu/nu_move.h"
#include "foundation/pool/poolable.h"
#include "stage/field/i_movable_object.h"
#include "stage/gimmick/parabola_2d.h"

namespace engine {
class ObjectTemplate;
}  // namespace engine

struct ShotTargetDanceAwaParam {
    float _moveSpeed = 1.0f;
    // Divides the dancer count in SpreadOf, so a higher value packs the troupe into a smaller
    // area.
    float _groupDendity = 1.0f;
    // Above 1 the spread gets wider in x and shallower in z; 1 leaves both equal.
    float _groupAspectRatio = 1.0f;
    // Upper limit for the shared dancer count. The count starts at three, so a limit of 3 or less
    // means fits add no dancers.
    int _groupNumMax = 3;
    float groupDensity() const { return _groupDendity; }
    void Serialize(engine::Archive& ar);
    bool Validate(std::string& reason) const;
};

class ShotTargetDanceAwa : public ShotTargetHandWritten {
public:
    void OnCreate() override;
    void Start() override;
    void Update() override;
    void Relocate() override;
    void OnHitBullet(OnHitEffectInfo& info) override;
    void Serialize(engine::Archive& ar);

    static int dancerNum() { return _DancerNum; }
    int instancedObjNum() const { return _instancedObjNum; }
    const std::vector<engine::Ref<engine::GameObject>>& instancedObj() const { return _instancedObj; }
    bool walking() const { return _moveV.isBusy(); }
    // Half width and depth of the troupe's spread for n dancers.
    engine::Vector2 SpreadOf(int n) const;
    engine::GameObject* groupObj() const { return _groupObj.Get(); }

private:
    // A spot of the spread for n dancers: (x, z).
    engine::Vector2 PickSpot(int n);

    std::string _paramPath;
    // May be null if loading fails: SpreadOf then gives 0, and a fit still shows and sounds but
    // starts no walk.
    const ShotTargetDanceAwaParam* _param = nullptr;
    // Centre and height of the spread, and the object that fills the first three slots of
    // _instancedObj.
    engine::Ref<engine::GameObject> _groupObj;
    // Walk of the fitted dancer over the ground; its x is world x and its y is world z.
    Nu::MoveVector2 _moveV;
    int _instancedObjNum = 0;
    std::vector<engine::Ref<engine::GameObject>> _instancedObj;
    engine::Ref<engine::Animator> _afterFitObjAnimator;
    // Shared by all dance targets: each Start sets it back to three and each accepted fit raises
    // it up to _groupNumMax.
    static int _DancerNum;
};

// One set-up of the volleyball pair: the waiting player and the other one.
class ShotTargetVBallBeachPlayers : public engine::Component {
public:
    void Serialize(engine::Archive& ar);

    // The position of _wpBeforeFitObj decides where the hit circle lies.
    engine::Ref<engine::GameObject> _wpBeforeFitObj, _wpSuccessFitObj, _wpFailureFitObj;
    engine::Ref<engine::Animator> _wpSuccessFitAnimator;
    // The obstacle collider is moved to the position of _cpBeforeFitObj.
    engine::Ref<engine::GameObject> _cpBeforeFitObj, _cpSuccessFitObj, _cpFailureFitObj;
    engine::Ref<engine::Animator> _cpSuccessFitAnimator;
    engine::Ref<engine::GameObject> _fitTextPos, _fitParticlePos;
    // Path of the ball, recomputed on each Relocate for the active pair and read by x ratio from 0
    // to 1.
    engine::Ref<Parabola2D> _ballParabola;
};

struct ShotTargetVBallBeachParam {
    // Duration of one pass from player to player, measured in the clock's delta time.
    float _ballPassTime = 1.0f;
    int _score = 0;
    void Serialize(engine::Archive& ar);
};

class ShotTargetVBallBeach : public ShotTargetHandWritten, public IMovableObject {
public:
    // Random is a setting only: with it in _arrangement, each Relocate draws a side again.
    enum class Arrangement : int { LeftWaiting = 0, RightWaiting = 1, Random = 2 };
    // Before leads to Success or Failure, and Failure can still become Success through a bullet.
    // Relocate returns to Before.
    enum class FitState : int { Before = 0, Success = 1, Failure = 2 };

    void OnCreate() override;
    void Start() override;
    void Update() override;
    void Relocate() override;
    void OnHitBullet(OnHitEffectInfo& info) override;
    bool isFitAlready() const override { return _fitState == FitState::Success; }
    int happyAmount() const override { return _param != nullptr ? _param->_score : 0; }
    bool Deletable(const engine::Camera* camera) const override;
    void Serialize(engine::Archive& ar);

    // A kedama was stopped by the other player.
    void OnHitFailure();
    void ChangeArrangement(Arrangement a);
    void ChangeFitState(FitState s);
    // Switches the objects of one state without touching _fitState; ChangeFitState keeps the two
    // in step.
    void ObjSetActive(FitState s, bool on);
    void PlayTossBallAnimation();

    FitState fitState() const { return _fitState; }
    bool ballPassDir() const { return _ballPassDir; }
    Arrangement activeArrangement() const { return _activeArrangement; }
    ShotTargetVBallBeachPlayers* active() const { return _active.Get(); }
    engine::GameObject* ball() const { return _vBallBeachObj.Get(); }
    DelegateKedamaCollider* obstacle() const { return _delegateKedamaCollider.Get(); }
    // The animator of the latest toss.
    engine::Animator* lastTosser() const { return _lastTosser.Get(); }

private:
    std::string _paramPath;
    const ShotTargetVBallBeachParam* _param = nullptr;
    engine::Ref<DelegateKedamaCollider> _delegateKedamaCollider;
    engine::Ref<engine::GameObject> _vBallBeachObj;
    engine::Ref<ShotTargetVBallBeachPlayers> _leftWaiting;
    engine::Ref<ShotTargetVBallBeachPlayers> _rightWaiting;
    Arrangement _arrangement = Arrangement::LeftWaiting;
    FitState _fitState = FitState::Before;
    // True moves the ball from ratio 0 to 1 on the parabola, false from 1 to 0. It flips at the
    // end of each pass.
    bool _ballPassDir = false;
    // Time since the latest toss; it returns to 0 whenever the direction flips.
    float _ballPassTime = 0.0f;
    Arrangement _activeArrangement = Arrangement::LeftWaiting;
    // Refers to either _leftWaiting or _rightWaiting and is empty until ChangeArrangement first
    // runs, so users check it for null.
    engine::Ref<ShotTargetVBallBeachPlayers> _active;
    engine::Ref<engine::Animator> _lastTosser;
};

class ShotTargetBaseball;

// A ball pitched at a batter.
class ShotTargetBaseball_Ball : public PoolableBehaviour {
public:
    // Must follow every rent: OnRent sets nothing up and OnReturn drops the owner, without which
    // Update does not move the ball.
    void Initialize(ShotTargetBaseball* owner, engine::Vector3 position);
    // Tells whether the batter is fitted, not whether this ball has been hit.
    bool isFit() const;
    void OwnerSwing();
    void ReturnOnOutDisplay();
    void Update() override;
    void OnRent() override {}
    void OnReturn() override { _owner.Reset(); }
    void Serialize(engine::Archive& ar);

    engine::Vector3 moveVec() const { return _moveVec; }
    ShotTargetBaseball* owner() const;

private:
    engine::Ref<engine::GameObject> _beforeModel;
    engine::Ref<engine::GameObject> _fitModel;
    engine::Ref<engine::Component> _owner;
    // A bare direction after Initialize, then a velocity in units per second once Update or
    // OwnerSwing has set it.
    engine::Vector3 _moveVec;
    // Keeps Update from overwriting the velocity of a hit ball with the pitch speed.
    bool _hitAway = false;
};

class ShotTargetBaseball : public engine::Component, public IRelocatable {
public:
    // Names the pitch that is due next; END means both are done until Relocate.
    enum class PITCH_STATE : int { FIRST = 0, SECOND = 1, END = 2 };

    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void Relocate() override;
    void Serialize(engine::Archive& ar);

    // The fit animator is active and enabled.
    bool isFit() const;
    void Pitching();
    void Swing();
    bool IsInSwingRange(const ShotTargetBaseball_Ball& ball) const;
    bool IsOverFirstTrigger() const;
    bool IsOverSecondTrigger() const;

    PITCH_STATE pitchState() const { return _nowPitchState; }
    PoolableComponent* ballPool() const { return _ballPool.Get(); }
    int swingCount() const { return _swingCount; }

    // Added to the batter's position: a batter at (100, 0, 0) has balls start at (110, 0.8, 1).
    engine::Vector3 _ballInitialPos{10.0f, 0.8f, 1.0f};
    // Right edge of the swing window relative to the batter; _swingRange extends it to the left
    // from there.
    float _swingStartPosX = 0.5f;
    float _swingRange = 2.0f;
    // Offsets from the batter's x that the player must pass. The second is checked only once the
    // first is passed, so a second offset at or below the first makes both pitches come together.
    float _firstTriggerPosX = -7.0f;
    float _secondTriggerPosX = -3.0f;
    // Scaled by the player's speed ratio in flight, whereas fitBallSpeed is used as it is.
    float beforeBallSpeed = 10.0f;
    float fitBallSpeed = 20.0f;
    float fitBallAngle = 45.0f;

private:
    float PlayerX() const;

    engine::Ref<engine::Animator> _beforeAnimator;
    engine::Ref<engine::Animator> _fitAnimator;
    std::string _ballPoolPrefab;
    PITCH_STATE _nowPitchState = PITCH_STATE::FIRST;
    // Own reference to the shared pool, taken in Start; while it is empty, no balls are pitched.
    engine::Ref<PoolableComponent> _ballPool;
    int _swingCount = 0;
    static engine::Ref<engine::GameObject> _ballPoolObj;
};
