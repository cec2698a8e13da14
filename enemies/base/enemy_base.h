// EnemyBase: the abstract base of every field enemy. It reads its master record
// by enemy id and the stage's episode id, settles each contact with the player
// through the contact test and the damage rule, takes damage from objects thrown
// by other enemies, reports its down through the stage's hub, shows its life bar
// and resets when its loop part is placed again. Subclasses supply their
// reactions (OnReceiveDamage, OnAttack, OnRelocate) and, where they differ, their
// geometry and sounds.
//
// An enemy with no master row for its (enemy id, episode id) pair is inert: it
// reports that once and ignores every contact.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "data/master/mst_enemy_data.h"
#include "enemies/damage/damage_attack_rate_param.h"
#include "enemies/damage/damage_tester.h"
#include "enemies/damage/enemy_collision_tester.h"
#include "enemies/base/enemy_futtobashi.h"
#include "common/i_enemy_coin_splasher.h"
#include "engine/anim/animator.h"
#include "engine/core/object.h"
#include "engine/physics/rigidbody_2d.h"
#include "engine/physics/physics_callbacks_2d.h"
#include "foundation/nu/nu_math.h"
#include "stage/event/i_enemy.h"
#include "stage/field/i_relocatable.h"
#include "stage/gimmick/rot_shaker.h"

namespace engine {
class Animator;
class Archive;
class Collider2D;
class Rigidbody2D;
}  // namespace engine

class IBattlePlayer;
class IEnemyCoinSplasher;
class EnemyFuttobashi;

class EnemyBase : public engine::Component, public IEnemy, public IRelocatable, public engine::IPhysicsCallbacks2D {
public:
    enum class DamageType : int { Stomp = 0, Futtobashi = 1, Discharge = 2, EnemyObject = 3 };

    struct OnAttackParam {
        bool playerDown = false;
        DamageTester::PlayerApproach playerApproach = DamageTester::PlayerApproach::Side;
        DamageTester::Result damageTestResult;
        engine::Collider2D* playerCollider = nullptr;
    };

    // The standard reactions shared by the field enemies: animations, coins and
    // the knock-away. Held by value by each subclass; its fields are scene data.
    class BasicBehavior {
    public:
        // From the subclass's creation step: remembers the enemy and its companions,
        // initialises the base (which relocates it) and sets the coin amount.
        void Setup(EnemyBase* enemy, const std::string& enemyID);
        // From the subclass's start step.
        void Start();

        void OnReceiveDamage(bool down, EnemyBase::DamageType damageType);
        void OnAttack(const OnAttackParam& param);
        void OnAttack_TogeUp(const OnAttackParam& param);
        void OnAttack_TogeWhole(const OnAttackParam& param) { OnAttack(param); }
        void OnRelocate();

        // Plays the state on layer 0 of every animation state machine.
        void PlayState(const char* state);

        engine::GameObject* enemyRootTransform() const { return _enemyRootTransform.Get(); }
        const std::vector<engine::Ref<engine::Animator>>& anim() const { return _anim; }
        float headOffsetY() const { return _headOffsetY; }
        float footOffsetY() const { return _footOffsetY; }
        float stompRatioY() const { return _stompRatioY; }
        void SetStompRatioY(float v) { _stompRatioY = v; }
        // Scene data set from code (before the enemy's creation step).
        void SetEnemyRoot(engine::GameObject* root) { _enemyRootTransform = root; }
        void SetAnim(const std::vector<engine::Animator*>& anims);
        void SetOffsets(float footOffsetY, float headOffsetY) {
            _footOffsetY = footOffsetY;
            _headOffsetY = headOffsetY;
        }
        engine::Vector3 enemyRootInitialLocalPos() const { return _enemyRootInitialLocalPos; }
        IBattlePlayer* player() const;
        IEnemyCoinSplasher* coinSplasher() const { return _coinSplasher.Get(); }
        EnemyFuttobashi* futtobashi() const { return _futtobashi.Get(); }

        void Serialize(engine::Archive& ar);

    private:
        struct ShakeParam {
            float duration = 0.5f;
            engine::Vector3 strength{0.0f, 0.0f, 30.0f};
            int vibrato = 10;
            float randomness = 90.0f;
            bool fadeOut = true;
            void Serialize(engine::Archive& ar);
        };
        void Futtobi();
        void SplashCoins(bool futtobashi);

        engine::Ref<engine::GameObject> _enemyRootTransform;
        std::vector<engine::Ref<engine::Animator>> _anim;
        float _headOffsetY = 0.0f;
        float _footOffsetY = 0.0f;
        float _stompRatioY = 0.8f;
        engine::Ref<RotShaker> _bilibiliDamageShaker;
        ShakeParam _bilibiliShakeParam;
        EnemyBase* _enemy = nullptr;  // the owner, which holds this object
        engine::Vector3 _enemyRootInitialLocalPos;
        engine::Ref<IEnemyCoinSplasher> _coinSplasher;
        engine::Ref<EnemyFuttobashi> _futtobashi;
    };

    // Walking on the field with a capsule: slides along the ground it stands on and
    // sinks at a constant GRAVITY units per second once it has none.
    class FieldCollider {
    public:
        static constexpr float GRAVITY = 9.8f;

