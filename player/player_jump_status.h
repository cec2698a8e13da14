// PlayerJumpStatus: the jump rules. Counts the jumps of the current chain,
// follows the zone flags and answers which jump a request would get; also keeps
// the top of the current jump for the stomp damage.
#pragma once

class PlayerJumpStatus {
public:
    enum class JumpType : int {
        Invalid = 0,
        NormalJump = 1,
        OnalaJump = 2,
        ExplosionOnalaJump = 3,
        SwingJump = 4,
        JumpingBoardJump = 5,
    };

    explicit PlayerJumpStatus(int maxJumpNum) : _maxJumpNum(maxJumpNum) {}

    JumpType nextJumpType() const;
    bool nextJumpAvailable() const { return nextJumpType() != JumpType::Invalid; }

    void OnJump(JumpType jumpType, float posY);
    void Update(float posY);
    void OnLanding();
    // Walking off a ledge: tracking starts, the count stays.
    void OnStepOffJump(float posY);
    void OnStompEnemy(float posY);
    void OnShotPole() { _jumpCount = 0; }
    void OnRideFit() { _jumpCount = 0; }
    void ResetJumpCount() { _jumpCount = 0; }
    // Leaving a pond resets the count.
    void SetInIke(bool inIke);
    void SetInJumpEnableArea(bool v) { _inJumpEnableArea = v; }
    void SetReceiveAbnormalEffect(bool v) { _receiveAbnormalEffect = v; }
    void SetInExplosionArea(bool v) { _inExplosionArea = v; }

    float maxY() const { return _maxY; }
    JumpType latestJumpType() const { return _latestJumpType; }
    void set_latestJumpType(JumpType v) { _latestJumpType = v; }
    int jumpCount() const { return _jumpCount; }
    int maxJumpNum() const { return _maxJumpNum; }
    bool jumping() const { return _jumping; }

private:
    JumpType _latestJumpType = JumpType::Invalid;
    int _maxJumpNum;
    int _jumpCount = 0;
    bool _receiveAbnormalEffect = false;
    bool _inExplosionArea = false;
    bool _inIke = false;
    bool _inJumpEnableArea = false;
    float _maxY = 0.0f;
    bool _jumping = false;
};
