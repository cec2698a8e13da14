/*
 * Runs the dog from the first touch to the dismount. OnTriggerEnter2D checks the touch, prepares
 * the mover and reports the fit; OnFit then stores the player's controller and sets _continue.
 * While ridden, UpdateInput moves the state from FitPerformance to Fit and handles barks, and Move
 * advances the dog and returns the position for the player to follow. CancelCore clears _continue,
 * after which both return Normal. _state stays at Fit after that, so the dog counts as used until
 * Relocate sets it back to Before.
 */
#include "actions/ride/dog/player_dog_behavior.h"

#include "actions/ride/dog/player_dog_anm_controller.h"
#include "actions/ride/dog/pom_dog_param.h"
#include "actions/ride/ride_fit_capsule.h"
#include "actions/ride/ride_fit_judge.h"
#include "engine/anim/animator.h"
#include "engine/assets/resources.h"
#include "engine/core/log.h"
#include "engine/core/serialization.h"
#include "engine/core/world.h"
#include "engine/fx/particle_system.h"
#include "engine/physics/collider_2d.h"
#include "foundation/sound/sound_player.h"
#include "foundation/sound/sound_resource_manager.h"
#include "player/constant_player_move_spd_ratio.h"
#include "player/input/player_input.h"
#include "player/player.h"
#include "player/player_move.h"
#include "player/ride/i_ride_fit_player_controller.h"
#include "stage/coin/stage_object_services.h"

namespace {
// Used both to play the attack and to recognise it in the enter and exit notices, so it must equal
// the state's name in the attack animator; otherwise the attack area stays off.
const char* const kDogAttack = "DogAttack";
// The bark animation is seen through at least this long before the run returns.
constexpr float kBarkAnmMinTime = 0.2f;

engine::Transform* TransformOf(const engine::Ref<engine::GameObject>& o) {
    engine::GameObject* g = o.Get();
    return g != nullptr ? &g->transform() : nullptr;
}
}  // namespace

// Constructor and destructor are defined here because the header only forward-declares PlayerMove
// and ConstantPlayerMoveSpdRatio, and unique_ptr needs the complete types to delete them.
PlayerDogBehavior::PlayerDogBehavior() = default;
PlayerDogBehavior::~PlayerDogBehavior() = default;

void PlayerDogBehavior::Serialize(engine::Archive& ar) {
    ar("_colliderBeforeFit", _colliderBeforeFit);
    ar("_colliderFit", _colliderFit);
    ar("_attackCollider", _attackCollider);
    ar("_pomAttachPos", _pomAttachPos);
    ar("_attackColAnimator", _attackColAnimator);
    ar("_fitEffectPos", _fitEffectPos);
    ar("_fitTextPos", _fitTextPos);
    // The archive holds the asset's path under this key; Start turns it into the _param pointer.
    ar("_param", _paramPath);
    ar("_dogAnm", _dogAnm);
    ar("_barkEffect", _barkEffect);
}

void PlayerDogBehavior::Start() {
    // With no tuning the dog still loads, but OnTriggerEnter2D refuses the fit, so the ride code
    // past that point may use _param unchecked.
    if (_param == nullptr && !_paramPath.empty()) {
        _param = engine::Resources::Load<PomDogParam>(_paramPath);
        if (_param == nullptr) engine::Log::Dev("PlayerDogBehavior '" + name() + "': no tuning '" + _paramPath + "'");
    }
    if (SoundResourceManager::IsAlive()) {
        SoundResourceManager::Instance()
            ->LoadSoundBankAsync("RFT_Dog")
            .Subscribe([](engine::rx::Unit) {})
            .AddTo(disposables());
    }
    // Must come before the foot offsets and the ray length below, which are built from this
    // capsule's radius.
    if (const engine::CapsuleCollider2D* c = _colliderFit.Get()) _localCapsule = ride_fit::LocalCapsuleUnScaled(*c);
    if (const engine::BoxCollider2D* box = _colliderBeforeFit.Get()) {
        const float half = box->size().x * 0.5f;
        // The box centre relative to the dog. With the dog at x 10, the box object at 10.2, an
        // offset of 0.3 and a width of 2, the centre is 0.5, so the front foot is at +1.5 and the
        // back foot at -0.5.
        const float centre = box->transform().position().x + box->offset().x - transform().position().x;
        _frontFootOfs = {centre + half, _localCapsule.radius};
        _backFootOfs = {centre - half, _localCapsule.radius};
    }
    if (PlayerDogAnmController* anm = _dogAnm.Get()) {
        // The bark clip's event gives a second bark after the tap's own: it restarts the attack
        // and plays the other sound.
        anm->onBark().Subscribe([this](engine::rx::Unit) { PlayBarkAttack("SE_RFT_Dog_Noar1"); }).AddTo(disposables());
    }
    // The attack area is on exactly while the attack animation plays.
    if (engine::Animator* a = _attackColAnimator.Get()) {
        a->onStateEnter()
            .Subscribe([this](const engine::AnimatorStateNotice& n) {
                if (n.IsName(kDogAttack)) SetAttackArea(true);
            })
            .AddTo(disposables());
        a->onStateExit()
            .Subscribe([this](const engine::AnimatorStateNotice& n) {
                if (n.IsName(kDogAttack)) SetAttackArea(false);
            })
            .AddTo(disposables());
    }
    // The foot checks start one radius above the dog's position. With radius 0.4 a ray of 0.8
    // straight down ends 0.4 below it.
    _fieldRayCastDist = 2.0f * _localCapsule.radius;
    _forwardDir = {1.0f, 0.0f};
    // Taken before Relocate, which writes it back to the transform.
    _initialLocalPos = transform().localPosition();
    Relocate();
}

