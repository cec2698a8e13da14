/*
 * Checks the constant tables against literal numbers and the shader ids against the engine's own
 * lookup. The literals are deliberately independent of the layer positions, so moving a layer by
 * accident shows up here.
 */
#include "foundation/symbol.h"

#include <gtest/gtest.h>

TEST(SymbolTest, EpisodesLayersAndPresets) {
    EXPECT_EQ(Symbol::Episode::Ids.size(), 13u);
    EXPECT_EQ(Symbol::Episode::Ids.front(), "episode1");
    EXPECT_EQ(Symbol::Episode::Ids.back(), "episodeKIVDemo");
    // Position 23: 1 shifted left by 23 is 8388608.
    EXPECT_EQ(Symbol::LayerMask::CamControllField, 8388608);
    EXPECT_EQ(Symbol::LayerMask::DebugConsole, static_cast<std::int32_t>(0x80000000u));
    EXPECT_EQ(Symbol::LayerPreset::FieldForFrontChara, 525312);
    EXPECT_EQ(Symbol::LayerPreset::FieldForShotFT, 1049600);
    EXPECT_EQ(Symbol::LayerPreset::Enemy, 69632);
    // The same value as 525312 above, in hexadecimal: 0x400 for bit 10 plus 0x80000 for bit 19.
    EXPECT_EQ(Symbol::LayerMask::Field | Symbol::LayerMask::StepField, 0x80400);
}

TEST(SymbolTest, ShaderPropertiesAreTheEngineIdsOfTheirNames) {
    const std::pair<int, const char*> table[] = {
        {Symbol::ShaderProperty::_BaseColorID, "_BaseColor"},
        {Symbol::ShaderProperty::_1stSahdeColorID, "_1st_ShadeColor"},
        {Symbol::ShaderProperty::_2ndShadeColorID, "_2nd_ShadeColor"},
        {Symbol::ShaderProperty::_ColorMultiply0, "_ColorMultiply0"},
        {Symbol::ShaderProperty::_Color, "_Color"},
        {Symbol::ShaderProperty::_WLPTMatrix, "_WLPTMatrix"},
        {Symbol::ShaderProperty::_HoleMaskTex, "_HoleMaskTex"},
        {Symbol::ShaderProperty::_EmissionColor, "_EmissionColor"},
        {Symbol::ShaderProperty::_DitherAlpha, "_DitherAlpha"},
        {Symbol::ShaderProperty::_SoftEdgeMax, "_SoftEdgeMax"},
        {Symbol::ShaderProperty::_EdgeThresholdMin, "_EdgeThresholdMin"},
        {Symbol::ShaderProperty::_EdgeThreshold, "_EdgeThreshold"},
        {Symbol::ShaderProperty::_EdgeSharpness, "_EdgeSharpness"},
    };
    for (const auto& [id, name] : table) {
        // Checked in both directions: the name must give the stored id, and the id must give back
        // the name. The second check would fail if two names shared one id.
        EXPECT_EQ(id, engine::Shader::PropertyToID(name)) << name;
        EXPECT_EQ(engine::Shader::PropertyName(id), name);
    }
}
