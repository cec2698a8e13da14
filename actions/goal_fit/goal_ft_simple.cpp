/*
 * Prepares ahead of time what the fit needs and uses it in OnFit. Start settles the form, creates
 * the loader and reserves child room, and Update polls the loader until both copies exist. OnFit
 * does not wait for that: a copy that is still null is logged and skipped while the other steps
 * run. The serialized references are checked where they are used, so an unset one costs only its
 * own step or falls back to the figure's transform.
 */
#include "actions/goal_fit/goal_ft_simple.h"

#include "actions/fit/fit_effect_manager.h"
#include "actions/goal_fit/goal_ft_locator.h"
#include "actions/goal_fit/pom_goal_fit_form.h"
#include "engine/anim/animator.h"
#include "engine/core/log.h"
#include "engine/core/serialization.h"
#include "engine/fx/particle_system.h"
#include "stage/manager/stage_manager.h"

GoalFTSimple::GoalFTSimple() = default;
GoalFTSimple::~GoalFTSimple() = default;

void GoalFTSimple::Serialize(engine::Archive& ar) {
    ar("_goalFTType", _goalFTType);
    ar("_attachEffect", _attachEffect);
    ar("_fitEffectAttachTrg", _fitEffectAttachTrg);
    ar("_fitScoreAttachTrg", _fitScoreAttachTrg);
    ar("_camLookAtOnFit", _camLookAtOnFit);
    ar("_autoJumpTrgLeft", _autoJumpTrgLeft);
    ar("_autoJumpTrgRight", _autoJumpTrgRight);
    ar("_ftLocator", _ftLocator);
    ar("_ftLocatorZureRight", _ftLocatorZureRight);
    ar("_ftLocatorZureLeft", _ftLocatorZureLeft);
    ar("_goalFTAnimators", _goalFTAnimators);
}

// Without a live stage manager the figure is not announced at all; Start does not try again.
void GoalFTSimple::OnCreate() {
    if (StageManager::IsAlive()) StageManager::Instance()->SetGoalFT(this);
}

void GoalFTSimple::Start() {
    StageManager* stage = StageManager::IsAlive() ? StageManager::Instance() : nullptr;
    // A form given through SetForm before Start wins over the stage's. With neither, _form keeps
    // its default, Normal.
    if (!_formSet && stage != nullptr) _form = stage->pomType();
    // The form is passed by value here, so a SetForm after this point no longer changes which wig
    // is loaded.
    _ftResLoader = std::make_unique<GoalFTPrefabLoader>(_form, _goalFTType, stage != nullptr ? stage->resManager() : nullptr);
    // The fit puts the effect, the score popup and the wig under these: room for them now.
    engine::GameObject* at = _fitEffectAttachTrg.Get();
    (at != nullptr ? at->transform() : transform()).ReserveChildren(1);
    if (engine::GameObject* anchor = _fitScoreAttachTrg.Get()) anchor->transform().ReserveChildren(1);
    // The result of the fit is not known yet, so all three locators get room, not just the one
    // that LocatorOf will pick.
    for (const engine::Ref<GoalFTLocator>* locator : {&_ftLocator, &_ftLocatorZureRight, &_ftLocatorZureLeft}) {
        if (const GoalFTLocator* l = locator->Get()) l->ReserveAttachRoom();
    }
}

void GoalFTSimple::Update() {
    if (_ftResLoader && _ftResLoader->loading()) _ftResLoader->Poll();
}

void GoalFTSimple::OnDestroy() {
    // Clears the stage's goal only while it is still this figure; if another has registered since,
    // that one must stay.
    if (StageManager::IsAlive() && StageManager::Instance()->goalFT() == this) StageManager::Instance()->SetGoalFT(nullptr);
}

