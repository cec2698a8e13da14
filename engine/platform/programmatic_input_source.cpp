/*
 * Hands over the whole queue whatever the frame number, then empties it.
 */
#include "engine/platform/programmatic_input_source.h"

namespace engine {

void ProgrammaticInputSource::Poll(std::int64_t, std::vector<InputEvent>& out) {
    out.insert(out.end(), _queue.begin(), _queue.end());
    _queue.clear();
}

}  // namespace engine
