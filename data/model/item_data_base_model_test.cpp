// The item model over the real item and present-box stores in a temp save
// folder and the shipped master data; fakes stand in for a store that fails or
// one that reports both box writes on a single stream.
#include "data/model/item_data_base_model.h"

#include "data/model/user_status_data_base_model.h"
#include "data/store/store_test_fixture.h"
#include "engine/assets/resources.h"
#include "engine/core/log.h"
#include "engine/rx/subject.h"
#include "tests/support/game_assets.h"

namespace {

// The tests drive the model through whole load and write cycles, then compare three views of the
// same change: the model's memory, the list of pending ids, and the raw save file. The keys in
// these two files are item ids in the first and present ids with a "/recieved" suffix in the
// second, so a file can be checked without going through a store that might hide a wrong write.
const std::string kItemFile = "trn_sync_user_item.json";
const std::string kBoxFile = "trn_sync_user_presentbox.json";

// An item store whose writes can be made to fail; it remembers what reached it.
class FakeItemStore : public IUserItemDataBase {
public:
    // Each query publishes its report before it returns, which is what lets RunTransaction and
    // Initialize publish their own result before they return.
    void QueryCreateNewUserItemData(const TrnUserItemData&) override { _create.OnNext(DBResult{}); }
    engine::rx::Observable<DBResult> onCompleteQueryCreateNewUserItemData() const override {
        return _create.AsObservable();
    }
    void QueryGetUserItemData() override {
        // The record holds two currencies and leaves out both tickets, so a model loaded from it
        // also has to register the missing ones at 0.
        TrnUserItemData::Dict resources;
        resources.Add("resource/kanee", TrnUserItemData::AmountData("resource/kanee", 100));
        resources.Add("resource/kedamaito", TrnUserItemData::AmountData("resource/kedamaito", 10));
        _get.OnNext(GetResult::Success(TrnUserItemData({}, {}, std::move(resources))));
    }
    engine::rx::Observable<GetResult> onCompleteQueryGetUserItemData() const override { return _get.AsObservable(); }
    void QueryUpdateUserItemData(const std::vector<const IReadOnlyTrnUserItemDataAmount*>& datas) override {
        std::vector<std::pair<std::string, int>> batch;
        // Ids and amounts are copied out of the records, so a logged batch keeps the amounts as
        // they were at that write even when the items change later.
        for (const auto* d : datas) batch.emplace_back(d->itemId(), d->amount());
        // Logged before the report and also when the write is going to fail, so a failed attempt
        // and its retry count as two entries.
        writes.push_back(batch);
        _update.OnNext(failWrites ? DBResult::Desc::Failure : DBResult::Desc::Success);
    }
    engine::rx::Observable<DBResult> onCompleteQueryUpdateUserItemData() const override {
        return _update.AsObservable();
    }
    void Dispose() override {}

    bool failWrites = false;
    std::vector<std::vector<std::pair<std::string, int>>> writes;

private:
    engine::rx::Subject<DBResult> _create, _update;
    engine::rx::Subject<GetResult> _get;
};

// A present-box store with one completion stream for both writes.
class SharedStreamBoxStore : public IUserPresentBoxDataBase {
public:
    void QueryGetPresentBoxData() override { _get.OnNext(GetResult::Success(TrnUserPresentBoxData())); }
    engine::rx::Observable<GetResult> onCompleteQueryGetPresentBoxData() const override { return _get.AsObservable(); }
    // The report goes out on the stream that receipts use too, so a subscriber to either
    // completion sees the reports of both writes. The model has to tell them apart by which part
    // is under way, not by the stream.
    void QueryDistributePresent(const std::vector<std::string>& ids) override {
        // The log entry comes before the report, so a result published in response to that report
        // already finds the write counted.
        log.push_back("distribute " + std::to_string(ids.size()));
        _send.OnNext(DBResult{});
    }
    engine::rx::Observable<DBResult> onCompleteQueryDistributePresent() const override { return _send.AsObservable(); }
    void QueryRecievedPresent(const std::vector<std::string>& ids) override {
        log.push_back("recieve " + std::to_string(ids.size()));
        _send.OnNext(DBResult{});
    }
    engine::rx::Observable<DBResult> onCompleteQueryRecievePresent() const override { return _send.AsObservable(); }
    void Dispose() override {}

