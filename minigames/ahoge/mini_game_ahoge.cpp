/*
 * Runs a mini-game in which the player pinches a strand of hair, pulls and circles it, and lets go
 * to see what shape and face result. The manager loads the companion scenes, then feeds touch
 * input to a state machine on every update. While the strand is held, StateMain passes the world
 * position of the touch to the spin detector, which pushes two physics disks and counts their
 * turns, and to the face controller, which moves the strand and the face animation. On release,
 * the turns, the pull ratio and a random draw choose the result. StateFinish then waits before
 * offering the tap to continue.
 */
#include "minigames/ahoge/mini_game_ahoge.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <utility>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/math/mathf.h"
#include "engine/physics/physics_2d.h"
#include "foundation/scene/scene_loader.h"
#include "foundation/sound/sound_player.h"
#include "foundation/sound/symbol_sound.h"
#include "foundation/ui/next_tap_ui_view.h"
#include "foundation/ui/ui_utility.h"
#include "minigames/frame/mini_game_drag_speed_recorder.h"
#include "minigames/frame/mini_game_pause_button.h"
#include "minigames/frame/mini_game_pause_ui_view.h"
#include "minigames/frame/mini_game_utility.h"
#include "minigames/toy/mini_game_toy_button_recognizer.h"
#include "minigames/toy/mini_game_toy_button_ui.h"

using engine::rx::Unit;

namespace {

constexpr float kRadToDeg = 57.2957795f;

void Trace(const std::string& message) { engine::Trace::Write("ahoge", message); }

// OnScenesLoaded fetches the toy button, pause button and pause view from scenes in this list, so
// the two must be changed together.
const std::vector<GameScenes>& AdditiveLoadScenes() {
    static const std::vector<GameScenes> scenes = {GameScenes::MiniGameAhogeUI, GameScenes::NextTap,
                                                   GameScenes::ToyContentsPauseUI_vertical};
    return scenes;
}

float Repeat360(float deg) {
    // fmod keeps the sign of its input, so a negative remainder is lifted by one turn: -1 becomes
    // 359, while 725 becomes 5.
    float r = std::fmod(deg, 360.0f);
    return r < 0.0f ? r + 360.0f : r;
}

// Positive when b lies counterclockwise of a: (1, 0) with (0, 1) gives 1. Parallel vectors give 0.
float Cross2D(engine::Vector2 a, engine::Vector2 b) { return a.x * b.y - a.y * b.x; }

void SetActive(engine::GameObject* o, bool active) {
    if (o != nullptr) o->SetActive(active);
}

// The normalised time of the current state on `layer`.
void SetAnmT(engine::Animator* a, int layer, float t) {
    if (a == nullptr || layer >= a->layerCount()) return;
    // Replays the state the layer is already in from time t, which turns a clip into a dial: 0
    // shows its start, 0.5 its middle.
    a->Play(a->GetCurrentStateInfo(layer).shortNameHash, layer, t);
}

std::string Fixed(float v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.2f", static_cast<double>(v));
    return buf;
}

}  // namespace

// ---- spin detector

void MiniGameAhogeGuruRecognizer::Serialize(engine::Archive& ar) {
    ar("_forceT", _forceT);
    ar("_rigidBodyRight", _rigidBodyRight);
    ar("_rigidBodyLeft", _rigidBodyLeft);
    ar("_rightDiskCircle", _rightDiskCircle);
    ar("_leftDiskCircle", _leftDiskCircle);
    ar("_rotCenterAndAcceptiongArea", _rotCenterAndAcceptiongArea);
}

void MiniGameAhogeGuruRecognizer::OnCreate() {
    // Each disk starts a degree away from the wrap it counts.
    for (auto [body, deg] : {std::pair{_rigidBodyRight.Get(), -1.0f}, std::pair{_rigidBodyLeft.Get(), 1.0f}}) {
        if (body == nullptr) continue;
        body->transform().SetRotation(engine::Quaternion::Euler(0.0f, 0.0f, deg));
        body->SetRotation(deg);
    }
    // These match the starting angles, 359 and 1. Seeding the right disk with 0 instead would look
    // like a jump of 359 degrees and count a turn on the first physics step.
    _prevRightDiskRotZ = Repeat360(-1.0f);
    _prevLeftDiskRotZ = Repeat360(1.0f);
}

engine::Vector2 MiniGameAhogeGuruRecognizer::spinCenter() const {
    const engine::CircleCollider2D* area = _rotCenterAndAcceptiongArea.Get();
    // Without an area the spin centre falls back to the world origin.
    if (area == nullptr) return {};
    const engine::Vector3 p = area->transform().position();
    return engine::Vector2{p.x, p.y} + area->offset();
}

