// EnemyBossCrab: the boss of the boss stage. It runs beside the player at an
// animated x offset, attacks at attack points (a scissor tackle or a series of
// bubbles), is knocked back by tackles, dashes and shot-target attacks, slides
// under a swinging player, falls into the chance time when its dizzy gauge is
// full, and at zero life goes down for the player's finishing fit. It wins when
// the player goes down. Ten states over OwnerState; four hit boxes.
//
// Without its master row ("BP_Crab" in the stage's episode) or with a life of 0
// the boss stays inert (reported once): it takes no contacts and never attacks.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "data/master/mst_enemy_data.h"
#include "enemies/boss/enemy_boss_crab_attack_point.h"
#include "enemies/boss/enemy_boss_crab_param.h"
#include "enemies/damage/enemy_collision.h"
#include "engine/anim/animation_curve.h"
#include "engine/core/object.h"
#include "engine/rx/subscription.h"
#include "foundation/nu/nu_move.h"
#include "foundation/singleton_as_component.h"
#include "foundation/state_machine.h"
#include "stage/event/i_enemy.h"

namespace engine {
class Archive;
class ParticleSystem;
class Rigidbody2D;
}  // namespace engine

class EnemyBossChangeDownGauge;
class EnemyBossCrabAnimManager;
class EnemyBossCrabBubble;
class GameEventDispatcher;
class Player;
class PomGoalFitForm;

class IBossState : public IState {
public:
    virtual void OnDamage(bool fromPlayer) = 0;
};

class EnemyBossCrab : public SingletonAsComponent<EnemyBossCrab>, public IEnemy {
public:
    enum class OwnerState : int {
        Idle = 0, Run = 1, Tackle = 2, Bubble = 3, SwingJump = 4, KnockBack = 5, DashGate = 6, Dead = 7,
        ChanceTime = 8, Win = 9
    };
    static constexpr int kStateNum = 10;
    static constexpr int kBubblePoolNum = 10;
    static constexpr int kLandEffectPoolNum = 4;
    static constexpr const char* kEnemyId = "BP_Crab";

    EnemyBossCrab();
    ~EnemyBossCrab() override;

    void ChangeState(OwnerState s);
    void Attack(const EnemyBossCrabAttackPoint::Data& data);
    void OnReceiveShotFitAttack(int damage);
    void DoDamage(int damage, bool fromPlayer);
    void SetXPosByOfs(float offset);
    void StartOfsXAnm(const EnemyBossCrabParam::ValueAnmParam& param);
    // Jumps the x offset to a value and stops its run.
    void SetPosOfsX(float value);
    bool isBusyOfsXAnm() const { return _posOfsXAnm.isBusy(); }

    OwnerState state() const { return _state; }
    OwnerState prevState() const { return _prevState; }
    int hp() const { return _hp; }
    // Remaining life over full life; 0 when the life is unknown or 0.
    float hpRate() const;
    bool inert() const { return _inert; }
    engine::Vector3 attackPos() const;
    // The transform of the current attack point (the boss's own without one).
    engine::Transform* attackPosTransform();
    engine::Vector3 chanceTimeStompPos() const;
    float autoJumpStartPosX() const;
    float autoJumpTopY() const;
    engine::Vector3 autoJumpEndPos() const;
    float posOfsX() const { return _posOfsXAnm.value(); }
    float moveSpd() const { return _moveSpd; }
    EnemyBossChangeDownGauge* changeGauge() const;
    EnemyBossCrabAnimManager* anmManager() const;
    const EnemyBossCrabParam& param() const;
    const MstEnemyData::Param& enemyParam() const { return _enemyParam; }
    EnemyBossCrabAttackPoint::Data& latestAttackData() { return _latestAttackData; }
    // A free bubble of the pool; null when all are in use.
    EnemyBossCrabBubble* TakeBubble();
    engine::Vector2 bubbleShotPoint() const;
    Player* player() const;
    GameEventDispatcher* gameEvent() const { return _gameEvent; }
    const engine::AnimationCurve& linerAnmCurve() const { return _linerAnmCurve; }
    engine::rx::Observable<EnemyCollision::Result> onHitPlayer() const { return _onHitPlayer.AsObservable(); }
    void SetHasamiHitEnable(bool enable);
    void SetHasamiAttribute(EnemyCollisionTester::Attribute a);
    void SetBodyForChanceTime(bool chanceTime);
    void PlayWalkEffect(bool play);
    void PlayLandEffect();
    void SetSimulated(bool simulated);
    engine::GameObject* localRoot() const { return _localRoot.Get(); }
    engine::Vector3 stompPointPos() const;
    engine::Vector3 camLookAtPreFit() const;
    engine::Vector3 camLookAtPostFit() const;
    void ShowGoalFit();

