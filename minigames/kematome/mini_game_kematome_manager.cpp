/*
 * Runs a toy scene in which dragging around a blob builds up a distance that drives its morph, the
 * camera, the spin, the effects and the sound. The manager owns three states and the scene
 * references; the states read input and change the scene through it. Drag runs until the distance
 * reaches its cap, transition then eases the pose out while the blob spins to its resting angle,
 * and finish swaps in the normal figure and counts down to the next-tap prompt. The states are
 * created only once the opening scene transition has finished, with the drag state first because
 * the transition state refers to it.
 */
#include "minigames/kematome/mini_game_kematome_manager.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/assets/curve_field.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/math/mathf.h"
#include "engine/tween/ease.h"
#include "engine/tween/tween_manager.h"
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
#include "minigames/toy/mini_game_toy_button_se.h"
#include "minigames/toy/mini_game_toy_button_ui.h"

using engine::rx::Unit;

namespace {

constexpr const char* kTransHuman = "PomTranstrans_human";
constexpr const char* kTouchMove = "PomTranstouch_8move";
constexpr const char* kTransEnd = "PomJ2SPtrans_end";
constexpr float kPi = 3.14159265358979f;

void Trace(const std::string& message) { engine::Trace::Write("kematome", message); }

// OnScenesLoaded looks up the toy button, pause button and pause view in the first two of these
// scenes, so they have to load along with the main one.
const std::vector<GameScenes>& AdditiveLoadScenes() {
    static const std::vector<GameScenes> scenes = {GameScenes::MiniGameKematomeUI,
                                                   GameScenes::ToyContentsPauseUI_vertical, GameScenes::NextTap};
    return scenes;
}

// fmod keeps the sign of its input, so a negative remainder is lifted by one turn: -30 becomes 330
// and 400 becomes 40.
float Repeat360(float deg) {
    float r = std::fmod(deg, 360.0f);
    return r < 0.0f ? r + 360.0f : r;
}

}  // namespace

// ---- drag

void MiniGameKematomeDrag::Param::Serialize(engine::Archive& ar) {
    ar("_pomTouchCenter", _pomTouchCenter);
    ar("_dragDistAttnNotTouch", _dragDistAttnNotTouch);
    ar("_dragDistAttnTouch", _dragDistAttnTouch);
    ar("_dragAnmCurve", _dragAnmCurve);
    ar("_dragWeightCurve", _dragWeightCurve);
    ar("_dragWeightAddPerSec", _dragWeightAddPerSec);
    ar("_dragWeightDecPerSec", _dragWeightDecPerSec);
    ar("_dragRotAnmCurve", _dragRotAnmCurve);
    ar("_dragRotDragSpdMin", _dragRotDragSpdMin);
    ar("_dragRotDragSpdMax", _dragRotDragSpdMax);
    ar("_dragRotAngSpdMin", _dragRotAngSpdMin);
    ar("_dragRotAngSpdMax", _dragRotAngSpdMax);
    ar("_dragFxEmissionAnmCurve", _dragFxEmissionAnmCurve);
    ar("_dragFxTornadoEmissionMin", _dragFxTornadoEmissionMin);
    ar("_dragFxTornadoEmissionMax", _dragFxTornadoEmissionMax);
    ar("_dragFxHairEmissionMin", _dragFxHairEmissionMin);
    ar("_dragFxHairEmissionMax", _dragFxHairEmissionMax);
    ar("_dragSeTornadoDragSpdChangeL", _dragSeTornadoDragSpdChangeL);
    ar("_dragSeTornadoStopFadeTime", _dragSeTornadoStopFadeTime);
}