// Turns the movement between two held samples into a force for FixedUpdate to apply. A call
// replaces whatever the previous one left, so when several frames pass before a physics step, the
// newest sample counts.
void MiniGameAhogeGuruRecognizer::UpdatePosition(bool isTrg, bool isCnt, engine::Vector2 worldPos) {
    _forceInfo.dirty = false;
    // _prevPos keeps its old value after a release. The isTrg test below stops a new press from
    // being measured against it.
    if (!isCnt) return;
    // The first held sample only sets the reference point.
    if (!isTrg && _hasPrevPos) {
        const engine::Vector2 prev{_prevPos.x, _prevPos.y};
        const engine::Vector2 d = worldPos - prev;
        const float dt = world().clock().deltaTime();
        // A pointer at rest gives no usable direction, and a zero time step would divide by zero.
        if (d.sqrMagnitude() > 1e-12f && dt > 0.0f) {
            const engine::Vector2 vel = d / dt;
            const engine::Vector2 c = spinCenter();
            const engine::Vector2 cur = worldPos - c;
            const engine::Vector2 before = prev - c;
            // Decides the disk by the sense of rotation about the centre. Moving from (0, 1) to
            // (1, 0) around the origin gives a cross product of 1, which is clockwise and drives
            // the right disk. Movement straight towards or away from the centre gives 0 and goes
            // to the left one.
            _forceInfo.rotRight = Cross2D(cur, before) > 0.0f;
            _forceInfo.force = vel * _forceT;
            // Kept as a unit vector from the spin centre to the pointer; FixedUpdate scales it by
            // the disk's radius to find the matching point on the rim.
            const engine::Vector2 dir = cur.normalized();
            _forceInfo.forceOfsDir = {dir.x, dir.y, 0.0f};
            _forceInfo.dirty = true;
        }
    }
    _prevPos = {worldPos.x, worldPos.y, 0.0f};
    _hasPrevPos = true;
}

// Applies the pending force, then counts turns. The force is applied here and not in
// UpdatePosition so that it acts within the physics step.
void MiniGameAhogeGuruRecognizer::FixedUpdate() {
    if (_forceInfo.dirty) {
        engine::Rigidbody2D* body = _forceInfo.rotRight ? _rigidBodyRight.Get() : _rigidBodyLeft.Get();
        const engine::CircleCollider2D* circle = _forceInfo.rotRight ? _rightDiskCircle.Get() : _leftDiskCircle.Get();
        if (body != nullptr) {
            // With no circle the radius is 0 and the push lands on the body's own position instead
            // of its rim.
            const float r = circle != nullptr ? circle->radius() : 0.0f;
            const engine::Vector2 at = body->position() + engine::Vector2{_forceInfo.forceOfsDir.x, _forceInfo.forceOfsDir.y} * r;
            body->AddForceAtPosition(_forceInfo.force, at);
        }
        // Clearing the flag makes one drag sample push once, even if several physics steps run
        // before the next frame.
        _forceInfo.dirty = false;
    }
    // A turn on each wrap past 0, either way.
    if (const engine::Rigidbody2D* r = _rigidBodyRight.Get()) {
        const float a = Repeat360(r->rotation());
        // Going from 2 to 358 degrees is a difference of 356 and counts; going from 30 to 50 is 20
        // and does not. This reading holds while a disk turns by no more than 100 degrees in a
        // step. A disk rocking across zero counts at each crossing.
        if (std::fabs(a - _prevRightDiskRotZ) > 100.0f) ++rotNumRight;
        _prevRightDiskRotZ = a;
    }
    if (const engine::Rigidbody2D* l = _rigidBodyLeft.Get()) {
        const float a = Repeat360(l->rotation());
        if (std::fabs(a - _prevLeftDiskRotZ) > 100.0f) ++rotNumLeft;
        _prevLeftDiskRotZ = a;
    }
}

// ---- pinch input

