// The thief monkey: runs ahead of Pom with its bag, its x tied to Pom's progress
// so that both reach _moveEnd together, leaping along the arcs laid out for it.
// A banana from its bag that trips Pom freezes it until Pom is up again; hit, it
// drops the bag and flees along its escape path, as it does when overtaken.
#pragma once

#include <string>
#include <vector>

#include "enemies/field/enemy_thief_monkey_bag.h"
#include "enemies/field/quadratic_function_range.h"
#include "enemies/field/roster_field_enemy.h"
#include "engine/anim/animator.h"
#include "engine/tween/path_tween.h"
#include "stage/gimmick/i_banana_owner.h"

class EnemyThiefMonkeyParam {
public:
    void Serialize(engine::Archive& ar) {
        ar("_moveBeginLengthCustom", _moveBeginLengthCustom);
        ar("_moveBeginLength", _moveBeginLength);
    }
    float moveBeginLength() const { return _moveBeginLengthCustom ? _moveBeginLength : 8.0f; }
    bool _moveBeginLengthCustom = false;
    float _moveBeginLength = 8.0f;
};

class EnemyThiefMonkey : public RosterFieldEnemy, public IBananaOwner {
public:
    enum class State : int {
        Wait = 0,
        Move = 1,
        Jump = 2,
        HitBanana = 3,
        Damage = 4,
        Attack = 5,
        Away = 6,
        Win = 7,
        Down = 8
    };

    EnemyThiefMonkey() : RosterFieldEnemy("EnemyThiefMonkey") {}
    void Serialize(engine::Archive& ar);

    void OnCreate() override;
    void Start() override { _basicBehavior.Start(); }
    void Update() override;

    void OnHitBanana() override { _hitBanana = true; }
    void ParallelMoveX();
    void RelocateRange();

    State state() const { return _state; }
    EnemyThiefMonkeyBag* carryBag() const { return _carryBag.Get(); }
    float moveBeginLength() const { return _param != nullptr ? _param->moveBeginLength() : 8.0f; }

protected:
    void OnReceiveDamage(bool down, DamageType damageType) override;
    void OnAttack(const OnAttackParam& param) override;
    void OnRelocate() override;

private:
    void Play(const char* state);
    bool InAnimState(const char* state) const;
    void RunAway();
    void SetX(float x);
    void SetY(float y);

    engine::Vector3 _initLocalPos;
    State _state = State::Wait;
    float _moveBeginX = 0.0f;
    float _moveLength = 0.0f;
    float _playerParallelBeginX = 0.0f;
    float _playerParallelLength = 0.0f;
    bool _rangeValid = false;
    engine::Ref<QuadraticFunctionRange> _jumpingLine;
    bool _hitBanana = false;
    std::string _paramPath;
    const EnemyThiefMonkeyParam* _param = nullptr;
    std::vector<engine::Ref<QuadraticFunctionRange>> _jumpLines;
    engine::Ref<engine::GameObject> _moveEnd;
    engine::Ref<EnemyThiefMonkeyBag> _carryBag;
    engine::Ref<engine::Animator> _animator;
    engine::Ref<engine::PathTween> _awayGlidePath;
};
