// Animator: the component that runs an animator controller on a GameObject.
//
// It owns an AnimatorPlayback for its controller, advanced once per frame in the
// Animators phase by the world's AnimatorSystem (installed with the first animator)
// with the scaled or the unscaled frame time. It is not advanced while its object is
// inactive or the component disabled, and keeps its state meanwhile.
//
// State notices and animation events are published as streams; animation events also
// call the handlers bound by name on the object's AnimationEvents (animation_events.h).
// Notices hold views into the controller: valid during the call. The states' per-state
// behaviours (state_machine_behaviour.h) are made when the controller is attached and
// told of their state's entry and exit after the streams.
//
// The controller is set directly (SetController copies it) or by a resource path that is
// resolved on first use through the process-wide loader (SetControllerLoader).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <string_view>

#include "engine/anim/animator_playback.h"
#include "engine/anim/state_machine_behaviour.h"
#include "engine/core/object.h"
#include "engine/rx/observable.h"
#include "engine/rx/subject.h"

namespace engine {

class Archive;

enum class AnimatorUpdateMode {
    Normal,        // scaled frame time: frozen at time scale 0
    UnscaledTime,  // real frame time
};

class Animator : public Component {
public:
    static constexpr float kKeepTime = AnimatorPlayback::kKeepTime;
    static constexpr int kAnyLayer = AnimatorPlayback::kAnyLayer;

    // Returns the controller for a resource path, or null when there is none. The
    // controller is copied at once; the loader's result need not outlive the call.
    using ControllerLoader = std::function<const AnimatorController*(std::string_view path)>;
    static void SetControllerLoader(ControllerLoader loader);

    Animator();
    ~Animator() override;

    // ---- controller ----
    // Starts over with a copy of `controller` (no exit notices for the old one).
    void SetController(const AnimatorController& controller);
    // Replaces the controller by the one at `path`, loaded on first use.
    void SetControllerPath(std::string path);
    const std::string& controllerPath() const { return _controllerPath; }
    // Resolves a pending path; false (and a dev log, once per path) when there is no controller.
    bool hasController();
    // Null without a controller.
    AnimatorPlayback* playback();

    // ---- parameters: false when there is no controller or no such parameter ----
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
    bool GetBool(std::int32_t id);
    bool GetBool(std::string_view name);
    int GetInteger(std::int32_t id);
    int GetInteger(std::string_view name);
    float GetFloat(std::int32_t id);
    float GetFloat(std::string_view name);

    // ---- playback (see AnimatorPlayback) ----
    bool Play(std::int32_t stateHash, int layer = kAnyLayer, float normalizedTime = kKeepTime);
    bool Play(std::string_view stateName, int layer = kAnyLayer, float normalizedTime = kKeepTime);
    // Evaluates now, advancing by dt seconds (times speed); Update(0) applies a pending
    // Play without advancing. Runs whether or not the object is active.
    void Update(float dt);

    float speed() const { return _speed; }
    bool SetSpeed(float speed);  // >= 0; 0 freezes time
    AnimatorUpdateMode updateMode() const { return _updateMode; }
    void SetUpdateMode(AnimatorUpdateMode mode) { _updateMode = mode; }

    int layerCount();
    int GetLayerIndex(std::string_view name);
    float GetLayerWeight(int layer);
    bool SetLayerWeight(int layer, float weight);

    AnimatorStateInfo GetCurrentStateInfo(int layer);
    AnimatorStateInfo GetNextStateInfo(int layer);
    bool IsInTransition(int layer);
    std::string_view GetCurrentStateName(int layer);
    std::string_view GetCurrentClipName(int layer);

    // ---- notifications ----
    rx::Observable<AnimatorStateNotice> onStateEnter() const { return _enter.AsObservable(); }
    rx::Observable<AnimatorStateNotice> onStateUpdate() const { return _update.AsObservable(); }
    rx::Observable<AnimatorStateNotice> onStateExit() const { return _exit.AsObservable(); }
    // Every event crossed, whether or not a handler is bound to it.
    rx::Observable<AnimationEventNotice> onAnimationEvent() const { return _event.AsObservable(); }

    // The behaviours the controller lists on a state, made for this animator; empty
    // for an unknown layer or state.
    std::vector<StateMachineBehaviour*> GetBehaviours(int layer, std::string_view stateName);

    void OnCreate() override;
    // Controller path, update mode and speed (animator_serialization.cpp).
    void Serialize(Archive& ar);

private:
    friend class AnimatorSystem;

    class Relay final : public IAnimatorListener {
    public:
        explicit Relay(Animator& owner) : _owner(owner) {}
        void OnStateEnter(const AnimatorStateNotice& n) override {
            _owner._enter.OnNext(n);
            _owner.TellBehaviours(n, true);
        }
        void OnStateUpdate(const AnimatorStateNotice& n) override {
            if (_owner._update.hasObservers()) _owner._update.OnNext(n);
        }
        void OnStateExit(const AnimatorStateNotice& n) override {
            _owner._exit.OnNext(n);
            _owner.TellBehaviours(n, false);
        }
        void OnAnimationEvent(const AnimationEventNotice& n) override { _owner.DeliverEvent(n); }

    private:
        Animator& _owner;
    };

    // Called by the system once per frame.
    void Step(float scaledDt, float unscaledDt);
    void Attach(std::unique_ptr<AnimatorPlayback> playback);
    void DeliverEvent(const AnimationEventNotice& n);
    void MakeBehaviours();
    void TellBehaviours(const AnimatorStateNotice& n, bool enter);

    std::unique_ptr<AnimatorPlayback> _playback;
    Relay _relay{*this};
    std::string _controllerPath;
    bool _pathPending = false;
    bool _pathReported = false;
    float _speed = 1.0f;
    AnimatorUpdateMode _updateMode = AnimatorUpdateMode::Normal;
    World* _registeredWorld = nullptr;
    std::set<std::string, std::less<>> _reportedUnbound;
    // [layer][state] → that state's behaviours.
    std::vector<std::vector<std::vector<std::unique_ptr<StateMachineBehaviour>>>> _behaviours;
    unsigned _behaviourGeneration = 0;

    rx::Subject<AnimatorStateNotice> _enter;
    rx::Subject<AnimatorStateNotice> _update;
    rx::Subject<AnimatorStateNotice> _exit;
    rx::Subject<AnimationEventNotice> _event;
};

}  // namespace engine
