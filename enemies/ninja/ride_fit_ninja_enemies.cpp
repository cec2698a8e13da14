/*
 * Steps the ninja ride's foot soldier, boss and star as small state machines and settles their
 * hits. OnRelocate arms an enemy by setting its hit points; trigger contacts then reach
 * BattleStep, which handles the sword first and hands other player contacts to the base's contact
 * rule. A throw passes through the animation: the soldier plays it, its event calls ShootShuriken,
 * and that launches a star taken from the pool. A star is free again once its object is inactive.
 */
#include "enemies/ninja/ride_fit_ninja_enemies.h"

#include <cmath>

#include "actions/ride/ninja/ride_fit_ninja_hero.h"
#include "common/i_enemy_coin_splasher.h"
#include "enemies/base/enemy_stage.h"
#include "enemies/damage/damage_calculator.h"
#include "enemies/damage/enemy_collision.h"
#include "enemies/damage/enemy_collision_tester.h"
#include "enemies/damage/i_battle_player.h"
#include "engine/anim/animation_events.h"
#include "engine/anim/animator.h"
#include "engine/assets/object_template.h"
#include "engine/assets/resources.h"
#include "engine/camera/camera.h"
#include "engine/core/log.h"
#include "engine/core/serialization.h"
#include "engine/core/world.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/rigidbody_2d.h"
#include "stage/event/game_event_dispatcher.h"

namespace {

template <class T>
const T* LoadParam(const std::string& path, const engine::Component& who) {
    // An empty path is not looked up but is logged like a missing asset. The null is kept by the
    // caller, so each use of the tuning tests for it.
    const T* p = path.empty() ? nullptr : engine::Resources::Load<T>(path);
    if (p == nullptr) engine::Log::Dev(who.gameObject().name() + ": no tuning '" + path + "'");
    return p;
}

RideFitNinjaHeroAttackCollision* SwordOf(const engine::Collider2D& other) {
    return other.gameObject().GetComponent<RideFitNinjaHeroAttackCollision>();
}

engine::Vector3 Position(const engine::Component& c) { return c.transform().position(); }

}  // namespace

// ------------------------------------------------------------------ pool

void RideFitNinjaShurikenPool::Serialize(engine::Archive& ar) {
    ar("_obj", _obj);
    ar("_maxCount", _maxCount);
}

void RideFitNinjaShurikenPool::Start() { Init(); }

void RideFitNinjaShurikenPool::Init() {
    if (_init) return;
    // Set before the template check, so a missing template is logged once and not retried.
    // GetInstance calls Init too, which lets a star be requested before this component's Start.
    _init = true;
    engine::GameObject* t = _obj.Get();
    if (t == nullptr) {
        engine::Log::Dev("RideFitNinjaShurikenPool '" + name() + "': no star template");
        return;
    }
    // The template is hidden and stays out of _pool; only its copies are handed out. With
    // _maxCount at 4, at most four stars fly at once.
    t->SetActive(false);
    for (int i = 0; i < _maxCount; ++i) {
        engine::GameObject* copy = engine::Instantiate(*t, &transform(), false);
        if (copy == nullptr) continue;
        copy->SetActive(false);
        _pool.emplace_back(copy);
    }
}

RideFitNinjaShuriken* RideFitNinjaShurikenPool::GetInstance() {
    Init();
    for (const auto& ref : _pool) {
        engine::GameObject* o = ref.Get();
        // The active flag is the only record of use, so there is no free list to keep in step.
        if (o == nullptr || o->activeSelf()) continue;
        // The star counts as taken from here on. The caller has to launch it with Shot, because in
        // state None its Update does nothing and would not give it back.
        o->SetActive(true);
        return o->GetComponent<RideFitNinjaShuriken>();
    }
    return nullptr;
}

int RideFitNinjaShurikenPool::inUse() const {
    int n = 0;
    for (const auto& ref : _pool) n += ref.Get() != nullptr && ref->activeSelf() ? 1 : 0;
    return n;
}

// ------------------------------------------------------------------ foot soldier

void RideFitNinjaZako::Serialize(engine::Archive& ar) {
    EnemyBase::Serialize(ar);
    ar("_param", _paramPath);
    ar("_basicBehavior", _basicBehavior);
    ar("_zakoCol", _zakoCol);
    ar("_shurikenPool", _shurikenPool);
    ar("_shurikenShootHand", _shurikenShootHand);
    ar("_shurikenParam", _shurikenParamPath);
}