// Puts the dog back to waiting: the touch box is on again, the ridden body is off and _state is
// Before, which together let OnTriggerEnter2D accept a new first touch.
void PlayerDogBehavior::Relocate() {
    SetAttackArea(false);
    if (engine::BoxCollider2D* box = _colliderBeforeFit.Get()) box->SetEnabled(true);
    if (engine::CapsuleCollider2D* c = _colliderFit.Get()) c->gameObject().SetActive(false);
    transform().SetLocalPosition(_initialLocalPos);
    _state = State::Before;
    if (PlayerDogAnmController* anm = _dogAnm.Get()) anm->SetDefault();
}

void PlayerDogBehavior::SetAttackArea(bool on) {
    if (engine::Collider2D* c = _attackCollider.Get()) c->SetEnabled(on);
}

void PlayerDogBehavior::OnTriggerEnter2D(engine::Collider2D& other) {
    if (_state != State::Before || !other.gameObject().CompareTag("Player")) return;
    engine::BoxCollider2D* box = _colliderBeforeFit.Get();
    if (box == nullptr || !box->enabled()) return;
    // The waiting dog reacts to the first touch only, whether or not it fits.
    box->SetEnabled(false);
    engine::GameObject* o = StageObjectServices::playerObject();
    Player* player = o != nullptr ? o->GetComponent<Player>() : nullptr;
    if (player == nullptr || _param == nullptr) return;
    // A fit needs a living player that is moving down with its feet above the dog's origin.
    // Vertical speed -3 with feet at 0.8 over a dog at 0 fits; speed 0, as when walking into it,
    // does not.
    if (player->isDead() || player->moveVelocity().y >= 0.0f || player->footPos().y <= transform().position().y) {
        return;
    }
    // Built at the first fit and reused later. It takes the player's own move tuning with the
    // dog's speed in place of the default one. The mover holds raw pointers to the ratio, which is
    // declared before it in the class and so is destroyed after it.
    if (_dogMove == nullptr) {
        PlayerMove::Param p = player->playerMoveParam();
        p.defaultSpdX = _param->speed();
        _dogMoveSpdRatio = std::make_unique<ConstantPlayerMoveSpdRatio>(1.0f);
        _dogMove = std::make_unique<PlayerMove>(p, _dogMoveSpdRatio.get(), _dogMoveSpdRatio.get());
    }
    _dogMove->MoveStart();
    // The heading is fixed here for the whole ride.
    _forwardDir = player->forwardDir();
    if (PlayerDogAnmController* anm = _dogAnm.Get()) anm->RunStart();
    // Set before the report, so isFitAlready() is already true for whoever handles it.
    _state = State::FitPerformance;
    RideFitJudge::ReportFit(*this, TransformOf(_fitEffectPos), TransformOf(_fitTextPos), _param->score());
}

void PlayerDogBehavior::OnFit(IRideFitPlayerController* playerController) {
    _playerController = playerController;
    _continue = true;
    if (playerController != nullptr) RideFitJudge::TakeOver(*playerController);
    // Ridden, the dog's body is what enemies and switches meet.
    if (engine::CapsuleCollider2D* c = _colliderFit.Get()) c->gameObject().SetActive(true);
}

