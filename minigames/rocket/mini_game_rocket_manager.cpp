/*
 * Runs a launch game in which a finger held on the pad inflates Pom against a countdown and
 * letting go decides the flight. The manager waits for the additive scenes, builds its states and
 * then moves through intro, main, timer display and launch; a success goes on to the result
 * flight, a failure straight to the tap view. Animator notices drive much of the timing: they
 * start the countdown and report when the flight has ended. The finish result and rank are stored
 * on the manager on leaving the main state and read by the later ones.
 */
#include "minigames/rocket/mini_game_rocket_manager.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "engine/core/world.h"
#include "engine/core/log.h"
#include "engine/physics/physics_2d.h"
#include "engine/tween/ease.h"
#include "engine/tween/tween_manager.h"
#include "foundation/scene/scene_loader.h"
#include "foundation/sound/sound_player.h"
#include "foundation/sound/symbol_sound.h"
#include "foundation/ui/next_tap_ui_view.h"
#include "foundation/ui/ui_utility.h"
#include "minigames/frame/mini_game_pause_button.h"
#include "minigames/frame/mini_game_pause_ui_view.h"
#include "minigames/frame/mini_game_utility.h"
#include "minigames/rocket/mini_game_rocket_cameras.h"
#include "minigames/rocket/mini_game_rocket_timer.h"
#include "minigames/toy/mini_game_toy_button_ui.h"

using engine::rx::Unit;

namespace {

// These names have to match the states in the animator controllers. A state renamed there raises
// no error here: the comparison just fails, and the step waiting for it does not happen.
constexpr const char* kBodyCountOn = "PomJ2SProcket_fat_count_on";
constexpr const char* kBodyIdle = "PomJ2SProcket_idle";
constexpr const char* kBodyFlyOn = "PomJ2SProcket_fly_on";
constexpr const char* kBodyCrash = "PomJ2SProcket_fly_miss_small_crash";
constexpr const char* kFatCount = "Pom_FatBodyrocket_fat_count";
constexpr const char* kFatFlyOn = "Pom_FatBodyrocket_fly_on";
constexpr const char* kFatRewinded = "Rewinded";
constexpr const char* kTagFlyEnd = "fly_end";

void Trace(const std::string& message) { engine::Trace::Write("rocket", message); }

const std::vector<GameScenes>& AdditiveLoadScenes() {
    static const std::vector<GameScenes> scenes = {GameScenes::MiniGameRocketUI, GameScenes::NextTap,
                                                   GameScenes::ToyContentsPauseUI_vertical};
    return scenes;
}

// Whether the state a notice names carries `tag`: it is the current or the next state.
bool NoticeHasTag(engine::Animator& anm, const engine::AnimatorStateNotice& n, const char* tag) {
    // While an animator is blending, the state just entered is still the next one and not the
    // current one. Looking at the current state alone would miss the tag on entry.
    const engine::AnimatorStateInfo cur = anm.GetCurrentStateInfo(n.layer);
    if (cur.shortNameHash == n.shortNameHash) return cur.IsTag(tag);
    return anm.GetNextStateInfo(n.layer).IsTag(tag);
}

const char* FinishResultName(MiniGameRocketManager::FinishResult r) {
    switch (r) {
        case MiniGameRocketManager::FinishResult::Success: return "Success";
        case MiniGameRocketManager::FinishResult::FailPoor: return "FailPoor";
        case MiniGameRocketManager::FinishResult::FailFull: return "FailFull";
        case MiniGameRocketManager::FinishResult::Invalid: break;
    }
    return "Invalid";
}

std::string Seconds(float s) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.2f", static_cast<double>(s));
    return buf;
}

// Accepts null, so optional scene references can be passed without a check at the call.
void SetActive(engine::GameObject* o, bool active) {
    if (o != nullptr) o->SetActive(active);
}

}  // namespace

// ---- result flight

void MiniGameRocketResultManager::Serialize(engine::Archive& ar) {
    ar("_mainCamera", _mainCamera);
    ar("_targetSet", _targetSet);
    ar("_defaultCamera", _defaultCamera);
    ar("_pomStart", _pomStart);
    ar("_pom", _pom);
    ar("_resultRoot", _resultRoot);
    ar("_pomFlyMoveDuration", _pomFlyMoveDuration);
    ar("_postWaitFlyMoveTime", _postWaitFlyMoveTime);
    ar("_cameraZoominDuration", _cameraZoominDuration);
}

