// The ghost: floats until Pom comes within _moveStartDistance, then flies its
// scripted path (its offset from the start point follows _moveCurveX/_moveCurveY
// over time) while it fades out and in on its schedule, with an effect and a sound
// at every fade. Its fades run on the model fade (ModelFadeBase) of its object; its
// animation reports its logical states through EnemyGhostStateBehaviour markers.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "enemies/field/roster_field_enemy.h"
#include "engine/anim/animation_curve.h"
#include "engine/anim/state_machine_behaviour.h"
#include "engine/core/routine.h"

class ModelFadeBase;

class EnemyGhostParam {
public:
    struct TimeParam {
        void Serialize(engine::Archive& ar) {
            ar("_startTime", _startTime);
            ar("_fadeTime", _fadeTime);
        }
        float _startTime = 0.0f;
        float _fadeTime = 0.0f;
    };

    void Serialize(engine::Archive& ar);
    // Seconds since the flight began → offset in world units; a missing curve stops the flight.
    std::optional<engine::AnimationCurve> _moveCurveX;
    std::optional<engine::AnimationCurve> _moveCurveY;
    float _moveStartDistance = 0.0f;
    std::vector<TimeParam> _timeFadeOut;
    std::vector<TimeParam> _timeFadeIn;
};

class EnemyGhost : public RosterFieldEnemy {
public:
    enum class State : int { Initalize = 0, Standby = 1, Move = 2, Done = 3 };
    // One scheduled fade; the kind is kept apart from the time, so a 0 s fade-out
    // is still a fade-out.
    struct Fade {
        bool fadeOut = false;
        float time = 0.0f;
    };
    // Start time → fade; entries sharing a start time stay in the order added.
    using FadeTable = std::multimap<float, Fade>;

    EnemyGhost() : RosterFieldEnemy("EnemyGhost") {}
    void Serialize(engine::Archive& ar);

    void OnCreate() override;
    void Start() override;

    State AnimationState() const { return _state; }
    void SetAnimationState(State state);
    // Tuning set from code, before the ghost's first frame; not owned.
    void SetParam(const EnemyGhostParam* param) { _param = param; }

    // Shows one appear or vanish effect (by template) with its sound.
    void SetEffect(engine::GameObject* effectTemplate);
    void CheckMoveEndTime();

    float moveEndTime() const { return _moveEndTime; }
    float moveTime() const { return _moveTime; }
    engine::Vector3 moveStartPos() const { return _moveStartPos; }
    const FadeTable& paramFade() const { return _paramFade; }
    engine::RoutineHandle transparentCoroutine() const { return _transparentCoroutine; }
    bool isDone() const { return _isDone; }

protected:
    void OnRelocate() override;

private:
    void OnSetAnimationState(State state);
    void BeginState();
    engine::Routine StandbyRoutine();
    engine::Routine FadeRoutine();
    engine::Routine MoveRoutine();
    ModelFadeBase* modelFade();
    // The appear or vanish effect of a fade (its sound alone without a template).
    void ShowFade(bool appear);

    std::string _paramPath;
    const EnemyGhostParam* _param = nullptr;
    State _state = State::Initalize;
    engine::RoutineHandle _activeCoroutine;
    bool _isDone = false;
    engine::Ref<engine::GameObject> _effectAppear;
    engine::Ref<engine::GameObject> _effectDisappear;
    engine::RoutineHandle _transparentCoroutine;
    engine::Vector3 _moveStartPos;
    float _moveTime = 0.0f;
    float _moveEndTime = 0.0f;
    FadeTable _paramFade;
    bool _started = false;
    std::uint64_t _activeStarts = 0;  // counts the starts of active routines
};

// Marks a state of the ghost's animation with the logical state it reports.
class EnemyGhostStateBehaviour : public engine::StateMachineBehaviour {
public:
    void OnStateEnter(engine::Animator& animator, const engine::AnimatorStateNotice& state) override;
    void Serialize(engine::Archive& ar) { ar("_newState", _newState); }

private:
    EnemyGhost::State _newState = EnemyGhost::State::Initalize;
};
