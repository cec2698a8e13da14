/*
 * Loads the wind effect in a coroutine while the stage polls its loading and failed flags. Start
 * registers with the stage manager if one is alive, then starts Load, which instantiates the
 * effect under this object.
 */
#include "stage/level/stage_cam_effect_setter.h"

#include <memory>

#include "engine/assets/object_template.h"
#include "engine/assets/resources.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "stage/manager/stage_manager.h"

void StageCamEffectSetter::Start() {
    if (StageManager::IsAlive()) StageManager::Instance()->RegisterResourceLoader(this);
    _loading = true;
    world().StartRoutine(this, Load());
}

engine::Routine StageCamEffectSetter::Load() {
    // Owned by the coroutine, so the request outlives the wait.
    std::unique_ptr<engine::ResourceRequest<engine::ObjectTemplate>> request =
        engine::Resources::LoadAsync<engine::ObjectTemplate>(_PrefabPath_BG_park_wind);
    engine::WaitDone loaded(*request);
    co_await loaded;
    if (const engine::ObjectTemplate* t = request->asset()) {
        _effect = engine::Ref<engine::GameObject>(engine::Instantiate(*t, &transform(), false));
    } else {
        // Reported so the stage leaves instead of playing without its background.
        engine::Log::Dev(std::string("StageCamEffectSetter: no wind effect at ") + _PrefabPath_BG_park_wind);
        _failed = true;
    }
    // Lowered last, so whoever sees loading end also sees the final _failed and _effect.
    _loading = false;
}
