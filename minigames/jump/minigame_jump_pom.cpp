/*
 * Turns a finger or toy turning a wheel into a run-up, a jump and a landing for a physics ball.
 * Touch samples become forces on the wheel's body in Update, and each fixed step copies the
 * wheel's spin to the ball while driving is allowed. Named trigger zones then take the ball from
 * the ground through take-off into flight, where collisions decide between a bounce and a fit on a
 * target. The visible model is a separate object that follows the ball and sends animation events
 * back to release the drive and fire the jump. Landings, jumps and the end of a try are reported
 * to the scene manager.
 */
#include "minigames/jump/minigame_jump_pom.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/animation_events.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/fx/particle_system.h"
#include "engine/rx/sources.h"
#include "foundation/sound/sound_player.h"
#include "foundation/sound/symbol_sound.h"
#include "minigames/frame/mini_game_utility.h"
#include "minigames/jump/minigame_jump_ft.h"
#include "minigames/jump/minigame_jump_scene_manager.h"

using engine::Vector2;
using engine::Vector3;
using engine::rx::Unit;

namespace {

constexpr float kPi = 3.1415927f;
constexpr float kTwoPi = 6.2831855f;

// Gives null when no scene manager is alive, so callers test the pointer before each use.
MinigameJumpSceneManager* Manager() {
    return MinigameJumpSceneManager::IsAlive() ? MinigameJumpSceneManager::Instance() : nullptr;
}

const MiniGameJumpParam* JumpParam() { return MinigameJumpSceneManager::Param(); }

void PlayFx(const engine::Ref<engine::GameObject>& fx) {
    engine::GameObject* o = fx.Get();
    if (o == nullptr) return;
    o->SetActive(true);
    if (auto* ps = o->GetComponent<engine::ParticleSystem>()) ps->Play();
}

// An object with a particle system stays active and only stops its particles; one without is
// hidden instead, and PlayFx activates it again.
void StopFx(const engine::Ref<engine::GameObject>& fx) {
    engine::GameObject* o = fx.Get();
    if (o == nullptr) return;
    if (auto* ps = o->GetComponent<engine::ParticleSystem>()) {
        ps->Stop();
    } else {
        o->SetActive(false);
    }
}

}  // namespace

// ---- the touch in the circle

void InputRecognizer::Update(Vector3 origin, const MiniGameToyButtonRecognizer& toy, float touchWorldPosZ,
                             const WorldCircle& sweetSpot) {
    // Copying before the early returns matters: when no valid touch follows, localPos keeps its
    // old value, so on the next call the two positions are equal and the step is zero.
    prevLocalPos = localPos;
    hitSweetSpot = false;
    isTrg = false;
    isCnt = false;
    if (!toy.isCnt() || !MiniGameUtility::enableTouchInGame()) return;
    MinigameJumpSceneManager* manager = Manager();
    engine::Camera* camera = manager != nullptr ? manager->mainCamera() : nullptr;
    if (camera == nullptr) return;
    const Vector2 screen = toy.touchPosition();
    // ScreenToWorldPoint takes z as the distance from the camera. With the camera at z = -10 and a
    // touch plane at 0, the depth is 10.
    const float depth = touchWorldPosZ - camera->transform().position().z;
    const Vector3 point = camera->ScreenToWorldPoint({screen.x, screen.y, depth});
    hitSweetSpot = sweetSpot.Contain(point);
    if (!hitSweetSpot) return;
    // Stored relative to the wheel's centre, so a wheel carried along by the camera does not
    // register as finger movement.
    localPos = point - origin;
    isTrg = toy.isTrg();
    isCnt = toy.isCnt();
    if (_state == State::WaitInput && isTrg) {
        // The first press has no earlier sample, so both positions are made equal. The step is
        // then zero, and it takes a later drag to cover any distance.
        prevLocalPos = localPos;
        _state = State::Active;
    }
}

// ---- the wheel

float MinigameJumpGuruGuruRecognizer::DistToDeg(float dist, float radius) { return dist / (2.0f * radius * kPi) * 360.0f; }

