/*
 * Drives an enemy that keeps ahead of Pom by computing its x from Pom's x instead of giving it a
 * speed. RelocateRange fixes the start, the end and the lead from where the monkey stands, and
 * Update does nothing until that has produced a valid range. Update runs the state machine; hits
 * and attacks set the state from their callbacks, after which Update watches the animator to learn
 * when to flee or count a win.
 */
#include "enemies/field/enemy_thief_monkey.h"

#include "enemies/field/enemy_thief_monkey_bag.h"
#include "enemies/field/quadratic_function_range.h"
#include "engine/anim/animator.h"
#include "engine/core/serialization.h"
#include "engine/physics/rigidbody_2d.h"
#include "engine/tween/path_tween.h"
#include "stage/manager/i_stage_player.h"
#include "stage/manager/stage_manager.h"

void EnemyThiefMonkey::Serialize(engine::Archive& ar) {
    RosterFieldEnemy::Serialize(ar);
    ar("_param", _paramPath);
    ar("_jumpLines", _jumpLines);
    ar("_moveEnd", _moveEnd);
    ar("_carryBag", _carryBag);
    ar("_animator", _animator);
    ar("_awayGlidePath", _awayGlidePath);
}

void EnemyThiefMonkey::OnCreate() {
    _param = LoadParam<EnemyThiefMonkeyParam>(_paramPath);
    _initLocalPos = transform().localPosition();
    SetupBasicBehavior();
}

void EnemyThiefMonkey::Play(const char* state) {
    if (engine::Animator* a = _animator.Get()) a->Play(state, 0);
}

bool EnemyThiefMonkey::InAnimState(const char* state) const {
    engine::Animator* a = _animator.Get();
    return a != nullptr && a->GetCurrentStateInfo(0).IsName(state);
}

void EnemyThiefMonkey::SetX(float x) {
    engine::Vector3 p = transform().position();
    p.x = x;
    transform().SetPosition(p);
    if (engine::Rigidbody2D* body = rigidbody()) body->SetPosition({p.x, p.y});
}

void EnemyThiefMonkey::SetY(float y) {
    engine::Vector3 p = transform().position();
    p.y = y;
    transform().SetPosition(p);
    if (engine::Rigidbody2D* body = rigidbody()) body->SetPosition({p.x, p.y});
}

// Away has no case in Update, so from here on Pom's x no longer moves the monkey.
void EnemyThiefMonkey::RunAway() {
    if (engine::PathTween* path = _awayGlidePath.Get()) path->Restart();
    _state = State::Away;
}

void EnemyThiefMonkey::OnRelocate() {
    _basicBehavior.OnRelocate();
    transform().SetLocalPosition(_initLocalPos);
    if (engine::Rigidbody2D* body = rigidbody()) {
        const engine::Vector3 p = transform().position();
        // A jump cut short leaves the body kinematic, so it is made dynamic again here.
        body->SetBodyType(engine::BodyType2D::Dynamic);
        body->SetPosition({p.x, p.y});
        body->SetVelocity({0.0f, 0.0f});
    }
    // Measures from the restored position, so it has to follow the reset above.
    RelocateRange();
    if (EnemyThiefMonkeyBag* bag = _carryBag.Get()) bag->CarryBag(this);
    _state = State::Wait;
    _hitBanana = false;
}

void EnemyThiefMonkey::RelocateRange() {
    _moveBeginX = transform().position().x;
    engine::GameObject* end = _moveEnd.Get();
    const float endX = end != nullptr ? end->transform().position().x : _moveBeginX;
    _moveLength = endX - _moveBeginX;
    // With the monkey at 20, _moveEnd at 50 and a lead of 8, Pom's stretch starts at 12 and is 38
    // long, while the monkey's own run is 30.
    _playerParallelBeginX = _moveBeginX - moveBeginLength();
    _playerParallelLength = endX - _playerParallelBeginX;
    // The parallel move divides by this length.
    _rangeValid = end != nullptr && _playerParallelLength > 0.0f;
    if (!_rangeValid) ReportOnce("_moveEnd is missing or leaves no run ahead; it stays where it was placed");
}

void EnemyThiefMonkey::ParallelMoveX() {
    StageManager* stage = Stage();
    if (stage == nullptr || !_rangeValid) return;
    const float p = stage->playerPosition().x;
    // With the monkey starting at 20, Pom's stretch 12 to 50 and a run of 30, Pom at 31 gives 20 +
    // 19 / 38 * 30 = 35, and at 50 both are at 50. The fraction is not clamped: beyond the end Pom
    // gets ahead of x, which sends the monkey away.
    const float x = _moveBeginX + (p - _playerParallelBeginX) / _playerParallelLength * _moveLength;
    SetX(x);
    if (p > x) RunAway();
}

void EnemyThiefMonkey::Update() {
    StageManager* stage = Stage();
    if (stage == nullptr || !_rangeValid) return;
    switch (_state) {
        case State::Wait:
            if (stage->IsInsideOfRightRange(transform().position().x, moveBeginLength())) {
                Play("Move");
                _state = State::Move;
            }
            break;
        case State::Move: {
            ParallelMoveX();
            // The flag can be raised in any state but is read only here, so a banana hit during a
            // jump waits until the monkey is back in Move.
            if (_hitBanana) {
                Play("HitBanana");
                _state = State::HitBanana;
            }
            const float x = transform().position().x;
            for (const auto& ref : _jumpLines) {
                QuadraticFunctionRange* line = ref.Get();
                if (line == nullptr || !line->IsWithinRange(x)) continue;
                // Kinematic, so that gravity does not pull at the body while the arc sets its
                // height.
                if (engine::Rigidbody2D* body = rigidbody()) body->SetBodyType(engine::BodyType2D::Kinematic);
                _jumpingLine = line;
                Play("Jump");
                _state = State::Jump;
                break;
            }
            break;
        }
        case State::Jump: {
            ParallelMoveX();
            QuadraticFunctionRange* line = _jumpingLine.Get();
            float y = transform().position().y;
            const float x = transform().position().x;
            const bool inside = line != nullptr && line->Calc(y, x);
            if (!inside) {
                if (engine::Rigidbody2D* body = rigidbody()) body->SetBodyType(engine::BodyType2D::Dynamic);
                Play("Dropped");
                // ParallelMoveX may have switched to Away in this same frame; the check keeps Move
                // from overwriting that.
                if (_state == State::Jump) _state = State::Move;
            }
            SetY(y);
            break;
        }
        case State::HitBanana: {
            IStagePlayer* player = stage->player();
            if (player == nullptr || !player->isStumble()) {
                Play("Move");
                _state = State::Move;
                _hitBanana = false;
            }
            break;
        }
        case State::Damage:
            // Nothing in this class plays "Away"; the monkey waits for its animator to arrive
            // there and only then starts along the path.
            if (InAnimState("Away")) RunAway();
            break;
        case State::Attack:
            if (InAnimState("Win")) _state = State::Win;
            if (InAnimState("Away")) RunAway();
            break;
        default: break;
    }
}

void EnemyThiefMonkey::OnAttack(const OnAttackParam& param) {
    _basicBehavior.OnAttack(param);
    _state = State::Attack;
}

void EnemyThiefMonkey::OnReceiveDamage(bool down, DamageType damageType) {
    _basicBehavior.OnReceiveDamage(down, damageType);
    if (EnemyThiefMonkeyBag* bag = _carryBag.Get()) bag->DropBag();
    // Down has no case in Update, so it lasts until a relocation or another callback changes the
    // state.
    _state = down ? State::Down : State::Damage;
}
