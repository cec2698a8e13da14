/*
 * Runs a fit on a Jump target from the hit to the end of the try. MinigameJumpFT finds the
 * behaviour on its own game object and forwards to it, with fallbacks where there is none.
 * PostPlacement has to run once the target stands in its place, because the camera, effect and
 * popup positions are worked out there and only read later. OnFit then shows the fitted Pom model,
 * plays the sound and starts a wait, and Update tells the scene manager to move on when that wait
 * is over.
 */
#include "minigames/jump/minigame_jump_ft.h"

#include "engine/core/log.h"
#include "foundation/sound/sound_player.h"
#include "foundation/sound/symbol_sound.h"
#include "minigames/jump/minigame_jump_scene_manager.h"

namespace {

void SetActive(const engine::Ref<engine::GameObject>& obj, bool active) {
    if (engine::GameObject* o = obj.Get()) o->SetActive(active);
}

}  // namespace

// ---- MinigameJumpFT

void MinigameJumpFT::OnCreate() {
    // The first behaviour in component order wins. The pointer is kept without ownership, which
    // holds because both components belong to the same game object.
    for (const auto& c : gameObject().components()) {
        if (auto* b = dynamic_cast<IMinigameJumpFTBehavior*>(c.get())) {
            _fitBehavior = b;
            break;
        }
    }
}

IMinigameJumpFTBehavior* MinigameJumpFT::behavior() const { return _fitBehavior; }

void MinigameJumpFT::OnFit(bool isDirectFit) {
    if (IMinigameJumpFTBehavior* b = behavior()) b->OnFit(isDirectFit);
}
engine::Vector3 MinigameJumpFT::GetFitCameraPosition() const {
    const IMinigameJumpFTBehavior* b = behavior();
    // Without a behaviour the target's own position stands in, here and for the score popup.
    return b != nullptr ? b->GetFitCameraPosition() : transform().position();
}
engine::Vector3 MinigameJumpFT::GetPopupScorePosition() const {
    const IMinigameJumpFTBehavior* b = behavior();
    return b != nullptr ? b->GetPopupScorePosition() : transform().position();
}
bool MinigameJumpFT::IsRemoveIfFit() const {
    const IMinigameJumpFTBehavior* b = behavior();
    // A target without a behaviour counts as one that stays.
    return b != nullptr && b->IsRemoveIfFit();
}
void MinigameJumpFT::PostPlacement() {
    if (IMinigameJumpFTBehavior* b = behavior()) b->PostPlacement();
}

const char* MinigameJumpFT::kindName() const {
    if (GetComponent<MiniGameJumpFTBehaviourJizou>() != nullptr) return "Jizou";
    if (GetComponent<MiniGameJumpFTBehaviourYoichi>() != nullptr) return "Yoichi";
    if (GetComponent<MiniGameJumpFTBehaviourPylon>() != nullptr) return "Pylon";
    return "target";
}

// ---- shared behaviour

void MiniGameJumpFTBehaviourBase::SerializeBase(engine::Archive& ar) {
    ar("_fitAttachTarget", _fitAttachTarget);
    ar("_postFitTimeNormal", _postFitTimeNormal);
    ar("_postFitTimeDirect", _postFitTimeDirect);
    ar("_cameraPositionOffset", _cameraPositionOffset);
}

engine::Vector3 MiniGameJumpFTBehaviourBase::AttachPosition() const {
    const engine::GameObject* t = _fitAttachTarget.Get();
    return t != nullptr ? t->transform().position() : transform().position();
}

void MiniGameJumpFTBehaviourBase::Attach(engine::GameObject* model) const {
    // With no attach target set, the model goes under this component's own transform.
    engine::GameObject* target = _fitAttachTarget.Get();
    if (model == nullptr) return;
    engine::Transform& t = model->transform();
    // The cast is needed because Attach is const while a parent has to be mutable. The local
    // values are reset after the parenting, since they are relative to the new parent.
    t.SetParent(target != nullptr ? &target->transform() : &const_cast<engine::Transform&>(transform()), false);
    t.SetLocalPosition({});
    t.SetLocalRotation(engine::Quaternion::identity());
    t.SetLocalScale({1.0f, 1.0f, 1.0f});
    model->SetActive(true);
}

void MiniGameJumpFTBehaviourBase::StartWait(bool isDirectFit) {
    _isFitted = true;
    _postFitTime = isDirectFit ? _postFitTimeDirect : _postFitTimeNormal;
}

