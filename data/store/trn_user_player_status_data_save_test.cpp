/*
 * Checks the player status store by writing a first-run record, editing what is loaded, saving it
 * part by part and loading it again. A second test feeds it older and partly bad files, built from
 * one good base with a single entry changed for each case. Get subscribes, queries and unwraps the
 * result, relying on publication during the call. The last test pins the button table and key
 * formats, which need no file.
 */
#include "data/store/trn_user_player_status_data_save.h"

#include "data/store/store_test_fixture.h"
#include "engine/core/log.h"

namespace {

const std::string kFile = "trn_sync_user_status.json";

// A small record with two buttons at level 1 and four empty slots. The key count in the round trip
// test depends on exactly these contents.
TrnUserPlayerStatusData FirstRun() {
    TrnUserButtonGrowthData buttons;
    buttons.RegisterNewButton("change/normal");
    buttons.RegisterNewButton("support/life");
    return TrnUserPlayerStatusData(TrnUserPlayerGrowthData(1, 0), std::move(buttons),
                                   TrnUserEquipmentItemData("change/normal", {"null", "null", "null", "null"}));
}

class StatusStoreTest : public StoreTest {
protected:
    // Folds a failed read into nullopt. The EXPECT doesn't stop the test, so last() is still
    // evaluated when the count is wrong.
    std::optional<TrnUserPlayerStatusData> Get() {
        Recorded<ITrnUserPlayerStatusDataBase::GetResult> got(_store.onCompleteQueryGetUserStatusData());
        _store.QueryGetUserStatusData();
        EXPECT_EQ(got.values.size(), 1u);
        return got.last().result.isSuccess() ? got.last().resultData : std::nullopt;
    }
    TrnUserPlayerStatusDataSave _store{"user-1"};
};

TEST_F(StatusStoreTest, CreateReadUpdateRoundTrip) {
    // Stays subscribed across both existence queries, so values[0] is the answer before creation
    // and values[1] the one after it.
    Recorded<DBTaskResult<bool>> exist(_store.onCompleteQueryConfirmUserPlayerStatusDataExist());
    _store.QueryConfirmUserPlayerStatusDataExist();
    Recorded<DBResult> created(_store.onCompleteQueryCreateNewUserStatusData());
    _store.QueryCreateNewUserStatusData(FirstRun());
    _store.QueryConfirmUserPlayerStatusDataExist();
    ASSERT_EQ(exist.values.size(), 2u);
    EXPECT_FALSE(exist.values[0].resultData);
    EXPECT_TRUE(exist.values[1].resultData);
    EXPECT_TRUE(created.last().isSuccess());
    // Two button levels, one change button, four slots, rank with experience, and the existence
    // marker: 10 keys.
    EXPECT_EQ(ReadRaw(kFile).size(), 2u + 1u + 4u + 2u + 1u);

    auto loaded = Get();
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->playerGrowthData().rank(), 1);
    // The order is that of the button table, where "change/normal" comes before "support/life".
    EXPECT_EQ(loaded->buttonGrowthData().buttonItemIds(), (std::vector<std::string>{"change/normal", "support/life"}));
    EXPECT_EQ(loaded->equipmentItemData().changeButton(), "change/normal");
    EXPECT_EQ(loaded->equipmentItemData().supportButtons().size(), 4u);

    // A reference into loaded, so these edits are what the update queries below send.
    auto& equip = loaded->editableEquipmentItemData();
    equip.UpdateSupportButtons({"support/life", "null", "null", "null"});
    EXPECT_EQ(equip.GetSlotNo("support/life"), 0);
    EXPECT_TRUE(equip.IsEquipped("change/normal"));
    EXPECT_FALSE(equip.IsEquipped("support/power"));
    loaded->editablePlayerGrowthData().UpdateData(4, 1234);
    // Takes the level from 1 to 2, which the last read checks.
    loaded->editableButtonGrowthData().LevelUp("support/life");

    // The three updates run one after another, each with its own recorder; the loop below then
    // shows that each published once and succeeded.
    Recorded<DBResult> eq(_store.onCompleteQueryUpdateEquipmentItemData());
    Recorded<DBResult> growth(_store.onCompleteQueryUpdatePlayerGrowthData());
    Recorded<DBResult> levels(_store.onCompleteQueryUpdateButtonGrowthData());
    _store.QueryUpdateEquipmentItemData(loaded->equipmentItemData());
    EXPECT_EQ(ReadRaw(kFile)["growth/player/rank"]["value"], 1);  // the equipment write leaves growth alone
    _store.QueryUpdatePlayerGrowthData(loaded->playerGrowthData());
    // Only the changed button is passed. "change/normal" isn't in the list and so isn't written.
    _store.QueryUpdateButtonGrowthData({loaded->buttonGrowthData().GetData("support/life")});
    for (const auto* r : {&eq, &growth, &levels}) {
        ASSERT_EQ(r->values.size(), 1u);
        EXPECT_TRUE(r->last().isSuccess());
    }

