// Jump's ball and wheel. A touch (finger or toy piece) inside the sweet-spot
// circle that moves clockwise around the wheel's centre pushes the wheel, a
// circular body; the ball rolls with the wheel's angular velocity. Trigger
// areas along the run-up end the acceleration, start the jump and detect the
// flight; collisions after the jump decide between landing and fitting onto a
// target. Angular velocities are degrees per second, negative for clockwise
// (forward) turning.
#pragma once

#include <optional>

#include "engine/anim/animator.h"
#include "engine/audio/sound_handle.h"
#include "engine/core/object.h"
#include "engine/core/serialization.h"
#include "engine/math/vector.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/physics_callbacks_2d.h"
#include "engine/physics/rigidbody_2d.h"
#include "engine/rx/subject.h"
#include "engine/rx/subscription.h"
#include "foundation/nu/world_circle.h"
#include "minigames/toy/mini_game_toy_button_recognizer.h"

class MinigameJumpFT;

// The touch inside the circle, relative to the wheel's centre.
class InputRecognizer {
public:
    // Two values suffice because isActive() is derived from this state alone; code outside the
    // class cannot set it.
    enum class State { WaitInput = 0, Active = 1 };

    void Update(engine::Vector3 origin, const MiniGameToyButtonRecognizer& toy, float touchWorldPosZ,
                const WorldCircle& sweetSpot);
    bool isActive() const { return _state == State::Active; }

    bool isTrg = false;
    bool isCnt = false;
    bool hitSweetSpot = false;
    engine::Vector3 localPos;
    engine::Vector3 prevLocalPos;

private:
    State _state = State::WaitInput;
};

class MinigameJumpGuruGuruRecognizer : public engine::Component {
public:
    enum class State { WaitInput = 0, Moving = 1 };
    // The three values travel together as one record, and dirty starts false so that a fresh
    // record is not taken for one that already carries a force.
    struct ForceInfo {
        engine::Vector3 forcePos;
        engine::Vector2 force;
        bool dirty = false;
    };

    static float DistToDeg(float dist, float radius);

    void OnCreate() override;
    // Only the effect is stored with the scene. The body and the collider are private and have no
    // key here, so they must be obtained at run time.
    void Serialize(engine::Archive& ar) { ar("_touchEffect", _touchEffect); }

    void UpdateInput(const MiniGameToyButtonRecognizer& toy, const WorldCircle& sweetSpot);
    void ApplyForce();

    float radius() const;
    float angularVelocity() const;
    float angularVelocityInit() const;
    float angularVelocityMax() const;
    float angularVelocityT() const;
    float forceT() const;
    float moveSpeed() const;
    bool enableReverseRot() const { return _enableReverseRot; }
    void SetReverseRotEnable(bool enable) { _enableReverseRot = enable; }
    State state() const { return _state; }
    // Non-owning; null while the reference is unset, so a caller has to check before using it.
    engine::Rigidbody2D* rigidBody() const { return _rigidBody.Get(); }
    // Hands out only the observable side, so outside code can subscribe but cannot raise the event
    // itself.
    engine::rx::Observable<engine::rx::Unit> onRotStart() const { return _onRotStart.AsObservable(); }

    engine::Ref<engine::GameObject> _touchEffect;

private:
    // Off by default: turning backwards stays disabled until someone calls
    // SetReverseRotEnable(true).
    bool _enableReverseRot = false;
    ForceInfo _forceInfo;
    InputRecognizer _inputRecognizer;
    State _state = State::WaitInput;
    engine::rx::Subject<engine::rx::Unit> _onRotStart;
    engine::Ref<engine::Rigidbody2D> _rigidBody;
    engine::Ref<engine::CircleCollider2D> _circleCol;
    engine::Vector2 _centerToPrev;
};

// The animation events of the ball's model.
class MinigameJumpPomAnmEventListener : public engine::Component {
public:
    void OnCreate() override;
    // Nothing to store: both subjects exist only at run time, and subscribers have to attach again
    // after each scene load.
    void Serialize(engine::Archive&) {}
    engine::rx::Observable<engine::rx::Unit> onJumpStart() const { return _jumpStart.AsObservable(); }
    engine::rx::Observable<engine::rx::Unit> onRotOnFinish() const { return _onRotOnFinish.AsObservable(); }

private:
    engine::rx::Subject<engine::rx::Unit> _jumpStart;
    engine::rx::Subject<engine::rx::Unit> _onRotOnFinish;
};

