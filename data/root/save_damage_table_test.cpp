// Every store's file, damaged in every way a file gets damaged, through the
// data root and its models: nothing crashes; an unreadable file is kept aside
// and defaults stand in for it; a file with one bad entry keeps every other
// entry, defaults only that one and keeps a copy of its bytes before the next
// write; and after that write the file reads whole.
#include <functional>

#include "data/root/larder_data_base.h"
#include "data/store/store_test_fixture.h"
#include "engine/assets/resources.h"
#include "engine/core/log.h"
#include "engine/platform/headless_platform.h"
#include "tests/support/game_assets.h"

namespace {

using Json = nlohmann::json;

// The kinds differ in how far reading gets. Empty, Truncated and Garbage do not parse,
// WrongJsonType parses but is no object, WrongTypeName spoils every entry of a sound object, and
// OneBadEntry spoils a single value.
enum class Damage { Missing, Empty, Truncated, Garbage, WrongJsonType, WrongTypeName, OneBadEntry };

const char* Name(Damage d) {
    switch (d) {
        case Damage::Missing: return "missing";
        case Damage::Empty: return "empty";
        case Damage::Truncated: return "truncated";
        case Damage::Garbage: return "garbage bytes";
        case Damage::WrongJsonType: return "valid JSON of the wrong type";
        case Damage::WrongTypeName: return "wrong __type";
        case Damage::OneBadEntry: return "one entry of the wrong type";
    }
    return "";
}

// True where the file as a whole cannot be taken as an object of entries. Missing is left out
// because there are no bytes to keep, and the last two kinds because they fail entry by entry.
bool Unreadable(Damage d) {
    return d == Damage::Empty || d == Damage::Truncated || d == Damage::Garbage || d == Damage::WrongJsonType;
}

// Each entry's "__type" swapped for a name its value does not fit.
Json WithWrongTypeNames(Json file) {
    // Values stay as they are and only the names change: an int32 entry holding 123 becomes a bool
    // entry holding 123. Any type other than the three plain ones becomes Other.Data. The file was
    // passed by value, so the caller's good copy is untouched.
    for (auto& [key, entry] : file.items()) {
        const std::string t = entry["__type"];
        entry["__type"] = t == "int32" ? "bool" : t == "bool" ? "int32" : t == "string" ? "int32" : "Other.Data";
    }
    return file;
}

// One row per store. The test calls all six members without checking them, so a new row must fill
// each one. Both probes must be true on the good folder and false once the file is lost, so the
// stored values have to differ from the defaults.
struct StoreCase {
    std::string file;
    std::function<void(Json&)> setGood;     // the stored values the probes look for
    std::function<void(Json&)> makeOneBad;  // one of them of another type
    std::function<bool(IDataBase&)> badOneStored;
    std::function<bool(IDataBase&)> otherStored;
    std::function<void(IDataBase&)> write;  // one change through the model, saved
};

// Builds an entry in the stored shape, a type name beside its value. Type and value are given
// separately, and nothing here checks that they agree.
Json Entry(const char* type, Json value) { return {{"__type", type}, {"value", std::move(value)}}; }

const std::string kEpisode = "episodeKIVRelease";

// Null when the episode model, its user data or the stage is absent. The probes test for that
// first, so a missing stage counts as not stored instead of crashing.
const IReadOnlyTrnUserEpisodeStageData* Stage1(IDataBase& db) {
    auto* model = db.areaModel()->EpisodeModel(kEpisode);
    const auto* user = model ? model->userData() : nullptr;
    return user ? user->GetStageData("zub_release_01") : nullptr;
}

// In each row, write must change something that gets saved yet leave the value behind otherStored
// alone, because that probe runs again after the write and a reboot. Several bad values, such as
// "123" for 123, would pass if a reader converted them, so the table also catches silent
// conversion.
std::vector<StoreCase> Cases() {
    return {
        {"trn_sync_user_item.json",
         [](Json& f) { f["resource/kanee"] = Entry("int32", 123); },
         [](Json& f) { f["resource/kanee"] = Entry("string", "123"); },
         [](IDataBase& db) { return db.itemModel()->GetAmount("resource/kanee") == 123; },
         [](IDataBase& db) { return db.itemModel()->GetAmount("resource/kedamaito") == 10; },
         [](IDataBase& db) {
             // Adds an item that neither probe reads. The second probe's kedamaito amount of 10 is
             // not set by this row; it comes from the first-run file that GoodFolder starts from.
             db.itemModel()->AddTransactionAddItem("resource/ticket", 1, db.statusModel());
             db.itemModel()->RunTransaction();
         }},
        {"trn_sync_user_status.json",
         [](Json& f) {
             f["growth/player/totalExp"] = Entry("int32", 55);
             f["growth/button/change/normal/level"] = Entry("int32", 3);
         },
         [](Json& f) { f["growth/player/totalExp"] = Entry("bool", true); },
         [](IDataBase& db) { return db.statusModel()->statusData().playerGrowthData().totalExp() == 55; },
         [](IDataBase& db) { return db.statusModel()->GetCurButtonLevel("change/normal") == 3; },
         [](IDataBase& db) {
             // Changes the very entry that was spoiled, so the save replaces the bad value while
             // the button level must survive.
             db.statusModel()->AddTransactionAddPlayerExp(1);
             db.statusModel()->RunTransaction();
         }},
        {"trn_sync_user_mission_status.json",
         [](Json& f) {
             // Keys must be spelled exactly as the store spells them. With a corrected spelling
             // the probe would find nothing, and the check of the good folder would fail.
             f["normal/upgreadeButtonCount"] = Entry("int32", 4);
             f["stage/countTotal"] = Entry("int32", 2);
         },
         [](Json& f) { f["normal/upgreadeButtonCount"] = Entry("string", "4"); },
         [](IDataBase& db) { return db.missionModel()->getStatus(MissionId::NormalUpgBtn1) == 4; },
         [](IDataBase& db) { return db.missionModel()->getStatus(MissionId::NormalStgCnt1) == 2; },
         [](IDataBase& db) {
             db.missionModel()->AddTransactionUpgradeButtonCount();
             db.missionModel()->RunTransaction();
         }},
        {"trn_sync_user_mission_achieved.json",
         [](Json& f) {
             // The probes ask only whether a time is stored, not which one, so 77 and 88 merely
             // have to count as set.
             f["normal/upgbtn1/recievedAt"] = Entry("int32", 77);
             f["normal/stgcnt1/achievedAt"] = Entry("int32", 88);
         },
         [](Json& f) { f["normal/upgbtn1/recievedAt"] = Entry("bool", true); },
         [](IDataBase& db) { return db.missionModel()->isRecieved(MissionId::NormalUpgBtn1); },
         [](IDataBase& db) { return db.missionModel()->isAchieved(MissionId::NormalStgCnt1); },
         [](IDataBase& db) {
             db.missionModel()->AddTransactionRecieveItem(MissionId::DailyFitCnt1);
             db.missionModel()->RunTransaction();
         }},
        {"trn_sync_user_episodeKIVRelease.json",
         [](Json& f) {
             // Both values belong to one stage, which shows that a bad score does not take the
             // best time of the same stage with it.
             f["zub_release_01/data/bestHappyScore"] = Entry("int32", 500);
             f["zub_release_01/data/bestTimeMilliSec"] = Entry("int32", 72000);
         },
         [](Json& f) { f["zub_release_01/data/bestHappyScore"] = Entry("bool", false); },
         [](IDataBase& db) { return Stage1(db) && Stage1(db)->bestHappyScore() == 500; },
         [](IDataBase& db) { return Stage1(db) && Stage1(db)->bestTimeMilliSec() == 72000; },
         [](IDataBase& db) {
             auto* m = db.areaModel()->EpisodeModel(kEpisode);
             // Writes to the second stage, so the first stage's best time is still there to be
             // probed after the reboot.
             m->AddTransactionSetStageResult("zub_release_02", false, 1, 0, 0);
             m->RunTransaction();
         }},
        {"trn_sync_user_omiyage.json",
         [](Json& f) {
             // The bad form of the first entry is int32 1, which would turn into true if types
             // were converted. The probe must still read it as not captured.
             f["om_a/captured"] = Entry("bool", true);
             f["om_b/captured"] = Entry("bool", true);
         },
         [](Json& f) { f["om_a/captured"] = Entry("int32", 1); },
         [](IDataBase& db) { return db.omiyageModel()->IsCaptured("om_a"); },
         [](IDataBase& db) { return db.omiyageModel()->IsCaptured("om_b"); },
         [](IDataBase& db) {
             db.omiyageModel()->SetCaptured("om_c", true);
             db.omiyageModel()->RunTransaction();
         }},
        {"trn_sync_user_fitAlbum.json",
         [](Json& f) {
             f["fa_a/viewed"] = Entry("bool", true);
             f["fa_b/viewed"] = Entry("bool", true);
         },
         [](Json& f) { f["fa_a/viewed"] = Entry("string", "true"); },
         [](IDataBase& db) { return db.fitAlbumModel()->IsViewed("fa_a"); },
         [](IDataBase& db) { return db.fitAlbumModel()->IsViewed("fa_b"); },
         [](IDataBase& db) {
             db.fitAlbumModel()->SetViewed("fa_c", true);
             db.fitAlbumModel()->RunTransaction();
         }},
        {"trn_sync_user_presentbox.json",
         [](Json& f) {
             // The probe asks whether the present is in the box, so an entry holding false still
             // counts as stored. Losing the entry, not a changed flag, is what makes it fail.
             f["present/kanee_100/recieved"] = Entry("bool", false);
             f["present/kanee_300/recieved"] = Entry("bool", false);
         },
         [](Json& f) { f["present/kanee_100/recieved"] = Entry("int32", 0); },
         [](IDataBase& db) { return db.itemModel()->userPresentBoxData().HasPresent("present/kanee_100"); },
         [](IDataBase& db) { return db.itemModel()->userPresentBoxData().HasPresent("present/kanee_300"); },
         [](IDataBase& db) {
             db.itemModel()->AddTransactionDistributePresent("present/kanee_500");
             db.itemModel()->RunTransaction();
         }},
        {"trn_sync_user_settings.json",
         [](Json& f) {
             // This store keeps one entry with several members, so the damage goes one level
             // deeper: _status becomes the string "5" while _activeEpisode beside it must still
             // read 4.
             f["class"] = Entry("TrnUserSettingsData.Data", {{"_storeVersion", 1},
                                                             {"_status", 5},
                                                             {"_activeEpisode", 4},
                                                             {"_bgmDecayVolume", 0},
                                                             {"_seDecayVolume", 0}});
         },
         [](Json& f) { f["class"]["value"]["_status"] = "5"; },
         [](IDataBase& db) { return db.settingsModel()->userData()->settingsData().status() == 5; },
         [](IDataBase& db) { return db.settingsModel()->userData()->settingsData().activeEpisode() == 4; },
         [](IDataBase& db) {
             db.settingsModel()->enableStatus(SettingsDataBaseModel::StatusId::TouchSide);
             db.settingsModel()->RunTransaction();
         }},
        {"trn_sync_user_mini_game1.json",
         [](Json& f) {
             // Here the version member serves as the healthy neighbour of the spoiled score, so
             // the probe checks that 2 was read from the file.
             f["class"] = Entry("TrnUserMiniGame1Data.Data", {{"_storeVersion", 2}, {"_score", 321}});
         },
         [](Json& f) { f["class"]["value"]["_score"] = true; },
         [](IDataBase& db) { return db.miniGame1Model()->userData()->miniGameData1().score() == 321; },
         [](IDataBase& db) { return db.miniGame1Model()->userData()->miniGameData1().storeVersion() == 2; },
         [](IDataBase& db) {
             // Changes the score through the editable data; RunTransaction then saves it. The
             // version is left alone for the later probe.
             db.miniGame1Model()->userData()->editableMiniGameData1().SetScore(400);
             db.miniGame1Model()->RunTransaction();
         }},
    };
}

class SaveDamageTableTest : public StoreTest {
protected:
    static void SetUpTestSuite() { engine::Resources::SetAssetRoot(test_support::GameAssetRoot()); }

