/*
 * Keeps one runner per World in a static list and steps that world's particle systems from a frame
 * hook. Register creates the runner on demand; Compact drops it once its list is empty, and its
 * destructor removes the hook. While _advancing is above 0, Unregister only nulls entries, so the
 * indices of the running loop stay valid.
 */
#include "engine/fx/particle_system_runner.h"

#include <algorithm>
#include <memory>

#include "engine/core/world.h"
#include "engine/fx/particle_system.h"

namespace engine {
namespace {

// Held by unique_ptr because the hook captures the runner's address, which must survive growth of
// this vector.
std::vector<std::unique_ptr<ParticleSystemRunner>>& Runners() {
    static std::vector<std::unique_ptr<ParticleSystemRunner>> runners;
    return runners;
}

}  // namespace

ParticleSystemRunner::ParticleSystemRunner(World& world) : _world(&world) {
    _hook = world.AddPhaseHook(FramePhase::Animators, [this] { Advance(); });
}

// Uses the world, which must therefore still exist when its last system unregisters.
ParticleSystemRunner::~ParticleSystemRunner() { _world->RemovePhaseHook(_hook); }

ParticleSystemRunner* ParticleSystemRunner::Find(const World& world) {
    for (const auto& r : Runners())
        if (r->_world == &world) return r.get();
    return nullptr;
}

int ParticleSystemRunner::systemCount() const {
    return static_cast<int>(std::count_if(_systems.begin(), _systems.end(), [](ParticleSystem* s) { return s; }));
}

void ParticleSystemRunner::Register(World& world, ParticleSystem* system) {
    ParticleSystemRunner* r = Find(world);
    if (!r) {
        Runners().push_back(std::unique_ptr<ParticleSystemRunner>(new ParticleSystemRunner(world)));
        r = Runners().back().get();
    }
    if (std::find(r->_systems.begin(), r->_systems.end(), system) == r->_systems.end()) r->_systems.push_back(system);
}

void ParticleSystemRunner::Unregister(World& world, ParticleSystem* system) {
    ParticleSystemRunner* r = Find(world);
    if (!r) return;
    auto it = std::find(r->_systems.begin(), r->_systems.end(), system);
    if (it == r->_systems.end()) return;
    *it = nullptr;
    // May delete r, so nothing may use it afterwards.
    if (r->_advancing == 0) r->Compact();
}

void ParticleSystemRunner::Advance() {
    const Clock& clock = _world->clock();
    const float scaled = clock.deltaTime();
    const float unscaled = clock.unscaledDeltaTime();
    ++_advancing;
    // The count is fixed up front: a system registered during the loop is appended and first steps
    // next frame.
    for (std::size_t i = 0, n = _systems.size(); i < n; ++i)
        if (ParticleSystem* s = _systems[i]) s->Step(scaled, unscaled);
    --_advancing;
    if (_advancing == 0) Compact();  // may destroy this
}

// Erasing the runner from the list destroys this object, so no member may be touched after it.
void ParticleSystemRunner::Compact() {
    _systems.erase(std::remove(_systems.begin(), _systems.end(), nullptr), _systems.end());
    if (!_systems.empty()) return;
    auto& all = Runners();
    auto it = std::find_if(all.begin(), all.end(), [this](const auto& p) { return p.get() == this; });
    if (it != all.end()) all.erase(it);
}

}  // namespace engine
