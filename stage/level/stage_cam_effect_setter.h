// Loads the background wind effect before play and attaches it to its own object;
// one of the stage's resource loaders.
#pragma once

#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "engine/core/serialization.h"
#include "stage/resource/i_stage_resource_loader.h"

// A loader whose state is read through two flags: loading() is true from Start until Load ends,
// and failed() is settled by then.
class StageCamEffectSetter : public engine::Component, public IStageResourceLoader {
public:
    static constexpr const char* _PrefabPath_BG_am_wind = "Effect/FX_BG_wind/FX_BG_am_wind";
    static constexpr const char* _PrefabPath_BG_boss_wind = "Effect/FX_BG_wind/FX_BG_boss_wind";
    static constexpr const char* _PrefabPath_BG_park_wind = "Effect/FX_BG_wind/FX_BG_park_wind";
    static constexpr const char* _PrefabPath_BG_sea_wind = "Effect/FX_BG_wind/FX_BG_sea_wind";

    void Start() override;
    // Nothing is read from the archive; the effect path is a constant.
    void Serialize(engine::Archive&) {}

    // Also false before Start, so false alone does not mean that the effect exists.
    bool loading() const override { return _loading; }
    bool failed() const override { return _failed; }
    // Null until the load succeeds.
    engine::GameObject* effect() const { return _effect.Get(); }

private:
    engine::Routine Load();

    bool _loading = false;
    bool _failed = false;
    engine::Ref<engine::GameObject> _effect;
};
