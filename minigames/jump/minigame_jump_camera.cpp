/*
 * Moves the Jump camera by keeping one animated value for each axis and writing all three to the
 * camera's transform in LateUpdate. The scene manager's events switch the state and start the
 * moves, while LateUpdate advances them and corrects them against the ball's position. Start has
 * to run first, because it records the offset to the ball and takes over the camera's y and z. In
 * the Jumping state the distance is worked out anew each frame from what the camera sees at the
 * ball's depth.
 */
#include "minigames/jump/minigame_jump_camera.h"

#include <algorithm>
#include <cmath>

#include "engine/core/world.h"
#include "minigames/jump/minigame_jump_ft.h"
#include "minigames/jump/minigame_jump_scene_manager.h"

using engine::Vector3;
using engine::rx::Unit;

// Without a camera reference the component moves its own transform instead.
engine::Transform& MinigameJumpCamera::rig() {
    engine::Camera* camera = _camera.Get();
    return camera != nullptr ? camera->transform() : transform();
}

void MinigameJumpCamera::Start() {
    const Vector3 cam = rig().position();
    const engine::GameObject* target = _followTarget.Get();
    const Vector3 t = target != nullptr ? target->transform().position() : Vector3{};
    _defaultOfs = {cam.x - t.x, cam.y - t.y};
    _posY.Set(cam.y);
    _posZ.Set(cam.z);
    _started = true;
    if (MinigameJumpSceneManager* manager =
            MinigameJumpSceneManager::IsAlive() ? MinigameJumpSceneManager::Instance() : nullptr) {
        auto& bag = disposables();
        // The subscriptions go into this component's bag, since the lambdas hold `this`.
        manager->onFinishAccel().Subscribe([this](Unit) { OnFinishAccel(); }).AddTo(bag);
        // Touching a target and touching the ground settle the camera the same way.
        manager->onHitFT().Subscribe([this](MinigameJumpFT*) { OnLanding(); }).AddTo(bag);
        manager->onLanding().Subscribe([this](const engine::Collision2D*) { OnLanding(); }).AddTo(bag);
        manager->onFitFT()
            .Subscribe([this](MinigameJumpFT* ft) {
                if (ft != nullptr) OnFit(*ft);
            })
            .AddTo(bag);
        manager->onFailedJump().Subscribe([this](Unit) { OnFailJump(); }).AddTo(bag);
    }
}

void MinigameJumpCamera::Place() { rig().SetPosition({_posX.value(), _posY.value(), _posZ.value()}); }

void MinigameJumpCamera::LateUpdate() {
    if (!_started || _state == State::Freeze) return;
    const float dt = world().clock().deltaTime();
    _posX.Update(dt);
    _posY.Update(dt);
    _posZ.Update(dt);
    // The new position is written before the framing below, which measures the view from where the
    // camera stands now.
    Place();
    const engine::GameObject* target = _followTarget.Get();
    if (target == nullptr) return;
    const Vector3 t = target->transform().position();
    if (_state != State::Fit) {
        const float fx = t.x + _defaultOfs.x;
        // x is only ever raised here, so the camera stays put when the ball rolls back. In the Fit
        // state x belongs to the move towards the target.
        if (_posX.value() < fx) _posX.Set(fx);
    }
    engine::Camera* camera = _camera.Get();
    const MiniGameJumpParam* p = MinigameJumpSceneManager::Param();
    if (_state == State::Jumping && camera != nullptr && p != nullptr) {
        const float zc = rig().position().z;
        const float d = t.z - zc;
        const float bottom = camera->ViewportToWorldPoint({0.0f, 0.0f, d}).y;
        const float top = camera->ViewportToWorldPoint({1.0f, 1.0f, d}).y;
        const float h = top - bottom;
        // Distance needed for each unit of half height. With d = 10 and h = 10, k is 2, so a span
        // of 6 needs a distance of 2 * 3 = 6.
        const float k = h != 0.0f ? d / (h * 0.5f) : 0.0f;
        const float targetsY = p->camPosFitTargetYJumping();
        const float lo = std::min(targetsY, bottom);
        const float m = t.y + p->camPosPomOfsYJumping();
        const float hi = std::max(m, top);
        // Once pulled back far enough, the camera centres on the span between the ball and the
        // targets' height. With k = 2, t.z = 0 and a span from 1 to 7, z is -6 and y is 4.
        if (zc <= p->camPosZJumping()) {
            const float a = std::max(m, targetsY);
            const float b = std::min(m, targetsY);
            float z = t.z - k * ((a - b) * 0.5f);
            float y = (a + b) * 0.5f;
            // A short span would bring the camera too near. With a limit of -8 the -6 above
            // becomes -8, and y is kept from sinking below its minimum.
            if (z > p->camPosZJumping()) {
                z = p->camPosZJumping();
                y = std::max(y, p->camPosYMinJumping());
            }
            _posY.Set(y);
            _posZ.Set(z);
        } else if (h >= std::abs(m - targetsY)) {
            _posY.Set(rig().position().y + (m > top ? m - top : 0.0f));
        } else {
            _posY.Set((lo + hi) * 0.5f);
            _posZ.Set(t.z - k * ((hi - lo) * 0.5f));
        }
    }
    Place();
}

void MinigameJumpCamera::OnFinishAccel() {
    _state = State::Jumping;
    const MiniGameJumpParam* p = MinigameJumpSceneManager::Param();
    if (p == nullptr) return;
    _posZ.Start(_posZ.value(), p->camPosZJumping(), p->camAnmCurve(), p->camDollyAnmTime());
}

void MinigameJumpCamera::OnLanding() {
    // A contact that arrives after a fit or a failed jump must not pull the camera away from its
    // final view.
    if (_state == State::Fit || _state == State::Freeze) return;
    _state = State::Landing;
    const MiniGameJumpParam* p = MinigameJumpSceneManager::Param();
    if (p == nullptr) return;
    _posY.Start(_posY.value(), p->camPosYLanding(), p->camAnmCurve(), p->camDollyAnmTime());
    _posZ.Start(_posZ.value(), p->camPosZLanding(), p->camAnmCurve(), p->camDollyAnmTime());
}

void MinigameJumpCamera::OnFit(const MinigameJumpFT& ft) {
    _state = State::Fit;
    const MiniGameJumpParam* p = MinigameJumpSceneManager::Param();
    if (p == nullptr) return;
    const Vector3 to = ft.GetFitCameraPosition();
    _posX.Start(_posX.value(), to.x, p->camAnmCurve(), p->camAnmTimeFit());
    _posY.Start(_posY.value(), to.y, p->camAnmCurve(), p->camAnmTimeFit());
    _posZ.Start(_posZ.value(), to.z, p->camAnmCurve(), p->camAnmTimeFit());
}

void MinigameJumpCamera::OnFailJump() {
    // LateUpdate returns at once in this state. The values are still set to the present position,
    // so they agree with where the camera stands.
    _state = State::Freeze;
    const Vector3 cam = rig().position();
    _posX.Set(cam.x);
    _posY.Set(cam.y);
    _posZ.Set(cam.z);
}
