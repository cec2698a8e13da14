/*
 * Keeps one system per World in a process-wide list and steps that world's animators from an
 * Animators-phase hook. Register creates the system on first use, and Compact drops it once its
 * list is empty. Unregister clears a slot during a step instead of erasing it, so indexes stay
 * valid until Advance has finished.
 */
#include "engine/anim/animator_system.h"

#include <algorithm>
#include <memory>

#include "engine/anim/animator.h"
#include "engine/core/world.h"

namespace engine {
namespace {

std::vector<std::unique_ptr<AnimatorSystem>>& Systems() {
    static std::vector<std::unique_ptr<AnimatorSystem>> systems;
    return systems;
}

}  // namespace

AnimatorSystem::AnimatorSystem(World& world) : _world(&world) {
    _hook = world.AddPhaseHook(FramePhase::Animators, [this] { Advance(); });
}

AnimatorSystem::~AnimatorSystem() { _world->RemovePhaseHook(_hook); }

AnimatorSystem* AnimatorSystem::Find(const World& world) {
    for (const auto& s : Systems())
        if (s->_world == &world) return s.get();
    return nullptr;
}

int AnimatorSystem::animatorCount() const {
    return static_cast<int>(std::count_if(_animators.begin(), _animators.end(), [](Animator* a) { return a; }));
}

void AnimatorSystem::Register(World& world, Animator* animator) {
    AnimatorSystem* s = Find(world);
    if (!s) {
        Systems().push_back(std::unique_ptr<AnimatorSystem>(new AnimatorSystem(world)));
        s = Systems().back().get();
    }
    // A second registration is ignored; a duplicate would step the animator twice per frame.
    if (std::find(s->_animators.begin(), s->_animators.end(), animator) == s->_animators.end())
        s->_animators.push_back(animator);
}

void AnimatorSystem::Unregister(World& world, Animator* animator) {
    AnimatorSystem* s = Find(world);
    if (!s) return;
    auto it = std::find(s->_animators.begin(), s->_animators.end(), animator);
    if (it == s->_animators.end()) return;
    *it = nullptr;
    if (s->_advancing == 0) s->Compact();
}

void AnimatorSystem::Advance() {
    const Clock& clock = _world->clock();
    const float scaled = clock.deltaTime();
    const float unscaled = clock.unscaledDeltaTime();
    // A count rather than a flag, so that a nested call cannot compact the list under the outer
    // loop.
    ++_advancing;
    // Animators registered meanwhile start with the next frame.
    for (std::size_t i = 0, n = _animators.size(); i < n; ++i)
        if (Animator* a = _animators[i]) a->Step(scaled, unscaled);
    --_advancing;
    if (_advancing == 0) Compact();  // may destroy this
}

void AnimatorSystem::Compact() {
    _animators.erase(std::remove(_animators.begin(), _animators.end(), nullptr), _animators.end());
    if (!_animators.empty()) return;
    auto& all = Systems();
    auto it = std::find_if(all.begin(), all.end(), [this](const auto& p) { return p.get() == this; });
    // Destroys this system, whose destructor removes the hook; no member may be touched
    // afterwards, so this stays the last step here, in Advance and in Unregister.
    if (it != all.end()) all.erase(it);
}

}  // namespace engine
