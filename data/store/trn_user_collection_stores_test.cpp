#include "data/store/trn_user_collection_stores.h"

#include "data/store/store_test_fixture.h"
#include "engine/core/log.h"

namespace {

class CollectionStoresTest : public StoreTest {
protected:
    ITrnUserOmiyageDataBase::GetResult GetOmiyage() {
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
    TrnUserOmiyageDataBase _omiyage{"user-1"};
    TrnUserFitAlbumDataBase _album{"user-1"};
};

TEST_F(CollectionStoresTest, MissingFilesAreEmptyRecords) {
    auto o = GetOmiyage();
    ASSERT_TRUE(o.result.isSuccess());
    EXPECT_TRUE(o.resultData->GetData().empty());
    EXPECT_FALSE(o.resultData->GetData("om1").isCaptured());  // created on demand
    EXPECT_TRUE(o.resultData->ContainsOmiyage("om1"));
    auto a = GetAlbum();
    ASSERT_TRUE(a.result.isSuccess());
    EXPECT_TRUE(a.resultData->GetData().empty());
}

TEST_F(CollectionStoresTest, FlagsRoundTripAcrossSaves) {
    TrnUserOmiyageData record;
    EXPECT_TRUE(record.GetData("om1").SetCaptured(true));
    EXPECT_FALSE(record.GetData("om1").SetCaptured(true));
    Recorded<DBResult> saved(_omiyage.onCompleteQueryUpdateUserOmiyage());
    _omiyage.QueryUpdateUserOmiyageData({&record.GetData("om1")});
    auto later = GetOmiyage().resultData;
    ASSERT_TRUE(later);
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

TEST_F(CollectionStoresTest, IdsWithASlashKeepTheirFlags) {
    TrnUserOmiyageData record;
    record.GetData("omiyage/release_01").SetCaptured(true);
    Recorded<DBResult> saved(_omiyage.onCompleteQueryUpdateUserOmiyage());
    _omiyage.QueryUpdateUserOmiyageData({&record.GetData("omiyage/release_01")});
    auto loaded = GetOmiyage().resultData;
    ASSERT_TRUE(loaded);
    EXPECT_TRUE(loaded->GetData("omiyage/release_01").isCaptured());
}

TEST_F(CollectionStoresTest, UnknownFlagsMakeEntriesMalformedKeysFail) {
    engine::ScopedLogCapture quiet;
    WriteEntries("trn_sync_user_omiyage.json", {{"om2/other", "bool", true}});
    auto o = GetOmiyage();
    ASSERT_TRUE(o.result.isSuccess());
    EXPECT_TRUE(o.resultData->ContainsOmiyage("om2"));
    EXPECT_FALSE(o.resultData->GetData("om2").isCaptured());

    WriteEntries("trn_sync_user_omiyage.json", {{"om2", "bool", true}});
    EXPECT_TRUE(GetOmiyage().result.isFailure());
    WriteEntries("trn_sync_user_fitAlbum.json", {{"fa1/fitted", "int32", 1}});
    EXPECT_TRUE(GetAlbum().result.isFailure());
}

}  // namespace
