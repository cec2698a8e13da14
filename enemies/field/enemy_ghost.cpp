/*
 * Runs a ghost enemy that waits until the player is close in x, then flies an offset path by time
 * while scheduled fades hide and show it. Animation markers drive it through SetAnimationState,
 * and BeginState starts the routines that belong to the state. Standby fixes the start point, end
 * time and fade table before it writes Move, because the move and fade routines read them. The
 * standby and move routines share one handle that a state change stops, while the fade routine has
 * its own, which Done stops.
 */
#include "enemies/field/enemy_ghost.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/animator.h"
#include "engine/assets/curve_field.h"
#include "engine/assets/object_template.h"
#include "engine/core/serialization.h"
#include "engine/core/world.h"
#include "engine/fx/particle_system.h"
#include "engine/physics/rigidbody_2d.h"
#include "foundation/effect/effect_play_controller.h"
#include "foundation/sound/sound_player.h"
#include "stage/gimmick/model_fade_base.h"
#include "stage/manager/stage_manager.h"

using State = EnemyGhost::State;

void EnemyGhostParam::Serialize(engine::Archive& ar) {
    ar("_moveCurveX", _moveCurveX);
    ar("_moveCurveY", _moveCurveY);
    ar("_moveStartDistance", _moveStartDistance);
    ar("_timeFadeOut", _timeFadeOut);
    ar("_timeFadeIn", _timeFadeIn);
}

void EnemyGhost::Serialize(engine::Archive& ar) {
    RosterFieldEnemy::Serialize(ar);
    ar("_param", _paramPath);
    ar("_effectAppear", _effectAppear);
    ar("_effectDisappear", _effectDisappear);
}

void EnemyGhost::OnCreate() {
    _param = LoadParam<EnemyGhostParam>(_paramPath);
    SetupBasicBehavior();
    // The effect templates wait hidden under the ghost; SetEffect shows copies.
    for (engine::GameObject* effect : {_effectAppear.Get(), _effectDisappear.Get()}) {
        if (effect != nullptr) effect->SetActive(false);
    }
}

void EnemyGhost::Start() {
    LoadSoundBank();
    _basicBehavior.Start();
    _started = true;
    // A state the animation reported before the first frame begins now.
    BeginState();
}

void EnemyGhost::SetAnimationState(State state) {
    if (_activeCoroutine) world().StopRoutine(_activeCoroutine);
    _activeCoroutine = {};
    OnSetAnimationState(state);
}

void EnemyGhost::OnSetAnimationState(State state) {
    _state = state;
    BeginState();
}

void EnemyGhost::BeginState() {
    // Done latches: once _isDone is set, later reports change _state but start nothing until
    // OnRelocate clears the flag.
    if (_isDone || _state == State::Initalize || !_started) return;
    switch (_state) {
        case State::Standby: {
            // The routine may write Move in its first step, which starts the move routine
            // as the active one: keep that handle then.
            const std::uint64_t before = ++_activeStarts;
            const engine::RoutineHandle h = world().StartRoutine(this, StandbyRoutine());
            if (before == _activeStarts && world().IsRoutineRunning(h)) _activeCoroutine = h;
            break;
        }
        case State::Move:
            // The fade routine outlives the active one, so a ghost relocated in flight still holds
            // this handle and gets no second routine reading the same table.
            if (!_transparentCoroutine) _transparentCoroutine = world().StartRoutine(this, FadeRoutine());
            // With an end time of 0, as a missing curve gives, no flight starts and the ghost
            // fades where it stands.
            if (_moveEndTime > 0.0f) {
                ++_activeStarts;
                _activeCoroutine = world().StartRoutine(this, MoveRoutine());
            }
            break;
        default:
            _isDone = true;
            // SetAnimationState has stopped standby or move only, so the fade routine is stopped
            // here. The 0 s fade-in then brings back a ghost that was beaten while faded out.
            if (_transparentCoroutine) world().StopRoutine(_transparentCoroutine);
            _transparentCoroutine = {};
            if (ModelFadeBase* fade = modelFade()) fade->StartFadeIn(0.0f);
            ShowFade(true);
            _paramFade.clear();
            break;
    }
}

ModelFadeBase* EnemyGhost::modelFade() {
    ModelFadeBase* fade = gameObject().GetComponent<ModelFadeBase>();
    if (fade == nullptr) ReportOnce("no model fade on the ghost; it does not fade");
    return fade;
}

