// JumpMove: the one-dimensional jump integrator. Gravity pulls the vertical
// speed down by gravity x gravityT per second; the speed is clamped to the fall
// limit (or, while the effective gravity points up, to the upward limit) and the
// step is integrated with the trapezoid rule.
#pragma once

class JumpMove {
public:
    static constexpr float kGravity = 9.8f;

    void Start(float spd, float gravityScale, float fallSpdLimit, float upSpdLimit);
    // The same from vertical speed 0.
    void StartFreeFall(float gravityScale, float fallSpdLimit, float upSpdLimit);
    void Update(float deltaTime);
    // Back to grounded; the velocity keeps its value.
    void Stop();
    // A rising speed turns into falling at the same speed.
    void StartForcedFall();

    bool isJumping() const { return _isJumping; }
    bool isFreeFallJumping() const { return _isFreeFallJumping; }
    float delta() const { return _delta; }
    float velocity() const { return _velocity; }
    float gravityT() const { return _gravityT; }
    void set_gravityT(float v) { _gravityT = v; }
    float upSpdLimit() const { return _upSpdLimit; }
    void set_upSpdLimit(float v) { _upSpdLimit = v; }

private:
    bool _isJumping = false;
    bool _isFreeFallJumping = false;
    float _delta = 0.0f;
    float _velocity = 0.0f;
    float _gravity = 0.0f;
    float _fallSpdLimit = 0.0f;
    float _gravityT = 1.0f;
    float _upSpdLimit = 0.0f;
};
