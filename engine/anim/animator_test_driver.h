// Test helper: advances an AnimatorPlayback frame by frame and records what it
// reports as strings, e.g. "enter On", "exit On", "event PlaySound(3)".
// States of layers other than the base layer read "Layer.State".
#pragma once

#include <string>
#include <vector>

#include "engine/anim/animator_playback.h"

namespace engine {

class AnimatorTestDriver final : public IAnimatorListener {
public:
    explicit AnimatorTestDriver(AnimatorPlayback& playback, float frameSeconds = 1.0f / 60.0f);
    ~AnimatorTestDriver() override;
    AnimatorTestDriver(const AnimatorTestDriver&) = delete;
    AnimatorTestDriver& operator=(const AnimatorTestDriver&) = delete;

    void Frames(int count = 1);    // `count` updates of one frame each
    void Advance(float seconds);   // whole frames, then the rest
    void Update(float dt) { _playback.Update(dt); }

    void RecordUpdates(bool on) { _recordUpdates = on; }  // "update On" per frame; off by default
    const std::vector<std::string>& log() const { return _log; }
    std::vector<std::string> TakeLog();
    int Count(const std::string& entry) const;

    void OnStateEnter(const AnimatorStateNotice& n) override;
    void OnStateUpdate(const AnimatorStateNotice& n) override;
    void OnStateExit(const AnimatorStateNotice& n) override;
    void OnAnimationEvent(const AnimationEventNotice& n) override;

private:
    std::string StateLabel(int layer, std::string_view name) const;

    AnimatorPlayback& _playback;
    float _frameSeconds;
    bool _recordUpdates = false;
    std::vector<std::string> _log;
};

}  // namespace engine
