// ParticleSystem: the timing model of a particle effect, without drawing.
//
// After Play the system's clock runs from 0; it emits from startDelay to
// startDelay + duration (forever when looping) at a constant rate, and each
// particle lives startLifetime seconds. It is alive while it is in (or before) its
// emitting window, or while particles emitted so far have not yet died.
//
// - Play: starts from time 0 unless already playing.
// - Stop (StopEmitting): emission ends now; isPlaying turns false at once, isStopped
//   once the last particle dies. Stop (StopEmittingAndClear): not alive at once.
// - A non-looping system that plays out stays isPlaying until its last particle dies.
// - withChildren covers the systems on descendant objects too.
// - Advanced once per frame in the Animators phase (scaled time, or unscaled when
//   main().useUnscaledTime) while active and enabled; deactivation stops and clears
//   it, activation plays it when main().playOnEnable.
#pragma once

#include <vector>

#include "engine/core/object.h"
#include "engine/math/color.h"

namespace engine {

class Archive;

struct ParticleMainModule {
    bool loop = true;
    float duration = 5.0f;       // seconds of emission per cycle
    float startDelay = 0.0f;     // seconds before emission starts
    float startLifetime = 5.0f;  // seconds each particle lives
    float emissionRate = 10.0f;  // particles per second
    Color startColor = Color::white();
    bool playOnEnable = true;
    bool useUnscaledTime = false;
};

enum class ParticleStopBehavior { StopEmitting, StopEmittingAndClear };

class ParticleSystem : public Component {
public:
    ParticleSystem();
    ~ParticleSystem() override;

    ParticleMainModule& main() { return _main; }
    const ParticleMainModule& main() const { return _main; }
    float startColorAlpha() const { return _main.startColor.a; }
    void SetStartColorAlpha(float a) { _main.startColor.a = a; }

    void Play(bool withChildren = true);
    void Stop(bool withChildren = true, ParticleStopBehavior behavior = ParticleStopBehavior::StopEmitting);
    void Stop(bool withChildren, bool clear) {
        Stop(withChildren, clear ? ParticleStopBehavior::StopEmittingAndClear : ParticleStopBehavior::StopEmitting);
    }
    // Removes the live particles; emission goes on if it runs.
    void Clear(bool withChildren = true);

    bool isPlaying() const { return _phase == Phase::Playing; }
    bool isStopped() const { return _phase == Phase::Stopped; }
    bool isEmitting() const;
    bool IsAlive(bool withChildren = true) const;
    float time() const { return _time; }  // seconds since Play
    int particleCount() const;             // particles alive now, by the constant rate

    // Advances this system alone by dt seconds (the frame hook does it for the world).
    void Simulate(float dt);

    // The systems on `root` and its descendants, depth first.
    static std::vector<ParticleSystem*> CollectUnder(const GameObject& root, bool includeInactive = false);

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    // The main module (fx_serialization.cpp).
    void Serialize(Archive& ar);

private:
    friend class ParticleSystemRunner;
    enum class Phase { Stopped, Playing, Stopping };

    float WindowEnd() const;  // end of emission, +inf when looping
    // The span of time whose particles still count: [from, to]; empty when to <= from.
    float EmittedFrom() const;
    float EmittedTo() const;
    bool ParticlesAlive() const;
    bool SelfAlive() const;
    void Refresh();  // Stopped once nothing is left
    void Step(float scaledDt, float unscaledDt);
    template <class F>
    void ForEach(bool withChildren, F&& f);

    ParticleMainModule _main;
    Phase _phase = Phase::Stopped;
    float _time = 0.0f;
    float _stopAt = 0.0f;     // time of Stop, while Stopping
    float _clearedAt = 0.0f;  // particles emitted before this are gone
    World* _registeredWorld = nullptr;
};

}  // namespace engine
