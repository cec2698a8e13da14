/*
 * Exercises KIVData against a real general.json in a temporary folder, checking the text in the
 * file as well as the answers. Before each test the fixture points the shared save storage at its
 * own folder and then runs the start-up hook; afterwards it restores the default folder. Put and
 * Get reach the same file through an LDUtil of their own, past KIVData, so a test can plant
 * malformed texts and see the raw keys that a call wrote.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/save/save_storage.h"
#include "engine/save/scoped_temp_folder.h"
#include "menus/kiv_data.h"

namespace {

class KIVDataTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The folder is set before the hook, so that the hook already runs against the temporary
        // folder.
        engine::SaveStorage::Shared().SetFolder(_tmp.path());
        KIVData::OnGameStart();
    }
    // The storage is shared state: without the reset it would still point at this test's folder
    // once _tmp is destroyed.
    void TearDown() override { engine::SaveStorage::Shared().SetFolder(engine::SaveStorage::DefaultFolder()); }

    std::filesystem::path file() const { return _tmp.path() / "general.json"; }
    bool exists() const { return std::filesystem::exists(file()); }
    void Put(const std::string& key, const std::string& value) {
        LDUtil(KIVData::GENERAL_DATA_FILE_PATH).SaveValue(key, value);
    }
    std::optional<std::string> Get(const std::string& key) {
        return LDUtil(KIVData::GENERAL_DATA_FILE_PATH).LoadValue<std::string>(key);
    }
    void ClearFirstThree() {
        // Sets six keys, zub_release_010 to zub_release_031, just enough for the unlock; stage 4
        // is left out.
        for (int i = 0; i < 3; ++i) {
            KIVData::PutStageClearFlags(KIVData::GENERAL_DATA_STAGE_IDS[i], false);
            KIVData::PutStageClearFlags(KIVData::GENERAL_DATA_STAGE_IDS[i], true);
        }
    }

    engine::ScopedTempFolder _tmp{"pom-kiv"};
};

TEST_F(KIVDataTest, WithoutAFileNothingIsSetAndReadsWriteNothing) {
    EXPECT_EQ(KIVData::GENERAL_DATA_FILE_PATH, "general.json");
    EXPECT_FALSE(KIVData::lookedThankYou());
    EXPECT_FALSE(KIVData::isClearAll());
    EXPECT_FALSE(KIVData::isLimitedFit());
    EXPECT_EQ(KIVData::GetStageClearFlags("zub_release_01"), (std::array<bool, 2>{false, false}));
    EXPECT_EQ(KIVData::topMenuPageNo(), 0);
    EXPECT_FALSE(exists());
}

TEST_F(KIVDataTest, ClearFlagsUseTheStageIdAndTheFormDigit) {
    KIVData::PutStageClearFlags("zub_release_02", true);
    EXPECT_EQ(Get("zub_release_021"), "true");
    EXPECT_EQ(Get("zub_release_020"), std::nullopt);
    EXPECT_EQ(KIVData::GetStageClearFlags("zub_release_02"), (std::array<bool, 2>{false, true}));
    // Writing one form must keep the other, so both flags read true afterwards.
    KIVData::PutStageClearFlags("zub_release_02", false);
    EXPECT_EQ(KIVData::GetStageClearFlags("zub_release_02"), (std::array<bool, 2>{true, true}));
    EXPECT_FALSE(KIVData::isClearAll());
}

TEST_F(KIVDataTest, AFlagCountsOnlyWhenItsTextIsExactlyTrue) {
    for (const char* text : {"True", "true ", "1", "yes", ""}) {
        Put("zub_release_010", text);
        EXPECT_FALSE(KIVData::GetStageClearFlags("zub_release_01")[0]) << '"' << text << '"';
    }
    LDUtil(KIVData::GENERAL_DATA_FILE_PATH).SaveValue("zub_release_010", true);  // a bool, not the text
    EXPECT_FALSE(KIVData::GetStageClearFlags("zub_release_01")[0]);
    Put(KIVData::GENERAL_DATA_LOOKED_THANK_YOU, "TRUE");
    EXPECT_FALSE(KIVData::lookedThankYou());
}

TEST_F(KIVDataTest, StageFourAndTheThankYouNeedAllSixFlagsOfTheFirstThree) {
    // Each of the six keys alone missing keeps both tests false.
    for (int missing = 0; missing < 6; ++missing) {
        // Each pass needs an empty folder: pass 1 leaves out key 1, but pass 0 has written it, and
        // a shared file would fill the gap.
        engine::ScopedTempFolder folder{"pom-kiv-six"};
        engine::SaveStorage::Shared().SetFolder(folder.path());
        for (int k = 0; k < 6; ++k) {
            // k / 2 picks the stage and k % 2 the form: k = 5 gives index 2 and true, hence the
            // key zub_release_031.
            if (k != missing) KIVData::PutStageClearFlags(KIVData::GENERAL_DATA_STAGE_IDS[k / 2], k % 2 == 1);
        }
        // Stage 4 is cleared in both forms to show that it cannot stand in for the missing flag.
        KIVData::PutStageClearFlags("zub_release_04", false);
        KIVData::PutStageClearFlags("zub_release_04", true);
        EXPECT_FALSE(KIVData::isLimitedFit()) << missing;
        EXPECT_FALSE(KIVData::isClearAll()) << missing;
        EXPECT_FALSE(KIVData::lookedThankYou()) << missing;
    }
    // The loop's folders are gone by now; the fixture's own folder has no flags in it yet.
    engine::SaveStorage::Shared().SetFolder(_tmp.path());

    ClearFirstThree();
    EXPECT_TRUE(KIVData::isLimitedFit());
    EXPECT_FALSE(KIVData::lookedThankYou());  // isLimitedFit writes nothing
    EXPECT_TRUE(KIVData::isClearAll());
    EXPECT_TRUE(KIVData::lookedThankYou());  // the read recorded the thank-you screen as seen
    EXPECT_EQ(Get("lookedThankYou"), "true");

    KIVData::PutStageClearFlags("zub_release_04", true);  // changes no answer
    EXPECT_TRUE(KIVData::isLimitedFit());
    EXPECT_TRUE(KIVData::isClearAll());
}

TEST_F(KIVDataTest, ReadOnceFlags) {
    EXPECT_TRUE(KIVData::firstLimitedFit());
    EXPECT_TRUE(exists());
    EXPECT_EQ(Get("firstLimitedFit"), "true");
    EXPECT_FALSE(KIVData::firstLimitedFit());
    EXPECT_FALSE(KIVData::firstLimitedFit());

    // The mirror image of the flag above: the first read answers false although it writes "true",
    // as it reports the state before the write.
    EXPECT_FALSE(KIVData::lookedLimitedFit());
    EXPECT_EQ(Get("lookedLimitedFit"), "true");
    EXPECT_TRUE(KIVData::lookedLimitedFit());
    EXPECT_TRUE(KIVData::lookedLimitedFit());
}

TEST_F(KIVDataTest, TopMenuPageSurvivesARestartAndBadTextReadsAsZero) {
    KIVData::SetTopMenuPageNo(1);
    EXPECT_EQ(Get("topMenuPageNo"), "1");
    KIVData::OnGameStart();
    engine::SaveStorage::Shared().SetFolder(_tmp.path());  // drops the cached file
    EXPECT_EQ(KIVData::topMenuPageNo(), 1);
    // Near misses: "2" is one past the last page, "1x" begins with a valid number, and the long
    // run of nines does not fit an int.
    for (const char* text : {"", "x", "1x", " 1", "-1", "2", "99999999999999999999", "0x1"}) {
        Put("topMenuPageNo", text);
        EXPECT_EQ(KIVData::topMenuPageNo(), 0) << '"' << text << '"';
    }
    LDUtil(KIVData::GENERAL_DATA_FILE_PATH).SaveValue("topMenuPageNo", std::int32_t{1});  // not a text
    EXPECT_EQ(KIVData::topMenuPageNo(), 0);
}

TEST_F(KIVDataTest, AnUnreadableFileReadsAsEmptyAndIsMovedAsideOnTheNextWrite) {
    ClearFirstThree();
    KIVData::SetTopMenuPageNo(1);
    // Cuts the JSON off inside a string, so the whole file fails to parse.
    std::ofstream(file(), std::ios::trunc) << "{\"zub_release_010\": {\"__type\": \"string\", \"va";
    EXPECT_FALSE(KIVData::lookedThankYou());
    EXPECT_FALSE(KIVData::isLimitedFit());
    EXPECT_FALSE(KIVData::isClearAll());
    EXPECT_EQ(KIVData::GetStageClearFlags("zub_release_01"), (std::array<bool, 2>{false, false}));
    EXPECT_EQ(KIVData::topMenuPageNo(), 0);

    KIVData::PutStageClearFlags("zub_release_01", false);
    // Stage 1 had both forms set before the damage; {true, false} shows that the write started
    // from an empty state.
    EXPECT_EQ(KIVData::GetStageClearFlags("zub_release_01"), (std::array<bool, 2>{true, false}));
    bool movedAside = false;
    for (const auto& entry : std::filesystem::directory_iterator(_tmp.path())) {
        if (entry.path().filename().string().find("general.unreadable") == 0) movedAside = true;
    }
    EXPECT_TRUE(movedAside);
}

}  // namespace