    static engine::PlatformConfig Config() {
        engine::PlatformConfig c;
        c.localTimeSeconds = 1'800'000'000;  // the clock of the mission times
        return c;
    }
    // Built with the fixture object, before SetUp runs, so the platform exists by the time it is
    // made current.
    engine::HeadlessPlatform _platform{Config()};
    void SetUp() override {
        StoreTest::SetUp();
        engine::Platform::SetCurrent(&_platform);
    }
    void TearDown() override {
        // The platform is a member of this fixture, so the global pointer must be cleared before
        // the fixture dies or it would dangle.
        engine::Platform::SetCurrent(nullptr);
        StoreTest::TearDown();
    }

    // Also removes the copies set aside by an earlier pass, so the counts of copies start from
    // zero. The folder itself stays.
    void Clear() {
        for (const auto& e : std::filesystem::directory_iterator(_tmp.path())) std::filesystem::remove_all(e.path());
    }
    std::vector<DBResult> Boot(LarderDataBase& root) {
        Recorded<DBResult> reports(root.onInitialized());
        root.HandleInitial();
        return reports.values;
    }
    // A first run's files with the probed values stored, and the other stores'
    // files written whole.
    std::map<std::string, std::string> GoodFolder(const std::vector<StoreCase>& cases) {
        Clear();
        {
            LarderDataBase first("user-1");
            // EXPECT rather than ASSERT, because GoogleTest's ASSERT macros return without a value
            // and this function returns a map.
            EXPECT_EQ(Boot(first).size(), 1u);
        }
        std::map<std::string, std::string> files;
        for (const auto& c : cases) {
            // A file that the first run did not write starts from an empty object and holds only
            // the values set by setGood.
            Json f = Exists(c.file) ? ReadRaw(c.file) : Json::object();
            c.setGood(f);
            // The result is kept as bytes in memory, not written back, so each pass can lay the
            // same folder again.
            files[c.file] = f.dump();
        }
        return files;
    }
    void Lay(const std::map<std::string, std::string>& files) {
        Clear();
        for (const auto& [name, bytes] : files) WriteBytes(name, bytes);
    }
    // Every entry of the file decodes and has the type the good file gave it.
    void ExpectReadsWhole(const std::string& name, const Json& good, const std::string& what) {
        const Json raw = ReadRaw(name);
        ASSERT_TRUE(raw.is_object()) << what;
        EXPECT_TRUE(engine::SaveStorage::Shared().LoadAll(name).completed) << what;
        for (const auto& [key, entry] : raw.items()) {
            // Entries that the good file lacks, such as om_c/captured added by the write, have no
            // reference type and are skipped.
            if (!good.contains(key)) continue;
            EXPECT_EQ(entry["__type"], good[key]["__type"]) << what << " " << key;
            // Any other type name marks an entry with members, whose JSON types are compared one
            // by one. This is where a _status still saved as a string would show up.
            if (entry["__type"] != "int32" && entry["__type"] != "bool" && entry["__type"] != "string") {
                for (const auto& [member, v] : good[key]["value"].items()) {
                    EXPECT_EQ(entry["value"][member].type(), v.type()) << what << " " << member;
                }
            }
        }
    }
};

// Ten stores by seven kinds of damage give 70 passes, each on a freshly laid folder. The messages
// name the file and the damage, so one failing combination can be told from the rest.
TEST_F(SaveDamageTableTest, EveryStoreAndEveryDamage) {
    engine::ScopedLogCapture quiet;
    const auto cases = Cases();
    const auto good = GoodFolder(cases);
    {
        // The good folder reads every probed value.
        Lay(good);
        // Checks the probes themselves first. If one were false even on the good folder, its later
        // false result would prove nothing.
        LarderDataBase root("user-1");
        ASSERT_EQ(Boot(root), std::vector<DBResult>{DBResult::Desc::Success});
        for (const auto& c : cases) {
            EXPECT_TRUE(c.badOneStored(root)) << c.file;
            EXPECT_TRUE(c.otherStored(root)) << c.file;
        }
    }
    const Damage damages[] = {Damage::Missing,       Damage::Empty,         Damage::Truncated, Damage::Garbage,
                              Damage::WrongJsonType, Damage::WrongTypeName, Damage::OneBadEntry};
    for (const auto& c : cases) {
        // Parsed from text, as the files read back are, so number types compare equal: a parsed 5
        // is unsigned in nlohmann::json, while one built from an int is signed.
        const Json goodFile = Json::parse(good.at(c.file));
        for (const Damage d : damages) {
            const std::string what = c.file + ", " + Name(d);
            // Every other store gets its good file back, so a pass damages exactly one file.
            Lay(good);
            std::string bytes;
            switch (d) {
                case Damage::Missing: break;
                case Damage::Empty: bytes = ""; break;
                // Keeps the first half by whole division, so 101 bytes leave 50. The closing brace
                // is always lost.
                case Damage::Truncated: bytes = good.at(c.file).substr(0, good.at(c.file).size() / 2); break;
                // The length is given because the data begins with a zero byte, where a plain C
                // string would end at once.
                case Damage::Garbage: bytes = std::string("\x00\x9f\xff garbage \x01", 14); break;
                case Damage::WrongJsonType: bytes = "[1,2,3]"; break;
                case Damage::WrongTypeName: bytes = WithWrongTypeNames(goodFile).dump(); break;
                case Damage::OneBadEntry: {
                    Json f = goodFile;
                    // Spoils a copy, since goodFile is still the reference for types after the
                    // write.
                    c.makeOneBad(f);
                    bytes = f.dump();
                    break;
                }
            }
            if (d == Damage::Missing) {
                std::filesystem::remove(PathOf(c.file));
            } else {
                WriteBytes(c.file, bytes);
            }

            LarderDataBase root("user-1");
            // Only the number of reports is checked, as the outcome depends on the store: a
            // garbled item file gives Failure, a garbled mission file Success.
            ASSERT_EQ(Boot(root).size(), 1u) << what;
            EXPECT_FALSE(c.badOneStored(root)) << what << ": the bad value is defaulted";
            // Holds only for OneBadEntry. With WrongTypeName the file still parses, but the
            // neighbour's type name is wrong too, so it falls back to its default as well.
            EXPECT_EQ(c.otherStored(root), d == Damage::OneBadEntry) << what << ": the readable entry";
            // Both mission stores replace an unreadable file during the boot, so their bytes have
            // changed already. With a wrong type name or one bad entry they leave the file alone
            // like the others.
            const bool recreatedAtBoot = c.file.find("mission") != std::string::npos && Unreadable(d);
            if (d != Damage::Missing && !recreatedAtBoot) {
                EXPECT_EQ(ReadBytes(c.file), bytes) << what << ": nothing is written before a change";
            }

            // The first change since the boot. It makes the store save, and by then the damaged
            // bytes must have been set aside.
            c.write(root);
            const auto copies = AsideCopies(c.file);
            if (d == Damage::Missing) {
                EXPECT_TRUE(copies.empty()) << what;
            } else {
                // Exactly one copy, whether it was made at boot, as for an unreadable mission
                // file, or later. The write must not add a second one.
                ASSERT_EQ(copies.size(), 1u) << what;
                EXPECT_EQ(ReadBytes(copies.front()), bytes) << what << ": the old bytes are kept";
            }
            ExpectReadsWhole(c.file, goodFile, what);

            // Boots once more on the rewritten file. The healthy value must have gone through the
            // save, and since nothing is damaged any longer, the count of copies must stay at one.
            if (d == Damage::OneBadEntry) {
                LarderDataBase again("user-1");
                ASSERT_EQ(Boot(again).size(), 1u) << what;
                EXPECT_TRUE(c.otherStored(again)) << what << ": kept across the write";
                EXPECT_EQ(AsideCopies(c.file).size(), 1u) << what;
            }
        }
    }
}

}  // namespace
