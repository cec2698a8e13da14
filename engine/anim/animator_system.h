// Per-world driver of the Animator components: one Animators-phase hook that
// advances every registered animator once per frame, in registration order.
//
// Installed lazily: the first Animator of a World that is created (OnCreate)
// installs it, and it removes its hook and goes away with the last animator.
// There is no explicit install; Find tells whether a world has one.
#pragma once

#include <vector>

namespace engine {

class Animator;
class World;

class AnimatorSystem {
public:
    AnimatorSystem(const AnimatorSystem&) = delete;
    AnimatorSystem& operator=(const AnimatorSystem&) = delete;
    ~AnimatorSystem();

    // The world's system, or null while it has no registered animator.
    static AnimatorSystem* Find(const World& world);

    World& world() const { return *_world; }
    int animatorCount() const;

private:
    friend class Animator;
    explicit AnimatorSystem(World& world);

    static void Register(World& world, Animator* animator);
    static void Unregister(World& world, Animator* animator);

    void Advance();
    void Compact();

    World* _world;
    int _hook = 0;
    std::vector<Animator*> _animators;  // null = removed while advancing
    int _advancing = 0;
};

}  // namespace engine