void MinigameJumpGuruGuruRecognizer::OnCreate() {
    _rigidBody = engine::Ref<engine::Rigidbody2D>(GetComponent<engine::Rigidbody2D>());
    _circleCol = engine::Ref<engine::CircleCollider2D>(GetComponent<engine::CircleCollider2D>());
    if (engine::GameObject* fx = _touchEffect.Get()) fx->SetActive(false);
    // UpdateInput returns at once while the component is disabled, so touches have no effect until
    // something enables it. ApplyForce has no such check.
    SetEnabled(false);
}

float MinigameJumpGuruGuruRecognizer::radius() const {
    const engine::CircleCollider2D* c = _circleCol.Get();
    return c != nullptr ? c->radius() : 0.0f;
}

float MinigameJumpGuruGuruRecognizer::angularVelocity() const {
    const engine::Rigidbody2D* b = _rigidBody.Get();
    return b != nullptr ? b->angularVelocity() : 0.0f;
}

// Converts the starting move speed to degrees per second. The result is negative because forward
// rolling is clockwise: at radius 0.5, a speed of 3.14 gives -360. A missing parameter set or
// collider yields 0.
float MinigameJumpGuruGuruRecognizer::angularVelocityInit() const {
    const MiniGameJumpParam* p = JumpParam();
    const float r = radius();
    if (p == nullptr || r <= 0.0f) return 0.0f;
    return -(p->moveSpeedInitial() / (2.0f * r * kPi) * 360.0f);
}

// The forward limit is negative as well, so "faster than the limit" means a smaller number.
// Comparisons against it must keep that sign in mind.
float MinigameJumpGuruGuruRecognizer::angularVelocityMax() const {
    const MiniGameJumpParam* p = JumpParam();
    const float r = radius();
    if (p == nullptr || r <= 0.0f) return 0.0f;
    return -(p->moveSpeedMax() / (2.0f * r * kPi) * 360.0f);
}

// Both values are negative when rolling forward, so the ratio is positive: -360 against a limit of
// -720 gives 0.5. A reverse spin gives a negative ratio, and a zero limit gives 0 rather than a
// division by zero.
float MinigameJumpGuruGuruRecognizer::angularVelocityT() const {
    const float max = angularVelocityMax();
    return max != 0.0f ? angularVelocity() / max : 0.0f;
}

// Looks up a force multiplier by the share of top speed already reached, which lets the tuning
// curve make pushes stronger or weaker as the wheel speeds up.
float MinigameJumpGuruGuruRecognizer::forceT() const {
    const MiniGameJumpParam* p = JumpParam();
    return p != nullptr ? p->rotForceTCurve().Evaluate(angularVelocityT()) : 0.0f;
}

// Inverse of the degree conversion, without the sign: -720 degrees per second at radius 0.5 is two
// turns of 3.14 units, about 6.28 units per second. The cap applies to the returned speed and
// leaves the body's spin alone.
float MinigameJumpGuruGuruRecognizer::moveSpeed() const {
    const MiniGameJumpParam* p = JumpParam();
    const float speed = std::abs(angularVelocity() / 360.0f * (radius() * kTwoPi));
    return p != nullptr ? std::min(speed, p->moveSpeedMax()) : speed;
}

