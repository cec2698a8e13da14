/*
 * Tests the two one-record stores, and the settings model built on top of one of them, against
 * real save files. The fixture's helpers run a read query and return its single report. Some tests
 * write through the stores and inspect the raw file; others place raw entries or broken bytes
 * first and check what is read back. The model tests then follow status flags from memory to the
 * file and the behaviour over an unreadable file.
 */
#include "data/store/settings_data_base_model.h"
#include "data/store/store_test_fixture.h"
#include "data/store/trn_user_settings_stores.h"
#include "engine/core/log.h"

namespace {

const std::string kSettingsFile = "trn_sync_user_settings.json";
const std::string kMiniGameFile = "trn_sync_user_mini_game1.json";

class SettingsStoresTest : public StoreTest {
protected:
    // The recorder must exist before the query, because the report is published before the query
    // returns.
    ITrnUserSettingsDataBase::GetResult GetSettings() {
        Recorded<ITrnUserSettingsDataBase::GetResult> got(_settings.onCompleteQueryGetUserSettingsData());
        _settings.QueryGetUserSettingsData();
        EXPECT_EQ(got.values.size(), 1u);
        return got.last();
    }
    ITrnUserMiniGame1DataBase::GetResult GetMiniGame() {
        Recorded<ITrnUserMiniGame1DataBase::GetResult> got(_miniGame.onCompleteQueryGetUserMiniGame1Data());
        _miniGame.QueryGetUserMiniGame1Data();
        EXPECT_EQ(got.values.size(), 1u);
        return got.last();
    }
    TrnUserSettingsDataBase _settings{"user-1"};
    TrnUserMiniGame1DataBase _miniGame{"user-1"};
};

TEST_F(SettingsStoresTest, MissingFileOrKeyGivesDefaultsAndWritesNothing) {
    // The first pass runs with no files, the second with files that hold only an unrelated key.
    // These reach the two different places in ReadRecord that return defaults.
    for (int pass = 0; pass < 2; ++pass) {
        auto s = GetSettings();
        ASSERT_TRUE(s.result.isSuccess());
        const auto& d = s.resultData->settingsData();
        EXPECT_EQ(d.storeVersion(), 1);
        EXPECT_EQ(d.status(), 0);
        EXPECT_EQ(d.activeEpisode(), 0);
        EXPECT_EQ(d.bgmDecayVolume(), 0);
        EXPECT_EQ(d.seDecayVolume(), 0);
        auto m = GetMiniGame();
        ASSERT_TRUE(m.result.isSuccess());
        EXPECT_EQ(m.resultData->miniGameData1().storeVersion(), 1);
        EXPECT_EQ(m.resultData->miniGameData1().score(), 0);
        if (pass == 0) {
            // Must come before the entries are written: it shows that the reads above created no
            // file.
            EXPECT_TRUE(std::filesystem::is_empty(_tmp.path()));
            WriteEntries(kSettingsFile, {{"other", "int32", 1}});
            WriteEntries(kMiniGameFile, {{"other", "int32", 1}});
        }
    }
}

TEST_F(SettingsStoresTest, RecordsRoundTripUnderClass) {
    // The values set here differ from the defaults of 0, so a member lost on the way would show.
    // 255 is the top of the volume range; the store version is left at its default of 1.
    TrnUserSettingsData settings;
    auto& d = settings.editableSettingsData();
    d.SetStatus(5);
    d.SetActiveEpisode(3);
    d.SetBgmDecayVolume(255);
    d.SetSeDecayVolume(20);
    Recorded<DBResult> wrote(_settings.onCompleteQueryUpdateUserSettings());
    _settings.QueryUpdateUserSettingsData(settings.settingsData());
    ASSERT_EQ(wrote.values.size(), 1u);
    EXPECT_TRUE(wrote.last().isSuccess());
    auto got = GetSettings();
    ASSERT_TRUE(got.resultData);
    EXPECT_EQ(got.resultData->settingsData().status(), 5);
    EXPECT_EQ(got.resultData->settingsData().activeEpisode(), 3);
    EXPECT_EQ(got.resultData->settingsData().bgmDecayVolume(), 255);
    EXPECT_EQ(got.resultData->settingsData().seDecayVolume(), 20);

    TrnUserMiniGame1Data mini;
    // A negative score shows that the value is kept signed and not limited.
    mini.editableMiniGameData1().SetScore(-7);
    Recorded<DBResult> wroteMini(_miniGame.onCompleteQueryUpdateUserMiniGame1());
    _miniGame.QueryUpdateUserMiniGame1Data(mini.miniGameData1());
    EXPECT_TRUE(wroteMini.last().isSuccess());
    EXPECT_EQ(GetMiniGame().resultData->miniGameData1().score(), -7);

    // Pins the stored form itself, not just the round trip. Renaming a member or the record type
    // in both writer and reader would still round-trip, but would fail here and make existing
    // saves unreadable.
    const auto raw = ReadRaw(kSettingsFile);
    ASSERT_EQ(raw.size(), 1u);
    EXPECT_EQ(raw["class"]["__type"], "TrnUserSettingsData.Data");
    EXPECT_EQ(raw["class"]["value"], (nlohmann::json{{"_storeVersion", 1},
                                                     {"_status", 5},
                                                     {"_activeEpisode", 3},
                                                     {"_bgmDecayVolume", 255},
                                                     {"_seDecayVolume", 20}}));
    EXPECT_EQ(ReadRaw(kMiniGameFile)["class"]["__type"], "TrnUserMiniGame1Data.Data");
}

TEST_F(SettingsStoresTest, MalformedRecordsKeepWhatReads) {
    engine::ScopedLogCapture quiet;
    // The base that the cases alter. Its status, episode and volume (5, 4, 9) differ from the
    // default 0, so a kept member can be told from a defaulted one.
    const nlohmann::json full = {{"_storeVersion", 1}, {"_status", 5}, {"_activeEpisode", 4},
                                 {"_bgmDecayVolume", 0}, {"_seDecayVolume", 9}};
    auto without = [&](const char* member) {
        auto v = full;
        v.erase(member);
        return v;
    };
    auto with = [&](const char* member, nlohmann::json value) {
        auto v = full;
        v[member] = std::move(value);
        return v;
    };
    // What reads back stays; the rest takes its default.
    struct Case {
        // The numbers are the values expected after the read, not those stored.
        const char* what;
        nlohmann::json type, value;
        int status, episode, se;
    };
    // The first three cases spoil one member each, and just that one falls to 0: 300 does not fit
    // a byte, and the text "3" is not converted to a number. The last two lose everything, even
    // though the record of another type has well-formed members.
    const Case cases[] = {
        {"member missing", "TrnUserSettingsData.Data", without("_status"), 0, 4, 9},
        {"volume out of range", "TrnUserSettingsData.Data", with("_seDecayVolume", 300), 5, 4, 0},
        {"member of another type", "TrnUserSettingsData.Data", with("_activeEpisode", "3"), 5, 0, 9},
        {"record of another type", "TrnUserMiniGame1Data.Data", full, 0, 0, 0},
        {"not a record", "int32", 5, 0, 0, 0},
    };
    // Control run: the unaltered record has to read before the spoiled ones mean anything.
    WriteEntries(kSettingsFile, {{"class", "TrnUserSettingsData.Data", full}});
    ASSERT_TRUE(GetSettings().result.isSuccess());
    for (const auto& c : cases) {
        WriteEntries(kSettingsFile, {{"class", c.type, c.value}});
        auto r = GetSettings();
        ASSERT_TRUE(r.result.isSuccess()) << c.what;
        ASSERT_TRUE(r.resultData) << c.what;
        EXPECT_EQ(r.resultData->settingsData().status(), c.status) << c.what;
        EXPECT_EQ(r.resultData->settingsData().activeEpisode(), c.episode) << c.what;
        EXPECT_EQ(r.resultData->settingsData().seDecayVolume(), c.se) << c.what;
        // Holds in every case, since 1 is both the stored version and the default.
        EXPECT_EQ(r.resultData->settingsData().storeVersion(), 1) << c.what;
    }
}

TEST_F(SettingsStoresTest, ModelFlagsAndTransaction) {
    SettingsDataBaseModel model(_settings);
    // Asking for a flag before Initialize is allowed and gives false.
    EXPECT_FALSE(model.getStatus(SettingsDataBaseModel::StatusId::Agreement));  // before loading
    Recorded<DBResult> init(model.onInitialized());
    model.Initialize();
    ASSERT_EQ(init.values.size(), 1u);
    EXPECT_TRUE(init.last().isSuccess());
    EXPECT_TRUE(model.initialized());

    // The flags are bits of one number: 3 with TouchSide added becomes 7 (bit 4), and taking
    // Agreement away leaves 6 (bit 1). The other bits must survive each change.
    model.userData()->editableSettingsData().SetStatus(3);
    model.enableStatus(SettingsDataBaseModel::StatusId::TouchSide);
    EXPECT_EQ(model.userData()->settingsData().status(), 7);
    model.disableStatus(SettingsDataBaseModel::StatusId::Agreement);
    EXPECT_EQ(model.userData()->settingsData().status(), 6);
    EXPECT_FALSE(model.getStatus(SettingsDataBaseModel::StatusId::Agreement));
    EXPECT_TRUE(model.getStatus(SettingsDataBaseModel::StatusId::DisableRuby));
    // Has to be checked before RunTransaction, the call that writes the file.
    EXPECT_FALSE(Exists(kSettingsFile));  // changes stay in memory

    Recorded<DBResult> saved(model.onCompleteUpdatteSettingsData());
    model.RunTransaction();
    ASSERT_EQ(saved.values.size(), 1u);
    EXPECT_TRUE(saved.last().isSuccess());
    // Reads through the store instead of the model, so the value comes from the file and not from
    // the model's memory.
    EXPECT_EQ(GetSettings().resultData->settingsData().status(), 6);
}

// An unreadable file: the model reports Failure, keeps the defaults and the
// file; its next save keeps the unreadable file aside.
TEST_F(SettingsStoresTest, ModelOverUnreadableFile) {
    engine::ScopedLogCapture quiet;
    // Bytes that do not parse as JSON make the load itself fail, unlike a bad record inside a
    // readable file, which still gives Success.
    WriteBytes(kSettingsFile, "{not json");
    SettingsDataBaseModel model(_settings);
    Recorded<DBResult> init(model.onInitialized());
    model.Initialize();
    ASSERT_EQ(init.values.size(), 1u);
    EXPECT_TRUE(init.last().isFailure());
    // Initialized even though the load failed: the model goes on with default data, and the
    // failure shows only in the report.
    EXPECT_TRUE(model.initialized());
    ASSERT_TRUE(model.userData());
    EXPECT_EQ(model.userData()->settingsData().storeVersion(), 1);
    // Loading must leave the broken bytes as they are; they are set aside only by the save below.
    EXPECT_EQ(ReadBytes(kSettingsFile), "{not json");

    model.enableStatus(SettingsDataBaseModel::StatusId::Agreement);
    Recorded<DBResult> saved(model.onCompleteUpdatteSettingsData());
    model.RunTransaction();
    EXPECT_TRUE(saved.last().isSuccess());
    EXPECT_EQ(AsideCopies(kSettingsFile).size(), 1u);
    // The defaults start at status 0, so enabling Agreement gives 1. Reading it back also shows
    // that the new file is valid.
    EXPECT_EQ(GetSettings().resultData->settingsData().status(), 1);

    // The recorder is still subscribed here. A transaction after Dispose is expected to report
    // Failure on that stream, whereas the store's own queries fall silent once disposed.
    model.Dispose();
    model.RunTransaction();
    EXPECT_TRUE(saved.last().isFailure());
}

}  // namespace