void MiniGameRocketResultManager::OnCreate() {
    // The cameras serve only as poses and fields of view.
    for (const TargetSet& t : _targetSet) {
        if (engine::Camera* c = t._camera.Get()) c->gameObject().SetActive(false);
    }
    if (engine::Camera* c = _defaultCamera.Get()) c->gameObject().SetActive(false);
    // Stays hidden until Prepare, so that the result set is not drawn during the game.
    SetActive(_resultRoot.Get(), false);
}

// Puts camera and Pom at the start of the flight. It has to run before Start, which reads the
// current rotations as the beginning of its turns.
void MiniGameRocketResultManager::Prepare() {
    SetActive(_resultRoot.Get(), true);
    engine::Camera* main = _mainCamera.Get();
    if (const engine::Camera* d = _defaultCamera.Get(); main != nullptr && d != nullptr) {
        main->transform().SetPosition(d->transform().position());
        main->transform().SetRotation(d->transform().rotation());
        main->SetFieldOfView(d->fieldOfView());
    }
    if (engine::GameObject* pom = _pom.Get(); pom != nullptr && _pomStart.Get() != nullptr) {
        pom->transform().SetPosition(_pomStart.Get()->transform().position());
        pom->transform().SetRotation(_pomStart.Get()->transform().rotation());
    }
}

void MiniGameRocketResultManager::Start(int rank) {
    // A rank without a target set still reports completion. The listener shows the tap view on
    // that notice, so leaving silently would strand the player on the result screen.
    if (rank < 0 || rank >= static_cast<int>(_targetSet.size())) {
        engine::Log::Warning("MiniGameRocketResultManager: no target set for rank " + std::to_string(rank));
        _onSeqComplete.OnNext(Unit{});
        return;
    }
    MovePom(_targetSet[static_cast<std::size_t>(rank)]);
}

// Builds the flight in two steps: Pom moves to the goal, then after a pause the camera closes in
// while Pom turns. A missing Pom, goal or camera drops only the tweens that need it.
void MiniGameRocketResultManager::MovePom(const TargetSet& target) {
    engine::TweenManager& tweens = engine::TweenManager::Of(world());
    _seq = tweens.CreateSequence();
    _seq.SetLink(&gameObject());
    engine::GameObject* pom = _pom.Get();
    const engine::GameObject* goal = target._pom.Get();
    if (pom != nullptr && goal != nullptr) {
        _seq.Insert(0.0f, tweens.Move(pom->transform(), goal->transform().position(), _pomFlyMoveDuration)
                              .SetEase(engine::Ease::OutQuad));
    }
    // Start of the second step, counted from the start of the sequence: a flight of 2 s and a
    // pause of 0.5 s put it at 2.5 s.
    const float at = _pomFlyMoveDuration + _postWaitFlyMoveTime;
    // Tweens a rotation through a number from 0 to 1. The starting rotation is read now, while the
    // sequence is being built, and not when this tween begins. The number lives in a shared
    // pointer because the getter and setter both need it after this function has returned.
    auto turn = [&tweens](engine::Transform& t, engine::Quaternion to, float duration) {
        const engine::Quaternion from = t.rotation();
        auto k = std::make_shared<float>(0.0f);
        return tweens.To([k]() { return *k; },
                         [&t, from, to, k](float v) {
                             *k = v;
                             t.SetRotation(engine::Quaternion::SlerpUnclamped(from, to, v));
                         },
                         1.0f, duration);
    };
    engine::Camera* cam = _mainCamera.Get();
    const engine::Camera* view = target._camera.Get();
    if (cam != nullptr && view != nullptr) {
        _seq.Insert(at, tweens.Move(cam->transform(), view->transform().position(), _cameraZoominDuration)
                            .SetEase(engine::Ease::OutQuad));
        _seq.Insert(at, turn(cam->transform(), view->transform().rotation(), _cameraZoominDuration));
        _seq.Insert(at, tweens.To([cam]() { return cam->fieldOfView(); }, [cam](float f) { cam->SetFieldOfView(f); },
                                  view->fieldOfView(), _cameraZoominDuration));
    }
    if (pom != nullptr && goal != nullptr) {
        _seq.Insert(at, turn(pom->transform(), goal->transform().rotation(), _cameraZoominDuration));
    }
    // Appended last, after the inserted tweens, so the notice comes when the camera and Pom have
    // arrived.
    _seq.AppendCallback([this]() { _onSeqComplete.OnNext(Unit{}); });
    _seq.Play();
}

// ---- manager

