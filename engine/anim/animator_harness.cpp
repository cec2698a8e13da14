/*
 * Drives a World by ticks and turns what its animators report into lines of text. Watch subscribes
 * to an animator's notices, the callbacks format them, and Record appends them to one log shared
 * by the watched animators, in order of arrival. RunUntil, Count and ContainsInOrder then compare
 * whole entries, label included.
 */
#include "engine/anim/animator_harness.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "engine/core/world.h"

namespace engine {
namespace {

// Falls back to the bare name for the base layer, and also when the animator or its playback is
// gone or the layer is out of range.
std::string StateLabel(Ref<Animator> animator, int layer, std::string_view name) {
    Animator* a = animator.Get();
    AnimatorPlayback* p = a ? a->playback() : nullptr;
    if (layer == 0 || !p || layer >= p->layerCount()) return std::string(name);
    return p->controller().layers()[layer].name + "." + std::string(name);
}

// An int argument 2 of Early gives "event Early(2)"; without an argument there are no parentheses.
std::string EventText(const AnimationEventNotice& n) {
    std::ostringstream s;
    s << "event " << n.function;
    switch (n.argType) {
    case AnimationEventArgType::None: break;
    case AnimationEventArgType::Int: s << '(' << n.intArg << ')'; break;
    case AnimationEventArgType::Float: s << '(' << n.floatArg << ')'; break;
    case AnimationEventArgType::String: s << '(' << n.stringArg << ')'; break;
    }
    return s.str();
}

}  // namespace

AnimatorHarness::AnimatorHarness(World& world) : _world(world) {}

// The callbacks capture `this`, so the harness must stay at its address. Watching an animator
// twice records its notices twice.
void AnimatorHarness::Watch(Animator& animator, std::string label) {
    Ref<Animator> ref(&animator);
    animator.onStateEnter()
        .Subscribe([this, ref, label](const AnimatorStateNotice& n) {
            Record(label, "enter " + StateLabel(ref, n.layer, n.name));
        })
        .AddTo(_subscriptions);
    animator.onStateExit()
        .Subscribe([this, ref, label](const AnimatorStateNotice& n) {
            Record(label, "exit " + StateLabel(ref, n.layer, n.name));
        })
        .AddTo(_subscriptions);
    animator.onStateUpdate()
        .Subscribe([this, ref, label](const AnimatorStateNotice& n) {
            if (_recordUpdates) Record(label, "update " + StateLabel(ref, n.layer, n.name));
        })
        .AddTo(_subscriptions);
    animator.onAnimationEvent()
        .Subscribe([this, label](const AnimationEventNotice& n) { Record(label, EventText(n)); })
        .AddTo(_subscriptions);
}

void AnimatorHarness::Record(const std::string& label, std::string text) {
    _log.push_back(label.empty() ? std::move(text) : label + ": " + text);
}

void AnimatorHarness::Frames(int count) {
    for (int i = 0; i < count; ++i) _world.Tick();
}

void AnimatorHarness::Seconds(double seconds) {
    const double fps = _world.clock().targetFrameRate();
    // The small subtraction stops rounding error from adding a frame: 0.07 s at 100 fps computes
    // as 7.000000000000001, which would round up to 8.
    Frames(static_cast<int>(std::ceil(seconds * fps - 1e-9)));
}

bool AnimatorHarness::RunUntil(std::string_view entry, int maxFrames) {
    // Kept as an index because the log may reallocate while the world ticks.
    const std::size_t from = _log.size();
    auto seen = [&] { return std::find(_log.begin() + static_cast<long>(from), _log.end(), entry) != _log.end(); };
    for (int i = 0; i < maxFrames; ++i) {
        _world.Tick();
        if (seen()) return true;
    }
    return false;
}

std::vector<std::string> AnimatorHarness::TakeLog() {
    std::vector<std::string> out;
    out.swap(_log);
    return out;
}

int AnimatorHarness::Count(std::string_view entry) const {
    return static_cast<int>(std::count(_log.begin(), _log.end(), entry));
}

bool AnimatorHarness::ContainsInOrder(const std::vector<std::string>& entries) const {
    auto it = _log.begin();
    for (const auto& e : entries) {
        it = std::find(it, _log.end(), e);
        if (it == _log.end()) return false;
        // Steps past the match, so an entry listed twice must occur twice.
        ++it;
    }
    return true;
}

}  // namespace engine