void MiniGameAhogePinchInput::Update(const MiniGameToyButtonRecognizer& rec, const engine::Camera& camera,
                                     float touchWorldPosZ, const engine::Collider2D* inputAcceptingArea) {
    cntPinchInput = trgPinchInput = false;
    // Both flags are already false here, so StateMain takes this for a release. Disabling touch in
    // the middle of a pinch therefore ends it, just as lifting the finger does.
    if (!rec.isCnt() || !MiniGameUtility::enableTouchInGame()) return;
    const engine::Vector2 t = rec.touchPosition();
    // ScreenToWorldPoint takes a depth from the camera as z. With the camera at z -10 and a target
    // plane at 0, the depth is 10.
    pinchWorldPos = camera.ScreenToWorldPoint({t.x, t.y, touchWorldPosZ - camera.transform().position().z});
    trgPinchInput = rec.isTrg();
    cntPinchInput = rec.isCnt();
    // Once a pinch has been accepted, the pointer may leave the accepting area without losing it.
    if (_state == State::Pinching) return;
    if (trgPinchInput) {
        // A ray 0.001 long serves as a point test. The accepting area must be the collider it
        // reports, so another collider reported in its place refuses the press.
        const engine::ColliderHit2D hit =
            engine::Physics2D::Raycast({pinchWorldPos.x, pinchWorldPos.y}, {0.0f, 1.0f}, 0.001f);
        if (hit.collider != nullptr && hit.collider == inputAcceptingArea) {
            _state = State::Pinching;
            return;
        }
    }
    // Hides a refused press from the caller. Since acceptance needs the press frame, a finger that
    // lands outside and slides in does not start a pinch.
    cntPinchInput = trgPinchInput = false;
}

// ---- strand

void MiniGameAhogeKeController::Serialize(engine::Archive& ar) {
    ar("_pointNum", _pointNum);
    ar("_pointInterval", _pointInterval);
    ar("_param", _param);
    ar("_stringModelRoot", _stringModelRoot);
    ar("_animator", _animator);
    ar("_localPosResetTime", _localPosResetTime);
    ar("_fxRare", _fxRare);
}

void MiniGameAhogeKeController::OnCreate() {
    engine::GameObject* root = _stringModelRoot.Get();
    const engine::Vector3 base = root != nullptr ? root->transform().position() : transform().position();
    // The rope gets at least three points, whatever the setting. They are stacked upwards: with an
    // interval of 0.2, the third starts 0.4 above the base.
    const int n = std::max(3, _pointNum);
    _points.clear();
    for (int i = 0; i < n; ++i) _points.push_back(base + engine::Vector3{0.0f, _pointInterval * static_cast<float>(i), 0.0f});
    _string = std::make_unique<Rope>(_points, _param);
    // Point 0 is the strand's base and stays pinned; UpdatePosition moves it along with this
    // object.
    _string->SetFixed(0, true);
    _bones.clear();
    _bones.reserve(40);
    // Follows the first child at each level, so the list runs from the root to the tip and
    // siblings are left out. The local positions stored here are the pose the strand returns to
    // after release.
    for (engine::Transform* b = root != nullptr ? &root->transform() : nullptr; b != nullptr;
         b = b->childCount() > 0 ? b->GetChild(0) : nullptr) {
        _bones.push_back({b, b->localPosition(), {}});
    }
    // The middle bone serves as the source of the strand's sounds. Without a model root there are
    // no bones, and this object's own transform stands in.
    _seSwingPlayer = _bones.empty() ? &transform() : _bones[_bones.size() / 2].transform;
    _state = State::WaitPinch;
    SetActive(_fxRare.Get(), false);
}

void MiniGameAhogeKeController::OnPinchHair() {
    SetAnmState(KeType::Touch);
    // This state lets UpdatePosition place the bones along the rope.
    _state = State::Pinching;
}

void MiniGameAhogeKeController::UpdatePosition(bool exist, engine::Vector3 p) {
    if (!_string) return;
    const int last = static_cast<int>(_points.size()) - 1;
    // The tip is pinned to the pinch point while it is held and swings freely otherwise.
    _string->SetFixed(last, exist);
    if (exist) _string->SetPosition(last, p);
    _string->SetPosition(0, transform().position());
    const float dt = world().clock().deltaTime();
    // With no time elapsed the rope is not stepped.
    if (dt > 0.0f) _string->Update(dt);
    // Outside a pinch the bones are left alone, so the rope does not compete with the return
    // movement in Update.
    if (_state != State::Pinching) return;
    const int n = static_cast<int>(_bones.size());
    // With 10 points last is 9, so 9 bones are enough; with 8 the bones stay where they are.
    if (n < last) return;  // one sample per segment at least
    // Bones are placed parent first. Moving a parent carries its children along, so the reverse
    // order would shift bones that had already been placed.
    for (int i = 0; i < n; ++i) _bones[static_cast<std::size_t>(i)].transform->SetPosition(CatmullRomCurve::InterpolatePositions(_points, i, n));
}