MiniGameKematomeDrag::MiniGameKematomeDrag(MiniGameKematomeManager& manager, const Param& param)
    : _manager(manager), _param(param), _scrUnit(manager.mainCamera()) {
    // The parameters are in screen units and touch positions in dots, so the decay rates are
    // converted once here. At 0.01 units per dot, a decay of 2 units a second becomes 200 dots a
    // second.
    const float factor = _scrUnit.scrUnitPerScreenDot();
    _paramCache.dragDistAttnNotTouchByDot = param._dragDistAttnNotTouch / factor;
    _paramCache.dragDistAttnTouchByDot = param._dragDistAttnTouch / factor;
    // The centre is projected once, so drag directions are measured from where it stood on screen
    // when the state was built, even while the approach animation plays on the camera.
    if (const engine::GameObject* c = param._pomTouchCenter.Get(); c != nullptr && manager.mainCamera() != nullptr) {
        const engine::Vector3 s = manager.mainCamera()->WorldToScreenPoint(c->transform().position());
        _paramCache.pomTouchCenterByScreenDot = {s.x, s.y};
    }
    // The time of the curve's last key doubles as the distance cap, which ends the drag; an empty
    // curve gives a cap of 0.
    const auto& keys = param._dragAnmCurve.keys();
    _dragDistMaxByScrUnit = keys.empty() ? 0.0f : keys.back().time;
    _dragDistMaxByDot = _scrUnit.ScrUnitToDot(_dragDistMaxByScrUnit);
    // Spinning starts at the earliest key whose value reaches 1, where the morph is complete. Keys
    // (0, 0), (5, 1), (8, 1) give a cap of 8 and a spin from 5; if no key reaches 1, the spin
    // starts only at the cap.
    _dragRotBeginDragDistByScrUnit = _dragDistMaxByScrUnit;
    for (const engine::Keyframe& k : keys) {
        if (k.value >= 1.0f) _dragRotBeginDragDistByScrUnit = std::min(_dragRotBeginDragDistByScrUnit, k.time);
    }
}

float MiniGameKematomeDrag::dragAvgSpd() const {
    const MiniGameDragSpeedRecorder* r = _manager.dragSpeedRecorder();
    return r != nullptr ? _scrUnit.DotToScrUnit(r->dragAvgSpd()) : 0.0f;
}

void MiniGameKematomeDrag::OnEntry() {
    // The angle at entry is kept as the resting angle that both the ease-back and the finishing
    // spin return to.
    _dragRotDeg = _dragRotDegDefault = _manager.GetKematomeRotY();
    Trace("drag");
}

void MiniGameKematomeDrag::OnExit() {
    StopSeTornado();
    StopRotTween();
}

void MiniGameKematomeDrag::OnUpdate() { Step(_manager.world().clock().deltaTime()); }

