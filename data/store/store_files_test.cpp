// The save files of all stores: their keys and value types on disk, the
// answer of every store to an unreadable file, and completion inside QueryX.
#include <functional>

#include "data/store/store_test_fixture.h"
#include "data/store/trn_user_collection_stores.h"
#include "data/store/trn_user_episode_data_save.h"
#include "data/store/trn_user_item_data_save.h"
#include "data/store/trn_user_mission_stores.h"
#include "data/store/trn_user_player_status_data_save.h"
#include "data/store/trn_user_present_box_data_save.h"
#include "data/store/trn_user_settings_stores.h"
#include "engine/core/log.h"

namespace {

// One of every store, over the temp folder.
struct Stores {
    // Ten stores for ten files, the number that KeysAndTypesOnDisk counts in the folder after
    // WriteAll.
    TrnUserEpisodeDataSave episode{"u", nullptr};
    TrnUserItemDataSave item{"u"};
    TrnUserPlayerStatusDataSave status{"u"};
    TrnUserFitAlbumDataBase fitAlbum{"u"};
    TrnUserOmiyageDataBase omiyage{"u"};
    TrnUserMissionAchievedDataBase achieved{"u"};
    TrnUserMissionStatusDataBase missionStatus{"u"};
    TrnUserPresentBoxDataSave presentBox{"u"};
    TrnUserSettingsDataBase settings{"u"};
    TrnUserMiniGame1DataBase miniGame{"u"};
};

// Writes one file per store through its store.
void WriteAll(Stores& s) {
    // Stage st1 and its one entry st1/ch1 are the source of the st1/data/... and st1/ch1 keys that
    // KeysAndTypesOnDisk looks up, so renaming them here means changing the table too.
    s.episode.QueryCreateUserEpisodeData({"episode1", {{"st1", false, {"st1/ch1"}}}});
    TrnUserItemData items;
    items.RegisterNewItem(TrnUserItemData::Category::Resource, "resource/kanee", 10);
    s.item.QueryCreateNewUserItemData(items);
    TrnUserButtonGrowthData buttons;
    buttons.RegisterNewButton("change/normal");
    // The four "null" entries are ordinary text, not null pointers, which is why the table expects
    // the type string for equip/support0 and equip/support3, the first and the last of them.
    s.status.QueryCreateNewUserStatusData(
        TrnUserPlayerStatusData({1, 0}, buttons, {"change/normal", {"null", "null", "null", "null"}}));
    TrnUserFitAlbumData album;
    // The update takes pointers into album, so album has to stay alive for the whole call. GetData
    // is asked for an id that nothing has added before, and still yields a record to point at.
    s.fitAlbum.QueryUpdateUserFitAlbumData({&album.GetData("fa1")});
    TrnUserOmiyageData omiyage;
    // KeysAndTypesOnDisk reads this true back as the value of om1/captured, so that check covers a
    // stored value as well as its type.
    omiyage.GetData("om1").SetCaptured(true);
    s.omiyage.QueryUpdateUserOmiyageData({&omiyage.GetData("om1")});
    // No data is passed, yet the table expects entries for both DailyFitCnt1 (0) and NormalDayGol2
    // (16), the two ends of MissionId: the create query itself has to lay out the missions.
    s.achieved.QueryCreateUserMissionAchievedData();
    s.missionStatus.QueryCreateUserMissionStatusData();
    // p1 was never distributed. Marking it as received is enough to create the file with
    // p1/recieved in it.
    s.presentBox.QueryRecievedPresent({"p1"});
    s.settings.QueryUpdateUserSettingsData(TrnUserSettingsData().settingsData());
    s.miniGame.QueryUpdateUserMiniGame1Data(TrnUserMiniGame1Data().miniGameData1());
}

using StoreFilesTest = StoreTest;

// Looks at the raw JSON instead of reading through the stores. A key or type changed in the same
// way for reading and writing would still pass a round trip, but old save files would no longer
// match it.
TEST_F(StoreFilesTest, KeysAndTypesOnDisk) {
    Stores stores;
    WriteAll(stores);
    // The type is the text expected in the __type tag of the value: a plain type name for flat
    // keys, or the name of a data class where a whole record is stored under the single key
    // "class".
    struct Entry {
        const char* file;
        const char* key;
        const char* type;
    };
    // Spellings such as recievedAt and scoreReode are the names on disk. Values are found by exact
    // key, so a corrected spelling would make the data in existing files read as missing.
    const Entry table[] = {
        {"trn_sync_user_episode1.json", "st1/data/bestHappyScore", "int32"},
        {"trn_sync_user_episode1.json", "st1/data/bestTimeMilliSec", "int32"},
        {"trn_sync_user_episode1.json", "st1/data/bestMoveDist", "int32"},
        {"trn_sync_user_episode1.json", "st1/data/isCleared", "bool"},
        {"trn_sync_user_episode1.json", "st1/data/isPlayable", "bool"},
        {"trn_sync_user_episode1.json", "st1/data/unlockAnimPlayed", "bool"},
        {"trn_sync_user_episode1.json", "st1/data/clearAnimPlayed", "bool"},
        {"trn_sync_user_episode1.json", "st1/data/allMissionClearAnimPlayed", "bool"},
        {"trn_sync_user_episode1.json", "st1/ch1", "bool"},
        {"trn_sync_user_item.json", "resource/kanee", "int32"},
        {"trn_sync_user_status.json", "growth/player/rank", "int32"},
        {"trn_sync_user_status.json", "growth/player/totalExp", "int32"},
        {"trn_sync_user_status.json", "growth/button/change/normal/level", "int32"},
        {"trn_sync_user_status.json", "equip/changeButton", "string"},
        {"trn_sync_user_status.json", "equip/support0", "string"},
        {"trn_sync_user_status.json", "equip/support3", "string"},
        {"trn_sync_user_status.json", "forConfirmExistValue", "bool"},
        {"trn_sync_user_fitAlbum.json", "fa1/fitted", "bool"},
        {"trn_sync_user_fitAlbum.json", "fa1/viewed", "bool"},
        {"trn_sync_user_omiyage.json", "om1/captured", "bool"},
        {"trn_sync_user_omiyage.json", "om1/viewed", "bool"},
        {"trn_sync_user_mission_achieved.json", "daily/fitcnt1/achievedAt", "int32"},
        {"trn_sync_user_mission_achieved.json", "normal/daygol2/recievedAt", "int32"},
        {"trn_sync_user_mission_status.json", "daily/scoreReode", "int32"},
        {"trn_sync_user_mission_status.json", "star/countTotal", "int32"},
        {"trn_sync_user_presentbox.json", "p1/recieved", "bool"},
        {"trn_sync_user_settings.json", "class", "TrnUserSettingsData.Data"},
        {"trn_sync_user_mini_game1.json", "class", "TrnUserMiniGame1Data.Data"},
    };
    for (const auto& e : table) {
        const auto raw = ReadRaw(e.file);
        // This check and the next end the whole test when they fail, skipping the remaining rows,
        // because the lines after them index into the entry and need it to exist.
        ASSERT_TRUE(raw.is_object()) << e.file;
        ASSERT_TRUE(raw.contains(e.key)) << e.file << " " << e.key;
        EXPECT_EQ(raw[e.key]["__type"], e.type) << e.file << " " << e.key;
        EXPECT_EQ(raw[e.key].size(), 2u) << e.key;  // {"__type", "value"}
    }
    // Compact files: no spaces or line breaks.
    const std::string bytes = ReadBytes("trn_sync_user_status.json");
    // Nothing WriteAll passes for this file contains a line break or a colon followed by a space,
    // so a match would come from the formatting.
    EXPECT_EQ(bytes.find('\n'), std::string::npos);
    EXPECT_EQ(bytes.find(": "), std::string::npos);
    EXPECT_EQ(ReadRaw("trn_sync_user_omiyage.json")["om1/captured"]["value"], true);
    // The {} is the end iterator. Ten entries means one file per store, so it also shows that no
    // write left a temporary file or an aside copy in the folder.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(_tmp.path()), {}), 10);
}

// Every read of an unreadable file reports Failure and leaves the file as
// it is; the next write keeps it aside and writes a fresh file.
TEST_F(StoreFilesTest, UnreadableFilesFailReadsAndAreKeptAside) {
    engine::ScopedLogCapture quiet;
    Stores s;
    // The functions in each case capture s by reference, so the table must not outlive the stores.
    // Both last until the end of the test.
    struct Case {
        const char* file;
        std::function<bool()> readFails;
        std::function<void()> write;
    };
    // Runs one query and tells whether it produced exactly one answer, a Failure without data. No
    // answer at all, or a second one, gives false, so silence is not mistaken for a failed read.
    auto fails = [](auto stream, auto query) {
        bool failed = false;
        int answers = 0;
        // Subscribed before the query runs, since the answer arrives inside it and a later
        // subscriber would miss it. The handler writes to locals by reference, so it must not run
        // after this function has returned.
        auto sub = stream.Subscribe([&](const auto& r) {
            ++answers;
            failed = r.result.isFailure() && !r.resultData;
        });
        query();
        return answers == 1 && failed;
    };
    // Each row pairs a file with a read and a write of the store that owns it. The writes are a
    // mix of create and update queries, and the status row updates only the player growth: a
    // partial update must also be able to start a fresh file.
    const Case cases[] = {
        {"trn_sync_user_episode1.json",
         [&] { return fails(s.episode.onCompleteQueryGetUserEpisodeData(), [&] { s.episode.QueryGetUserEpisodeData("episode1"); }); },
         [&] { s.episode.QueryCreateUserEpisodeData({"episode1", {{"st1", false, {}}}}); }},
        {"trn_sync_user_item.json",
         [&] { return fails(s.item.onCompleteQueryGetUserItemData(), [&] { s.item.QueryGetUserItemData(); }); },
         [&] { TrnUserItemData::AmountData a("resource/kanee", 1); s.item.QueryUpdateUserItemData({&a}); }},
        {"trn_sync_user_status.json",
         [&] { return fails(s.status.onCompleteQueryGetUserStatusData(), [&] { s.status.QueryGetUserStatusData(); }); },
         [&] { s.status.QueryUpdatePlayerGrowthData(TrnUserPlayerGrowthData(1, 0)); }},
        {"trn_sync_user_fitAlbum.json",
         [&] { return fails(s.fitAlbum.onCompleteQueryGetUserFitAlbumData(), [&] { s.fitAlbum.QueryGetUserFitAlbumData(); }); },
         [&] { TrnUserFitAlbumData d; s.fitAlbum.QueryUpdateUserFitAlbumData({&d.GetData("x")}); }},
        {"trn_sync_user_omiyage.json",
         [&] { return fails(s.omiyage.onCompleteQueryGetUserOmiyageData(), [&] { s.omiyage.QueryGetUserOmiyageData(); }); },
         [&] { TrnUserOmiyageData d; s.omiyage.QueryUpdateUserOmiyageData({&d.GetData("x")}); }},
        {"trn_sync_user_mission_achieved.json",
         [&] { return fails(s.achieved.onCompleteQueryGetUserMissionAchievedData(), [&] { s.achieved.QueryGetUserMissionAchievedData(); }); },
         [&] { s.achieved.QueryCreateUserMissionAchievedData(); }},
        {"trn_sync_user_mission_status.json",
         [&] { return fails(s.missionStatus.onCompleteQueryGetUserMissionStatusData(), [&] { s.missionStatus.QueryGetUserMissionStatusData(); }); },
         [&] { s.missionStatus.QueryCreateUserMissionStatusData(); }},
        {"trn_sync_user_presentbox.json",
         [&] { return fails(s.presentBox.onCompleteQueryGetPresentBoxData(), [&] { s.presentBox.QueryGetPresentBoxData(); }); },
         [&] { s.presentBox.QueryDistributePresent({"p"}); }},
        {"trn_sync_user_settings.json",
         [&] { return fails(s.settings.onCompleteQueryGetUserSettingsData(), [&] { s.settings.QueryGetUserSettingsData(); }); },
         [&] { s.settings.QueryUpdateUserSettingsData(TrnUserSettingsData().settingsData()); }},
        {"trn_sync_user_mini_game1.json",
         [&] { return fails(s.miniGame.onCompleteQueryGetUserMiniGame1Data(), [&] { s.miniGame.QueryGetUserMiniGame1Data(); }); },
         [&] { s.miniGame.QueryUpdateUserMiniGame1Data(TrnUserMiniGame1Data().miniGameData1()); }},
    };
    for (const auto& c : cases) {
        // A check for parse errors alone would not be enough here: [1,2] and "text" are valid
        // JSON, but their root is an array and a string where the stores need an object.
        for (const char* bytes : {"{broken", "[1,2]", "", "\"text\""}) {
            WriteBytes(c.file, bytes);
            EXPECT_TRUE(c.readFails()) << c.file << " " << bytes;
            // Compares the exact bytes, so a read that repaired, reformatted or moved the file
            // would be caught.
            EXPECT_EQ(ReadBytes(c.file), bytes) << c.file;
        }
        // Puts back a known broken file, so the write does not depend on which payload the loop
        // ended with. The read's answer is ignored because the loop has already checked it; it is
        // there so that the write follows a failed read.
        WriteBytes(c.file, "{broken");
        c.readFails();
        c.write();
        // Five reads and one write have happened by now. A count of 1 shows that the write made
        // the copy and that none of the reads did.
        EXPECT_EQ(AsideCopies(c.file).size(), 1u) << c.file;
        EXPECT_TRUE(ReadRaw(c.file).is_object()) << c.file;
    }
}

// Every QueryX answers exactly once on its stream before it returns.
TEST_F(StoreFilesTest, EveryQueryAnswersBeforeItReturns) {
    Stores s;
    WriteAll(s);
    std::vector<std::string> log;
    // Only the moment and the number of answers are checked, not whether the query succeeded. An
    // answer that came late would leave {"returned"} at the comparison, and a double one would
    // give {"answered", "answered", "returned"}.
    auto check = [&](const char* name, auto stream, auto query) {
        // The log is shared by all the checks, so entries of the previous one have to go first.
        log.clear();
        auto sub = stream.Subscribe([&](const auto&) { log.push_back("answered"); });
        query();
        log.push_back("returned");
        EXPECT_EQ(log, (std::vector<std::string>{"answered", "returned"})) << name;
    };
    // Declared outside the checks because the update queries below receive pointers into these
    // objects, which must be alive while the query runs.
    TrnUserOmiyageData om;
    TrnUserFitAlbumData fa;
    TrnUserPlayerStatusData st;
    TrnUserEpisodeData::StageData stage("episode1", "st1", true, false, 0, 0, 0, {}, false, false, false);
    check("episode confirm", s.episode.onCompleteQueryConfirmUserEpisodeDataExist(), [&] { s.episode.QueryConfirmUserEpisodeDataExist("episode1"); });
    // Uses a new id, as WriteAll has already created episode1.
    check("episode create", s.episode.onCompleteQueryCreateUserEpisodeData(), [&] { s.episode.QueryCreateUserEpisodeData({"episode2", {}}); });
    check("episode get", s.episode.onCompleteQueryGetUserEpisodeData(), [&] { s.episode.QueryGetUserEpisodeData("episode1"); });
    check("episode update", s.episode.onCompleteQueryUpdateUserEpisodeStageData(), [&] { s.episode.QueryUpdateUserEpisodeStageData({&stage}); });
    check("item create", s.item.onCompleteQueryCreateNewUserItemData(), [&] { s.item.QueryCreateNewUserItemData(TrnUserItemData()); });
    check("item get", s.item.onCompleteQueryGetUserItemData(), [&] { s.item.QueryGetUserItemData(); });
    // An empty list leaves nothing to change, but the query must still answer, or a caller waiting
    // on the stream would never continue. The button, achieved and counters updates below are
    // checked with empty input too.
    check("item update", s.item.onCompleteQueryUpdateUserItemData(), [&] { s.item.QueryUpdateUserItemData({}); });
    check("status create", s.status.onCompleteQueryCreateNewUserStatusData(), [&] { s.status.QueryCreateNewUserStatusData(st); });
    check("status confirm", s.status.onCompleteQueryConfirmUserPlayerStatusDataExist(), [&] { s.status.QueryConfirmUserPlayerStatusDataExist(); });
    check("status get", s.status.onCompleteQueryGetUserStatusData(), [&] { s.status.QueryGetUserStatusData(); });
    // The three partial status updates, growth, buttons and equipment, each answer on a stream of
    // their own, so each needs its own check.
    check("status growth", s.status.onCompleteQueryUpdatePlayerGrowthData(), [&] { s.status.QueryUpdatePlayerGrowthData(st.playerGrowthData()); });
    check("status buttons", s.status.onCompleteQueryUpdateButtonGrowthData(), [&] { s.status.QueryUpdateButtonGrowthData({}); });
    check("status equip", s.status.onCompleteQueryUpdateEquipmentItemData(), [&] { s.status.QueryUpdateEquipmentItemData(st.equipmentItemData()); });
    check("album get", s.fitAlbum.onCompleteQueryGetUserFitAlbumData(), [&] { s.fitAlbum.QueryGetUserFitAlbumData(); });
    check("album update", s.fitAlbum.onCompleteQueryUpdateUserFitAlbum(), [&] { s.fitAlbum.QueryUpdateUserFitAlbumData({&fa.GetData("a")}); });
    check("omiyage get", s.omiyage.onCompleteQueryGetUserOmiyageData(), [&] { s.omiyage.QueryGetUserOmiyageData(); });
    check("omiyage update", s.omiyage.onCompleteQueryUpdateUserOmiyage(), [&] { s.omiyage.QueryUpdateUserOmiyageData({&om.GetData("o")}); });
    check("achieved confirm", s.achieved.onCompleteQueryConfirmUserMissionAchievedDataExist(), [&] { s.achieved.QueryConfirmUserMissionAchievedDataExist(); });
    check("achieved create", s.achieved.onCompleteQueryCreateUserMissionAchievedData(), [&] { s.achieved.QueryCreateUserMissionAchievedData(); });
    check("achieved get", s.achieved.onCompleteQueryGetUserMissionAchievedData(), [&] { s.achieved.QueryGetUserMissionAchievedData(); });
    // The read of a single mission answers on the same stream as the read of all of them. A
    // subscriber therefore receives the answers to both kinds of query.
    check("achieved get one", s.achieved.onCompleteQueryGetUserMissionAchievedData(), [&] { s.achieved.QueryGetUserMissionAchievedData(MissionId::DailyFitCnt1); });
    check("achieved update", s.achieved.onCompleteQueryUpdateUserMissionAchievedData(), [&] { s.achieved.QueryUpdateUserMissionAchievedData({}); });
    check("counters create", s.missionStatus.onCompleteQueryCreateUserMissionStatusData(), [&] { s.missionStatus.QueryCreateUserMissionStatusData(); });
    check("counters confirm", s.missionStatus.onCompleteQueryConfirmUserMissionStatusDataExist(), [&] { s.missionStatus.QueryConfirmUserMissionStatusDataExist(); });
    check("counters get", s.missionStatus.onCompleteQueryGetUserMissionStatusData(), [&] { s.missionStatus.QueryGetUserMissionStatusData(); });
    // As with the achieved data, reading one counter and reading all of them share a stream.
    check("counters get one", s.missionStatus.onCompleteQueryGetUserMissionStatusData(), [&] { s.missionStatus.QueryGetUserMissionStatusData(TrnUserMissionStatusData::StoreId::DailyUpdateAt); });
    check("counters update", s.missionStatus.onCompleteQueryUpdateUserMissionStatusData(), [&] { s.missionStatus.QueryUpdateUserMissionStatus({}); });
    check("box get", s.presentBox.onCompleteQueryGetPresentBoxData(), [&] { s.presentBox.QueryGetPresentBoxData(); });
    // p2 is distributed here and received in the next check, so the receive query meets a present
    // that is already in the box, unlike p1 in WriteAll.
    check("box distribute", s.presentBox.onCompleteQueryDistributePresent(), [&] { s.presentBox.QueryDistributePresent({"p2"}); });
    check("box receive", s.presentBox.onCompleteQueryRecievePresent(), [&] { s.presentBox.QueryRecievedPresent({"p2"}); });
    check("settings get", s.settings.onCompleteQueryGetUserSettingsData(), [&] { s.settings.QueryGetUserSettingsData(); });
    check("settings update", s.settings.onCompleteQueryUpdateUserSettings(), [&] { s.settings.QueryUpdateUserSettingsData(TrnUserSettingsData().settingsData()); });
    check("minigame get", s.miniGame.onCompleteQueryGetUserMiniGame1Data(), [&] { s.miniGame.QueryGetUserMiniGame1Data(); });
    check("minigame update", s.miniGame.onCompleteQueryUpdateUserMiniGame1(), [&] { s.miniGame.QueryUpdateUserMiniGame1Data(TrnUserMiniGame1Data().miniGameData1()); });
}

TEST_F(StoreFilesTest, DisposedStoresStaySilent) {
    Stores s;
    int answers = 0;
    // The subscriptions are made before Dispose and kept in a and b until the test ends, so the
    // silence is tested with listeners that were there first.
    auto a = s.item.onCompleteQueryGetUserItemData().Subscribe([&](const auto&) { ++answers; });
    auto b = s.presentBox.onCompleteQueryRecievePresent().Subscribe([&](const auto&) { ++answers; });
    s.item.Dispose();
    s.presentBox.Dispose();
    // One query that reads and one that writes: the first could show itself only by an answer, the
    // second also by a file.
    s.item.QueryGetUserItemData();
    s.presentBox.QueryRecievedPresent({"p"});
    EXPECT_EQ(answers, 0);
    // WriteAll is not called in this test, so the folder starts without save files. An empty
    // folder at the end shows that the disposed present box wrote nothing, and that constructing
    // the ten stores creates no files either.
    EXPECT_TRUE(std::filesystem::is_empty(_tmp.path()));
}

}  // namespace