void MiniGameAhogeKeController::Update() {
    const float dt = world().clock().deltaTime();
    // Counts down the pause that PlaySeSwing starts, whatever state the strand is in.
    if (!_seSwingEnableFlag) {
        _seSwingWait -= dt;
        if (_seSwingWait <= 0.0f) _seSwingEnableFlag = true;
    }
    if (_state == State::Pinching) {
        engine::Animator* a = _animator.Get();
        if (a != nullptr && a->enabled()) {
            const engine::AnimatorStateInfo info = a->GetCurrentStateInfo(0);
            // Switches the animator off once the touch clip has played through. OnReleasePinch
            // switches it on again for the result.
            if (info.IsName("touch") && info.normalizedTime >= 1.0f) a->SetEnabled(false);
        }
        return;
    }
    if (_state != State::ReleasePinchBackToDefaultLocalPos) return;
    _resetAnmTimer += dt;
    // A reset time of 0.5 with 0.125 elapsed gives 0.25. A reset time of zero or less finishes at
    // once.
    float t = _localPosResetTime > 0.0f ? _resetAnmTimer / _localPosResetTime : 1.0f;
    if (_resetAnmTimer >= _localPosResetTime) {
        t = 1.0f;
        // The loop below still runs in this frame with t at 1, so the bones land exactly on their
        // default positions before the state stops further updates.
        _state = State::ReleasePinch;
    }
    for (BoneInfo& b : _bones)
        b.transform->SetLocalPosition(engine::Vector3::Lerp(b.localPosOnPinchiRelease, b.defaultLocalPos, t));
}

// Starts the result animation and the return of the bones to their default places, which Update
// carries out over _localPosResetTime.
void MiniGameAhogeKeController::OnReleasePinch(KeType keType) {
    if (_seSwingPlayer != nullptr) SoundPlayer::Play(Symbol::Sound::SE_MG_Ahoge_Release, *_seSwingPlayer);
    // Update may have switched the animator off during the pinch, and the result state needs it
    // running.
    if (engine::Animator* a = _animator.Get()) a->SetEnabled(true);
    SetAnmState(keType);
    _state = State::ReleasePinchBackToDefaultLocalPos;
    // Records where the bones are at the moment of release, so that the blend starts there without
    // a jump.
    for (BoneInfo& b : _bones) b.localPosOnPinchiRelease = b.transform->localPosition();
    _resetAnmTimer = 0.0f;
}

void MiniGameAhogeKeController::SetAnmState(KeType keType) {
    // The enum's number is passed straight to the animator's State parameter, so renumbering
    // KeType also means changing the animator.
    if (engine::Animator* a = _animator.Get()) a->SetInteger("State", static_cast<int>(keType));
    if (keType == KeType::Unko) {
        SetActive(_fxRare.Get(), true);
        SoundPlayer::Play(Symbol::Sound::SE_MG_Common_Success);
    }
}

void MiniGameAhogeKeController::PlaySeSwing() {
    // StateMain may call this on every held frame; calls made before the interval has run out are
    // dropped, which keeps the sound from stacking up.
    if (!_seSwingEnableFlag || _seSwingPlayer == nullptr) return;
    SoundPlayer::Play(Symbol::Sound::SE_MG_Ahoge_Swing, *_seSwingPlayer);
    _seSwingEnableFlag = false;
    _seSwingWait = _seSwingPlayIntervalMin;
}

// ---- face

void MiniGameAhogeFaceAnimController::Serialize(engine::Archive& ar) {
    ar("_faceAnm", _faceAnm);
    ar("_centerPoint", _centerPoint);
    ar("_angleLimitDeg", _angleLimitDeg);
    ar("_scaleStartDist", _scaleStartDist);
    ar("_scaleEndDist", _scaleEndDist);
    ar("_anmSpdT", _anmSpdT);
}

// The idle layer starts at full weight. A pinch takes it to zero so that the rotation and scale
// layers show, and release brings it back.
void MiniGameAhogeFaceAnimController::OnCreate() { SetLayerWeight(Layer::OverrideIdle, 1.0f); }

void MiniGameAhogeFaceAnimController::SetStateId(State state) {
    if (engine::Animator* a = _faceAnm.Get()) a->SetInteger("StateId", static_cast<int>(state));
}

void MiniGameAhogeFaceAnimController::SetLayerWeight(Layer layer, float weight) {
    if (engine::Animator* a = _faceAnm.Get()) a->SetLayerWeight(static_cast<int>(layer), weight);
}

void MiniGameAhogeFaceAnimController::OnPinchHair() {
    SetStateId(State::Play);
    SetLayerWeight(Layer::OverrideIdle, 0.0f);
    // Starts from the neutral pose, no stretch and the middle of the tilt range, with current and
    // target equal so that nothing eases in from earlier values.
    _curSclT = _targetSclT = 0.0f;
    _curRotT = _targetRotT = 0.5f;
    _state = State::Play;
}

