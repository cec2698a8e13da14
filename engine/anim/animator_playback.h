// Runtime of one animator controller: parameters, per-layer state machines,
// transitions, state notifications and animation events. Standalone: the owner
// calls Update once per frame with the time step it wants (scaled or unscaled).
#pragma once

#include <cstdint>
#include <limits>
#include <string_view>
#include <vector>

#include "engine/anim/animator_controller.h"

namespace engine {

struct AnimatorStateInfo {
    std::int32_t shortNameHash = 0;
    std::int32_t fullPathHash = 0;
    std::int32_t tagHash = 0;
    float normalizedTime = 0.0f;  // whole part = completed loops; grows past 1 without loop
    float length = 0.0f;          // seconds
    float speed = 0.0f;           // the state's own speed
    float speedMultiplier = 1.0f;
    bool loop = false;
    int clipCount = 0;

    bool IsName(std::string_view name) const;  // short name or "Layer.State"
    bool IsTag(std::string_view tag) const;
};

// Enter / update / exit of a state on one layer. `name` is valid during the call.
struct AnimatorStateNotice {
    int layer = 0;
    std::int32_t shortNameHash = 0;
    std::int32_t fullPathHash = 0;
    float normalizedTime = 0.0f;
    std::string_view name;

    bool IsName(std::string_view stateName) const;
};

// An animation event crossed by the playing state. Views are valid during the call.
struct AnimationEventNotice {
    int layer = 0;
    std::int32_t stateShortNameHash = 0;
    std::string_view stateName;
    float time = 0.0f;  // seconds into the state
    std::string_view function;
    AnimationEventArgType argType = AnimationEventArgType::None;
    int intArg = 0;
    float floatArg = 0.0f;
    std::string_view stringArg;
};

class IAnimatorListener {
public:
    virtual ~IAnimatorListener() = default;
    virtual void OnStateEnter(const AnimatorStateNotice&) {}
    virtual void OnStateUpdate(const AnimatorStateNotice&) {}
    virtual void OnStateExit(const AnimatorStateNotice&) {}
    virtual void OnAnimationEvent(const AnimationEventNotice&) {}
};

// Semantics:
// - The first Update enters each layer's default state (or the state of a pending Play).
// - Play is applied at the next Update; Update(0) applies it at once. Playing the current
//   state only moves its time; a Play during a transition ends the transition.
// - Per layer, in index order: transitions are tried any-state first, then the current
//   state's, in declaration order. A transition fires when its conditions hold and, with an
//   exit time, once the normalised time has reached it (each loop for exitTime < 1 on a
//   looping state). Triggers used by the fired transition are consumed. A large step is cut
//   at every transition, so several may chain in one Update; at most 16 in a row without
//   time passing. No transition interrupts a running one.
// - Instant transition: exit(old) then enter(new). With a duration: enter(new) at its start,
//   both states advance, exit(old) at its end.
// - Events fire in the order they are crossed, across loop wraps, from the state's start time
//   (inclusive) onwards; those before a Play's start time do not fire. Time runs backwards
//   with a negative speed multiplier; exit times only open while time runs forwards.
// - Update notices follow the step for the current (and, in a transition, the next) state.
// - Listeners may set parameters and call Play; an Update from inside a listener is ignored.
// - Layer weights are reported, not applied: every layer runs whatever its weight.
class AnimatorPlayback {
public:
    static constexpr float kKeepTime = -std::numeric_limits<float>::infinity();
    static constexpr int kAnyLayer = -1;

    explicit AnimatorPlayback(AnimatorController controller);
    AnimatorPlayback(const AnimatorPlayback&) = delete;
    AnimatorPlayback& operator=(const AnimatorPlayback&) = delete;

    const AnimatorController& controller() const { return _controller; }

    // Parameters: false when the id is unknown or of another type.
    bool SetTrigger(std::int32_t id);
    bool SetTrigger(std::string_view name);
    bool ResetTrigger(std::int32_t id);
    bool ResetTrigger(std::string_view name);
    bool SetBool(std::int32_t id, bool value);
    bool SetBool(std::string_view name, bool value);
    bool SetInteger(std::int32_t id, int value);
    bool SetInteger(std::string_view name, int value);
    bool SetFloat(std::int32_t id, float value);
    bool SetFloat(std::string_view name, float value);
    // 0 / false when unknown; GetBool also reads a trigger.
    bool GetBool(std::int32_t id) const;
    bool GetBool(std::string_view name) const;
    int GetInteger(std::int32_t id) const;
    int GetInteger(std::string_view name) const;
    float GetFloat(std::int32_t id) const;
    float GetFloat(std::string_view name) const;
    bool HasParameter(std::int32_t id) const { return _controller.FindParameter(id) >= 0; }

