// Test helper: records what a stream delivers.
#pragma once

#include <vector>

#include "engine/rx/observer.h"

namespace engine::rx {

template <class T>
struct Recorder {
    std::vector<T> values;
    int completions = 0;

    Observer<T> observer() {
        return Observer<T>{[this](const T& v) { values.push_back(v); }, [this] { ++completions; }};
    }
};

}  // namespace engine::rx