void MiniGameRocketManager::LoadScene() {
    SceneLoader::LoadScene(GameScenes::MiniGameRocket, nullptr, AdditiveLoadScenes(), false,
                           engine::Color(0, 0, 0, 0));
}

void MiniGameRocketManager::Serialize(engine::Archive& ar) {
    ar("_touchInput", _touchInput);
    ar("_toyButtonRecognizer", _toyButtonRecognizer);
    ar("_mainCamera", _mainCamera);
    ar("_lowerCamera", _lowerCamera);
    ar("_timer", _timer);
    ar("_bodyAnm", _bodyAnm);
    ar("_faceAnm", _faceAnm);
    ar("_fatBodyAnm", _fatBodyAnm);
    ar("_mainCameraAnm", _mainCameraAnm);
    ar("_pomSePlayer", _pomSePlayer);
    ar("_buttonPutFollow", _buttonPutFollow);
    ar("_toyButtonCollider", _toyButtonCollider);
    ar("_mainCameraAdjust", _mainCameraAdjust);
    ar("_lowerCameraMove", _lowerCameraMove);
    ar("_mainGameRoot", _mainGameRoot);
    ar("_resultManager", _resultManager);
    ar("_remainTimeCancel", _remainTimeCancel);
    ar("_remainTimeSuccess", _remainTimeSuccess);
    ar("_resultTimerDisplayTime", _resultTimerDisplayTime);
    ar("_fatCountRevTansitionDurationCache", _fatCountRevTansitionDurationCache);
}

MiniGameRocketTimer* MiniGameRocketManager::timer() const { return _timer.Get(); }

void MiniGameRocketManager::OnCreate() { SetActive(_mainGameRoot.Get(), true); }

// The UI views live in scenes loaded beside this one, so the setup waits for the loading notice.
// First() keeps a later load from running the setup again.
void MiniGameRocketManager::Start() {
    SceneLoader::OnScenesLoaded().First().Subscribe([this](Unit) { OnScenesLoaded(); }).AddTo(disposables());
}

// Connects the views and the timer, creates the states and only then opens the scene. Views that
// are not found are skipped, and the later code checks for them again.
void MiniGameRocketManager::OnScenesLoaded() {
    Trace("ready");
    _ui = engine::Ref<MiniGameRocketUIManager>(
        UIUtility::GetUIViewFromScene<MiniGameRocketUIManager>(GameScenes::MiniGameRocketUI));
    if (MiniGameRocketUIManager* ui = _ui.Get()) ui->Setup();
    if (auto* toy = UIUtility::GetUIViewFromScene<MiniGameToyButtonUI>(GameScenes::MiniGameRocketUI)) {
        _uiToyButton = engine::Ref<MiniGameToyButtonUI>(toy);
        toy->Setup(_toyButtonRecognizer.Get(), _lowerCamera.Get(), _buttonPutFollow.Get(), nullptr);
    }
    if (NextTapUIView* nextTap = MiniGameUtility::BindNextTap(*this, "MiniGameRocketManager", "rocket")) {
        _uiNextTap = engine::Ref<NextTapUIView>(nextTap);
    }
    auto* pause = UIUtility::GetUIViewFromScene<MiniGamePauseButton>(GameScenes::MiniGameRocketUI);
    auto* pauseView = UIUtility::GetUIViewFromScene<MiniGamePauseUIView>(GameScenes::ToyContentsPauseUI_vertical);
    if (pause != nullptr) {
        _uiPauseButton = engine::Ref<MiniGamePauseButton>(pause);
        pause->Setup(pauseView, _touchInput.Get());
        pause->EnableButton();
    }
    if (MiniGameRocketTimer* timer = _timer.Get()) {
        timer->Setup(_ui.Get());
        timer->onChangeSecondDigit()
            .Subscribe([timer](float) {
                // The tick is silent while the timer is hidden, though the count itself goes on.
                if (!timer->isInvisibled()) SoundPlayer::Play(Symbol::Sound::SE_MG_Rocket_Countdown);
            })
            .AddTo(disposables());
    }
    // The states must exist before the intro is requested, because ChangeManagerState ignores a
    // state that has not been created. StateMain also looks up the body animator in its
    // constructor, so that reference has to be resolved by now.
    _intro = std::make_unique<StateIntro>(*this);
    _main = std::make_unique<StateMain>(*this);
    _finishDisplayTimer = std::make_unique<StateFinishDisplayTimer>(*this);
    _finishLaunch = std::make_unique<StateFinishLaunch>(*this);
    _result = std::make_unique<StateResult>(*this);
    // Subscribed before Open() is called, so the end of the transition cannot be missed.
    SceneLoader::OnTransitionFinished()
        .First()
        .Subscribe([this](Unit) { ChangeManagerState(State::Intro); })
        .AddTo(disposables());
    SceneLoader::Open();
    MiniGameUtility::PlayBGM();
}

