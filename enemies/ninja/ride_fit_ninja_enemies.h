// The ninja run's enemies on the enemy base: the foot soldier (master id
// "FTRP_ninja_zako"), which throws one star once the player comes within its view
// range and falls to one sword hit, the boss ("FTRP_ninja_boss"), which loses a
// hit point per sword hit (none during its knock-back), the star and its pool.
// The hero's sword carries RideFitNinjaHeroAttackCollision; every other player
// contact goes through the enemy base's contact rule and hurts the rider, marked
// with the enemy's collision marker.
#pragma once

#include <string>
#include <vector>

#include "actions/ride/ninja/ride_fit_ninja_markers.h"
#include "enemies/base/enemy_base.h"
#include "enemies/damage/enemy_collision.h"
#include "enemies/ninja/ride_fit_ninja_params.h"
#include "engine/anim/animator.h"
#include "engine/physics/rigidbody_2d.h"
#include "engine/rx/subscription.h"
#include "foundation/nu/nu_jump.h"
#include "foundation/nu/nu_move.h"

class EnemyCollision;
class RideFitNinjaShuriken;

// Hands out inactive copies of a star object made at start.
class RideFitNinjaShurikenPool final : public engine::Component {
public:
    // A copy made active, or null when every copy is in use.
    RideFitNinjaShuriken* GetInstance();
    int maxCount() const { return _maxCount; }
    int inUse() const;

    void Start() override;
    void Serialize(engine::Archive& ar);

private:
    void Init();

    engine::Ref<engine::GameObject> _obj;
    int _maxCount = 4;
    std::vector<engine::Ref<engine::GameObject>> _pool;
    bool _init = false;
};

class RideFitNinjaZako final : public EnemyBase {
public:
    enum class State : int { Idle = 0, Find = 1, Shoot = 2, Dead = 3 };

    // From the throw animation's event.
    void ShootShuriken();
    // Its star's hit has downed the player.
    void OnDownPlayer();

    State state() const { return _state; }
    int ninjaHp() const { return _ninjaHp; }
    RideFitNinjaZakoCollision* zakoCol() const { return _zakoCol.Get(); }

    void OnCreate() override;
    void Start() override;
    void Update() override;
    void OnTriggerEnterContact(engine::Collider2D& other) override { BattleStep(other); }
    void OnTriggerStay2D(engine::Collider2D& other) override { BattleStep(other); }
    engine::Object* damageEventUserData() const override { return _zakoCol.Get(); }
    void Serialize(engine::Archive& ar);

protected:
    void OnReceiveDamage(bool, DamageType) override {}
    void OnAttack(const OnAttackParam& param) override;
    void OnRelocate() override;

private:
    void BattleStep(engine::Collider2D& other);

    std::string _paramPath;
    const RideFitNinjaZakoParam* _param = nullptr;
    EnemyBase::BasicBehavior _basicBehavior;
    engine::Ref<RideFitNinjaZakoCollision> _zakoCol;
    engine::Ref<RideFitNinjaShurikenPool> _shurikenPool;
    engine::Ref<engine::GameObject> _shurikenShootHand;
    std::string _shurikenParamPath;
    const RideFitNinjaShurikenParam* _shurikenParam = nullptr;
    State _state = State::Idle;
    Nu::BasicObjectJumpMove _deadMove;
    int _ninjaHp = 0;
    int _shurikenLeft = 0;
};

class RideFitNinjaBoss final : public EnemyBase {
public:
    enum class State : int { Idle = 0, Knockback = 1, Dead = 2 };

    State state() const { return _state; }
    int ninjaHp() const { return _ninjaHp; }

    void OnCreate() override;
    void Start() override;
    void Update() override;
    void OnTriggerEnterContact(engine::Collider2D& other) override { BattleStep(other); }
    void OnTriggerStay2D(engine::Collider2D& other) override { BattleStep(other); }
    engine::Object* damageEventUserData() const override { return _bossCol.Get(); }
    void Serialize(engine::Archive& ar);

protected:
    void OnReceiveDamage(bool, DamageType) override {}
    void OnAttack(const OnAttackParam& param) override;
    void OnRelocate() override;

private:
    void BattleStep(engine::Collider2D& other);

    std::string _paramPath;
    const RideFitNinjaBossParam* _param = nullptr;
    EnemyBase::BasicBehavior _basicBehavior;
    engine::Ref<RideFitNinjaBossCollision> _bossCol;
    State _state = State::Idle;
    Nu::MoveF _move;
    Nu::BasicObjectJumpMove _deadMove;
    int _ninjaHp = 0;
};

// A thrown star: flies left until it meets the rider (hurts the player and goes),
// the sword (falls away harmless) or leaves the camera's view (back to the pool).
class RideFitNinjaShuriken final : public engine::Component {
public:
    enum class State : int { None = 0, Move = 1, Dead = 2 };

    void Shot(RideFitNinjaZako* owner, const RideFitNinjaShurikenParam* param, RideFitNinjaZakoCollision* zakoCol,
              engine::Vector2 position);
    void Delete();
    State state() const { return _state; }

    void Update() override;
    void Serialize(engine::Archive& ar);

private:
    void OnHit(engine::Collider2D* playerCollision);

    engine::Ref<engine::Rigidbody2D> _rigidbody;
    engine::Ref<engine::Animator> _animator;
    engine::Ref<EnemyCollision> _enemyCollision;
    engine::Ref<RideFitNinjaZako> _owner;
    const RideFitNinjaShurikenParam* _param = nullptr;
    engine::Ref<RideFitNinjaZakoCollision> _zakoCol;
    State _state = State::None;
    Nu::BasicObjectJumpMove _deadMove;
    engine::rx::Subscription _enemyCollisionDisposer;
};

// On the foot soldier's animated object: the throw animation's event.
class RideFitNinjaZakoAnimEvent final : public engine::Component {
public:
    void Start() override;
    void Serialize(engine::Archive& ar);

private:
    engine::Ref<RideFitNinjaZako> _zako;
};