    std::vector<std::string> log;

private:
    engine::rx::Subject<DBResult> _send;
    engine::rx::Subject<GetResult> _get;
};

// The stores and master databases are fixture members because the model does not own them. They
// outlive each model, which is a local of the test body; a test with its own store declares it
// before the model for the same reason.
class ItemModelTest : public StoreTest {
protected:
    // Runs once, before the first fixture and its master databases are built, so the asset root is
    // in place by the time they are used.
    static void SetUpTestSuite() { engine::Resources::SetAssetRoot(test_support::GameAssetRoot()); }

    std::unique_ptr<ItemDataBaseModel> Make(IUserItemDataBase* items, IUserPresentBoxDataBase* box) {
        return std::make_unique<ItemDataBaseModel>(&_mstItems, items, &_mstPresents, box, &_mstButtons);
    }
    // Subscribes before the call because the result is published while Initialize is still
    // running. The count is checked with EXPECT since ASSERT cannot be used in a function that
    // returns a value; an empty recording therefore becomes Failure, which keeps last() off an
    // empty list.
    DBResult Init(ItemDataBaseModel& m) {
        Recorded<DBResult> r(m.onInitialized());
        m.Initialize();
        EXPECT_EQ(r.values.size(), 1u);
        return r.values.empty() ? DBResult::Desc::Failure : r.last();
    }
    // Returns every result published during the call, so comparing with a one-element vector
    // checks both the outcome and that it was published exactly once.
    std::vector<DBResult> Run(ItemDataBaseModel& m) {
        Recorded<DBResult> r(m.onCompleteRunTransaction());
        m.RunTransaction();
        return r.values;
    }
    // A missing file or key gives a null JSON value, which equals no expected number or bool, so
    // the comparison fails in the test instead of throwing here.
    nlohmann::json Value(const std::string& file, const std::string& key) {
        auto raw = ReadRaw(file);
        return raw.is_object() && raw.contains(key) ? raw[key]["value"] : nlohmann::json();
    }

