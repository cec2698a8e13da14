/*
 * Runs the minigame model over the file store to check when the file is written, what an
 * unreadable file gives and how a disposed model answers.
 */
#include "data/model/mini_game1_data_base_model.h"

#include "data/store/store_test_fixture.h"
#include "engine/core/log.h"

namespace {

const std::string kMiniGameFile = "trn_sync_user_mini_game1.json";

class MiniGame1ModelTest : public StoreTest {
protected:
    TrnUserMiniGame1DataBase _store{"user-1"};
};

TEST_F(MiniGame1ModelTest, FirstStartHoldsDefaultsAndWritesOnlyOnTransaction) {
    MiniGame1DataBaseModel model(_store);
    EXPECT_EQ(model.userData(), nullptr);
    // The recorder has to subscribe first, because the result is published during Initialize.
    Recorded<DBResult> init(model.onInitialized());
    model.Initialize();
    ASSERT_EQ(init.values.size(), 1u);
    EXPECT_TRUE(init.last().isSuccess());
    EXPECT_TRUE(model.initialized());
    ASSERT_NE(model.userData(), nullptr);
    EXPECT_EQ(model.userData()->miniGameData1().storeVersion(), 1);
    EXPECT_EQ(model.userData()->miniGameData1().score(), 0);
    // A missing file is read as a success with defaults, and reading does not create it.
    EXPECT_FALSE(Exists(kMiniGameFile));

    model.userData()->editableMiniGameData1().SetScore(1234);
    // The edit has changed memory only.
    EXPECT_FALSE(Exists(kMiniGameFile));
    Recorded<DBResult> saved(model.onCompleteUpdatteMiniGame1Data());
    model.RunTransaction();
    ASSERT_EQ(saved.values.size(), 1u);
    EXPECT_TRUE(saved.last().isSuccess());

    // A second model over a fresh store reads the saved score back.
    TrnUserMiniGame1DataBase store2{"user-1"};
    // It reads under the same user id, so the score can only have come from the file.
    MiniGame1DataBaseModel reread(store2);
    reread.Initialize();
    ASSERT_NE(reread.userData(), nullptr);
    EXPECT_EQ(reread.userData()->miniGameData1().score(), 1234);
}

TEST_F(MiniGame1ModelTest, UnreadableFileGivesDefaultsAndIsKeptAsideOnWrite) {
    engine::ScopedLogCapture quiet;
    WriteBytes(kMiniGameFile, "{garbled");
    MiniGame1DataBaseModel model(_store);
    Recorded<DBResult> init(model.onInitialized());
    model.Initialize();
    ASSERT_EQ(init.values.size(), 1u);
    EXPECT_TRUE(init.last().isFailure());
    EXPECT_TRUE(model.initialized());
    ASSERT_NE(model.userData(), nullptr);
    EXPECT_EQ(model.userData()->miniGameData1().score(), 0);
    // Reading must leave the unreadable bytes where they are.
    EXPECT_EQ(ReadBytes(kMiniGameFile), "{garbled");

    model.userData()->editableMiniGameData1().SetScore(7);
    Recorded<DBResult> saved(model.onCompleteUpdatteMiniGame1Data());
    model.RunTransaction();
    EXPECT_TRUE(saved.last().isSuccess());
    // The write has moved the old file away instead of overwriting it, which leaves one copy.
    EXPECT_EQ(AsideCopies(kMiniGameFile).size(), 1u);

    model.Dispose();
    // The store pointer is gone now, so this takes the early Failure branch. Dispose does not
    // complete the update subject, so the recorder still hears it.
    model.RunTransaction();
    EXPECT_TRUE(saved.last().isFailure());
}

}  // namespace