void RideFitNinjaZako::OnCreate() {
    _param = LoadParam<RideFitNinjaZakoParam>(_paramPath, *this);
    _shurikenParam = LoadParam<RideFitNinjaShurikenParam>(_shurikenParamPath, *this);
    _basicBehavior.Setup(this, "FTRP_ninja_zako");
}

void RideFitNinjaZako::Start() { _basicBehavior.Start(); }

void RideFitNinjaZako::OnRelocate() {
    _basicBehavior.OnRelocate();
    // Until this has run, the default of zero hit points makes BattleStep ignore contacts, and the
    // default Idle state keeps the soldier from throwing.
    _ninjaHp = 1;
    _shurikenLeft = 1;
    _state = State::Find;
}

void RideFitNinjaZako::Update() {
    switch (_state) {
        case State::Dead:
            _deadMove.Update(world().clock().deltaTime());
            // The position is applied before the busy check, so the jump's last point is still
            // shown. Hit points stay at 0 afterwards, so the body takes no more contacts.
            transform().SetPosition(_deadMove.currentPosition());
            if (!_deadMove.isBusy()) _state = State::Idle;
            break;
        case State::Find: {
            IBattlePlayer* player = _basicBehavior.player();
            // Only the horizontal distance counts, on either side: with a view range of 5, a
            // soldier at x = 8 reacts to a player at x = 3.
            if (_shurikenLeft > 0 && _param != nullptr && player != nullptr &&
                std::fabs(player->footPos().x - Position(*this).x) <= _param->_viewRange) {
                _basicBehavior.PlayState("Attack01_01");
                // Leaving Find at once keeps the throw animation from restarting every frame while
                // its event is awaited.
                _state = State::Shoot;
            }
            break;
        }
        default: break;
    }
}

void RideFitNinjaZako::ShootShuriken() {
    RideFitNinjaShurikenPool* pool = _shurikenPool.Get();
    RideFitNinjaShuriken* star = pool != nullptr ? pool->GetInstance() : nullptr;
    if (star == nullptr) return;  // every star is in the air
    // The hand is optional; without one the star starts from the soldier's own position.
    const engine::Vector3 hand =
        _shurikenShootHand.Get() ? _shurikenShootHand->transform().position() : Position(*this);
    star->Shot(this, _shurikenParam, _zakoCol.Get(), {hand.x, hand.y});
    // Counted only once a star has really been launched; the early return above leaves the count
    // and state as they were.
    _shurikenLeft -= 1;
    _state = State::Idle;
}

void RideFitNinjaZako::BattleStep(engine::Collider2D& other) {
    // Enter and stay contacts both come here, so one swing can arrive many times. The first sword
    // contact sets the hit points to 0, and this test drops the rest, so the coins are paid once.
    if (_ninjaHp <= 0) return;
    if (SwordOf(other) != nullptr) {
        _ninjaHp = 0;
        _basicBehavior.PlayState("Dead");
        if (_param != nullptr)
            _deadMove.Start(Position(*this), _param->_deadMoveDistance, _param->_deadJumpTop, _param->_deadMoveTime);
        if (IEnemyCoinSplasher* coins = _basicBehavior.coinSplasher()) coins->GetCoin(false);
        _state = State::Dead;
        return;
    }
    // Sword contacts have returned by now, so a blow does not also count as a body contact that
    // hurts the player.
    if (EnemyCollisionTester::IsPlayerCollision(&other)) ContactRule(other);
}

void RideFitNinjaZako::OnAttack(const OnAttackParam&) { _basicBehavior.PlayState("Attack02"); }

void RideFitNinjaZako::OnDownPlayer() {
    _basicBehavior.PlayState("Win");
    _state = State::Idle;
}

void RideFitNinjaZakoAnimEvent::Serialize(engine::Archive& ar) { ar("_zako", _zako); }

void RideFitNinjaZakoAnimEvent::Start() {
    // The handler keeps its own reference and resolves it when the event fires, so it does nothing
    // if the soldier is gone by then.
    engine::Ref<RideFitNinjaZako> zako = _zako;
    engine::AnimationEvents::Of(gameObject()).Bind("ShootShuriken", this, [zako](const engine::AnimationEventArg&) {
        if (RideFitNinjaZako* z = zako.Get()) z->ShootShuriken();
    });
}

// ------------------------------------------------------------------ boss

