/*
 * Sets the HUD up for a stage type, reveals the start text on request and fades everything out at
 * the end. Initialize switches the panels and the animator together, so that both match the same
 * type.
 */
#include "stage/hud/stage_ui_manager.h"

#include "engine/core/log.h"
#include "engine/core/serialization.h"
#include "engine/core/world.h"
#include "engine/tween/tween_manager.h"

void StageUIManager::Serialize(engine::Archive& ar) {
    ar("_commonUI", _commonUI);
    ar("_fitStreetUI", _fitStreetUI);
    ar("_normalStageUI", _normalStageUI);
    ar("_bossStageUI", _bossStageUI);
    ar("_canvas", _canvas);
    ar("_canvasGroup", _canvasGroup);
    ar("_fadeOutDuration", _fadeOutDuration);
    ar("_animator", _animator);
    ar("_startText", _startText);
}

void StageUIManager::Start() {
    // Stays hidden until ShowStartText, which has to come after Start or it would be undone here.
    if (engine::GameObject* text = _startText.Get()) text->SetActive(false);
}

const char* StageUIManager::StageTypeStateName(StageType type) {
    switch (type) {
        case StageType::FitStreet: return "StageType_Fit";
        case StageType::Boss: return "StageType_Boss";
        case StageType::Normal: break;
    }
    // Outside the switch, so it also catches values that are not in the enum.
    return "StageType_Regular";
}

void StageUIManager::Initialize(StageType type) {
    // One stage-type panel is shown; the others would draw over the common HUD.
    const bool fit = type == StageType::FitStreet, boss = type == StageType::Boss;
    // Tested as neither fit nor boss, not as Normal, so a value such as 7 still shows a panel.
    if (NormalStageUIView* normal = _normalStageUI.Get()) normal->gameObject().SetActive(!fit && !boss);
    if (engine::GameObject* panel = _fitStreetUI.Get()) panel->SetActive(fit);
    if (engine::GameObject* panel = _bossStageUI.Get()) panel->SetActive(boss);
    engine::Animator* animator = _animator.Get();
    // The panels are already switched here, so they are right even without an animator.
    if (animator == nullptr) {
        engine::Log::Dev("StageUIManager: no HUD animator");
        return;
    }
    animator->Play(StageTypeStateName(type));
}

void StageUIManager::ShowStartText() {
    if (engine::GameObject* text = _startText.Get()) text->SetActive(true);
}

engine::TweenHandle StageUIManager::Disappear() {
    engine::ui::CanvasGroup* group = _canvasGroup.Get();
    // Without a group there is nothing to fade, and the caller gets an empty handle.
    if (group == nullptr) return {};
    engine::Ref<engine::ui::CanvasGroup> ref(group);
    // The getter supplies the current alpha, so a partly faded HUD goes on from there.
    engine::TweenHandle h = engine::TweenManager::Of(world()).To(
        [ref] { const auto* g = ref.Get(); return g != nullptr ? g->alpha() : 0.0f; },
        [ref](float a) { if (auto* g = ref.Get()) g->SetAlpha(a); }, 0.0f, _fadeOutDuration);
    h.SetTarget(group);
    return h;
}
