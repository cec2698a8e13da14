// The save-store pattern: a request QueryX does its file work through LDUtil
// and reports on onCompleteQueryX before it returns.
#include <gtest/gtest.h>

#include <fstream>

#include "common/backend_initialize_result.h"
#include "data/db_task_result.h"
#include "data/ld_util.h"
#include "data/query_completion.h"
#include "engine/core/log.h"
#include "engine/save/scoped_temp_folder.h"

namespace {

// A store of one counter file, written the way the game's stores are.
class CounterStore {
public:
    // The file name is this plus LDUtil::FileExtName; the failure test below writes
    // "trn_sync_user_counter.json" by hand, so the two must stay in step.
    static inline const std::string _UserStatusRootNodeName = "trn_sync_user_counter";

    explicit CounterStore(std::string userId)
        : _ldUtil(std::make_unique<LDUtil>(_UserStatusRootNodeName + LDUtil::FileExtName)),
          _userId(std::move(userId)) {}

    // The callbacks of the three queries capture this, so the store has to outlive the file work;
    // that holds because LDUtil calls back before the query returns.
    void QueryConfirmDataExist() {
        _ldUtil->ExistSaveData([this](bool completed, bool exists) {
            _onConfirm.Publish(DBTaskResult<bool>::FromCompleted(completed, exists));
        });
    }
    engine::rx::Observable<DBTaskResult<bool>> onCompleteQueryConfirmDataExist() const {
        return _onConfirm.AsObservable();
    }

    void QueryGetCount() {
        _ldUtil->LoadDictionary({"count"}, [this](bool completed, LDUtil::Dictionary d) {
            std::optional<std::int32_t> count;
            // The dictionary is read only after a completed load. On failure count stays empty,
            // and the result is published all the same, so a subscriber hears of each query.
            if (completed) count = d.at("count").AsInt32();
            _onGet.Publish(DBTaskResult<std::optional<std::int32_t>>::FromCompleted(completed, count));
        });
    }
    engine::rx::Observable<DBTaskResult<std::optional<std::int32_t>>> onCompleteQueryGetCount() const {
        return _onGet.AsObservable();
    }

    void QueryUpdateCount(std::int32_t count) {
        _ldUtil->SaveDictionary({{"count", count}},
                                [this](bool completed) { _onUpdate.Publish(DBResult::FromCompleted(completed)); });
    }
    engine::rx::Observable<DBResult> onCompleteQueryUpdateCount() const { return _onUpdate.AsObservable(); }

