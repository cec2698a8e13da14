// PomColorPresetProvider: the one provider of the current hair colours in a scene.
// The colour setters read it when they start; a scene with setters needs one.
#pragma once

#include <string>

#include "engine/core/object.h"
#include "player/color/pom_color_preset_asset.h"

namespace engine {
class Archive;
}

class PomColorPresetProvider : public engine::Component {
public:
    // The enabled provider registered last, else the first one found in the
    // current world; null when the scene has none.
    static PomColorPresetProvider* Instance();

    virtual PomColorPresetAsset::Preset colorPreset() const = 0;

    void OnEnable() override;
    void OnDisable() override;

private:
    static inline engine::Ref<PomColorPresetProvider> _Instance;
};

// The stage's provider: the preset of the stage's form (Normal outside a stage).
class PomColorPresetProvider_ForStage : public PomColorPresetProvider {
public:
    PomColorPresetAsset::Preset colorPreset() const override;
    void Serialize(engine::Archive& ar);

    const PomColorPresetAsset* presetAsset() const;

private:
    std::string _presetAsset = "Game/Param/PomColorPresetAsset";
    mutable const PomColorPresetAsset* _asset = nullptr;
};