// Called from the ball's Update. It only records a push in _forceInfo; ApplyForce hands it to the
// physics body in a fixed step.
void MinigameJumpGuruGuruRecognizer::UpdateInput(const MiniGameToyButtonRecognizer& toy,
                                                 const WorldCircle& sweetSpot) {
    if (!enabled()) return;
    engine::Rigidbody2D* body = _rigidBody.Get();
    const MiniGameJumpParam* p = JumpParam();
    if (body == nullptr || p == nullptr) return;
    const Vector2 centre = body->position();
    _inputRecognizer.Update({centre.x, centre.y, 0.0f}, toy, 0.0f, sweetSpot);
    // A push from an earlier frame that no fixed step has used is dropped here, so at most the
    // latest sample's push is pending.
    _forceInfo.dirty = false;
    const InputRecognizer& in = _inputRecognizer;
    const Vector3 step = in.localPos - in.prevLocalPos;
    if (_state == State::WaitInput) {
        // A touch alone does not start the wheel: it must be held inside the sweet spot and have
        // moved at least the threshold since the previous sample.
        if (in.isCnt && in.hitSweetSpot && in.isActive() && step.magnitude() >= p->moveThreshold()) {
            // The wheel gets its starting spin directly instead of through a force, so it turns at
            // a known speed from the first moment.
            body->SetAngularVelocity(angularVelocityInit());
            _onRotStart.OnNext(Unit{});
            if (engine::GameObject* fx = _touchEffect.Get()) fx->SetActive(true);
            if (MinigameJumpSceneManager* manager = Manager()) {
                manager->SetButtonActiveRound();
                if (MiniGameToyButtonSE* se = manager->toyButtonSE()) se->OnPut1st(true);
            }
            engine::Trace::Write("jump", toy.isToyButton() ? "the toy piece starts the wheel" : "a finger starts the wheel");
            _state = State::Moving;
        }
        return;
    }
    // Without a valid touch no push is recorded, and the wheel coasts on its current spin.
    if (!in.isCnt || !in.hitSweetSpot) return;
    const float dt = world().clock().deltaTime();
    // Guards the division below when the clock stands still.
    if (dt <= 0.0f) return;
    const float speed = (step * (1.0f / dt)).magnitude();
    if (speed < p->moveThreshold()) return;
    const Vector2 v{in.localPos.x, in.localPos.y};
    const Vector2 prev = _centerToPrev;
    // The sign of this 2D cross product gives the turning direction. From (0, 1) to (1, 0) it is
    // 0*0 - 1*1 = -1, which is clockwise.
    const float c = prev.x * v.y - prev.y * v.x;
    // With _enableReverseRot false only clockwise movement passes; with it true only c >= 0
    // passes. The flag selects one direction and does not admit both.
    if ((c < 0.0f) != _enableReverseRot && v.magnitude() > 0.0f) {
        const float r = radius();
        _forceInfo.forcePos = {0.0f, -r, 0.0f};
        // A leftward push at the lowest point turns the wheel clockwise, a rightward one
        // counterclockwise. Only the clockwise push is scaled by the forceT curve.
        _forceInfo.force = c < 0.0f ? Vector2(-1.0f, 0.0f) * (speed * p->rotForceT() * forceT())
                                    : Vector2(1.0f, 0.0f) * (speed * p->rotForceT());
        _forceInfo.dirty = true;
    }
    // Reached only by samples above the speed threshold, so the turning direction is measured from
    // the last sample that was fast enough.
    _centerToPrev = v;
}

// Runs in the fixed step, and clearing the dirty flag makes each recorded push count once even
// when several fixed steps fall between two frames.
void MinigameJumpGuruGuruRecognizer::ApplyForce() {
    engine::Rigidbody2D* body = _rigidBody.Get();
    if (body == nullptr) return;
    if (_forceInfo.dirty) {
        // The push acts at the wheel's lowest point wherever the wheel stands.
        const Vector2 centre = body->position();
        body->AddForceAtPosition(_forceInfo.force, {centre.x + _forceInfo.forcePos.x, centre.y + _forceInfo.forcePos.y},
                                 engine::ForceMode2D::Force);
        _forceInfo.dirty = false;
    }
    const float max = angularVelocityMax();
    // Forward spin is negative, so the body is too fast when its value is below max: -800 against
    // -720 is set back to -720. A reverse spin is not limited here.
    if (body->angularVelocity() < max) body->SetAngularVelocity(max);
}

// ---- the model

void MinigameJumpPomAnmEventListener::OnCreate() {
    engine::AnimationEvents& events = engine::AnimationEvents::Of(gameObject());
    events.Bind("jump_on_start", this, [this]() { _jumpStart.OnNext(Unit{}); });
    events.Bind("rot_on_finish", this, [this]() { _onRotOnFinish.OnNext(Unit{}); });
}

void MinigamePomModelController::Serialize(engine::Archive& ar) {
    ar("_anm", _anm);
    ar("_middleSpeedMoveSpeed", _middleSpeedMoveSpeed);
    ar("_highSpeedMoveSpeed", _highSpeedMoveSpeed);
    ar("_rotTarget", _rotTarget);
    ar("_anmEvent", _anmEvent);
    ar("_fxDash", _fxDash);
    ar("_fxLine", _fxLine);
    ar("_fxLand", _fxLand);
}

