/*
 * Settles contacts between a field enemy and the player or a thrown object, and drives the stock
 * reactions to them. ContactRule sorts a contact: the player goes through Battle, which tests it,
 * applies damage one way and calls the matching hook, while a thrown object is rated and applied
 * in place. Both damage paths set _isDown and _hp before calling OnReceiveDamage, and
 * EnemyDefaultDamage comes last because it reads them. BasicBehavior holds the animation, coin and
 * knock-away responses that subclasses forward their hooks to. Its Setup must run first, since it
 * loads the parameters and records the pose that a relocation restores.
 */
#include "enemies/base/enemy_base.h"

#include <algorithm>

#include "enemies/base/enemy_effect_manager.h"
#include "enemies/base/enemy_futtobashi.h"
#include "enemies/base/enemy_object_collision.h"
#include "enemies/base/enemy_stage.h"
#include "common/i_enemy_coin_splasher.h"
#include "enemies/damage/damage_calculator.h"
#include "enemies/damage/i_battle_player.h"
#include "engine/anim/animator.h"
#include "engine/core/log.h"
#include "engine/core/serialization.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/rigidbody_2d.h"
#include "foundation/sound/sound_player.h"
#include "player/pom_default_param_obj.h"
#include "stage/event/game_event_dispatcher.h"

namespace {

// The player is looked up through the current stage at each use, so callers must handle null when
// there is no stage or no player.
IBattlePlayer* StagePlayer() {
    EnemyStage* stage = EnemyStage::Current();
    return stage != nullptr ? stage->player() : nullptr;
}

// Battle calls this only for results that count as enemy damage, so each kind other than stomp and
// discharge is handled as a knock-away.
EnemyBase::DamageType ReceiveKindOf(::DamageType type) {
    switch (type) {
        case ::DamageType::EnemyDamage_Stomp: return EnemyBase::DamageType::Stomp;
        case ::DamageType::EnemyDamage_Discharge: return EnemyBase::DamageType::Discharge;
        default: return EnemyBase::DamageType::Futtobashi;
    }
}

}  // namespace

EnemyBase::~EnemyBase() = default;

void EnemyBase::Serialize(engine::Archive& ar) {
    ar("_attribute", _attribute);
    ar("_stompEffectPos", _stompEffectPos);
    ar("_damageTextPos", _damageTextPos);
}

// ------------------------------------------------------------------ set-up

void EnemyBase::Initialize(const std::string& enemyID) {
    _enemyID = enemyID;
    EnemyStage* stage = EnemyStage::Current();
    const MstEnemyData* master = stage != nullptr ? stage->enemyMaster() : nullptr;
    const std::string episode = stage != nullptr ? stage->episodeId() : std::string();
    const MstEnemyData::Data* data = master != nullptr ? master->GetData(enemyID, episode) : nullptr;
    if (data != nullptr) {
        _enemyParam = data->data();
        _inert = false;
    } else {
        _enemyParam = MstEnemyData::Param{};
        _inert = true;
        engine::Log::Dev("EnemyBase '" + name() + "': no master row for (" + enemyID + ", " + episode +
                         "); the enemy stays inert");
    }
    _hp = _enemyParam.life();
    _rigidbody = GetComponent<engine::Rigidbody2D>();
    // Must come last: Relocate reads _enemyParam for the life and _rigidbody to switch simulation
    // on, then calls the subclass's OnRelocate.
    Relocate();
}

// Undoes what a contact leaves behind: the down flag, the closed contact gate, the stopped body
// and the lost life. The hook runs last, so subclasses see an enemy that is already restored.
// _inert is left alone, so an enemy without a master row stays inert after being placed again.
void EnemyBase::Relocate() {
    _isDown = false;
    _enableCollision = true;
    if (engine::Rigidbody2D* body = _rigidbody.Get()) body->SetSimulated(true);
    _hp = _enemyParam.life();
    OnRelocate();
}

// ------------------------------------------------------------------ geometry

engine::Vector3 EnemyBase::stompEffectPos() const {
    const engine::GameObject* o = _stompEffectPos.Get();
    return o != nullptr ? o->transform().position() : transform().position();
}

// The base has no height of its own, so foot and head are both the object's position; a subclass
// with a body overrides them to give the contact test a real span.
float EnemyBase::footPosY() const { return transform().position().y; }
float EnemyBase::headPosY() const { return transform().position().y; }

// The cast keeps the fraction: 2 of 3 life gives about 0.67, where integer division would give 0.
// The early return also covers _hp below zero after a hit larger than the life left.
float EnemyBase::lifeRatio() const {
    const int life = _enemyParam.life();
    if (life <= 0 || _hp <= 0) return 0.0f;
    return std::min(1.0f, static_cast<float>(_hp) / static_cast<float>(life));
}

