/*
 * Runs the cat as a state machine driven by one timer and by the animator's current state. Wait
 * leads to Stand, which picks the next pattern step; a standing throw returns straight to Stand,
 * while a jump goes through Jump, JumpThrow and Fall first. The animation decides when the fish
 * leaves, and the timer decides the height and the pause between steps. Win and Down are end
 * states that Update does not leave.
 */
#include "enemies/field/enemy_throw_cat.h"

#include "enemies/field/enemy_throw_cat_fish.h"
#include "engine/assets/curve_field.h"
#include "engine/core/serialization.h"
#include "engine/core/world.h"
#include "foundation/pool/poolable.h"
#include "stage/manager/stage_manager.h"

using State = EnemyThrowCat::State;
using Pattern = EnemyThrowCatParam::ThrowPattern;

void EnemyThrowCatParam::Serialize(engine::Archive& ar) {
    ar("_jumpHeightCurve", _jumpHeightCurve);
    ar("_jumpMaxHeight", _jumpMaxHeight);
    ar("_jumpMaxTime", _jumpMaxTime);
    ar("_throwBeginLengthCustom", _throwBeginLengthCustom);
    ar("_throwBeginLength", _throwBeginLength);
    ar("_throwInterval", _throwInterval);
    ar("_throwSpeed", _throwSpeed);
    ar("_throwPatterns", _throwPatterns);
}

void EnemyThrowCat::Serialize(engine::Archive& ar) {
    RosterFieldEnemy::Serialize(ar);
    // The saved field is a path; OnCreate loads the tuning object from it.
    ar("_param", _paramPath);
    ar("_throwCatAnimator", _throwCatAnimator);
    ar("_fishBoneAnimator", _fishBoneAnimator);
    ar("_fishBoneRootTransform", _fishBoneRootTransform);
    ar("_throwFishPool", _throwFishPool);
}

void EnemyThrowCat::OnCreate() {
    _param = LoadParam<EnemyThrowCatParam>(_paramPath);
    // The placed pose is recorded here, before any jump moves the cat. UpdateHeight measures from
    // it and OnRelocate restores it.
    _initLocalPos = transform().localPosition();
    if (engine::GameObject* bone = _fishBoneRootTransform.Get()) {
        _fishBoneRootInitialLocalPos = bone->transform().localPosition();
    }
    SetupBasicBehavior();
}

void EnemyThrowCat::Start() {
    LoadSoundBank();
    _basicBehavior.Start();
}

void EnemyThrowCat::OnRelocate() {
    _basicBehavior.OnRelocate();
    if (engine::GameObject* bone = _fishBoneRootTransform.Get()) {
        bone->transform().SetLocalPosition(_fishBoneRootInitialLocalPos);
        bone->SetActive(true);
    }
    _state = State::Wait;
    _elapsedTime = 0.0f;
    _throwPatternID = 0;
    transform().SetLocalPosition(_initLocalPos);
}

void EnemyThrowCat::OnReceiveDamage(bool down, DamageType damageType) {
    _basicBehavior.OnReceiveDamage(down, damageType);
    // Down stops the state machine at once, in the middle of a throw or jump too; OnRelocate is
    // what starts it again.
    if (down) _state = State::Down;
}

void EnemyThrowCat::OnDownPlayer() {
    // Plays the animation only. The change to State::Win comes from Update, when it reads the
    // animator's DownPlayer flag.
    if (engine::Animator* a = _throwCatAnimator.Get()) a->Play("Win", 0);
}

void EnemyThrowCat::PlayBoth(const char* state) {
    if (engine::Animator* a = _throwCatAnimator.Get()) a->Play(state, 0);
    if (engine::Animator* a = _fishBoneAnimator.Get()) a->Play(state, 0);
}

bool EnemyThrowCat::CatIn(const char* state) const {
    engine::Animator* a = _throwCatAnimator.Get();
    return a != nullptr && a->GetCurrentStateInfo(0).IsName(state);
}

void EnemyThrowCat::UpdateHeight() {
    // Turns the timer into a share of the jump. With _jumpMaxTime 0.5, _elapsedTime 0.25 gives t =
    // 0.5, and a straight curve with _jumpMaxHeight 3 puts the cat 1.5 above its start. A zero
    // jump time counts as the top, which avoids dividing by zero.
    const float t = _param->_jumpMaxTime > 0.0f ? _elapsedTime / _param->_jumpMaxTime : 1.0f;
    engine::Vector3 p = transform().localPosition();
    p.y = _initLocalPos.y + _param->_jumpHeightCurve.Evaluate(t) * _param->_jumpMaxHeight;
    transform().SetLocalPosition(p);
}

