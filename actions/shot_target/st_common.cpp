/*
 * Keeps the shot-target fields in step with the active state of a linked state machine. Chain
 * contact, fits, stopped kedamas and forced changes ask the machine for a new state, and
 * UpdateCollider then copies that state's boxes into the fields and the child colliders. A state
 * change that skips UpdateCollider would leave the old boxes in force. The child objects come from
 * OnCreate, and Start then relocates the target to give them their first boxes.
 */
#include "actions/shot_target/st_common.h"

#include "actions/kedama_shot/delegate_kedama_collider.h"
#include "actions/kedama_shot/kedama_collision_base.h"
#include "actions/shot_target/i_player_world_box.h"
#include "actions/shot_target/st_state_machine_common.h"
#include "actions/shot_target/volume_aabb.h"
#include "engine/camera/camera.h"
#include "engine/core/serialization.h"
#include "engine/core/world.h"
#include "foundation/nu/transform_util.h"
#include "foundation/sound/sound_resource_manager.h"
#include "foundation/sound/symbol_sound.h"
#include "player/player.h"
#include "stage/manager/stage_manager.h"

void ST_Common::Serialize(engine::Archive& ar) {
    SerializeBase(ar);
    ar("_stStateMachine", _stStateMachine);
    ar("_soundBank", _soundBank);
    ar("_isFitFailureForceEnable", _isFitFailureForceEnable);
    ar("_fitCursorVolumeAABB", _fitCursorVolumeAABB);
}

ST_StateMachine_Common* ST_Common::stateMachine() const { return _stStateMachine.Get(); }
void ST_Common::SetStateMachine(ST_StateMachine_Common* machine) {
    _stStateMachine = engine::Ref<ST_StateMachine_Common>(machine);
}
DelegateKedamaCollider* ST_Common::fitFailureCollider() const { return _fitFailureCollider.Get(); }

ST_StateBase* ST_Common::activeState() const {
    const ST_StateMachine_Common* m = _stStateMachine.Get();
    return m != nullptr ? m->activeState() : nullptr;
}

ST_Common::FitState ST_Common::activeStateKey() const {
    const ST_StateMachine_Common* m = _stStateMachine.Get();
    // The fallback has the value 0, which is also Impossible. A caller that must tell a missing
    // machine from that state has to ask activeState().
    return m != nullptr ? m->activeStateKey() : FitState{};
}

engine::GameObject* ST_Common::AddChild(const char* name) {
    engine::GameObject* o = world().CreateGameObject(name, &transform());
    // The child's space must match the target's: UpdateCollider works out the chain box in the
    // target's space but sets it on the child.
    Nu::TransformUtil::ResetLocal(o->transform());
    return o;
}

void ST_Common::OnCreate() {
    if (!StageManager::IsAlive()) return;
    // A cursor box that was already linked through serialization is kept.
    if (_fitCursorVolumeAABB.Get() == nullptr) {
        _fitCursorVolumeAABB = engine::Ref<VolumeAABB>(gameObject().AddComponent<VolumeAABB>());
    }
    engine::GameObject* failure = AddChild(FAILURE_COLLISION_NAME);
    failure->SetTag(KedamaCollisionBase::TAG);
    failure->AddComponent<VolumeAABB>();
    auto* collider = failure->AddComponent<DelegateKedamaCollider>();
    // The callback holds a reference instead of a bare pointer and looks the target up at each
    // hit; if it is gone, the hit is dropped.
    collider->SetOnHitKedamaFunction([self = engine::Ref<ST_Common>(this)] {
        if (ST_Common* t = self.Get()) t->OnHitFailure();
    });
    _fitFailureCollider = engine::Ref<DelegateKedamaCollider>(collider);
    failure->SetActive(false);  // until a state asks for it

    engine::GameObject* chain = AddChild(PLAYER_CHAIN_COLLISION_NAME);
    _playerChainVolumeAABB = engine::Ref<VolumeAABB>(chain->AddComponent<VolumeAABB>());
}