void RideFitNinjaBoss::Serialize(engine::Archive& ar) {
    EnemyBase::Serialize(ar);
    ar("_param", _paramPath);
    ar("_basicBehavior", _basicBehavior);
    ar("_bossCol", _bossCol);
}

void RideFitNinjaBoss::OnCreate() {
    _param = LoadParam<RideFitNinjaBossParam>(_paramPath, *this);
    _basicBehavior.Setup(this, "FTRP_ninja_boss");
}

void RideFitNinjaBoss::Start() { _basicBehavior.Start(); }

void RideFitNinjaBoss::OnRelocate() {
    _basicBehavior.OnRelocate();
    // Life from the enemy's parameters is the number of sword hits needed: with 3, two hits knock
    // the boss back and the third kills it.
    _ninjaHp = enemyParam().life();
    _state = State::Idle;
}

void RideFitNinjaBoss::Update() {
    const float dt = world().clock().deltaTime();
    switch (_state) {
        case State::Dead:
            _deadMove.Update(dt);
            transform().SetPosition(_deadMove.currentPosition());
            if (!_deadMove.isBusy()) _state = State::Idle;
            break;
        case State::Knockback: {
            const float x = _move.Update(dt);
            const engine::Vector3 p = Position(*this);
            // The knock-back drives x alone; y and z are read afresh so that they keep their
            // current values.
            transform().SetPosition({x, p.y, p.z});
            if (!_move.isBusy()) {
                _basicBehavior.PlayState("Stand");
                // Back in Idle, the boss can be hurt by the sword again.
                _state = State::Idle;
            }
            break;
        }
        default: break;
    }
}

void RideFitNinjaBoss::BattleStep(engine::Collider2D& other) {
    if (_ninjaHp <= 0) return;
    if (RideFitNinjaHeroAttackCollision* sword = SwordOf(other)) {
        // Stay contacts repeat while the sword overlaps, so without this test one swing could take
        // several hit points. Returning here also keeps the sword away from the contact rule
        // below.
        if (_state != State::Idle) return;  // no hit counts during the knock-back
        _ninjaHp -= 1;
        if (_ninjaHp <= 0) {
            _basicBehavior.PlayState("Dead");
            // The sword leads to the hero who swung it. The hero is told once, since later
            // contacts stop at the hit point test above.
            if (RideFitNinjaHero* hero = sword->owner()) hero->OnDownBoss();
            if (_param != nullptr) {
                _deadMove.Start(Position(*this), _param->_deadMoveDistance, _param->_deadJumpTop,
                                _param->_deadMoveTime);
            }
            if (IEnemyCoinSplasher* coins = _basicBehavior.coinSplasher()) coins->GetCoin(false);
            _state = State::Dead;
        } else {
            _basicBehavior.PlayState("Damage");
            const float x = Position(*this).x;
            if (_param != nullptr) {
                // The distance is added to x, so a positive one pushes right: from x = 10 with
                // distance 2 the move ends at 12.
                _move.Start(x, x + _param->_knockbackDistance, &_param->_knockbackSpeedCurve, _param->_knockbackTime);
            } else {
                // Without tuning, a move with both ends at the present x replaces any earlier one,
                // so the Knockback state does not carry the boss elsewhere.
                _move.Start(x, x, nullptr, 0.0f);
            }
            _state = State::Knockback;
        }
        return;
    }
    if (EnemyCollisionTester::IsPlayerCollision(&other)) ContactRule(other);
}

void RideFitNinjaBoss::OnAttack(const OnAttackParam&) { _basicBehavior.PlayState("Attack"); }

// ------------------------------------------------------------------ star

void RideFitNinjaShuriken::Serialize(engine::Archive& ar) {
    ar("_rigidbody", _rigidbody);
    ar("_animator", _animator);
    ar("_enemyCollision", _enemyCollision);
}