    // Reads from the file again, since loaded already holds the edited values and would prove
    // nothing about saving.
    auto again = Get();
    ASSERT_TRUE(again);
    EXPECT_EQ(again->playerGrowthData().rank(), 4);
    EXPECT_EQ(again->playerGrowthData().totalExp(), 1234);
    EXPECT_EQ(again->buttonGrowthData().GetData("support/life")->level(), 2);
    EXPECT_EQ(again->equipmentItemData().supportButtons()[0], "support/life");
}

TEST_F(StatusStoreTest, OlderAndPartlyBadFiles) {
    engine::ScopedLogCapture quiet;
    // Entries are key, type and value triples; with three elements each, the JSON library keeps
    // them as arrays rather than turning the list into an object. There is no slot 3 entry, as in
    // a three-slot file, and one level belongs to an id outside the button table.
    const nlohmann::json base = {{"growth/player/rank", "int32", 2},
                                 {"growth/player/totalExp", "int32", 10},
                                 {"equip/changeButton", "string", "change/normal"},
                                 {"equip/support0", "string", "null"},
                                 {"equip/support1", "string", "null"},
                                 {"equip/support2", "string", "support/life"},
                                 {"growth/button/support/life/level", "int32", 3},
                                 {"growth/button/support/unknown/level", "int32", 9}};
    WriteEntries(kFile, base);
    auto loaded = Get();
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->equipmentItemData().supportButtons(),
              (std::vector<std::string>{"null", "null", "support/life", "null"}));  // three-slot file
    EXPECT_EQ(loaded->buttonGrowthData().GetData("support/life")->level(), 3);
    // The level key is in the file, but loading asks only for ids in the table.
    EXPECT_FALSE(loaded->buttonGrowthData().ContainsButton("support/unknown"));

    // A value that is missing or of another type takes its first-run value;
    // the others stay.
    struct Case {
        const char* what;
        nlohmann::json change;  // null type: removed
        // The expected values after loading. A lifeLevel of 0 stands for a button without a
        // record, not for a stored level.
        int rank, lifeLevel;
        const char* changeButton;
        const char* slot2;
    };
    // The rank stored as the string "2" is expected to load as 1, which shows that a value of
    // another type is dropped and not converted.
    const Case cases[] = {
        {"rank missing", {"growth/player/rank", nullptr, nullptr}, 1, 3, "change/normal", "support/life"},
        {"change button of another type", {"equip/changeButton", "int32", 1}, 2, 3, "change/normal", "support/life"},
        {"slot 2 missing", {"equip/support2", nullptr, nullptr}, 2, 3, "change/normal", "null"},
        {"rank of another type", {"growth/player/rank", "string", "2"}, 1, 3, "change/normal", "support/life"},
        {"level of another type", {"growth/button/support/life/level", "bool", true}, 2, 0, "change/normal",
         "support/life"},
        {"slot 3 of another type", {"equip/support3", "int32", 0}, 2, 3, "change/normal", "support/life"},
    };
    for (const auto& c : cases) {
        nlohmann::json entries = nlohmann::json::array();
        for (const auto& e : base) {
            // Drops the base entry with the same key, so that a replacement doesn't appear twice.
            // For slot 3 nothing matches and the bad entry is simply added.
            if (e[0] != c.change[0]) entries.push_back(e);
        }
        // A null type means the case is about a missing key, so nothing is put back.
        if (!c.change[1].is_null()) entries.push_back(c.change);
        WriteEntries(kFile, entries);
        auto r = Get();
        ASSERT_TRUE(r) << c.what;
        EXPECT_EQ(r->playerGrowthData().rank(), c.rank) << c.what;
        // No case touches the experience, so 10 shows that one bad entry doesn't disturb its
        // neighbours.
        EXPECT_EQ(r->playerGrowthData().totalExp(), 10) << c.what;
        const auto* life = r->buttonGrowthData().GetData("support/life");
        // A level of another type leaves the button out of the record, so GetData returns null and
        // 0 is compared.
        EXPECT_EQ(life ? life->level() : 0, c.lifeLevel) << c.what;
        EXPECT_EQ(r->equipmentItemData().changeButton(), c.changeButton) << c.what;
        EXPECT_EQ(r->equipmentItemData().supportButtons()[2], c.slot2) << c.what;
    }
    WriteBytes(kFile, "{}");
    // Only a file with no keys at all fails; a single missing key does not, as the cases above
    // show.
    EXPECT_FALSE(Get()) << "a file without keys";
}

// Uses no fixture because only static members are called. The checked positions cover both ends of
// the table and the step from the 13 change buttons, 0 to 12, to the first support button at 13.
TEST(StatusStoreTableTest, ButtonKindsInValueOrder) {
    const auto& ids = TrnUserPlayerStatusDataSave::ButtonKindItemIds();
    ASSERT_EQ(ids.size(), 33u);
    EXPECT_EQ(ids[0], "change/normal");
    EXPECT_EQ(ids[6], "change/biribiri");
    EXPECT_EQ(ids[7], "change/bakuhatsu");
    EXPECT_EQ(ids[13], "support/life");
    EXPECT_EQ(ids[32], "support/reserve01");
    EXPECT_EQ(TrnUserPlayerStatusDataSave::ButtonLevelKey("change/normal"), "growth/button/change/normal/level");
    EXPECT_TRUE(TrnUserPlayerStatusDataSave::ToDBResult(false).isFailure());
}

}  // namespace