// The visible Pom that follows the ball: animations by speed, effects and sounds.
class MinigamePomModelController : public engine::Component {
public:
    // Three classes need two limits, _middleSpeedMoveSpeed and _highSpeedMoveSpeed. The model
    // starts in Low, which agrees with its initial move speed of 0.
    enum class VelocityType { Low = 0, Middle = 1, High = 2 };
    static constexpr const char* STOP_CLIP = "OdamaPom@sad_idle#";

    void Start() override;
    void Update() override;
    void Serialize(engine::Archive& ar);

    void SetPos(engine::Vector3 pos);
    void SetRotZ(float rotZDeg);
    void RotOn();
    void JumpOn();
    void Crush();
    void OnStop();
    void OnLanding(const engine::Collision2D& collision);
    void SetMoveAnmByMoveSpeed(float moveSpeed);
    void PlayRunSE();
    void StopRunSE();
    VelocityType velocityType() const { return _velocityType; }
    engine::rx::Observable<engine::rx::Unit> onJumpStart() const;
    engine::rx::Observable<engine::rx::Unit> onRotOnFinish() const;

    engine::Ref<engine::Animator> _anm;
    // Keep this limit below the next one. With the defaults 3 and 6 the middle class has a band
    // three units wide; with equal or swapped values that band disappears.
    float _middleSpeedMoveSpeed = 3.0f;
    float _highSpeedMoveSpeed = 6.0f;
    engine::Ref<engine::GameObject> _rotTarget;
    engine::Ref<MinigameJumpPomAnmEventListener> _anmEvent;
    engine::Ref<engine::GameObject> _fxDash;
    engine::Ref<engine::GameObject> _fxLine;
    engine::Ref<engine::GameObject> _fxLand;

private:
    VelocityType _velocityType = VelocityType::Low;
    float _moveSpeed = 0.0f;
    bool _runSePlaying = false;
    float _runSeWait = 0.0f;
    engine::rx::Subscription _runSeStop;
    bool _isReservedBound = false;
    bool _waitingStop = false;
    // Starts negative, a value that no elapsed clip time can have, so "no time yet" stays distinct
    // from a time of 0.
    float _stopClipTime = -1.0f;
};

// Combines two sources of calls: the component's frame and physics-step methods, and the physics
// callbacks for triggers and collisions. Both work on the same private state, so a change to a
// flag or timer in one affects the other.
class MinigameJumpPomController : public engine::Component, public engine::IPhysicsCallbacks2D {
public:
    enum class State { MovingGround = 0, CheckAir = 1, CheckStop = 2, Stop = 3 };
    // A compile-time constant without a key in the archive, so scene data cannot tune it.
    static constexpr float JUMP_ABORT_TIME = 3.0f;

    void Start() override;
    void Update() override;
    void FixedUpdate() override;
    void LateUpdate() override;
    void Serialize(engine::Archive& ar);

    void OnTriggerEnter2D(engine::Collider2D& other) override;
    void OnCollisionEnter2D(const engine::Collision2D& collision) override;

    State state() const { return _state; }
    bool moveEnable() const { return _moveEnable; }

    engine::Ref<MinigameJumpGuruGuruRecognizer> _guruguruRecognizer;
    engine::Ref<WorldCircle> _sweetSpot;
    engine::Ref<engine::GameObject> _modelRoot;
    engine::Ref<MinigamePomModelController> _pomModel;

    engine::Vector3 _deltaMove;
    engine::Vector3 _prevPosition;

private:
    void JumpStart();
    void EndTry(const char* cause);
    void SetBounciness(float bounciness);

    State _state = State::MovingGround;
    engine::Vector3 _modelPosOfs;
    engine::Ref<engine::Rigidbody2D> _rigidBody;
    // Both flags start true. A try begins with a reload of the scene, which builds a new
    // controller, so they return to true without any explicit reset.
    bool _fitEnable = true;
    bool _isDirectFit = true;
    bool _moveEnable = false;
    // An empty optional means that the timer is not running. This keeps "not started" apart from a
    // timer that stands at exactly 0, which a plain float could not do without a reserved value.
    std::optional<float> _jumpAbortTimer;
    std::optional<float> _postLandingTimer;
};

// Sets its body's centre of mass to its "CenterOfMass" marker on the first frame.
class MiniGameJumpModifyCenterOfMass : public engine::Component {
public:
    void Start() override;
    void Serialize(engine::Archive& ar) {
        // These keys have no leading underscore, unlike those of the other components here; they
        // must match the stored scene data exactly.
        ar("centerOfMass", centerOfMass);
        ar("rigidBody2D", rigidBody2D);
    }
    engine::Ref<engine::GameObject> centerOfMass;
    engine::Ref<engine::Rigidbody2D> rigidBody2D;
};
