/*
 * Plays an animator controller on a scene object. The controller comes either directly or by path
 * through a shared loader; a path that cannot be loaded yet stays pending and is tried again
 * whenever playback() is called. Attach installs a new playback and rebuilds the state behaviours
 * to match its layers and states. Most queries and commands go through playback() and fall back to
 * false, zero or empty without a controller. Events go to the subject first and then to the
 * object's bound handlers.
 */
#include "engine/anim/animator.h"

#include <cmath>

#include "engine/anim/animation_events.h"
#include "engine/anim/animator_system.h"
#include "engine/core/log.h"
#include "engine/core/world.h"

namespace engine {
namespace {

// One loader serves all animators. While it is empty, paths stay pending.
Animator::ControllerLoader& Loader() {
    static Animator::ControllerLoader loader;
    return loader;
}

}  // namespace

void Animator::SetControllerLoader(ControllerLoader loader) { Loader() = std::move(loader); }

// The object's AnimationEvents, when a component binds on a first activation,
// takes the block kept here.
Animator::Animator() { AnimationEvents::KeepBlockFor(); }

// The relay is detached while the playback still exists. An animator that never reached OnCreate
// has no world and nothing to unregister.
Animator::~Animator() {
    AnimationEvents::DropBlockFor();
    if (_playback) _playback->RemoveListener(&_relay);
    if (_registeredWorld) AnimatorSystem::Unregister(*_registeredWorld, this);
}

void Animator::OnCreate() {
    if (_registeredWorld) return;
    // Remembered so that the destructor unregisters from the same world; it also makes a second
    // OnCreate do nothing.
    _registeredWorld = &world();
    AnimatorSystem::Register(*_registeredWorld, this);
}

// ---- controller ----

void Animator::Attach(std::unique_ptr<AnimatorPlayback> playback) {
    if (_playback) _playback->RemoveListener(&_relay);
    _playback = std::move(playback);
    // A speed set before there was a playback is applied here, and it carries over from one
    // controller to the next.
    _playback->SetSpeed(_speed);
    _playback->AddListener(&_relay);
    MakeBehaviours();
}

void Animator::MakeBehaviours() {
    _behaviours.clear();
    // Tells a TellBehaviours loop still running further up the stack that its list is gone.
    ++_behaviourGeneration;
    if (!_playback) return;
    const auto& registry = StateMachineBehaviourRegistry::Main();
    std::set<std::string, std::less<>> reported;
    for (const AnimatorLayer& layer : _playback->controller().layers()) {
        // Every layer and state gets a list, even an empty one, so that the indices match the
        // controller's own.
        auto& states = _behaviours.emplace_back();
        for (const AnimatorState& state : layer.states) {
            auto& list = states.emplace_back();
            for (const AnimatorStateBehaviour& b : state.behaviours) {
                SerializationContext ctx;
                ctx.where = "Animator '" + name() + "': state '" + state.name + "': behaviour '" + b.type + "'";
                // Parsing without exceptions: malformed text yields a discarded value, which is
                // passed on to the registry.
                const Json fields = b.fields.empty() ? Json::object() : Json::parse(b.fields, nullptr, false);
                std::unique_ptr<StateMachineBehaviour> made = registry.Create(b.type, fields, ctx);
                if (made) {
                    list.push_back(std::move(made));
                } else if (reported.insert(b.type).second) {
                    Log::Dev("Animator '" + name() + "': no behaviour type '" + b.type + "'; skipped");
                }
            }
        }
    }
}

void Animator::TellBehaviours(const AnimatorStateNotice& n, bool enter) {
    // The lists are empty without a playback, so the layer check also keeps the indexing below in
    // range.
    if (n.layer < 0 || n.layer >= static_cast<int>(_behaviours.size()) || !_playback) return;
    const AnimatorLayer& layer = _playback->controller().layers()[static_cast<std::size_t>(n.layer)];
    const int index = layer.FindState(n.shortNameHash);
    if (index < 0) return;
    // A behaviour may replace the controller from its call: the lists change only
    // with the generation, so the live list is read again only while it holds.
    const auto& list = _behaviours[static_cast<std::size_t>(n.layer)][static_cast<std::size_t>(index)];
    const unsigned generation = _behaviourGeneration;
    for (std::size_t i = 0; _behaviourGeneration == generation && i < list.size(); ++i) {
        StateMachineBehaviour* b = list[i].get();
        if (enter) b->OnStateEnter(*this, n);
        else b->OnStateExit(*this, n);
    }
}

std::vector<StateMachineBehaviour*> Animator::GetBehaviours(int layer, std::string_view stateName) {
    std::vector<StateMachineBehaviour*> out;
    // Must come before the size check: it may load a pending controller and so fill _behaviours.
    AnimatorPlayback* p = playback();
    if (p == nullptr || layer < 0 || layer >= static_cast<int>(_behaviours.size())) return out;
    const auto& states = p->controller().layers()[static_cast<std::size_t>(layer)].states;
    for (std::size_t i = 0; i < states.size(); ++i) {
        // The loop goes on after a match, so states sharing a name in the layer all contribute.
        // The pointers returned stay owned by the animator and end with the next controller or
        // path change.
        if (states[i].name != stateName) continue;
        for (const auto& b : _behaviours[static_cast<std::size_t>(layer)][i]) out.push_back(b.get());
    }
    return out;
}

void Animator::SetController(const AnimatorController& controller) {
    // A path left pending would make the next playback() call replace this controller.
    _pathPending = false;
    _controllerPath.clear();
    Attach(std::make_unique<AnimatorPlayback>(controller));
}

void Animator::SetControllerPath(std::string path) {
    // The old playback and its behaviours go before the new path is tried, so a failed load leaves
    // the animator without a controller rather than with the previous one.
    if (_playback) _playback->RemoveListener(&_relay);
    _playback.reset();
    MakeBehaviours();
    _controllerPath = std::move(path);
    _pathPending = true;
    _pathReported = false;
    // The loader reads and keeps the controller now (a scene's animators set their
    // paths while it loads), and the playback is made now, so that the first use
    // in play reads and allocates nothing.
    if (!Loader()) return;
    // A null result is not logged here. The path stays pending, and playback() reports it at the
    // first use that fails.
    if (const AnimatorController* c = Loader()(_controllerPath)) {
        _pathPending = false;
        Attach(std::make_unique<AnimatorPlayback>(*c));
    }
}

// Not a pure query: with a path pending it may load the controller or log the failure.
bool Animator::hasController() { return playback() != nullptr; }

AnimatorPlayback* Animator::playback() {
    if (_pathPending) {
        const AnimatorController* c = Loader() ? Loader()(_controllerPath) : nullptr;
        if (c) {
            _pathPending = false;
            Attach(std::make_unique<AnimatorPlayback>(*c));
        } else {
            // Logged once per path, while the loader is asked again on each call.
            // SetControllerPath resets the flag.
            if (!_pathReported) {
                _pathReported = true;
                Log::Dev("Animator '" + name() + "': no controller at '" +
                         _controllerPath + (Loader() ? "'" : "' (no controller loader set)"));
            }
            return nullptr;
        }
    }
    // Null without a message when neither a controller nor a path was set.
    return _playback.get();
}

// ---- parameters ----

bool Animator::SetTrigger(std::int32_t id) { auto* p = playback(); return p && p->SetTrigger(id); }
// These setters return false without a controller, and the value is not kept for one attached
// later.
bool Animator::SetTrigger(std::string_view n) { auto* p = playback(); return p && p->SetTrigger(n); }
bool Animator::ResetTrigger(std::int32_t id) { auto* p = playback(); return p && p->ResetTrigger(id); }
bool Animator::ResetTrigger(std::string_view n) { auto* p = playback(); return p && p->ResetTrigger(n); }
bool Animator::SetBool(std::int32_t id, bool v) { auto* p = playback(); return p && p->SetBool(id, v); }
bool Animator::SetBool(std::string_view n, bool v) { auto* p = playback(); return p && p->SetBool(n, v); }
bool Animator::SetInteger(std::int32_t id, int v) { auto* p = playback(); return p && p->SetInteger(id, v); }
bool Animator::SetInteger(std::string_view n, int v) { auto* p = playback(); return p && p->SetInteger(n, v); }
bool Animator::SetFloat(std::int32_t id, float v) { auto* p = playback(); return p && p->SetFloat(id, v); }
bool Animator::SetFloat(std::string_view n, float v) { auto* p = playback(); return p && p->SetFloat(n, v); }
bool Animator::GetBool(std::int32_t id) { auto* p = playback(); return p && p->GetBool(id); }
bool Animator::GetBool(std::string_view n) { auto* p = playback(); return p && p->GetBool(n); }
// A 0 may be the parameter's value or mean that there is no controller; hasController() tells the
// two apart.
int Animator::GetInteger(std::int32_t id) { auto* p = playback(); return p ? p->GetInteger(id) : 0; }
int Animator::GetInteger(std::string_view n) { auto* p = playback(); return p ? p->GetInteger(n) : 0; }
float Animator::GetFloat(std::int32_t id) { auto* p = playback(); return p ? p->GetFloat(id) : 0.0f; }
float Animator::GetFloat(std::string_view n) { auto* p = playback(); return p ? p->GetFloat(n) : 0.0f; }

// ---- playback ----

bool Animator::Play(std::int32_t stateHash, int layer, float normalizedTime) {
    auto* p = playback();
    return p && p->Play(stateHash, layer, normalizedTime);
}

bool Animator::Play(std::string_view stateName, int layer, float normalizedTime) {
    auto* p = playback();
    return p && p->Play(stateName, layer, normalizedTime);
}

// Has no check for an inactive object, unlike Step, so a direct call advances a disabled animator
// too.
void Animator::Update(float dt) {
    if (auto* p = playback()) p->Update(dt);
}

bool Animator::SetSpeed(float speed) {
    // Rejects NaN, infinite and negative speeds and keeps the previous one; 0 is accepted.
    if (!std::isfinite(speed) || speed < 0.0f) return false;
    _speed = speed;
    // Uses the member rather than playback(), so that setting a speed does not trigger a load.
    // Attach applies it later.
    if (_playback) _playback->SetSpeed(speed);
    return true;
}

void Animator::Step(float scaledDt, float unscaledDt) {
    if (!isActiveAndEnabled()) return;
    // With a scaled step of 0 and an unscaled one of 0.016, an animator in UnscaledTime mode
    // advances by 0.016 and one in another mode by 0.
    Update(_updateMode == AnimatorUpdateMode::UnscaledTime ? unscaledDt : scaledDt);
}

int Animator::layerCount() { auto* p = playback(); return p ? p->layerCount() : 0; }
// The fallback is -1 because 0 would be a valid layer index.
int Animator::GetLayerIndex(std::string_view n) { auto* p = playback(); return p ? p->GetLayerIndex(n) : -1; }
float Animator::GetLayerWeight(int layer) { auto* p = playback(); return p ? p->GetLayerWeight(layer) : 0.0f; }
bool Animator::SetLayerWeight(int layer, float w) { auto* p = playback(); return p && p->SetLayerWeight(layer, w); }

AnimatorStateInfo Animator::GetCurrentStateInfo(int layer) {
    auto* p = playback();
    return p ? p->GetCurrentStateInfo(layer) : AnimatorStateInfo{};
}
AnimatorStateInfo Animator::GetNextStateInfo(int layer) {
    auto* p = playback();
    return p ? p->GetNextStateInfo(layer) : AnimatorStateInfo{};
}
bool Animator::IsInTransition(int layer) { auto* p = playback(); return p && p->IsInTransition(layer); }
std::string_view Animator::GetCurrentStateName(int layer) {
    auto* p = playback();
    return p ? p->GetCurrentStateName(layer) : std::string_view{};
}
std::string_view Animator::GetCurrentClipName(int layer) {
    auto* p = playback();
    return p ? p->GetCurrentClipName(layer) : std::string_view{};
}

// ---- events ----

void Animator::DeliverEvent(const AnimationEventNotice& n) {
    // Subscribers get the event whether or not a handler is bound for it.
    _event.OnNext(n);
    auto* handlers = gameObject().GetComponent<AnimationEvents>();
    // Dispatch returns false when no live handler matched, so an object whose handlers have all
    // gone counts as unbound as well.
    if (handlers && handlers->Dispatch(n)) return;
    // Each function name is logged once per animator, since an event in a looping clip would
    // otherwise repeat the message on every pass.
    if (_reportedUnbound.count(n.function) > 0) return;
    _reportedUnbound.emplace(n.function);
    Log::Dev("Animator '" + name() + "': no handler for animation event '" + std::string(n.function) + "'");
}

}  // namespace engine