void GoalFTSimple::OnFit(PlayerType form, GoalFITResult result, int combo, int happy) {
    // Closed before anything else, and nothing in this class opens it again, so isHitEnable()
    // reports false from the first fit on.
    _hitEnable = false;
    for (const auto& a : _goalFTAnimators) {
        if (engine::Animator* anim = a.Get()) anim->SetTrigger("Fit");
    }
    if (engine::ParticleSystem* fx = _attachEffect.Get()) fx->Play();

    StageManager* stage = StageManager::IsAlive() ? StageManager::Instance() : nullptr;
    GameEventDispatcher* hub = stage != nullptr ? stage->gameEvent() : nullptr;
    // Hands over the marker's position as it is at this moment; without a marker or a dispatcher
    // the camera event is not sent.
    if (engine::GameObject* lookAt = _camLookAtOnFit.Get(); lookAt != nullptr && hub != nullptr) {
        hub->OnNextCamMoveToPostGoalFit(lookAt->transform().position());
    }
    if (FitEffectManager* popups = FitEffectManager::OfStage(stage)) {
        engine::GameObject* anchor = _fitScoreAttachTrg.Get();
        popups->ShowGoalFitText(anchor != nullptr ? &anchor->transform() : nullptr, engine::Vector3(), happy, combo);
    }

    // Null before Start, while loading is under way, or when the effect's template was missing.
    if (engine::GameObject* effect = _ftResLoader ? _ftResLoader->fitEffectObj() : nullptr) {
        effect->SetActive(true);
        engine::GameObject* at = _fitEffectAttachTrg.Get();
        // Without an attach marker the effect hangs on the figure itself, the same transform that
        // Start reserved room on.
        effect->transform().SetParent(at != nullptr ? &at->transform() : &transform(), false);
        effect->transform().SetLocalPosition(engine::Vector3());
        if (auto* anim = effect->GetComponentInChildren<engine::Animator>(true)) {
            // Only an exact fit plays "ON_just"; the off-centre results ZureRight and ZureLeft
            // both play "ON_fit".
            anim->SetTrigger(result == GoalFITResult::Just ? "ON_just" : "ON_fit");
        }
    } else {
        engine::Log::Dev("GoalFTSimple '" + name() + "': no fit effect to show");
    }

    if (engine::GameObject* wig = _ftResLoader ? _ftResLoader->wigObj() : nullptr) {
        wig->SetActive(true);
        // The result chooses the locator and the form then chooses the point on it. The wig model
        // itself was fixed at Start from _form, so a different form passed here moves the attach
        // point but does not change the model.
        if (const GoalFTLocator* locator = LocatorOf(result)) {
            locator->Locate(wig->transform(), form);
        } else {
            engine::Log::Dev("GoalFTSimple '" + name() + "': no locator for the fit; the wig stays where it is");
        }
        // Comes after the wig has been activated and placed, so the pose starts on the head.
        if (PomGoalFitForm* pose = wig->GetComponentInChildren<PomGoalFitForm>(true)) pose->OnFit();
    } else {
        engine::Log::Dev("GoalFTSimple '" + name() + "': no wig to show");
    }
}

// Leaves _hitEnable alone and touches neither the wig nor the effect, so a failed hit does not use
// up the fit.
void GoalFTSimple::OnHitFailure() {
    for (const auto& a : _goalFTAnimators) {
        if (engine::Animator* anim = a.Get()) anim->SetTrigger("Damage");
    }
}

float GoalFTSimple::goalPosX() const { return transform().position().x; }

// An unset marker yields the figure's own position, so the auto-jump getters always have a point
// to return.
engine::Vector3 GoalFTSimple::MarkerPos(const engine::Ref<engine::GameObject>& marker) const {
    engine::GameObject* o = marker.Get();
    return o != nullptr ? o->transform().position() : transform().position();
}

engine::Vector3 GoalFTSimple::autoJumpTrgLeft() const { return MarkerPos(_autoJumpTrgLeft); }
engine::Vector3 GoalFTSimple::autoJumpTrgRight() const { return MarkerPos(_autoJumpTrgRight); }

// Just and any other value use the centre locator. An unset side locator gives null rather than
// the centre one, and OnFit then leaves the wig unplaced.
const GoalFTLocator* GoalFTSimple::LocatorOf(GoalFITResult result) const {
    switch (result) {
        case GoalFITResult::ZureRight: return _ftLocatorZureRight.Get();
        case GoalFITResult::ZureLeft: return _ftLocatorZureLeft.Get();
        default: return _ftLocator.Get();
    }
}
