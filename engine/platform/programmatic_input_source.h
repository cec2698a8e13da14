// Input queued from code (tests, tools): everything queued is delivered at the
// next poll, in the order it was queued.
#pragma once

#include <vector>

#include "engine/platform/input_source.h"

namespace engine {

class ProgrammaticInputSource : public IInputSource {
public:
    void Press(int finger, Vector2 position) { Queue(InputEvent::Kind::FingerDown, finger, position); }
    void Move(int finger, Vector2 position) { Queue(InputEvent::Kind::FingerMove, finger, position); }
    void Release(int finger, Vector2 position) { Queue(InputEvent::Kind::FingerUp, finger, position); }
    void Cancel(int finger, Vector2 position) { Queue(InputEvent::Kind::FingerCancel, finger, position); }
    void PressBack() { Queue(InputEvent::Kind::BackKey, 0, {}); }
    void RequestQuit() { Queue(InputEvent::Kind::Quit, 0, {}); }

    void Poll(std::int64_t frame, std::vector<InputEvent>& out) override;
    bool exhausted() const override { return false; }
    int pendingCount() const { return static_cast<int>(_queue.size()); }

private:
    void Queue(InputEvent::Kind kind, int finger, Vector2 position) { _queue.push_back({kind, finger, position}); }
    std::vector<InputEvent> _queue;
};

}  // namespace engine
