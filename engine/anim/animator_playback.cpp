/*
 * Runs an animator controller's layers through time and reports what happens to listeners. The
 * setters change parameter values and Play files a request; both take effect in Update, which
 * applies the requests, steps each layer through its transitions and then sends the update
 * notices. Listeners are called synchronously in the middle of this and may call the setters or
 * Play. _valuesVersion links the two sides: it rises when a parameter changes, and StepLayer skips
 * the transition search while it stands still.
 */
#include "engine/anim/animator_playback.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/animator_ids.h"

namespace engine {

namespace {

// Bounds the transitions a layer takes without time passing, so that two states whose conditions
// lead to each other can't keep StepLayer in its loop.
constexpr int kMaxInstantTransitions = 16;
constexpr long long kMaxEventLoopsPerStep = 100000;

// Exit-time gate: level test on the normalised time.
bool RepeatsEachLoop(const AnimatorState& s, float exitTime) { return s.loop && exitTime < 1.0f; }

// In a looping state an exit time below 1 is compared with the fraction of the current loop: with
// 0.75 the gate is open at 2.8 and closed again at 3.1. Otherwise the whole time counts, so an
// exit time of 1.5 opens once and stays open while the state plays forward.
bool GateOpen(const AnimatorState& s, float n, float exitTime) {
    if (!RepeatsEachLoop(s, exitTime)) return n >= exitTime;
    return n - std::floor(n) >= exitTime;
}

}  // namespace

bool AnimatorStateInfo::IsName(std::string_view name) const {
    std::int32_t h = StringToHash(name);
    return h == shortNameHash || h == fullPathHash;
}

bool AnimatorStateInfo::IsTag(std::string_view tag) const { return StringToHash(tag) == tagHash; }

bool AnimatorStateNotice::IsName(std::string_view stateName) const {
    std::int32_t h = StringToHash(stateName);
    return h == shortNameHash || h == fullPathHash;
}

// _values runs parallel to parameters(), and _layers to layers(), so the same index serves both.
// The default states are set here without a notice; their enter notices wait for the first Update.
AnimatorPlayback::AnimatorPlayback(AnimatorController controller) : _controller(std::move(controller)) {
    for (const auto& p : _controller.parameters()) _values.push_back({p.defaultFloat, p.defaultInt, p.defaultBool});
    for (const auto& l : _controller.layers()) {
        Layer layer;
        layer.current.index = l.defaultState;
        layer.weight = l.defaultWeight;
        _layers.push_back(layer);
    }
}

// ---- parameters ----

int AnimatorPlayback::Param(std::int32_t id, AnimatorParameterType type) const {
    // A parameter of another type counts as unknown, so SetFloat on an int parameter returns false
    // and changes nothing.
    int i = _controller.FindParameter(id);
    if (i < 0 || _controller.parameters()[i].type != type) return -1;
    return i;
}

// Triggers use the same `b` slot as bools. The type passed along keeps SetBool from setting a
// trigger and SetTrigger from setting a bool.
bool AnimatorPlayback::SetTrigger(std::int32_t id) { return SetBool(id, true, AnimatorParameterType::Trigger); }
bool AnimatorPlayback::ResetTrigger(std::int32_t id) { return SetBool(id, false, AnimatorParameterType::Trigger); }
bool AnimatorPlayback::SetBool(std::int32_t id, bool value) { return SetBool(id, value, AnimatorParameterType::Bool); }

bool AnimatorPlayback::SetBool(std::int32_t id, bool value, AnimatorParameterType type) {
    int i = Param(id, type);
    if (i < 0) return false;
    // The version rises on a real change only, so setting the same value in each frame doesn't
    // make StepLayer search again.
    if (_values[i].b != value) {
        _values[i].b = value;
        ++_valuesVersion;
    }
    return true;
}
bool AnimatorPlayback::SetInteger(std::int32_t id, int value) {
    int i = Param(id, AnimatorParameterType::Int);
    if (i < 0) return false;
    if (_values[i].i != value) {
        _values[i].i = value;
        ++_valuesVersion;
    }
    return true;
}
bool AnimatorPlayback::SetFloat(std::int32_t id, float value) {
    int i = Param(id, AnimatorParameterType::Float);
    // NaN and infinity are refused, as the value may feed Velocity and would spoil the state's
    // time.
    if (i < 0 || !std::isfinite(value)) return false;
    // -0 and 0 compare alike in every condition; the value read back is the one set.
    if (_values[i].f != value) ++_valuesVersion;
    _values[i].f = value;
    return true;
}
bool AnimatorPlayback::GetBool(std::int32_t id) const {
    int i = _controller.FindParameter(id);
    if (i < 0) return false;
    auto type = _controller.parameters()[i].type;
    // Doesn't go through Param because triggers can be read too: true from SetTrigger until a
    // transition uses the trigger up or it is reset.
    return (type == AnimatorParameterType::Bool || type == AnimatorParameterType::Trigger) && _values[i].b;
}
int AnimatorPlayback::GetInteger(std::int32_t id) const {
    int i = Param(id, AnimatorParameterType::Int);
    return i < 0 ? 0 : _values[i].i;
}
float AnimatorPlayback::GetFloat(std::int32_t id) const {
    int i = Param(id, AnimatorParameterType::Float);
    return i < 0 ? 0.0f : _values[i].f;
}

// The overloads by name hash the string on each call; frequent callers can keep the id instead.
bool AnimatorPlayback::SetTrigger(std::string_view name) { return SetTrigger(StringToHash(name)); }
bool AnimatorPlayback::ResetTrigger(std::string_view name) { return ResetTrigger(StringToHash(name)); }
bool AnimatorPlayback::SetBool(std::string_view name, bool value) { return SetBool(StringToHash(name), value); }
bool AnimatorPlayback::SetInteger(std::string_view name, int value) { return SetInteger(StringToHash(name), value); }
bool AnimatorPlayback::SetFloat(std::string_view name, float value) { return SetFloat(StringToHash(name), value); }
bool AnimatorPlayback::GetBool(std::string_view name) const { return GetBool(StringToHash(name)); }
int AnimatorPlayback::GetInteger(std::string_view name) const { return GetInteger(StringToHash(name)); }
float AnimatorPlayback::GetFloat(std::string_view name) const { return GetFloat(StringToHash(name)); }

// ---- playback control ----

bool AnimatorPlayback::Play(std::int32_t stateHash, int layer, float normalizedTime) {
    // NaN fails both tests, since it compares unequal to everything.
    if (!(normalizedTime == kKeepTime || std::isfinite(normalizedTime))) return false;
    int target = -1;
    int state = -1;
    if (layer == kAnyLayer) {
        // With kAnyLayer the lowest layer that has the state is taken.
        for (int i = 0; i < layerCount() && target < 0; ++i) {
            state = _controller.layers()[i].FindState(stateHash);
            if (state >= 0) target = i;
        }
    } else if (layer >= 0 && layer < layerCount()) {
        state = _controller.layers()[layer].FindState(stateHash);
        if (state >= 0) target = layer;
    }
    if (target < 0) return false;
    Layer& l = _layers[target];
    // Just files the request; the queries go on reporting the old state until Update applies it. A
    // second Play on the same layer before then replaces the first.
    l.hasPendingPlay = true;
    l.pendingState = state;
    l.pendingTime = normalizedTime;
    return true;
}

bool AnimatorPlayback::Play(std::string_view stateName, int layer, float normalizedTime) {
    return Play(StringToHash(stateName), layer, normalizedTime);
}

bool AnimatorPlayback::SetSpeed(float speed) {
    // Zero is allowed and stops time, though Update still takes transitions whose conditions hold
    // and that need no more time.
    if (!std::isfinite(speed) || speed < 0.0f) return false;
    _speed = speed;
    return true;
}

float AnimatorPlayback::GetLayerWeight(int layer) const {
    return layer >= 0 && layer < layerCount() ? _layers[layer].weight : 0.0f;
}

bool AnimatorPlayback::SetLayerWeight(int layer, float weight) {
    if (layer < 0 || layer >= layerCount() || !std::isfinite(weight)) return false;
    // StepLayer doesn't read the weight, so a layer at 0 still runs and sends its notices.
    _layers[layer].weight = std::clamp(weight, 0.0f, 1.0f);
    return true;
}

// ---- queries ----

const AnimatorState& AnimatorPlayback::StateOf(int layer, int index) const {
    return _controller.layers()[layer].states[index];
}

float AnimatorPlayback::SpeedMultiplier(const AnimatorState& s) const {
    return s.speedParameter >= 0 ? _values[s.speedParameter].f : 1.0f;
}

// Normalised time per second: length 0.5, speed 1 and multiplier 0.5 give 1 * 0.5 / 0.5 = 1. A
// negative multiplier makes the state run backwards.
float AnimatorPlayback::Velocity(const AnimatorState& s) const { return s.speed * SpeedMultiplier(s) / s.length; }

AnimatorStateInfo AnimatorPlayback::Info(int layer, const ActiveState& a) const {
    AnimatorStateInfo info;
    if (a.index < 0) return info;
    const AnimatorState& s = StateOf(layer, a.index);
    info.shortNameHash = s.shortNameHash;
    info.fullPathHash = s.fullPathHash;
    info.tagHash = s.tagHash;
    info.normalizedTime = a.normalizedTime;
    info.length = s.length;
    info.speed = s.speed;
    info.speedMultiplier = SpeedMultiplier(s);
    info.loop = s.loop;
    info.clipCount = s.clip.empty() ? 0 : 1;
    return info;
}

AnimatorStateInfo AnimatorPlayback::GetCurrentStateInfo(int layer) const {
    if (layer < 0 || layer >= layerCount()) return {};
    return Info(layer, _layers[layer].current);
}

AnimatorStateInfo AnimatorPlayback::GetNextStateInfo(int layer) const {
    if (layer < 0 || layer >= layerCount() || !_layers[layer].inTransition) return {};
    return Info(layer, _layers[layer].next);
}

bool AnimatorPlayback::IsInTransition(int layer) const {
    return layer >= 0 && layer < layerCount() && _layers[layer].inTransition;
}

std::string_view AnimatorPlayback::GetCurrentStateName(int layer) const {
    if (layer < 0 || layer >= layerCount()) return {};
    return StateOf(layer, _layers[layer].current.index).name;
}

std::string_view AnimatorPlayback::GetCurrentClipName(int layer) const {
    if (layer < 0 || layer >= layerCount()) return {};
    return StateOf(layer, _layers[layer].current.index).clip;
}

// ---- listeners ----

void AnimatorPlayback::AddListener(IAnimatorListener* listener) {
    // Null and listeners already present are ignored, so nobody is called twice for one notice.
    if (listener && std::find(_listeners.begin(), _listeners.end(), listener) == _listeners.end())
        _listeners.push_back(listener);
}

void AnimatorPlayback::RemoveListener(IAnimatorListener* listener) {
    auto it = std::find(_listeners.begin(), _listeners.end(), listener);
    if (it == _listeners.end() || !listener) return;
    // Erasing here would shift the later entries under Dispatch's running index and one listener
    // would be passed over. The emptied slot also keeps a removed listener from being called later
    // in the same round.
    if (_dispatchDepth > 0) *it = nullptr;  // compacted when dispatch ends
    else _listeners.erase(it);
}

template <class F>
void AnimatorPlayback::Dispatch(F&& f) {
    ++_dispatchDepth;
    // Walks by index because AddListener may reallocate the vector during a call.
    const std::size_t count = _listeners.size();  // listeners added meanwhile wait for the next notice
    for (std::size_t i = 0; i < count; ++i)
        if (IAnimatorListener* l = _listeners[i]) f(*l);
    if (--_dispatchDepth == 0)
        _listeners.erase(std::remove(_listeners.begin(), _listeners.end(), nullptr), _listeners.end());
}

AnimatorStateNotice AnimatorPlayback::Notice(int layer, const ActiveState& a) const {
    const AnimatorState& s = StateOf(layer, a.index);
    return {layer, s.shortNameHash, s.fullPathHash, a.normalizedTime, s.name};
}

void AnimatorPlayback::NotifyEnter(int layer, const ActiveState& a) {
    AnimatorStateNotice n = Notice(layer, a);
    Dispatch([&](IAnimatorListener& l) { l.OnStateEnter(n); });
}

void AnimatorPlayback::NotifyExit(int layer, const ActiveState& a) {
    AnimatorStateNotice n = Notice(layer, a);
    Dispatch([&](IAnimatorListener& l) { l.OnStateExit(n); });
}

// ---- evaluation ----

void AnimatorPlayback::Update(float dt) {
    // A listener that calls Update from within a notice gets no effect. The guard clears the flag
    // on leaving, even if a listener throws.
    if (_updating) return;
    _updating = true;
    struct Guard {
        bool& flag;
        ~Guard() { flag = false; }
    } guard{_updating};

    // A negative or non-finite dt becomes a step of 0, which still applies Play requests and tests
    // transitions.
    float step = (std::isfinite(dt) && dt > 0.0f ? dt : 0.0f) * _speed;
    if (!std::isfinite(step)) step = 0.0f;
    if (!_started) {
        _started = true;
        for (int i = 0; i < layerCount(); ++i) {
            Layer& l = _layers[i];
            // A Play made before the first Update replaces the default state outright, so the
            // default state gets neither an enter nor an exit notice.
            if (l.hasPendingPlay) {
                l.hasPendingPlay = false;
                l.current.index = l.pendingState;
                l.current.normalizedTime = l.pendingTime == kKeepTime ? 0.0f : l.pendingTime;
            }
            NotifyEnter(i, l.current);
        }
    }
    // Also picks up Play calls made by listeners during the first enter notices above.
    for (int i = 0; i < layerCount(); ++i)
        if (_layers[i].hasPendingPlay) ApplyPlay(i);
    for (int i = 0; i < layerCount(); ++i) StepLayer(i, step);
    // A separate pass after the stepping, so that a listener querying another layer finds it
    // already advanced to this frame.
    for (int i = 0; i < layerCount(); ++i) {
        const Layer& l = _layers[i];
        AnimatorStateNotice cur = Notice(i, l.current);
        Dispatch([&](IAnimatorListener& x) { x.OnStateUpdate(cur); });
        if (l.inTransition) {
            AnimatorStateNotice next = Notice(i, l.next);
            Dispatch([&](IAnimatorListener& x) { x.OnStateUpdate(next); });
        }
    }
}

void AnimatorPlayback::ApplyPlay(int layer) {
    Layer& l = _layers[layer];
    // The request is cleared and copied out before any notice goes out. A listener may call Play
    // on this layer again, and that new request must survive for a later pass.
    l.hasPendingPlay = false;
    const int state = l.pendingState;
    const bool keep = l.pendingTime == kKeepTime;
    const float time = l.pendingTime;
    auto setTime = [&](ActiveState& a) {
        if (keep) return;
        a.normalizedTime = time;
        // Lets an event lying exactly at the start time fire in the next advance.
        a.startInclusive = true;
    };

    if (l.inTransition) {
        l.inTransition = false;
        // Playing the source state cancels the transition: the destination exits, and the source
        // gets no second enter because it never left.
        if (state == l.current.index) {
            NotifyExit(layer, l.next);
            setTime(l.current);
            return;
        }
        // The destination had its enter notice when the transition began, so it takes over without
        // another one.
        if (state == l.next.index) {
            NotifyExit(layer, l.current);
            l.current = l.next;
            setTime(l.current);
            return;
        }
        NotifyExit(layer, l.current);
        NotifyExit(layer, l.next);
    } else if (state == l.current.index) {
        // Playing the current state moves its time without exit or enter notices; with kKeepTime
        // nothing changes.
        setTime(l.current);
        return;
    } else {
        NotifyExit(layer, l.current);
    }
    // A newly entered state has no earlier time to keep, so kKeepTime means 0 here.
    l.current = {state, keep ? 0.0f : time, true};
    NotifyEnter(layer, l.current);
}

// The conditions are joined by "and". An empty list holds, which leaves a transition to its exit
// time alone.
bool AnimatorPlayback::ConditionsHold(const AnimatorTransition& t) const {
    for (const auto& c : t.conditions) {
        const Value& v = _values[c.parameter];
        const bool isInt = _controller.parameters()[c.parameter].type == AnimatorParameterType::Int;
        // Compared as double, which represents each 32-bit int exactly; float would round 16777217
        // to 16777216.
        const double x = isInt ? static_cast<double>(v.i) : static_cast<double>(v.f);
        bool ok = false;
        switch (c.mode) {
        case AnimatorConditionMode::If: ok = v.b; break;
        case AnimatorConditionMode::IfNot: ok = !v.b; break;
        case AnimatorConditionMode::Greater: ok = x > c.threshold; break;
        case AnimatorConditionMode::Less: ok = x < c.threshold; break;
        case AnimatorConditionMode::Equals: ok = x == c.threshold; break;
        case AnimatorConditionMode::NotEqual: ok = x != c.threshold; break;
        }
        if (!ok) return false;
    }
    return true;
}

bool AnimatorPlayback::Eligible(int layer, const AnimatorTransition& t, bool anyState) const {
    // Without this test an any-state transition whose condition stays true would restart its own
    // destination again and again.
    if (anyState && !t.canTransitionToSelf && t.to == _layers[layer].current.index) return false;
    return ConditionsHold(t);
}

// Returns the first transition that can start now, any-state ones first and then the state's own
// in stored order. anyEligible turns true as soon as some transition's conditions hold, even if
// its exit gate is still closed; false tells StepLayer that time alone can't start anything.
const AnimatorTransition* AnimatorPlayback::FindReadyTransition(int layer, bool& anyEligible) const {
    const ActiveState& a = _layers[layer].current;
    const AnimatorState& s = StateOf(layer, a.index);
    anyEligible = false;
    auto ready = [&](const AnimatorTransition& t, bool any) {
        if (!Eligible(layer, t, any)) return false;
        anyEligible = true;
        return !t.hasExitTime || GateOpen(s, a.normalizedTime, t.exitTime);
    };
    for (const auto& t : _controller.layers()[layer].anyStateTransitions)
        if (ready(t, true)) return &t;
    for (const auto& t : s.transitions)
        if (ready(t, false)) return &t;
    return nullptr;
}

const AnimatorTransition* AnimatorPlayback::FindExitTimeTransition(int layer, float within, float& when,
                                                                  float& target) const {
    // Finds the exit gate that the state reaches first within `within` seconds; `when` receives
    // the seconds until then and `target` the normalised time of the gate. Both are left alone
    // when null is returned.
    const ActiveState& a = _layers[layer].current;
    const AnimatorState& s = StateOf(layer, a.index);
    const float v = Velocity(s);
    // A paused or backward-running state doesn't move towards a gate.
    if (!(v > 0.0f)) return nullptr;
    const AnimatorTransition* best = nullptr;
    auto consider = [&](const AnimatorTransition& t, bool any) {
        if (!t.hasExitTime || !Eligible(layer, t, any)) return;
        const float n = a.normalizedTime;
        // In a looping state at 2.25 with exit time 0.75 the gate is at 2 + 0.75 = 2.75; at a
        // velocity of 2 that is 0.25 s away.
        const float gate = RepeatsEachLoop(s, t.exitTime) ? std::floor(n) + t.exitTime : t.exitTime;
        // A gate at or behind the current time is already open and belongs to FindReadyTransition.
        if (gate <= n) return;
        const float dt = (gate - n) / v;
        // On a tie the one considered first stays, which keeps the same priority as
        // FindReadyTransition.
        if (dt > within || (best && dt >= when)) return;
        best = &t;
        when = dt;
        target = gate;
    };
    for (const auto& t : _controller.layers()[layer].anyStateTransitions) consider(t, true);
    for (const auto& t : s.transitions) consider(t, false);
    return best;
}

// Uses up the set triggers among the conditions, then starts the transition. A trigger that no
// started transition tests stays set.
void AnimatorPlayback::Begin(int layer, const AnimatorTransition& t) {
    for (const auto& c : t.conditions)
        if (_controller.parameters()[c.parameter].type == AnimatorParameterType::Trigger && _values[c.parameter].b) {
            _values[c.parameter].b = false;
            ++_valuesVersion;
        }
    Layer& l = _layers[layer];
    // Worked out while `current` is still the source state: a duration of 0.5 source lengths with
    // a length of 0.5 s gives 0.25 s.
    const float duration = t.fixedDuration ? t.duration : t.duration * StateOf(layer, l.current.index).length;
    const ActiveState dest{t.to, t.offset, true};
    if (duration > 0.0f) {
        // With a duration both states run side by side: the destination enters now, and the source
        // exits when StepLayer finishes the transition. Without one the source exits first and the
        // destination enters after it.
        l.next = dest;
        l.inTransition = true;
        l.transitionElapsed = 0.0f;
        l.transitionDuration = duration;
        NotifyEnter(layer, l.next);
        return;
    }
    NotifyExit(layer, l.current);
    l.current = dest;
    NotifyEnter(layer, l.current);
}

// Spends dt in pieces, since a step may end a transition, run to an exit gate and begin another.
// With 0.04 s left of a transition and a dt of 0.1, both states advance by 0.04 and the
// destination goes on with the other 0.06. No new transition is looked for while one is running.
void AnimatorPlayback::StepLayer(int layer, float dt) {
    Layer& l = _layers[layer];
    float remaining = dt;
    int instant = 0;
    for (;;) {
        if (l.inTransition) {
            const float left = l.transitionDuration - l.transitionElapsed;
            // A step that exactly uses up the rest falls through and finishes the transition now.
            if (remaining < left) {
                Advance(layer, l.current, remaining);
                Advance(layer, l.next, remaining);
                l.transitionElapsed += remaining;
                return;
            }
            Advance(layer, l.current, left);
            Advance(layer, l.next, left);
            remaining -= left;
            // Time has passed, so the count of instant transitions starts over.
            if (left > 0.0f) instant = 0;
            l.inTransition = false;
            NotifyExit(layer, l.current);
            l.current = l.next;
            l.next = {};
            continue;
        }
        // Nothing can fire while no condition of the state's transitions holds.
        if (l.idleState == l.current.index && l.idleVersion == _valuesVersion) {
            Advance(layer, l.current, remaining);
            return;
        }
        if (instant < kMaxInstantTransitions) {
            bool anyEligible = false;
            if (const AnimatorTransition* t = FindReadyTransition(layer, anyEligible)) {
                ++instant;
                Begin(layer, *t);
                continue;
            }
            if (!anyEligible) {
                l.idleState = l.current.index;
                l.idleVersion = _valuesVersion;
                Advance(layer, l.current, remaining);
                return;
            }
        }
        float when = 0.0f;
        float target = 0.0f;
        // Some condition holds but its gate is still closed, or the limit on instant transitions
        // is reached. What can still start a transition in this step is a gate lying ahead.
        const AnimatorTransition* t = FindExitTimeTransition(layer, remaining, when, target);
        if (!t) {
            // Parameters changed by event listeners during this advance are looked at in the next
            // Update.
            Advance(layer, l.current, remaining);
            return;
        }
        // Lands on the gate's own value rather than adding a rounded step. Events up to and
        // including the gate fire before the transition begins.
        AdvanceTo(layer, l.current, target);
        remaining -= when;
        // Time has moved on, so the count restarts with the transition begun here as the first.
        instant = 1;
        Begin(layer, *t);
    }
}

void AnimatorPlayback::Advance(int layer, ActiveState& a, float seconds) {
    const AnimatorState& s = StateOf(layer, a.index);
    AdvanceTo(layer, a, a.normalizedTime + Velocity(s) * seconds);
}

void AnimatorPlayback::AdvanceTo(int layer, ActiveState& a, float normalizedTime) {
    const float from = a.normalizedTime;
    const bool inclusive = a.startInclusive;
    // Stored before the events fire, so that a listener asking for the state's time gets the new
    // one. The inclusive start serves a single advance.
    a.normalizedTime = normalizedTime;
    a.startInclusive = false;
    FireEvents(layer, a.index, from, normalizedTime, inclusive);
}

void AnimatorPlayback::FireEvents(int layer, int state, float from, float to, bool inclusive) {
    // Fires the events between `from` and `to`. `to` belongs to the range, while `from` does so
    // only when `inclusive` is set, so an event on the border of two steps fires once.
    const AnimatorState& s = StateOf(layer, state);
    // A zero-length step may still fire an event lying exactly at an inclusive start.
    if (s.events.empty() || (from == to && !inclusive)) return;
    // Keeps the conversions to long long below in range, and rejects NaN because the comparison is
    // then false.
    if (!(std::fabs(from) < 1e15f && std::fabs(to) < 1e15f)) return;  // beyond any meaningful loop count
    auto fire = [&](const AnimationEvent& e) {
        AnimationEventNotice n{layer, s.shortNameHash, s.name, e.time, e.function,
                               e.argType, e.intArg, e.floatArg, e.stringArg};
        Dispatch([&](IAnimatorListener& l) { l.OnAnimationEvent(n); });
    };
    const bool forward = to >= from;
    // Loop k holds the events at k + time / length; one loop below the start catches
    // events at the very end of the previous loop.
    long long kLow = 0;
    long long kHigh = 0;
    // A state that doesn't loop has loop 0 alone, so its events don't come round again when its
    // time runs past 1.
    if (s.loop) {
        // Running back from 1.2 to 1.0 with an event at the very end of the clip needs this: the
        // event lies at 0 + 1, in loop 0, while the floor of both times is 1.
        kLow = static_cast<long long>(std::floor(std::min(from, to))) - 1;
        kHigh = static_cast<long long>(std::floor(std::max(from, to)));
        if (kHigh - kLow > kMaxEventLoopsPerStep) {
            // Drops the loops passed first and keeps those nearest to `to`, in either direction.
            if (forward) kLow = kHigh - kMaxEventLoopsPerStep;
            else kHigh = kLow + kMaxEventLoopsPerStep;
        }
    }
    if (forward) {
        for (long long k = kLow; k <= kHigh; ++k)
            for (const auto& e : s.events) {
                // With length 0.5 an event at 0.1 s lies at 0.2 in loop 0 and at 1.2 in loop 1.
                const float p = static_cast<float>(k) + e.time / s.length;
                if ((p > from || (inclusive && p == from)) && p <= to) fire(e);
            }
    } else {
        // Backwards, the loops and the sorted events are walked in reverse, so listeners get them
        // in the order in which time passes them.
        for (long long k = kHigh; k >= kLow; --k)
            for (auto it = s.events.rbegin(); it != s.events.rend(); ++it) {
                const float p = static_cast<float>(k) + it->time / s.length;
                if ((p < from || (inclusive && p == from)) && p >= to) fire(*it);
            }
    }
}

}  // namespace engine
