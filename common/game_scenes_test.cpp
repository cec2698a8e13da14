/*
 * Checks that scene numbers, names and the portrait flag agree, first on a hand-picked table and
 * then by a name round trip over the values below kGameScenesCount.
 */
#include "common/game_scenes.h"

#include <gtest/gtest.h>

TEST(GameScenesTest, NamesValuesAndPortraitTable) {
    // The numbers are literals, so an enumerator inserted in the middle that shifts one of these
    // fails here. MiniGameJump is the listed mini-game that is not portrait.
    struct Case {
        GameScenes scene;
        int value;
        const char* name;
        bool portrait;
    } cases[] = {
        {GameScenes::StageUI, 0, "StageUI", false},
        {GameScenes::BootScene, 45, "BootScene", false},
        {GameScenes::LOGO, 123, "LOGO", false},
        {GameScenes::KIV_TopUIManager, 124, "KIV_TopUIManager", false},
        {GameScenes::FitStreetMap01_00UP, 138, "FitStreetMap01_00UP", false},
        {GameScenes::MiniGameAhoge, 1, "MiniGameAhoge", true},
        {GameScenes::MiniGameKematome, 6, "MiniGameKematome", true},
        {GameScenes::MiniGameRocket, 8, "MiniGameRocket", true},
        {GameScenes::MiniGameJump, 3, "MiniGameJump", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(static_cast<int>(c.scene), c.value);
        EXPECT_EQ(ToSceneName(c.scene), c.name);
        EXPECT_EQ(ParseGameScenes(c.name), c.scene);
        EXPECT_EQ(PortraitGameScenes::IsPortrait(c.scene), c.portrait) << c.name;
    }
    EXPECT_FALSE(ParseGameScenes("logo").has_value());  // exact case
    EXPECT_FALSE(ParseGameScenes("").has_value());
    for (int i = 0; i < kGameScenesCount; ++i) {
        auto s = static_cast<GameScenes>(i);
        // Two scenes sharing a name would fail here, since parsing can return only one of them.
        EXPECT_EQ(ParseGameScenes(ToSceneName(s)), s);
    }
}
