// The first-run set-up over the real item and status stores in a temp save
// folder: what a fresh install writes, what a lost status file leaves of the
// player's items, and the models that then read those files back.
#include "data/model/user_initializer_model.h"

#include <filesystem>
#include <set>

#include "data/model/enemy_data_base_model.h"
#include "data/model/fit_album_data_base_model.h"
#include "data/model/item_data_base_model.h"
#include "data/model/lottery_data_base_model.h"
#include "data/model/omiyage_data_base_model.h"
#include "data/store/store_test_fixture.h"
#include "engine/assets/resources.h"
#include "engine/rx/subject.h"
#include "tests/support/game_assets.h"

namespace {

using ButtonType = MstCommonItemData::ButtonType;
using json = nlohmann::json;

// The tests seed, read and compare save files by these names, so both must equal the names the two
// stores write under.
const std::string kItemFile = "trn_sync_user_item.json";
const std::string kStatusFile = "trn_sync_user_status.json";

// Answers inside the query call itself, so the model hears the report only if it subscribed before
// it queried.
class FakeInitialSource : public IMstUserInitialDataBase {
public:
    explicit FakeInitialSource(std::optional<MstUserInitialData> data) : _data(std::move(data)) {}
    void QueryGetMstUserInitialData() override {
        using R = DBTaskResult<const MstUserInitialData*>;
        // No record means Failure. On success the pointer refers to _data, so the source has to
        // outlive the model's use of it.
        _subject.OnNext(_data ? R::Success(&*_data) : R::Failure());
    }
    MstQueryStream<MstUserInitialData> onCompleteQueryGetMstUserInitialData() const override {
        return _subject.AsObservable();
    }

private:
    std::optional<MstUserInitialData> _data;
    engine::rx::Subject<DBTaskResult<const MstUserInitialData*>> _subject;
};

// Two buttons and two resources. The cases below repeat these amounts as literals, so a change
// here has to be carried into their expected values.
MstUserInitialData FixtureRecord() {
    return MstUserInitialData::FromAsset(
        {{"change/normal", 1}, {"support/life", 2}, {"resource/kanee", 100}, {"resource/kedamaito", 10}},
        ButtonType::Change_Makoto);
}

// The stores are built before a test body runs, so files seeded in the body count only because the
// stores read them later, when Create asks.
class FirstRunTest : public StoreTest {
protected:
    static void SetUpTestSuite() { engine::Resources::SetAssetRoot(test_support::GameAssetRoot()); }

    // The recorder subscribes before CreateNewData because the report arrives before that call
    // returns. The whole list comes back, so comparing it with a one-element vector also proves
    // that nothing was reported twice.
    std::vector<DBResult> Create(IMstUserInitialDataBase& source) {
        UserInitializerModel m(&source, &_itemStore, &_statusStore);
        Recorded<DBResult> r(m.onCreateNewData());
        m.CreateNewData();
        return r.values;
    }
    // Lists whatever lies at the top level of the save folder, so a stray temporary file or
    // moved-aside copy makes an exact comparison fail.
    std::set<std::string> Files() const {
        std::set<std::string> out;
        for (const auto& e : std::filesystem::directory_iterator(_tmp.path())) out.insert(e.path().filename().string());
        return out;
    }
    // key -> value of a save file.
    std::map<std::string, json> Entries(const std::string& file) const {
        std::map<std::string, json> out;
        // A named copy is needed: items() refers to the json object, and a temporary would be gone
        // before the loop reads it.
        const json raw = ReadRaw(file);
        // Keeps the value and drops the type tag, so callers compare plain numbers and strings.
        for (const auto& [k, v] : raw.items()) out[k] = v["value"];
        return out;
    }