// Waits for the animator to reach Run, then handles taps. The time since the last bark grows by
// deltaTime on updates without a bark, and a tap that comes too early takes that same path, so it
// does not restart the cool time.
RideFitNextState PlayerDogBehavior::UpdateInput(float deltaTime, const PlayerInput* playerInput) {
    if (!_continue) return RideFitNextState::Normal;
    PlayerDogAnmController* anm = _dogAnm.Get();
    if (_state == State::FitPerformance) {
        if (anm != nullptr && anm->isRunining()) {
            _elapsedTimeFromAttak = _param->attackCoolTime() + 1.0f;  // the first tap barks at once
            _state = State::Fit;
        }
        return RideFitNextState::RideFit;
    }
    if (_state != State::Fit) return RideFitNextState::RideFit;
    const bool tap = playerInput != nullptr && (playerInput->isTrgJump() || playerInput->isTrgKedamaShotAction());
    if (tap && _elapsedTimeFromAttak >= _param->attackCoolTime()) {
        if (anm != nullptr) anm->Bark();
        PlayBarkAttack("SE_RFT_Dog_Noar2");
        _elapsedTimeFromAttak = 0.0f;
        return RideFitNextState::RideFit;
    }
    _elapsedTimeFromAttak += deltaTime;
    engine::Animator* attack = _attackColAnimator.Get();
    const bool attacking = attack != nullptr && attack->GetCurrentStateInfo(0).IsName(kDogAttack);
    // Both conditions must hold: at 0.1 s the bark stays even if the attack is over, and at 0.3 s
    // it still stays while the attack plays.
    if (_elapsedTimeFromAttak > kBarkAnmMinTime && anm != nullptr && anm->isBusyBark() && !attacking) anm->Run();
    return RideFitNextState::RideFit;
}

// Outside the run the dog reports its own position as the new one with landing set, which keeps
// the rider at the dog during the run-up. In the run it sweeps the capsule first and checks for
// ground afterwards, from the new position.
RideFitNextState PlayerDogBehavior::Move(float deltaTime, bool& isLanding,
                                         FieldCollision::PlayerHitTestResult& hitResult) {
    const engine::Vector3 at = transform().position();
    const engine::Vector2 pos{at.x, at.y};
    if (!_continue || _state != State::Fit || _dogMove == nullptr) {
        isLanding = true;
        hitResult = {};
        hitResult.newPos = pos;
        return _continue ? RideFitNextState::RideFit : RideFitNextState::Normal;
    }
    _dogMove->Update(deltaTime);
    const engine::Vector2 d = _dogMove->delta();
    // Forward travel follows the heading while the vertical part is added as it is: heading (1, 0)
    // with delta (0.1, -0.05) gives (0.1, -0.05).
    const engine::Vector2 move = _forwardDir * d.x + engine::Vector2{0.0f, d.y};
    FieldCollision::PlayerHitTest(hitResult, ride_fit::Moved(_localCapsule, pos), move, pos, _dogMove->isJumping(),
                                  SpecialFieldCollision::ActionType::None);
    if (hitResult.onLanding) _dogMove->OnLanding();
    const engine::Vector2 p = hitResult.newPos;
    transform().SetPosition({p.x, p.y, 0.0f});
    bool ground = false;
    FieldCollision::CheckFootField(_forwardDir, ground, p + _frontFootOfs, p + _backFootOfs, _fieldRayCastDist);
    // Starts a fall once at a ledge; a dog already in the air is left to its mover.
    if (!ground && !_dogMove->isJumping()) _dogMove->OnFallingStart();
    isLanding = !_dogMove->isJumping();
    return RideFitNextState::RideFit;
}

engine::Vector2 PlayerDogBehavior::footPos() const {
    const engine::Vector3 p = transform().position();
    return {p.x, p.y};
}

void PlayerDogBehavior::Cancel(RideFitCancelType) { CancelCore(false, true); }

// Any damage ends the ride, whether or not it downs the player; the flag is just passed on with
// the release.
void PlayerDogBehavior::OnDamage(bool down, const DamageEvent&) { CancelCore(down, false); }

// The guard makes a second cancel or hit do nothing once the ride has ended. The rider leaves from
// the attach point, or from the dog's own position if there is none.
void PlayerDogBehavior::CancelCore(bool down, bool release) {
    if (!_continue || _playerController == nullptr) return;
    PlayerDogAnmController* anm = _dogAnm.Get();
    if (release) {
        SoundPlayer::PlayAt("SE_RFT_Dog_Bye", transform().position());
        if (anm != nullptr) anm->Release();
    } else if (anm != nullptr) {
        anm->Damage();
    }
    const engine::Transform* attach = TransformOf(_pomAttachPos);
    const engine::Vector3 exit = attach != nullptr ? attach->position() : transform().position();
    RideFitJudge::Release(*_playerController, {exit.x, exit.y}, down);
    if (engine::CapsuleCollider2D* c = _colliderFit.Get()) c->gameObject().SetActive(false);
    _continue = false;
}

void PlayerDogBehavior::OnFailureCollision() {
    if (_state == State::Before) {
        if (PlayerDogAnmController* anm = _dogAnm.Get()) anm->Push();
    }
}

void PlayerDogBehavior::PlayBarkAttack(const std::string& soundId) {
    SoundPlayer::PlayAt(soundId, transform().position());
    // Starting at time 0 replays the attack from its beginning. The hit area is not touched here:
    // the state notices subscribed in Start switch it.
    if (engine::Animator* a = _attackColAnimator.Get()) a->Play(kDogAttack, 0, 0.0f);
    if (engine::ParticleSystem* fx = _barkEffect.Get()) fx->Play();
}
