// DashGateState: Pom grabs a dash gate with both arms and shoots ahead at a
// multiplied run speed until a set distance past the gate, then slows back to
// the normal speed and returns to the run once landed. While dashing he counts
// as accelerating, jumps onto walls he runs into, and may jump, shoot, use a
// hair line (which leaves the dash) or a further gate (which dashes again).
#pragma once

#include "engine/anim/animation_curve.h"
#include "engine/core/object.h"
#include "engine/rx/subscription.h"
#include "engine/tween/tween.h"
#include "foundation/nu/nu_move.h"
#include "player/player_state_params.h"
#include "player/state/player_state_base.h"

namespace engine {
class Collider2D;
}
class IEnemy;
class IKenobashiAimTarget;
class PlayerMove;

class DashGateState final : public PlayerStateBase {
public:
    enum class State : int { None = 0, Kenobashi = 1, Dash = 2, SpeedDown = 3 };
    using Param = DashGateStateParam;
    // The automatic jump onto a wall's top rises this high.
    static constexpr float kAutoJumpPower = 1.2f;

    // One animated ratio. A zero duration never runs: the value stays at from.
    class SpdRatio {
    public:
        void Reset(float value);
        void Start(float from, float to, const engine::AnimationCurve& curve, float duration, bool clamped);
        void Update(float dt);
        float value() const { return _value; }
        bool isBusy() const { return _timer < _duration; }

    private:
        float _value = 1.0f;
        float _from = 1.0f;
        float _to = 1.0f;
        float _timer = 0.0f;
        float _duration = 0.0f;
        const engine::AnimationCurve* _curve = nullptr;
        bool _clamped = false;
    };

    explicit DashGateState(Player& owner);

    void OnEntry() override;
    void OnExit() override;
    void OnUpdate() override;

    void OnHitWall(engine::Collider2D* collider);
    void OnBossDamage();

    State state() const { return _state; }
    float dashEndPosX() const { return _dashEndPosX; }
    const SpdRatio& spdRatioX() const { return _spdRatioX; }
    bool isAutoJumping() const { return _autoJumpTween.isActive(); }
    // The duration of the automatic jump: as long as running the distance takes,
    // and at least one frame (also when Pom cannot run or the wall is behind him).
    static float AutoJumpDuration(float distX, float runSpdX, float frameTime);

private:
    void DoAction();
    void StartAccel();
    void StartDecel();
    void OnLanding();
    void OnStompEnemy(IEnemy* enemy);
    float GateX() const;

    State _state = State::None;
    engine::rx::Subscription _onLandingDisposer;
    engine::rx::Subscription _onStompEnemyDisposer;
    engine::rx::Subscription _onEnterCancelAreaDisposer;
    engine::rx::Subscription _onHitWallDisposer;
    engine::rx::Subscription _onBossDamageDisposer;
    static inline const Param kNoParam{};
    const Param* _param;  // the tuning asset's, else kNoParam
    PlayerMove* _playerMove = nullptr;
    engine::Ref<IKenobashiAimTarget> _gate;
    float _dashEndPosX = 0.0f;
    SpdRatio _spdRatioX;
    SpdRatio _spdRatioY;
    Nu::MoveVector3 _leftArmPos;
    Nu::MoveVector3 _rightArmPos;
    engine::AnimationCurve _armPosCurve;
    engine::TweenHandle _autoJumpTween;
    bool _cancelRequested = false;
};