void MiniGameAhogeFaceAnimController::UpdatePosition(bool exist, engine::Vector3 p) {
    if (_state != State::Play) return;
    if (exist) {
        const engine::Vector3 c = _centerPoint.Get() != nullptr ? _centerPoint.Get()->transform().position() : engine::Vector3{};
        const engine::Vector3 d = p - c;
        const float limit = _angleLimitDeg;
        // The angle is measured from straight up, with right positive. A pinch up and to the right
        // at 45 degrees gives a tilt of 45; with a limit of 60 that maps to (45 + 60) / 120 =
        // 0.875. Straight up gives 0.5.
        const float a = std::atan2(d.y, d.x) * kRadToDeg;
        const float tilt = std::clamp(-(a - 90.0f), -limit, limit);
        _targetRotT = limit > 0.0f ? (tilt + limit) / (2.0f * limit) : 0.5f;
        // With start 1 and end 3, a distance of 2 gives 0.5. If the span is not positive, the
        // ratio becomes a switch at the end distance, which avoids dividing by zero.
        const float span = _scaleEndDist - _scaleStartDist;
        _targetSclT = span > 0.0f ? (std::clamp(d.magnitude(), _scaleStartDist, _scaleEndDist) - _scaleStartDist) / span
                                  : (d.magnitude() >= _scaleEndDist ? 1.0f : 0.0f);
    } else {
        _targetRotT = 0.5f;
        _targetSclT = 0.0f;
    }
    // Moves at a constant rate and stops at the target without overshooting: a rate of 2 over a
    // 0.05 second frame moves by at most 0.1.
    const float step = _anmSpdT * world().clock().deltaTime();
    auto toward = [step](float cur, float target) {
        return cur < target ? std::min(target, cur + step) : std::max(target, cur - step);
    };
    _curRotT = toward(_curRotT, _targetRotT);
    _curSclT = toward(_curSclT, _targetSclT);
    SetAnmT(_faceAnm.Get(), static_cast<int>(Layer::Rot), _curRotT);
    SetAnmT(_faceAnm.Get(), static_cast<int>(Layer::Scale), _curSclT);
}

void MiniGameAhogeFaceAnimController::OnReleasePinch(FaceType faceType) {
    // The face type is cast directly to an animator state, so the numbers of the two enums have to
    // stay matched.
    SetStateId(static_cast<State>(faceType));
    SetLayerWeight(Layer::OverrideIdle, 1.0f);
}

void MiniGameAhogeFaceController::Serialize(engine::Archive& ar) {
    ar("_keController", _keController);
    ar("_faceAnmController", _faceAnmController);
    ar("_pinchDownLimitY", _pinchDownLimitY);
    ar("_goodEffect", _goodEffect);
    ar("_normalEffect", _normalEffect);
    ar("_badEffect", _badEffect);
}

void MiniGameAhogeFaceController::OnCreate() {
    // The effects stay hidden until OnReleasePinch shows the one for the result.
    SetActive(_goodEffect.Get(), false);
    SetActive(_normalEffect.Get(), false);
    SetActive(_badEffect.Get(), false);
}

void MiniGameAhogeFaceController::OnPinchHair() {
    if (MiniGameAhogeKeController* ke = _keController.Get()) ke->OnPinchHair();
    if (MiniGameAhogeFaceAnimController* f = _faceAnmController.Get()) f->OnPinchHair();
}

engine::Vector3 MiniGameAhogeFaceController::LimitPinch(engine::Vector3 p) const {
    // Stops the pinch from going below the limit object: with the limit at y 1, a pinch at 0.4 is
    // raised to 1. Without that object the point passes unchanged.
    if (const engine::GameObject* limit = _pinchDownLimitY.Get()) p.y = std::max(p.y, limit->transform().position().y);
    return p;
}

void MiniGameAhogeFaceController::UpdatePosition(bool exist, engine::Vector3 pinchPos) {
    // Limited once, here, so that the strand and the face work from the same point.
    const engine::Vector3 p = LimitPinch(pinchPos);
    if (MiniGameAhogeKeController* ke = _keController.Get()) ke->UpdatePosition(exist, p);
    if (MiniGameAhogeFaceAnimController* f = _faceAnmController.Get()) f->UpdatePosition(exist, p);
}

float MiniGameAhogeFaceController::pinchRatioT() const {
    const MiniGameAhogeFaceAnimController* f = _faceAnmController.Get();
    // Without a face animation the pull reads as 0.
    return f != nullptr ? f->pinchRatioT() : 0.0f;
}

