// PomColorSetter_Base: tints listed materials with the current hair colours once,
// when it starts. Each variant names the shader colour properties it writes and
// whether each takes the base or the shade colour; alpha is always kept.
#pragma once

#include <vector>

#include "engine/core/object.h"
#include "engine/math/color.h"
#include "player/color/pom_color_preset_asset.h"

namespace engine {
class Archive;
class Material;
class Renderer;
}  // namespace engine

class PomColorSetter_Base : public engine::Component {
public:
    enum class ColorType : int { Base = 0, Shade = 1 };

    class ReplaceInfo {
    public:
        ReplaceInfo(int shaderParamID, ColorType colorType) : _shaderParamID(shaderParamID), _colorType(colorType) {}
        int shaderParamID() const { return _shaderParamID; }
        ColorType colorType() const { return _colorType; }
        // Writes the preset's colour of this entry's type, keeping the material's alpha.
        void Replace(engine::Material& mat, const PomColorPresetAsset::Preset& preset) const;

    private:
        int _shaderParamID;
        ColorType _colorType;
    };

    // A material to tint: one of a renderer's materials, or all of them (index -1).
    struct MaterialSlot {
        engine::Ref<engine::Renderer> renderer;
        int index = -1;
        void Serialize(engine::Archive& ar);
    };

    // Red, green and blue of `color`; the material's own alpha stays.
    static void SetColorRGB(engine::Material& mat, int shaderParamId, engine::Color color);

    // Shared by every instance of a variant.
    virtual const std::vector<ReplaceInfo>& replaceColorInfo() const = 0;

    void Start() override;
    void Serialize(engine::Archive& ar);
    void SetMaterials(std::vector<MaterialSlot> materials) { _materials = std::move(materials); }

private:
    std::vector<MaterialSlot> _materials;
};

// "_Color" base.
class PomColorSetter_PLSprite : public PomColorSetter_Base {
public:
    const std::vector<ReplaceInfo>& replaceColorInfo() const override;
};

// "_BaseColor" base, "_1st_ShadeColor" and "_2nd_ShadeColor" shade.
class PomColorSetter_TovaChan : public PomColorSetter_Base {
public:
    const std::vector<ReplaceInfo>& replaceColorInfo() const override;
};

// "_ColorMultiply0" base.
class PomColorSetter_VertexColCutout : public PomColorSetter_Base {
public:
    const std::vector<ReplaceInfo>& replaceColorInfo() const override;
};