void ST_Common::Start() {
    if (!StageManager::IsAlive()) return;
    StageManager* stage = StageManager::Instance();
    // The reference is static, so the first target to start fills it and the others share it. Once
    // it no longer resolves, the next Start fetches the player again.
    if (_player.Get() == nullptr) _player = engine::Ref<engine::GameObject>(stage->playerObject());
    Relocate();
    if (!Symbol::Sound::IsNone(_soundBank) && !_soundBank.empty() && SoundResourceManager::IsAlive()) {
        SoundResourceManager* sounds = SoundResourceManager::Instance();
        // Several targets may name the same bank; one that is already registered is not asked for
        // again.
        if (!sounds->IsRegistered(_soundBank)) sounds->LoadSoundBankAsync(_soundBank, gameObject().scene());
    }
}

// Tries the Player component first, then any component that offers the box interface. On false,
// out is left as it was.
bool ST_Common::PlayerWorldBox(Nu::Math::AABB& out) {
    const engine::GameObject* o = _player.Get();
    if (o == nullptr) return false;
    if (const Player* p = o->GetComponent<Player>()) {
        out = p->worldAABB();
        return true;
    }
    if (const IPlayerWorldBox* b = o->GetComponent<IPlayerWorldBox>()) {
        out = b->worldAABB();
        return true;
    }
    return false;
}

void ST_Common::Update() {
    if (!StageManager::IsAlive()) return;
    ST_StateMachine_Common* machine = _stStateMachine.Get();
    if (machine == nullptr || machine->activeState() == nullptr) return;

    Nu::Math::AABB playerBox;
    // The order of the conditions matters: PlayerWorldBox fills playerBox before the overlap test
    // reads it. The chain box is the one stored by the last UpdateCollider, and only x and y are
    // compared, so depth plays no part.
    if (machine->activeState()->isPlayerChain() && PlayerWorldBox(playerBox) &&
        Nu::Math::IntersectAABBXY(playerBox, _playerChainAABB)) {
        // Contact makes an Impossible target fittable and sends one in any other chain state to
        // Away. If the machine refuses, say because it has no such state, the boxes stay as they
        // are.
        const FitState next = machine->activeStateKey() == FitState::Impossible ? FitState::Before : FitState::Away;
        if (machine->ChangeState(next, false)) UpdateCollider();
    }
    // The active state is fetched again because the contact above may have replaced it; the new
    // state then makes its move in the same frame.
    if (ST_StateBase* state = machine->activeState(); state != nullptr && state->Move()) UpdateCollider();
    if (machine->CheckChain()) UpdateCollider();
}

void ST_Common::UpdateCollider(bool force) {
    const ST_StateBase* state = activeState();
    if (state == nullptr) return;
    engine::Transform& root = transform();

    // The flag follows the state on every call, but centre and radius are overwritten only while
    // the state can be fitted or when forced. After a fit they therefore still hold the place of
    // the last hit circle.
    _isHitEnable = state->isFitSuccessTarget();
    if (_isHitEnable || force) {
        _bulletCollisionCenter = state->fitSTCenter();
        _bulletHitRadius = state->fitSTRadius();
    }

    _isTargetable = state->isFitCursorTarget();
    if (_isTargetable || force) {
        if (VolumeAABB* cursor = _fitCursorVolumeAABB.Get()) {
            // The state's box is turned into the target's space for the volume component, which
            // then gives back the world box used as the view volume.
            cursor->SetVolume(Nu::TransformUtil::ToLocalPointBounds(root, state->fitCursorBounds()));
            cursor->GetWorldVolume(_worldViewVolume);
        }
    }

    if (DelegateKedamaCollider* failure = _fitFailureCollider.Get()) {
        const bool enabled = state->isFitFailureTarget() || _isFitFailureForceEnable;
        failure->gameObject().SetActive(enabled);
        if (enabled || force) {
            engine::Transform& t = failure->transform();
            // Reset before the conversion, which measures the box relative to this very transform;
            // a leftover offset would shift the box.
            Nu::TransformUtil::ResetLocal(t);
            failure->SetCollisionBounds(Nu::TransformUtil::ToLocalPointBounds(t, state->fitFTBounds()));
            // The state says whether to reject the effect, the collider whether to play it, hence
            // the negation.
            failure->SetPlayFitSuccessEffect(!state->fitFTRejectEffect());
            failure->UpdateCollider();
        }
    }

    if (VolumeAABB* chain = _playerChainVolumeAABB.Get()) {
        chain->gameObject().SetActive(state->isPlayerChain());
        if (state->isPlayerChain() || force) {
            chain->SetVolume(Nu::TransformUtil::ToLocalPointBounds(root, state->playerChainBounds()));
            chain->GetWorldVolume(_playerChainAABB);
        }
    }
}

