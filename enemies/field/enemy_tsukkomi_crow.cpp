/*
 * Places the crow at an offset from the player rather than at a world position, and changes that
 * offset through four states. WaitYochou leaves it where it was placed, YochouBack eases the
 * offset outwards, AttackWait holds it, and Attack shrinks it by a speed that is itself eased in.
 * Update first advances both easings by scaled time, then runs the state, then writes the
 * position. OnRelocate brings the crow back to the start.
 */
#include "enemies/field/enemy_tsukkomi_crow.h"

#include "engine/assets/curve_field.h"
#include "engine/core/serialization.h"
#include "engine/physics/rigidbody_2d.h"
#include "foundation/sound/sound_player.h"
#include "stage/manager/stage_manager.h"

void EnemyTsukkomiCrowParam::Serialize(engine::Archive& ar) {
    ar("_yochouStartDist", _yochouStartDist);
    ar("_backOffsetDist", _backOffsetDist);
    ar("_backOffsetMoveTime", _backOffsetMoveTime);
    ar("_backOffsetMoveCurve", _backOffsetMoveCurve);
    ar("_attackWaitTime", _attackWaitTime);
    ar("_attackSpd", _attackSpd);
    ar("_attackSpdAnmCurve", _attackSpdAnmCurve);
    ar("_attackSpdAnmTime", _attackSpdAnmTime);
}

EnemyTsukkomiCrow::EnemyTsukkomiCrow() : RosterFieldEnemy("EnemyTsukkomiCrow") {
    _playerMoveSpeedRatio.Initialize(EnemyBase::PlayerMoveSpeedRatio::MoveType::Straight);
}

void EnemyTsukkomiCrow::Serialize(engine::Archive& ar) {
    RosterFieldEnemy::Serialize(ar);
    ar("_param", _paramPath);
}

void EnemyTsukkomiCrow::OnCreate() {
    _param = LoadParam<EnemyTsukkomiCrowParam>(_paramPath);
    _initialLocalPos = transform().localPosition();
    SetupBasicBehavior();
}

void EnemyTsukkomiCrow::Start() {
    LoadSoundBank();
    _basicBehavior.Start();
}

void EnemyTsukkomiCrow::PlayFirst(const char* state) {
    const auto& anims = _basicBehavior.anim();
    if (anims.empty()) return;
    if (engine::Animator* a = anims[0].Get()) a->Play(state, 0);
}

float EnemyTsukkomiCrow::bodyX() const {
    // The physics body's x is preferred, as the transform may lag behind it; without a body the
    // transform is used.
    if (const engine::Rigidbody2D* body = rigidbody()) return body->position().x;
    return transform().position().x;
}

void EnemyTsukkomiCrow::Update() {
    StageManager* stage = Stage();
    if (stage == nullptr || _param == nullptr) return;
    _playerMoveSpeedRatio.Update(stage->playerMoveSpdRatio());
    // All timing below uses this scaled step. At a ratio of 1.5, a 0.02 s frame counts as 0.03 s.
    const float t = _playerMoveSpeedRatio.moveSpeedRatio() * frameTime();
    _offsetXAnm.Update(t);
    _attackSpdX.Update(t);

    const float playerX = stage->playerPosition().x;
    // Positive while the crow is to the right of the player, negative once it has passed. It is
    // measured before this frame's move.
    const float d = bodyX() - playerX;
    switch (_state) {
        case State::WaitYochou:
            if (d <= _param->_yochouStartDist) {
                _state = State::YochouBack;
                PlayFirst("Rush");
                SoundPlayer::PlayAt(omenSe(), transform().position());
                // Starts from the current distance, so the change to player-relative placement
                // causes no jump. With d = 10 and _backOffsetDist = 3 the offset runs from 10 to
                // 13.
                _offsetXAnm.Start(d, d + _param->_backOffsetDist, _param->_backOffsetMoveCurve,
                                  _param->_backOffsetMoveTime);
            }
            break;
        case State::YochouBack:
            if (!_offsetXAnm.isBusy()) {
                _state = State::AttackWait;
                _timer = _param->_attackWaitTime;
            }
            break;
        case State::AttackWait:
            _timer -= t;
            if (_timer <= 0.0f) {
                _state = State::Attack;
                PlayFirst("RushGo");
                _attackSpdX.Start(0.0f, _param->_attackSpd, _param->_attackSpdAnmCurve, _param->_attackSpdAnmTime);
                SoundPlayer::PlayAt(rushSe(), transform().position());
            }
            break;
        case State::Attack:
            // The easing has ended by now, so its value serves as a plain store for the offset. At
            // offset 13, speed 8 and t = 0.02 it becomes 12.84; it later goes below zero as the
            // crow passes the player.
            _offsetXAnm.Set(_offsetXAnm.value() - t * _attackSpdX.value());
            if (d < -kGoneBehindDist) {
                // Hiding the root and disabling the component ends the crow's work until it is
                // relocated. The return skips the placement below.
                if (engine::GameObject* root = _basicBehavior.enemyRootTransform()) root->SetActive(false);
                SetEnabled(false);
                return;
            }
            break;
    }
    // A waiting crow must stay where it was placed, and a dead one must stop following the player.
    if (_state == State::WaitYochou || dead()) return;
    const float x = playerX + _offsetXAnm.value();
    const engine::Vector3 p = transform().position();
    // Body and transform get the same x, while each keeps its own height.
    if (engine::Rigidbody2D* body = rigidbody()) body->SetPosition({x, body->position().y});
    transform().SetPosition({x, p.y, p.z});
}

void EnemyTsukkomiCrow::OnAttack(const OnAttackParam&) { PlayFirst("RushHit"); }

void EnemyTsukkomiCrow::OnRelocate() {
    transform().SetLocalPosition(_initialLocalPos);
    _basicBehavior.OnRelocate();
    // The easings and _timer need no reset here, because each is started anew on the way into the
    // state that uses it.
    _state = State::WaitYochou;
}