    // IEnemy
    const std::string& enemyID() const override { return _enemyId; }
    bool dead() const override { return _hp <= 0; }
    engine::Vector3 stompEffectPos() const override { return stompPointPos(); }

    void Start() override;
    void Update() override;
    void FixedUpdate() override;
    void OnDestroySingleton() override;
    void Serialize(engine::Archive& ar);

private:
    void OnHit(const EnemyCollision::Result& result);
    void ShowDamageText(int damage) const;

    std::string _enemyId = kEnemyId;
    engine::rx::Subject<EnemyCollision::Result> _onHitPlayer;
    StateMachine<IBossState> _stateMachine;
    std::array<std::unique_ptr<IBossState>, kStateNum> _states;
    OwnerState _state = OwnerState::Idle;
    OwnerState _prevState = OwnerState::Idle;
    int _hp = 0;
    engine::Ref<engine::Rigidbody2D> _rigidBody;
    std::string _paramPath;
    const EnemyBossCrabParam* _param = nullptr;
    engine::Ref<engine::GameObject> _bubbleBaseObj;
    engine::Ref<engine::GameObject> _bubbleShotPoint;
    engine::Ref<engine::GameObject> _stompPoint;
    engine::Ref<engine::GameObject> _chanceTimeStompPos;
    engine::Ref<engine::GameObject> _localRoot;
    engine::Ref<engine::GameObject> _damageEffectPos;
    engine::Ref<engine::GameObject> _damageEffectPosChangeTime;
    engine::Ref<EnemyBossCrabAnimManager> _anmManager;
    engine::Ref<engine::GameObject> _autoJumpStartPosX;
    engine::Ref<engine::GameObject> _autoJumpTopY;
    engine::Ref<engine::GameObject> _fitPos;
    engine::Ref<engine::GameObject> _camLookAtPreFit;
    engine::Ref<engine::GameObject> _camLookAtPostFit;
    engine::Ref<engine::GameObject> _attackPosNormal;
    engine::Ref<engine::GameObject> _attackPosChanceTime;
    engine::Ref<EnemyCollision> _normalBodyCol;
    engine::Ref<EnemyCollision> _chanceTimeBodyCol;
    engine::Ref<EnemyCollision> _hasamiRightCol;
    engine::Ref<EnemyCollision> _hasamiLeftCol;
    engine::Ref<engine::ParticleSystem> _walkEffect;
    engine::Ref<engine::ParticleSystem> _landEffect;
    engine::Ref<engine::ParticleSystem> _scissorHitEffect;
    engine::Ref<engine::GameObject> _goalFitEffect;
    engine::Ref<PomGoalFitForm> _goalFitPom;
    engine::Ref<engine::GameObject> _audioSourceTransform;
    EnemyBossCrabAttackPoint::Data _latestAttackData;
    engine::Ref<engine::GameObject> _bossStageUI;
    std::vector<engine::Ref<engine::GameObject>> _bubblePool;
    std::vector<engine::Ref<engine::GameObject>> _landEffectPool;
    Nu::MoveF _posOfsXAnm;
    engine::AnimationCurve _linerAnmCurve = engine::AnimationCurve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f);
    GameEventDispatcher* _gameEvent = nullptr;
    engine::Ref<EnemyBossChangeDownGauge> _changeGauge;
    float _moveSpd = 0.0f;
    MstEnemyData::Param _enemyParam;
    bool _inert = false;
    bool _started = false;
    engine::rx::DisposeBag _disposers;
};
