/*
 * Checks the two collection stores against real files in the temp folder of StoreTest: missing
 * files, saving and reading back, older ids with slashes, and entries that do not fit. GetOmiyage
 * and GetAlbum run a read and return the one result it reports. The tests save through a store or
 * write raw entries where they need a file, then compare the returned record or the file's
 * contents.
 */
#include "data/store/trn_user_collection_stores.h"

#include "data/store/store_test_fixture.h"
#include "engine/core/log.h"

namespace {

class CollectionStoresTest : public StoreTest {
protected:
    ITrnUserOmiyageDataBase::GetResult GetOmiyage() {
        // Subscribed before the query, because the query publishes before it returns. The result
        // is copied out, as the recorder ends with this function.
        Recorded<ITrnUserOmiyageDataBase::GetResult> got(_omiyage.onCompleteQueryGetUserOmiyageData());
        _omiyage.QueryGetUserOmiyageData();
        EXPECT_EQ(got.values.size(), 1u);
        return got.last();
    }
    ITrnUserFitAlbumDataBase::GetResult GetAlbum() {
        Recorded<ITrnUserFitAlbumDataBase::GetResult> got(_album.onCompleteQueryGetUserFitAlbumData());
        _album.QueryGetUserFitAlbumData();
        EXPECT_EQ(got.values.size(), 1u);
        return got.last();
    }
    // Built before SetUp switches the storage to the temp folder, so the tests need the stores to
    // find their file when a query runs, not at construction.
    TrnUserOmiyageDataBase _omiyage{"user-1"};
    TrnUserFitAlbumDataBase _album{"user-1"};
};

TEST_F(CollectionStoresTest, MissingFilesAreEmptyRecords) {
    auto o = GetOmiyage();
    ASSERT_TRUE(o.result.isSuccess());
    EXPECT_TRUE(o.resultData->GetData().empty());
    // GetData with an id adds the entry it is asked for, so the emptiness check has to come first.
    EXPECT_FALSE(o.resultData->GetData("om1").isCaptured());  // created on demand
    EXPECT_TRUE(o.resultData->ContainsOmiyage("om1"));
    auto a = GetAlbum();
    ASSERT_TRUE(a.result.isSuccess());
    EXPECT_TRUE(a.resultData->GetData().empty());
}

TEST_F(CollectionStoresTest, FlagsRoundTripAcrossSaves) {
    TrnUserOmiyageData record;
    EXPECT_TRUE(record.GetData("om1").SetCaptured(true));
    // The setter tells whether the flag changed: the first call turns it on, the second finds it
    // on.
    EXPECT_FALSE(record.GetData("om1").SetCaptured(true));
    Recorded<DBResult> saved(_omiyage.onCompleteQueryUpdateUserOmiyage());
    _omiyage.QueryUpdateUserOmiyageData({&record.GetData("om1")});
    auto later = GetOmiyage().resultData;
    ASSERT_TRUE(later);
    // Changes the record read back from the file, so the captured flag in the second save comes
    // from the first one.
    later->GetData("om1").SetViewed(true);
    _omiyage.QueryUpdateUserOmiyageData({&later->GetData("om1")});
    ASSERT_EQ(saved.values.size(), 2u);
    auto final = GetOmiyage().resultData;
    EXPECT_TRUE(final->GetData("om1").isCaptured());
    EXPECT_TRUE(final->GetData("om1").isViewed());

    TrnUserFitAlbumData album;
    album.GetData("fa1").SetViewed(true);
    Recorded<DBResult> savedAlbum(_album.onCompleteQueryUpdateUserFitAlbum());
    _album.QueryUpdateUserFitAlbumData({&album.GetData("fa1")});
    EXPECT_TRUE(savedAlbum.last().isSuccess());
    auto loaded = GetAlbum().resultData;
    EXPECT_FALSE(loaded->GetData("fa1").isFitted());
    EXPECT_TRUE(loaded->GetData("fa1").isViewed());
}

// A file written with the older ids ("omiyage/release_01") reads under the
// current ones ("omiyage_release_01") and is rewritten with them at once.
TEST_F(CollectionStoresTest, OlderIdsWithASlashAreReadAndRewrittenUnderTheCurrentIds) {
    // release_01 has both flags under an older id; release_02 has one key of each form, and the
    // two must end up in a single entry.
    WriteEntries("trn_sync_user_omiyage.json", {{"omiyage/release_01/captured", "bool", true},
                                                {"omiyage/release_01/viewed", "bool", false},
                                                {"omiyage_release_02/captured", "bool", true},
                                                {"omiyage/release_02/viewed", "bool", true}});
    WriteEntries("trn_sync_user_fitAlbum.json", {{"fitalbum/release_goal_01/viewed", "bool", true}});
    auto o = GetOmiyage();
    ASSERT_TRUE(o.result.isSuccess());
    EXPECT_TRUE(o.resultData->GetData("omiyage_release_01").isCaptured());
    EXPECT_TRUE(o.resultData->GetData("omiyage_release_02").isCaptured());
    EXPECT_TRUE(o.resultData->GetData("omiyage_release_02").isViewed());
    EXPECT_EQ(o.resultData->GetData().size(), 2u);
    const auto raw = ReadRaw("trn_sync_user_omiyage.json");
    // Two ids with two flags each make four keys, so no older key is left beside the new ones.
    EXPECT_EQ(raw.size(), 4u) << raw.dump();
    EXPECT_EQ(raw["omiyage_release_01/captured"]["value"], true);
    EXPECT_EQ(raw["omiyage_release_01/viewed"]["value"], false);
    EXPECT_EQ(raw["omiyage_release_02/viewed"]["value"], true);

    ASSERT_TRUE(GetAlbum().resultData->GetData("fitalbum_release_goal_01").isViewed());
    EXPECT_TRUE(ReadRaw("trn_sync_user_fitAlbum.json").contains("fitalbum_release_goal_01/viewed"));
    // Read again: nothing left to rewrite.
    const auto bytes = ReadBytes("trn_sync_user_omiyage.json");
    EXPECT_TRUE(GetOmiyage().resultData->GetData("omiyage_release_01").isCaptured());
    EXPECT_EQ(ReadBytes("trn_sync_user_omiyage.json"), bytes);
}

// Unknown flags only create their entry; a key without a flag or a flag of
// another type is left out and the others stay.
TEST_F(CollectionStoresTest, UnknownFlagsCreateEntriesAndBadEntriesAreLeftOut) {
    engine::ScopedLogCapture quiet;
    // Splits into id "om2" and flag "other": the entry is made before the flag name is compared,
    // so it exists with both flags false.
    WriteEntries("trn_sync_user_omiyage.json", {{"om2/other", "bool", true}});
    auto o = GetOmiyage();
    ASSERT_TRUE(o.result.isSuccess());
    EXPECT_TRUE(o.resultData->ContainsOmiyage("om2"));
    EXPECT_FALSE(o.resultData->GetData("om2").isCaptured());

    WriteEntries("trn_sync_user_omiyage.json", {{"om2", "bool", true}, {"om3/captured", "bool", true}});
    o = GetOmiyage();
    ASSERT_TRUE(o.result.isSuccess());
    // "om2" has no flag part and is dropped. The om2 entry of the first read is gone too, because
    // WriteEntries replaces the file and a read fills a new record.
    EXPECT_EQ(o.resultData->GetData().size(), 1u);
    EXPECT_TRUE(o.resultData->GetData("om3").isCaptured());
    WriteEntries("trn_sync_user_fitAlbum.json", {{"fa1/fitted", "int32", 1}, {"fa1/viewed", "bool", true}});
    auto a = GetAlbum();
    ASSERT_TRUE(a.result.isSuccess());
    // The int32 value 1 is not taken as true: its key is left out and the flag keeps its default.
    EXPECT_FALSE(a.resultData->GetData("fa1").isFitted());
    EXPECT_TRUE(a.resultData->GetData("fa1").isViewed());
}

}  // namespace
