// KenobashiLine: the strand the character shoots from its hair tuft to a
// hair-line target, on the character's model. Begin sends the tip toward the
// target's attach point at the given speed (ToTarget); when it arrives the hook
// model shows there (Attach) and the strand keeps reaching from the tuft to the
// attach point every frame, so it follows a moving target and the swinging
// character. StartSwingJump / StartAshibaJump play the strand's let-go
// animation, after which the strand hides (None).
//
// The strand model's local Y axis is scaled to the line's length and turned
// onto the line in the x-y plane. The line updates after all objects moved.
#pragma once

#include <cstdint>

#include "engine/core/object.h"
#include "engine/math/vector.h"
#include "player/aim/aim_contracts.h"

namespace engine {
class Animator;
class Archive;
}  // namespace engine

class KenobashiTargetBase;

class KenobashiLine : public engine::Component, public IKenobashiLine {
public:
    enum class State : int { None = 0, ToTarget = 1, Attach = 2, Swing = 3, SwingJump = 4, AshibaJump = 5 };

    void Serialize(engine::Archive& ar);
    void Start() override;
    // The let-go animation's end, before the model's late step reads the strand.
    void Update() override;
    void LateUpdate() override;
    void OnDestroy() override;

    // Shoots the line from `ahoge` (the strand is parented to it) toward the
    // target's attach point. False, and nothing changes, without a target.
    bool Begin(engine::Transform* ahoge, IKenobashiAimTarget* target, float speed) override;
    // The strand plays its swinging animation; the line stays attached.
    void StartSwing() override;
    // Let go of a hook / get off a pole: the hook hides and the strand plays its
    // let-go animation, then hides.
    void StartSwingJump() override;
    void StartAshibaJump() override;

    // The strand model is shown.
    bool isVisible() const override;
    bool isAttached() const override { return _state == State::Attach; }
    // The target shot at; null when idle.
    KenobashiTargetBase* target() const { return _target.Get(); }
    IKenobashiAimTarget* lineTarget() const override;
    State state() const { return _state; }
    float remDistance() const { return _remDistance; }
    float kenobashiSpeed() const { return _kenobashiSpeed; }

private:
    // The start-up work, once (Begin may come before the first frame).
    void Setup();
    void UpdateToTarget(float dt, engine::Vector3 attach);
    void UpdateAttach(engine::Vector3 attach);
    // Turns the strand's +Y onto v and scales it to |v|; a zero v keeps the
    // strand's direction as it was.
    void AimStrand(engine::Vector3 v);
    void ShowHook(bool show);
    void PlayStrand(std::int32_t stateId, bool applyNow);
    // The strand and hook hide and the line forgets its target.
    void Finish();

    engine::Ref<engine::GameObject> _modelRoot;
    engine::Ref<engine::Animator> _anim;
    engine::Ref<engine::GameObject> _hookModelRoot;
    engine::Ref<engine::Animator> _hookAnm;
    float _remDistance = 0.0f;
    float _kenobashiSpeed = 0.0f;
    engine::Ref<KenobashiTargetBase> _target;
    State _state = State::None;
    bool _setUp = false;
};
