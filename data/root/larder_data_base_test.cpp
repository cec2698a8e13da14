/*
 * Boots whole data roots against a temporary save folder and checks the report, the files and the
 * models left behind. Boot records what onInitialized publishes while HandleInitial runs, and
 * ExpectEveryModel checks what must hold after any boot, failed or not. Tests of later runs first
 * boot a throwaway root to create the files, alter the folder, then boot a second root on it.
 */
#include "data/root/larder_data_base.h"

#include "data/store/store_test_fixture.h"
#include "engine/assets/resources.h"
#include "engine/core/log.h"
#include "tests/support/game_assets.h"

namespace {

const std::string kItemFile = "trn_sync_user_item.json";
const std::string kStatusFile = "trn_sync_user_status.json";

class LarderDataBaseTest : public StoreTest {
protected:
    // Needed before any root boots, because the master sources load their assets as they are
    // constructed.
    static void SetUpTestSuite() { engine::Resources::SetAssetRoot(test_support::GameAssetRoot()); }

    static void ExpectEveryModel(const IDataBase& db) {
        EXPECT_NE(db.itemModel(), nullptr);
        EXPECT_NE(db.statusModel(), nullptr);
        EXPECT_NE(db.lotteryModel(), nullptr);
        EXPECT_NE(db.omiyageModel(), nullptr);
        EXPECT_NE(db.fitAlbumModel(), nullptr);
        EXPECT_NE(db.missionModel(), nullptr);
        EXPECT_NE(db.enemyModel(), nullptr);
        // ASSERT here and for the settings model because both are dereferenced below. It leaves
        // only this helper; the calling test goes on.
        ASSERT_NE(db.areaModel(), nullptr);
        EXPECT_NE(db.miniGame1Model(), nullptr);
        ASSERT_NE(db.settingsModel(), nullptr);
        EXPECT_TRUE(db.settingsModel()->initialized());
        EXPECT_FALSE(db.areaModel()->ActiveEpisodeModels().empty());
    }

    // Runs one root to its report and returns the reports it made.
    std::vector<DBResult> Boot(LarderDataBase& root) {
        // The recorder has to exist before HandleInitial, since the report is published inside
        // that call.
        Recorded<DBResult> reports(root.onInitialized());
        root.HandleInitial();
        return reports.values;
    }
};

TEST_F(LarderDataBaseTest, FirstRunWritesFilesThenReportsThenBuildsLateModels) {
    LarderDataBase root("user-1");
    // A snapshot taken inside the report callback. Once HandleInitial has returned everything is
    // built, so the order could no longer be seen.
    struct AtReport {
        bool itemFile, statusFile, settingsBuilt, episodesBuilt, initialized;
    };
    std::vector<AtReport> seen;
    auto sub = root.onInitialized().Subscribe([&](const DBResult&) {
        seen.push_back({Exists(kItemFile), Exists(kStatusFile), root.settingsModel() != nullptr,
                        !root.areaModel()->ActiveEpisodeModels().empty(), root.initialized()});
    });
    const auto reports = Boot(root);
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_TRUE(reports[0].isSuccess());
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_TRUE(seen[0].itemFile);
    EXPECT_TRUE(seen[0].statusFile);
    // The settings and episode models are still absent at the report, while the first-run files
    // are already on disk.
    EXPECT_FALSE(seen[0].settingsBuilt);
    EXPECT_FALSE(seen[0].episodesBuilt);
    EXPECT_TRUE(seen[0].initialized);
    EXPECT_TRUE(root.initialized());
    ExpectEveryModel(root);
    EXPECT_EQ(IDataBase::From(&root), &root);
}

TEST_F(LarderDataBaseTest, StatusFilePresentMakesNoFirstRunWrites) {
    {
        // The inner block destroys the first root before the folder is altered and the second root
        // opens it.
        LarderDataBase first("user-1");
        ASSERT_EQ(Boot(first).size(), 1u);
    }
    const std::string status = ReadBytes(kStatusFile);
    // Removes the item file alone, to show that the status file by itself decides against a first
    // run. The boot still succeeds without it.
    std::filesystem::remove(PathOf(kItemFile));

    LarderDataBase second("user-1");
    const auto reports = Boot(second);
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_TRUE(reports[0].isSuccess());
    EXPECT_FALSE(Exists(kItemFile));  // the first-run step did not run again
    EXPECT_EQ(ReadBytes(kStatusFile), status);
    ExpectEveryModel(second);
}

// A garbled core file: one Failure, not initialised, every model still built
// (from defaults), and the garbled bytes left in place.
TEST_F(LarderDataBaseTest, CoreModelFailureReportsOnceAndStillBuildsEverything) {
    // Covers both files that a first run must leave behind, plus two belonging to other core
    // models. A garbled status file still exists, so it does not lead to a first run.
    const std::string cases[] = {kStatusFile, kItemFile, "trn_sync_user_mini_game1.json",
                                 "trn_sync_user_omiyage.json"};
    for (const auto& file : cases) {
        SCOPED_TRACE(file);
        // Each pass starts from an empty folder, so damage from the previous file cannot cause
        // this one's Failure.
        for (const auto& e : std::filesystem::directory_iterator(_tmp.path())) std::filesystem::remove_all(e.path());
        {
            LarderDataBase first("user-1");
            ASSERT_EQ(Boot(first).size(), 1u);
        }
        WriteBytes(file, "{garbled");
        engine::ScopedLogCapture quiet;
        LarderDataBase root("user-1");
        const auto reports = Boot(root);
        ASSERT_EQ(reports.size(), 1u);
        EXPECT_TRUE(reports[0].isFailure());
        EXPECT_FALSE(root.initialized());
        ExpectEveryModel(root);
        EXPECT_EQ(ReadBytes(file), "{garbled");
    }
}

// A garbled mission file counts as missing: created anew (the garbled bytes
// kept aside), and the root reports Success.
TEST_F(LarderDataBaseTest, AGarbledMissionFileIsCreatedAnew) {
    for (const std::string file : {"trn_sync_user_mission_status.json", "trn_sync_user_mission_achieved.json"}) {
        SCOPED_TRACE(file);
        for (const auto& e : std::filesystem::directory_iterator(_tmp.path())) std::filesystem::remove_all(e.path());
        {
            LarderDataBase first("user-1");
            ASSERT_EQ(Boot(first).size(), 1u);
        }
        // Taken from the first boot as the reference: the recreated file must match it byte for
        // byte.
        const std::string good = ReadBytes(file);
        WriteBytes(file, "{garbled");
        engine::ScopedLogCapture quiet;
        LarderDataBase root("user-1");
        const auto reports = Boot(root);
        ASSERT_EQ(reports.size(), 1u);
        EXPECT_TRUE(reports[0].isSuccess());
        EXPECT_TRUE(root.missionModel()->initialized().value());
        EXPECT_EQ(ReadBytes(file), good);
        // The copy's name puts a marker between stem and extension:
        // trn_sync_user_mission_status.json is kept as
        // trn_sync_user_mission_status.unreadable-1.json.
        EXPECT_EQ(ReadBytes(std::filesystem::path(file).stem().string() + ".unreadable-1.json"), "{garbled");
    }
}

TEST_F(LarderDataBaseTest, DisposeDropsTheUserAndStopsTheStores) {
    LarderDataBase root("user-1");
    Boot(root);
    EXPECT_EQ(root.userId(), "user-1");
    root.Dispose();
    // Dispose clears the id last, after the dispose actions have run.
    EXPECT_EQ(root.userId(), "");
    root.Dispose();  // a second call is harmless
}

}  // namespace
