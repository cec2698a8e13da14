/*
 * Events set the chain count and zone flags, and nextJumpType() only reads them, so a jump it
 * grants counts once OnJump() reports it.
 */
#include "player/player_jump_status.h"

#include <algorithm>

// The order of tests is the priority: a pond lifts the jump limit, but not a disabled area or an
// abnormal effect.
PlayerJumpStatus::JumpType PlayerJumpStatus::nextJumpType() const {
    if (!_inJumpEnableArea) return JumpType::Invalid;
    if (_receiveAbnormalEffect) return _jumpCount == 0 ? JumpType::NormalJump : JumpType::Invalid;
    if (_inIke) return JumpType::NormalJump;
    if (_jumpCount >= _maxJumpNum) return JumpType::Invalid;
    if (_jumpCount == 0) return JumpType::NormalJump;
    return _inExplosionArea ? JumpType::ExplosionOnalaJump : JumpType::OnalaJump;
}

void PlayerJumpStatus::OnJump(JumpType jumpType, float posY) {
    _latestJumpType = jumpType;
    if (jumpType == JumpType::SwingJump) {
        // Zero makes the next jump a first jump again, whereas a board jump uses up one.
        _jumpCount = 0;
    } else if (jumpType == JumpType::JumpingBoardJump) {
        _jumpCount = 1;
    } else {
        ++_jumpCount;
    }
    _maxY = posY;
    _jumping = true;
}

void PlayerJumpStatus::Update(float posY) {
    if (_jumping) _maxY = std::max(_maxY, posY);
}

void PlayerJumpStatus::OnLanding() {
    _jumpCount = 0;
    _jumping = false;
}

void PlayerJumpStatus::OnStepOffJump(float posY) {
    _jumping = true;
    _maxY = posY;
}

void PlayerJumpStatus::OnStompEnemy(float posY) {
    _jumpCount = 1;
    // Replaces the old top, so tracking restarts from the stomp height.
    _maxY = posY;
    _jumping = true;
}

void PlayerJumpStatus::SetInIke(bool inIke) {
    // Only the change from inside to outside resets; repeated false calls keep the count.
    if (_inIke && !inIke) _jumpCount = 0;
    _inIke = inIke;
}
