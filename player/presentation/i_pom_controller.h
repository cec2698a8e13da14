// IPomController: the character model's presentation as the player's states and
// the rides see it. PomController is its implementation.
#pragma once

#include "engine/math/vector.h"
#include "engine/rx/observable.h"
#include "engine/rx/unit.h"

namespace engine {
class Transform;
}
class IKenobashiAimTarget;
class IKenobashiLine;

// All methods but the destructor are pure virtual, so a method added here must be implemented by a
// concrete controller before it can be created.
class IPomController {
public:
    using Unit = engine::rx::Unit;
    // Virtual, so that deleting an implementation through this interface runs its own destructor.
    virtual ~IPomController() = default;

    virtual void Run(bool forceRotSet) = 0;
    virtual void Tackle() = 0;
    // PlayerLifeView::PlayDamage ends here; the life view test expects the animator's Damage
    // parameter to be set right after the hit, with no frame in between.
    virtual void Damage() = 0;
    virtual void JumpOn() = 0;
    virtual void Stomp() = 0;
    virtual void OnalaJumpOn() = 0;
    virtual void LineSwingJumpOn() = 0;
    virtual void JumpOff(bool activeTackle) = 0;
    virtual void BallShotOn() = 0;
    virtual void LineShot(IKenobashiAimTarget* kenobashiTarget, float lineMoveSpeed) = 0;
    virtual void LineSwing() = 0;
    virtual void WallUp() = 0;
    virtual void WallDown() = 0;
    virtual void PanicOn() = 0;
    virtual void PolePull() = 0;
    virtual void PoleDance() = 0;
    virtual void SetSwingT(float t) = 0;
    // The damage blink takes another way: PlayerLifeView calls SetBlinkVisible on the concrete
    // controller.
    virtual void SetVisible(bool isVisible) = 0;
    virtual void SetRunAnmSpd(float spd) = 0;
    virtual void StartHeadbutt() = 0;
    virtual void StartHeadbuttDrop() = 0;
    virtual void DashGateOn() = 0;
    virtual void DashGateOff() = 0;
    // The streams carry Unit, so a notice says only that something happened, without any data
    // about it.
    virtual engine::rx::Observable<Unit> onShotEvent() const = 0;
    virtual engine::rx::Observable<Unit> onCompleteWallUp() const = 0;
    virtual engine::rx::Observable<Unit> onCompletePoleDance() const = 0;
    virtual engine::rx::Observable<Unit> onTackle() const = 0;
    virtual engine::rx::Observable<Unit> onStartHeadbuttDrop() const = 0;
    virtual engine::Transform* ahogeAttachTrg() const = 0;
    // Null when the model carries no hair line.
    virtual IKenobashiLine* kenobashiLine() const = 0;
};
