/*
 * Applies the current colour preset to a list of renderer materials. Start fetches the preset
 * once, then runs every entry of the variant's replaceColorInfo on each material selected by the
 * slots. The variants differ only in that table, which pairs a shader property id with the base or
 * shade colour. Later changes of the preset don't reach the materials unless Start runs again.
 */
#include "player/color/pom_color_setter_base.h"

#include "engine/core/serialization.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "engine/render/shader.h"
#include "foundation/symbol.h"
#include "player/color/pom_color_preset_provider.h"

void PomColorSetter_Base::MaterialSlot::Serialize(engine::Archive& ar) {
    ar("renderer", renderer);
    ar("index", index);
}

void PomColorSetter_Base::Serialize(engine::Archive& ar) { ar("_materials", _materials); }

void PomColorSetter_Base::SetColorRGB(engine::Material& mat, int shaderParamId, engine::Color color) {
    // The current colour is read first because SetColor writes all four channels; a material at
    // alpha 0.5 stays at 0.5 whatever alpha the preset has.
    const engine::Color own = mat.GetColor(shaderParamId);
    mat.SetColor(shaderParamId, engine::Color{color.r, color.g, color.b, own.a});
}

void PomColorSetter_Base::ReplaceInfo::Replace(engine::Material& mat, const PomColorPresetAsset::Preset& preset) const {
    SetColorRGB(mat, _shaderParamID, _colorType == ColorType::Base ? preset.baseColor() : preset.shadeColor());
}

void PomColorSetter_Base::Start() {
    const PomColorPresetProvider* provider = PomColorPresetProvider::Instance();
    // Without a provider the materials keep their own colours.
    if (provider == nullptr) return;
    const PomColorPresetAsset::Preset preset = provider->colorPreset();
    const std::vector<ReplaceInfo>& infos = replaceColorInfo();
    auto tint = [&](engine::Material& m) {
        for (const ReplaceInfo& info : infos) info.Replace(m, preset);
    };
    for (const MaterialSlot& slot : _materials) {
        engine::Renderer* r = slot.renderer.Get();
        // A slot whose renderer is unset or gone is skipped, and the remaining slots are still
        // tinted.
        if (r == nullptr) continue;
        const std::vector<engine::Material*> mats = r->materials();
        // Any negative index means every material of the renderer. Otherwise the index must be
        // below the material count: with two materials, 0 and 1 are tinted and 2 is ignored.
        if (slot.index < 0) {
            for (engine::Material* m : mats) tint(*m);
        } else if (slot.index < static_cast<int>(mats.size())) {
            tint(*mats[static_cast<std::size_t>(slot.index)]);
        }
    }
}

const std::vector<PomColorSetter_Base::ReplaceInfo>& PomColorSetter_PLSprite::replaceColorInfo() const {
    // The table is static because the function returns a reference, which has to stay valid after
    // the call; it is built on the first call.
    static const std::vector<ReplaceInfo> infos = {{Symbol::ShaderProperty::_Color, ColorType::Base}};
    return infos;
}

const std::vector<PomColorSetter_Base::ReplaceInfo>& PomColorSetter_TovaChan::replaceColorInfo() const {
    // One base entry and two shade entries, so both shade properties receive the same shade
    // colour.
    static const std::vector<ReplaceInfo> infos = {
        {Symbol::ShaderProperty::_BaseColorID, ColorType::Base},
        {Symbol::ShaderProperty::_1stSahdeColorID, ColorType::Shade},
        {Symbol::ShaderProperty::_2ndShadeColorID, ColorType::Shade},
    };
    return infos;
}

const std::vector<PomColorSetter_Base::ReplaceInfo>& PomColorSetter_VertexColCutout::replaceColorInfo() const {
    static const std::vector<ReplaceInfo> infos = {{Symbol::ShaderProperty::_ColorMultiply0, ColorType::Base}};
    return infos;
}
