// Test helper: runs a World frame by frame and records what the watched animators
// report, as strings: "enter On", "exit On", "event PlaySound(3)"; states of layers
// other than the base layer read "Layer.State". An animator watched with a label
// prefixes its entries: "Logo: enter LogoFinish".
//
//   AnimatorHarness h(world);
//   h.Watch(*view->GetComponent<Animator>());
//   view->Entry();
//   ASSERT_TRUE(h.RunUntil("exit On"));
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/rx/subscription.h"

namespace engine {

class World;

class AnimatorHarness {
public:
    explicit AnimatorHarness(World& world);
    AnimatorHarness(const AnimatorHarness&) = delete;
    AnimatorHarness& operator=(const AnimatorHarness&) = delete;

    // Records the animator's enters, exits and events (and updates when RecordUpdates).
    void Watch(Animator& animator, std::string label = {});
    void RecordUpdates(bool on) { _recordUpdates = on; }

    void Frames(int count = 1);  // world ticks at the nominal frame time
    void Seconds(double seconds);  // enough whole frames to cover `seconds`
    // Ticks until an entry equal to `entry` is recorded (counting only entries recorded
    // from now on); false after maxFrames without it.
    bool RunUntil(std::string_view entry, int maxFrames = 600);

    const std::vector<std::string>& log() const { return _log; }
    std::vector<std::string> TakeLog();
    int Count(std::string_view entry) const;
    bool Contains(std::string_view entry) const { return Count(entry) > 0; }
    // The entries appear in this order (others may come between).
    bool ContainsInOrder(const std::vector<std::string>& entries) const;

private:
    void Record(const std::string& label, std::string text);

    World& _world;
    rx::DisposeBag _subscriptions;
    std::vector<std::string> _log;
    bool _recordUpdates = false;
};

}  // namespace engine
