// The armadillo: waits curled up until Pom comes within range, then rolls as a
// ball, turning back off walls and bouncing off the ground; any hit stops it
// until its loop part is placed again. Falling is left to the GravityTimeScaler
// on its body.
#pragma once

#include <string>

#include "enemies/field/roster_field_enemy.h"
#include "engine/anim/animator.h"

class GravityTimeScaler;

class EnemyArumajiroParam {
public:
    void Serialize(engine::Archive& ar);
    float moveBeginLength() const { return _moveBeginLengthCustom ? _moveBeginLength : 8.0f; }
    float moveSpeed() const { return _moveSpeed; }

    bool _moveBeginLengthCustom = false;
    float _moveBeginLength = 8.0f;
    float _moveSpeed = 0.0f;
};

class EnemyArumajiro : public RosterFieldEnemy {
public:
    enum class State : int { Wait = 0, SpinBegin = 1, Spin = 2, Bounce = 3, Stay = 4, Down = 5 };

    EnemyArumajiro() : RosterFieldEnemy(FieldEnemyRoster::armadillo()) {}
    void Serialize(engine::Archive& ar);

    void OnCreate() override;
    void Start() override;
    void Update() override;
    void OnTriggerEnterContact(engine::Collider2D& other) override;
    void OnCollisionEnter2D(const engine::Collision2D& collision) override;

    State state() const { return _state; }
    bool spinDir() const { return _spinDir; }
    float circumferenceLength() const { return _circumferenceLength; }

protected:
    void OnReceiveDamage(bool down, DamageType damageType) override;
    void OnAttack(const OnAttackParam& param) override;
    void OnRelocate() override;

private:
    float moveLength() const;
    float spinSign() const { return _spinDir ? 1.0f : -1.0f; }
    void Bounce(const char* animation);
    static bool InState(engine::Animator* a, const char* state);

    engine::Vector3 _initLocalPos;
    float _circumferenceLength = 2.0106194f;
    State _state = State::Wait;
    bool _spinDir = false;
    bool _animaPlayWait = false;
    engine::Ref<GravityTimeScaler> _gravityTimeScaler;
    std::string _paramPath;
    const EnemyArumajiroParam* _param = nullptr;
    engine::Ref<engine::Animator> _stayAnimator;
    engine::Ref<engine::Animator> _spinAnimator;
    engine::Ref<engine::GameObject> _spinRotateTransform;
};