// Turns the touch into a movement step, folds it into the decaying distance sum, then derives the
// animation, effects, spin and sound from that sum. The cap is tested last, so the final step
// still shows its full result before the state changes.
void MiniGameKematomeDrag::Step(float dt) {
    const MiniGameToyButtonRecognizer* rec = _manager.toyButtonRecognizer();
    const bool enabled = MiniGameUtility::enableTouchInGame();
    const bool held = rec != nullptr && rec->isCnt() && enabled;
    const engine::Vector2 pos = rec != nullptr ? rec->touchPosition() : engine::Vector2{};
    float step = 0.0f;
    if (_touchState == TouchState::DRAG) {
        if (held) {
            step = (pos - _prevTouchPos).magnitude();
            _prevTouchPos = pos;
            // Decay is taken off and floored at zero before the new step is added, so it can't eat
            // the current movement: with a sum of 10, a decay of 30 and a step of 20, the result
            // is 20, not 0.
            _dragDistSum = std::max(0.0f, _dragDistSum - _paramCache.dragDistAttnTouchByDot * dt);
            _dragDistSum = std::min(_dragDistMaxByDot, step + _dragDistSum);
        } else {
            // The frame of the release neither adds nor decays; the faster or slower untouched
            // rate applies from the next step on.
            _touchState = TouchState::NONE;
        }
    } else if (rec != nullptr && rec->isTrg() && enabled) {
        _manager.SetButtonActiveRound();
        if (MiniGameToyButtonSE* se = _manager.toyButtonSE()) se->OnPut1st(true);
        _touchState = TouchState::DRAG;
        // Seeding the previous position with the touch point makes a new touch start from zero
        // movement. Otherwise the jump from where the last drag ended would count as distance.
        _prevTouchPos = pos;
    } else {
        _dragDistSum = std::max(0.0f, _dragDistSum - _paramCache.dragDistAttnNotTouchByDot * dt);
    }
    // Steps of zero are recorded too, so the recorder is also told of frames without movement.
    if (MiniGameDragSpeedRecorder* r = _manager.dragSpeedRecorder()) r->Record(step, dt);

    const float sumByScrUnit = _scrUnit.DotToScrUnit(_dragDistSum);
    const float progress = _param._dragAnmCurve.Evaluate(sumByScrUnit);
    _manager.PlayAnmTransHuman(progress);
    _manager.PlayAnmCameraApproach(progress);

    float target = 0.0f;
    if (_touchState == TouchState::DRAG && held) {
        const engine::Vector2 v = pos - _paramCache.pomTouchCenterByScreenDot;
        // atan2 takes x first, so the angle starts at +y and grows towards +x. Scaled to 0 to 1,
        // +y gives 0, +x 0.25, -y 0.5 and -x 0.75; the last starts as -0.5 and is lifted to 1.5
        // before halving. On release the rate is left alone, so the pose fades out in its last
        // direction.
        float r = std::atan2(v.x, v.y) / kPi;
        if (r < 0.0f) r += 2.0f;
        _dragDirAnmRate = r / 2.0f;
        const float dist = _scrUnit.DotToScrUnit(v.magnitude());
        target = dist > 0.0f ? _param._dragWeightCurve.Evaluate(dist) : 0.0f;
    }
    // The weight moves towards its target at a limited rate and stops exactly on it. From 0 to a
    // target of 0.5 at 2 per second, a step of 0.1 seconds gives 0.2.
    if (_dragWeight > target) {
        _dragWeight = std::max(target, _dragWeight - _param._dragWeightDecPerSec * dt);
    } else {
        _dragWeight = std::min(target, _dragWeight + _param._dragWeightAddPerSec * dt);
    }
    _manager.PlayAnmTouchMove(_dragDirAnmRate, _dragWeight);
    _manager.SetAnmFaceConditions(_touchState == TouchState::DRAG, progress == 0.0f);

    const float a = _param._dragFxEmissionAnmCurve.Evaluate(progress);
    // At a curve value of 0 the rate is 0 rather than the configured minimum, which applies only
    // once the effect is on.
    const float tornado =
        a > 0.0f ? engine::Mathf::Lerp(_param._dragFxTornadoEmissionMin, _param._dragFxTornadoEmissionMax, a) : 0.0f;
    const float hair =
        a > 0.0f ? engine::Mathf::Lerp(_param._dragFxHairEmissionMin, _param._dragFxHairEmissionMax, a) : 0.0f;
    _manager.SetFxTornado(a > 0.0f, tornado, hair);
    _manager.SetFxLight(a > 0.0f, progress);

    UpdateRot(dt);
    UpdateSeTornado(dragAvgSpd());

    // A sum held at the cap has reached it, whatever the screen size.
    if (_dragDistSum >= _dragDistMaxByDot) {
        // The ease-back must not go on writing the angle once the transition state starts its own
        // spin from it.
        StopRotTween();
        _manager.SetButtonInactiveRound();
        if (MiniGameToyButtonSE* se = _manager.toyButtonSE()) se->DisableSE();
        _manager.ChangeStateTransition();
    }
}

void MiniGameKematomeDrag::StopRotTween() {
    if (_dragRotTween.isActive()) _dragRotTween.Kill();
    // Clearing the handle as well lets UpdateRot start a new ease-back later.
    _dragRotTween = {};
}