// The touch is recognised before the state machine runs, so that IsPutting() judges this frame's
// finger and not the last one's.
void MiniGameRocketManager::Update() {
    if (MiniGameToyButtonRecognizer* r = _toyButtonRecognizer.Get(); r != nullptr && _touchInput.Get() != nullptr) {
        r->Recognize(*_touchInput.Get());
    }
    _stateMachine.Update();
}

// Leaves the running state properly, which for the main state ends the gas sound and its animator
// subscriptions.
void MiniGameRocketManager::OnDestroy() { _stateMachine.Exit(); }

// The two result arguments are stored only on the way into FinishDisplayTimer. Other changes
// ignore them, so the launch and result states still find the values of the release.
void MiniGameRocketManager::ChangeManagerState(State state, FinishResult finishResult, SuccessResult successResult) {
    IState* next = nullptr;
    switch (state) {
        case State::Intro: next = _intro.get(); break;
        case State::Main: next = _main.get(); break;
        case State::FinishDisplayTimer:
            _finishResult = finishResult;
            _successResult = successResult;
            next = _finishDisplayTimer.get();
            break;
        case State::FinishLaunch: next = _finishLaunch.get(); break;
        case State::Result: next = _result.get(); break;
    }
    // Requests made before the states are built end here and leave the current state as it is.
    if (next == nullptr) return;
    _state = state;
    _stateMachine.Entry(next);
}

// Smaller remaining time is better. With success limits {1.0, 0.5, 0.2} and a cancel limit of 4.0,
// a release at 0.4 s is a success of rank 1, at 2.0 s FailPoor, and at 4.5 s Invalid, which the
// caller treats as a cancel.
MiniGameRocketManager::FinishResult MiniGameRocketManager::JudgeRelease(float r, SuccessResult& rank) const {
    rank = SuccessResult::Invalid;
    // The rank can exceed neither the limits given nor the ranks that exist. An empty list makes
    // this -1, and then no release succeeds.
    const int top = std::min(static_cast<int>(_remainTimeSuccess.size()), static_cast<int>(SuccessResult::Num)) - 1;
    if (top >= 0 && r <= _remainTimeSuccess[0]) {
        // Goes from the last limit to the first and stops at the first match. This gives the best
        // rank only if the limits are sorted from large to small.
        for (int i = top; i >= 0; --i) {
            if (r <= _remainTimeSuccess[static_cast<std::size_t>(i)]) {
                rank = static_cast<SuccessResult>(i);
                break;
            }
        }
        return FinishResult::Success;
    }
    // Tested after success, so a time that satisfies both limits counts as a success.
    if (r >= _remainTimeCancel) return FinishResult::Invalid;
    return FinishResult::FailPoor;
}

// True while the touch lies on the pad's collider. The point is converted with the lower camera,
// since the pad is drawn in its band; the main camera would give another world position.
bool MiniGameRocketManager::IsPutting() const {
    const MiniGameToyButtonRecognizer* r = _toyButtonRecognizer.Get();
    const engine::Camera* cam = _lowerCamera.Get();
    if (r == nullptr || cam == nullptr || !r->isCnt()) return false;
    const engine::Vector2 p = r->touchPosition();
    const engine::Vector3 w = cam->ScreenToWorldPoint({p.x, p.y, 0.0f});
    const engine::Collider2D* hit = engine::Physics2D::OverlapPoint({w.x, w.y});
    return hit != nullptr && hit == _toyButtonCollider.Get();
}

void MiniGameRocketManager::ResetAndShowTimer() {
    if (MiniGameRocketTimer* t = _timer.Get()) t->Refresh();
    if (MiniGameRocketUIManager* ui = _ui.Get()) ui->OnTimerVisible(false);
}

// Starts the inflation of body and face only. The fat body and the countdown follow later, when
// the body leaves its count-on state.
void MiniGameRocketManager::BeginCount() {
    ResetAndShowTimer();
    for (engine::Animator* a : {_bodyAnm.Get(), _faceAnm.Get()}) {
        if (a == nullptr) continue;
        a->SetTrigger("fat_count_on");
        // Both speeds have to be set again on each attempt, because ReturnToIdle leaves them at 0.
        a->SetFloat("fat_count_speed", 1.0f);
        a->SetFloat("fat_count_on_speed", 1.0f);
    }
}