    ScriptableMasterItemDataBase _mstItems;
    ScriptableMstPresentDataBase _mstPresents;
    ScriptableMasterButtonItemDataBase _mstButtons;
    TrnUserItemDataSave _itemStore{"user-1"};
    TrnUserPresentBoxDataSave _boxStore{"user-1"};
};

TEST_F(ItemModelTest, AmountsAndCountersChangeAtOnceAndEachChangedItemIsWrittenOnceWithItsFinalAmount) {
    WriteEntries(kItemFile, {{"resource/kanee", "int32", 100}, {"resource/kedamaito", "int32", 10}});
    auto m = Make(&_itemStore, &_boxStore);
    ASSERT_TRUE(Init(*m).isSuccess());
    EXPECT_EQ(m->kanee().value(), 100);

    std::vector<int> seen;
    // Subscribing delivers the current value at once, so the sequence starts at 100; then 100 + 50
    // = 150 and 150 - 200 = -50. Two changes to one item still leave a single entry in the updated
    // list.
    auto sub = m->kanee().Subscribe([&](int v) { seen.push_back(v); });
    m->AddTransactionAddItem("resource/kanee", 50, nullptr);
    m->AddTransactionAddItem("resource/kanee", -200, nullptr);  // below zero is allowed
    EXPECT_EQ(seen, (std::vector<int>{100, 150, -50}));
    EXPECT_EQ(m->updatedItems(), std::vector<std::string>{"resource/kanee"});
    EXPECT_EQ(Value(kItemFile, "resource/kanee"), 100) << "nothing is written before RunTransaction";

    EXPECT_EQ(Run(*m), std::vector<DBResult>{DBResult::Desc::Success});
    EXPECT_EQ(Value(kItemFile, "resource/kanee"), -50);
    EXPECT_TRUE(m->updatedItems().empty());
}

TEST_F(ItemModelTest, AButtonNotOwnedIsRegisteredWithItsAmountAndALevelOneGrowthRecord) {
    ScriptableMasterPlayerGrowthDataBase growth;
    ScriptableMasterButtonGrowthDataBase buttonGrowth;
    ScriptableMasterButtonLevelParamDataBase levels;
    ScriptableMstButtonSlotDataBase slots;
    TrnUserPlayerStatusDataSave statusStore("user-1");
    UserStatusDataBaseModel status(growth, buttonGrowth, levels, slots, statusStore);
    // The status model has to be loaded first, since registering the button below adds a growth
    // record to it.
    status.Initialize();

    WriteEntries(kItemFile, {{"resource/kanee", "int32", 100}, {"resource/kedamaito", "int32", 10}});
    auto m = Make(&_itemStore, &_boxStore);
    ASSERT_TRUE(Init(*m).isSuccess());
    ASSERT_FALSE(m->HasItem("support/life"));
    // The item is not owned, so this takes the registering path: 2 becomes its starting amount and
    // the status model receives the record.
    m->AddTransactionAddItem("support/life", 2, &status);
    EXPECT_EQ(m->GetAmount("support/life"), 2);
    const auto* record = status.statusData().buttonGrowthData().GetData("support/life");
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->level(), 1);
    // The refused call passes 5 so that a change would show: the file must still end with 2.
    EXPECT_FALSE(m->AddTransactionRegisterNewItem("support/life", 5, &status)) << "already owned";

    ASSERT_EQ(Run(*m), std::vector<DBResult>{DBResult::Desc::Success});
    EXPECT_EQ(Value(kItemFile, "support/life"), 2);
}

// Fault: with the status file present and the item file lost, the currencies
// used to be read from keys that do not exist.
TEST_F(ItemModelTest, AMissingItemFileRegistersTheFourCurrenciesAtZeroInMemoryOnly) {
    // No item file is written first. Unlike an unreadable file, a missing one counts as a
    // successful load with nothing in it.
    auto m = Make(&_itemStore, &_boxStore);
    ASSERT_TRUE(Init(*m).isSuccess());
    for (const auto* id : {&MstCommonItemData::ItemIdKanee, &MstCommonItemData::ItemIdKedamaito,
                           &MstCommonItemData::ItemIdTicket, &MstCommonItemData::ItemIdTicketRare}) {
        EXPECT_TRUE(m->HasItem(*id)) << *id;
        EXPECT_EQ(m->GetAmount(*id), 0) << *id;
    }
    EXPECT_EQ(m->kanee().value(), 0);
    EXPECT_EQ(m->kedamaito().value(), 0);
    // With every list empty the transaction still publishes Success. If registering at 0 had
    // listed the currencies as updated, this run would have created the file.
    EXPECT_EQ(Run(*m), std::vector<DBResult>{DBResult::Desc::Success});
    EXPECT_FALSE(Exists(kItemFile)) << "registering in memory writes nothing";

    m->AddTransactionAddItem(MstCommonItemData::ItemIdKanee, 30, nullptr);
    ASSERT_EQ(Run(*m), std::vector<DBResult>{DBResult::Desc::Success});
    EXPECT_EQ(Value(kItemFile, "resource/kanee"), 30);
}