// Past the spin distance the angle follows the drag speed. Below it, the blob eases forward to its
// resting angle, and a tween already doing so is left to run.
void MiniGameKematomeDrag::UpdateRot(float dt) {
    if (_scrUnit.DotToScrUnit(_dragDistSum) >= _dragRotBeginDragDistByScrUnit) {
        StopRotTween();
        // The drag speed is placed in its range, shaped by the curve, then mapped to degrees a
        // second. With a range of 2 to 10, a speed of 6 gives 0.5 as the curve's input; speeds
        // outside the range are clamped.
        const float s = engine::Mathf::Clamp01(
            engine::Mathf::InverseLerp(_param._dragRotDragSpdMin, _param._dragRotDragSpdMax, dragAvgSpd()));
        const float w =
            engine::Mathf::Lerp(_param._dragRotAngSpdMin, _param._dragRotAngSpdMax, _param._dragRotAnmCurve.Evaluate(s));
        _dragRotLastAngSpd = w;
        _dragRotDeg += w * dt;
        _manager.SetKematomeRotY(_dragRotDeg);
        return;
    }
    if (_dragRotDeg == _dragRotDegDefault || _dragRotTween.isActive()) return;
    // Moves the angle to an equivalent one from -360 up to, but not including, 0, so that the way
    // to a resting angle of 0 or more always runs forward. An angle of 400 becomes -320 and eases
    // up to 0 instead of unwinding backwards.
    const float start = Repeat360(_dragRotDeg) - 360.0f;
    _dragRotDeg = start;
    _manager.SetKematomeRotY(start);
    // The ease-back starts at the last speed; without one there is nothing to ease from.
    if (!(_dragRotLastAngSpd > 0.0f)) {
        _dragRotDeg = _dragRotDegDefault;
        _manager.SetKematomeRotY(_dragRotDeg);
        return;
    }
    // OutQuad starts at twice its average speed, so dividing by half the last speed makes the ease
    // begin at that speed. For 320 degrees at 160 a second this gives 4 seconds, and 2 * 320 / 4
    // is 160 again.
    const float duration = (_dragRotDegDefault - start) / (_dragRotLastAngSpd * 0.5f);
    // The callbacks hold this state by pointer, so it has to outlive the tween; OnExit stops the
    // tween when the state is left.
    _dragRotTween = engine::TweenManager::Of(_manager.world())
                        .To([this]() { return _dragRotDeg; },
                            [this](float v) {
                                _dragRotDeg = v;
                                _manager.SetKematomeRotY(v);
                            },
                            _dragRotDegDefault, duration)
                        .SetEase(engine::Ease::OutQuad)
                        .SetLink(&_manager.gameObject())
                        .OnComplete([this]() { _dragRotTween = {}; });
}

void MiniGameKematomeDrag::StopSeTornado() {
    if (_seTornado.isAlive()) _seTornado.Stop(_param._dragSeTornadoStopFadeTime);
    _seTornado = {};
}

// Picks silence, S or L from the speed and acts only on a change, so a sound already playing isn't
// restarted each step. With a threshold of 5, a speed of 3 picks S and exactly 5 picks L. The old
// sound fades out while the new one starts.
void MiniGameKematomeDrag::UpdateSeTornado(float d) {
    const SeTornadoState wanted = d <= 0.0f                                ? SeTornadoState::NONE
                                  : d < _param._dragSeTornadoDragSpdChangeL ? SeTornadoState::S
                                                                            : SeTornadoState::L;
    if (wanted == _seTornadoState) return;
    StopSeTornado();
    if (wanted != SeTornadoState::NONE) {
        const std::string_view id =
            wanted == SeTornadoState::S ? Symbol::Sound::SE_MG_Kematome_TornadoS : Symbol::Sound::SE_MG_Kematome_TornadoL;
        engine::GameObject* at = _param._pomTouchCenter.Get();
        _seTornado = at != nullptr ? SoundPlayer::Play(id, at->transform()) : SoundPlayer::Play(id);
    }
    _seTornadoState = wanted;
}

// ---- transition

float MiniGameKematomeTransition::RotEnd(float rotDeg, float rotDegDefault, float rotCount) {
    // Rounds up to the next whole turn past the current angle and adds the extra turns, so the
    // spin runs forward and ends facing the resting angle. From 400 with a rest of 30 and a count
    // of 2: 370 / 360 rounds up to 2, plus 2 makes 4 turns, ending at 1470.
    return rotDegDefault + (std::ceil((rotDeg - rotDegDefault) / 360.0f) + rotCount) * 360.0f;
}