// Without a listener this returns a stream that never fires, so callers can subscribe without a
// null check.
engine::rx::Observable<Unit> MinigamePomModelController::onJumpStart() const {
    const MinigameJumpPomAnmEventListener* l = _anmEvent.Get();
    return l != nullptr ? l->onJumpStart() : engine::rx::Never<Unit>();
}

engine::rx::Observable<Unit> MinigamePomModelController::onRotOnFinish() const {
    const MinigameJumpPomAnmEventListener* l = _anmEvent.Get();
    return l != nullptr ? l->onRotOnFinish() : engine::rx::Never<Unit>();
}

void MinigamePomModelController::Start() {
    if (MinigameJumpSceneManager* manager = Manager()) {
        manager->onLanding()
            .Subscribe([this](const engine::Collision2D* c) {
                if (c != nullptr) OnLanding(*c);
            })
            .AddTo(disposables());
    }
}

void MinigamePomModelController::SetPos(Vector3 pos) { transform().SetPosition(pos); }

// The half turn about Y reverses the sense of a turn about the model's own Z, so the body's angle
// goes in negated to keep both spinning the same way.
void MinigamePomModelController::SetRotZ(float rotZDeg) {
    if (engine::GameObject* t = _rotTarget.Get()) t->transform().SetRotation(engine::Quaternion::Euler(0.0f, 180.0f, -rotZDeg));
}

// Called when the wheel starts. The drive itself waits for the animation's rot_on_finish event, so
// this animation must send it before the ball can be driven.
void MinigamePomModelController::RotOn() {
    if (engine::Animator* a = _anm.Get()) a->SetTrigger("RotOn");
    PlayFx(_fxDash);
    PlayFx(_fxLine);
    PlayRunSE();
    if (MinigameJumpSceneManager* manager = Manager()) {
        // First() ends the subscription after one jump, so the running sound stops at take-off.
        _runSeStop = manager->onJump().First().Subscribe([this](Unit) { StopRunSE(); });
    }
}

void MinigamePomModelController::PlayRunSE() {
    _runSePlaying = true;
    // With no wait left, the first step sound plays in the next Update that sees a non-zero move
    // speed.
    _runSeWait = 0.0f;
}

void MinigamePomModelController::StopRunSE() { _runSePlaying = false; }

// A speed equal to a boundary belongs to the higher band. With boundaries 3 and 6, a speed of 3 is
// Middle and 6 is High.
void MinigamePomModelController::SetMoveAnmByMoveSpeed(float moveSpeed) {
    const float a = std::abs(moveSpeed);
    _velocityType = a < _middleSpeedMoveSpeed ? VelocityType::Low
                    : a < _highSpeedMoveSpeed ? VelocityType::Middle
                                              : VelocityType::High;
    if (engine::Animator* anm = _anm.Get()) anm->SetInteger("SpeedType", static_cast<int>(_velocityType));
    _moveSpeed = moveSpeed;
}

void MinigamePomModelController::JumpOn() {
    if (engine::Animator* a = _anm.Get()) a->SetTrigger("JumpOn");
    StopFx(_fxDash);
    StopFx(_fxLine);
    // Reserves the bound sound for the first landing on the underside after take-off; later
    // landings use the normal one.
    _isReservedBound = true;
}

void MinigamePomModelController::Crush() {
    if (gameObject().activeSelf()) {
        if (engine::Animator* a = _anm.Get()) a->SetTrigger("Crush");
    }
    StopFx(_fxLine);
}

void MinigamePomModelController::OnStop() {
    if (engine::Animator* a = _anm.Get()) a->SetBool("Stop", true);
    StopFx(_fxLine);
    _waitingStop = true;
    // A negative time means the stop clip has not been seen yet; Update starts counting from 0
    // once it has.
    _stopClipTime = -1.0f;
}