void MiniGameRocketManager::ReturnToIdle() {
    if (MiniGameRocketUIManager* ui = _ui.Get()) ui->OnTimerInvisible();
    for (engine::Animator* a : {_bodyAnm.Get(), _faceAnm.Get()}) {
        if (a == nullptr) continue;
        // The zero also acts as a signal: the exit handler in WatchCountOn requires a count-on
        // speed above 0, so leaving that state during a cancel does not start the countdown.
        a->SetFloat("fat_count_speed", 0.0f);
        a->SetFloat("fat_count_on_speed", 0.0f);
        a->SetTrigger("fat_count_rev");
    }
    if (engine::Animator* fat = _fatBodyAnm.Get()) {
        const engine::AnimatorStateInfo info = fat->GetCurrentStateInfo(0);
        // Seconds of the inflation played so far. Dividing them by the transition time gives the
        // speed that rewinds them in just that time: half of a 4 s clip is 2 s, and with 0.5 s to
        // do it the speed is -4.
        const float elapsed = info.length * info.normalizedTime;
        const float duration = _fatCountRevTansitionDurationCache > 0.0f ? _fatCountRevTansitionDurationCache : 1.0f;
        const float speed = -elapsed / duration;
        // With nothing played yet the speed would come out as zero. The tiny negative value keeps
        // the direction backwards, which both IsRewound and the exit handler of the fat body test
        // for.
        fat->SetFloat("fat_count_speed", speed < 0.0f ? speed : -0.001f);
    }
}

// Several paths end here, so the flag lets only the first one through. Without a tap view the
// player goes back to the menu at once instead of being stuck.
void MiniGameRocketManager::ShowNextTap() {
    if (_nextTapShown) return;
    _nextTapShown = true;
    Trace("tap to continue");
    if (NextTapUIView* v = _uiNextTap.Get()) {
        v->Entry({});
    } else {
        MiniGameUtility::ReturnToMiniGameMenu();
    }
}

// ---- states

void MiniGameRocketManager::StateIntro::OnUpdate() {
    _wait -= _owner.world().clock().deltaTime();
    if (_wait <= 0.0f) _owner.ChangeManagerState(State::Main);
}

// The watch is set up once, at construction, and ends in OnExit; OnEntry does not renew it.
MiniGameRocketManager::StateMain::StateMain(MiniGameRocketManager& owner) : StateBase(owner) { WatchCountOn(); }

void MiniGameRocketManager::StateMain::WatchCountOn() {
    MiniGameRocketManager& o = _owner;
    engine::Animator* body = o._bodyAnm.Get();
    if (body == nullptr) return;
    _disposeAnmObserver.Add(body->onStateExit().Subscribe([&o, body, this](const engine::AnimatorStateNotice& n) {
        // Reacts only when the count-on state ends while playing forwards, that is, when the first
        // swelling is complete and was not canceled.
        if (!n.IsName(kBodyCountOn) || !(body->GetFloat("fat_count_on_speed") > 0.0f)) return;
        if (engine::Animator* fat = o._fatBodyAnm.Get()) {
            fat->gameObject().SetActive(true);
            fat->SetTrigger("fat_count_on");
            fat->SetFloat("fat_count_speed", 1.0f);
            _disposeAnmObserver.Add(fat->onStateExit().Subscribe([fat](const engine::AnimatorStateNotice& e) {
                // Hides the fat body once its count has been played backwards. Leaving the same
                // state forwards, on the way to the flight, must keep it visible.
                if (e.IsName(kFatCount) && fat->GetFloat("fat_count_speed") < 0.0f) fat->gameObject().SetActive(false);
            }));
        }
        // The countdown begins here and not at the touch, so the time the count-on animation takes
        // is not charged to the player.
        if (MiniGameRocketTimer* t = o._timer.Get()) t->StartCountDown();
        Trace("countdown starts");
    }));
}

void MiniGameRocketManager::StateMain::StartGasLeak() {
    // Both OnEntry and the return from a cancel ask for this sound; the check keeps a second copy
    // from playing over the first.
    if (!_seGasLeak.isAlive()) _seGasLeak = SoundPlayer::Play(Symbol::Sound::SE_MG_Rocket_GasLeak);
}

void MiniGameRocketManager::StateMain::StopGasLeak() {
    if (_seGasLeak.isAlive()) _seGasLeak.Stop();
    _seGasLeak = {};
}

void MiniGameRocketManager::StateMain::OnEntry() {
    StartGasLeak();
    _state = State::WaitStartTrigger;
    Trace("wait for a put");
}

