/*
 * Exercises the mission rules against files in a temporary directory, with a settable clock in
 * place of the device's. The fixture owns the sources and stores; a test builds its model with
 * Make, feeds it events, writes with Run and compares the model's answers with the values in the
 * files. A small fixed mission table supplies the targets, and the two mission stores are thin
 * layers over the real ones that count file creations or make writes fail. Results arrive while
 * the call that caused them is still running, so a recorder has to be subscribed before the call.
 */
#include "data/model/mission_data_base_model.h"

#include "data/model/area_data_base_model.h"
#include "data/model/user_status_data_base_model.h"
#include "data/store/store_test_fixture.h"
#include "engine/core/log.h"
#include "engine/rx/combine.h"

namespace {

const std::string kStatusFile = "trn_sync_user_mission_status.json";
const std::string kAchievedFile = "trn_sync_user_mission_achieved.json";

using StoreId = MissionDataBaseModel::StoreId;
using Process = MstMissionData::ProcessType;
using Category = MstMissionData::CategoryType;

// Builds the row by reading JSON with engine::ReadValue instead of setting fields, so the keys
// here have to match those the row's reader knows. A failed read is reported by EXPECT_TRUE, which
// does not stop the test; d is returned all the same.
MstMissionData::Data Mission(MissionId id, Category type, Process process, int value) {
    MstMissionData::Data d;
    engine::SerializationContext ctx;
    std::string error;
    const engine::Json j = {{"_missionId", static_cast<int>(id)}, {"_name", "m"},
                            {"_type", static_cast<int>(type)},    {"_process", static_cast<int>(process)},
                            {"_value", value},                    {"_presentId", "resource/kanee"},
                            {"_presentNum", 10}};
    EXPECT_TRUE(engine::ReadValue(ctx, j, d, error)) << error;
    return d;
}

// Answers the query from its own table. The targets are small enough for one or two events to
// reach them: 3 fits, a score of 1000, 2 daily missions, 2 upgrades. The table is handed out by
// pointer, so this source has to live as long as the model that reads it.
class FakeMissionSource : public IMstMissionDataBase {
public:
    FakeMissionSource() {
        MstMissionData::Dictionary dict;
        dict.Add(MissionId::DailyFitCnt1, Mission(MissionId::DailyFitCnt1, Category::Daily, Process::DailyFitCount, 3));
        dict.Add(MissionId::DailyScoRec1,
                 Mission(MissionId::DailyScoRec1, Category::Daily, Process::DailyScoreRecode, 1000));
        dict.Add(MissionId::DailyGolCnt1, Mission(MissionId::DailyGolCnt1, Category::Daily, Process::DailyGoles, 2));
        dict.Add(MissionId::NormalUpgBtn1,
                 Mission(MissionId::NormalUpgBtn1, Category::Normal, Process::NormalUpgradeCount, 2));
        _table = MstMissionData(std::move(dict));
    }
    void QueryGetMstMissionData() override { _done.Publish(DBTaskResult<const MstMissionData*>::Success(&_table)); }
    MstQueryStream<MstMissionData> onCompleteQueryGetMstMissionData() const override { return _done.AsObservable(); }

private:
    MstMissionData _table;
    QueryCompletion<DBTaskResult<const MstMissionData*>> _done;
};

// Reports success with a default-constructed area table, so the area model gets an answer and not
// a failure.
class EmptyAreaSource : public IMstAreaDataBase {
public:
    void QueryGetMstAreaData() override { _done.Publish(DBTaskResult<const MstAreaData*>::Success(&_table)); }
    MstQueryStream<MstAreaData> onCompleteQueryGetMstAreaData() const override { return _done.AsObservable(); }

private:
    MstAreaData _table;
    QueryCompletion<DBTaskResult<const MstAreaData*>> _done;
};

// The real counter store, whose writes can be made to fail.
class FlakyCounterStore : public ITrnUserMissionStatusDataBase {
public:
    FlakyCounterStore() : _real("user-1") {}
    // While true, an update is answered with Failure and does not reach _real, so the file keeps
    // its earlier contents.
    bool failWrites = false;
    // Counts creation queries, which lets a test tell a file that was kept from one that was
    // created again.
    int creates = 0;