// Each tween sets its own bit, so they may end in any order and the last one moves on to the
// finish state.
void MiniGameKematomeTransition::Complete(int bit) {
    _completeMask |= bit;
    if (_completeMask == COMPLETE_MASK_ALL) _manager.ChangeStateFinish();
}

void MiniGameKematomeTransition::OnEntry() {
    _completeMask = 0;
    Trace("finishing spin");
    engine::TweenManager& tweens = engine::TweenManager::Of(_manager.world());
    const engine::GameObject* link = &_manager.gameObject();
    MiniGameKematomeManager* m = &_manager;
    // The restore time scales with the weight left over from the drag: a weight of 0.5 and a
    // restore time of 0.4 take 0.2 seconds. The face layer shares this duration so both fade
    // together.
    const float d = m->GetAnmTouchMoveDrag() * _param._dragRestoreTime;
    // The direction is read back from the animator and passed in again, so only the weight changes
    // as the pose fades.
    tweens.To([m]() { return m->GetAnmTouchMoveDrag(); },
              [m](float w) { m->PlayAnmTouchMove(m->GetAnmTouchMoveDir(), w); }, 0.0f, d)
        .SetEase(engine::Ease::OutQuad)
        .SetLink(link)
        .OnComplete([this]() { Complete(COMPLETE_MASK_DRAG); });
    tweens.To([m]() { return m->GetAnmnFaceWeight(); }, [m](float w) { m->SetAnmFaceWeight(w); }, 0.0f, d)
        .SetEase(engine::Ease::OutQuad)
        .SetLink(link)
        .OnComplete([this]() { Complete(COMPLETE_MASK_FACE); });
    // Picks up the angle where the drag state left it, so the spin continues without a jump.
    _rotDeg = _stateDrag.dragRotDeg();
    const float end = RotEnd(_rotDeg, _stateDrag.dragRotDegDefault(), _param._rotCount);
    tweens.To([this]() { return _rotDeg; },
              [this, m](float v) {
                  _rotDeg = v;
                  m->SetKematomeRotY(v);
              },
              end, _param._rotTime)
        .SetEase(engine::Ease::OutQuad)
        .SetLink(link)
        .OnComplete([this]() { Complete(COMPLETE_MASK_ROT); });
    // The drag state no longer updates the effects from here on, so they are switched off
    // explicitly.
    m->SetFxTornado(false, 0.0f, 0.0f);
    m->SetFxLight(false, 0.0f);
}

// ---- finish

MiniGameKematomeFinish::MiniGameKematomeFinish(MiniGameKematomeManager& manager, const Param& param)
    : _manager(manager), _param(param) {
    // Subscribing in the constructor puts the listener in place before OnEntry brings in the
    // figure whose animation raises the signal. A negative wait means no countdown is running, so
    // a repeated signal can't restart one in progress.
    manager.onPomNormalAnmEnd()
        .Subscribe([this](Unit) {
            if (_wait < 0.0f) _wait = _param.preWaitNextTap;
        })
        .AddTo(manager.disposables());
}

void MiniGameKematomeFinish::OnEntry() {
    Trace("finish");
    _manager.AppearPomNormal();
}

void MiniGameKematomeFinish::OnUpdate() {
    if (_wait < 0.0f) return;
    // A wait of 0.5 with steps of 0.2 goes to 0.3, 0.1, then -0.1, and the prompt appears on that
    // third update. A wait of 0 shows it on the first.
    _wait -= _manager.world().clock().deltaTime();
    if (_wait > 0.0f) return;
    _wait = -1.0f;
    _manager.ShowNextTap();
}

// ---- manager

void MiniGameKematomeManager::LoadScene() {
    SceneLoader::LoadScene(GameScenes::MiniGameKematome, nullptr, AdditiveLoadScenes(), false,
                           engine::Color(0, 0, 0, 0));
}

