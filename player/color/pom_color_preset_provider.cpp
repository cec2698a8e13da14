/*
 * Finds the active colour provider and, for a stage, turns the stage's current form into a colour
 * pair. Enabling a provider stores it in a shared reference that Instance reads first; the stage
 * provider loads its preset asset on first use and keeps the pointer.
 */
#include "player/color/pom_color_preset_provider.h"

#include "engine/assets/resources.h"
#include "engine/core/serialization.h"
#include "engine/core/world.h"
#include "stage/manager/stage_manager.h"

PomColorPresetProvider* PomColorPresetProvider::Instance() {
    if (PomColorPresetProvider* p = _Instance.Get()) return p;
    engine::World* world = engine::World::Current();
    return world != nullptr ? world->FindObjectOfType<PomColorPresetProvider>() : nullptr;
}

void PomColorPresetProvider::OnEnable() { _Instance = engine::Ref<PomColorPresetProvider>(this); }

void PomColorPresetProvider::OnDisable() {
    // If a second provider was enabled after this one, the reference already points to that one
    // and must survive this disable.
    if (_Instance.Get() == this) _Instance.Reset();
}

void PomColorPresetProvider_ForStage::Serialize(engine::Archive& ar) {
    ar("_presetAsset", _presetAsset);
    // Reading may change the path, so the asset cached for the old path is dropped and loaded
    // again on the next use.
    if (ar.isReading()) _asset = nullptr;
}

const PomColorPresetAsset* PomColorPresetProvider_ForStage::presetAsset() const {
    // A null result is not remembered as a failure: the next call tries the load again.
    if (_asset == nullptr) _asset = engine::Resources::Load<PomColorPresetAsset>(_presetAsset);
    return _asset;
}

PomColorPresetAsset::Preset PomColorPresetProvider_ForStage::colorPreset() const {
    const PomColorPresetAsset* asset = presetAsset();
    if (asset == nullptr) return {};
    const PlayerType form = StageManager::IsAlive() ? StageManager::Instance()->pomType() : PlayerType::Normal;
    return asset->GetPreset(form);
}
