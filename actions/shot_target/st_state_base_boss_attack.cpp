/*
 * Plays a boss battle attack as a timed sequence: wait, move to the attack point, hit, wait again,
 * jump away, restore. OnStateEnter starts it by hanging the object under the stage's attack
 * position. Update counts down the two waits and launches a tween after each, while the tween
 * callbacks OnAttackHit and OnExit carry the sequence on. `_state` tells these parts where they
 * are, and None means no attack is running. The parent and scales recorded in OnCreate are what
 * OnExit puts back.
 */
#include "actions/shot_target/st_state_base_boss_attack.h"

#include "engine/assets/resources.h"
#include "engine/core/log.h"
#include "engine/core/serialization.h"
#include "engine/core/world.h"
#include "engine/tween/tween_manager.h"
#include "player/state/i_boss_battle_stage.h"
#include "stage/manager/stage_manager.h"

void ST_StateBase_BossAttackExitJumpParam::Serialize(engine::Archive& ar) {
    ar("_exitJumpEnd", _exitJumpEnd);
    ar("_exitJumpDuration", _exitJumpDuration);
    ar("_exitJumpPower", _exitJumpPower);
    ar("_easeType", _easeType);
}

void ST_StateBase_BossAttack::Serialize(engine::Archive& ar) {
    ST_StateBase_Random::Serialize(ar);
    ar("_damage", _damage);
    ar("_localScale", _localScale);
    ar("_scaleTargets", _scaleTargets);
    ar("_exitJumpParam", _exitJumpParamPath);
    ar("_attackMoveStartWait", _attackMoveStartWait);
    ar("_attackMoveTime", _attackMoveTime);
    ar("_attackMoveEaseType", _attackMoveEaseType);
    ar("_exitWait", _exitWait);
    ar("_spawnOfs", _spawnOfs);
    ar("_attackOfs", _attackOfs);
    ar("_hitEffectPos", _hitEffectPos);
}

void ST_StateBase_BossAttack::OnCreate() {
    ST_StateBase_Random::OnCreate();
    engine::Transform* parent = transform().parent();
    _initialParent = engine::Ref<engine::GameObject>(parent != nullptr ? &parent->gameObject() : nullptr);
    _defaultScales.clear();
    for (const auto& t : _scaleTargets) {
        // A missing target still gets an entry, because OnExit pairs the two lists by index.
        _defaultScales.push_back(t.Get() != nullptr ? t.Get()->transform().localScale() : engine::Vector3(1, 1, 1));
    }
    if (!_exitJumpParamPath.empty()) {
        _exitJumpParam = engine::Resources::Load<ST_StateBase_BossAttackExitJumpParam>(_exitJumpParamPath);
        // A failed load is only logged; the exit jump then runs on the parameter type's default
        // values.
        if (_exitJumpParam == nullptr) engine::Log::Dev("ST_StateBase_BossAttack: cannot load " + _exitJumpParamPath);
    }
}

void ST_StateBase_BossAttack::OnStateEnter() {
    ST_StateBase_Random::OnStateEnter();
    // Returning here or at the missing attack position leaves `_state` as it was; while that is
    // None, Update and OnExit have nothing to do.
    if (!StageManager::IsBossStage()) return;
    IBossBattleStage* stage = IBossBattleStage::Current();
    engine::Transform* at = stage != nullptr ? stage->attackPos() : nullptr;
    if (at == nullptr) return;
    _state = State::WaitAttack;
    _timer = _attackMoveStartWait;
    transform().SetParent(at, true);
    // Must follow the reparenting, since the local position is meant relative to the attack
    // position.
    if (engine::GameObject* spawn = _spawnOfs.Get()) transform().SetLocalPosition(spawn->transform().localPosition());
    for (const auto& t : _scaleTargets) {
        if (engine::GameObject* o = t.Get()) o->transform().SetLocalScale(engine::Vector3(_localScale, _localScale, 1.0f));
    }
}

void ST_StateBase_BossAttack::OnStateExit() { OnExit(); }

void ST_StateBase_BossAttack::Update() {
    const float dt = world().clock().deltaTime();
    switch (_state) {
        case State::WaitAttack: {
            _timer -= dt;
            // With a wait of 0.05 and frames of 0.02 the timer goes 0.03, 0.01, -0.01, so the move
            // starts on the third Update. A wait of 0 starts it on the first.
            if (_timer > 0.0f) break;
            // Changed together with the launch, so the next Update does not start a second tween.
            _state = State::MoveAttack;
            // Without `_attackOfs` the target is local zero, which is the attack position itself.
            const engine::Vector3 to =
                _attackOfs.Get() != nullptr ? _attackOfs.Get()->transform().localPosition() : engine::Vector3();
            _tween = engine::TweenManager::Of(world())
                         .LocalMove(transform(), to, _attackMoveTime)
                         .SetEase(static_cast<engine::Ease>(_attackMoveEaseType))
                         .SetLink(&gameObject())
                         .OnComplete([this] { OnAttackHit(); });
            break;
        }
        case State::ExitWait: {
            _timer -= dt;
            if (_timer > 0.0f) break;
            _state = State::Exit;
            // Shared default parameters, used when no asset path was set or its load failed.
            static const ST_StateBase_BossAttackExitJumpParam kNone;
            const ST_StateBase_BossAttackExitJumpParam& p = _exitJumpParam != nullptr ? *_exitJumpParam : kNone;
            _tween = engine::TweenManager::Of(world())
                         .LocalJump(transform(), engine::Vector3(p.exitJumpEnd().x, p.exitJumpEnd().y, 0.0f),
                                    p.exitJumpPower(), 1, p.exitJumpDuration())
                         .SetEase(p.easeType())
                         .SetLink(&gameObject())
                         .OnComplete([this] { OnExit(); });
            break;
        }
        default: break;
    }
}

void ST_StateBase_BossAttack::OnAttackHit() {
    _tween = {};
    // The stage is looked up again at the moment of impact. If there is none, damage and effect
    // are skipped but the exit still goes ahead.
    IBossBattleStage* stage = IBossBattleStage::Current();
    if (stage != nullptr) {
        stage->OnReceiveShotFitAttack(_damage);
        const engine::GameObject* fx = _hitEffectPos.Get();
        stage->ShowShotFitAttackEffect(fx != nullptr ? fx->transform().position() : transform().position());
    }
    _state = State::ExitWait;
    _timer = _exitWait;
}

void ST_StateBase_BossAttack::OnExit() {
    // Both the end of the jump and OnStateExit lead here; whichever comes second finds None and
    // does not restore again.
    if (_state == State::None) return;
    _tween = {};  // not stopped: a running move or jump finishes
    engine::GameObject* parent = _initialParent.Get();
    transform().SetParent(parent != nullptr ? &parent->transform() : nullptr, true);
    // Bounded by both lists, so a target without a recorded scale is left alone.
    for (std::size_t i = 0; i < _scaleTargets.size() && i < _defaultScales.size(); ++i) {
        if (engine::GameObject* o = _scaleTargets[i].Get()) o->transform().SetLocalScale(_defaultScales[i]);
    }
    _state = State::None;
}