void MiniGameKematomeManager::Serialize(engine::Archive& ar) {
    ar("_pomKematome", _pomKematome);
    ar("_pomKematomeAnimator", _pomKematomeAnimator);
    ar("_pomNormal", _pomNormal);
    ar("_pomNormalBodyAnimator", _pomNormalBodyAnimator);
    ar("_pomNormalFaceAnimator", _pomNormalFaceAnimator);
    ar("_touchInput", _touchInput);
    ar("_toyButtonRecognizer", _toyButtonRecognizer);
    ar("_toyButtonSE", _toyButtonSE);
    ar("_dragSpeedRecorder", _dragSpeedRecorder);
    ar("_mainCamera", _mainCamera);
    ar("_mainCameraAnimator", _mainCameraAnimator);
    ar("_fxTornado", _fxTornado);
    ar("_fxHair", _fxHair);
    ar("_fxLight", _fxLight);
    ar("_fxAppear", _fxAppear);
    ar("_fxLightProgressThreshold", _fxLightProgressThreshold);
    ar("_paramStateDrag", _paramStateDrag);
    ar("_paramStateTransition", _paramStateTransition);
    ar("_paramStateFinish", _paramStateFinish);
}

MiniGameToyButtonRecognizer* MiniGameKematomeManager::toyButtonRecognizer() const { return _toyButtonRecognizer.Get(); }
MiniGameToyButtonSE* MiniGameKematomeManager::toyButtonSE() const { return _toyButtonSE.Get(); }
MiniGameDragSpeedRecorder* MiniGameKematomeManager::dragSpeedRecorder() const { return _dragSpeedRecorder.Get(); }
NextTapUIView* MiniGameKematomeManager::uiNextTap() const { return _uiNextTap.Get(); }

void MiniGameKematomeManager::Start() {
    // Binding waits for the load notice because the views it needs live in the additional scenes.
    SceneLoader::OnScenesLoaded().First().Subscribe([this](Unit) { OnScenesLoaded(); }).AddTo(disposables());
}

void MiniGameKematomeManager::OnScenesLoaded() {
    Trace("ready");
    if (auto* toy = UIUtility::GetUIViewFromScene<MiniGameToyButtonUI>(GameScenes::MiniGameKematomeUI)) {
        _uiToyButton = engine::Ref<MiniGameToyButtonUI>(toy);
        toy->Setup(_toyButtonRecognizer.Get(), _mainCamera.Get(), nullptr, nullptr);
    }
    if (NextTapUIView* nextTap = MiniGameUtility::BindNextTap(*this, "MiniGameKematomeManager", "kematome")) {
        // If no view was bound, ShowNextTap goes back to the menu instead of waiting for a tap.
        _uiNextTap = engine::Ref<NextTapUIView>(nextTap);
    }
    auto* pause = UIUtility::GetUIViewFromScene<MiniGamePauseButton>(GameScenes::MiniGameKematomeUI);
    auto* pauseView = UIUtility::GetUIViewFromScene<MiniGamePauseUIView>(GameScenes::ToyContentsPauseUI_vertical);
    if (pause != nullptr) {
        _uiPauseButton = engine::Ref<MiniGamePauseButton>(pause);
        pause->Setup(pauseView, _touchInput.Get());
        pause->EnableButton();
    }
    // The subscription is made before Open is called, so the end of the opening transition can't
    // be missed.
    SceneLoader::OnTransitionFinished()
        .First()
        .Subscribe([this](Unit) {
            // The transition state keeps a reference to the drag state, so the drag state must
            // exist first and must not be replaced while the other is in use. All three are ready
            // before the first one is entered.
            _stateDrag = std::make_unique<MiniGameKematomeDrag>(*this, _paramStateDrag);
            _stateTransition =
                std::make_unique<MiniGameKematomeTransition>(*this, _paramStateTransition, *_stateDrag);
            _stateFinish = std::make_unique<MiniGameKematomeFinish>(*this, _paramStateFinish);
            _stateMachine.Entry(_stateDrag.get());
        })
        .AddTo(disposables());
    SceneLoader::Open();
    MiniGameUtility::PlayBGM();
}