    // Ends the three streams, which completes their subscribers. No query may follow: the query
    // methods dereference _ldUtil, which is null from here on.
    void Dispose() {
        _ldUtil.reset();
        _onConfirm.Dispose();
        _onGet.Dispose();
        _onUpdate.Dispose();
    }

private:
    QueryCompletion<DBTaskResult<bool>> _onConfirm;
    QueryCompletion<DBTaskResult<std::optional<std::int32_t>>> _onGet;
    QueryCompletion<DBResult> _onUpdate;
    std::unique_ptr<LDUtil> _ldUtil;
    std::string _userId;
};

class StorePatternTest : public ::testing::Test {
protected:
    // The fixture's members are built before SetUp, so _store already exists when the folder is
    // switched; the file work starts only with the first query in a test body.
    void SetUp() override { engine::SaveStorage::Shared().SetFolder(_tmp.path()); }
    // The save folder is shared by the whole process, so it is put back before _tmp goes away and
    // a later test cannot inherit this one's folder.
    void TearDown() override { engine::SaveStorage::Shared().SetFolder(engine::SaveStorage::DefaultFolder()); }
    engine::ScopedTempFolder _tmp{"pom-store"};
    CounterStore _store{"user-1"};
};

TEST(DBResultTest, ValuesAndDefaults) {
    EXPECT_EQ(static_cast<int>(DBResult::Desc::Success), 0);
    EXPECT_EQ(static_cast<int>(DBResult::Desc::Failure), 1);
    DBResult r;
    EXPECT_TRUE(r.isSuccess());
    r.SetDesc(DBResult::Desc::Failure);
    EXPECT_TRUE(r.isFailure());
    EXPECT_FALSE(r.isSuccess());
    EXPECT_EQ(DBResult::FromCompleted(false), DBResult(DBResult::Desc::Failure));

    // The payload true is passed on purpose: after a failure resultData must be false, which shows
    // that FromCompleted drops the payload instead of copying it.
    auto failed = DBTaskResult<bool>::FromCompleted(false, true);
    EXPECT_TRUE(failed.result.isFailure());
    EXPECT_FALSE(failed.resultData);  // left empty on Failure
    auto ok = DBTaskResult<std::string>::Success("x");
    EXPECT_TRUE(ok.result.isSuccess());
    EXPECT_EQ(ok.resultData, "x");

    BackendInitializeResult b(true);
    EXPECT_TRUE(b.success());
    b.SetSuccess(false);
    EXPECT_FALSE(b.success());
}

// The order of events is the proof: a store that published later would leave "returned" in front
// of "update ok".
TEST_F(StorePatternTest, CompletionArrivesBeforeTheQueryReturns) {
    std::vector<std::string> events;
    auto sub = _store.onCompleteQueryUpdateCount().Subscribe([&](const DBResult& r) {
        events.push_back(r.isSuccess() ? "update ok" : "update failed");
    });
    _store.QueryUpdateCount(7);
    events.push_back("returned");
    EXPECT_EQ(events, (std::vector<std::string>{"update ok", "returned"}));

    // A client that subscribes after asking has missed the answer.
    _store.QueryConfirmDataExist();
    std::vector<bool> late;
    auto lateSub = _store.onCompleteQueryConfirmDataExist().Subscribe(
        [&](const DBTaskResult<bool>& r) { late.push_back(r.resultData); });
    EXPECT_TRUE(late.empty());
    // The first query published with nobody listening and is not replayed, so late holds just this
    // second answer. It is true because QueryUpdateCount(7) has written the file.
    _store.QueryConfirmDataExist();
    EXPECT_EQ(late, std::vector<bool>{true});

    std::optional<std::int32_t> count;
    auto getSub = _store.onCompleteQueryGetCount().Subscribe(
        [&](const DBTaskResult<std::optional<std::int32_t>>& r) { count = r.resultData; });
    _store.QueryGetCount();
    EXPECT_EQ(count, 7);
}

TEST_F(StorePatternTest, FileFailuresBecomeFailure) {
    engine::ScopedLogCapture quiet;
    std::vector<DBTaskResult<std::optional<std::int32_t>>> got;
    auto sub = _store.onCompleteQueryGetCount().Subscribe(
        [&](const DBTaskResult<std::optional<std::int32_t>>& r) { got.push_back(r); });
    _store.QueryGetCount();  // no file: the listed key is missing
    { std::ofstream(_tmp.path() / "trn_sync_user_counter.json") << "{broken"; }
    _store.QueryGetCount();
    // Two queries, two results: a missing file and an unreadable one each publish one Failure with
    // an empty count.
    ASSERT_EQ(got.size(), 2u);
    for (const auto& r : got) {
        EXPECT_TRUE(r.result.isFailure());
        EXPECT_FALSE(r.resultData);
    }
}

TEST_F(StorePatternTest, DisposedStorePublishesNothing) {
    bool completed = false;
    int results = 0;
    auto sub = _store.onCompleteQueryUpdateCount().Subscribe([&](const DBResult&) { ++results; },
                                                             [&] { completed = true; });
    // Disposing completes the stream without sending a value, so completed turns true while
    // results stays 0.
    _store.Dispose();
    EXPECT_TRUE(completed);
    EXPECT_EQ(results, 0);
    // Subscribing to a disposed store is allowed and delivers no result.
    auto after = _store.onCompleteQueryUpdateCount().Subscribe([&](const DBResult&) { ++results; });
    EXPECT_EQ(results, 0);
}

}  // namespace
