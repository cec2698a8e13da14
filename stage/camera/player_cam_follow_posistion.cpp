/*
 * Works as a small state machine in which the Begin and End calls set a state, a target and
 * speeds, while UpdatePos does the moving and leaves the result in _followPos for the camera to
 * read. A pole move runs from BeginPoleKenobashi, which sets the X speed, through BeginPolePull,
 * which derives the Y speed from the X travel still left, to EndPoleMove, which hands back to
 * normal following.
 */
#include "stage/camera/player_cam_follow_posistion.h"

#include <algorithm>
#include <cmath>

#include "engine/core/serialization.h"
#include "stage/camera/game_camera_controller.h"
#include "stage/manager/i_stage_player.h"
#include "stage/manager/stage_manager.h"

void PlayerCamFollowPosistion::Serialize(engine::Archive& ar) {
    ar("_moveSpdKenobashi", _moveSpdKenobashi);
    ar("_minKenobashiMoveDuration", _minKenobashiMoveDuration);
    ar("_moveOfsSpd", _moveOfsSpd);
}

void PlayerCamFollowPosistion::Start() { EnsureStarted(); }

// The Begin calls, EndPoleMove and UpdatePos all come through here, so the default offset is
// captured before its first use. Once one of them has run, a later Start changes nothing and
// cannot reset a pole move or fixed position to Normal.
void PlayerCamFollowPosistion::EnsureStarted() {
    if (_started) return;
    _started = true;
    _defaultLocalPos = _curLocalPos = transform().localPosition();
    _followPos = transform().position();
    _state = State::Normal;
}

// Works from the distance left after the step: target 5, cur 2, delta 1 leaves 2, so the result is
// 5 - 2 = 3. A step that covers the gap returns target exactly.
float PlayerCamFollowPosistion::ToTarget(float target, float cur, float delta) {
    const float rest = std::fabs(target - cur) - delta;
    if (rest <= 0.0f) return target;
    return target > cur ? target - rest : target + rest;
}

void PlayerCamFollowPosistion::UpdatePos(const IStagePlayer& player, float deltaTime) {
    EnsureStarted();
    switch (_state) {
        // Both early returns skip the easing below, so _curLocalPos is frozen and the player's
        // position is ignored in these states.
        case State::PoleMove: UpdateStatePoleMove(deltaTime); return;
        case State::Fix: return;
        case State::Normal: break;
    }
    const engine::Vector3 toDefault = _defaultLocalPos - _curLocalPos;
    const float dist = toDefault.magnitude();
    const float step = _moveOfsSpd * deltaTime;
    // Scaling by step / dist gives constant speed: with 4 units to go and a step of 1, a quarter
    // of the gap is added. The last partial step lands exactly on the default, and a zero distance
    // never reaches the division.
    _curLocalPos = dist <= step || dist <= 0.0f ? _defaultLocalPos : _curLocalPos + toDefault * (step / dist);
    _followPos = player.position() + _curLocalPos;
}

void PlayerCamFollowPosistion::UpdateStatePoleMove(float deltaTime) {
    _followPos.x = ToTarget(_kenobashiTrgPos.x, _followPos.x, _actualMoveSpdXKenobashi * deltaTime);
    _followPos.y = ToTarget(_kenobashiTrgPos.y, _followPos.y, _actualMoveSpdYKenobashi * deltaTime);
}

void PlayerCamFollowPosistion::BeginPoleKenobashi(engine::Vector3 target) {
    EnsureStarted();
    _state = State::PoleMove;
    _kenobashiTrgPos = engine::Vector3{target.x + _defaultLocalPos.x, target.y, target.z};
    // With no Y speed, the height holds until BeginPolePull sets one.
    _actualMoveSpdYKenobashi = 0.0f;
    const float distance = std::fabs(_followPos.x - _kenobashiTrgPos.x);
    // Short moves are slowed to last the minimum time: at speed 10 and minimum 0.3, a distance of
    // 1.5 would take 0.15 s, so the speed becomes 5. A distance of 6 takes 0.6 s and keeps 10.
    const bool tooQuick = _moveSpdKenobashi > 0.0f && distance / _moveSpdKenobashi < _minKenobashiMoveDuration;
    _actualMoveSpdXKenobashi =
        tooQuick && _minKenobashiMoveDuration > 0.0f ? distance / _minKenobashiMoveDuration : _moveSpdKenobashi;
}

void PlayerCamFollowPosistion::BeginPolePull() {
    EnsureStarted();
    float lookAtY = _followPos.y;
    if (StageManager::IsAlive()) {
        if (const GameCameraController* cam = StageManager::Instance()->camController()) lookAtY = cam->camLookAt().y;
    }
    _followPos.y = lookAtY;
    const float xTime = _actualMoveSpdXKenobashi > 0.0f
                            ? std::fabs(_followPos.x - _kenobashiTrgPos.x) / _actualMoveSpdXKenobashi
                            : 0.0f;
    // Y gets the time X still needs, but no less than the minimum: 6 units left at speed 10 give
    // 0.6 s, so a Y gap of 3 moves at 5.
    const float duration = std::max(xTime, _minKenobashiMoveDuration);
    _actualMoveSpdYKenobashi = duration > 0.0f ? std::fabs(lookAtY - _kenobashiTrgPos.y) / duration : 0.0f;
    _calcIdealYSelf = true;
}

void PlayerCamFollowPosistion::EndPoleMove() {
    EnsureStarted();
    // Turns the remaining gap into an offset, so following resumes without a jump while this
    // transform sits at its default offset from the player. With the player at x 10, the transform
    // at 11 and the follow point at 14, the offset becomes 4, then eases back to 1.
    _curLocalPos = _followPos - transform().position() + _defaultLocalPos;
    _state = State::Normal;
    _calcIdealYSelf = false;
}

void PlayerCamFollowPosistion::BeginFixPos(engine::Vector3 pos) {
    EnsureStarted();
    _state = State::Fix;
    _followPos = pos;
}

// The offset was not touched while fixed, so the next UpdatePos goes straight to the player plus
// that offset, with no easing from the fixed point.
void PlayerCamFollowPosistion::EndFixPos() { _state = State::Normal; }
