// PomColorPresetAsset: the hair colours of the thirteen forms, a base and a shade
// colour each. After loading, `_presets` holds them indexed by form.
#pragma once

#include <array>

#include "engine/math/color.h"
#include "common/player_type.h"

namespace engine {
class Archive;
}

class PomColorPresetAsset {
public:
    static constexpr int kPresetNum = 13;

    class Preset {
    public:
        Preset() = default;
        Preset(engine::Color base, engine::Color shade) : _baseColor(base), _shadeColor(shade) {}
        engine::Color baseColor() const { return _baseColor; }
        engine::Color shadeColor() const { return _shadeColor; }
        void Serialize(engine::Archive& ar);

    private:
        engine::Color _baseColor = engine::Color::white();
        engine::Color _shadeColor = engine::Color::white();
    };

    // A copy of the form's preset; a value outside the thirteen forms gives the default preset.
    Preset GetPreset(PlayerType playerType) const;

    void Serialize(engine::Archive& ar);
    void PostLoad();

    Preset _normal, _macho, _dash, _slow, _bosui, _gomo, _bili, _baku, _fuwa, _pito, _biyon, _gyu, _maki;

private:
    std::array<Preset, kPresetNum> _presets;
};
