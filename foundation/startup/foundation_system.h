// The app-wide root object: survives every scene load and carries the save
// backend and the touch poller that every scene reaches for.
#pragma once

#include "common/i_backend.h"
#include "engine/core/routine.h"
#include "foundation/singleton_as_component.h"

class TouchInput;

class FoundationSystem : public SingletonAsComponent<FoundationSystem> {
public:
    static constexpr const char* _DEBUG_INFO_PREFAB_PATH = "Utility/DebugInfo/DebugInfo";
    static constexpr const char* _GESTURE_RIG_NAME = "GestureRig";
    // The save backend's component, added by its registered name.
    static constexpr const char* _BACKEND_COMPONENT_NAME = "LocalSaveSystem";

    // Start-up hook: multi-touch off.
    static void OnStartGame();

    // Null when no backend component is registered.
    IBackend* backend() const { return _backend; }
    TouchInput* touchInput() const { return _touchInput; }

    // Loads the shader variants across frames, then warms them up. Nothing starts it.
    engine::Routine LoadAsyncShaderVariants();

    void OnCreate() override;

private:
    engine::Routine LoadDebugInfo();

    IBackend* _backend = nullptr;
    TouchInput* _touchInput = nullptr;
};
