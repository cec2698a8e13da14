// The souvenir and fit-album models over their real stores in a temp save
// folder and the shipped master data; a fake store makes a save fail.
#include "data/model/fit_album_data_base_model.h"
#include "data/model/omiyage_data_base_model.h"
#include "data/store/store_test_fixture.h"
#include "engine/assets/resources.h"
#include "engine/rx/subject.h"
#include "tests/support/game_assets.h"

namespace {

const std::string kOmiyageFile = "trn_sync_user_omiyage.json";
const std::string kAlbumFile = "trn_sync_user_fitAlbum.json";

// Answers inside the query call itself, so a model's save is finished when RunTransaction returns.
// Each write attempt is logged before the result goes out, which means failed attempts are counted
// too.
class FailingOmiyageStore : public ITrnUserOmiyageDataBase {
public:
    // Loading succeeds with an empty record whatever fail says, so a test can reach the save step
    // and fail only there.
    void QueryGetUserOmiyageData() override { _get.OnNext(GetResult::Success(TrnUserOmiyageData())); }
    engine::rx::Observable<GetResult> onCompleteQueryGetUserOmiyageData() const override { return _get.AsObservable(); }
    void QueryUpdateUserOmiyageData(const std::vector<const IReadOnlyTrnUserOmiyageData*>& entries) override {
        // The ids are copied out as strings, so the log does not depend on how long the entry
        // pointers stay valid.
        std::vector<std::string> ids;
        for (const auto* e : entries) ids.push_back(e->omiyageId());
        writes.push_back(ids);
        _update.OnNext(fail ? DBResult::Desc::Failure : DBResult::Desc::Success);
    }
    engine::rx::Observable<DBResult> onCompleteQueryUpdateUserOmiyage() const override {
        return _update.AsObservable();
    }
    void Dispose() override {}

    bool fail = true;
    std::vector<std::vector<std::string>> writes;

private:
    engine::rx::Subject<GetResult> _get;
    engine::rx::Subject<DBResult> _update;
};

// Album counterpart of the store above, but it keeps a running count in place of the ids.
class FailingAlbumStore : public ITrnUserFitAlbumDataBase {
public:
    void QueryGetUserFitAlbumData() override { _get.OnNext(GetResult::Success(TrnUserFitAlbumData())); }
    engine::rx::Observable<GetResult> onCompleteQueryGetUserFitAlbumData() const override {
        return _get.AsObservable();
    }
    void QueryUpdateUserFitAlbumData(const std::vector<const IReadOnlyTrnUserFitAlbumData*>& entries) override {
        // Adds entries, not calls: one call with two entries counts 2, and a failed call counts as
        // well.
        writes += static_cast<int>(entries.size());
        _update.OnNext(fail ? DBResult::Desc::Failure : DBResult::Desc::Success);
    }
    engine::rx::Observable<DBResult> onCompleteQueryUpdateUserFitAlbum() const override {
        return _update.AsObservable();
    }
    void Dispose() override {}

    bool fail = true;
    int writes = 0;

private:
    engine::rx::Subject<GetResult> _get;
    engine::rx::Subject<DBResult> _update;
};

class CollectionModelTest : public StoreTest {
protected:
    // Runs once before the first test of the suite, so the asset root is set before any master
    // source is asked for its data.
    static void SetUpTestSuite() { engine::Resources::SetAssetRoot(test_support::GameAssetRoot()); }

    // Works for both model types. The recorder subscribes before Initialize because the result is
    // published during that call. With no result it returns Failure, so last() is not asked of an
    // empty list.
    template <class M>
    DBResult Init(M& m) {
        Recorded<DBResult> r(m.onInitialized());
        m.Initialize();
        EXPECT_EQ(r.values.size(), 1u);
        return r.values.empty() ? DBResult::Desc::Failure : r.last();
    }
    // Returns every result published during the transaction. Comparing it with a one-element
    // vector therefore checks the outcome and also that it was reported exactly once.
    std::vector<DBResult> Save(OmiyageDataBaseModel& m) {
        Recorded<DBResult> r(m.onCompleteUpdatteOmiyageData());
        m.RunTransaction();
        return r.values;
    }
    std::vector<DBResult> Save(FitAlbumDataBaseModel& m) {
        Recorded<DBResult> r(m.onCompleteUpdatteFitAlbumData());
        m.RunTransaction();
        return r.values;
    }

