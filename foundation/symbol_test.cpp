#include "foundation/symbol.h"

#include <gtest/gtest.h>

TEST(SymbolTest, EpisodesLayersAndPresets) {
    EXPECT_EQ(Symbol::Episode::Ids.size(), 13u);
    EXPECT_EQ(Symbol::Episode::Ids.front(), "episode1");
    EXPECT_EQ(Symbol::Episode::Ids.back(), "episodeKIVDemo");
    EXPECT_EQ(Symbol::LayerMask::CamControllField, 8388608);
    EXPECT_EQ(Symbol::LayerMask::DebugConsole, static_cast<std::int32_t>(0x80000000u));
    EXPECT_EQ(Symbol::LayerPreset::FieldForFrontChara, 525312);
    EXPECT_EQ(Symbol::LayerPreset::FieldForShotFT, 1049600);
    EXPECT_EQ(Symbol::LayerPreset::Enemy, 69632);
    EXPECT_EQ(Symbol::LayerMask::Field | Symbol::LayerMask::StepField, 0x80400);
}
