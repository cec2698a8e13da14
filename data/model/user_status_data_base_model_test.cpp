/*
 * Runs the player status model against in-memory master tables and a real store whose writes can
 * be made to fail. A test creates a record through the store, loads it into a new model, applies
 * changes, and then compares memory, the published results and the saved JSON. Everything runs
 * synchronously: queries answer during the call, so results are recorded by subscribing before
 * Initialize or RunTransaction. Expected numbers follow from the small tables built here, so
 * changing a table row means reworking the tests that use it.
 */
#include "data/model/user_status_data_base_model.h"

#include <cmath>
#include <limits>

#include "data/store/store_test_fixture.h"
#include "engine/rx/combine.h"

namespace {

// FileInt and FileString open this file directly, so the name has to match the one the real store
// writes.
const std::string kStatusFile = "trn_sync_user_status.json";

// Owns one master table and answers a query at once with a pointer to it. The model keeps that
// pointer after loading, so the fake must stay in place and outlive the model. Publishing inside
// the query call is what lets Initialize finish before it returns.
template <class T>
class FakeTable {
public:
    explicit FakeTable(T table) : _table(std::move(table)) {}
    void Publish() { _done.Publish(DBTaskResult<const T*>::Success(&_table)); }
    MstQueryStream<T> AsObservable() const { return _done.AsObservable(); }
    T& table() { return _table; }

private:
    T _table;
    QueryCompletion<DBTaskResult<const T*>> _done;
};

// The four table fakes differ only in the interface they implement. Each forwards its query to
// FakeTable and always succeeds, so no test here covers a failed table load.
class FakePlayerGrowth : public IMstPlayerGrowthDataBase {
public:
    explicit FakePlayerGrowth(MstPlayerGrowthData t) : _t(std::move(t)) {}
    void QueryGetMstPlayerGrowthData() override { _t.Publish(); }
    MstQueryStream<MstPlayerGrowthData> onCompleteQueryGetMstPlayerGrowthData() const override {
        return _t.AsObservable();
    }
    FakeTable<MstPlayerGrowthData> _t;
};

class FakeButtonGrowth : public IMstButtonGrowthDataBase {
public:
    explicit FakeButtonGrowth(MstButtonGrowthData t) : _t(std::move(t)) {}
    void QueryGetMstButtonGrowthData() override { _t.Publish(); }
    MstQueryStream<MstButtonGrowthData> onCompleteQueryGetMstButtonGrowthData() const override {
        return _t.AsObservable();
    }
    FakeTable<MstButtonGrowthData> _t;
};

class FakeLevelParam : public IMstButtonLevelParamDataBase {
public:
    explicit FakeLevelParam(MstButtonLevelParamData t) : _t(std::move(t)) {}
    void QueryGetMstButtonLevelParamData() override { _t.Publish(); }
    MstQueryStream<MstButtonLevelParamData> onCompleteQueryGetMstButtonLevelParamData() const override {
        return _t.AsObservable();
    }
    FakeTable<MstButtonLevelParamData> _t;
};

class FakeSlot : public IMstButtonSlotDataBase {
public:
    explicit FakeSlot(MstButtonSlotData t) : _t(std::move(t)) {}
    void QueryGetMstButtonSlotData() override { _t.Publish(); }
    MstQueryStream<MstButtonSlotData> onCompleteQueryGetMstButtonSlotData() const override { return _t.AsObservable(); }
    FakeTable<MstButtonSlotData> _t;
};

// The real store, whose writes can be made to fail.
class FlakyStatusStore : public ITrnUserPlayerStatusDataBase {
public:
    FlakyStatusStore() : _real("user-1") {}
    // Affects only the three update queries. Creating, confirming and loading a record always go
    // to the real store, so a test can still set up its file.
    bool failWrites = false;
    // Counts attempted updates, including those that are made to fail, because it is raised before
    // failWrites is tested.
    int writes = 0;

