// The logo scene's manager: creates the root object, then leaves for the KIV top
// with a white fade once its own start has finished, the backend has initialised
// and the logo animation has reached "LogoFinish". It asks exactly once.
// An animation that has not reached "LogoFinish" within _finishTimeout seconds
// (unscaled) counts as finished, so a broken logo cannot keep the game on it;
// one that cannot reach it at all is reported at the start.
#pragma once

#include <functional>
#include <string_view>

#include "engine/anim/animator.h"
#include "engine/core/object.h"
#include "engine/core/serialization.h"
#include "engine/math/color.h"

class LogoUIManager : public engine::Component {
public:
    static constexpr const char* kLogoFinishState = "LogoFinish";

    // What leaving does (fade seconds, fade colour). By default the KIV top's load.
    using LeaveFn = std::function<void(float fadeDuration, engine::Color color)>;
    static void SetLeaveAction(LeaveFn fn);

    void Start() override;
    void Update() override;
    void Serialize(engine::Archive& ar) {
        ar("_animator", _animator);
        ar("_fadeDuration", _fadeDuration);
        ar("_finishTimeout", _finishTimeout);
    }

    bool checkFinished() const { return _checkFinished; }
    bool foundationSystemInitialized() const { return _foundationSystemInitialized; }
    bool logoFinished() const { return _logoFinished; }

    engine::Ref<engine::Animator> _animator;
    float _fadeDuration = 1.0f;
    float _finishTimeout = 10.0f;

    // True when some layer of `controller` has a path from its default state (or
    // an any-state transition) to the state named `state`.
    static bool CanReach(const engine::AnimatorController& controller, std::string_view state);

private:
    double _startTime = 0.0;
    bool _checkFinished = false;
    bool _foundationSystemInitialized = false;
    bool _logoFinished = false;
};