void MiniGameRocketManager::StateMain::OnExit() {
    _disposeAnmObserver.Clear();
    StopGasLeak();
}

// Tells whether a canceled attempt has fully gone back, so that a new one can begin. The body must
// rest in its idle state with no blend running, and the fat body must be inactive or in its
// rewound state.
bool MiniGameRocketManager::StateMain::IsRewound() const {
    engine::Animator* body = _owner._bodyAnm.Get();
    if (body != nullptr && (!body->GetCurrentStateInfo(0).IsName(kBodyIdle) || body->IsInTransition(0))) return false;
    engine::Animator* fat = _owner._fatBodyAnm.Get();
    if (fat == nullptr || !fat->gameObject().activeInHierarchy()) return true;
    const engine::AnimatorStateInfo info = fat->GetCurrentStateInfo(0);
    if (info.IsName(kFatCount) && info.speedMultiplier < 0.0f && info.normalizedTime <= 0.0f) {
        // A state played backwards is not left by the state machine itself: back at its start, it is rewound.
        fat->Play(kFatRewinded, 0, 0.0f);
        // The switch to the rewound state has only just been requested, so the answer is left to a
        // later frame, when the animator really reports it.
        return false;
    }
    return info.IsName(kFatRewinded);
}

void MiniGameRocketManager::StateMain::OnUpdate() {
    MiniGameRocketManager& o = _owner;
    // A put leads from WaitStartTrigger to Putting. From there a release or the end of the time
    // leaves this state, or an early release goes through Canceled back to the start.
    switch (_state) {
        case State::WaitStartTrigger:
            if (MiniGameUtility::enableTouchInGame() && o.IsPutting()) {
                // The put display stays off until the rewind is complete, in step with the time in
                // which a new put is not accepted.
                if (MiniGameToyButtonUI* toy = o._uiToyButton.Get()) toy->SetInactivePut();
                SoundPlayer::Play(Symbol::Sound::SE_MG_Common_PutButton);
                StopGasLeak();
                o.BeginCount();
                _state = State::Putting;
                Trace(std::string("put on the pad") +
                      (o._toyButtonRecognizer.Get() != nullptr && o._toyButtonRecognizer.Get()->isToyButton()
                           ? " (toy piece)"
                           : ""));
            }
            break;
        case State::Putting: {
            MiniGameRocketTimer* timer = o._timer.Get();
            // Checked before the release, so if the time runs out in the very frame the finger is
            // lifted, the attempt still counts as FailFull.
            if (timer != nullptr && timer->isTimeOvered()) {
                Trace("time over");
                o.ChangeManagerState(MiniGameRocketManager::State::FinishDisplayTimer, FinishResult::FailFull);
                return;
            }
            // With touch disabled, as during a pause, a lifted finger is not taken as a release.
            // It is judged in the first frame in which touch is enabled again.
            if (!MiniGameUtility::enableTouchInGame() || o.IsPutting()) return;
            SoundPlayer::Play(Symbol::Sound::SE_MG_Common_ReleaseButton);
            // Stopped before it is read, so that the time judged is also the time left standing on
            // the display.
            if (timer != nullptr) timer->StopCountDown();
            // Without a timer the cancel limit itself stands in for the time; unless it also lies
            // within the success limit, the release is treated as a cancel.
            const float r = timer != nullptr ? timer->remainTime() : o._remainTimeCancel;
            SuccessResult rank = SuccessResult::Invalid;
            const FinishResult result = o.JudgeRelease(r, rank);
            if (result == FinishResult::Invalid) {
                Trace("released at " + Seconds(r) + ": canceled");
                o.ReturnToIdle();
                _state = State::Canceled;
                return;
            }
            Trace("released at " + Seconds(r));
            o.ChangeManagerState(MiniGameRocketManager::State::FinishDisplayTimer, result, rank);
            return;
        }
        case State::Canceled:
            // Until the rewind has ended, touches are ignored here. Only then are the timer, the
            // gas sound and the put display restored for the next attempt.
            if (!IsRewound()) return;
            if (MiniGameToyButtonUI* toy = o._uiToyButton.Get()) toy->SetActivePut();
            o.ResetAndShowTimer();
            StartGasLeak();
            _state = State::WaitStartTrigger;
            Trace("wait for a put");
            break;
    }
}