    void QueryCreateUserMissionStatusData() override {
        ++creates;
        _real.QueryCreateUserMissionStatusData();
    }
    engine::rx::Observable<DBResult> onCompleteQueryCreateUserMissionStatusData() const override {
        return _real.onCompleteQueryCreateUserMissionStatusData();
    }
    void QueryConfirmUserMissionStatusDataExist() override { _real.QueryConfirmUserMissionStatusDataExist(); }
    engine::rx::Observable<DBTaskResult<bool>> onCompleteQueryConfirmUserMissionStatusDataExist() const override {
        return _real.onCompleteQueryConfirmUserMissionStatusDataExist();
    }
    void QueryGetUserMissionStatusData() override { _real.QueryGetUserMissionStatusData(); }
    void QueryGetUserMissionStatusData(StoreId id) override { _real.QueryGetUserMissionStatusData(id); }
    engine::rx::Observable<GetResult> onCompleteQueryGetUserMissionStatusData() const override {
        return _real.onCompleteQueryGetUserMissionStatusData();
    }
    void QueryUpdateUserMissionStatus(const std::map<StoreId, std::int32_t>& statuses) override {
        if (failWrites) return _failed.Publish(DBResult::Desc::Failure);
        _real.QueryUpdateUserMissionStatus(statuses);
    }
    // Joins the real store's answers with the forced failures, since a subscriber of the interface
    // sees only this one stream. An update takes just one of the two paths.
    engine::rx::Observable<DBResult> onCompleteQueryUpdateUserMissionStatusData() const override {
        return engine::rx::Merge(_real.onCompleteQueryUpdateUserMissionStatusData(), _failed.AsObservable());
    }
    void Dispose() override { _real.Dispose(); }

    TrnUserMissionStatusDataBase _real;

private:
    QueryCompletion<DBResult> _failed;
};

// Inherits the real store and adds only the count. The call to the base has to stay, or no
// achievement file would be created.
class CountingAchievedStore : public TrnUserMissionAchievedDataBase {
public:
    CountingAchievedStore() : TrnUserMissionAchievedDataBase("user-1") {}
    int creates = 0;
    void QueryCreateUserMissionAchievedData() override {
        ++creates;
        TrnUserMissionAchievedDataBase::QueryCreateUserMissionAchievedData();
    }
};

// The sources and stores are members so that they outlive the models returned by Make, which keep
// pointers to them. Calling Make twice in one test acts as a restart: the second model starts from
// what is in the files by then.
class MissionModelTest : public StoreTest {
protected:
    void SetUp() override {
        StoreTest::SetUp();
        _area.Initialize();
    }
    // The recorder subscribes before Initialize, because the result is published during that call.
    // Comparing the whole vector also checks that there is exactly one report. The clock reads
    // _now at each call, so a test moves time by assigning to it.
    std::unique_ptr<MissionDataBaseModel> Make(DBResult expected = DBResult::Desc::Success) {
        auto m = std::make_unique<MissionDataBaseModel>(_source, _counters, _achieved, _status, _area);
        m->SetClock([this] { return _now; });
        Recorded<DBResult> init(m->onInitialized());
        m->Initialize();
        EXPECT_EQ(init.values, std::vector<DBResult>{expected});
        return m;
    }
    // Returns all results published during one RunTransaction, so a comparison with a one-element
    // vector also rules out a second report.
    std::vector<DBResult> Run(MissionDataBaseModel& m) {
        Recorded<DBResult> done(m.onCompleteRunTransaction());
        m.RunTransaction();
        return done.values;
    }
    // Writes an entry for each path the store knows, with 0 where values has none, so a test names
    // just the counters it cares about.
    void WriteCounters(std::map<StoreId, int> values) {
        nlohmann::json entries = nlohmann::json::array();
        for (const auto& [id, path] : TrnUserMissionStatusDataBase::StoreIdToPath()) {
            entries.push_back({path, "int32", values.contains(id) ? values.at(id) : 0});
        }
        WriteEntries(kStatusFile, entries);
    }
    // Gives -1 for an absent key, which keeps it apart from a stored 0.
    int FileInt(const std::string& file, const std::string& key) const {
        const auto raw = ReadRaw(file);
        return raw.contains(key) ? raw[key]["value"].get<int>() : -1;
    }