void RideFitNinjaShuriken::Shot(RideFitNinjaZako* owner, const RideFitNinjaShurikenParam* param,
                                RideFitNinjaZakoCollision* zakoCol, engine::Vector2 position) {
    // Copies are created under the pool's transform; detaching the star keeps the pool's own
    // movement from carrying it along.
    transform().SetParent(nullptr, true);
    transform().SetPosition({position.x, position.y, 0.0f});
    // The body is placed as well as the transform, so the star does not begin with the body where
    // its last flight ended.
    if (engine::Rigidbody2D* body = _rigidbody.Get()) body->SetPosition(position);
    _owner = engine::Ref<RideFitNinjaZako>(owner);
    _param = param;
    _zakoCol = engine::Ref<RideFitNinjaZakoCollision>(zakoCol);
    // Dropping the old subscription first leaves one handler per flight, so a reused star does not
    // handle a hit twice.
    _enemyCollisionDisposer.Dispose();
    if (EnemyCollision* hitBox = _enemyCollision.Get()) {
        _enemyCollisionDisposer =
            hitBox->onHit().Subscribe([this](const EnemyCollision::Result& r) { OnHit(r.playerCollision); });
    }
    // Restarts from the beginning, since a reused star may have last played its fall.
    if (engine::Animator* a = _animator.Get()) a->Play("Move", 0, 0.0f);
    _state = State::Move;
}

void RideFitNinjaShuriken::Update() {
    const float dt = world().clock().deltaTime();
    switch (_state) {
        case State::Move: {
            const float speed = _param != nullptr ? _param->_moveSpeed : 0.0f;
            const engine::Vector3 p = transform().position();
            // Flight is always to the left: at speed 6, a step of 0.5 takes x from 10 to 7.
            transform().SetPosition({p.x - dt * speed, p.y, p.z});
            // A star that leaves the view goes back to the pool.
            const engine::Camera* cam = engine::Camera::main();
            // Viewport x is 0 at the left edge and 1 at the right, so the star goes a fifth of the
            // view's width past the left edge before it is taken back. The right side needs no
            // test, as the star only flies left.
            if (cam != nullptr && cam->WorldToViewportPoint(transform().position()).x < -0.2f) Delete();
            break;
        }
        case State::Dead:
            _deadMove.Update(dt);
            transform().SetPosition(_deadMove.currentPosition());
            if (!_deadMove.isBusy()) Delete();
            break;
        default: break;
    }
}

void RideFitNinjaShuriken::OnHit(engine::Collider2D* playerCollision) {
    // Only a star in flight can hit; one that is falling or already back in the pool ignores the
    // call.
    if (_state != State::Move || playerCollision == nullptr) return;
    if (SwordOf(*playerCollision) != nullptr) {
        if (engine::Animator* a = _animator.Get()) a->Play("Dead", 0, 0.0f);
        if (_param != nullptr) {
            _deadMove.Start(transform().position(), _param->_deadMoveDistance, _param->_deadJumpTop,
                            _param->_deadMoveTime);
        } else {
            // Starts a move with no distance, height or time, so the fall does not replay the jump
            // of an earlier flight.
            _deadMove.Start(transform().position(), {}, 0.0f, 0.0f);
        }
        // Ends hit reports before the fall, so a star struck by the sword cannot hurt the rider on
        // its way down.
        _enemyCollisionDisposer.Dispose();
        _state = State::Dead;
        return;
    }
    RideFitNinjaZako* owner = _owner.Get();
    EnemyStage* stage = EnemyStage::Current();
    GameEventDispatcher* hub = stage != nullptr ? stage->gameEvent() : nullptr;
    // The damage is worked out from the thrower's parameters, so a star whose thrower is gone
    // disappears without hurting. A hub is found only through a stage, which is why stage is used
    // below without its own test.
    if (owner != nullptr && hub != nullptr) {
        const int damage = DamageCalculator::CalcDamagePlayerReceive(
            DamageAttackRateParam::EnemyAttackType::ZakoNinjaShuriken, owner->enemyParam());
        hub->OnNextDamage(damage, DamageEvent::Type::NormalEnemy, _zakoCol.Get());
        IBattlePlayer* player = stage->player();
        // Asked after the damage is sent, since an earlier check could not see a death caused by
        // this very star.
        if (player != nullptr && player->isDead()) owner->OnDownPlayer();
    }
    _enemyCollisionDisposer.Dispose();
    Delete();
}

void RideFitNinjaShuriken::Delete() {
    // Clears what belongs to this throw, so a waiting star keeps no link to its last thrower or
    // tuning.
    _owner = engine::Ref<RideFitNinjaZako>();
    _param = nullptr;
    _zakoCol = engine::Ref<RideFitNinjaZakoCollision>();
    _enemyCollisionDisposer.Dispose();
    _state = State::None;
    // This is what returns the star to the pool, so it comes last, after the state is reset. The
    // star stays detached from the pool's transform; the pool finds it through its own list.
    gameObject().SetActive(false);
}
