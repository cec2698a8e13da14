// The frog that jumps in step with Pom: the distance Pom still has to run to it
// decides whether it waits, signs, jumps or lands, so Pom meets it in the phase
// the stage asks for.
#pragma once

#include <string>

#include "enemies/field/roster_field_enemy.h"
#include "engine/anim/animation_curve.h"

class EnemyDottiKaeruParam {
public:
    enum class Form : int { Jump = 0, Landing = 1, Yochou = 2 };

    void Serialize(engine::Archive& ar);
    // The phase and its t (0..1) at a remaining distance; false (form Landing,
    // t 0) when a phase length is not positive.
    bool CalcFromFromRemDist(float remDist, Form& form, float& t) const;
    // All three phase lengths positive.
    bool valid() const { return _jumpTimeDist > 0.0f && _yochouTimeDist > 0.0f && _landingTimeDist > 0.0f; }

    float _jumpHeight = 0.0f;
    engine::AnimationCurve _jumpHeightCurve = engine::AnimationCurve::Linear(0, 0, 1, 1);
    float _jumpTimeDist = 0.0f;
    float _yochouTimeDist = 0.0f;
    float _landingTimeDist = 0.0f;
    Form _finalForm = Form::Jump;
};

class EnemyDottiKaeru : public RosterFieldEnemy {
public:
    enum class State : int { WaitYochou = 0, Yochou = 1, Jump = 2, End = 3, Futtobi = 4 };

    EnemyDottiKaeru() : RosterFieldEnemy("EnemyDottiKaeru") {}
    void Serialize(engine::Archive& ar);

    void OnCreate() override;
    void Start() override;
    void Update() override;

    void StartForm(EnemyDottiKaeruParam::Form form);
    State state() const { return _state; }
    EnemyDottiKaeruParam::Form curForm() const { return _curForm; }

protected:
    void OnReceiveDamage(bool down, DamageType damageType) override;
    void OnAttack(const OnAttackParam& param) override;
    void OnRelocate() override;

private:
    void SetWorldPos(engine::Vector3 p);
    engine::Animator* firstAnim() const;

    std::string _paramPath;
    const EnemyDottiKaeruParam* _param = nullptr;
    float _footPosY = 0.0f;
    EnemyDottiKaeruParam::Form _curForm = EnemyDottiKaeruParam::Form::Landing;
    engine::Vector3 _initialWorldPos;
    State _state = State::WaitYochou;
    bool _isDamaged = false;
    bool _isPlayerDown = false;
};
