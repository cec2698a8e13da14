// The app-wide root object: survives every scene load and carries the save
// backend and the touch poller that every scene reaches for.
#pragma once

#include "data/backend/local_save_system.h"
#include "engine/core/routine.h"
#include "foundation/singleton_as_component.h"

class TouchInput;

class FoundationSystem : public SingletonAsComponent<FoundationSystem> {
public:
    static constexpr const char* _DEBUG_INFO_PREFAB_PATH = "Utility/DebugInfo/DebugInfo";
    static constexpr const char* _GESTURE_RIG_NAME = "GestureRig";

    // Start-up hook: multi-touch off.
    static void OnStartGame();

    LocalSaveSystem* backend() const { return _backend; }
    TouchInput* touchInput() const { return _touchInput; }

    // Loads the shader variants across frames, then warms them up. Nothing starts it.
    engine::Routine LoadAsyncShaderVariants();

    void OnCreate() override;

private:
    engine::Routine LoadDebugInfo();

    LocalSaveSystem* _backend = nullptr;
    TouchInput* _touchInput = nullptr;
};
