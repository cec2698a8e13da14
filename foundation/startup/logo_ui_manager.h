// The logo scene's manager: creates the root object, then leaves for the KIV top
// with a white fade once its own start has finished, the backend has initialised
// and the logo animation has reached "LogoFinish". It asks exactly once.
#pragma once

#include <functional>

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
    void Serialize(engine::Archive& ar) { ar("_animator", _animator); ar("_fadeDuration", _fadeDuration); }

    bool checkFinished() const { return _checkFinished; }
    bool foundationSystemInitialized() const { return _foundationSystemInitialized; }
    bool logoFinished() const { return _logoFinished; }

    engine::Ref<engine::Animator> _animator;
    float _fadeDuration = 1.0f;

private:
    bool _checkFinished = false;
    bool _foundationSystemInitialized = false;
    bool _logoFinished = false;
};