// Input is recognized before the state machine runs, so the drag step works on this frame's touch.
void MiniGameKematomeManager::Update() {
    if (MiniGameToyButtonRecognizer* r = _toyButtonRecognizer.Get(); r != nullptr && _touchInput.Get() != nullptr) {
        r->Recognize(*_touchInput.Get());
    }
    _stateMachine.Update();
}

// Leaving the current state lets the drag state stop its sound and tween if the scene is closed in
// the middle of a drag.
void MiniGameKematomeManager::OnDestroy() { _stateMachine.Exit(); }

// Pose requests are dropped when the animator is absent, disabled or on an inactive object, as it
// can be once the blob has been hidden.
bool MiniGameKematomeManager::BlobAnimatorLive() const {
    const engine::Animator* a = _pomKematomeAnimator.Get();
    return a != nullptr && a->enabled() && a->gameObject().activeInHierarchy();
}

// Progress is passed as normalized time, so the clip is scrubbed to that point rather than left to
// play by itself.
void MiniGameKematomeManager::PlayAnmTransHuman(float progress) {
    if (BlobAnimatorLive()) _pomKematomeAnimator.Get()->Play(kTransHuman, 0, progress);
}

void MiniGameKematomeManager::PlayAnmCameraApproach(float progress) {
    engine::Animator* a = _mainCameraAnimator.Get();
    if (a == nullptr) return;
    // Replaying the state that is already current scrubs the camera clip without needing its name.
    a->Play(a->GetCurrentStateInfo(0).shortNameHash, 0, progress);
}

// On layer 1 the direction selects the point in the clip and the drag weight sets how strongly
// that pose shows over the base layer.
void MiniGameKematomeManager::PlayAnmTouchMove(float dir, float drag) {
    if (!BlobAnimatorLive()) return;
    engine::Animator* a = _pomKematomeAnimator.Get();
    a->Play(kTouchMove, 1, dir);
    a->SetLayerWeight(1, drag);
}

float MiniGameKematomeManager::GetAnmTouchMoveDir() {
    engine::Animator* a = _pomKematomeAnimator.Get();
    return a != nullptr ? a->GetCurrentStateInfo(1).normalizedTime : 0.0f;
}

float MiniGameKematomeManager::GetAnmTouchMoveDrag() {
    engine::Animator* a = _pomKematomeAnimator.Get();
    return a != nullptr ? a->GetLayerWeight(1) : 0.0f;
}

void MiniGameKematomeManager::SetAnmFaceConditions(bool isTouch, bool isTransHumanWeightZero) {
    if (engine::Animator* a = _pomKematomeAnimator.Get()) {
        a->SetBool("IsTouch", isTouch);
        a->SetBool("IsTransHumanWeightZero", isTransHumanWeightZero);
    }
}

void MiniGameKematomeManager::SetAnmFaceWeight(float weight) {
    if (engine::Animator* a = _pomKematomeAnimator.Get()) a->SetLayerWeight(2, weight);
}

float MiniGameKematomeManager::GetAnmnFaceWeight() {
    engine::Animator* a = _pomKematomeAnimator.Get();
    return a != nullptr ? a->GetLayerWeight(2) : 0.0f;
}

void MiniGameKematomeManager::SetFxTornado(bool isDrag, float emissionRateOverTornado, float emissionRateOverHair) {
    engine::ParticleSystem* tornado = _fxTornado.Get();
    engine::ParticleSystem* hair = _fxHair.Get();
    // Rates are written only while the effect is on, so switching it off leaves the last ones in
    // place. Play and Stop go to the tornado system alone, and only on a change, since the drag
    // state calls this on each step.
    if (isDrag) {
        if (tornado != nullptr) tornado->main().emissionRate = emissionRateOverTornado;
        if (hair != nullptr) hair->main().emissionRate = emissionRateOverHair;
    }
    if (tornado == nullptr) return;
    if (isDrag && !tornado->isPlaying()) {
        tornado->Play();
    } else if (!isDrag && tornado->isPlaying()) {
        tornado->Stop();
    }
}