void MiniGameAhogeFaceController::OnReleasePinch(MiniGameAhogeFaceAnimController::FaceType faceType,
                                                 MiniGameAhogeKeController::KeType keType) {
    if (MiniGameAhogeKeController* ke = _keController.Get()) ke->OnReleasePinch(keType);
    if (MiniGameAhogeFaceAnimController* f = _faceAnmController.Get()) f->OnReleasePinch(faceType);
    using F = MiniGameAhogeFaceAnimController::FaceType;
    SetActive(faceType == F::Bad ? _badEffect.Get() : faceType == F::Normal ? _normalEffect.Get() : _goodEffect.Get(),
              true);
}

// ---- manager

const char* MiniGameAhogeSceneManager::KeTypeName(KeType k) {
    switch (k) {
        case KeType::Rampage: return "Rampage";
        case KeType::Touch: return "Touch";
        case KeType::Curl: return "Curl";
        case KeType::Wave: return "Wave";
        case KeType::Circle: return "Circle";
        case KeType::Spring: return "Spring";
        case KeType::Unko: return "Unko";
        case KeType::Straight: return "Straight";
    }
    return "?";
}

const char* MiniGameAhogeSceneManager::FaceTypeName(FaceType f) {
    switch (f) {
        case FaceType::Bad: return "Bad";
        case FaceType::Normal: return "Normal";
        case FaceType::Good: return "Good";
    }
    return "?";
}

void MiniGameAhogeSceneManager::LoadScene() {
    SceneLoader::LoadScene(GameScenes::MiniGameAhoge, nullptr, AdditiveLoadScenes(), false, engine::Color(0, 0, 0, 0));
}

// The keys are what the archive sees, odd spellings included, so a key should not be respelled
// merely to tidy a member's name.
void MiniGameAhogeSceneManager::Serialize(engine::Archive& ar) {
    ar("_faceController", _faceController);
    ar("_keController", _keController);
    ar("_touchInput", _touchInput);
    ar("_toyButtonRecognizer", _toyButtonRecognizer);
    ar("_dragSpeedRecorder", _dragSpeedRecorder);
    ar("_mainCamera", _mainCamera);
    ar("_guruguruRecoginizer", _guruguruRecoginizer);
    ar("_touchEffect", _touchEffect);
    ar("_pinchThrethold", _pinchThrethold);
    ar("_guruguruSmallThrethold", _guruguruSmallThrethold);
    ar("_guruguruMiddleThrethold", _guruguruMiddleThrethold);
    ar("_unkoPercentage", _unkoPercentage);
    ar("_preWaitNextTap", _preWaitNextTap);
    ar("_seSwingPlayDistance", _seSwingPlayDistance);
    ar("_seSwingPlayIntervalMin", _seSwingPlayIntervalMin);
}

void MiniGameAhogeSceneManager::OnCreate() {
    SetActive(_touchEffect.Get(), false);
    // The interval is set on the manager but used by the strand, so it is handed over here.
    if (MiniGameAhogeKeController* ke = _keController.Get()) ke->SetSeSwingPlayIntervalMin(_seSwingPlayIntervalMin);
}

void MiniGameAhogeSceneManager::Start() {
    // The views looked up in OnScenesLoaded live in the additive scenes, so the lookup waits until
    // those have loaded.
    SceneLoader::OnScenesLoaded().First().Subscribe([this](Unit) { OnScenesLoaded(); }).AddTo(disposables());
}

void MiniGameAhogeSceneManager::OnScenesLoaded() {
    Trace("ready");
    if (auto* toy = UIUtility::GetUIViewFromScene<MiniGameToyButtonUI>(GameScenes::MiniGameAhogeUI)) {
        _uiToyButton = engine::Ref<MiniGameToyButtonUI>(toy);
        engine::GameObject* center = nullptr;
        // The spin area doubles as the centre object for the toy button; without it, null is
        // passed.
        if (MiniGameAhogeGuruRecognizer* g = _guruguruRecoginizer.Get(); g != nullptr && g->inputAcceptingArea())
            center = &g->inputAcceptingArea()->gameObject();
        toy->Setup(_toyButtonRecognizer.Get(), _mainCamera.Get(), center, nullptr);
    }
    if (NextTapUIView* nextTap = MiniGameUtility::BindNextTap(*this, "MiniGameAhogeSceneManager", "ahoge")) {
        _uiNextTap = engine::Ref<NextTapUIView>(nextTap);
    }
    auto* pause = UIUtility::GetUIViewFromScene<MiniGamePauseButton>(GameScenes::MiniGameAhogeUI);
    auto* pauseView = UIUtility::GetUIViewFromScene<MiniGamePauseUIView>(GameScenes::ToyContentsPauseUI_vertical);
    if (pause != nullptr) {
        _uiPauseButton = engine::Ref<MiniGamePauseButton>(pause);
        pause->Setup(pauseView, _touchInput.Get());
        pause->EnableButton();
    }
    _scrUnit = std::make_unique<MiniGameScrUnit>(_mainCamera.Get());
    // The manager owns the states and lends raw pointers to the state machine. They are built
    // before the subscription below, whose handler enters the first one.
    _initializeState = std::make_unique<StateInitialize>(*this);
    _mainState = std::make_unique<StateMain>(*this);
    _finishState = std::make_unique<StateFinish>(*this);
    // Subscribed before Open is called, so the end of the transition cannot be missed.
    SceneLoader::OnTransitionFinished()
        .First()
        .Subscribe([this](Unit) {
            _managerState = ManagerState::Initialize;
            _stateMachine.Entry(_initializeState.get());
        })
        .AddTo(disposables());
    SceneLoader::Open();
    MiniGameUtility::PlayBGM();
}