engine::Transform& EnemyBase::damageTextTransform() const {
    engine::GameObject* o = _damageTextPos.Get();
    return o != nullptr ? o->transform() : transform();
}

// Display only: without a stage or effect manager no number appears, but the caller still applies
// the damage.
void EnemyBase::ShowDamageText(int damage) const {
    EnemyStage* stage = EnemyStage::Current();
    if (EnemyEffectManager* fx = stage != nullptr ? stage->effectManager() : nullptr) {
        fx->ShowDamageText(damageTextTransform().position(), damage);
    }
}

// ------------------------------------------------------------------ contact

void EnemyBase::ContactRule(engine::Collider2D& other) {
    // An inert enemy leaves here, before either the player or a thrown object is considered.
    if (!_enableCollision || _inert) return;
    IBattlePlayer* player = StagePlayer();
    if (EnemyCollisionTester::IsPlayerCollision(&other)) {
        if (player == nullptr || player->isDead()) return;
        const ::DamageType dt = Battle(other).damageType;
        // The player is told the result only after Battle has finished, so the enemy's own damage
        // and reactions are already settled.
        player->OnBattle(dt);
        // Only a discharge that leaves the enemy standing keeps contact and simulation on, so it
        // can be hit again. Any other result closes both until Relocate opens them, which stops
        // one touch from being settled twice.
        const bool keep = dt == ::DamageType::EnemyDamage_Discharge && !_isDown;
        _enableCollision = keep;
        if (engine::Rigidbody2D* body = _rigidbody.Get()) body->SetSimulated(keep);
        return;
    }
    auto* thrown = other.gameObject().GetComponent<EnemyObjectCollision>();
    // A thrown object counts only if it carries EnemyObjectCollision and accepts this enemy as a
    // first hit.
    if (thrown == nullptr || !thrown->IsFirstHitObject(gameObject())) return;
    const MstEnemyData::Param* thrower = thrown->GetParentParam();
    if (thrower == nullptr) {
        // The thrower's type gives no parameters: nothing to rate the hit by.
        if (!_reportedNoParentParam) {
            engine::Log::Dev("EnemyBase '" + name() + "': thrown object '" + other.gameObject().name() +
                             "' has no thrower parameters; ignored");
        }
        _reportedNoParentParam = true;
        return;
    }
    // The hit is recorded only once the thrower's parameters are known, so an ignored contact does
    // not mark this enemy as hit.
    thrown->SetHitObject(gameObject());
    const int damage = DamageCalculator::CalcDamageEnemyReceive(thrown->attackType(), *thrower, _enemyParam);
    ShowDamageText(damage);
    // Compared before the subtraction: with _hp 3, a damage of 3 means down and leaves 0, while a
    // damage of 2 leaves the enemy standing with 1.
    _isDown = damage >= _hp;
    _hp -= damage;
    OnReceiveDamage(_isDown, DamageType::EnemyObject);
    EnemyDefaultDamage();
}

// Runs the contact test and carries out its outcome for one side: the enemy takes damage, or the
// player does. For other outcomes nothing happens here, and the result is simply returned for
// ContactRule to act on.
DamageTester::Result EnemyBase::Battle(engine::Collider2D& other) {
    DamageTester::Result result;
    IBattlePlayer* player = StagePlayer();
    if (player == nullptr) return result;
    const DamageTester::Target target = EnemyCollisionTester::CreateDamageTesterTarget(
        *player, &other, attribute(), footPosY(), headPosY(), stompRatioY());
    DamageTester::Test(result, target);

    if (DamageTester::IsEnemyDamage(result.damageType)) {
        // Cleared first because CalcPlayerAttackDamage is virtual: an override that does not set
        // the flag leaves the enemy standing.
        _isDown = false;
        CalcPlayerAttackDamage(*player, target, result);
        OnReceiveDamage(_isDown, ReceiveKindOf(result.damageType));
        if (result.damageType == ::DamageType::EnemyDamage_Stomp) {
            player->OnStompEnemyPostDamage(this);
            SoundPlayer::PlayAt(stompSe(), transform().position());
        }
        EnemyDefaultDamage();
    } else if (result.damageType == ::DamageType::PCDamage) {
        const int damage = DamageCalculator::CalcDamagePlayerReceive(enemyAttackType(), _enemyParam);
        EnemyStage* stage = EnemyStage::Current();
        if (GameEventDispatcher* hub = stage != nullptr ? stage->gameEvent() : nullptr) {
            // The player's damage is not applied here but sent through the stage's hub; without a
            // hub, the sound and the OnAttack reaction still follow.
            hub->OnNextDamage(damage, DamageEvent::Type::NormalEnemy, damageEventUserData());
        }
        const std::string_view se = attackSe();
        if (!se.empty()) SoundPlayer::PlayAt(se, transform().position());
        OnAttackParam param;
        // Read after the damage event has been sent, not before it.
        param.playerDown = player->isDead();
        param.playerApproach = target.playerApproach;
        param.damageTestResult = result;
        param.playerCollider = &other;
        OnAttack(param);
    }
    return result;
}

