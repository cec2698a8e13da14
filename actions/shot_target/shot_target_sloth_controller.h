// ShotTargetSlothController: the sloth hanging out of reach drops when its target
// leaves Impossible; when the fall clip ends it bounces off the trampoline if
// fitted meanwhile, else it lands badly and its target is forced to Failure.
#pragma once

#include <string>

#include "engine/core/object.h"
#include "stage/field/i_relocatable.h"

namespace engine {
class Archive;
}

namespace engine {
class Animator;
}
class ST_Common;

class ShotTargetSlothParam {
public:
    void Serialize(engine::Archive& ar);
    float _animationSpeed = 1.0f;
};

class ShotTargetSlothController : public engine::Component, public IRelocatable {
public:
    enum class SLOTH_STATE : int { IMPOSSIBLE_IDLE = 0, FALL = 1, ELSE = 2 };
    static constexpr const char* FALL_ANIM = "fall";
    static constexpr const char* CLASH_ANIM = "mistake_idle";
    static constexpr const char* JUMP_ANIM = "jump";
    static constexpr const char* TRAMPOLINE_ON_ANIM = "on";

    void Start() override;
    void Update() override;
    void Relocate() override;

    SLOTH_STATE nowState() const { return _nowState; }
    float animationSpeed() const { return _param != nullptr ? _param->_animationSpeed : 1.0f; }

    void Serialize(engine::Archive& ar);

private:
    bool isImpossible() const;
    bool isSuccess() const;
    void ShowHanging(bool hanging);

    engine::Ref<engine::Animator> _impossibleAnim;
    engine::Ref<engine::Animator> _fallAnim;
    engine::Ref<ST_Common> _stCommon;
    engine::Ref<engine::Animator> _trampolineAnim;
    std::string _paramPath;
    const ShotTargetSlothParam* _param = nullptr;
    SLOTH_STATE _nowState = SLOTH_STATE::IMPOSSIBLE_IDLE;
};