void MiniGameAhogeSceneManager::Update() {
    // Input is recognised before the state machine runs, so the states act on this frame's touch
    // and not the previous one.
    if (MiniGameToyButtonRecognizer* r = _toyButtonRecognizer.Get(); r != nullptr && _touchInput.Get() != nullptr)
        r->Recognize(*_touchInput.Get());
    _stateMachine.Update();
}

void MiniGameAhogeSceneManager::OnDestroy() { _stateMachine.Exit(); }

void MiniGameAhogeSceneManager::ChangeManagerState(ManagerState state) {
    IState* next = nullptr;
    switch (state) {
        case ManagerState::Initialize: next = _initializeState.get(); break;
        case ManagerState::Main: next = _mainState.get(); break;
        case ManagerState::Finish: next = _finishState.get(); break;
    }
    // Before OnScenesLoaded has built the states there is nothing to enter, and the request leaves
    // the manager state unchanged.
    if (next == nullptr) return;
    _managerState = state;
    _stateMachine.Entry(next);
}

// Chooses the result from the turn count, the pull ratio and a draw supplied by the caller, so the
// same inputs and settings give the same outcome.
MiniGameAhogeSceneManager::PlayResult MiniGameAhogeSceneManager::EvaluatePlayResult(int rotNum, float pinchRatioT,
                                                                                  int rareDraw) const {
    // Both tables are indexed by the number of the spin amount, so its values must stay within 0
    // to 2 and change together with the order here.
    static constexpr KeType kPinch[] = {KeType::Straight, KeType::Wave, KeType::Spring};
    static constexpr KeType kNotPinch[] = {KeType::Rampage, KeType::Curl, KeType::Circle};
    PlayResult r;
    r.pinching = pinchRatioT >= _pinchThrethold;
    // Both comparisons are strict. With thresholds of 3 and 8, 3 turns are Small, 4 to 8 are
    // Middle and 9 or more are Large.
    r.guruguruAmount = rotNum > _guruguruMiddleThrethold  ? GuruguruAmount::Large
                       : rotNum > _guruguruSmallThrethold ? GuruguruAmount::Middle
                                                          : GuruguruAmount::Small;
    // The rare result overrides spin and pull: at a percentage of 5, draws 0 to 4 win. The pull
    // flag and spin amount are already filled in, so the trace can still report the pull.
    if (rareDraw < _unkoPercentage) {
        r.keType = KeType::Unko;
        r.faceType = FaceType::Good;
        return r;
    }
    const int i = static_cast<int>(r.guruguruAmount);
    // Continuing with those thresholds, 4 turns with a sufficient pull give Wave and a Normal
    // face; the same turns without it give Curl and a Good face.
    r.keType = r.pinching ? kPinch[i] : kNotPinch[i];
    switch (r.keType) {
        case KeType::Straight:
        case KeType::Wave: r.faceType = FaceType::Normal; break;
        case KeType::Curl: r.faceType = FaceType::Good; break;
        default: r.faceType = FaceType::Bad; break;
    }
    return r;
}

MiniGameAhogeSceneManager::PlayResult MiniGameAhogeSceneManager::EvaluatePlayResult(int rotNum, float pinchRatioT) {
    return EvaluatePlayResult(rotNum, pinchRatioT, world().random().Range(0, 100));
}

void MiniGameAhogeSceneManager::ShowNextTap() {
    // Ensures that the prompt, or the return to the menu, happens once.
    if (_nextTapShown) return;
    _nextTapShown = true;
    Trace("tap to continue");
    if (NextTapUIView* v = _uiNextTap.Get()) {
        v->Entry({});
    } else {
        // Without the prompt the player would have nothing to tap, so the game goes straight back
        // to the menu.
        MiniGameUtility::ReturnToMiniGameMenu();
    }
}