// Rates the hit from the player's damage parameters, the collision part that touched, and the last
// jump's top against the present foot height. With _hp 5, a damage of 3 leaves 2; a second 3 is at
// least 2, so the enemy is down and _hp becomes -1.
void EnemyBase::CalcPlayerAttackDamage(IBattlePlayer& player, const DamageTester::Target& target,
                                       const DamageTester::Result& result) {
    const int damage = DamageCalculator::CalcDamageEnemyReceive(player.damageParam(), target.playerCollision,
                                                                result.damageType, _enemyParam,
                                                                player.latestJumpTopY(), player.footPos().y);
    ShowDamageText(damage);
    _isDown = damage >= _hp;
    _hp -= damage;
}

// Relies on the caller having updated _isDown and _hp for this hit.
void EnemyBase::EnemyDefaultDamage() {
    EnemyStage* stage = EnemyStage::Current();
    if (stage == nullptr) return;
    if (!_isDown) {
        stage->ShowEnemyLifeBar(&damageTextTransform(), lifeRatio());
        return;
    }
    if (GameEventDispatcher* hub = stage->gameEvent()) hub->OnNextDownEnemy(this);
    const std::string_view se = deadSe();
    if (!se.empty()) SoundPlayer::PlayAt(se, transform().position());
}

// ------------------------------------------------------------------ basic behaviour

void EnemyBase::BasicBehavior::ShakeParam::Serialize(engine::Archive& ar) {
    ar("duration", duration);
    ar("strength", strength);
    ar("vibrato", vibrato);
    ar("randomness", randomness);
    ar("fadeOut", fadeOut);
}

void EnemyBase::BasicBehavior::Serialize(engine::Archive& ar) {
    ar("_enemyRootTransform", _enemyRootTransform);
    ar("_anim", _anim);
    ar("_headOffsetY", _headOffsetY);
    ar("_footOffsetY", _footOffsetY);
    ar("_stompRatioY", _stompRatioY);
    ar("_bilibiliDamageShaker", _bilibiliDamageShaker);
    ar("_bilibiliShakeParam", _bilibiliShakeParam);
}

void EnemyBase::BasicBehavior::SetAnim(const std::vector<engine::Animator*>& anims) {
    // Replaces the list instead of adding to it; null entries may stay, as each use checks the
    // reference.
    _anim.clear();
    for (engine::Animator* a : anims) _anim.emplace_back(a);
}

IBattlePlayer* EnemyBase::BasicBehavior::player() const { return StagePlayer(); }

// The order matters. Initialize relocates the enemy, and a subclass that forwards OnRelocate here
// needs _enemy, _futtobashi and the root's starting position by then; recorded later, the position
// would be restored as zero. The coin amount comes last because it is read from the parameters
// Initialize loads.
void EnemyBase::BasicBehavior::Setup(EnemyBase* enemy, const std::string& enemyID) {
    _enemy = enemy;
    _coinSplasher = enemy->GetComponent<IEnemyCoinSplasher>();
    _futtobashi = enemy->GetComponent<EnemyFuttobashi>();
    if (engine::GameObject* root = _enemyRootTransform.Get()) {
        _enemyRootInitialLocalPos = root->transform().localPosition();
    }
    enemy->Initialize(enemyID);
    if (IEnemyCoinSplasher* coins = _coinSplasher.Get()) coins->SetAmount(enemy->enemyParam().kanee());
}

void EnemyBase::BasicBehavior::Start() {
    EnemyFuttobashi* f = _futtobashi.Get();
    if (f == nullptr || _enemy == nullptr) return;
    // This object lives inside the enemy, so the handler checks the reference before touching any
    // field reached through this.
    engine::Ref<EnemyBase> enemy(_enemy);
    _enemy->disposables().Add(f->onCompleteFuttobi().Subscribe([this, enemy](engine::rx::Unit) {
        EnemyBase* e = enemy.Get();
        if (e == nullptr) return;
        if (engine::GameObject* root = _enemyRootTransform.Get()) root->SetActive(false);
        e->SetEnabled(false);
    }));
}