void MinigamePomModelController::OnLanding(const engine::Collision2D& collision) {
    const engine::GameObject* rot = _rotTarget.Get();
    // Contacts are judged around the rotating part when there is one, since that may sit away from
    // this object's own position.
    const Vector3 c3 = rot != nullptr ? rot->transform().position() : transform().position();
    const Vector2 c{c3.x, c3.y};
    bool below = false;
    for (const engine::ContactPoint2D& contact : collision.contacts) {
        Vector2 d = contact.point - c;
        const float m = d.magnitude();
        // A contact exactly at the centre has no direction and cannot be normalised.
        if (m <= 0.0f) continue;
        d = d * (1.0f / m);
        // 0.7071 is the cosine of 45 degrees, so the contact must lie within 45 degrees of
        // straight down. An offset of (0.3, -0.4) normalises to (0.6, -0.8) and passes; (0.4,
        // -0.3) gives only 0.6 and does not.
        if (-d.y >= 0.70710677f) {
            below = true;
            break;
        }
    }
    if (below) {
        SoundPlayer::Play(_isReservedBound ? Symbol::Sound::SE_MG_Jump_Bound : Symbol::Sound::SE_MG_Jump_Landing,
                          transform());
        _isReservedBound = false;
        PlayFx(_fxLand);
    } else {
        // A side or top contact plays the plain sound and leaves the reserved bound sound for a
        // later landing from above.
        SoundPlayer::Play(Symbol::Sound::SE_MG_Jump_Landing, transform());
    }
}

void MinigamePomModelController::Update() {
    const float dt = world().clock().deltaTime();
    if (_runSePlaying && _moveSpeed != 0.0f) {
        _runSeWait -= dt;
        if (_runSeWait <= 0.0f) {
            SoundPlayer::Play(Symbol::Sound::SE_MG_Jump_Run, transform());
            const MiniGameJumpParam* p = JumpParam();
            const float max = p != nullptr ? p->moveSpeedMax() : 1.0f;
            const float t = max > 0.0f ? std::clamp(_moveSpeed / max, 0.0f, 1.0f) : 0.0f;
            // The floor of 0.05 s keeps a curve value of zero or less from playing the sound every
            // frame. Without parameters the interval is a fixed 0.5 s.
            _runSeWait = p != nullptr ? std::max(p->runSeIntervalCurve().Evaluate(t), 0.05f) : 0.5f;
        }
    }
    if (!_waitingStop) return;
    engine::Animator* anm = _anm.Get();
    if (_stopClipTime < 0.0f) {
        // The wait starts when the animator really shows the stop clip, not when the flag was set,
        // so a transition into it does not use up the time. With no animator it starts at once.
        if (anm == nullptr || anm->GetCurrentClipName(0) == STOP_CLIP) _stopClipTime = 0.0f;
        return;
    }
    _stopClipTime += dt;
    // Holds the stop clip for half a second before moving on to the next try.
    if (_stopClipTime < 0.5f) return;
    _waitingStop = false;
    if (MinigameJumpSceneManager* manager = Manager()) {
        engine::Trace::Write("jump", "try ends: Pom came to rest");
        manager->ChangeManagerStateTransitNextTry();
    }
}

// ---- the ball

void MinigameJumpPomController::Serialize(engine::Archive& ar) {
    ar("_guruguruRecognizer", _guruguruRecognizer);
    ar("_sweetSpot", _sweetSpot);
    ar("_modelRoot", _modelRoot);
    ar("_pomModel", _pomModel);
}

// material() is copied into a local, so the changed copy has to be set back on the collider.
// Trigger colliders take no part in bouncing and are skipped.
void MinigameJumpPomController::SetBounciness(float bounciness) {
    for (engine::Collider2D* c : gameObject().GetComponents<engine::Collider2D>()) {
        if (c->isTrigger()) continue;
        engine::PhysicsMaterial2D m = c->material();
        m.bounciness = bounciness;
        c->SetMaterial(m);
    }
}

