// Small generic helpers of the Nu library.
#pragma once

#include <utility>
#include <vector>

#include "engine/core/random.h"
#include "engine/core/world.h"

namespace Nu {

class Util {
public:
    // Fisher-Yates from the last index down; fewer than 2 elements draw nothing.
    template <class T>
    static void Shuffle(std::vector<T>& array, engine::Random& random) {
        if (array.size() < 2) return;
        for (std::size_t j = array.size() - 1; j >= 1; --j) {
            auto k = static_cast<std::size_t>(random.Range(0, static_cast<int>(j) + 1));
            Swap(array[k], array[j]);
        }
    }
    // With the random stream of the current world (nothing happens without one).
    template <class T>
    static void Shuffle(std::vector<T>& array) {
        if (engine::World* w = engine::World::Current()) Shuffle(array, w->random());
    }

    template <class T>
    static void Swap(T& a, T& b) {
        using std::swap;
        swap(a, b);
    }
};

}  // namespace Nu