    // The sources and stores belong to the fixture, so two models in one test share them and the
    // second can read what the first wrote.
    ScriptableMasterOmiyageDataBase _mstOmiyage;
    ScriptableMasterFitAlbumDataBase _mstAlbum;
    TrnUserOmiyageDataBase _omiyageStore{"user-1"};
    TrnUserFitAlbumDataBase _albumStore{"user-1"};
};

TEST_F(CollectionModelTest, FlagsQueueOnlyRealChangesAndAreWrittenOnceAndReadBack) {
    OmiyageDataBaseModel m(&_mstOmiyage, &_omiyageStore);
    ASSERT_TRUE(Init(m).isSuccess());
    ASSERT_NE(m.mstOmiyageData(), nullptr);
    EXPECT_FALSE(m.IsCaptured("release_01")) << "a first start has an empty record";
    EXPECT_EQ(Save(m), std::vector<DBResult>{DBResult::Desc::Success});
    EXPECT_FALSE(Exists(kOmiyageFile)) << "nothing queued touches no file";

    // The record is empty and reads as false, so setting false is no change and must not queue a
    // write.
    m.SetCaptured("release_01", false);
    EXPECT_TRUE(m.pendingIds().empty()) << "the value it already had";
    m.SetCaptured("release_01", true);
    m.SetViewed("release_01", true);
    // One id with two changed flags counts 2, because the queue grows per change and not per item.
    EXPECT_EQ(m.pendingIds().size(), 2u);
    EXPECT_EQ(Save(m), std::vector<DBResult>{DBResult::Desc::Success});
    EXPECT_TRUE(m.pendingIds().empty());
    auto raw = ReadRaw(kOmiyageFile);
    // The file has a record per flag, keyed by id and flag name, so one item with two flags gives
    // 2 records.
    EXPECT_EQ(raw.size(), 2u);
    EXPECT_EQ(raw["release_01/captured"]["value"], true);
    EXPECT_EQ(raw["release_01/viewed"]["value"], true);

    // A second model starts with no flags in memory, so what it reports must come through the
    // store.
    OmiyageDataBaseModel again(&_mstOmiyage, &_omiyageStore);
    ASSERT_TRUE(Init(again).isSuccess());
    EXPECT_TRUE(again.IsCaptured("release_01"));
    EXPECT_TRUE(again.IsViewed("release_01"));
}

// Only viewed is set, yet fitted must appear in the file as an explicit false: saving an entry
// writes both of its flags.
TEST_F(CollectionModelTest, TheAlbumWritesFittedAndViewed) {
    FitAlbumDataBaseModel m(&_mstAlbum, &_albumStore);
    ASSERT_TRUE(Init(m).isSuccess());
    ASSERT_NE(m.mstFitAlbumData(), nullptr);
    m.SetViewed("release_goal_01", true);
    EXPECT_EQ(Save(m), std::vector<DBResult>{DBResult::Desc::Success});
    auto raw = ReadRaw(kAlbumFile);
    EXPECT_EQ(raw["release_goal_01/fitted"]["value"], false);
    EXPECT_EQ(raw["release_goal_01/viewed"]["value"], true);
    FitAlbumDataBaseModel again(&_mstAlbum, &_albumStore);
    ASSERT_TRUE(Init(again).isSuccess());
    EXPECT_FALSE(again.IsFitted("release_goal_01"));
    EXPECT_TRUE(again.IsViewed("release_goal_01"));
}

// Fault: a failed save used to drop the queue, so the flags in memory never
// reached the file.
TEST_F(CollectionModelTest, AFailedSaveKeepsTheQueueForTheNextSaveInBothCollections) {
    // Declared before the model, so it is destroyed after it and the model's pointer stays valid
    // throughout.
    FailingOmiyageStore store;
    OmiyageDataBaseModel m(&_mstOmiyage, &store);
    ASSERT_TRUE(Init(m).isSuccess());
    m.SetCaptured("release_01", true);
    EXPECT_EQ(Save(m), std::vector<DBResult>{DBResult::Desc::Failure});
    EXPECT_EQ(m.pendingIds(), std::vector<std::string>{"release_01"});
    EXPECT_TRUE(m.IsCaptured("release_01")) << "memory keeps the flag";

    // No flag is set again before the second save, so the id can reach the store only from the
    // kept queue.
    store.fail = false;
    EXPECT_EQ(Save(m), std::vector<DBResult>{DBResult::Desc::Success});
    // The log holds the failed attempt and the successful one, each with the same single id.
    EXPECT_EQ(store.writes, (std::vector<std::vector<std::string>>{{"release_01"}, {"release_01"}}));
    EXPECT_TRUE(m.pendingIds().empty());

    FailingAlbumStore albumStore;
    FitAlbumDataBaseModel album(&_mstAlbum, &albumStore);
    ASSERT_TRUE(Init(album).isSuccess());
    album.SetViewed("release_goal_01", true);
    EXPECT_EQ(Save(album), std::vector<DBResult>{DBResult::Desc::Failure});
    EXPECT_EQ(album.pendingIds(), std::vector<std::string>{"release_goal_01"});
    albumStore.fail = false;
    EXPECT_EQ(Save(album), std::vector<DBResult>{DBResult::Desc::Success});
    // One entry in the failed save plus one in the successful save makes 2.
    EXPECT_EQ(albumStore.writes, 2);
    EXPECT_TRUE(album.pendingIds().empty());
}

TEST_F(CollectionModelTest, AnUnreadableFileReportsFailureAndTheModelPlaysOnWithAnEmptyRecord) {
    // The bytes must be in place before Init, since that is when the model reads the file.
    WriteBytes(kOmiyageFile, "not json");
    OmiyageDataBaseModel m(&_mstOmiyage, &_omiyageStore);
    EXPECT_TRUE(Init(m).isFailure());
    // A failed load still ends initialisation, so initialized() alone does not tell whether the
    // record was read.
    EXPECT_TRUE(m.initialized());
    EXPECT_FALSE(m.IsCaptured("release_01"));
    m.SetCaptured("release_01", true);
    EXPECT_EQ(Save(m), std::vector<DBResult>{DBResult::Desc::Success});
    // The save replaces the unreadable file, and exactly one copy of the old bytes must remain
    // beside it.
    EXPECT_EQ(AsideCopies(kOmiyageFile).size(), 1u) << "the garbled bytes are kept";
}

}  // namespace