// Counts down in game time. At 60 frames a second the default waits of 2 and 3 seconds take about
// 120 and 180 frames.
void MiniGameJumpFTBehaviourBase::Update() {
    if (!_isFitted) return;
    _postFitTime -= world().clock().deltaTime();
    if (_postFitTime > 0.0f) return;
    // Cleared before the manager is called, so one fit ends the try one time.
    _isFitted = false;
    if (MinigameJumpSceneManager::IsAlive()) {
        engine::Trace::Write("jump", "try ends: the post-fit wait ran out");
        MinigameJumpSceneManager::Instance()->ChangeManagerStateTransitNextTry();
    }
}

// ---- jizou and yoichi

void MiniGameJumpFTBehaviourRemovable::SerializeRemovable(engine::Archive& ar) {
    SerializeBase(ar);
    ar("_fitPopupScoreAttachTrg", _fitPopupScoreAttachTrg);
    ar("_fitEffectOffset", _fitEffectOffset);
}

void MiniGameJumpFTBehaviourRemovable::PostPlacement() {
    // These are stored world positions; a target moved afterwards needs another PostPlacement.
    _cameraPosition = AttachPosition() + _cameraPositionOffset;
    // The effect is offset from the camera, not from the target. With the attach point at (10, 1,
    // 0) and the default offsets the camera gets (10, 1.5, -2.5) and the effect (10, 1.5, 1.5).
    _fitEffectPosition = _cameraPosition + _fitEffectOffset;
    const engine::GameObject* popup = _fitPopupScoreAttachTrg.Get();
    _popupScorePosition = popup != nullptr ? popup->transform().position() : AttachPosition();
}

void MiniGameJumpFTBehaviourRemovable::FitCommon(bool isDirectFit, std::string_view seId) {
    // Without a manager neither the show nor the wait begins.
    if (!MinigameJumpSceneManager::IsAlive()) return;
    MinigameJumpSceneManager* manager = MinigameJumpSceneManager::Instance();
    engine::GameObject* afro = manager->fitPomAfro();
    // Attached before the sound is played, because the sound takes its place from the afro's
    // position.
    Attach(afro);
    engine::GameObject* effect = isDirectFit ? manager->fitEffectDirect() : manager->fitEffect();
    SoundPlayer::PlayAt(seId, afro != nullptr ? afro->transform().position() : AttachPosition());
    if (effect != nullptr) {
        engine::Transform& t = effect->transform();
        // The effect is taken off any parent and placed in the world first, then switched on, so
        // it doesn't start at its old place.
        t.SetParent(nullptr, true);
        t.SetPositionAndRotation(_fitEffectPosition, engine::Quaternion::identity());
        effect->SetActive(true);
    }
    StartWait(isDirectFit);
}

void MiniGameJumpFTBehaviourJizou::Serialize(engine::Archive& ar) {
    SerializeRemovable(ar);
    ar("_modelBefore", _modelBefore);
    ar("_modelFit", _modelFit);
}

void MiniGameJumpFTBehaviourJizou::Start() {
    // Returns the target to its look before a fit, whichever models the scene left active.
    _isFitted = false;
    SetActive(_modelBefore, true);
    SetActive(_modelFit, false);
}

void MiniGameJumpFTBehaviourJizou::OnFit(bool isDirectFit) {
    SetActive(_modelBefore, false);
    SetActive(_modelFit, true);
    FitCommon(isDirectFit, Symbol::Sound::SE_MG_Jump_FitJizou);
}

void MiniGameJumpFTBehaviourYoichi::Serialize(engine::Archive& ar) {
    SerializeRemovable(ar);
    ar("_faceAnimator", _faceAnimator);
    ar("_bodyAnimator", _bodyAnimator);
}

void MiniGameJumpFTBehaviourYoichi::OnFit(bool isDirectFit) {
    if (engine::Animator* a = _faceAnimator.Get()) a->SetTrigger("Fit");
    if (engine::Animator* a = _bodyAnimator.Get()) a->SetTrigger("Fit");
    FitCommon(isDirectFit, Symbol::Sound::SE_MG_Jump_FitYoichi);
}

// ---- pylon

void MiniGameJumpFTBehaviourPylon::PostPlacement() { _cameraPosition = AttachPosition() + _cameraPositionOffset; }

// Unlike the removable kinds, the pylon starts its wait even without a manager; Update then just
// clears the flag when it runs out.
void MiniGameJumpFTBehaviourPylon::OnFit(bool isDirectFit) {
    if (MinigameJumpSceneManager::IsAlive()) {
        MinigameJumpSceneManager* manager = MinigameJumpSceneManager::Instance();
        engine::GameObject* stick = manager->pomStickModel();
        Attach(stick);
        // Triggered after Attach, which has made the stick active.
        if (engine::Animator* a = manager->pomStickAnimator()) a->SetTrigger("Play");
        SoundPlayer::PlayAt(Symbol::Sound::SE_MG_Jump_FitPylon,
                            stick != nullptr ? stick->transform().position() : AttachPosition());
    }
    StartWait(isDirectFit);
}