void MinigameJumpPomController::Start() {
    _rigidBody = engine::Ref<engine::Rigidbody2D>(GetComponent<engine::Rigidbody2D>());
    const Vector3 pos = transform().position();
    // The offset is taken once, before anything moves; LateUpdate adds it to the ball's position
    // to place the model.
    if (MinigamePomModelController* model = _pomModel.Get()) _modelPosOfs = model->transform().position() - pos;
    _prevPosition = pos;
    for (engine::Collider2D* c : gameObject().GetComponents<engine::Collider2D>()) {
        if (!c->isTrigger()) c->SetMaterial({1.0f, 0.0f});
    }
    MinigameJumpSceneManager* manager = Manager();
    MinigameJumpGuruGuruRecognizer* wheel = _guruguruRecognizer.Get();
    engine::Camera* camera = manager != nullptr ? manager->mainCamera() : nullptr;
    // As a child of the camera the wheel stays in place on screen while the view follows the ball.
    // Passing true keeps its current world position.
    if (wheel != nullptr && camera != nullptr) wheel->transform().SetParent(&camera->transform(), true);
    MinigamePomModelController* model = _pomModel.Get();
    if (wheel != nullptr && model != nullptr) {
        wheel->onRotStart().Subscribe([model](Unit) { model->RotOn(); }).AddTo(disposables());
    }
    if (model != nullptr) {
        // Until this event arrives FixedUpdate leaves the ball alone, even though the wheel may
        // already be turning.
        model->onRotOnFinish().Subscribe([this](Unit) { _moveEnable = true; }).AddTo(disposables());
        model->onJumpStart().Subscribe([this](Unit) { JumpStart(); }).AddTo(disposables());
    }
}

// Several causes can end the same try, such as a timer and a zone. Only a cause that arrives
// before the manager's transition state is logged, though the change is requested each time.
void MinigameJumpPomController::EndTry(const char* cause) {
    MinigameJumpSceneManager* manager = Manager();
    if (manager == nullptr) return;
    if (manager->state() != MinigameJumpSceneManager::ManagerState::TransitNextTry) {
        engine::Trace::Write("jump", std::string("try ends: ") + cause);
    }
    manager->ChangeManagerStateTransitNextTry();
}

void MinigameJumpPomController::Update() {
    MinigameJumpSceneManager* manager = Manager();
    const MiniGameJumpParam* p = JumpParam();
    engine::Rigidbody2D* body = _rigidBody.Get();
    if (_state == State::MovingGround && manager != nullptr) {
        MiniGameToyButtonRecognizer* toy = manager->toyButtonRecognizer();
        TouchInput* touch = manager->touchInput();
        if (toy != nullptr && touch != nullptr) {
            // Must run before UpdateInput, which reads the press and hold flags that this call
            // refreshes.
            toy->Recognize(*touch);
            MinigameJumpGuruGuruRecognizer* wheel = _guruguruRecognizer.Get();
            const WorldCircle* spot = _sweetSpot.Get();
            if (wheel != nullptr && spot != nullptr) wheel->UpdateInput(*toy, *spot);
        }
    } else if (_state == State::CheckStop && body != nullptr && p != nullptr) {
        const Vector2 v = body->velocity();
        // Both speed components must be small and the ball low enough. The height test keeps a
        // ball that hangs almost still at the top of its arc from counting as stopped.
        if (std::abs(v.x) <= p->stopVelocityThreshold() && std::abs(v.y) <= p->stopVelocityThreshold() &&
            transform().position().y < p->stopPositionYThreshold()) {
            if (MinigamePomModelController* model = _pomModel.Get()) model->OnStop();
            // Leaving CheckStop makes OnStop run once and makes the collision handler ignore
            // further contacts.
            _state = State::Stop;
        }
    }
    const float dt = world().clock().deltaTime();
    if (_jumpAbortTimer) {
        *_jumpAbortTimer -= dt;
        if (*_jumpAbortTimer <= 0.0f) {
            // Cleared before the call so the timeout fires once.
            _jumpAbortTimer.reset();
            EndTry("no jump within 3 s of the slope");
        }
    }
    if (_postLandingTimer) {
        *_postLandingTimer -= dt;
        if (*_postLandingTimer <= 0.0f) {
            _postLandingTimer.reset();
            EndTry("the wait after landing ran out");
        }
    }
}