    void QueryCreateNewUserStatusData(const TrnUserPlayerStatusData& data) override {
        _real.QueryCreateNewUserStatusData(data);
    }
    engine::rx::Observable<DBResult> onCompleteQueryCreateNewUserStatusData() const override {
        return _real.onCompleteQueryCreateNewUserStatusData();
    }
    void QueryConfirmUserPlayerStatusDataExist() override { _real.QueryConfirmUserPlayerStatusDataExist(); }
    engine::rx::Observable<DBTaskResult<bool>> onCompleteQueryConfirmUserPlayerStatusDataExist() const override {
        return _real.onCompleteQueryConfirmUserPlayerStatusDataExist();
    }
    void QueryGetUserStatusData() override { _real.QueryGetUserStatusData(); }
    engine::rx::Observable<GetResult> onCompleteQueryGetUserStatusData() const override {
        return _real.onCompleteQueryGetUserStatusData();
    }
    void QueryUpdatePlayerGrowthData(const IReadOnlyTrnUserPlayerGrowthData& data) override {
        ++writes;
        // Returns before the real store is reached, so a failed write leaves the saved file as it
        // was while the model still receives a result for this part.
        if (failWrites) return _growth.Publish(DBResult::Desc::Failure);
        _real.QueryUpdatePlayerGrowthData(data);
    }
    engine::rx::Observable<DBResult> onCompleteQueryUpdatePlayerGrowthData() const override {
        // A result comes from the real store or from the forced failure, depending on failWrites
        // at the time of the write. Merging the two lets a model that subscribed earlier hear both
        // kinds, so the flag can be flipped during its lifetime.
        return engine::rx::Merge(_real.onCompleteQueryUpdatePlayerGrowthData(), _growth.AsObservable());
    }
    void QueryUpdateButtonGrowthData(const std::vector<const IReadOnlyTrnUserButtonGrowthData*>& datas) override {
        ++writes;
        if (failWrites) return _buttons.Publish(DBResult::Desc::Failure);
        _real.QueryUpdateButtonGrowthData(datas);
    }
    engine::rx::Observable<DBResult> onCompleteQueryUpdateButtonGrowthData() const override {
        return engine::rx::Merge(_real.onCompleteQueryUpdateButtonGrowthData(), _buttons.AsObservable());
    }
    void QueryUpdateEquipmentItemData(const IReadOnlyTrnUserEquipmentItemData& data) override {
        ++writes;
        if (failWrites) return _equip.Publish(DBResult::Desc::Failure);
        _real.QueryUpdateEquipmentItemData(data);
    }
    engine::rx::Observable<DBResult> onCompleteQueryUpdateEquipmentItemData() const override {
        return engine::rx::Merge(_real.onCompleteQueryUpdateEquipmentItemData(), _equip.AsObservable());
    }
    void Dispose() override { _real.Dispose(); }

private:
    TrnUserPlayerStatusDataSave _real;
    QueryCompletion<DBResult> _growth, _buttons, _equip;
};

MstButtonLevelParamData::LevelParam Row(int level, float life, float power, float defence, float happy, float kanee,
                                        float run, float jump, float special) {
    return {level, life, power, defence, happy, kanee, run, jump, special};
}

// The values are chosen to expose wrong use of a column. The change button's life 9.0 must not
// show up in the result, its 2.9 and -1.5 tell truncation from rounding, and the support rows'
// special value 99 must never reach the game status.
MstButtonLevelParamData LevelTable() {
    MstButtonLevelParamData t;
    t.Add({"change/normal", {Row(1, 9.0f, 2.9f, -1.5f, 1.1f, 1.2f, 1.3f, 1.4f, 7.5f), Row(2, 1, 4, 3, 1, 1, 1, 1, 8)}});
    t.Add({"support/life", {Row(1, 1.5f, 1.2f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 99.0f)}});
    t.Add({"support/power", {Row(1, 1.0f, 1.5f, 2.0f, 2.0f, 0.5f, 1.1f, 0.9f, 99.0f)}});
    return t;
}

// Each row holds the current level, the kanee cost and the number of copies spent. Going from
// level 2 to level 3 therefore costs 200 kanee and 3 copies, read from the row of level 2 and not
// of level 3.
MstButtonGrowthData GrowthTable() {
    MstButtonGrowthData t;
    t.AddPreset({MstButtonGrowthData::Preset::Type::Normal, {{1, 100, 2}, {2, 200, 3}, {3, 300, 4}}});
    return t;
}

// The fakes and the store are fixture members while each model is a local of a test body. The
// model is thus destroyed first, which its unowned pointers require.
class UserStatusModelTest : public StoreTest {
protected:
    // Rank rows 0/100/300 (life 3, 5, 7); slots open at ranks 1, 5, 3, 10.
    FakePlayerGrowth _growth{MstPlayerGrowthData({{1, 0, 3}, {2, 100, 5}, {3, 300, 7}})};
    FakeButtonGrowth _buttonGrowth{GrowthTable()};
    FakeLevelParam _levels{LevelTable()};
    FakeSlot _slots{MstButtonSlotData({1, 5, 3, 10})};
    FlakyStatusStore _store;