// A failed load must not block play: the model counts as initialized, starts kanee at 0, and its
// next write goes through, with the unreadable file moved to a single aside copy.
TEST_F(ItemModelTest, AnUnreadableItemFileReportsFailureAndLeavesAUsableModel) {
    WriteBytes(kItemFile, "{garbled");
    auto m = Make(&_itemStore, &_boxStore);
    EXPECT_TRUE(Init(*m).isFailure());
    EXPECT_TRUE(m->initialized());
    EXPECT_EQ(m->kanee().value(), 0);
    EXPECT_NE(m->GetMstPresentData("present/kanee_100"), nullptr) << "the tables that loaded are kept";
    m->AddTransactionAddItem("resource/kanee", 5, nullptr);
    EXPECT_EQ(Run(*m), std::vector<DBResult>{DBResult::Desc::Success});
    EXPECT_EQ(AsideCopies(kItemFile).size(), 1u) << "the bad file is kept aside";
}

// Fault: a failed transaction used to drop its lists, so the change was never
// written while memory kept it.
TEST_F(ItemModelTest, AFailedWriteKeepsItsListForTheNextTransaction) {
    FakeItemStore items;
    auto m = Make(&items, &_boxStore);
    ASSERT_TRUE(Init(*m).isSuccess());
    // Loaded at 100, kanee goes to 105 here and to 205 with the present's 100. Only the item store
    // is a fake, so the two parts of one transaction can end differently.
    m->AddTransactionAddItem("resource/kanee", 5, nullptr);
    m->AddTransactionRecievePresentDirectly("present/kanee_100", nullptr);

    items.failWrites = true;
    EXPECT_EQ(Run(*m), std::vector<DBResult>{DBResult::Desc::Failure});
    EXPECT_EQ(m->updatedItems(), std::vector<std::string>{"resource/kanee"});
    EXPECT_TRUE(m->recievePresents().empty()) << "the receipt part succeeded and is not repeated";
    EXPECT_EQ(Value(kBoxFile, "present/kanee_100/recieved"), true);

    items.failWrites = false;
    // The retry needs no new change, since the kept list still names kanee. The amount written is
    // the current 205, and the present is not paid a second time.
    EXPECT_EQ(Run(*m), std::vector<DBResult>{DBResult::Desc::Success});
    ASSERT_EQ(items.writes.size(), 2u);
    // Index 0 is the failed attempt, index 1 the retry.
    EXPECT_EQ(items.writes[1], (std::vector<std::pair<std::string, int>>{{"resource/kanee", 205}}));
    EXPECT_TRUE(m->updatedItems().empty());
    // An empty list skips the store call altogether, so the log stays at two entries.
    EXPECT_EQ(Run(*m), std::vector<DBResult>{DBResult::Desc::Success});
    EXPECT_EQ(items.writes.size(), 2u) << "nothing left to write";
}

TEST_F(ItemModelTest, ADirectReceiptPaysThePresentAndRecordsItAsReceivedWithAnEmptyBox) {
    WriteEntries(kItemFile, {{"resource/kanee", "int32", 100}, {"resource/kedamaito", "int32", 10}});
    auto m = Make(&_itemStore, &_boxStore);
    ASSERT_TRUE(Init(*m).isSuccess());
    EXPECT_TRUE(m->AddTransactionRecievePresentDirectly("present/kanee_100", nullptr));
    // A repeat in the same transaction still returns true but pays nothing, so kanee is 100 + 100
    // = 200 and not 300. False is kept for an id the present table lacks.
    EXPECT_TRUE(m->AddTransactionRecievePresentDirectly("present/kanee_100", nullptr));
    EXPECT_EQ(m->kanee().value(), 200) << "once per transaction";
    EXPECT_FALSE(m->AddTransactionRecievePresentDirectly("present/none", nullptr));

    EXPECT_EQ(Run(*m), std::vector<DBResult>{DBResult::Desc::Success});
    EXPECT_EQ(Value(kBoxFile, "present/kanee_100/recieved"), true);
    EXPECT_EQ(Value(kItemFile, "resource/kanee"), 200);
    EXPECT_EQ(m->userPresentBoxData().count(), 0);
}