void MiniGameAhogeSceneManager::StateMain::OnEntry() {
    _state = State::WaitPinchInput;
    Trace("wait for a pinch");
}

void MiniGameAhogeSceneManager::StateMain::OnUpdate() {
    MiniGameAhogeSceneManager& o = _owner;
    const MiniGameToyButtonRecognizer* rec = o._toyButtonRecognizer.Get();
    const engine::Camera* cam = o._mainCamera.Get();
    MiniGameAhogeGuruRecognizer* guru = o._guruguruRecoginizer.Get();
    if (rec == nullptr || cam == nullptr) return;
    // Must run before the switch, which reads its flags. Without a spin detector the area is null,
    // and no press is accepted.
    _pinchInput.Update(*rec, *cam, 0.0f, guru != nullptr ? guru->inputAcceptingArea() : nullptr);
    MiniGameAhogeFaceController* face = o._faceController.Get();
    switch (_state) {
        case State::WaitPinchInput:
            if (!_pinchInput.trgPinchInput) return;
            if (engine::GameObject* fx = o._touchEffect.Get()) {
                fx->transform().SetPosition(_pinchInput.pinchWorldPos);
                fx->SetActive(true);
            }
            if (MiniGameToyButtonUI* toy = o._uiToyButton.Get()) toy->SetInactivePut();
            SoundPlayer::Play(Symbol::Sound::SE_MG_Common_PutButton);
            if (face != nullptr) face->OnPinchHair();
            _state = State::Pinching;
            Trace(std::string("pinch") + (rec->isToyButton() ? " (toy piece)" : ""));
            // The press frame ends here; the spin detector and the strand get their first sample
            // on the next held frame.
            return;
        case State::Pinching: {
            const engine::Vector3 p = _pinchInput.pinchWorldPos;
            // Called before the hold test so that on release it also discards a force still
            // waiting for the physics step.
            if (guru != nullptr) guru->UpdatePosition(_pinchInput.trgPinchInput, _pinchInput.cntPinchInput, {p.x, p.y});
            if (_pinchInput.cntPinchInput) {
                if (face != nullptr) face->UpdatePosition(true, p);
                if (MiniGameDragSpeedRecorder* drag = o._dragSpeedRecorder.Get()) {
                    drag->Record(rec->touchPosition(), o.world().clock().deltaTime());
                    // Converts the average drag speed from screen dots to the unit of the
                    // threshold; without the converter the factor is 1. The test against zero
                    // keeps a still pointer silent even if the threshold is negative.
                    const float speed = drag->dragAvgSpd() * (o._scrUnit ? o._scrUnit->scrUnitPerScreenDot() : 1.0f);
                    if (speed > 0.0f && speed > o._seSwingPlayDistance) {
                        if (MiniGameAhogeKeController* ke = o._keController.Get()) ke->PlaySeSwing();
                    }
                }
                return;
            }
            _state = State::Result;
            SoundPlayer::Play(Symbol::Sound::SE_MG_Common_ReleaseButton);
            const int left = guru != nullptr ? guru->rotNumLeft : 0;
            const int right = guru != nullptr ? guru->rotNumRight : 0;
            const float ratio = face != nullptr ? face->pinchRatioT() : 0.0f;
            // Turns in both directions add up: 2 left and 3 right count as 5. The result is stored
            // on the manager before the strand and face are told.
            o._lastResult = o.EvaluatePlayResult(left + right, ratio);
            Trace("release: turns " + std::to_string(left + right) + " (left " + std::to_string(left) + ", right " +
                  std::to_string(right) + "), pull " + Fixed(ratio) + (o._lastResult.pinching ? " (pulled)" : "") +
                  ": " + KeTypeName(o._lastResult.keType) + ", face " + FaceTypeName(o._lastResult.faceType));
            if (face != nullptr) face->OnReleasePinch(o._lastResult.faceType, o._lastResult.keType);
            // Left until last, so the strand and the face have received the result before the
            // finish state takes over.
            o.ChangeManagerState(ManagerState::Finish);
            return;
        }
        case State::Result: return;
    }
}

void MiniGameAhogeSceneManager::StateFinish::OnUpdate() {
    // A negative wait marks the prompt as done. Starting from 0.1 with frames of 0.04, the wait
    // goes 0.06, 0.02, -0.02 and the prompt comes on the third update; starting from 0, it comes
    // on the first.
    if (_wait < 0.0f) return;
    _wait -= _owner.world().clock().deltaTime();
    if (_wait > 0.0f) return;
    _wait = -1.0f;
    _owner.ShowNextTap();
}
