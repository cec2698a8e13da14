/*
 * Drives a frog whose jump cycle follows the distance left between it and the player, not time.
 * Update asks CalcFromFromRemDist for the form and its progress, calls StartForm when the form
 * changes and, during a jump, sets the height from the curve. Damage and attacks leave flags that
 * StartForm reads at the next Landing to decide whether the cycle goes on. OnRelocate clears those
 * flags and begins again from Landing.
 */
#include "enemies/field/enemy_dotti_kaeru.h"

#include <cmath>

#include "engine/assets/curve_field.h"
#include "engine/core/serialization.h"
#include "engine/physics/rigidbody_2d.h"
#include "foundation/sound/sound_player.h"
#include "stage/manager/stage_manager.h"

using Form = EnemyDottiKaeruParam::Form;

void EnemyDottiKaeruParam::Serialize(engine::Archive& ar) {
    ar("_jumpHeight", _jumpHeight);
    ar("_jumpHeightCurve", _jumpHeightCurve);
    ar("_jumpTimeDist", _jumpTimeDist);
    ar("_yochouTimeDist", _yochouTimeDist);
    ar("_landingTimeDist", _landingTimeDist);
    ar("_finalForm", _finalForm);
}

// Lays the three phases end to end as a repeating cycle, shifted by h so that distance 0 falls in
// the middle of _finalForm. With jump 4, yochou 2, landing 2 and final form Jump, distance 0 gives
// b = 2, halfway through Jump, and distance 3 gives b = 5, halfway through Yochou.
bool EnemyDottiKaeruParam::CalcFromFromRemDist(float r, Form& form, float& t) const {
    form = Form::Landing;
    t = 0.0f;
    if (!valid()) return false;
    const float j = _jumpTimeDist, y = _yochouTimeDist, l = _landingTimeDist;
    const float p = j + y + l;
    const float h = _finalForm == Form::Jump ? j / 2.0f : l / 2.0f;
    float b = (r + h) - p * std::trunc((r + h) / p);
    // trunc rounds toward zero, so b can be negative once the player has passed the frog. With the
    // cycle 8 and h 2, distance -3 gives -1, which becomes 7, inside Landing.
    if (b < 0.0f) b += p;
    float f = 0.0f;
    if (_finalForm == Form::Jump) {
        if (b < j) {
            form = Form::Jump;
            f = b / j;
        } else if (const float b2 = b - j; b2 <= y) {
            form = Form::Yochou;
            f = b2 / y;
        } else {
            form = Form::Landing;
            f = (b2 - y) / l;
        }
    } else {
        if (b < l) {
            form = Form::Landing;
            f = b / l;
        } else if (const float b2 = b - l; b2 <= j) {
            form = Form::Jump;
            f = b2 / j;
        } else {
            form = Form::Yochou;
            f = (b2 - j) / y;
        }
    }
    // The distance shrinks as the player approaches, so the fraction is turned round to make t run
    // from 0 to 1 within a phase.
    t = 1.0f - f;
    return true;
}

void EnemyDottiKaeru::Serialize(engine::Archive& ar) {
    RosterFieldEnemy::Serialize(ar);
    ar("_param", _paramPath);
}

void EnemyDottiKaeru::OnCreate() {
    _param = LoadParam<EnemyDottiKaeruParam>(_paramPath);
    if (_param != nullptr && !_param->valid()) {
        ReportOnce("a phase length is not positive; it stays where it was placed");
        // Dropping the tuning makes Update return early, so the phase lengths are never divided
        // by.
        _param = nullptr;
    }
    _footPosY = transform().position().y;
    SetupBasicBehavior();
}

void EnemyDottiKaeru::Start() {
    LoadSoundBank();
    _basicBehavior.Start();
}

engine::Animator* EnemyDottiKaeru::firstAnim() const {
    return _basicBehavior.anim().empty() ? nullptr : _basicBehavior.anim()[0].Get();
}

void EnemyDottiKaeru::SetWorldPos(engine::Vector3 p) {
    transform().SetPosition(p);
    // Update reads x from the body when there is one, so body and transform are moved together.
    if (engine::Rigidbody2D* body = rigidbody()) body->SetPosition({p.x, p.y});
}

void EnemyDottiKaeru::OnRelocate() {
    const engine::Vector3 p = transform().position();
    // Takes x and z from the new placement but the height from creation, because a frog relocated
    // in mid-jump would otherwise take its raised height as ground.
    _initialWorldPos = {p.x, _footPosY, p.z};
    SetWorldPos(_initialWorldPos);
    _basicBehavior.OnRelocate();
    // Both flags must be cleared before StartForm, which would otherwise go to End instead of
    // restarting the cycle.
    _isDamaged = false;
    _isPlayerDown = false;
    StartForm(Form::Landing);
}

void EnemyDottiKaeru::StartForm(Form form) {
    engine::Animator* a = firstAnim();
    _curForm = form;
    switch (form) {
        case Form::Yochou:
            if (a != nullptr) a->Play("JumpSign", 0);
            SetWorldPos(_initialWorldPos);
            _state = State::Yochou;
            break;
        case Form::Jump:
            if (a != nullptr) a->Play("Jump", 0);
            SoundPlayer::PlayAt("SE_E_Kaeru_Jump", transform().position());
            _state = State::Jump;
            break;
        case Form::Landing:
            // A downed player is checked before damage, since only that case sets the DownPlayer
            // animation flag.
            if (_isPlayerDown) {
                if (a != nullptr) a->SetBool("DownPlayer", true);
                SetWorldPos(_initialWorldPos);
                _state = State::End;
            } else if (_isDamaged) {
                SetWorldPos(_initialWorldPos);
                _state = State::End;
            } else {
                SoundPlayer::PlayAt("SE_E_Kaeru_Land", transform().position());
                if (a != nullptr) a->Play("Land", 0);
                SetWorldPos(_initialWorldPos);
                _state = State::WaitYochou;
            }
            break;
    }
}

void EnemyDottiKaeru::Update() {
    if (_state == State::End || _state == State::Futtobi) return;
    StageManager* stage = Stage();
    if (stage == nullptr || _param == nullptr) return;
    engine::Rigidbody2D* body = rigidbody();
    const float x = body != nullptr ? body->position().x : transform().position().x;
    Form form = Form::Landing;
    float t = 0.0f;
    if (!_param->CalcFromFromRemDist(x - stage->playerPosition().x, form, t)) return;
    // StartForm runs only on a change, so the animation and sound of a phase are not restarted
    // every frame.
    if (form != _curForm) StartForm(form);
    if (_state == State::Jump) {
        SetWorldPos({_initialWorldPos.x,
                     _initialWorldPos.y + _param->_jumpHeightCurve.Evaluate(t) * _param->_jumpHeight,
                     _initialWorldPos.z});
    }
}

void EnemyDottiKaeru::OnReceiveDamage(bool down, DamageType damageType) {
    _basicBehavior.OnReceiveDamage(down, damageType);
    _isDamaged = true;
    // A stomp in mid-jump leaves the state alone: the jump plays out and the next Landing sees
    // _isDamaged and ends the cycle.
    if (damageType == DamageType::Stomp && _state != State::Jump) _state = State::End;
    if (damageType == DamageType::Futtobashi) _state = State::Futtobi;
}

void EnemyDottiKaeru::OnAttack(const OnAttackParam& param) {
    _isPlayerDown = param.playerDown;
    OnAttackParam p = param;
    // The real value is already in _isPlayerDown; the behaviour is told false so that the reaction
    // waits until the frog has landed.
    if (_state == State::Jump) p.playerDown = false;
    _basicBehavior.OnAttack(p);
}
