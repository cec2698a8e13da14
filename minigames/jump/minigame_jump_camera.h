// Jump's camera: follows the ball forward only, pulls back during the jump to
// frame the ball and the targets, settles after a landing, flies to the fit
// view on a fit and freezes after a failed jump.
#pragma once

#include "engine/camera/camera.h"
#include "engine/core/object.h"
#include "engine/core/serialization.h"
#include "foundation/nu/nu_move.h"

class MinigameJumpFT;

class MinigameJumpCamera : public engine::Component {
public:
    enum class State { Moving = 0, Jumping = 1, Landing = 2, Fit = 3, Freeze = 4 };

    void Start() override;
    void LateUpdate() override;
    void Serialize(engine::Archive& ar) {
        ar("_camera", _camera);
        ar("_followTarget", _followTarget);
    }

    void OnFinishAccel();
    void OnLanding();
    void OnFit(const MinigameJumpFT& ft);
    void OnFailJump();
    State state() const { return _state; }

    engine::Ref<engine::Camera> _camera;
    engine::Ref<engine::GameObject> _followTarget;

private:
    void Place();
    engine::Transform& rig();

    Nu::MoveF _posX;
    Nu::MoveF _posY;
    Nu::MoveF _posZ;
    engine::Vector2 _defaultOfs;
    State _state = State::Moving;
    bool _started = false;
};