    // Queues a state (short or full-path id / name). kAnyLayer = first layer holding it;
    // kKeepTime = keep the time when already in that state, else start at 0.
    // False when no such state or layer, or the time is not finite.
    bool Play(std::int32_t stateHash, int layer = kAnyLayer, float normalizedTime = kKeepTime);
    bool Play(std::string_view stateName, int layer = kAnyLayer, float normalizedTime = kKeepTime);

    // Advances by dt seconds times speed(); dt <= 0 (or not finite) evaluates without advancing.
    void Update(float dt);

    float speed() const { return _speed; }
    bool SetSpeed(float speed);  // >= 0; 0 freezes time

    int layerCount() const { return static_cast<int>(_layers.size()); }
    int GetLayerIndex(std::string_view name) const { return _controller.FindLayer(name); }
    float GetLayerWeight(int layer) const;
    bool SetLayerWeight(int layer, float weight);  // clamped to [0, 1]

    // Default info for an invalid layer; the next state only during a transition.
    AnimatorStateInfo GetCurrentStateInfo(int layer) const;
    AnimatorStateInfo GetNextStateInfo(int layer) const;
    bool IsInTransition(int layer) const;
    std::string_view GetCurrentStateName(int layer) const;
    std::string_view GetCurrentClipName(int layer) const;  // "" without a clip

    void AddListener(IAnimatorListener* listener);
    void RemoveListener(IAnimatorListener* listener);

private:
    struct ActiveState {
        int index = -1;
        float normalizedTime = 0.0f;
        bool startInclusive = true;  // events at the start time still to fire
    };
    struct Layer {
        ActiveState current;
        ActiveState next;
        bool inTransition = false;
        float transitionElapsed = 0.0f;
        float transitionDuration = 0.0f;
        float weight = 1.0f;
        bool hasPendingPlay = false;
        int pendingState = -1;
        float pendingTime = 0.0f;
        // No transition of `idleState` (nor any-state one) had its conditions hold at
        // parameter version `idleVersion`: none can fire until either changes.
        int idleState = -1;
        std::uint32_t idleVersion = 0;
    };
    struct Value {
        float f = 0.0f;
        int i = 0;
        bool b = false;
    };

    int Param(std::int32_t id, AnimatorParameterType type) const;
    bool SetBool(std::int32_t id, bool value, AnimatorParameterType type);
    const AnimatorState& StateOf(int layer, int index) const;
    float SpeedMultiplier(const AnimatorState& s) const;
    float Velocity(const AnimatorState& s) const;  // normalised units per second
    AnimatorStateInfo Info(int layer, const ActiveState& a) const;
    bool ConditionsHold(const AnimatorTransition& t) const;
    bool Eligible(int layer, const AnimatorTransition& t, bool anyState) const;

    void ApplyPlay(int layer);
    void StepLayer(int layer, float dt);
    // Also tells whether any transition's conditions held (with or without its exit time).
    const AnimatorTransition* FindReadyTransition(int layer, bool& anyEligible) const;
    const AnimatorTransition* FindExitTimeTransition(int layer, float within, float& when, float& target) const;
    void Begin(int layer, const AnimatorTransition& t);
    void Advance(int layer, ActiveState& a, float seconds);
    void AdvanceTo(int layer, ActiveState& a, float normalizedTime);
    void FireEvents(int layer, int state, float from, float to, bool inclusive);

    AnimatorStateNotice Notice(int layer, const ActiveState& a) const;
    void NotifyEnter(int layer, const ActiveState& a);
    void NotifyExit(int layer, const ActiveState& a);
    template <class F>
    void Dispatch(F&& f);

    AnimatorController _controller;
    std::vector<Value> _values;
    std::uint32_t _valuesVersion = 1;  // moves with every change of a parameter's value
    std::vector<Layer> _layers;
    std::vector<IAnimatorListener*> _listeners;
    int _dispatchDepth = 0;
    float _speed = 1.0f;
    bool _started = false;
    bool _updating = false;
};

}  // namespace engine