    // Call this before Make, since the model reads the record only when it initializes. The worn
    // change button is fixed to "change/normal", so the tests list that button among the growth
    // records too. The text "null" marks an empty support slot.
    void CreateFile(int rank, int exp, std::vector<std::pair<std::string, int>> buttons,
                    std::vector<std::string> support = {"null", "null", "null", "null"}) {
        InsertionOrderedMap<TrnUserButtonGrowthData::Data> map;
        for (auto& [id, level] : buttons) map.Add(id, TrnUserButtonGrowthData::Data(id, level));
        _store.QueryCreateNewUserStatusData(TrnUserPlayerStatusData(
            TrnUserPlayerGrowthData(rank, exp), TrnUserButtonGrowthData(std::move(map)),
            TrnUserEquipmentItemData("change/normal", std::move(support))));
    }
    std::unique_ptr<UserStatusDataBaseModel> Make() {
        auto m = std::make_unique<UserStatusDataBaseModel>(_growth, _buttonGrowth, _levels, _slots, _store);
        // Subscribe first: the report is published while Initialize runs and would be missed by a
        // later subscriber.
        Recorded<DBResult> init(m->onInitialized());
        m->Initialize();
        EXPECT_EQ(init.values, std::vector<DBResult>{DBResult::Desc::Success});
        return m;
    }
    // Returns every result published during one transaction. Comparing it with a one-element
    // vector therefore checks both the outcome and that exactly one result was sent, however many
    // parts were written.
    std::vector<DBResult> Run(UserStatusDataBaseModel& m) {
        Recorded<DBResult> done(m.onCompleteRunTransaction());
        m.RunTransaction();
        return done.values;
    }
    // Reads the saved file and not the model, so it shows what was really written. The slashes
    // belong to a single flat key, whose entry keeps its content under "value".
    int FileInt(const std::string& key) const { return ReadRaw(kStatusFile)[key]["value"].get<int>(); }
    std::string FileString(const std::string& key) const {
        return ReadRaw(kStatusFile)[key]["value"].get<std::string>();
    }
};

TEST_F(UserStatusModelTest, ExperienceRaisesTheRankThroughSeveralRowsAndTheTopRankShowsAFullBar) {
    CreateFile(1, 50, {{"change/normal", 1}});
    auto m = Make();
    EXPECT_EQ(m->curExp(), 50);
    EXPECT_EQ(m->nextExp(), 100);
    EXPECT_EQ(m->CalcRemainingPlayerExpForRankUp(), 50);

    // 50 + 260 = 310 passes both 100 and 300, so one call has to climb two ranks.
    m->AddTransactionAddPlayerExp(260);
    EXPECT_EQ(m->curPlayerLevel(), 3);
    EXPECT_EQ(m->statusData().playerGrowthData().totalExp(), 310);
    EXPECT_EQ(m->levelReactiveProperty().value(), 3);
    EXPECT_TRUE(m->reachPlayerMaxRank());
    // The top rank has no next row to measure against. Both ends of the bar show the last row's
    // total, 300, and not the 10 points gained beyond it.
    EXPECT_EQ(m->curExp(), 300);
    EXPECT_EQ(m->nextExp(), 300);
    EXPECT_EQ(m->CalcRemainingPlayerExpForRankUp(), 0);
    EXPECT_EQ(FileInt("growth/player/rank"), 1) << "nothing is written before RunTransaction";

    EXPECT_EQ(Run(*m), std::vector<DBResult>{DBResult::Desc::Success});
    EXPECT_EQ(FileInt("growth/player/rank"), 3);
    EXPECT_EQ(FileInt("growth/player/totalExp"), 310);
}

TEST_F(UserStatusModelTest, ZeroExperienceAtExactlyTheNextRowsTotalRaisesTheRank) {
    CreateFile(1, 100, {{"change/normal", 1}});
    auto m = Make();
    // Adding nothing still runs the rank check, and a total equal to the next row's is enough: 100
    // >= 100 gives rank 2.
    m->AddTransactionAddPlayerExp(0);
    EXPECT_EQ(m->curPlayerLevel(), 2);
    // The bar counts from the current rank's row: 100 - 100 = 0 gained, out of 300 - 100 = 200.
    EXPECT_EQ(m->curExp(), 0);
    EXPECT_EQ(m->nextExp(), 200);
}

// Rank and experience read from a save may be anything: experience saturates at
// the int32 bounds and a rank below the table starts from its first row.
TEST_F(UserStatusModelTest, ExperienceAndRankFromTheSaveAtTheInt32Bounds) {
    constexpr int kMax = std::numeric_limits<std::int32_t>::max();
    constexpr int kMin = std::numeric_limits<std::int32_t>::min();
    struct Case {
        int rank;
        int exp;
        int gained;
        int expectedRank;
        int expectedExp;
    };
    // The first two cases would overflow upwards and the fourth downwards, so the total must stop
    // at the bound. In the third, the rank lies far below the table; the search starts at rank 1,
    // and 150 passes 100 but not 300, giving rank 2. A total below the first row's 0 still gives
    // rank 1.
    const Case cases[] = {
        {1, kMax, 1, 3, kMax},
        {3, kMax - 1, 5, 3, kMax},
        {kMin, 150, 0, 2, 150},
        {kMin, kMin, -1, 1, kMin},
        {1, kMin, 0, 1, kMin},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("rank " + std::to_string(c.rank) + ", exp " + std::to_string(c.exp) + " + " +
                     std::to_string(c.gained));
        // The store is shared by the cases, so each pass puts a new record in place and loads it
        // with a new model.
        CreateFile(c.rank, c.exp, {{"change/normal", 1}});
        auto m = Make();
        m->AddTransactionAddPlayerExp(c.gained);
        EXPECT_EQ(m->curPlayerLevel(), c.expectedRank);
        EXPECT_EQ(m->statusData().playerGrowthData().totalExp(), c.expectedExp);
        // With the lowest total at rank 1, the distance to 100 is 2147483748, which is 101 more
        // than an int32 can hold. A plain 32-bit subtraction would overflow here, so this guards
        // against a negative remainder.
        EXPECT_GE(m->CalcRemainingPlayerExpForRankUp(), 0);
        EXPECT_EQ(Run(*m), std::vector<DBResult>{DBResult::Desc::Success});
        EXPECT_EQ(FileInt("growth/player/rank"), c.expectedRank);
        EXPECT_EQ(FileInt("growth/player/totalExp"), c.expectedExp);
    }
}

TEST(UserStatusButtonParamEffect, ApplyRoundsSinglePrecisionProductsHalfAwayFromZero) {
    struct Case {
        int value;
        float rate;
        int expected;
    } cases[] = {
        {3, 1.5f, 5},   // 4.5
        {5, 0.9f, 5},   // single-precision 4.5; in double it would be 4.4999998
        {-3, 1.5f, -5}, // halves go away from zero
        {7, 1.0f, 7},
        {10, 0.44f, 4},
    };
    for (const Case& c : cases) {
        // The four rates start at 1, so after Apply they equal the effect's own factors. The three
        // whole-number fields get the same value and rate, so one expected number serves them all.
        UserStatusDataBaseModel::PlayerParam p{c.value, c.value, c.value, 1.0f, 1.0f, 1.0f, 1.0f};
        UserStatusDataBaseModel::ButtonParamEffect e{c.rate, c.rate, c.rate, 2.0f, 3.0f, 4.0f, 5.0f};
        e.Apply(p);
        EXPECT_EQ(p.life, c.expected) << c.value << " x " << c.rate;
        EXPECT_EQ(p.power, c.expected);
        EXPECT_EQ(p.defence, c.expected);
        // happyRate is multiplied by the effect's scoreRate, the fourth field; the two structs
        // name this pair differently.
        EXPECT_EQ(p.happyRate, 2.0f);
        EXPECT_EQ(p.jumpMoveSpdRate, 5.0f);
    }
}

TEST_F(UserStatusModelTest, GameStatusTruncatesTheChangeButtonsPowerAndMultipliesTheSupportRates) {
    CreateFile(1, 0, {{"change/normal", 1}, {"support/life", 1}, {"support/power", 1}},
               {"support/life", "null", "support/power", "null"});
    auto m = Make();

    UserStatusDataBaseModel::GameStatus bare;
    // With no support buttons the effect stays at 1 throughout, so the actual parameters must
    // equal the base ones. The base power and defence drop their fraction towards zero: 2.9
    // becomes 2 and -1.5 becomes -1, where rounding would give 3 and -2.
    m->GetGameStatus(bare, 1, "change/normal", 1, {});
    EXPECT_EQ(bare.baseParam.life, 3) << "rank row life; the change button's lifeRate is not used";
    EXPECT_EQ(bare.baseParam.power, 2);
    EXPECT_EQ(bare.baseParam.defence, -1);
    EXPECT_EQ(bare.actualParam.life, bare.baseParam.life);
    EXPECT_EQ(bare.actualParam.power, bare.baseParam.power);
    EXPECT_EQ(bare.actualParam.happyRate, bare.baseParam.happyRate);

    UserStatusDataBaseModel::GameStatus worn;
    // Uses the rank and worn buttons of the record. The two "null" slots add no factor, leaving
    // the product of support/life and support/power.
    m->GetCurrentGameStatus(worn);
    // Exact float comparison holds because the expected value is formed from the same
    // single-precision factors as in the model. A change of precision or of the order of
    // multiplication could break these checks by a last digit.
    EXPECT_EQ(worn.buttonEffectParam.powerRate, 1.2f * 1.5f);
    EXPECT_EQ(worn.buttonEffectParam.hpRate, 1.5f);
    EXPECT_EQ(worn.actualParam.life, 5) << "3 x 1.5 = 4.5 rounds to 5";
    // The rate applies to the already truncated power: 2 x 1.8 = 3.6 rounds to 4. Keeping 2.9
    // would give 5.22 and so 5.
    EXPECT_EQ(worn.actualParam.power, static_cast<int>(std::round(2.0f * (1.2f * 1.5f))));
    EXPECT_EQ(worn.actualParam.defence, -2);
    EXPECT_EQ(worn.specialActionParam, 7.5f) << "support buttons leave the special action alone";

    // The form parameters come from the actual values, after the support rates, and not from the
    // base values.
    const PomButtonParam p = worn.CreatePomButtonParam();
    EXPECT_EQ(p.life(), 5);
    EXPECT_EQ(p.power(), worn.actualParam.power);
    EXPECT_EQ(p.defence(), -2);
    EXPECT_EQ(p.normalMoveSpdRate(), 1.3f * 1.1f);
    EXPECT_EQ(p.jumpMoveSpdRate(), 1.4f * 0.9f);
    EXPECT_EQ(p.happyRate(), 1.1f * 2.0f);
    EXPECT_EQ(p.kaneeRate(), 1.2f * 0.5f);
    EXPECT_EQ(p.specialActionRate(), 7.5f);
}

TEST_F(UserStatusModelTest, SupportSlotsOpenInOrderUpToTheFirstClosedOne) {
    // The slots ask for ranks 1, 5, 3 and 10. At rank 4 slot 0 is open and slot 1 is not, so
    // counting stops there even though slot 2 asks only for 3.
    CreateFile(4, 0, {{"change/normal", 1}, {"support/life", 1}}, {"support/life", "null", "null", "null"});
    auto m = Make();
    EXPECT_EQ(m->GetUnLockSupportSlotNum(4), 1) << "slot 1 is closed, so slot 2 does not count";
    EXPECT_EQ(m->GetUnLockSupportSlotNum(0), 0);
    EXPECT_EQ(m->GetUnLockSupportSlotNum(10), 4);
    // Slot numbers start at 0, so slot 2 is the third entry.
    EXPECT_EQ(m->GetUnLockSupportSlotLevel(2), 3);
    // Only slot 0 is open at rank 4 and it holds a button; the empty slots behind it are closed
    // and do not count.
    EXPECT_TRUE(m->supportButtonSlotFull());
}

TEST_F(UserStatusModelTest, LevelCapHoldsAtAndAboveTheCapAndLevelUpSpendsTheCostRow) {
    CreateFile(1, 0, {{"change/normal", 1}, {"support/life", 2}});
    auto m = Make();
    TrnUserItemData items;
    // Level 2 asks for 200 kanee and 3 copies, and the record holds exactly that. Cost is thus
    // never the obstacle in the loop below, and CanButtonLevelUp depends on the cap alone.
    items.RegisterNewItem(TrnUserItemData::Category::Resource, "resource/kanee", 200);
    items.RegisterNewItem(TrnUserItemData::Category::Support, "support/life", 3);
    struct Case {
        int cap;
        bool reached;
    } cases[] = {{3, false}, {2, true}, {1, true} /* a level above its cap must not keep levelling */};
    for (const Case& c : cases) {
        MstButtonItemData::Dictionary dict;
        dict.Add("support/life", {"support/life", MstButtonGrowthData::Preset::Type::Normal, c.cap});
        const MstButtonItemData table(std::move(dict));
        EXPECT_EQ(m->ReachButtonLevelCap("support/life", table), c.reached) << "cap " << c.cap;
        EXPECT_EQ(m->CanButtonLevelUp("support/life", table, items), !c.reached) << "cap " << c.cap;
    }

    MstButtonItemData::Dictionary dict;
    dict.Add("support/life", {"support/life", MstButtonGrowthData::Preset::Type::Normal, 5});
    const MstButtonItemData table(std::move(dict));
    items.GetEditableAmountData(TrnUserItemData::Category::Resource, "resource/kanee")->UpdateAmount(-1);
    EXPECT_FALSE(m->CanButtonLevelUp("support/life", table, items)) << "199 kanee is short of the 200 asked";

    std::vector<std::pair<std::string, int>> spent;
    // This goes through although the check above refused, because the transaction tests nothing
    // itself; callers must ask CanButtonLevelUp first. The callback only records the amounts, so
    // items stays unchanged.
    m->AddTransactionLevelUpButton("support/life", table,
                                   [&](const std::string& id, std::int32_t v) { spent.emplace_back(id, v); });
    // The order matters: kanee first, then the copies. Both amounts come from the row of level 2,
    // read before the level is raised to 3.
    EXPECT_EQ(spent, (std::vector<std::pair<std::string, int>>{{"resource/kanee", -200}, {"support/life", -3}}));
    EXPECT_EQ(m->GetCurButtonLevel("support/life"), 3);
    EXPECT_EQ(Run(*m), std::vector<DBResult>{DBResult::Desc::Success});
    EXPECT_EQ(FileInt("growth/button/support/life/level"), 3);
}

TEST_F(UserStatusModelTest, AFailedTransactionKeepsItsChangesForTheNextOne) {
    CreateFile(1, 0, {{"change/normal", 1}});
    auto m = Make();
    // Changes all three separately written parts: button growth, equipment and player growth. The
    // 120 points pass the 100 of rank 2.
    m->AddTransactionRegisterNewButton("support/life");
    m->AddTransactionUpdateEquipmentSupportButton({"support/life", "null", "null", "null"});
    m->AddTransactionAddPlayerExp(120);

    _store.failWrites = true;
    // Three failed parts still give a single Failure.
    EXPECT_EQ(Run(*m), std::vector<DBResult>{DBResult::Desc::Failure});
    EXPECT_TRUE(m->hasPendingChanges());
    EXPECT_EQ(m->curPlayerLevel(), 2) << "memory keeps the change";

    _store.failWrites = false;
    // No change is added again here; the second run writes what the first one kept pending.
    EXPECT_EQ(Run(*m), std::vector<DBResult>{DBResult::Desc::Success});
    EXPECT_FALSE(m->hasPendingChanges());
    EXPECT_EQ(FileInt("growth/button/support/life/level"), 1);
    EXPECT_EQ(FileString("equip/support0"), "support/life");
    EXPECT_EQ(FileInt("growth/player/rank"), 2);

    // A transaction without pending changes must still publish Success, or a caller waiting for
    // completion would never hear back. The unchanged counter shows that the store was not called
    // at all.
    const int writes = _store.writes;
    EXPECT_EQ(Run(*m), std::vector<DBResult>{DBResult::Desc::Success});
    EXPECT_EQ(_store.writes, writes) << "nothing is left to write";
}

}  // namespace
