// The prompts that ask the player to put the toy piece down and to turn it. They
// follow points of the play field through the game's camera, and the turn
// prompt shows whether a toy piece ("TouchToy") or a finger ("TouchFinger") is seen.
#pragma once

#include "engine/anim/animator.h"
#include "engine/camera/camera.h"
#include "engine/core/object.h"
#include "engine/core/serialization.h"
#include "engine/ui/canvas.h"
#include "minigames/toy/mini_game_toy_button_recognizer.h"

class MiniGameToyButtonUI : public engine::Component {
public:
    static constexpr const char* TRIGGER_TOY = "TouchToy";
    static constexpr const char* TRIGGER_FINGER = "TouchFinger";

    void Update() override;
    void Serialize(engine::Archive& ar) {
        ar("_canvas", _canvas);
        ar("_buttonPut", _buttonPut);
        ar("_buttonRound", _buttonRound);
        ar("_buttonRoundAnm", _buttonRoundAnm);
        ar("_buttonRoundTouch", _buttonRoundTouch);
        ar("_buttonRoundGuide", _buttonRoundGuide);
    }

    void Setup(MiniGameToyButtonRecognizer* toyButtonRecognizer, engine::Camera* mainCamera,
               engine::GameObject* buttonPutFollow, engine::GameObject* buttonRoundFollow);
    void SetActivePut();
    void SetInactivePut();
    void SetActiveRound();
    void SetInactiveRound();

    engine::Ref<engine::ui::Canvas> _canvas;
    engine::Ref<engine::GameObject> _buttonPut;
    engine::Ref<engine::GameObject> _buttonRound;
    engine::Ref<engine::Animator> _buttonRoundAnm;
    engine::Ref<engine::GameObject> _buttonRoundTouch;
    engine::Ref<engine::GameObject> _buttonRoundGuide;

    engine::Ref<engine::GameObject> _buttonPutFollow;
    engine::Ref<engine::GameObject> _buttonRoundFollow;
    engine::Ref<engine::Camera> _mainCamera;
    engine::Ref<MiniGameToyButtonRecognizer> _toyButtonRecognizer;

private:
    void Follow(engine::GameObject* prompt, engine::GameObject* anchor);
    bool _started = false;
};