void MinigameJumpPomController::FixedUpdate() {
    engine::Rigidbody2D* body = _rigidBody.Get();
    MinigameJumpGuruGuruRecognizer* wheel = _guruguruRecognizer.Get();
    if (_state == State::MovingGround && _moveEnable && wheel != nullptr && body != nullptr) {
        // The push and the speed limit come first, so the ball copies the wheel's spin after the
        // cap.
        wheel->ApplyForce();
        body->SetAngularVelocity(wheel->angularVelocity());
        const float speed = wheel->moveSpeed();
        if (MinigamePomModelController* model = _pomModel.Get()) model->SetMoveAnmByMoveSpeed(speed);
        if (MinigameJumpSceneManager* manager = Manager()) manager->SetMoveSpeed(speed);
    }
    const Vector3 pos = transform().position();
    // Movement between fixed steps. OnCollisionEnter2D uses its y part to tell a falling ball from
    // a rising one.
    _deltaMove = pos - _prevPosition;
    _prevPosition = pos;
}

// Runs after the frame's Update, so the model is placed from the ball's latest position. The
// offset is added in world space, so the ball's rotation does not swing the model around it.
void MinigameJumpPomController::LateUpdate() {
    MinigamePomModelController* model = _pomModel.Get();
    if (model == nullptr) return;
    model->SetPos(transform().position() + _modelPosOfs);
    const engine::Rigidbody2D* body = _rigidBody.Get();
    model->SetRotZ(body != nullptr ? body->rotation() : 0.0f);
}

// Zones are recognised by object name, so renaming one in the scene disables its step. The usual
// order is FinishAccel, SlopeBegin, JumpDash, then JumpAirDetect.
void MinigameJumpPomController::OnTriggerEnter2D(engine::Collider2D& other) {
    const std::string& name = other.gameObject().name();
    MinigameJumpSceneManager* manager = Manager();
    const MiniGameJumpParam* p = JumpParam();
    if (name == "FinishAccel") {
        if (manager != nullptr) {
            manager->OnNextFinishAccel();
            manager->SetButtonInactiveRound();
        }
        _moveEnable = false;
        if (MinigameJumpGuruGuruRecognizer* wheel = _guruguruRecognizer.Get()) {
            // With no angular drag the wheel keeps the spin it reached, which JumpStart later
            // reads to set the strength of the jump.
            if (engine::Rigidbody2D* wb = wheel->rigidBody()) wb->SetAngularDrag(0.0f);
        }
        if (engine::Rigidbody2D* body = _rigidBody.Get()) body->SetAngularDrag(0.0f);
    } else if (name == "SlopeBegin") {
        // Starts the countdown that ends the try unless JumpAirDetect cancels it.
        _jumpAbortTimer = JUMP_ABORT_TIME;
    } else if (name == "JumpDash") {
        // This only starts the jump animation. The impulse comes when that animation sends
        // jump_on_start, which calls JumpStart.
        if (MinigamePomModelController* model = _pomModel.Get()) model->JumpOn();
        if (manager != nullptr) {
            if (MiniGameToyButtonSE* se = manager->toyButtonSE()) se->DisableSE();
        }
        // Leaving MovingGround ends both touch handling and the copying of the wheel's spin.
        _state = State::CheckAir;
    } else if (name == "JumpAirDetect") {
        // Counts only after JumpDash, so touching this zone in another state neither changes the
        // bounce nor cancels the abort timer.
        if (_state != State::CheckAir) return;
        if (p != nullptr) SetBounciness(p->bounciness());
        _state = State::CheckStop;
        _jumpAbortTimer.reset();
    } else if (name == "FailJumpDetect") {
        if (manager != nullptr) manager->OnFailedJump();
        EndTry("a failed jump");
    } else if (name == "OverFitZoneB" || name == "OverFitZoneF") {
        EndTry(name == "OverFitZoneB" ? "beyond the targets" : "short of the targets");
    }
}

