// Lottery draws with seeded generators over fixture tables; the drawn prizes
// go into an item model over a fake store.
#include "data/model/lottery_data_base_model.h"

#include <map>

#include "data/model/item_data_base_model.h"
#include "data/store/store_test_fixture.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/rx/subject.h"

namespace {

using Item = LotteryData::Item;

// Turns nested lists (set id, then lotteries, then prizes) into a table. Answers carry a pointer
// to _table, so the source must outlive the use of a model loaded from it.
class FakeLotterySource : public IMstLotteryDataBase {
public:
    explicit FakeLotterySource(const std::vector<std::pair<std::string, std::vector<std::vector<Item>>>>& sets) {
        MstLotteryData::AssetDictionary dict;
        for (const auto& [id, lotteries] : sets) {
            LotteryData::CategoryDatas c;
            // Lotteries are appended in list order, which is the order the drawn prizes are
            // expected in.
            for (const auto& items : lotteries) c.categoryData.push_back({items});
            dict.Add(id, c);
        }
        _table = MstLotteryData(dict);
    }
    // OnNext runs the subscribers at once, so the answer arrives within the query as Initialize
    // requires.
    void QueryGetMstLotteryData() override { _s.OnNext(DBTaskResult<MstLotteryData*>::Success(&_table)); }
    engine::rx::Observable<DBTaskResult<MstLotteryData*>> onCompleteQueryGetMstLotteryData() const override {
        return _s.AsObservable();
    }

private:
    MstLotteryData _table;
    engine::rx::Subject<DBTaskResult<MstLotteryData*>> _s;
};

// An item store that starts with 100 kanee and accepts every write.
class MemoryItemStore : public IUserItemDataBase {
public:
    void QueryCreateNewUserItemData(const TrnUserItemData&) override {}
    engine::rx::Observable<DBResult> onCompleteQueryCreateNewUserItemData() const override { return _w.AsObservable(); }
    void QueryGetUserItemData() override {
        TrnUserItemData::Dict res;
        // Only the kanee entry exists at the start, so the support and change ids used in the
        // tests begin as unowned.
        res.Add("resource/kanee", TrnUserItemData::AmountData("resource/kanee", 100));
        _g.OnNext(GetResult::Success(TrnUserItemData({}, {}, std::move(res))));
    }
    engine::rx::Observable<GetResult> onCompleteQueryGetUserItemData() const override { return _g.AsObservable(); }
    // Reports success without keeping the records; the tests read amounts from the item model, not
    // from here.
    void QueryUpdateUserItemData(const std::vector<const IReadOnlyTrnUserItemDataAmount*>&) override {
        _w.OnNext(DBResult{});
    }
    engine::rx::Observable<DBResult> onCompleteQueryUpdateUserItemData() const override { return _w.AsObservable(); }
    void Dispose() override {}

private:
    engine::rx::Subject<DBResult> _w;
    engine::rx::Subject<GetResult> _g;
};

// Stands in for the mission model: DrawAndAddTransaction is a template and needs just this one
// method of it.
struct CountingMission {
    int collected = 0;
    void AddTransactionCollectButtonNum() { ++collected; }
};

class LotteryModelTest : public ::testing::Test {
protected:
    void SetUp() override { _items.Initialize(); }

    // The recorder subscribes before Initialize, which publishes during the call, and the check
    // demands exactly one Success. Initialize leaves no live subscription behind, so no handler
    // points at the local model once it is returned.
    LotteryDataBaseModel Make(FakeLotterySource& source) {
        LotteryDataBaseModel m(&source);
        Recorded<DBResult> r(m.onInitialized());
        m.Initialize();
        EXPECT_EQ(r.values, std::vector<DBResult>{DBResult::Desc::Success});
        return m;
    }
    static std::vector<std::string> Ids(const std::vector<Item>& items) {
        std::vector<std::string> out;
        for (const auto& i : items) out.push_back(i.itemId());
        return out;
    }

