// Per-world driver of the ParticleSystem components: one Animators-phase hook that
// advances every registered system once per frame, in registration order. Installed
// with the first system of a world that is created (OnCreate); it removes its hook
// and goes away with the last one.
#pragma once

#include <vector>

namespace engine {

class ParticleSystem;
class World;

class ParticleSystemRunner {
public:
    ParticleSystemRunner(const ParticleSystemRunner&) = delete;
    ParticleSystemRunner& operator=(const ParticleSystemRunner&) = delete;
    ~ParticleSystemRunner();

    // The world's runner, or null while it has no registered system.
    static ParticleSystemRunner* Find(const World& world);
    int systemCount() const;

private:
    friend class ParticleSystem;
    explicit ParticleSystemRunner(World& world);

    static void Register(World& world, ParticleSystem* system);
    static void Unregister(World& world, ParticleSystem* system);

    void Advance();
    void Compact();

    World* _world;
    int _hook = 0;
    std::vector<ParticleSystem*> _systems;  // null = removed while advancing
    int _advancing = 0;
};

}  // namespace engine
