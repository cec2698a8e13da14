/*
 * Moves a crab back and forth between two ends once Pom comes into view, with matching walk
 * animation and a looping sound. OnRelocate sets up the round trip and clears the flags, so it
 * must run before Update can move anything useful. Update then looks for Pom, advances the trip,
 * copies its position to the body and transform, and finally settles the sound. Damage and attacks
 * only clear _isEnableMove, which Update reads on its next run.
 */
#include "enemies/field/enemy_move_crab.h"

#include <cmath>

#include "engine/core/serialization.h"
#include "engine/physics/rigidbody_2d.h"
#include "foundation/sound/sound_player.h"
#include "stage/manager/stage_manager.h"

EnemyMoveCrab::EnemyMoveCrab() : RosterFieldEnemy("EnemyMoveCrab") {}

void EnemyMoveCrab::Serialize(engine::Archive& ar) {
    RosterFieldEnemy::Serialize(ar);
    ar("_param", _paramPath);
    ar("_firstTimeMoveTarget", _firstTimeMoveTarget);
}

void EnemyMoveCrab::OnCreate() {
    _param = LoadParam<EnemyMoveCrabParam>(_paramPath);
    _initialLocalPosition = transform().localPosition();
    _playerMoveSpeedRatio.Initialize(EnemyBase::PlayerMoveSpeedRatio::MoveType::Fixed);
    SetupBasicBehavior();
    LoadSoundBank();
}

void EnemyMoveCrab::OnRelocate() {
    // The starting place is restored before the world position is read, because both ends are
    // measured from it; otherwise they would shift by however far the crab had walked.
    transform().SetLocalPosition(_initialLocalPosition);
    _basicBehavior.OnRelocate();
    const engine::Vector3 p = transform().position();
    if (_param != nullptr) {
        const bool left = _firstTimeMoveTarget == FirstTimeMoveTarget::Left;
        // The first target becomes end 0. For a crab at x 10 with offsets -3 and 2, starting right
        // puts end 0 at 12 and end 1 at 7, and the timing goes through Swapped to match the
        // exchanged ends.
        const engine::Vector2 a = left ? _param->_movePosLeft : _param->_movePosRight;
        const engine::Vector2 b = left ? _param->_movePosRight : _param->_movePosLeft;
        const RoundTripMove::TimeParam& t = _param->_roundTripMoveParam.value;
        _roundTripMove.Start(left ? t : RoundTripTimeParamField::Swapped(t), p, p + engine::Vector3{a.x, a.y, 0.0f},
                             p + engine::Vector3{b.x, b.y, 0.0f});
    } else {
        _roundTripMove.Stop();
    }
    _isFoundPlayer = false;
    _isEnableMove = false;
    _playerMoveSpeedRatio.Reset(0.0f);
}

void EnemyMoveCrab::PlayState(const char* state) {
    const auto& anims = _basicBehavior.anim();
    if (!anims.empty()) {
        if (engine::Animator* a = anims[0].Get()) a->Play(state, 0);
    }
}

void EnemyMoveCrab::PlayWalk(engine::Vector3 from, engine::Vector3 to) {
    PlayState(to.x < from.x ? "Walk_Left" : "Walk_Right");
}

void EnemyMoveCrab::Update() {
    StageManager* stage = Stage();
    if (stage == nullptr || _param == nullptr) return;
    const float x = transform().position().x;
    const bool right = _firstTimeMoveTarget == FirstTimeMoveTarget::Right;
    // The range works on both sides: with a range of 8, a crab at 20 sees Pom from 12 to 28.
    if (!_isFoundPlayer && _param->_viewRange >= std::fabs(stage->playerPosition().x - x)) {
        _isFoundPlayer = true;
        _isEnableMove = true;
        PlayState(right ? "Walk_Right" : "Walk_Left");
    }
    if (_isEnableMove) {
        _playerMoveSpeedRatio.Update(stage->playerMoveSpdRatio());
        // Pom's pace scales the time, not the path: a ratio of 2 and a 0.02 second frame advance
        // the trip by 0.04.
        _roundTripMove.Update(_playerMoveSpeedRatio.moveSpeedRatio() * frameTime());
        // Animations start only on a state change; playing them every frame would keep restarting
        // them.
        if (_roundTripMove.justStateChange()) {
            switch (_roundTripMove.state()) {
                case RoundTripMove::State::WaitFirstTime:
                case RoundTripMove::State::Wait0to1:
                case RoundTripMove::State::Wait1to0: PlayState("Idle"); break;
                // Each leg plays the walk of the way it goes (end 0 lies right of
                // end 1 when the first target is the right end).
                case RoundTripMove::State::Move0to1:
                    PlayWalk(_roundTripMove.positon0(), _roundTripMove.positon1());
                    break;
                case RoundTripMove::State::Move1to0:
                    PlayWalk(_roundTripMove.positon1(), _roundTripMove.positon0());
                    break;
                default: break;
            }
        }
        const engine::Vector3 at = _roundTripMove.currentPosition();
        if (engine::Rigidbody2D* body = rigidbody()) body->SetPosition({at.x, at.y});
        transform().SetPosition({at.x, at.y, transform().position().z});
    }
    if (_isEnableMove && stage->IsInsideOfActiveRange(transform().position().x)) {
        // The handle is kept while paused, so a crab coming back into the active range resumes its
        // loop instead of starting another.
        if (_moveSE.isNull()) {
            _moveSE = SoundPlayer::Play(moveSe(), transform());
        } else if (_moveSE.isPaused()) {
            _moveSE.Resume();
        }
        return;
    }
    if (_moveSE.isPlaying()) _moveSE.Pause();
}

void EnemyMoveCrab::OnReceiveDamage(bool down, DamageType damageType) {
    _basicBehavior.OnReceiveDamage(down, damageType);
    // _isFoundPlayer stays true, so the view check in Update cannot set the crab walking again
    // before OnRelocate clears it.
    _isEnableMove = false;
}

void EnemyMoveCrab::OnAttack(const OnAttackParam& param) {
    _basicBehavior.OnAttack_TogeUp(param);
    _isEnableMove = false;
}
