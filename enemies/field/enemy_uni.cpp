/*
 * Runs the two urchin enemies, one that stays where it is placed and one that travels back and
 * forth between two points. OnCreate loads the parameter assets, and the moving kind also records
 * its placed position there; OnRelocate then uses these to restart the accent timer and the path,
 * so it has to come after OnCreate. From then on Update advances the moving kind at a pace set by
 * Pom's speed, and OnAttack stops or re-arms the accent depending on whether the hit downed Pom.
 */
#include "enemies/field/enemy_move_uni.h"
#include "enemies/field/enemy_no_move_uni.h"

#include "engine/core/serialization.h"
#include "engine/physics/rigidbody_2d.h"
#include "foundation/sound/sound_player.h"
#include "stage/manager/stage_manager.h"

namespace {

// With no animator in the list the control gets null, which it accepts; with no parameter asset a
// default-built one supplies the interval, 2 to 4 seconds.
void StartAccent(EnemyUniIdleAccentAnimationControl& control, const EnemyBase::BasicBehavior& basic,
                 const EnemyUniGrpParam* grp) {
    engine::Animator* first = basic.anim().empty() ? nullptr : basic.anim()[0].Get();
    const EnemyUniGrpParam fallback;
    const EnemyUniGrpParam& p = grp != nullptr ? *grp : fallback;
    control.Start(first, p._idleAccentIntervalTimeMin, p._idleAccentIntervalTimeMax);
}

}  // namespace

// ------------------------------------------------------------------ standing urchin

void EnemyNoMoveUni::Serialize(engine::Archive& ar) {
    RosterFieldEnemy::Serialize(ar);
    ar("_grpParam", _grpParamPath);
}

void EnemyNoMoveUni::OnCreate() {
    _grpParam = LoadParam<EnemyNoMoveUniGrpParam>(_grpParamPath);
    SetupBasicBehavior();
}

void EnemyNoMoveUni::Start() {
    LoadSoundBank();
    _basicBehavior.Start();
}

void EnemyNoMoveUni::OnAttack(const OnAttackParam& param) {
    _basicBehavior.OnAttack_TogeWhole(param);
    _idleAccentAnimControl.SetState(param.playerDown ? EnemyUniIdleAccentAnimationControl::State::Stop
                                                     : EnemyUniIdleAccentAnimationControl::State::WaitTransitionIdle);
}

void EnemyNoMoveUni::OnRelocate() {
    _basicBehavior.OnRelocate();
    StartAccent(_idleAccentAnimControl, _basicBehavior, _grpParam);
}

// ------------------------------------------------------------------ floating urchin

void EnemyMoveUni::Serialize(engine::Archive& ar) {
    RosterFieldEnemy::Serialize(ar);
    ar("_param", _paramPath);
    ar("_grpParam", _grpParamPath);
    ar("_firstTimeMoveTarget", _firstTimeMoveTarget);
}

void EnemyMoveUni::OnCreate() {
    _param = LoadParam<EnemyMoveUniParam>(_paramPath);
    _grpParam = LoadParam<EnemyMoveUniGrpParam>(_grpParamPath);
    _initialLocalPosition = transform().localPosition();
    _playerMoveSpeedRatio.Initialize(EnemyBase::PlayerMoveSpeedRatio::MoveType::Fixed);
    SetupBasicBehavior();
}

void EnemyMoveUni::Start() {
    LoadSoundBank();
    _basicBehavior.Start();
}

void EnemyMoveUni::OnRelocate() {
    // The placed position is restored before p is read below, because the path's end points are
    // offsets from p. Otherwise a second relocation would build the path from wherever the urchin
    // had floated to.
    transform().SetLocalPosition(_initialLocalPosition);
    _basicBehavior.OnRelocate();
    StartAccent(_idleAccentAnimControl, _basicBehavior, _grpParam);
    const engine::Vector3 p = transform().position();
    if (_param != nullptr) {
        const bool bottom = _firstTimeMoveTarget == FirstTimeMoveTarget::Bottom;
        const engine::Vector2 a = bottom ? _param->_movePosBottom : _param->_movePosTop;
        const engine::Vector2 b = bottom ? _param->_movePosTop : _param->_movePosBottom;
        const RoundTripMove::TimeParam& t = _param->_roundTripMoveParam.value;
        _roundTripMove.Start(bottom ? t : RoundTripTimeParamField::Swapped(t), p, p + engine::Vector3{a.x, a.y, 0.0f},
                             p + engine::Vector3{b.x, b.y, 0.0f});
        _isEnableMove = true;
    } else {
        _roundTripMove.Stop();
        _isEnableMove = false;
    }
    _playerMoveSpeedRatio.Reset(0.0f);
}

void EnemyMoveUni::Update() {
    // The accent runs before the early return, so an urchin that does not move still plays it.
    _idleAccentAnimControl.Update(frameTime());
    StageManager* stage = Stage();
    if (!_isEnableMove || stage == nullptr) return;
    _playerMoveSpeedRatio.Update(stage->playerMoveSpdRatio());
    // Pom's speed scales the time step, not the path: at ratio 1.25 a frame of 0.016 s advances
    // the trip by 0.02 s, and at ratio 0 the urchin hangs still.
    _roundTripMove.Update(_playerMoveSpeedRatio.moveSpeedRatio() * frameTime());
    const engine::Vector3 at = _roundTripMove.currentPosition();
    if (engine::Rigidbody2D* body = rigidbody()) body->SetPosition({at.x, at.y});
    transform().SetPosition({at.x, at.y, transform().position().z});
    const RoundTripMove::State s = _roundTripMove.state();
    // The sound marks the start of a leg between the two end points; the first trip out from the
    // placed position is silent.
    if (_roundTripMove.justStateChange() &&
        (s == RoundTripMove::State::Move0to1 || s == RoundTripMove::State::Move1to0)) {
        SoundPlayer::PlayAt("SE_E_Uni_Move", transform().position());
    }
}

void EnemyMoveUni::OnAttack(const OnAttackParam& param) {
    _basicBehavior.OnAttack_TogeWhole(param);
    _idleAccentAnimControl.SetState(param.playerDown ? EnemyUniIdleAccentAnimationControl::State::Stop
                                                     : EnemyUniIdleAccentAnimationControl::State::WaitTransitionIdle);
    if (param.playerDown) _isEnableMove = false;
}
