/*
 * Drives an AnimatorPlayback in fixed steps and turns the notices it sends back into lines of
 * _log. The driver adds itself as a listener when built and removes itself when destroyed, so the
 * playback must outlive it. State updates are left out unless recording is on.
 */
#include "engine/anim/animator_test_driver.h"

#include <algorithm>
#include <sstream>

namespace engine {

// A frame time of 0 or less becomes 1/60 s; with zero, the loop in Advance would never end.
AnimatorTestDriver::AnimatorTestDriver(AnimatorPlayback& playback, float frameSeconds)
    : _playback(playback), _frameSeconds(frameSeconds > 0.0f ? frameSeconds : 1.0f / 60.0f) {
    _playback.AddListener(this);
}

AnimatorTestDriver::~AnimatorTestDriver() { _playback.RemoveListener(this); }

void AnimatorTestDriver::Frames(int count) {
    for (int i = 0; i < count; ++i) _playback.Update(_frameSeconds);
}

// At 1/60 s per frame, 0.04 s becomes two full updates and one of about 0.0067 s.
void AnimatorTestDriver::Advance(float seconds) {
    while (seconds >= _frameSeconds) {
        _playback.Update(_frameSeconds);
        seconds -= _frameSeconds;
    }
    if (seconds > 0.0f) _playback.Update(seconds);
}

// Swapping leaves _log empty, so the next call returns just newer entries.
std::vector<std::string> AnimatorTestDriver::TakeLog() {
    std::vector<std::string> out;
    out.swap(_log);
    return out;
}

int AnimatorTestDriver::Count(const std::string& entry) const {
    return static_cast<int>(std::count(_log.begin(), _log.end(), entry));
}

std::string AnimatorTestDriver::StateLabel(int layer, std::string_view name) const {
    if (layer == 0) return std::string(name);
    return _playback.controller().layers()[layer].name + "." + std::string(name);
}

void AnimatorTestDriver::OnStateEnter(const AnimatorStateNotice& n) {
    _log.push_back("enter " + StateLabel(n.layer, n.name));
}

void AnimatorTestDriver::OnStateUpdate(const AnimatorStateNotice& n) {
    if (_recordUpdates) _log.push_back("update " + StateLabel(n.layer, n.name));
}

void AnimatorTestDriver::OnStateExit(const AnimatorStateNotice& n) {
    _log.push_back("exit " + StateLabel(n.layer, n.name));
}

// A float prints in stream format: 1.5 gives "event Jump(1.5)".
void AnimatorTestDriver::OnAnimationEvent(const AnimationEventNotice& n) {
    std::ostringstream s;
    s << "event " << n.function;
    switch (n.argType) {
    case AnimationEventArgType::None: break;
    case AnimationEventArgType::Int: s << '(' << n.intArg << ')'; break;
    case AnimationEventArgType::Float: s << '(' << n.floatArg << ')'; break;
    case AnimationEventArgType::String: s << '(' << n.stringArg << ')'; break;
    }
    _log.push_back(s.str());
}

}  // namespace engine