void MiniGameRocketManager::StateFinishDisplayTimer::OnEntry() {
    Trace(std::string("result ") + FinishResultName(_owner._finishResult) +
          (_owner._finishResult == FinishResult::Success
               ? ", rank " + std::to_string(static_cast<int>(_owner._successResult))
               : std::string()));
    // From here on the result is fixed and the sequence runs by itself to the tap view, so the
    // pause button goes away.
    if (MiniGamePauseButton* p = _owner._uiPauseButton.Get()) p->HideButton();
    if (MiniGameRocketUIManager* ui = _owner._ui.Get()) ui->OnTimerVisible(true);
    _wait = _owner._resultTimerDisplayTime;
}

void MiniGameRocketManager::StateFinishDisplayTimer::OnUpdate() {
    _wait -= _owner.world().clock().deltaTime();
    if (_wait <= 0.0f) _owner.ChangeManagerState(State::FinishLaunch);
}

// Launches and then waits for four endings, each a bit in _endFlag: body, face, camera and the
// lower band. The bit of a missing part is set right away, or OnUpdate would wait for it without
// end. Listeners are attached before the body, face and fat body are triggered, so their first
// notices are not lost.
void MiniGameRocketManager::StateFinishLaunch::OnEntry() {
    MiniGameRocketManager& o = _owner;
    auto& bag = o.disposables();
    _endFlag = 0;
    // Negative means that no wait for the tap view is running; OnUpdate relies on this to tell its
    // two phases apart.
    _nextTapWait = -1.0f;
    engine::Animator* fat = o._fatBodyAnm.Get();
    if (fat != nullptr) {
        fat->onStateExit()
            .Subscribe([fat](const engine::AnimatorStateNotice& n) {
                // The fat body is needed only for the lift-off, so it vanishes as that state ends.
                if (n.IsName(kFatFlyOn)) fat->gameObject().SetActive(false);
            })
            .AddTo(bag);
    }
    engine::Animator* cam = o._mainCameraAnm.Get();
    if (cam != nullptr) cam->SetTrigger("fly_on");
    engine::Animator* body = o._bodyAnm.Get();
    engine::Animator* face = o._faceAnm.Get();
    engine::Transform* se = o._pomSePlayer.Get() != nullptr ? &o._pomSePlayer.Get()->transform() : nullptr;
    if (body != nullptr) {
        body->onStateEnter()
            .Subscribe([this, body, se](const engine::AnimatorStateNotice& n) {
                if (n.IsName(kBodyCrash)) {
                    SoundPlayer::PlayAt(Symbol::Sound::SE_MG_Rocket_Fall,
                                        se != nullptr ? se->position() : engine::Vector3{});
                }
                // Entering a state tagged as the flight's end sets the bit. Setting it twice does
                // no harm, so several tagged states may follow each other.
                if (NoticeHasTag(*body, n, kTagFlyEnd)) _endFlag |= END_FLAG_BODY_ANM;
            })
            .AddTo(bag);
        // Copied into the handler below, so the sound matches the result as it stood at lift-off.
        const FinishResult result = o._finishResult;
        body->onStateExit()
            .Subscribe([result, se](const engine::AnimatorStateNotice& n) {
                if (!n.IsName(kBodyFlyOn)) return;
                // Chosen as the body leaves its fly-on state: overflow for a count that ran out,
                // stall for a release too early, and launch for the rest, which is the success.
                std::string_view id = result == FinishResult::FailFull   ? Symbol::Sound::SE_MG_Rocket_Overflow
                                      : result == FinishResult::FailPoor ? Symbol::Sound::SE_MG_Rocket_Stall
                                                                         : Symbol::Sound::SE_MG_Rocket_Launch;
                if (se != nullptr) {
                    SoundPlayer::Play(id, *se);
                } else {
                    SoundPlayer::Play(id);
                }
            })
            .AddTo(bag);
    }
    if (face != nullptr) {
        face->onStateEnter()
            .Subscribe([this, face](const engine::AnimatorStateNotice& n) {
                if (NoticeHasTag(*face, n, kTagFlyEnd)) _endFlag |= END_FLAG_FACE_ANM;
            })
            .AddTo(bag);
    } else {
        _endFlag |= END_FLAG_FACE_ANM;
    }
    if (cam != nullptr) {
        cam->onStateEnter()
            .Subscribe([this, cam](const engine::AnimatorStateNotice& n) {
                if (NoticeHasTag(*cam, n, kTagFlyEnd)) _endFlag |= END_FLAG_CAMERA_ANM;
            })
            .AddTo(bag);
    } else {
        _endFlag |= END_FLAG_CAMERA_ANM;
    }
    if (body == nullptr) _endFlag |= END_FLAG_BODY_ANM;
    MiniGameRocketLowerCameraMove* lower = o._lowerCameraMove.Get();
    engine::TweenHandle tween = lower != nullptr ? lower->Disappear() : engine::TweenHandle{};
    // Disappear() returns an inactive handle when there is no camera to shrink; no completion
    // would follow, so the bit is set directly.
    if (tween.isActive()) {
        tween.OnComplete([this]() { _endFlag |= END_FLAG_LOWER_CAMERA; });
    } else {
        _endFlag |= END_FLAG_LOWER_CAMERA;
    }
    // The enum's number is what the animator controllers branch on, so the values of FinishResult
    // must not be reordered without them. Body and face get it before their trigger, so the flight
    // they start already knows its outcome.
    const int flyResult = static_cast<int>(o._finishResult);
    for (engine::Animator* a : {body, face, cam}) {
        if (a != nullptr) a->SetInteger("fly_result", flyResult);
    }
    for (engine::Animator* a : {body, face, fat}) {
        if (a != nullptr) a->SetTrigger("fly_on");
    }
    if (se != nullptr) {
        SoundPlayer::Play(Symbol::Sound::SE_MG_Rocket_LiftOff, *se);
    } else {
        SoundPlayer::Play(Symbol::Sound::SE_MG_Rocket_LiftOff);
    }
    Trace("lift-off");
}

