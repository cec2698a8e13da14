/*
 * Runs the achievement store and the counter store against small JSON save files and checks both
 * the records read back and the raw entries on disk. A test subscribes a Recorded to a store's
 * completion observable, runs the query, then looks at what was recorded, so it depends on the
 * result being published before the query returns. GetAchieved and GetStatus wrap that sequence
 * for full reads. Both stores live in the fixture, and the files they write carry over from one
 * step of a test to the next.
 */
#include "data/store/trn_user_mission_stores.h"

#include "data/store/store_test_fixture.h"
#include "engine/core/log.h"

namespace {

const std::string kAchievedFile = "trn_sync_user_mission_achieved.json";
const std::string kStatusFile = "trn_sync_user_mission_status.json";
using StoreId = TrnUserMissionStatusData::StoreId;

class MissionStoresTest : public StoreTest {
protected:
    // The subscription has to exist before the query, because the result is published during the
    // call. A failed read and a success without data both come back as nullopt, so tests using
    // this helper can't tell the two apart.
    std::optional<TrnUserMissionAchievedData> GetAchieved() {
        Recorded<ITrnUserMissionAchievedDataBase::GetResult> got(_achieved.onCompleteQueryGetUserMissionAchievedData());
        _achieved.QueryGetUserMissionAchievedData();
        EXPECT_EQ(got.values.size(), 1u);
        return got.last().result.isSuccess() ? got.last().resultData : std::nullopt;
    }
    // Works like GetAchieved, for the counters.
    std::optional<TrnUserMissionStatusData> GetStatus() {
        Recorded<ITrnUserMissionStatusDataBase::GetResult> got(_status.onCompleteQueryGetUserMissionStatusData());
        _status.QueryGetUserMissionStatusData();
        EXPECT_EQ(got.values.size(), 1u);
        return got.last().result.isSuccess() ? got.last().resultData : std::nullopt;
    }
    TrnUserMissionAchievedDataBase _achieved{"user-1"};
    TrnUserMissionStatusDataBase _status{"user-1"};
};

// Checks the raw files as well as the loaded records, so that a key mistake made alike in writing
// and reading would still show.
TEST_F(MissionStoresTest, CreatedFilesHoldEveryKeyAtZero) {
    Recorded<DBResult> a(_achieved.onCompleteQueryCreateUserMissionAchievedData());
    Recorded<DBResult> s(_status.onCompleteQueryCreateUserMissionStatusData());
    _achieved.QueryCreateUserMissionAchievedData();
    _status.QueryCreateUserMissionStatusData();
    ASSERT_EQ(a.values.size(), 1u);
    ASSERT_EQ(s.values.size(), 1u);
    EXPECT_TRUE(a.last().isSuccess());
    EXPECT_TRUE(s.last().isSuccess());

    const auto achieved = ReadRaw(kAchievedFile);
    // 17 missions with two times each, an achieved and a received one, give 34 keys.
    EXPECT_EQ(achieved.size(), 34u);
    for (const auto& [id, path] : TrnUserMissionAchievedDataBase::MissionIdToPath()) {
        for (const char* name : {"/achievedAt", "/recievedAt"}) {
            // Comparing the whole entry pins the type tag together with the value.
            EXPECT_EQ(achieved.at(path + name), (nlohmann::json{{"__type", "int32"}, {"value", 0}})) << path;
        }
    }
    EXPECT_EQ(TrnUserMissionAchievedDataBase::MissionIdToPath().size(), 17u);
    // The reverse table is keyed by the mission path alone, without the "/achievedAt" or
    // "/recievedAt" ending.
    EXPECT_EQ(TrnUserMissionAchievedDataBase::PathToMissionId().at("normal/daygol2"), MissionId::NormalDayGol2);
    const auto status = ReadRaw(kStatusFile);
    EXPECT_EQ(status.size(), 9u);
    // These key spellings are the stored ones. Changing them in the store would orphan values in
    // existing files.
    EXPECT_EQ(status.at("daily/scoreReode")["value"], 0);
    EXPECT_EQ(status.at("normal/upgreadeButtonCount")["__type"], "int32");

    auto record = GetAchieved();
    ASSERT_TRUE(record);
    // A mission whose two times are 0 still counts as present in the record; it is the key in the
    // file that matters, not the value.
    EXPECT_EQ(record->GetMissionIds().size(), 17u);
    auto counters = GetStatus();
    ASSERT_TRUE(counters);
    EXPECT_EQ(counters->GetStatuses().size(), 9u);
}

// Creating one missing file must not reset its partner (nor itself, when it
// exists already).
TEST_F(MissionStoresTest, CreationNeverOverwritesStoredValues) {
    _status.QueryCreateUserMissionStatusData();
    Recorded<DBResult> updated(_status.onCompleteQueryUpdateUserMissionStatusData());
    // The negative count is deliberate test data: counters are stored as given, without clamping
    // at 0.
    _status.QueryUpdateUserMissionStatus({{StoreId::DailyFitCount, 12}, {StoreId::StarCountTotal, -3}});
    EXPECT_TRUE(updated.last().isSuccess());

    _achieved.QueryCreateUserMissionAchievedData();
    _status.QueryCreateUserMissionStatusData();  // a careless second creation
    auto counters = GetStatus();
    ASSERT_TRUE(counters);
    EXPECT_EQ(counters->GetStatus(StoreId::DailyFitCount), 12);
    EXPECT_EQ(counters->GetStatus(StoreId::StarCountTotal), -3);
    // This counter was not in the update, so it still holds the 0 from creation.
    EXPECT_EQ(counters->GetStatus(StoreId::DailyUpdateAt), 0);

    // A partial file gains only its missing keys.
    WriteEntries(kAchievedFile, {{"daily/fitcnt1/achievedAt", "int32", 500}});
    // The file holds 1 of the 34 keys here, so creation has to add 33 and leave the 500 alone.
    _achieved.QueryCreateUserMissionAchievedData();
    auto record = GetAchieved();
    ASSERT_TRUE(record);
    EXPECT_EQ(record->GetAchievedData(MissionId::DailyFitCnt1)->achievedDateTime(), 500);
    EXPECT_EQ(ReadRaw(kAchievedFile).size(), 34u);
}

// A time of 0 in a record means there is nothing to write, so an update can't reset a stored time.
// The file goes from 1000/2000 to 1500/2000, although the second record holds 1500/0.
TEST_F(MissionStoresTest, AchievementWritesSkipZeroTimes) {
    _achieved.QueryCreateUserMissionAchievedData();
    TrnUserMissionAchievedData record;
    record.UpdateAchieved(MissionId::NormalStgCnt1, 1000);
    record.UpdateRecieved(MissionId::NormalStgCnt1, 2000);
    _achieved.QueryUpdateUserMissionAchievedData({record.GetAchievedData(MissionId::NormalStgCnt1)});
    record.UpdateClear(MissionId::NormalStgCnt1);  // received time back to 0: not written
    record.UpdateAchieved(MissionId::NormalStgCnt1, 1500);
    // Subscribed only now, so the first update is not among the recorded values and the count is
    // 1.
    Recorded<DBResult> updated(_achieved.onCompleteQueryUpdateUserMissionAchievedData());
    _achieved.QueryUpdateUserMissionAchievedData({record.GetAchievedData(MissionId::NormalStgCnt1)});
    ASSERT_EQ(updated.values.size(), 1u);

    auto loaded = GetAchieved();
    ASSERT_TRUE(loaded);
    const auto* d = loaded->GetAchievedData(MissionId::NormalStgCnt1);
    EXPECT_EQ(d->achievedDateTime(), 1500);
    EXPECT_EQ(d->recievedDateTime(), 2000);
    // The other 16 missions keep their entries from creation, since an update touches only the
    // missions passed to it.
    EXPECT_EQ(loaded->GetAchievedDatas().size(), 17u);
}

TEST_F(MissionStoresTest, ReadsOfPartialEmptyAndMalformedFiles) {
    engine::ScopedLogCapture quiet;
    WriteEntries(kAchievedFile, {{"daily/golcnt1/achievedAt", "int32", 42}});
    auto record = GetAchieved();
    ASSERT_TRUE(record);
    // One of the two keys is enough for a mission to get a record, with the absent time read as 0.
    // A mission with neither key has no record at all.
    EXPECT_EQ(record->GetAchievedData(MissionId::DailyGolCnt1)->recievedDateTime(), 0);
    EXPECT_EQ(record->GetAchievedData(MissionId::DailyFitCnt1), nullptr);

    WriteBytes(kStatusFile, "{}");
    auto counters = GetStatus();
    ASSERT_TRUE(counters);
    // A file without keys is a successful read with no counters, not a failure.
    EXPECT_TRUE(counters->GetStatuses().empty());

    // An entry that fits no mission or counter, or holds another type, is
    // left out; the good entry beside it reads.
    struct Case {
        const char* what;
        const std::string* file;
        // A key, type and value triple, in the form WriteEntries takes.
        nlohmann::json bad;
    };
    const Case cases[] = {
        {"unknown mission path", &kAchievedFile, {"daily/nope/achievedAt", "int32", 1}},
        {"time not an int", &kAchievedFile, {"daily/fitcnt1/achievedAt", "bool", true}},
        {"key without a slash", &kAchievedFile, {"daily", "int32", 1}},
        {"unknown counter", &kStatusFile, {"daily/nope", "int32", 1}},
        {"counter not an int", &kStatusFile, {"daily/fitCount", "string", "1"}},
    };
    for (const auto& c : cases) {
        // Compares addresses, not names, so a case must point at one of the two constants
        // themselves.
        if (c.file == &kAchievedFile) {
            // The bad entry goes first, so reading has to continue past it to reach the good one.
            // A record count of 1 then shows that the bad entry added nothing.
            WriteEntries(*c.file, {c.bad, {"normal/stgcnt1/recievedAt", "int32", 9}});
            auto r = GetAchieved();
            ASSERT_TRUE(r) << c.what;
            EXPECT_EQ(r->GetAchievedDatas().size(), 1u) << c.what;
            EXPECT_EQ(r->GetAchievedData(MissionId::NormalStgCnt1)->recievedDateTime(), 9) << c.what;
        } else {
            WriteEntries(*c.file, {c.bad, {"stage/countTotal", "int32", 4}});
            auto r = GetStatus();
            ASSERT_TRUE(r) << c.what;
            EXPECT_EQ(r->GetStatuses(), (std::map<StoreId, std::int32_t>{{StoreId::StageCountTotal, 4}})) << c.what;
        }
    }
}

// Both files hold their full sets of keys here, so a result with a single entry proves the read
// was narrowed to the id asked for.
TEST_F(MissionStoresTest, SingleEntryReads) {
    _achieved.QueryCreateUserMissionAchievedData();
    _status.QueryCreateUserMissionStatusData();
    _status.QueryUpdateUserMissionStatus({{StoreId::StageCountTotal, 4}});
    Recorded<ITrnUserMissionStatusDataBase::GetResult> s(_status.onCompleteQueryGetUserMissionStatusData());
    _status.QueryGetUserMissionStatusData(StoreId::StageCountTotal);
    ASSERT_TRUE(s.last().resultData);
    EXPECT_EQ(s.last().resultData->GetStatuses(), (std::map<StoreId, std::int32_t>{{StoreId::StageCountTotal, 4}}));
    Recorded<ITrnUserMissionAchievedDataBase::GetResult> a(_achieved.onCompleteQueryGetUserMissionAchievedData());
    _achieved.QueryGetUserMissionAchievedData(MissionId::NormalClcBtn2);
    ASSERT_TRUE(a.last().resultData);
    EXPECT_EQ(a.last().resultData->GetMissionIds(), std::vector<MissionId>{MissionId::NormalClcBtn2});
}

}  // namespace
