// The full-screen input blocker raised while views animate. Blocks nest: the
// canvas stays up until every Block has been matched by a Pass.
#pragma once

#include "engine/core/object.h"
#include "foundation/singleton_as_component.h"

class InputBlockCanvas : public SingletonAsComponent<InputBlockCanvas> {
public:
    static constexpr const char* INPUT_BLOCK_CANVAS_PREFAB_PATH = "MenuUI/Prefab/InputBlock/InputBlockCanvas";

    // Start-up hook: instantiates the blocking canvas (inactive), kept across scene loads.
    static void OnGameStart();
    static engine::GameObject* blockingCanvas() { return _gameObject.Get(); }

    void Block();
    // Unbalanced calls never drive the count below 0.
    void Pass();
    void PassForce();
    // The blocking canvas is up.
    bool IsBlock() const;
    int counter() const { return _counter; }

    // The component's own object is not the canvas: it is deactivated at once.
    void OnCreate() override;

private:
    void SetCanvasActive(bool active);
    static inline engine::Ref<engine::GameObject> _gameObject;
    int _counter = 0;
};
