// Hand-written shot targets that fly off after the fit: a hero swinging on a
// rope who lets go at a set angle, and a kite.
#pragma once

#include <string>

#include "actions/shot_target/shot_target_hand_written.h"
#include "foundation/nu/nu_move.h"
#include "stage/field/i_movable_object.h"

// Tuning of the rope swinger, with angles in degrees and 270 hanging straight down. A release
// angle of 290 lets go 20 degrees past the bottom of the Back swing.
struct ShotTargetTarzanParam {
    float _ropeRadius = 1.0f;
    // Average degrees per second over a full swing; must be above 0.
    float _moveSpeed = 1.0f;
    float _moveCenterX = 0.0f;
    // The whole arc, half to each side: 60 swings between 300 and 240.
    float _swingRange = 0.0f;
    float _releaseAngle = 0.0f;
    // Factor on the body's velocity at release; 1 keeps it unchanged.
    float _jumpSpeedRatio = 1.0f;
    void Serialize(engine::Archive& ar);
    bool Validate(std::string& reason) const;
};

class ShotTargetTarzan : public ShotTargetHandWritten, public IMovableObject {
public:
    // Passed through in order, once per Relocate. With a range of 60, Go turns from 300 to 240,
    // Back from 240 to 300, and Go2 from 300 to 270, where End holds.
    enum class State : int { Wait = 0, Go = 1, Back = 2, Go2 = 3, End = 4 };

    void OnCreate() override;
    void Start() override;
    void Update() override;
    void Relocate() override;
    void OnHitBullet(OnHitEffectInfo& info) override;
    // Only once the hero is back at the bottom.
    bool Deletable(const engine::Camera* camera) const override;
    void Serialize(engine::Archive& ar);
    // Keeps the pointer without copying, so the tuning must outlive its use here. The rope's scale
    // and the start distance pick up a new one only at the next Relocate.
    void SetParam(const ShotTargetTarzanParam* p) { _param = p; }

    State state() const { return _state; }
    float angle() const { return _angle.value(); }
    bool isJump() const { return _isJump; }
    engine::Vector3 jumpVelocity() const { return _jumpVelocity; }
    engine::Vector3 startPos() const { return _startPos; }
    engine::Transform* body() const { return _bodyTransform.Get() ? &_bodyTransform.Get()->transform() : nullptr; }

private:
    void StartSwing(float from, float to);
    // `dt` is the step scaled by the speed ratio and turns the rope; `frameTime` is unscaled and
    // moves a released body.
    void CalcAndApply(float dt, float frameTime);
    void Fly(float frameTime);

    std::string _paramPath;
    const ShotTargetTarzanParam* _param = nullptr;
    engine::Ref<engine::GameObject> _afterFitObj2;
    engine::Ref<engine::GameObject> _beforeFitObjRope;
    engine::Ref<engine::GameObject> _afterFitObjRope;
    engine::Ref<engine::GameObject> _bodyTransform;
    engine::Ref<engine::GameObject> _ropeTransform;
    engine::Vector3 _ropeLocalPos;
    State _state = State::Wait;
    // Lowest point of the current arc, not the rope's pivot.
    engine::Vector3 _startPos;
    engine::Vector3 _jumpVelocity;
    // The swing starts once the player's X distance falls below this.
    float _moveStartDistance = 0.0f;
    bool _isJump = false;
    Nu::MoveF _angle;
    engine::AnimationCurve _easeInOut = engine::AnimationCurve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f);
};

struct ShotTargetKiteParam {
    // Degrees above the -X direction.
    float _flyingAngle = 0.0f;
    float _flyingSpeed = 0.0f;
    int _score = 0;
    void Serialize(engine::Archive& ar);
};

class ShotTargetKite : public ShotTargetHandWritten {
public:
    void OnCreate() override;
    void Start() override;
    void Update() override;
    void Relocate() override;
    void OnHitBullet(OnHitEffectInfo& info) override;
    int happyAmount() const override { return _param != nullptr ? _param->_score : 0; }
    void Serialize(engine::Archive& ar);

    engine::Vector3 flyingVec() const { return _flyingVec; }

private:
    std::string _paramPath;
    const ShotTargetKiteParam* _param = nullptr;
    // Units per second in local space, set from the tuning in OnCreate.
    engine::Vector3 _flyingVec;
};