    std::int64_t _now = 600;  // period 2
    FakeMissionSource _source;
    FlakyCounterStore _counters;
    CountingAchievedStore _achieved;
    // Never initialised: the default record (one button) and no episodes.
    ScriptableMasterPlayerGrowthDataBase _growth;
    ScriptableMasterButtonGrowthDataBase _buttonGrowth;
    ScriptableMasterButtonLevelParamDataBase _levels;
    ScriptableMstButtonSlotDataBase _slots;
    TrnUserPlayerStatusDataSave _statusStore{"user-1"};
    // Declared after the sources and the store it is built from, since members are constructed in
    // declaration order.
    UserStatusDataBaseModel _status{_growth, _buttonGrowth, _levels, _slots, _statusStore};
    EmptyAreaSource _areaSource;
    AreaDataBaseModel _area{_areaSource};
};

TEST_F(MissionModelTest, FirstStartCreatesBothFilesAndNothingBufferedWritesNothing) {
    auto m = Make();
    EXPECT_TRUE(m->initialized().value());
    EXPECT_TRUE(Exists(kStatusFile));
    EXPECT_TRUE(Exists(kAchievedFile));
    const std::string before = ReadBytes(kStatusFile);
    // An empty buffer still has to yield one Success. The byte comparison shows that the counter
    // file was left as it was.
    EXPECT_EQ(Run(*m), std::vector<DBResult>{DBResult::Desc::Success});
    EXPECT_EQ(ReadBytes(kStatusFile), before);
}

// Only the counter file exists beforehand. Each file is judged on its own: creating both because
// one is missing would reset the 4 and the 7 to zero.
TEST_F(MissionModelTest, AMissingAchievementFileIsCreatedAloneAndTheCountersKeepTheirValues) {
    WriteCounters({{StoreId::DailyFitCount, 4}, {StoreId::NormalUpgreadeButtonCount, 7}});
    auto m = Make();
    EXPECT_EQ(_counters.creates, 0);
    EXPECT_EQ(_achieved.creates, 1);
    EXPECT_EQ(m->GetCounter(StoreId::DailyFitCount), 4);
    EXPECT_EQ(m->getStatus(MissionId::NormalUpgBtn1), 7);
    EXPECT_EQ(FileInt(kStatusFile, "normal/upgreadeButtonCount"), 7);
    EXPECT_FALSE(m->isAchieved(MissionId::NormalUpgBtn1)) << "the new file holds no achievement";
}

TEST_F(MissionModelTest, AddedCountersCapAtNinetyNineMillionAndScoresKeepTheLarger) {
    // The mark 2 equals the period of the fixture's clock, 600 / 300, so the stored 800 belongs to
    // the current period.
    WriteCounters({{StoreId::NormalUpgreadeButtonCount, 99'999'998}, {StoreId::DailyScoreRecode, 800},
                   {StoreId::DailyUpdateAt, 2}});
    auto m = Make();
    m->AddTransactionUpgradeButtonCount();
    EXPECT_EQ(m->GetCounter(StoreId::NormalUpgreadeButtonCount), 99'999'999);
    // 99'999'998 + 1 has just reached the cap; a further press leaves the value there.
    m->AddTransactionUpgradeButtonCount();
    EXPECT_EQ(m->GetCounter(StoreId::NormalUpgreadeButtonCount), 99'999'999);

    // Scores are compared, not added: 500 against 800 keeps 800, and 900 then replaces it. Adding
    // would give 1300 at the first step.
    m->AddTransactionScore(500);
    EXPECT_EQ(m->GetCounter(StoreId::DailyScoreRecode), 800);
    m->AddTransactionScore(900);
    EXPECT_EQ(m->GetCounter(StoreId::DailyScoreRecode), 900);

    EXPECT_EQ(Run(*m), std::vector<DBResult>{DBResult::Desc::Success});
    EXPECT_EQ(FileInt(kStatusFile, "normal/upgreadeButtonCount"), 99'999'999);
    EXPECT_EQ(FileInt(kStatusFile, "daily/scoreReode"), 900);
}

// Integer division sets the period: 600 / 300 and 899 / 300 both give 2, 900 / 300 gives 3 and
// 1500 / 300 gives 5. The last step skips period 4; the counters still restart, and the mark takes
// the current period, not the next number.
TEST_F(MissionModelTest, FitCountsAddUpWithinA300SecondPeriodAndALaterPeriodStartsFromZero) {
    auto m = Make();
    struct Step {
        std::int64_t now;
        int fits;
        int expectedFits;
        int expectedMark;
    } steps[] = {
        {600, 2, 2, 2},   // period 2 begins
        {899, 3, 5, 2},   // still period 2: 2 + 3; the mission (target 3) is achieved here
        {900, 1, 1, 3},   // period 3: the daily counters start again
        {1500, 0, 0, 5},
    };
    for (const Step& s : steps) {
        _now = s.now;
        m->AddTransactionStageResult("episode1", "stage", false, 10, s.fits, 1);
        EXPECT_EQ(m->GetCounter(StoreId::DailyFitCount), s.expectedFits) << "at " << s.now;
        EXPECT_EQ(m->GetCounter(StoreId::DailyUpdateAt), s.expectedMark) << "at " << s.now;
        // Each step adds one defeat, so the count is 2 only at the second step, the one that
        // shares its period with the step before. Its expectedFits of 5 identifies it.
        EXPECT_EQ(m->GetCounter(StoreId::DailyDefeatCount), s.expectedFits == 5 ? 2 : 1) << "at " << s.now;
    }
    // The achievement outlives the daily reset: it was reached at 899, and the counter has
    // restarted twice since.
    EXPECT_TRUE(m->isAchieved(MissionId::DailyFitCnt1));
    EXPECT_EQ(m->getStatus(MissionId::DailyFitCnt1), 0) << "the counter shows progress, not the achievement";
    EXPECT_TRUE(Exists(kAchievedFile));
    EXPECT_EQ(Run(*m), std::vector<DBResult>{DBResult::Desc::Success});
    EXPECT_EQ(FileInt(kAchievedFile, "daily/fitcnt1/achievedAt"), 899) << "achieved once, never moved";
    EXPECT_EQ(FileInt(kStatusFile, "daily/updateAt"), 5);
}

TEST_F(MissionModelTest, DailyGoalsShowTheAchievedTimeAndRewardsRecordTheirReceipt) {
    auto m = Make();
    _now = 1200;
    // 3 fits meet the target of 3 and 1000 points the target of 1000, so equality is enough. These
    // two achievements are the 2 that the goal mission needs, and it is achieved within the same
    // call.
    m->AddTransactionStageResult("episode1", "stage", false, 1000, 3, 0);  // fit and score missions
    EXPECT_EQ(m->getStatus(MissionId::DailyGolCnt1), 1200) << "two daily missions reach the goal mission's 2";
    _now = 1300;
    m->AddTransactionRecieveItem(MissionId::DailyFitCnt1);
    EXPECT_TRUE(m->isRecieved(MissionId::DailyFitCnt1));
    EXPECT_FALSE(m->isRecieved(MissionId::DailyScoRec1));
    EXPECT_EQ(Run(*m), std::vector<DBResult>{DBResult::Desc::Success});
    EXPECT_EQ(FileInt(kAchievedFile, "daily/fitcnt1/recievedAt"), 1300);

    // A clock at 1970 (a device without a set clock) still marks the reward taken.
    _now = 0;
    // This mission has no row in FakeMissionSource and no defeat was reported, yet its receipt is
    // recorded: it depends on neither. The stored time is 1 although the clock says 0.
    m->AddTransactionRecieveItem(MissionId::DailyDefCnt1);
    EXPECT_TRUE(m->isRecieved(MissionId::DailyDefCnt1));
    EXPECT_EQ(Run(*m), std::vector<DBResult>{DBResult::Desc::Success});
    EXPECT_EQ(FileInt(kAchievedFile, "daily/defcnt1/recievedAt"), 1);
}

TEST_F(MissionModelTest, AFailedTransactionKeepsItsCountersForTheNextOne) {
    auto m = Make();
    m->AddTransactionUpgradeButtonCount();
    _counters.failWrites = true;
    EXPECT_EQ(Run(*m), std::vector<DBResult>{DBResult::Desc::Failure});
    EXPECT_TRUE(m->hasPendingChanges());
    // The forced failure wrote nothing, so the file still has the 0 it was created with.
    EXPECT_EQ(FileInt(kStatusFile, "normal/upgreadeButtonCount"), 0);

    _counters.failWrites = false;
    // No new event comes between the two runs, so the 1 in the file can only stem from the buffer
    // kept after the failure.
    EXPECT_EQ(Run(*m), std::vector<DBResult>{DBResult::Desc::Success});
    EXPECT_FALSE(m->hasPendingChanges());
    EXPECT_EQ(FileInt(kStatusFile, "normal/upgreadeButtonCount"), 1);
}

// An unreadable mission file counts as missing: it is created anew (its bytes
// kept aside), the readable partner keeps its values, and missions count.
TEST_F(MissionModelTest, AnUnreadableFileIsCreatedAnewAndMissionsCount) {
    engine::ScopedLogCapture quiet;
    // Each pass garbles one file and puts a recognisable value in the other: true garbles the
    // counters and sets a received time of 77, false garbles the achievements and sets a counter
    // to 2. The directory is emptied first, so aside copies from the first pass are not counted in
    // the second.
    for (const bool counters : {true, false}) {
        std::filesystem::remove_all(_tmp.path());
        std::filesystem::create_directories(_tmp.path());
        { Make(); }  // both files, then one garbled and the other with a value
        const std::string& garbled = counters ? kStatusFile : kAchievedFile;
        const std::string& partner = counters ? kAchievedFile : kStatusFile;
        auto raw = ReadRaw(partner);
        if (counters) raw["normal/upgbtn1/recievedAt"]["value"] = 77;
        if (!counters) raw["normal/upgreadeButtonCount"]["value"] = 2;
        WriteBytes(partner, raw.dump());
        // Taken after the edit above, so that the later comparison covers the initialisation
        // alone.
        const std::string partnerBytes = ReadBytes(partner);
        WriteBytes(garbled, "{ not json");

        auto m = Make(DBResult::Desc::Success);
        EXPECT_TRUE(m->initialized().value());
        // Asserted, not just expected, because front() below needs an element.
        ASSERT_EQ(AsideCopies(garbled).size(), 1u) << garbled;
        EXPECT_EQ(ReadBytes(AsideCopies(garbled).front()), "{ not json");
        EXPECT_EQ(ReadBytes(partner), partnerBytes) << "the readable partner is kept";
        if (counters) {
            EXPECT_TRUE(m->isRecieved(MissionId::NormalUpgBtn1));
        } else {
            EXPECT_EQ(m->getStatus(MissionId::NormalUpgBtn1), 2);
        }

        m->AddTransactionUpgradeButtonCount();
        EXPECT_TRUE(m->hasPendingChanges());
        ASSERT_EQ(Run(*m), std::vector<DBResult>{DBResult::Desc::Success});
        // A recreated counter file starts at 0 and one press makes 1; the kept one holds 2 and the
        // press makes 3.
        EXPECT_EQ(ReadRaw(kStatusFile)["normal/upgreadeButtonCount"]["value"], counters ? 1 : 3);
    }
}

}  // namespace