    TrnUserItemDataSave _itemStore{"user-1"};
    TrnUserPlayerStatusDataSave _statusStore{"user-1"};
};

TEST_F(FirstRunTest, AFreshInstallWritesExactlyTheItemAndStatusKeysWithTheirFirstValues) {
    FakeInitialSource source(FixtureRecord());
    ASSERT_EQ(Create(source), std::vector<DBResult>{DBResult::Desc::Success});

    // The status keys follow from the items: change/normal and support/life get growth records,
    // the two resources get none. support/life starts at level 1 although 2 copies are given,
    // since the amount is not the level. Empty slots hold the string "null", not a JSON null.
    const std::map<std::string, std::map<std::string, json>> expected = {
        {kItemFile,
         {{"change/normal", 1}, {"support/life", 2}, {"resource/kanee", 100}, {"resource/kedamaito", 10}}},
        {kStatusFile,
         {{"growth/button/change/normal/level", 1},
          {"growth/button/support/life/level", 1},
          {"equip/changeButton", "change/normal"},
          {"equip/support0", "null"},
          {"equip/support1", "null"},
          {"equip/support2", "null"},
          {"equip/support3", "null"},
          {"growth/player/rank", 1},
          {"growth/player/totalExp", 0},
          {"forConfirmExistValue", true}}},
    };
    EXPECT_EQ(Files(), (std::set<std::string>{kItemFile, kStatusFile}));
    for (const auto& [file, keys] : expected) {
        SCOPED_TRACE(file);
        EXPECT_EQ(Entries(file), keys);
    }
}

TEST_F(FirstRunTest, AMasterDataFailureWritesNothing) {
    FakeInitialSource source(std::nullopt);
    EXPECT_EQ(Create(source), std::vector<DBResult>{DBResult::Desc::Failure});
    EXPECT_TRUE(Files().empty());
}

// Fault: a lost status file used to reset the player's items to the first-run
// amounts.
TEST_F(FirstRunTest, ALostStatusFileKeepsEveryItemAndAddsOnlyTheMissingFirstRunItems) {
    // Each seed covers one case against the first-run record: more than the first-run amount (5000
    // against 100), less (3 against 10), a button the record lacks, and a string entry outside it.
    WriteEntries(kItemFile, {{"resource/kanee", "int32", 5000},
                             {"resource/kedamaito", "int32", 3},
                             {"change/dash", "int32", 2},
                             {"other/key", "string", "kept"}});
    FakeInitialSource source(FixtureRecord());
    ASSERT_EQ(Create(source), std::vector<DBResult>{DBResult::Desc::Success});

    auto items = Entries(kItemFile);
    EXPECT_EQ(items["resource/kanee"], 5000) << "never lowered";
    EXPECT_EQ(items["resource/kedamaito"], 3) << "an existing amount stays, even below the first-run one";
    EXPECT_EQ(items["change/dash"], 2);
    EXPECT_EQ(items["other/key"], "kept");
    EXPECT_EQ(items["change/normal"], 1) << "absent keys are added";
    EXPECT_EQ(items["support/life"], 2);

    auto status = Entries(kStatusFile);
    // change/dash is not in the first-run record, so this growth record can only come from the
    // item file. Owning 2 copies still gives level 1.
    EXPECT_EQ(status["growth/button/change/dash/level"], 1) << "an owned button gets its growth record";
    EXPECT_EQ(status["growth/button/change/normal/level"], 1);
    EXPECT_EQ(status["growth/player/rank"], 1);
}

TEST_F(FirstRunTest, AnUnreadableItemFileIsMovedAsideAndReplacedByTheFirstRunItems) {
    // These bytes do not parse as JSON, so the read fails, unlike a missing file.
    WriteBytes(kItemFile, "{broken");
    FakeInitialSource source(FixtureRecord());
    ASSERT_EQ(Create(source), std::vector<DBResult>{DBResult::Desc::Success});
    // Four is the number of first-run items.
    EXPECT_EQ(Entries(kItemFile).size(), 4u);
    const auto aside = AsideCopies(kItemFile);
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(ReadBytes(aside[0]), "{broken");
}

// The shipped first-run data, then every model of this folder's first run:
// they read the two files back and write nothing else.
TEST_F(FirstRunTest, TheShippedFirstRunIsReadBackByTheModelsWithoutFurtherFiles) {
    ScriptableMstPlayerInitialDataBase shipped;
    ASSERT_EQ(Create(shipped), std::vector<DBResult>{DBResult::Desc::Success});
    auto items = Entries(kItemFile);
    // Asserted first because the lookups below would insert a null for a missing key, and get<int>
    // throws on null.
    ASSERT_TRUE(items.contains("resource/kanee"));
    ASSERT_TRUE(items.contains("resource/kedamaito"));

    ScriptableMasterItemDataBase mstItems;
    ScriptableMstPresentDataBase mstPresents;
    ScriptableMasterButtonItemDataBase mstButtons;
    ScriptableMstLotteryDataBase mstLottery;
    ScriptableMasterOmiyageDataBase mstOmiyage;
    ScriptableMasterFitAlbumDataBase mstAlbum;
    ScriptableMasterEnemyDataBase mstEnemy;
    // No file is seeded for these three stores; the last check shows that reading them creates
    // none.
    TrnUserPresentBoxDataSave box("user-1");
    TrnUserOmiyageDataBase omiyageStore("user-1");
    TrnUserFitAlbumDataBase albumStore("user-1");

    ItemDataBaseModel item(&mstItems, &_itemStore, &mstPresents, &box, &mstButtons);
    LotteryDataBaseModel lottery(&mstLottery);
    OmiyageDataBaseModel omiyage(&mstOmiyage, &omiyageStore);
    FitAlbumDataBaseModel album(&mstAlbum, &albumStore);
    EnemyDataBaseModel enemy(&mstEnemy);
    std::vector<DBResult> reports;
    // Subscribed before the Initialize calls, so a report sent during one of them is caught.
    auto record = [&](const DBResult& r) { reports.push_back(r); };
    auto s1 = item.onInitialized().Subscribe(record);
    auto s2 = lottery.onInitialized().Subscribe(record);
    auto s3 = omiyage.onInitialized().Subscribe(record);
    auto s4 = album.onInitialized().Subscribe(record);
    auto s5 = enemy.onInitialized().Subscribe(record);
    item.Initialize();
    lottery.Initialize();
    omiyage.Initialize();
    album.Initialize();
    enemy.Initialize();
    // One report from each model: a silent model or a repeated report changes the length.
    EXPECT_EQ(reports, std::vector<DBResult>(5, DBResult::Desc::Success));
    // Compared with the values read from the file rather than literals, so new shipped amounts do
    // not break the case.
    EXPECT_EQ(item.kanee().value(), items["resource/kanee"].get<int>());
    EXPECT_EQ(item.kedamaito().value(), items["resource/kedamaito"].get<int>());
    EXPECT_NE(lottery.lotteryData(), nullptr);
    EXPECT_NE(enemy.enemyData(), nullptr);
    EXPECT_TRUE(enemy.initialized());
    EXPECT_EQ(Files(), (std::set<std::string>{kItemFile, kStatusFile}));
}

}  // namespace
