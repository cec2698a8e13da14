/*
 * Checks PlayerResourceLoader against a second, hand-written copy of its form table. One test
 * takes each listed form from StartLoad through world ticks to the stage manager's cleanup; the
 * other passes a number outside the forms. The expected strings are repeated here and not taken
 * from the loader's constants, so a path or name changed there fails until it is changed here too.
 */
#include "player/presentation/player_resource_loader.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "stage/resource/stage_resource_manager.h"
#include "tests/player_presentation/presentation_test_world.h"

namespace {

const std::string kModel = "Game/Prefab/PomjModel/Model/PomModel_";
const std::string kDead = "Game/Prefab/PomjModel/Dead/Dead_Heta_";
const std::string kButton = "Game/Prefab/PomjModel/Model/PomButtonModel_";
const std::string kFire = "Game/Prefab/PomjModel/Dead/Dead_Heta_CmnFire";
const std::string kFx = "Effect/FX_Common/FX_Pom_change";
const std::string kChange = "Game/Prefab/PomjModel/Model/PomModel_Normal_ForChangeButton";

struct FormCase {
    PlayerType form;
    const char* model;
    const char* down;
    const char* button;
    const char* bank;
};

const FormCase kForms[] = {
    {PlayerType::Normal, "Normal", "Normal", "Normal", ""},
    {PlayerType::Macho, "Macho", "Macho", "Macho", "POM_Macho"},
    {PlayerType::Dash, "Dash", "Dash", "Normal", ""},
    {PlayerType::Slow, "Slow", "Normal", "Normal", ""},
    {PlayerType::Bousui, "Bousui", "Normal", "Normal", ""},
    {PlayerType::Goumou, "Goumou", "Goumou", "Normal", "POM_Gomo"},
    {PlayerType::Biribiri, "BiriBiri", "BiriBiri", "Normal", ""},
    {PlayerType::Bakuhatsu, "Bakuhatsu", "Bakuhatsu", "Normal", "POM_Bomb"},
    {PlayerType::Fuwa, "Fuwa", "Fuwa", "Normal", "POM_Fluffy"},
    {PlayerType::Pito, "Kutsuke", "Normal", "Normal", "POM_Adhesive"},
    {PlayerType::Biyon, "Normal", "Normal", "Normal", "POM_Spring"},
    {PlayerType::Gyuu, "Gyu", "Normal", "Normal", ""},
    {PlayerType::Maki, "Maki", "Normal", "Normal", ""},
};

// Every form's requests, its bank, and that every template exists and arrives.
TEST(PlayerResourceLoaderTest, RequestsTheFormsTemplatesAndBankAndFinishes) {
    presentation_test::PresentationWorld w;
    for (const FormCase& c : kForms) {
        // Names the failing row by its model; Normal and Biyon both show as Normal.
        SCOPED_TRACE(c.model);
        StageResourceManager res;
        // A new loader for each form, since templates left from an earlier form would spoil the
        // null checks at the end.
        PlayerResourceLoader loader;
        loader.StartLoad(c.form, &res);
        std::vector<std::string> expected{kModel + c.model, kDead + c.down, kFire, kButton + c.button};
        if (c.form != PlayerType::Normal) {
            // The vectors are compared in order, so these two must stay in slots 4 and 5.
            expected.push_back(kFx);
            expected.push_back(kChange);
        }
        EXPECT_EQ(loader.requestPaths(), expected);
        EXPECT_EQ(loader.requestedSoundBank(), c.bank);
        EXPECT_EQ(res.pendingCount(), 1);
        // loading() polls by itself, so this also shows that the requests are not all done before
        // the first tick.
        EXPECT_TRUE(loader.loading());

        // Ten ticks bound the wait, so a load that never ends fails the next check and does not
        // hang the test.
        for (int i = 0; i < 10 && loader.loading(); ++i) w.world.Tick();
        EXPECT_FALSE(loader.loading());
        res.RemoveFinishedLoaders();
        EXPECT_EQ(res.pendingCount(), 0);
        EXPECT_NE(loader.pomPrefab(), nullptr);
        EXPECT_NE(loader.hetariPrefab(), nullptr);
        EXPECT_NE(loader.fireDeadPrefab(), nullptr);
        EXPECT_NE(loader.buttonPrefab(), nullptr);
        const bool change = c.form != PlayerType::Normal;
        EXPECT_EQ(loader.fxPomChangePrefab() != nullptr, change);
        EXPECT_EQ(loader.pomPrefabForButtonChange() != nullptr, change);
    }
}

TEST(PlayerResourceLoaderTest, AFormOutsideTheTableLoadsAsNormal) {
    presentation_test::PresentationWorld w;
    PlayerResourceLoader loader;
    // The null manager also covers a StartLoad that registers nowhere.
    loader.StartLoad(static_cast<PlayerType>(13), nullptr);
    EXPECT_EQ(loader.pomType(), PlayerType::Normal);
    EXPECT_EQ(loader.requestPaths().size(), 4u);
    EXPECT_EQ(loader.requestedSoundBank(), "");
}

}  // namespace