// Fault: one completion stream serving both box writes broke the join of the
// three parts. Every transaction now publishes exactly one result, after all
// of its writes, whichever shape the box store has.
TEST_F(ItemModelTest, EveryTransactionPublishesExactlyOneResultAfterItsWrites) {
    SharedStreamBoxStore sharedBox;
    struct Case {
        const char* name;
        IUserPresentBoxDataBase* box;
    };
    // Both cases share the item store and its file, so the second starts from the amounts the
    // first wrote; the loop therefore checks no amounts.
    for (const Case& c : {Case{"separate streams", &_boxStore}, Case{"one shared stream", &sharedBox}}) {
        SCOPED_TRACE(c.name);
        auto m = Make(&_itemStore, c.box);
        ASSERT_TRUE(Init(*m).isSuccess());
        EXPECT_EQ(Run(*m).size(), 1u) << "nothing changed";

        m->AddTransactionAddItem("resource/kanee", 1, nullptr);
        // The present is put in and taken out within one transaction, so it stands in both box
        // lists and needs both writes, one id each.
        m->AddTransactionDistributePresent("present/kanee_300");
        m->AddTransactionRecievePresent("present/kanee_300", nullptr);
        std::vector<std::size_t> logSizeAtResult;
        // Records how many box writes had happened when the result came out. A result published
        // after the first of the two would record 1.
        auto sub = m->onCompleteRunTransaction().Subscribe(
            [&](const DBResult&) { logSizeAtResult.push_back(sharedBox.log.size()); });
        EXPECT_EQ(Run(*m), std::vector<DBResult>{DBResult::Desc::Success});
        // Has to be checked before the last Run of the loop, because this subscription is still
        // alive then and adds another entry.
        EXPECT_EQ(logSizeAtResult.size(), 1u);
        if (c.box == &sharedBox) {
            EXPECT_EQ(logSizeAtResult[0], 2u) << "published after both box writes";
        }
        EXPECT_TRUE(m->distributePresents().empty());
        EXPECT_TRUE(m->recievePresents().empty());
        EXPECT_EQ(Run(*m).size(), 1u);
    }
    // The empty runs before and after added nothing to the log, and the distribution was written
    // ahead of the receipt. With the real store that order has to leave the key at true.
    EXPECT_EQ(sharedBox.log, (std::vector<std::string>{"distribute 1", "recieve 1"}));
    EXPECT_EQ(Value(kBoxFile, "present/kanee_300/recieved"), true);
}

TEST_F(ItemModelTest, ADistributedPresentWaitsInTheBoxUntilReceived) {
    auto m = Make(&_itemStore, &_boxStore);
    ASSERT_TRUE(Init(*m).isSuccess());
    m->AddTransactionDistributePresent("present/kanee_500");
    m->AddTransactionDistributePresent("present/kanee_500");
    EXPECT_EQ(m->distributePresents().size(), 1u);
    ASSERT_EQ(Run(*m), std::vector<DBResult>{DBResult::Desc::Success});
    EXPECT_EQ(Value(kBoxFile, "present/kanee_500/recieved"), false);

    // A second model over the same stores reads what the first one saved. The first is still
    // subscribed to those streams, but it takes load reports only while its own Initialize runs.
    auto reloaded = Make(&_itemStore, &_boxStore);
    ASSERT_TRUE(Init(*reloaded).isSuccess());
    EXPECT_TRUE(reloaded->userPresentBoxData().HasPresent("present/kanee_500"));
    // The box and the counter change before any RunTransaction. No item was changed earlier, so
    // there is no item file and kanee goes from 0 to 500.
    reloaded->AddTransactionRecievePresent("present/kanee_500", nullptr);
    EXPECT_FALSE(reloaded->userPresentBoxData().HasPresent("present/kanee_500"));
    EXPECT_EQ(reloaded->kanee().value(), 500);
}

}  // namespace