void EnemyBase::BasicBehavior::PlayState(const char* state) {
    for (const auto& ref : _anim) {
        if (engine::Animator* a = ref.Get()) a->Play(state, 0);
    }
}

void EnemyBase::BasicBehavior::SplashCoins(bool futtobashi) {
    if (IEnemyCoinSplasher* coins = _coinSplasher.Get()) coins->GetCoin(futtobashi);
}

void EnemyBase::BasicBehavior::Futtobi() {
    EnemyFuttobashi* f = _futtobashi.Get();
    engine::GameObject* root = _enemyRootTransform.Get();
    if (f == nullptr || root == nullptr) return;
    IBattlePlayer* p = player();
    // Without a player or its tuning asset, the knock-away is still requested, with zero power,
    // movement and duration.
    const PomDefaultParamObj* tuning = p != nullptr ? p->defaultParam() : nullptr;
    if (tuning == nullptr) {
        f->Futtobi(root->transform(), 0.0f, engine::Vector3{}, 0.0f);
        return;
    }
    f->Futtobi(root->transform(), tuning->enemyFuttobashiPower(), tuning->enemyFuttobashiMove(),
               tuning->enemyFuttobashiDuration());
}

void EnemyBase::BasicBehavior::OnReceiveDamage(bool, EnemyBase::DamageType damageType) {
    if (_enemy == nullptr) return;
    // Taken from the enemy's own state rather than the ignored argument; _isDown is already set
    // when the hooks run.
    const bool down = _enemy->dead();
    switch (damageType) {
        case EnemyBase::DamageType::Stomp:
            if (IBattlePlayer* p = player()) p->SetScaleEnemyStomp(1.0f);
            if (down) SplashCoins(false);
            PlayState(down ? "Dead" : "Damage");
            break;
        case EnemyBase::DamageType::Futtobashi:
            // Runs for survivors too, so once the flight completes, the handler added in Start
            // hides the root and disables the enemy whether or not it is down.
            Futtobi();
            if (down) SplashCoins(true);
            PlayState(down ? "OverDead" : "OverDamage");
            break;
        case EnemyBase::DamageType::Discharge:
            if (down) {
                SplashCoins(false);
                // A survivor of a discharge plays no damage state, only the shake, if a shaker is
                // assigned.
                PlayState("Dead");
            } else if (RotShaker* shaker = _bilibiliDamageShaker.Get()) {
                RotShaker::Param p;
                p.duration = _bilibiliShakeParam.duration;
                p.strength = _bilibiliShakeParam.strength;
                p.vibrato = _bilibiliShakeParam.vibrato;
                p.randomness = _bilibiliShakeParam.randomness;
                p.fadeOut = _bilibiliShakeParam.fadeOut;
                shaker->Play(p);
            }
            break;
        case EnemyBase::DamageType::EnemyObject:
            // No animation is played for a thrown-object defeat: the enemy vanishes at once and
            // stays disabled until it is relocated. A survivor gets no reaction here.
            if (down) {
                SplashCoins(false);
                if (engine::GameObject* root = _enemyRootTransform.Get()) root->SetActive(false);
                if (engine::Rigidbody2D* body = _enemy->rigidbody()) body->SetSimulated(false);
                _enemy->SetEnabled(false);
            }
            break;
    }
}

void EnemyBase::BasicBehavior::OnAttack(const OnAttackParam& param) {
    for (const auto& ref : _anim) {
        if (engine::Animator* a = ref.Get()) {
            a->Play("Attack", 0);
            a->SetBool("DownPlayer", param.playerDown);
        }
    }
}

void EnemyBase::BasicBehavior::OnAttack_TogeUp(const OnAttackParam& param) {
    // Approaches other than from above use the side attack.
    const char* state = param.playerApproach == DamageTester::PlayerApproach::Stomp ? "Attack_Up" : "Attack_Side";
    for (const auto& ref : _anim) {
        if (engine::Animator* a = ref.Get()) {
            a->Play(state, 0);
            a->SetBool("DownPlayer", param.playerDown);
        }
    }
}

void EnemyBase::BasicBehavior::OnRelocate() {
    if (_enemy == nullptr) return;
    _enemy->SetEnabled(true);
    // A running knock-away is cancelled before the root goes back to its starting position and is
    // shown again.
    if (EnemyFuttobashi* f = _futtobashi.Get()) f->Cancel();
    if (engine::GameObject* root = _enemyRootTransform.Get()) {
        root->transform().SetLocalPosition(_enemyRootInitialLocalPos);
        root->SetActive(true);
    }
}