void MiniGameRocketManager::StateFinishLaunch::OnUpdate() {
    MiniGameRocketManager& o = _owner;
    // Once the wait has begun this part takes over, and the end flags are no longer looked at.
    if (_nextTapWait >= 0.0f) {
        _nextTapWait -= o.world().clock().deltaTime();
        if (_nextTapWait <= 0.0f) {
            _nextTapWait = -1.0f;
            o.ShowNextTap();
        }
        return;
    }
    if (_endFlag != END_FLAG_ALL) return;
    // Cleared at once, because this state stays active while the fade runs; with the flags still
    // full, each further frame would start another fade.
    _endFlag = 0;
    if (o._finishResult != FinishResult::Success) {
        // A failed flight has no result scene: its last pose is held for one second before the tap
        // view.
        _nextTapWait = 1.0f;
        return;
    }
    MiniGameRocketManager* owner = &o;
    auto go = [owner]() { owner->ChangeManagerState(State::Result); };
    if (MiniGameRocketUIManager* ui = o._ui.Get()) {
        // The change of state is handed to the fade to run at its end, so the switch to the result
        // set is hidden by the covered screen.
        ui->StartFade(1.0f, 0.25f, go);
    } else {
        go();
    }
}

void MiniGameRocketManager::StateResult::OnEntry() {
    MiniGameRocketManager& o = _owner;
    // The adjuster and the camera animator both write to the main camera. Left enabled, they would
    // compete with the pose and field of view that the result flight sets.
    if (MiniGameRocketMainCameraAdjust* adjust = o._mainCameraAdjust.Get()) adjust->SetEnabled(false);
    if (engine::Animator* cam = o._mainCameraAnm.Get()) cam->SetEnabled(false);
    if (MiniGameRocketUIManager* ui = o._ui.Get()) ui->HideTimer();
    _wait = 0.25f;
    Trace("result flight");
}

void MiniGameRocketManager::StateResult::OnUpdate() {
    // Negative marks the work below as done, so it runs once although this state stays active.
    if (_wait < 0.0f) return;
    _wait -= _owner.world().clock().deltaTime();
    if (_wait > 0.0f) return;
    _wait = -1.0f;
    MiniGameRocketManager& o = _owner;
    // Hidden while the screen is still covered, before the result set takes its place.
    SetActive(o._mainGameRoot.Get(), false);
    MiniGameRocketResultManager* result = o._resultManager.Get();
    if (result == nullptr) {
        o.ShowNextTap();
        return;
    }
    MiniGameRocketManager* owner = &o;
    // Subscribed before Start is called, since a rank without a target set reports completion from
    // within that call.
    result->onSeqComplete().First().Subscribe([owner](Unit) { owner->ShowNextTap(); }).AddTo(o.disposables());
    // The result set is shown and posed before the fade opens the view; the flight starts only
    // through the callback, so its beginning is not lost behind the fade.
    result->Prepare();
    const int rank = static_cast<int>(o._successResult);
    auto start = [result, rank]() { result->Start(rank); };
    if (MiniGameRocketUIManager* ui = o._ui.Get()) {
        ui->StartFade(0.0f, 0.25f, start);
    } else {
        start();
    }
}
