/*
 * Models a particle effect as a clock and a few time marks, storing no particles: counts and alive
 * states are worked out from _time, _stopAt, _clearedAt and the main module whenever they are
 * asked for. Play sets the clock to 0, Simulate moves it on, and Refresh drops the system to
 * Stopped once nothing is left. Play, Stop and Clear reach other systems through ForEach, which
 * walks the hierarchy with Visit. OnCreate registers with the world's runner, which calls Step,
 * and the destructor unregisters.
 */
#include "engine/fx/particle_system.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/world.h"
#include "engine/fx/particle_system_runner.h"

namespace engine {
namespace {

constexpr float kForever = std::numeric_limits<float>::infinity();

// NaN, infinite and negative settings all count as 0, so an endless effect needs loop, not an
// infinite duration.
float NonNegative(float v) { return std::isfinite(v) && v > 0.0f ? v : 0.0f; }

// f(system) for the systems on `o` and its descendants, depth first (CollectUnder's
// order), without a list; stops at the first f that returns true and says so.
template <class F>
bool Visit(const GameObject& o, bool includeInactive, F& f) {
    // Descendants of an inactive object are inactive too, so the whole branch is skipped.
    if (!includeInactive && !o.activeInHierarchy()) return false;
    if (o.FindComponent<ParticleSystem>([&](ParticleSystem& s) { return !s.destroyPending() && f(s); }) != nullptr)
        return true;
    const Transform& t = o.transform();
    for (int i = 0; i < t.childCount(); ++i)
        if (Visit(t.GetChild(i)->gameObject(), includeInactive, f)) return true;
    return false;
}

}  // namespace

ParticleSystem::ParticleSystem() = default;

ParticleSystem::~ParticleSystem() {
    if (_registeredWorld) ParticleSystemRunner::Unregister(*_registeredWorld, this);
}

std::vector<ParticleSystem*> ParticleSystem::CollectUnder(const GameObject& root, bool includeInactive) {
    std::vector<ParticleSystem*> out;
    auto add = [&out](ParticleSystem& s) {
        out.push_back(&s);
        return false;
    };
    Visit(root, includeInactive, add);
    return out;
}

void ParticleSystem::OnCreate() {
    // The remembered world keeps a second call from registering again and tells the destructor
    // where to unregister.
    if (_registeredWorld) return;
    _registeredWorld = &world();
    ParticleSystemRunner::Register(*_registeredWorld, this);
}

void ParticleSystem::OnEnable() {
    if (_main.playOnEnable) Play(false);
}

void ParticleSystem::OnDisable() { Stop(false, ParticleStopBehavior::StopEmittingAndClear); }

template <class F>
void ParticleSystem::ForEach(bool withChildren, F&& f) {
    if (!withChildren) {
        f(*this);
        return;
    }
    // This one first when the walk leaves it out (its removal is pending). f only sets
    // the systems' own state, so the hierarchy holds still during the walk.
    if (destroyPending()) f(*this);
    auto each = [&f](ParticleSystem& s) {
        f(s);
        return false;
    };
    Visit(gameObject(), true, each);
}

// ---- control ----

void ParticleSystem::Play(bool withChildren) {
    ForEach(withChildren, [this](ParticleSystem& s) {
        // Children on inactive objects wait for their own activation.
        if (&s != this && !s.gameObject().activeInHierarchy()) return;
        // Without this a repeated Play would set a running effect back to 0.
        if (s._phase == Phase::Playing) return;
        s._phase = Phase::Playing;
        s._time = 0.0f;
        s._clearedAt = 0.0f;
        s.Refresh();
    });
}

void ParticleSystem::Stop(bool withChildren, ParticleStopBehavior behavior) {
    ForEach(withChildren, [behavior](ParticleSystem& s) {
        // A clearing stop needs no time marks: Stopped alone makes SelfAlive false, and _time
        // keeps its value until the next Play.
        if (behavior == ParticleStopBehavior::StopEmittingAndClear) {
            s._phase = Phase::Stopped;
            return;
        }
        if (s._phase != Phase::Playing) return;
        s._phase = Phase::Stopping;
        s._stopAt = s._time;
        s.Refresh();
    });
}

void ParticleSystem::Clear(bool withChildren) {
    ForEach(withChildren, [](ParticleSystem& s) {
        // Moves the start of the counted span up to now, which leaves it empty until the clock
        // advances.
        s._clearedAt = s._time;
        s.Refresh();
    });
}

// ---- timing ----

float ParticleSystem::WindowEnd() const {
    return _main.loop ? kForever : NonNegative(_main.startDelay) + NonNegative(_main.duration);
}

float ParticleSystem::EmittedFrom() const { return std::max(NonNegative(_main.startDelay), _clearedAt); }

float ParticleSystem::EmittedTo() const {
    float to = std::min(_time, WindowEnd());
    if (_phase == Phase::Stopping) to = std::min(to, _stopAt);
    return to;
}

// The last particle is born at EmittedTo and dies one lifetime later: with duration 1 and lifetime
// 0.5 this holds at 1.2 and fails at 1.6.
bool ParticleSystem::ParticlesAlive() const {
    if (_phase == Phase::Stopped || !(NonNegative(_main.emissionRate) > 0.0f)) return false;
    const float lifetime = NonNegative(_main.startLifetime);
    const float to = EmittedTo();
    return lifetime > 0.0f && to > EmittedFrom() && _time < to + lifetime;
}

bool ParticleSystem::SelfAlive() const {
    // The first half covers the start delay and a zero emission rate, where no particle exists yet
    // the system still counts as alive.
    return (_phase == Phase::Playing && _time < WindowEnd()) || ParticlesAlive();
}

bool ParticleSystem::isEmitting() const {
    return _phase == Phase::Playing && _time >= NonNegative(_main.startDelay) && _time < WindowEnd();
}

bool ParticleSystem::IsAlive(bool withChildren) const {
    if (SelfAlive()) return true;
    if (!withChildren) return false;
    auto alive = [this](const ParticleSystem& s) { return &s != this && s.SelfAlive(); };
    return Visit(gameObject(), false, alive);
}

int ParticleSystem::particleCount() const {
    if (!ParticlesAlive()) return 0;
    // Particles born more than a lifetime ago are dead: at time 10, lifetime 0.5 and rate 10 the
    // span is 9.5 to 10, giving 5.
    const float from = std::max(EmittedFrom(), _time - NonNegative(_main.startLifetime));
    const float span = EmittedTo() - from;
    return span > 0.0f ? static_cast<int>(std::floor(span * NonNegative(_main.emissionRate))) : 0;
}

void ParticleSystem::Refresh() {
    // Goes one way only; Play alone leads out of Stopped.
    if (_phase != Phase::Stopped && !SelfAlive()) _phase = Phase::Stopped;
}

void ParticleSystem::Simulate(float dt) {
    // A bad or zero step is dropped, so _time never runs backwards or turns NaN here.
    if (_phase == Phase::Stopped || !std::isfinite(dt) || dt <= 0.0f) return;
    _time += dt;
    Refresh();
}

void ParticleSystem::Step(float scaledDt, float unscaledDt) {
    if (!isActiveAndEnabled()) return;
    Simulate(_main.useUnscaledTime ? unscaledDt : scaledDt);
}

}  // namespace engine