void MiniGameKematomeManager::SetFxLight(bool isDrag, float progress) {
    engine::ParticleSystem* light = _fxLight.Get();
    if (light == nullptr) return;
    // The light needs both an active drag effect and enough progress: with a threshold of 0.6, it
    // is off at 0.5 and on from 0.6.
    const bool want = isDrag && progress >= _fxLightProgressThreshold;
    if (want == light->isPlaying()) return;
    if (want) {
        light->Play();
    } else {
        light->Stop();
    }
}

void MiniGameKematomeManager::SetKematomeRotY(float rotY) {
    if (engine::GameObject* o = _pomKematome.Get()) o->transform().SetLocalRotation(engine::Quaternion::Euler(0, rotY, 0));
}

// Euler angles read back from a rotation don't preserve whole turns, so the drag state reads this
// once on entry and then keeps its own running angle.
float MiniGameKematomeManager::GetKematomeRotY() const {
    const engine::GameObject* o = _pomKematome.Get();
    return o != nullptr ? o->transform().localRotation().eulerAngles().y : 0.0f;
}

void MiniGameKematomeManager::SetButtonActiveRound() {
    if (MiniGameToyButtonUI* t = _uiToyButton.Get()) t->SetActiveRound();
}

void MiniGameKematomeManager::SetButtonInactiveRound() {
    if (MiniGameToyButtonUI* t = _uiToyButton.Get()) t->SetInactiveRound();
}

void MiniGameKematomeManager::ChangeStateTransition() {
    if (_stateTransition) _stateMachine.Entry(_stateTransition.get());
}

void MiniGameKematomeManager::ChangeStateFinish() {
    if (_stateFinish) _stateMachine.Entry(_stateFinish.get());
}

// Replaces the blob with the normal figure at the same place. The blob is hidden last, after its
// position has been copied and the figure, effect and sound have been started.
void MiniGameKematomeManager::AppearPomNormal() {
    engine::GameObject* normal = _pomNormal.Get();
    engine::GameObject* blob = _pomKematome.Get();
    if (normal != nullptr) {
        if (blob != nullptr) normal->transform().SetPosition(blob->transform().position());
        normal->SetActive(true);
    }
    for (engine::Animator* a : {_pomNormalBodyAnimator.Get(), _pomNormalFaceAnimator.Get()}) {
        if (a == nullptr) continue;
        a->SetFloat("Speed", 1.0f);
        // Both animators report to the same counter, which is why OnPomNormalAnmEnd expects more
        // than one notice.
        a->onStateEnter()
            .Subscribe([this](const engine::AnimatorStateNotice& n) {
                if (n.IsName(kTransEnd)) OnPomNormalAnmEnd();
            })
            .AddTo(disposables());
    }
    if (engine::ParticleSystem* fx = _fxAppear.Get()) {
        fx->gameObject().SetActive(true);
        fx->Play();
    }
    if (normal != nullptr) {
        SoundPlayer::Play(Symbol::Sound::SE_MG_Kematome_Appear, normal->transform());
    } else {
        SoundPlayer::Play(Symbol::Sound::SE_MG_Kematome_Appear);
    }
    if (blob != nullptr) blob->SetActive(false);
}

void MiniGameKematomeManager::OnPomNormalAnmEnd() {
    ++_pomNormalAnmEndCount;
    // The first notice is only counted; the signal goes out from the second one on, so with body
    // and face each reporting once, the countdown starts when the later one arrives.
    if (_pomNormalAnmEndCount > 1) _onPomNormalAnmEnd.OnNext(Unit{});
}

void MiniGameKematomeManager::ShowNextTap() {
    // A further animation signal could start another countdown after the first has ended, so the
    // prompt or the return to the menu is limited to one time.
    if (_nextTapShown) return;
    _nextTapShown = true;
    Trace("tap to continue");
    if (NextTapUIView* v = _uiNextTap.Get()) {
        v->Entry({});
    } else {
        MiniGameUtility::ReturnToMiniGameMenu();
    }
}
