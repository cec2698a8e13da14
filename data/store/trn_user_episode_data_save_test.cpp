/*
 * Checks the episode store against files on disk, then the in-memory rules of the records it
 * returns. The store tests create a file through the store or write its entries by hand, run a
 * query and inspect the result caught by a recorder. That recorder has to be subscribed before the
 * query starts, because the result is published before the query call returns. The last two tests
 * need no file: they build stage data directly and check how play results merge and how stars are
 * counted.
 */
#include "data/store/trn_user_episode_data_save.h"

#include "data/store/store_test_fixture.h"
#include "engine/core/log.h"

namespace {

// Spelled out instead of built with FileName(), so a change to the naming scheme fails these tests
// rather than passing unnoticed.
const std::string kFile = "trn_sync_user_episode1.json";

// Three stages with different starting states: s1 is open with two challenges, s2 starts locked
// because of its dependency flag, and meta has no challenges. The order s1, s2, meta is not
// alphabetical, which lets the round trip show how a read orders stages.
TrnUserEpisodeLayout Layout() {
    return {"episode1",
            {{"s1", false, {"s1/a", "s1/b"}}, {"s2", true, {"s2/a"}}, {"meta", false, {}}}};
}

// Stage "boss" is a boss stage; challenge ids ending in "/clear" are of the
// Clear type.
class FakeMaster : public IEpisodeMasterLookup {
public:
    // Both lookups ignore the episode id and always hold a value, so these tests do not reach the
    // case of an id unknown to the master data.
    std::optional<bool> IsBossStage(const std::string&, const std::string& stageId) const override {
        return stageId == "boss";
    }
    std::optional<bool> IsClearChallenge(const std::string&, const std::string& challengeId) const override {
        return challengeId.ends_with("/clear");
    }
};

class EpisodeStoreTest : public StoreTest {
protected:
    // Runs one read and folds both kinds of "no record" into nullopt: a failed result and a
    // success whose optional is empty. It also checks that a query publishes exactly once.
    std::optional<TrnUserEpisodeData> Get(const std::string& episodeId = "episode1") {
        Recorded<IUserEpisodeDataBase::GetResult> got(_store.onCompleteQueryGetUserEpisodeData());
        _store.QueryGetUserEpisodeData(episodeId);
        EXPECT_EQ(got.values.size(), 1u);
        if (got.values.empty() || got.last().result.isFailure()) return std::nullopt;
        return got.last().resultData;
    }
    // Declared before the store, which keeps a plain pointer to it. Members are destroyed in
    // reverse order, so the lookup outlives its user.
    FakeMaster _master;
    TrnUserEpisodeDataSave _store{"user-1", &_master};
};

// Follows one file through its life: absent, created, read, edited in memory, updated and read
// again.
TEST_F(EpisodeStoreTest, CreateReadUpdateRoundTrip) {
    Recorded<DBTaskResult<bool>> exist(_store.onCompleteQueryConfirmUserEpisodeDataExist());
    Recorded<DBResult> created(_store.onCompleteQueryCreateUserEpisodeData());
    _store.QueryConfirmUserEpisodeDataExist("episode1");
    _store.QueryCreateUserEpisodeData(Layout());
    // The same question before and after creation; the recorder keeps both answers in order, false
    // and then true.
    _store.QueryConfirmUserEpisodeDataExist("episode1");
    ASSERT_EQ(exist.values.size(), 2u);
    EXPECT_FALSE(exist.values[0].resultData);
    EXPECT_TRUE(exist.values[1].resultData);
    ASSERT_EQ(created.values.size(), 1u);
    EXPECT_TRUE(created.last().isSuccess());
    // Three stages with eight data keys each (three ints, five bools) plus the challenges s1/a,
    // s1/b and s2/a make 27 entries. A new per-stage key changes the 8.
    EXPECT_EQ(ReadRaw(kFile).size(), 3u * 8u + 3u);

    auto record = Get();
    ASSERT_TRUE(record);
    EXPECT_EQ(record->episodeId(), "episode1");
    // Stages come back sorted by id, not in the layout's order.
    EXPECT_EQ(record->stageIds(), (std::vector<std::string>{"meta", "s1", "s2"}));
    const auto* s1 = record->GetStageData("s1");
    ASSERT_TRUE(s1);
    EXPECT_EQ(s1->episodeId(), "episode1");
    EXPECT_TRUE(s1->isPlayable());
    EXPECT_FALSE(record->GetStageData("s2")->isPlayable());  // has dependency stages
    EXPECT_EQ(s1->challengeIds(), (std::vector<std::string>{"s1/a", "s1/b"}));
    EXPECT_EQ(record->GetChallengeData("s2/a")->stageId(), "s2");
    EXPECT_EQ(record->GetStageData("nope"), nullptr);
    EXPECT_EQ(record->GetChallengeData("nope/x"), nullptr);

    // A value of another stage written meanwhile must survive the update.
    {
        auto raw = ReadRaw(kFile);
        // Changed behind the record's back: the record in memory still holds the old score for s2.
        // If the update wrote more than the stages it is given, 77 would be overwritten.
        raw["s2/data/bestHappyScore"]["value"] = 77;
        WriteBytes(kFile, raw.dump());
    }
    // Points into the record, so the edits are visible through GetStageData("s1") when that stage
    // is handed to the update below.
    auto* edit = record->GetEditableStageData("s1");
    edit->SetPlayResult(true, 1200, 40000, 350);
    edit->FlgOnClearStageAnimPlayed();
    record->GetEditableChallengeData("s1/b")->SetCleared();
    Recorded<DBResult> updated(_store.onCompleteQueryUpdateUserEpisodeStageData());
    _store.QueryUpdateUserEpisodeStageData({record->GetStageData("s1")});
    ASSERT_EQ(updated.values.size(), 1u);
    EXPECT_TRUE(updated.last().isSuccess());

    // A fresh read, so the checks below see what reached the file and not the edited object.
    auto again = Get();
    ASSERT_TRUE(again);
    const auto* r1 = again->GetStageData("s1");
    EXPECT_TRUE(r1->isCleared());
    EXPECT_EQ(r1->bestHappyScore(), 1200);
    EXPECT_EQ(r1->bestTimeMilliSec(), 40000);
    EXPECT_EQ(r1->bestMoveDist(), 350);
    EXPECT_TRUE(r1->clearStageAnimPlayed());
    EXPECT_FALSE(r1->unlockStageAnimPlayed());
    EXPECT_TRUE(r1->GetChallengeData("s1/b")->isCleared());
    EXPECT_FALSE(r1->GetChallengeData("s1/a")->isCleared());
    EXPECT_EQ(again->GetStageData("s2")->bestHappyScore(), 77);
}

TEST_F(EpisodeStoreTest, OlderFileReadsOptionalKeysAsDefaults) {
    // Has no bestMoveDist and none of the three animation flags. The last two keys share their
    // first two parts, "s1/x", and therefore name one challenge; the count of 1 below shows they
    // are merged.
    WriteEntries(kFile, {{"s1/data/bestHappyScore", "int32", 5},
                         {"s1/data/bestTimeMilliSec", "int32", 9},
                         {"s1/data/isCleared", "bool", true},
                         {"s1/data/isPlayable", "bool", true},
                         {"s1/x", "bool", true},
                         {"s1/x/extra", "bool", false}});
    auto record = Get();
    ASSERT_TRUE(record);
    const auto* s1 = record->GetStageData("s1");
    EXPECT_EQ(s1->bestMoveDist(), 0);
    EXPECT_FALSE(s1->unlockStageAnimPlayed());
    EXPECT_FALSE(s1->clearStageAnimPlayed());
    EXPECT_FALSE(s1->clearAllChallengeAnimPlayed());
    EXPECT_EQ(s1->challengeDataNum(), 1);
    EXPECT_TRUE(s1->GetChallengeData("s1/x")->isCleared());  // the first key of the pair wins
}

// A stage group that is incomplete or mistyped fails the whole read, so no
// record built from defaults can be written back over good values.
// An entry that cannot be used is left out and its field takes its creation
// value; every other value stays. Only a file without a stage fails.
TEST_F(EpisodeStoreTest, BadEntriesDefaultOnlyTheirField) {
    engine::ScopedLogCapture quiet;
    // Each entry is [key, type, value]. Three elements matter: the JSON library turns a braced
    // list of pairs that start with a string into an object, not an array.
    const nlohmann::json good = {{"s1/data/bestHappyScore", "int32", 5},
                                 {"s1/data/bestTimeMilliSec", "int32", 9},
                                 {"s1/data/isCleared", "bool", true},
                                 {"s1/data/isPlayable", "bool", true},
                                 {"s1/data/bestMoveDist", "int32", 3},
                                 {"s1/c", "bool", true}};
    struct Case {
        const char* what;
        nlohmann::json change;  // [key, type, value]; a null type removes the key
        int happy, time, dist;
        bool playable, cleared, challenge;
    };
    // Each row lists what s1 must read as after one change to the good entries. In the second row
    // the score has become a bool, so happy falls from 5 to 0 while time 9 and distance 3 stay. In
    // the first, the missing isPlayable reads as locked.
    const Case cases[] = {
        {"required key missing", {"s1/data/isPlayable", nullptr, nullptr}, 5, 9, 3, false, true, true},
        {"required key of another type", {"s1/data/bestHappyScore", "bool", true}, 0, 9, 3, true, true, true},
        {"optional key of another type", {"s1/data/bestMoveDist", "string", "3"}, 5, 9, 0, true, true, true},
        {"an unknown type name", {"s1/data/bestTimeMilliSec", "float", 9}, 5, 0, 3, true, true, true},
        {"challenge flag not a bool", {"s1/c", "int32", 1}, 5, 9, 3, true, true, false},
        {"key without a second part", {"s1", "bool", true}, 5, 9, 3, true, true, true},
    };
    for (const auto& c : cases) {
        nlohmann::json entries = nlohmann::json::array();
        for (const auto& e : good) {
            // Drops the good entry that has the changed key, so the replacement below does not
            // stand beside it. The key "s1" matches none, so that row keeps all six entries and
            // adds a seventh.
            if (e[0] != c.change[0]) entries.push_back(e);
        }
        if (!c.change[1].is_null()) entries.push_back(c.change);
        WriteEntries(kFile, entries);
        auto record = Get();
        ASSERT_TRUE(record) << c.what;
        const auto* s1 = record->GetStageData("s1");
        ASSERT_NE(s1, nullptr) << c.what;
        EXPECT_EQ(s1->bestHappyScore(), c.happy) << c.what;
        EXPECT_EQ(s1->bestTimeMilliSec(), c.time) << c.what;
        EXPECT_EQ(s1->bestMoveDist(), c.dist) << c.what;
        EXPECT_EQ(s1->isPlayable(), c.playable) << c.what;
        EXPECT_EQ(s1->isCleared(), c.cleared) << c.what;
        const auto* ch = s1->GetChallengeData("s1/c");
        // An absent challenge and an uncleared one both count as false here; the test does not fix
        // which of the two a discarded flag leads to.
        EXPECT_EQ(ch != nullptr && ch->isCleared(), c.challenge) << c.what;
    }
    // One challenge key is enough for its stage to exist, with creation values in the data fields.
    WriteEntries(kFile, {{"s9/c", "bool", true}});
    auto lone = Get();
    ASSERT_TRUE(lone) << "a challenge of a stage without data keys";
    EXPECT_FALSE(lone->GetStageData("s9")->isCleared());
    WriteBytes(kFile, "{}");
    EXPECT_FALSE(Get()) << "a file without keys";
    EXPECT_FALSE(Get("episode2")) << "a missing file";
}

TEST_F(EpisodeStoreTest, UpdateWithoutEpisodeIdFails) {
    // The empty first argument is the episode id. With no other record to supply one, the store
    // has no file to write to, so the directory must stay empty.
    TrnUserEpisodeData::StageData anonymous("", "s1", true, false, 0, 0, 0, {}, false, false, false);
    Recorded<DBResult> updated(_store.onCompleteQueryUpdateUserEpisodeStageData());
    _store.QueryUpdateUserEpisodeStageData({&anonymous});
    ASSERT_EQ(updated.values.size(), 1u);
    EXPECT_TRUE(updated.last().isFailure());
    EXPECT_TRUE(std::filesystem::is_empty(_tmp.path()));
}

// Score and distance keep their highest value even when the stage was not cleared; time keeps its
// lowest value and counts only for a clear.
TEST(EpisodeStageDataTest, PlayResultKeepsBestValues) {
    TrnUserEpisodeData::StageData s("e", "s", true, false, 0, 0, 0, {}, false, false, false);
    s.SetPlayResult(false, 300, 99999, 50);  // not a clear: time and flag stay
    EXPECT_FALSE(s.isCleared());
    EXPECT_EQ(s.bestTimeMilliSec(), 0);
    EXPECT_EQ(s.bestHappyScore(), 300);
    EXPECT_EQ(s.bestMoveDist(), 50);
    struct Step {
        std::int32_t time, score, expectTime, expectScore;
    };
    // The stored time 0 means no clear yet, so 40000 replaces it although it is larger. After that
    // only a shorter time wins: 35000 does, 45000 does not. The score starts at 300 from the
    // failed run, so 100 leaves it alone and 500 raises it.
    const Step steps[] = {{40000, 100, 40000, 300}, {35000, 500, 35000, 500}, {45000, 200, 35000, 500}};
    for (const auto& st : steps) {
        // The call takes the score before the time, the reverse of the fields in Step.
        s.SetPlayResult(true, st.score, st.time, 0);
        EXPECT_TRUE(s.isCleared());
        EXPECT_EQ(s.bestTimeMilliSec(), st.expectTime);
        EXPECT_EQ(s.bestHappyScore(), st.expectScore);
    }
    EXPECT_EQ(s.bestMoveDist(), 50);
}

TEST(EpisodeDataTest, StarsCountClearedStagesNonClearChallenges) {
    using C = TrnUserEpisodeData::ChallengeData;
    using S = TrnUserEpisodeData::StageData;
    auto challenges = [](const std::string& stage, std::vector<std::string> names) {
        std::map<std::string, C> m;
        for (const auto& n : names) m.emplace(stage + "/" + n, C(stage, stage + "/" + n, false));
        return m;
    };
    std::map<std::string, S> stages;
    // s1 gives two stars, since its "clear" challenge is not counted. s2 gives none because it is
    // not cleared, and boss gives none while it is locked, although it is cleared.
    stages.emplace("s1", S("e", "s1", true, true, 0, 0, 0, challenges("s1", {"a", "b", "clear"}), false, false, false));
    stages.emplace("s2", S("e", "s2", true, false, 0, 0, 0, challenges("s2", {"a"}), false, false, false));
    stages.emplace("boss", S("e", "boss", false, true, 0, 0, 0, challenges("boss", {"a"}), false, false, false));
    FakeMaster master;
    TrnUserEpisodeData record("e", stages, &master);

    EXPECT_EQ(record.GetStarCount("s1"), 0);  // before any count
    // The second round shows that counting starts afresh: adding to the earlier result would give
    // 4.
    for (int round = 0; round < 2; ++round) {
        EXPECT_EQ(record.CalculateStarCount(), 2);
        EXPECT_EQ(record.GetStarCount("s1"), 2);
        EXPECT_EQ(record.GetStarCount("s2"), 0);
        EXPECT_EQ(record.GetStarCount("boss"), 0);
        EXPECT_EQ(record.GetStarCount(TrnUserEpisodeData::ChallengeData::TotalId), 2);
    }
    // Counts s1 and boss; unlike the stars, this count includes a locked boss stage.
    EXPECT_EQ(record.CalculateClearedStageCount(), 2);
    record.GetEditableStageData("boss")->MakePlayable();
    // Once playable, the boss stage adds its one challenge to the two stars of s1.
    EXPECT_EQ(record.CalculateStarCount(), 3);
    // Without master data no challenge can be classified, and the count is 0.
    EXPECT_EQ(TrnUserEpisodeData("e", stages, nullptr).CalculateStarCount(), 0);
}

}  // namespace