void MinigameJumpPomController::OnCollisionEnter2D(const engine::Collision2D& collision) {
    // Contacts matter only in flight; during the run-up the ball touches the ground without any
    // landing being reported.
    if (_state != State::CheckStop) return;
    MinigameJumpSceneManager* manager = Manager();
    const MiniGameJumpParam* p = JumpParam();
    MinigameJumpFT* target = nullptr;
    if (collision.gameObject != nullptr && collision.gameObject->CompareTag(MinigameJumpFT::TAG)) {
        target = collision.gameObject->GetComponent<MinigameJumpFT>();
        // The collider that was hit may sit on a child object, so the target component is also
        // looked up on the object holding the rigid body.
        if (target == nullptr && collision.rigidbody != nullptr) {
            target = collision.rigidbody->GetComponent<MinigameJumpFT>();
        }
        if (manager != nullptr) {
            if (engine::Collider2D* zone = manager->overFitZoneB()) zone->SetEnabled(true);
        }
    } else {
            if (manager != nullptr) manager->OnLanding(&collision);
        // Armed by the first landing only, so further bounces do not extend the wait.
        if (!_postLandingTimer && p != nullptr) _postLandingTimer = p->stopTimePostLanding();
        // Once the ball has touched anything other than a target, a later fit no longer counts as
        // direct. Bumping a target does not change this.
        _isDirectFit = false;
    }
    if (target == nullptr || !_fitEnable) return;
    // The target decides which of its colliders accept a fit. Hitting another one plays the crush
    // reaction and leaves a later fit possible.
    if (!target->IsHitCollider(collision.collider)) {
        if (MinigamePomModelController* model = _pomModel.Get()) model->Crush();
        return;
    }
    // A fit needs an upward contact normal and a ball that was moving down, so touching the
    // collider from the side or on the way up does not count.
    if (collision.contactCount() > 0 && collision.contacts[0].normal.y > 0.01f && _deltaMove.y < 0.0f) {
        // Blocks a second fit, while the cancelled timer below keeps the landing wait from ending
        // the try over this one.
        _fitEnable = false;
        _postLandingTimer.reset();
        if (engine::Rigidbody2D* body = _rigidBody.Get()) body->SetSimulated(false);
        if (engine::GameObject* root = _modelRoot.Get()) root->SetActive(false);
        target->OnFit(_isDirectFit);
        if (manager != nullptr) {
            manager->AcquireFitTarget(*target, _isDirectFit);
            manager->OnFitFT(target);
        }
    }
}

// Missing references fall back to this object's own body and its child "CenterOfMass"; without
// both a body and a marker, the centre of mass stays unchanged.
void MiniGameJumpModifyCenterOfMass::Start() {
    engine::Rigidbody2D* body = rigidBody2D.Get();
    if (body == nullptr) body = GetComponent<engine::Rigidbody2D>();
    engine::GameObject* marker = centerOfMass.Get();
    if (marker == nullptr) {
        if (engine::Transform* t = transform().Find("CenterOfMass")) marker = &t->gameObject();
    }
    if (body == nullptr || marker == nullptr) return;
    // localPosition is relative to the marker's parent, so it matches the body's space only when
    // the marker sits directly under the body's object.
    const Vector3 local = marker->transform().localPosition();
    body->SetCenterOfMass({local.x, local.y});
}


// Called by the animation's jump_on_start event. It turns the wheel's remaining spin into an
// impulse along the ball's current path, then sets the drag for the flight.
void MinigameJumpPomController::JumpStart() {
    engine::Rigidbody2D* body = _rigidBody.Get();
    MinigameJumpGuruGuruRecognizer* wheel = _guruguruRecognizer.Get();
    const MiniGameJumpParam* p = JumpParam();
    if (body == nullptr || wheel == nullptr || p == nullptr) return;
    const Vector2 v = body->velocity();
    const float m = v.magnitude();
    // A ball at rest has no direction, so it gets a zero impulse instead of a division by zero.
    const Vector2 dir = m > 0.0f ? v * (1.0f / m) : Vector2{};
    // With dashSpd 10 and the wheel at half its top spin, the impulse is 5.
    body->AddForce(dir * (p->dashSpd() * wheel->angularVelocityT()), engine::ForceMode2D::Impulse);
    body->SetAngularVelocity(wheel->angularVelocity());
    body->SetAngularDrag(p->angularDragAfterJump());
    body->SetDrag(p->linearDragAfterJump());
    SoundPlayer::Play(Symbol::Sound::SE_MG_Jump_Jump, transform());
    engine::Trace::Write("jump", "Pom jumps");
    if (MinigameJumpSceneManager* manager = Manager()) manager->OnJump();
}
