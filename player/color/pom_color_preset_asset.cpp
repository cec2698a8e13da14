/*
 * Stores each form's colour pair as a named field and answers lookups from an array built out of
 * those fields. PostLoad must run after the fields are read or changed, since GetPreset sees only
 * the array.
 */
#include "player/color/pom_color_preset_asset.h"

#include "engine/core/serialization.h"

void PomColorPresetAsset::Preset::Serialize(engine::Archive& ar) {
    ar("_baseColor", _baseColor);
    ar("_shadeColor", _shadeColor);
}

void PomColorPresetAsset::Serialize(engine::Archive& ar) {
    ar("_normal", _normal);
    ar("_macho", _macho);
    ar("_dash", _dash);
    ar("_slow", _slow);
    ar("_bosui", _bosui);
    ar("_gomo", _gomo);
    ar("_bili", _bili);
    ar("_baku", _baku);
    ar("_fuwa", _fuwa);
    ar("_pito", _pito);
    ar("_biyon", _biyon);
    ar("_gyu", _gyu);
    ar("_maki", _maki);
}

void PomColorPresetAsset::PostLoad() {
    // The order must follow PlayerType's numeric values, because GetPreset uses the value as the
    // index: _normal is 0 and _maki is 12.
    _presets = {_normal, _macho, _dash, _slow, _bosui, _gomo, _bili, _baku, _fuwa, _pito, _biyon, _gyu, _maki};
}

PomColorPresetAsset::Preset PomColorPresetAsset::GetPreset(PlayerType playerType) const {
    const int i = static_cast<int>(playerType);
    // With 13 presets, 12 is the last valid index; -1 or 13 returns a white pair.
    if (i < 0 || i >= kPresetNum) return {};
    return _presets[static_cast<std::size_t>(i)];
}