    MemoryItemStore _store;
    ItemDataBaseModel _items{nullptr, &_store, nullptr, nullptr, nullptr};
    CountingMission _mission;
};

// Each lottery can end in one id only, so the expected ids hold for every seed. The three equal
// change/dash entries make the shuffle irrelevant there.
TEST_F(LotteryModelTest, ASeededDrawGivesOnePrizePerLotteryInSetOrderAndAddsThem) {
    FakeLotterySource source({{"set",
                               {{{"support/life", 1, 0}, {"support/power", 1, 100}},
                                {{"resource/kanee", 30, 5}},
                                {{"change/dash", 1, 0}, {"change/dash", 1, 0}, {"change/dash", 1, 0}}}}});
    auto m = Make(source);
    engine::Random random(12345);
    auto drawn = m.DrawAndAddTransaction("set", _items, nullptr, &_mission, &random);
    // A 100 % prize wins whenever it is reached (a 0 % one never); a lone
    // prize wins whatever its chance.
    EXPECT_EQ(Ids(drawn), (std::vector<std::string>{"support/power", "resource/kanee", "change/dash"}));
    EXPECT_EQ(_items.GetAmount("support/power"), 1);
    // 100 from the store plus the 30 drawn.
    EXPECT_EQ(_items.GetAmount("resource/kanee"), 130);
    EXPECT_EQ(_items.GetAmount("change/dash"), 1);
    // support/power and change/dash count as new buttons; kanee is not a button.
    EXPECT_EQ(_mission.collected, 2) << "two buttons new to the player";
    EXPECT_EQ(_items.updatedItems().size(), 3u) << "queued, not yet written";
}

// No prize can win by its chance here, so each draw takes the fallback, and each of the three ids
// should win a third of the time.
TEST_F(LotteryModelTest, AllZeroChancesFallBackToTheFirstAfterTheShuffleUniformly) {
    FakeLotterySource source({{"set", {{{"support/life", 1, 0}, {"support/power", 1, 0}, {"support/accel", 1, 0}}}}});
    auto m = Make(source);
    engine::Random random(7);
    std::map<std::string, int> wins;
    for (int i = 0; i < 3000; ++i) {
        // The null callback becomes an empty std::function, which Draw tests before calling.
        for (const auto& item : m.Draw("set", _items, nullptr, &random, nullptr).resultData) ++wins[item.itemId()];
    }
    ASSERT_EQ(wins.size(), 3u);
    // 3000 draws over three ids give 1000 each on average. The standard deviation is about 26, so
    // a margin of 120 leaves room for more than four of them.
    for (const auto& [id, n] : wins) EXPECT_NEAR(n, 1000, 120) << id;
    // Repeated wins must add up in the item model: one piece per draw makes 3000 in total.
    EXPECT_EQ(_items.GetAmount("support/life") + _items.GetAmount("support/power") +
                  _items.GetAmount("support/accel"),
              3000);
}

// Both models share one item model. That does not disturb the comparison, since ownership affects
// the callback only and not which prize is drawn.
TEST_F(LotteryModelTest, TheSameSeedDrawsTheSameAndTheWorldGeneratorIsUsedByDefault) {
    const std::vector<std::pair<std::string, std::vector<std::vector<Item>>>> sets = {
        {"set", {{{"support/life", 1, 10}, {"support/power", 1, 10}, {"support/accel", 1, 10}, {"resource/kanee", 5, 30}}}}};
    FakeLotterySource a(sets), b(sets);
    auto ma = Make(a);
    auto mb = Make(b);
    // Must stay alive during the loop: draws without a generator fetch it through
    // World::Current().
    engine::World world(99);
    engine::Random same(99);
    for (int i = 0; i < 50; ++i) {
        // The template argument is spelled out because a bare nullptr gives the compiler no
        // mission type to deduce. Fifty rounds also show that both generators advance by the same
        // number of steps per draw.
        auto viaWorld = ma.DrawAndAddTransaction<CountingMission>("set", _items, nullptr, nullptr);
        auto viaSeed = mb.DrawAndAddTransaction<CountingMission>("set", _items, nullptr, nullptr, &same);
        ASSERT_EQ(Ids(viaWorld), Ids(viaSeed)) << "draw " << i;
    }
}

// Fault: a lottery without prizes used to hand out an undefined item.
TEST_F(LotteryModelTest, ALotteryWithoutPrizesOrAnUnknownSetDrawsNothingAndChangesNothing) {
    // The first lottery has a certain prize and the second has none, so drawing before checking
    // the whole set would leave support/life in the items.
    FakeLotterySource source({{"empty", {{{"support/life", 1, 100}}, {}}}});
    auto m = Make(source);
    engine::Random random(1);
    engine::ScopedLogCapture log;
    for (const char* id : {"empty", "missing"}) {
        SCOPED_TRACE(id);
        // The callback feeds the same counter as the wrapper call below, so the final zero covers
        // both ways of drawing.
        auto r = m.Draw(id, _items, nullptr, &random, [this] { _mission.AddTransactionCollectButtonNum(); });
        EXPECT_TRUE(r.result.isFailure());
        EXPECT_TRUE(r.resultData.empty());
        EXPECT_TRUE(m.DrawAndAddTransaction(id, _items, nullptr, &_mission, &random).empty());
    }
    EXPECT_TRUE(_items.updatedItems().empty());
    EXPECT_FALSE(_items.HasItem("support/life"));
    EXPECT_EQ(_mission.collected, 0);
}

}  // namespace