void EnemyThrowCat::ThrowFish() {
    // The bone goes back to Idle as the real fish takes over. This happens even when the pool has
    // no fish to give.
    if (engine::Animator* bone = _fishBoneAnimator.Get()) bone->Play("Idle", 0);
    PoolableComponent* pool = _throwFishPool.Get();
    EnemyThrowCatFish* fish = pool != nullptr ? pool->Rent<EnemyThrowCatFish>() : nullptr;
    if (fish != nullptr) {
        fish->Throw(this);
    } else {
        ReportOnce("no fish to throw (the pool is missing or holds no EnemyThrowCatFish)");
    }
}

void EnemyThrowCat::Update() {
    if (_param == nullptr) return;
    const float dt = frameTime();
    switch (_state) {
        case State::Wait: {
            _elapsedTime += dt;
            StageManager* stage = Stage();
            // _elapsedTime is not reset on leaving Wait, so a cat that has already waited
            // _throwInterval takes its first step on the next update.
            if (stage != nullptr && stage->IsInsideOfRightRange(transform().position().x, _param->throwBeginLength())) {
                _state = State::Stand;
            }
            break;
        }
        case State::Stand: {
            engine::Animator* cat = _throwCatAnimator.Get();
            // Checked in Stand alone, so a throw or jump under way is finished before the cat goes
            // to Win.
            if (cat != nullptr && cat->GetBool("DownPlayer")) {
                _state = State::Win;
                break;
            }
            _elapsedTime += dt;
            if (_elapsedTime < _param->_throwInterval) break;
            const auto& patterns = _param->_throwPatterns;
            const int n = static_cast<int>(patterns.size());
            // An empty pattern pauses; tuning swapped for a shorter one starts over.
            if (_throwPatternID >= n) _throwPatternID = 0;
            // NotThrow matches neither branch below, so the cat stays in Stand and waits another
            // full interval.
            const Pattern step = n == 0 ? Pattern::NotThrow : patterns[static_cast<size_t>(_throwPatternID)];
            if (step == Pattern::JumpThrow) {
                if (cat != nullptr) cat->Play("Jump", 0);
                _state = State::Jump;
            } else if (step == Pattern::StandThrow) {
                PlayBoth("StandThrowBefore");
                _state = State::StandThrow;
            }
            // Moves on after a pause as well and wraps at the end: with three steps the index runs
            // 0, 1, 2, 0. The timer restarts here, and for a jump it then measures the climb.
            _throwPatternID = n > 0 ? (_throwPatternID + 1) % n : 0;
            _elapsedTime = 0.0f;
            break;
        }
        case State::StandThrow:
            // The timer keeps running during a standing throw and is not reset afterwards, so the
            // throw's length counts towards the next interval.
            _elapsedTime += dt;
            if (CatIn("StandThrowAfter")) {
                ThrowFish();
                _state = State::Stand;
            }
            break;
        case State::Jump:
            _elapsedTime += dt;
            UpdateHeight();
            if (_elapsedTime >= _param->_jumpMaxTime) {
                PlayBoth("JumpThrowBefore");
                _state = State::JumpThrow;
                // Cuts off the overshoot of the last frame, so the way down starts exactly at the
                // top: 0.51 becomes 0.5 when _jumpMaxTime is 0.5.
                _elapsedTime = _param->_jumpMaxTime;
            }
            break;
        case State::JumpThrow:
            // Time now runs backwards, so UpdateHeight replays the same curve in reverse. The cat
            // is already sinking while it waits for JumpThrowAfter.
            _elapsedTime -= dt;
            UpdateHeight();
            if (CatIn("JumpThrowAfter")) {
                ThrowFish();
                _state = State::Fall;
            }
            break;
        case State::Fall:
            _elapsedTime -= dt;
            UpdateHeight();
            if (_elapsedTime < 0.0f) {
                if (engine::Animator* cat = _throwCatAnimator.Get()) cat->Play("Dropped", 0);
                _state = State::Stand;
                // Clears the negative remainder, so the next interval is counted from the landing.
                _elapsedTime = 0.0f;
            }
            break;
        case State::Win:
        case State::Down: break;
    }
}