        // Puts the collider on the ground at position, walking along landForwardDir.
        void Teleport(engine::Vector2 position, engine::Vector2 landForwardDir);
        // One frame's move of moveSpeed along the ground (breakable: breaks what every
        // action breaks).
        void Update(float deltaTime, float moveSpeed, bool breakable);

        engine::Vector2 position() const { return _position; }
        const Nu::Math::Capsule2D& localCapsule() const { return _localCapsule; }
        void SetLocalCapsule(const Nu::Math::Capsule2D& capsule) { _localCapsule = capsule; }
        engine::Vector2 landForwardDir() const { return _landForwardDir; }
        // 0 on the ground, -1 while falling.
        float airForwardDir() const { return _airForwardDir; }

    private:
        engine::Vector2 _position;
        Nu::Math::Capsule2D _localCapsule;
        engine::Vector2 _landForwardDir{1.0f, 0.0f};
        float _airForwardDir = 0.0f;
    };

    // Follows the player's move-speed ratio, keeping the last non-zero one while the
    // player stands.
    class PlayerMoveSpeedRatio {
    public:
        enum class MoveType : int { Fixed = 0, Straight = 1, Num = 2, Invalid = 2 };

        void Initialize(MoveType moveType) { _moveType = moveType; }
        void Reset(float ratio) { _moveSpeedRatio = _prevMoveSpeedRatio = ratio; }
        void Update(float playerMoveSpeedRatio);

        MoveType moveType() const { return _moveType; }
        float moveSpeedRatio() const { return _moveSpeedRatio; }
        float prevMoveSpeedRatio() const { return _prevMoveSpeedRatio; }

    private:
        MoveType _moveType = MoveType::Invalid;
        float _moveSpeedRatio = 0.0f;
        float _prevMoveSpeedRatio = 0.0f;
    };

    ~EnemyBase() override;

    // ---- IEnemy
    bool dead() const override { return _isDown; }
    engine::Vector3 stompEffectPos() const override;
    const std::string& enemyID() const override { return _enemyID; }

    // ---- IRelocatable
    void Relocate() override;

    // ---- contact
    void OnTriggerEnter2D(engine::Collider2D& other) override { OnTriggerEnterContact(other); }
    virtual void OnTriggerEnterContact(engine::Collider2D& other) { ContactRule(other); }
    // The one contact rule; also called by subclasses that replace the handler.
    void ContactRule(engine::Collider2D& other);
    DamageTester::Result Battle(engine::Collider2D& other);
    // After any damage: the life bar while standing, else the down event.
    void EnemyDefaultDamage();

    // ---- properties
    EnemyCollisionTester::Attribute attribute() const { return _attribute; }
    void SetAttribute(EnemyCollisionTester::Attribute a) { _attribute = a; }
    bool enableCollision() const { return _enableCollision; }
    void SetEnableCollision(bool v) { _enableCollision = v; }
    engine::Rigidbody2D* rigidbody() const { return _rigidbody.Get(); }
    const MstEnemyData::Param& enemyParam() const { return _enemyParam; }
    int hp() const { return _hp; }
    // No master row: the enemy ignores every contact.
    bool inert() const { return _inert; }
    // _hp / life, 0 when life ≤ 0 or _hp ≤ 0.
    float lifeRatio() const;

    virtual float footPosY() const;
    virtual float headPosY() const;
    virtual float stompRatioY() const { return 0.8f; }
    // Sound ids; views that stay valid while the enemy lives.
    virtual std::string_view stompSe() const { return "SE_POM_CMN_StompEnemy"; }
    virtual std::string_view attackSe() const { return {}; }
    virtual std::string_view deadSe() const { return {}; }
    virtual engine::Object* damageEventUserData() const { return nullptr; }
    virtual DamageAttackRateParam::EnemyAttackType enemyAttackType() const {
        return DamageAttackRateParam::EnemyAttackType::NormalHit;
    }

    void Serialize(engine::Archive& ar);

protected:
    EnemyBase() = default;

    // Called once by the basic behaviour's set-up.
    void Initialize(const std::string& enemyID);
    virtual void CalcPlayerAttackDamage(IBattlePlayer& player, const DamageTester::Target& target,
                                        const DamageTester::Result& result);
    virtual void OnReceiveDamage(bool down, DamageType damageType) = 0;
    virtual void OnAttack(const OnAttackParam& param) = 0;
    virtual void OnRelocate() = 0;

    engine::Transform& damageTextTransform() const;
    void ShowDamageText(int damage) const;

private:
    EnemyCollisionTester::Attribute _attribute = EnemyCollisionTester::Attribute::Normal;
    engine::Ref<engine::GameObject> _stompEffectPos;
    engine::Ref<engine::GameObject> _damageTextPos;
    int _hp = 0;
    bool _isDown = false;
    bool _enableCollision = true;
    bool _inert = false;
    engine::Ref<engine::Rigidbody2D> _rigidbody;
    std::string _enemyID;
    MstEnemyData::Param _enemyParam;
    bool _reportedNoParentParam = false;
};