void ST_Common::Relocate() {
    ST_StateMachine_Common* machine = _stStateMachine.Get();
    if (machine == nullptr) return;
    machine->Relocate();
    // Forced, so that parts switched off in the starting state are re-read too and do not keep
    // boxes from the place the target had before.
    UpdateCollider(true);
}

bool ST_Common::Deletable(const engine::Camera* camera) const {
    const ST_StateBase* state = activeState();
    if (state == nullptr) return true;
    if (camera == nullptr) return false;
    // Measured at the state's transform, not the target's, since a state can move away from the
    // target. At a viewport x of 1.19 the target stays, at 1.21 it may go.
    const engine::Vector3 vp = camera->WorldToViewportPoint(state->transform().position());
    return vp.x < -0.2f || vp.x > 1.2f || vp.y < -0.2f || vp.y > 1.2f;
}

void ST_Common::OnHitBullet(OnHitEffectInfo& info) {
    // Cleared before the checks, so a refused hit leaves no anchors from an earlier one.
    info = OnHitEffectInfo{};
    ST_StateMachine_Common* machine = _stStateMachine.Get();
    const ST_StateBase* hit = activeState();
    if (!_isHitEnable || machine == nullptr || hit == nullptr) return;
    // Taken before the change as a fallback. The entered state then replaces each anchor on its
    // own, so the text may come from the old state and the burst from the new one.
    info.fitTextPos = hit->fitTextPos();
    info.fitEffectPos = hit->fitParticlePos();

    // The boss variant needs both a boss stage and a machine that has the state; otherwise the fit
    // goes to the ordinary Success.
    const FitState key = StageManager::IsBossStage() && machine->HasState(FitState::SuccessForBoss)
                             ? FitState::SuccessForBoss
                             : FitState::Success;
    machine->ChangeState(key, false);
    if (const ST_StateBase* entered = machine->activeState()) {
        if (engine::Transform* t = entered->fitTextPos()) info.fitTextPos = t;
        if (engine::Transform* t = entered->fitParticlePos()) info.fitEffectPos = t;
    }
    // Neither state gives a pop-up anchor: the pop-up goes without one.
    if (info.fitTextPos != nullptr) info.fitTextPos->SetRotation(engine::Quaternion::identity());
    UpdateCollider();
}

void ST_Common::OnHitFailure() {
    ST_StateMachine_Common* machine = _stStateMachine.Get();
    if (machine == nullptr) return;
    // Only Success withstands a stopped kedama; from SuccessForBoss the target still falls to
    // Failure.
    if (machine->activeStateKey() != FitState::Success) machine->ChangeState(FitState::Failure, false);
    UpdateCollider();
}

bool ST_Common::isFitAlready() const {
    if (activeState() == nullptr) return false;
    const FitState k = activeStateKey();
    return k == FitState::Success || k == FitState::SuccessForBoss;
}

// Must be read before OnHitBullet, which changes the active state and with it the score.
int ST_Common::happyAmount() const {
    const ST_StateBase* state = activeState();
    return state != nullptr ? state->fitScore() : 0;
}

// No current state is protected here: even a fitted target can be sent to Failure.
void ST_Common::SetStateForce(FitState state) {
    ST_StateMachine_Common* machine = _stStateMachine.Get();
    if (machine == nullptr) return;
    machine->ChangeState(state, false);
    UpdateCollider();
}

void ST_Common::SetFitFailureForceEnable(bool flag) {
    _isFitFailureForceEnable = flag;
    // Before OnCreate there is no collider yet. The flag is stored all the same, and the next
    // UpdateCollider applies it.
    if (_fitFailureCollider.Get() != nullptr) UpdateCollider();
}
