#include "engine/fx/particle_system.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/world.h"
#include "engine/fx/particle_system_runner.h"

namespace engine {
namespace {

constexpr float kForever = std::numeric_limits<float>::infinity();

float NonNegative(float v) { return std::isfinite(v) && v > 0.0f ? v : 0.0f; }

void Collect(const GameObject& o, bool includeInactive, std::vector<ParticleSystem*>& out) {
    if (!includeInactive && !o.activeInHierarchy()) return;
    for (ParticleSystem* s : o.GetComponents<ParticleSystem>())
        if (!s->destroyPending()) out.push_back(s);
    const Transform& t = o.transform();
    for (int i = 0; i < t.childCount(); ++i) Collect(t.GetChild(i)->gameObject(), includeInactive, out);
}

}  // namespace

ParticleSystem::ParticleSystem() = default;

ParticleSystem::~ParticleSystem() {
    if (_registeredWorld) ParticleSystemRunner::Unregister(*_registeredWorld, this);
}

std::vector<ParticleSystem*> ParticleSystem::CollectUnder(const GameObject& root, bool includeInactive) {
    std::vector<ParticleSystem*> out;
    Collect(root, includeInactive, out);
    return out;
}

void ParticleSystem::OnCreate() {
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
    std::vector<ParticleSystem*> all = CollectUnder(gameObject(), true);
    if (std::find(all.begin(), all.end(), this) == all.end()) all.insert(all.begin(), this);
    for (ParticleSystem* s : all) f(*s);
}

// ---- control ----

void ParticleSystem::Play(bool withChildren) {
    ForEach(withChildren, [this](ParticleSystem& s) {
        // Children on inactive objects wait for their own activation.
        if (&s != this && !s.gameObject().activeInHierarchy()) return;
        if (s._phase == Phase::Playing) return;
        s._phase = Phase::Playing;
        s._time = 0.0f;
        s._clearedAt = 0.0f;
        s.Refresh();
    });
}

void ParticleSystem::Stop(bool withChildren, ParticleStopBehavior behavior) {
    ForEach(withChildren, [behavior](ParticleSystem& s) {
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

bool ParticleSystem::ParticlesAlive() const {
    if (_phase == Phase::Stopped || !(NonNegative(_main.emissionRate) > 0.0f)) return false;
    const float lifetime = NonNegative(_main.startLifetime);
    const float to = EmittedTo();
    return lifetime > 0.0f && to > EmittedFrom() && _time < to + lifetime;
}

bool ParticleSystem::SelfAlive() const {
    return (_phase == Phase::Playing && _time < WindowEnd()) || ParticlesAlive();
}

bool ParticleSystem::isEmitting() const {
    return _phase == Phase::Playing && _time >= NonNegative(_main.startDelay) && _time < WindowEnd();
}

bool ParticleSystem::IsAlive(bool withChildren) const {
    if (SelfAlive()) return true;
    if (!withChildren) return false;
    for (const ParticleSystem* s : CollectUnder(gameObject(), false))
        if (s != this && s->SelfAlive()) return true;
    return false;
}

int ParticleSystem::particleCount() const {
    if (!ParticlesAlive()) return 0;
    const float from = std::max(EmittedFrom(), _time - NonNegative(_main.startLifetime));
    const float span = EmittedTo() - from;
    return span > 0.0f ? static_cast<int>(std::floor(span * NonNegative(_main.emissionRate))) : 0;
}

void ParticleSystem::Refresh() {
    if (_phase != Phase::Stopped && !SelfAlive()) _phase = Phase::Stopped;
}

void ParticleSystem::Simulate(float dt) {
    if (_phase == Phase::Stopped || !std::isfinite(dt) || dt <= 0.0f) return;
    _time += dt;
    Refresh();
}

void ParticleSystem::Step(float scaledDt, float unscaledDt) {
    if (!isActiveAndEnabled()) return;
    Simulate(_main.useUnscaledTime ? unscaledDt : scaledDt);
}

}  // namespace engine
