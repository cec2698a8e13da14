/*
 * Runs the present box store against real save files with the local clock fixed, so the loading
 * date can be compared exactly. The tests write through the store or place raw entries in its
 * file, then read the box back through Get. They cover which presents stay in the box, which
 * stream each write reports on, and how bad entries are skipped.
 */
#include "data/store/trn_user_present_box_data_save.h"

#include "data/store/store_test_fixture.h"
#include "engine/core/log.h"
#include "engine/platform/headless_platform.h"

namespace {

const std::string kFile = "trn_sync_user_presentbox.json";

class PresentBoxStoreTest : public StoreTest {
protected:
    void SetUp() override {
        StoreTest::SetUp();
        _platform.SetLocalClock([] { return std::int64_t{1700000000}; });
        engine::Platform::SetCurrent(&_platform);
    }
    // The platform pointer is cleared before the fixture, and _platform with it, is destroyed;
    // otherwise the global would point at a dead object.
    void TearDown() override {
        engine::Platform::SetCurrent(nullptr);
        StoreTest::TearDown();
    }
    // The recorder subscribes before the query because the store publishes before the query
    // returns. Exactly one report per read is expected.
    IUserPresentBoxDataBase::GetResult Get() {
        Recorded<IUserPresentBoxDataBase::GetResult> got(_store.onCompleteQueryGetPresentBoxData());
        _store.QueryGetPresentBoxData();
        EXPECT_EQ(got.values.size(), 1u);
        return got.last();
    }
    engine::HeadlessPlatform _platform;
    // Built before SetUp runs. That works because the store reads the clock during a load, not in
    // its constructor.
    TrnUserPresentBoxDataSave _store{"user-1"};
};

TEST_F(PresentBoxStoreTest, BoxHoldsPresentsNotYetReceived) {
    auto empty = Get();
    ASSERT_TRUE(empty.result.isSuccess());
    EXPECT_EQ(empty.resultData->count(), 0);

    _store.QueryDistributePresent({"A", "B"});
    // "A" turns from false to true, "B" stays false, and "C" gets a true flag without ever being
    // distributed, so "B" alone is left in the box.
    _store.QueryRecievedPresent({"A", "C"});
    auto box = Get();
    ASSERT_TRUE(box.result.isSuccess());
    EXPECT_EQ(box.resultData->keys(), std::vector<std::string>{"B"});
    EXPECT_EQ(box.resultData->GetData("B")->presentId(), "B");
    EXPECT_EQ(box.resultData->GetData("B")->distributionDate(), 1700000000);  // local time of loading
    EXPECT_EQ(box.resultData->GetData("A"), nullptr);
    EXPECT_EQ(ReadRaw(kFile)["C/recieved"]["value"], true);
}

// Each write reports once on its own stream, so a join of the two sees
// exactly one pair per transaction.
TEST_F(PresentBoxStoreTest, EachWriteReportsOnItsOwnStream) {
    Recorded<DBResult> distributed(_store.onCompleteQueryDistributePresent());
    Recorded<DBResult> received(_store.onCompleteQueryRecievePresent());
    _store.QueryDistributePresent({"A"});
    EXPECT_EQ(distributed.values.size(), 1u);
    EXPECT_EQ(received.values.size(), 0u);
    _store.QueryRecievedPresent({"A"});
    // An empty list still publishes a report, hence the count of two below.
    _store.QueryRecievedPresent({});
    EXPECT_EQ(distributed.values.size(), 1u);
    EXPECT_EQ(received.values.size(), 2u);
    EXPECT_TRUE(received.last().isSuccess());
}

// A key of no present, or a flag of another type, is left out; a good entry
// beside it reads.
TEST_F(PresentBoxStoreTest, BadEntriesAreLeftOut) {
    engine::ScopedLogCapture quiet;
    // The first entry fails as no bool. The other two are bools but fail the length test:
    // "A/other" has 7 characters and "/recieved" exactly 9, where more than 9 are needed.
    const nlohmann::json bad[] = {
        {"A/recieved", "int32", 0},
        {"A/other", "bool", false},
        {"/recieved", "bool", false},
    };
    for (const auto& entry : bad) {
        WriteEntries(kFile, {entry, {"B/recieved", "bool", false}});
        auto r = Get();
        ASSERT_TRUE(r.result.isSuccess()) << entry.dump();
        EXPECT_EQ(r.resultData->keys(), std::vector<std::string>{"B"}) << entry.dump();
    }
}

}  // namespace