engine::Routine EnemyGhost::StandbyRoutine() {
    for (;;) {
        StageManager* stage = Stage();
        // The distance counts on both sides: with a range of 10, a ghost at x 40 starts for Pom at
        // 30 as well as at 50. Height plays no part.
        if (stage != nullptr && _param != nullptr &&
            std::fabs(transform().position().x - stage->playerPosition().x) <= _param->_moveStartDistance) {
            _moveStartPos = transform().position();
            _moveTime = 0.0f;
            CheckMoveEndTime();
            _paramFade.clear();
            // Fade-ins go in first, so where both kinds share a start time the fade-in fires a
            // frame before the fade-out.
            for (const EnemyGhostParam::TimeParam& t : _param->_timeFadeIn) {
                _paramFade.emplace(t._startTime, Fade{false, t._fadeTime});
            }
            for (const EnemyGhostParam::TimeParam& t : _param->_timeFadeOut) {
                _paramFade.emplace(t._startTime, Fade{true, t._fadeTime});
            }
            // Must come last, since BeginState reads _moveEndTime in this call to decide whether
            // there is a flight.
            SetAnimationState(State::Move);
            co_return;
        }
        co_await engine::NextFrame();
    }
}

void EnemyGhost::CheckMoveEndTime() {
    _moveEndTime = 0.0f;
    if (_param == nullptr || !_param->_moveCurveX || !_param->_moveCurveY) return;
    // A curve without keys counts as ending at 0; ends of 3.2 and 2.0 give a flight of 3.2 s.
    auto last = [](const engine::AnimationCurve& c) { return c.length() > 0 ? c.keys().back().time : 0.0f; };
    _moveEndTime = std::max(last(*_param->_moveCurveX), last(*_param->_moveCurveY));
}

engine::Routine EnemyGhost::FadeRoutine() {
    ModelFadeBase* fade = modelFade();
    engine::Ref<ModelFadeBase> fadeRef(fade);
    float localTime = 0.0f;
    for (;;) {
        if (_paramFade.empty()) co_return;
        localTime += frameTime();
        // Only the earliest entry is looked at: at most one fires per frame.
        const auto first = _paramFade.begin();
        if (localTime >= first->first) {
            const Fade f = first->second;
            _paramFade.erase(first);
            // Looked up again at each firing because frames pass in between; if the component is
            // gone, the effect and sound still play.
            if (ModelFadeBase* m = fadeRef.Get()) {
                if (f.fadeOut) {
                    m->StartFadeOut(f.time);
                } else {
                    m->StartFadeIn(f.time);
                }
            }
            ShowFade(!f.fadeOut);
            if (_paramFade.empty()) co_return;
        }
        co_await engine::NextFrame();
    }
}

engine::Routine EnemyGhost::MoveRoutine() {
    for (;;) {
        // Tested before the step, so the time can end up to one frame past the end: at 3.2 with an
        // end of 3.2 one more step is taken.
        if (_moveEndTime < _moveTime || _param == nullptr || !_param->_moveCurveX || !_param->_moveCurveY) co_return;
        _moveTime += frameTime();
        // Offsets are added to the fixed start point, not to the current position, so the steps
        // build up no drift.
        const engine::Vector2 p{_moveStartPos.x + _param->_moveCurveX->Evaluate(_moveTime),
                                _moveStartPos.y + _param->_moveCurveY->Evaluate(_moveTime)};
        if (engine::Rigidbody2D* body = rigidbody()) body->SetPosition(p);
        transform().SetPosition({p.x, p.y, transform().position().z});
        co_await engine::NextFrame();
    }
}

void EnemyGhost::ShowFade(bool appear) {
    engine::GameObject* effect = appear ? _effectAppear.Get() : _effectDisappear.Get();
    if (effect != nullptr) {
        SetEffect(effect);
        return;
    }
    SoundPlayer::PlayAt(appear ? "SE_E_Ghost_Appear" : "SE_E_Ghost_Vanish", transform().position());
}

void EnemyGhost::SetEffect(engine::GameObject* effectTemplate) {
    if (effectTemplate != nullptr) {
        if (engine::GameObject* copy = engine::Instantiate(*effectTemplate, &transform())) {
            copy->SetActive(true);
            // Moved out from under the ghost, so the effect stays behind when the ghost flies on.
            copy->transform().SetParent(transform().parent(), true);
            copy->transform().SetPosition(transform().position());
            for (engine::ParticleSystem* ps : engine::ParticleSystem::CollectUnder(*copy)) ps->Play(false);
            Nu::Effect::EffectPlayController::SetDestroyPlayFinished(copy);
        }
    }
    // The sound follows from which template was passed; null or anything but the appear template
    // gives the vanish sound.
    const bool appear = effectTemplate != nullptr && effectTemplate == _effectAppear.Get();
    SoundPlayer::PlayAt(appear ? "SE_E_Ghost_Appear" : "SE_E_Ghost_Vanish", transform().position());
}

void EnemyGhost::OnRelocate() {
    _basicBehavior.OnRelocate();
    _isDone = false;
    // Only the active routine stops here; a fade schedule under way keeps running.
    SetAnimationState(State::Initalize);
}

void EnemyGhostStateBehaviour::OnStateEnter(engine::Animator& animator, const engine::AnimatorStateNotice&) {
    if (EnemyGhost* ghost = animator.gameObject().GetComponentInParent<EnemyGhost>()) {
        ghost->SetAnimationState(_newState);
    }
}
