/*
 * Shows and places the put and turn prompts on a canvas. The owner hands over the recognizer,
 * camera and anchors through Setup and then switches prompts with the SetActive and SetInactive
 * calls. Update moves both prompts to their anchors, and while the turn prompt is active and touch
 * is enabled it also drives the prompt's animator and touch marker from the recognizer.
 */
#include "minigames/toy/mini_game_toy_button_ui.h"

#include "engine/ui/rect_transform.h"
#include "foundation/startup/ui_camera.h"
#include "minigames/frame/mini_game_utility.h"

namespace {

// A reference that yields no object is skipped, so a scene may leave a prompt unset.
void SetActive(const engine::Ref<engine::GameObject>& obj, bool active) {
    if (engine::GameObject* o = obj.Get()) o->SetActive(active);
}

}  // namespace

// Update may run before this call: Follow and the recognizer check return early while these
// references are empty.
void MiniGameToyButtonUI::Setup(MiniGameToyButtonRecognizer* toyButtonRecognizer, engine::Camera* mainCamera,
                                engine::GameObject* buttonPutFollow, engine::GameObject* buttonRoundFollow) {
    _toyButtonRecognizer = engine::Ref<MiniGameToyButtonRecognizer>(toyButtonRecognizer);
    _mainCamera = engine::Ref<engine::Camera>(mainCamera);
    _buttonPutFollow = engine::Ref<engine::GameObject>(buttonPutFollow);
    _buttonRoundFollow = engine::Ref<engine::GameObject>(buttonRoundFollow);
}

void MiniGameToyButtonUI::SetActivePut() { SetActive(_buttonPut, true); }
void MiniGameToyButtonUI::SetInactivePut() { SetActive(_buttonPut, false); }

// The turn prompt replaces the put prompt. SetInactiveRound does not bring the put prompt back;
// that takes SetActivePut.
void MiniGameToyButtonUI::SetActiveRound() {
    SetActive(_buttonPut, false);
    SetActive(_buttonRound, true);
    SetActive(_buttonRoundGuide, true);
}

void MiniGameToyButtonUI::SetInactiveRound() {
    SetActive(_buttonRound, false);
    SetActive(_buttonRoundGuide, false);
}

// Converts the anchor's world position to a screen point with the game camera, then to a point
// local to the canvas with the UI camera. When a step cannot be done, the prompt keeps its last
// position.
void MiniGameToyButtonUI::Follow(engine::GameObject* prompt, engine::GameObject* anchor) {
    engine::Camera* camera = _mainCamera.Get();
    engine::ui::Canvas* canvas = _canvas.Get();
    if (prompt == nullptr || anchor == nullptr || camera == nullptr || canvas == nullptr) return;
    if (!camera->gameObject().activeInHierarchy()) return;
    const engine::ui::RectTransform* rect = canvas->rectTransform();
    if (rect == nullptr) return;
    const engine::Vector3 screen = camera->WorldToScreenPoint(anchor->transform().position());
    engine::Vector2 local;
    if (engine::ui::RectTransformUtility::ScreenPointToLocalPointInRectangle(*rect, {screen.x, screen.y},
                                                                             UICamera::uiCamera(), local)) {
        prompt->transform().SetLocalPosition({local.x, local.y, 0.0f});
    }
}

void MiniGameToyButtonUI::Update() {
    // The opening look is set on the first Update, not in Setup, so it overrides any SetActive or
    // SetInactive call made before that.
    if (!_started) {
        _started = true;
        SetActive(_buttonPut, true);
        SetActive(_buttonRound, false);
        SetActive(_buttonRoundGuide, false);
    }
    Follow(_buttonPut.Get(), _buttonPutFollow.Get());
    Follow(_buttonRound.Get(), _buttonRoundFollow.Get());

    engine::GameObject* round = _buttonRound.Get();
    const MiniGameToyButtonRecognizer* recognizer = _toyButtonRecognizer.Get();
    if (round == nullptr || !round->activeSelf() || !MiniGameUtility::enableTouchInGame() || recognizer == nullptr) {
        return;
    }
    // The trigger is set on each Update that gets here, not only when the kind of touch changes.
    if (engine::Animator* anm = _buttonRoundAnm.Get()) {
        anm->SetTrigger(recognizer->isToyButton() ? TRIGGER_TOY : TRIGGER_FINGER);
    }
    engine::GameObject* touch = _buttonRoundTouch.Get();
    engine::ui::Canvas* canvas = _canvas.Get();
    const engine::ui::RectTransform* rect = canvas != nullptr ? canvas->rectTransform() : nullptr;
    if (touch == nullptr || rect == nullptr) return;
    engine::Vector3 world;
    // The marker is placed in world space on the canvas plane, so its parent's offset does not
    // matter. If the conversion fails, it stays where it was.
    if (engine::ui::RectTransformUtility::ScreenPointToWorldPointInRectangle(*rect, recognizer->touchPosition(),
                                                                             UICamera::uiCamera(), world)) {
        touch->transform().SetPosition(world);
    }
}
