/*
 * Tests the item record on its own, then its save store, which is driven through queries and
 * through the raw save file. The fixture's Get() subscribes, issues a read and hands back the
 * record, and both store tests build on it. The round trip seeds the file, creates, reads, updates
 * and reads again, so each later step depends on what the earlier ones left in the file. The last
 * test covers a missing file and an entry of the wrong type.
 */
#include "data/store/trn_user_item_data_save.h"

#include "data/store/store_test_fixture.h"
#include "engine/core/log.h"

namespace {

using Category = TrnUserItemData::Category;
const std::string kFile = "trn_sync_user_item.json";

class ItemStoreTest : public StoreTest {
protected:
    // Subscribes before querying, because the result is expected to arrive during the call. A
    // failed read becomes an empty optional, so callers check it before use. EXPECT is used since
    // gtest's ASSERT macros can't appear in a function that returns a value.
    std::optional<TrnUserItemData> Get() {
        Recorded<IUserItemDataBase::GetResult> got(_store.onCompleteQueryGetUserItemData());
        _store.QueryGetUserItemData();
        EXPECT_EQ(got.values.size(), 1u);
        return got.last().result.isSuccess() ? got.last().resultData : std::nullopt;
    }
    TrnUserItemDataSave _store{"user-1"};
};

TEST(ItemDataTest, CategoriesAndAmounts) {
    EXPECT_EQ(TrnUserItemData::CategoryOf("change/normal"), Category::Change);
    EXPECT_EQ(TrnUserItemData::CategoryOf("support/life"), Category::Support);
    EXPECT_EQ(TrnUserItemData::CategoryOf("resource/kanee"), Category::Resource);
    EXPECT_EQ(TrnUserItemData::CategoryOf("support/changer"), Category::Change);  // substring test, "change" first

    TrnUserItemData items;
    EXPECT_TRUE(items.RegisterNewItem(Category::Resource, "resource/kedamaito"));
    EXPECT_TRUE(items.RegisterNewItem(Category::Resource, "resource/kanee", 10));
    // A second registration of the same id is refused and the first amount stays: 10, not 99, so
    // adding -25 below gives -15.
    EXPECT_FALSE(items.RegisterNewItem(Category::Resource, "resource/kanee", 99));
    EXPECT_TRUE(items.AddItem(Category::Resource, "resource/kanee", -25));  // amounts may go negative
    EXPECT_FALSE(items.AddItem(Category::Resource, "resource/none", 1));
    EXPECT_EQ(items.GetAmountData("resource/kanee")->amount(), -15);
    EXPECT_EQ(items.GetAmountData("resource/none"), nullptr);
    // The id exists, but under Resource; asking with another category must not find it.
    EXPECT_FALSE(items.HasItem(Category::Change, "resource/kanee"));
    EXPECT_EQ(items.GetItemIds(Category::Resource),
              (std::vector<std::string>{"resource/kedamaito", "resource/kanee"}));  // order of adding
}

TEST_F(ItemStoreTest, CreateReadUpdateRoundTrip) {
    TrnUserItemData items;
    items.RegisterNewItem(Category::Change, "change/normal", 1);
    items.RegisterNewItem(Category::Support, "support/life", 2);
    items.RegisterNewItem(Category::Resource, "resource/kanee", 300);
    // The file starts with a different amount, 5, which creation must replace with 300, and with a
    // key that belongs to no item category.
    WriteEntries(kFile, {{"resource/kanee", "int32", 5}, {"other/thing", "string", "kept"}});

    Recorded<DBResult> created(_store.onCompleteQueryCreateNewUserItemData());
    _store.QueryCreateNewUserItemData(items);
    ASSERT_EQ(created.values.size(), 1u);
    EXPECT_TRUE(created.last().isSuccess());
    EXPECT_EQ(ReadRaw(kFile)["other/thing"]["value"], "kept");  // other keys stay

    auto loaded = Get();
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->GetItemIds(Category::Change), std::vector<std::string>{"change/normal"});
    EXPECT_EQ(loaded->GetItemIds(Category::Support), std::vector<std::string>{"support/life"});
    EXPECT_EQ(loaded->GetAmountData("resource/kanee")->amount(), 300);
    EXPECT_FALSE(loaded->HasItem("other/thing"));

    loaded->AddItem(Category::Resource, "resource/kanee", -400);
    loaded->RegisterNewItem(Category::Resource, "resource/ticket", 1);
    Recorded<DBResult> updated(_store.onCompleteQueryUpdateUserItemData());
    // Only two entries are passed: kanee at 300 - 400 = -100 and the new ticket. support/life is
    // left out, and the read below expects its 2 unchanged.
    _store.QueryUpdateUserItemData({loaded->GetAmountData("resource/kanee"), loaded->GetAmountData("resource/ticket")});
    ASSERT_EQ(updated.values.size(), 1u);
    auto again = Get();
    ASSERT_TRUE(again);
    EXPECT_EQ(again->GetAmountData("resource/kanee")->amount(), -100);
    EXPECT_EQ(again->GetAmountData("resource/ticket")->amount(), 1);
    EXPECT_EQ(again->GetAmountData("support/life")->amount(), 2);
}

TEST_F(ItemStoreTest, MissingAndMalformedFiles) {
    engine::ScopedLogCapture quiet;
    auto empty = Get();  // read without a file: three empty maps
    ASSERT_TRUE(empty);
    EXPECT_TRUE(empty->GetItemIds(Category::Resource).empty());
    // An amount of another type is left out; the other items stay.
    WriteEntries(kFile, {{"resource/kanee", "bool", true}, {"change/macho", "int32", 1}});
    auto partial = Get();
    ASSERT_TRUE(partial);
    EXPECT_TRUE(partial->GetItemIds(Category::Resource).empty());
    EXPECT_EQ(partial->GetItemIds(Category::Change).size(), 1u);
}

}  // namespace
