/*
 * Brings up the game's shared services when the system's component is created: frame settings, a
 * gesture object, shader variants, the save backend and touch input. Missing shader variants or a
 * missing backend are logged and startup carries on. The debug overlay loads in a routine that
 * spreads its wait over frames.
 */
#include "foundation/startup/foundation_system.h"

#include "engine/assets/object_template.h"
#include "engine/assets/resources.h"
#include "engine/core/component_registry.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/platform/flick_gesture.h"
#include "engine/platform/platform.h"
#include "foundation/graphics/graphics_settings.h"
#include "foundation/graphics/shader_variants.h"
#include "foundation/input/touch_input.h"

void FoundationSystem::OnStartGame() {
    if (engine::IPlatform* p = engine::Platform::Current()) p->SetMultiTouchEnabled(false);
}

void FoundationSystem::OnCreate() {
    world().MarkPersistent(&gameObject());
    GraphicsSettings::SetFrameCount();
    world().StartRoutine(this, LoadDebugInfo());

    engine::GameObject* rig = world().CreateGameObject(_GESTURE_RIG_NAME);
    rig->AddComponent<engine::FlickGesture>();

    ShaderVariants* variants = ShaderVariants::Instance();
    // Load comes first because both the check and WarmUp below work on its result.
    variants->Load();
    if (variants->variant() == nullptr) {
        engine::Log::Dev(std::string("FoundationSystem: no shader variants at ") + ShaderVariants::SHADER_VARIANTS_NAME);
    }
    variants->WarmUp();

    engine::Component* backend = engine::ComponentRegistry::Main().Create(_BACKEND_COMPONENT_NAME, gameObject());
    // The cast gives null both when Create returns null and when the component made is not an
    // IBackend, so one check covers both.
    _backend = dynamic_cast<IBackend*>(backend);
    if (_backend == nullptr) {
        engine::Log::Dev(std::string("FoundationSystem: no save backend component \"") + _BACKEND_COMPONENT_NAME +
                         "\" is registered; the game runs without saves");
    }
    _touchInput = gameObject().AddComponent<TouchInput>();
}

// Checks the request once per frame, so OnCreate does not block on the load.
engine::Routine FoundationSystem::LoadDebugInfo() {
    auto request = engine::Resources::LoadAsync<engine::ObjectTemplate>(_DEBUG_INFO_PREFAB_PATH);
    while (!request->isDone()) co_await engine::NextFrame();
    const engine::ObjectTemplate* t = request->asset();
    if (t == nullptr) co_return;  // no overlay; nothing waits for it
    engine::Instantiate(*t, &transform(), false);
}

// Awaiting the load keeps WarmUp from running before it has finished.
engine::Routine FoundationSystem::LoadAsyncShaderVariants() {
    ShaderVariants* variants = ShaderVariants::Instance();
    co_await variants->LoadAsync();
    variants->WarmUp();
}
