/*
 * Runs the episode and area models against in-memory master data and a real file-backed user
 * store. Stage specs become master data through Episode, a fake source hands that data to the
 * model, and the store writes a JSON file that the tests read back. The fixture joins these parts:
 * Make builds and initializes a model, Run performs a transaction and collects its reports, and
 * File looks at what reached the disk. A test that calls Make twice acts out a restart, since the
 * second model reads the file the first one left. The area tests at the end put several such
 * episodes under one area model and check its totals.
 */
#include "data/model/episode_data_base_model.h"

#include <map>

#include "data/model/area_data_base_model.h"
#include "data/store/store_test_fixture.h"
#include "engine/core/log.h"
#include "engine/rx/combine.h"

namespace {

using Type = MstEpisodeData::ChallengeData::Type;
using StageType = MstEpisodeData::StageData::Type;

// The name is only the part after the slash. Episode puts the stage id in front, so "clear" under
// stage "a" becomes "a/clear". The constructor's defaults let a spec stop after the type when it
// has no parameter or present.
struct ChallengeSpec {
    ChallengeSpec(std::string n, Type t, int p = 0, std::string present = {})
        : name(std::move(n)), type(t), param(p), presentId(std::move(present)) {}
    std::string name;
    Type type;
    int param;
    std::string presentId;
};

// Dependencies are passed on as written: stages by bare id such as "a", challenges by full id such
// as "b/happy". A challenge dependency without its stage prefix would match no id that Episode
// builds.
struct StageSpec {
    std::string id;
    StageType type = StageType::Normal;
    std::vector<ChallengeSpec> challenges;
    std::vector<std::string> dependencyStages;
    std::vector<std::string> dependencyChallenges;
};

// Builds each stage by reading JSON through engine::ReadValue, so the private field names in the
// JSON must match the ones StageData reads. Challenges are created twice under the same id, once
// inside their stage and once in the episode-wide dictionary.
MstEpisodeData Episode(const std::string& episodeId, const std::vector<StageSpec>& specs) {
    MstEpisodeData::StageDictionary stages;
    MstEpisodeData::ChallengeDictionary challenges;
    for (const StageSpec& s : specs) {
        engine::Json cs = engine::Json::array();
        for (const ChallengeSpec& c : s.challenges) {
            const engine::Json j = {{"_challengeId", s.id + "/" + c.name},
                                    {"_type", static_cast<int>(c.type)},
                                    {"_param", c.param},
                                    {"_presentId", c.presentId}};
            cs.push_back(j);
            // This entry must agree with the JSON above in id, type, parameter and present, or a
            // lookup by challenge id would disagree with the stage's own list.
            challenges.Add(s.id + "/" + c.name, MstEpisodeData::ChallengeData(s.id + "/" + c.name, c.type, c.param,
                                                                              c.presentId));
        }
        const engine::Json j = {{"_stageId", s.id},           {"_stageTitle", s.id},
                                {"_type", static_cast<int>(s.type)}, {"_challenges", cs},
                                {"_dependencyClearStages", s.dependencyStages},
                                {"_dependencyChallengeIds", s.dependencyChallenges}};
        MstEpisodeData::StageData stage;
        engine::SerializationContext ctx;
        std::string error;
        // EXPECT is used because the ASSERT macros return without a value and do not compile in a
        // function that returns one. A stage that fails to read is still added, with the error
        // text in the test output.
        EXPECT_TRUE(engine::ReadValue(ctx, j, stage, error)) << error;
        stages.Add(s.id, std::move(stage));
    }
    return MstEpisodeData(episodeId, std::move(stages), std::move(challenges));
}

// Stage A opens B; C needs A and the meta stage's episode-star challenge.
std::vector<StageSpec> ThreeStages() {
    // The list holds four stages, the meta stage included, with 1 + 4 + 2 + 2 = 9 challenges.
    // Tests below depend on these numbers, so a change here has to be carried into their expected
    // counts.
    return {
        {"meta", StageType::Meta, {{"star10", Type::EpisodeStar, 10}}, {}, {}},
        {"a",
         StageType::Normal,
         {{"clear", Type::Clear}, {"happy", Type::Happy, 100, "resource/kanee"}, {"time", Type::TimeAttack, 60},
          {"fit", Type::CompleteFit}},
         {},
         {}},
        {"b", StageType::Normal, {{"clear", Type::Clear}, {"happy", Type::Happy, 50}}, {"a"}, {}},
        {"c", StageType::Boss, {{"clear", Type::Clear}, {"down", Type::NumDown, 3}}, {"a"}, {"meta/star10", "b/happy"}},
    };
}

// Answers inside the query call, so a subscription has to exist before the query is made. A
// success carries a pointer into the caller's map; map nodes do not move, so adding other episodes
// leaves that pointer valid. An id the map lacks gives a Failure.
class FakeEpisodeSource : public IMstEpisodeDataBase {
public:
    explicit FakeEpisodeSource(std::map<std::string, MstEpisodeData>* episodes) : _episodes(episodes) {}
    void QueryGetMstEpisodeData(const std::string& episodeId) override {
        auto it = _episodes->find(episodeId);
        _done.Publish(it == _episodes->end() ? DBTaskResult<const MstEpisodeData*>::Failure()
                                             : DBTaskResult<const MstEpisodeData*>::Success(&it->second));
    }
    MstQueryStream<MstEpisodeData> onCompleteQueryGetMstEpisodeData() const override { return _done.AsObservable(); }

private:
    std::map<std::string, MstEpisodeData>* _episodes;
    QueryCompletion<DBTaskResult<const MstEpisodeData*>> _done;
};

// The real store, whose writes can be made to fail.
class FlakyEpisodeStore : public IUserEpisodeDataBase {
public:
    FlakyEpisodeStore() : _real("user-1", nullptr) {}
    bool failWrites = false;
    // Counts stage updates only, including those made to fail; creating the episode's file is not
    // counted.
    int writes = 0;

    void QueryConfirmUserEpisodeDataExist(const std::string& id) override { _real.QueryConfirmUserEpisodeDataExist(id); }
    engine::rx::Observable<DBTaskResult<bool>> onCompleteQueryConfirmUserEpisodeDataExist() const override {
        return _real.onCompleteQueryConfirmUserEpisodeDataExist();
    }
    void QueryCreateUserEpisodeData(const TrnUserEpisodeLayout& layout) override {
        _real.QueryCreateUserEpisodeData(layout);
    }
    engine::rx::Observable<DBResult> onCompleteQueryCreateUserEpisodeData() const override {
        return _real.onCompleteQueryCreateUserEpisodeData();
    }
    void QueryGetUserEpisodeData(const std::string& id) override { _real.QueryGetUserEpisodeData(id); }
    engine::rx::Observable<GetResult> onCompleteQueryGetUserEpisodeData() const override {
        return _real.onCompleteQueryGetUserEpisodeData();
    }
    // In failing mode the real store is never reached, so the file keeps its old content while the
    // caller still gets a report within the call.
    void QueryUpdateUserEpisodeStageData(const std::vector<const IReadOnlyTrnUserEpisodeStageData*>& s) override {
        ++writes;
        if (failWrites) return _failed.Publish(DBResult::Desc::Failure);
        _real.QueryUpdateUserEpisodeStageData(s);
    }
    engine::rx::Observable<DBResult> onCompleteQueryUpdateUserEpisodeStageData() const override {
        // Real and simulated results arrive on one stream, so the model needs no second
        // subscription to see a forced failure.
        return engine::rx::Merge(_real.onCompleteQueryUpdateUserEpisodeStageData(), _failed.AsObservable());
    }
    void Dispose() override { _real.Dispose(); }

private:
    TrnUserEpisodeDataSave _real;
    QueryCompletion<DBResult> _failed;
};

// The store belongs to the fixture and not to the model, so models made one after another in a
// test share the same store object and files.
class EpisodeModelTest : public StoreTest {
protected:
    const std::string kFile = "trn_sync_user_episode1.json";

    // Replaces the master data of "episode1" and builds a new model on it. The recorder subscribes
    // before Initialize because the result is published before that call returns. Comparing the
    // whole list also catches a missing or a second report.
    std::unique_ptr<EpisodeDataBaseModel> Make(std::vector<StageSpec> stages = ThreeStages()) {
        _episodes.insert_or_assign("episode1", Episode("episode1", stages));
        auto m = std::make_unique<EpisodeDataBaseModel>(_source, _store);
        Recorded<DBResult> init(m->onInitialized());
        m->Initialize("episode1");
        EXPECT_EQ(init.values, std::vector<DBResult>{DBResult::Desc::Success});
        return m;
    }
    // Returns the reports published while RunTransaction runs. An empty list means the transaction
    // never answered, and two entries mean it answered twice, so tests compare against a list of
    // one.
    std::vector<DBResult> Run(EpisodeDataBaseModel& m) {
        Recorded<DBResult> done(m.onCompleteRunTransaction());
        m.RunTransaction();
        return done.values;
    }
    // Reads the file and not the model, which shows what was really saved. An entry is an object
    // whose "value" sits beside a type tag, under a key such as "a/data/isCleared" or, for a
    // challenge, "a/happy".
    engine::Json File(const std::string& key) const { return ReadRaw(kFile)[key]["value"]; }

    // Declared before _source, which holds its address: members are destroyed in reverse order, so
    // the map outlives the source.
    std::map<std::string, MstEpisodeData> _episodes;
    FakeEpisodeSource _source{&_episodes};
    FlakyEpisodeStore _store;
};

TEST_F(EpisodeModelTest, PlayResultsKeepTheBestTimeAfterTheFirstClearAndTheLargestScoreAndDistance) {
    auto m = Make();
    // The first four fields are one play's input and the last four are the record expected after
    // it. Rows build on each other, so their order matters: 40'000 becomes the best time because
    // no clear came before it, 35'000 beats it, and 45'000 does not.
    struct Play {
        bool clear;
        int score, time, dist;
        int bestScore, bestTime, bestDist;
        bool cleared;
    } plays[] = {
        {false, 70, 99'000, 30, 70, 0, 30, false},  // not a clear: the time stays 0
        {true, 50, 40'000, 10, 70, 40'000, 30, true},
        {true, 90, 35'000, 5, 90, 35'000, 30, true},
        {true, 10, 45'000, 80, 90, 35'000, 80, true},
    };
    for (const Play& p : plays) {
        m->AddTransactionSetStageResult("a", p.clear, p.score, p.time, p.dist);
        const auto* s = m->userData()->GetStageData("a");
        EXPECT_EQ(s->bestHappyScore(), p.bestScore);
        EXPECT_EQ(s->bestTimeMilliSec(), p.bestTime);
        EXPECT_EQ(s->bestMoveDist(), p.bestDist);
        EXPECT_EQ(s->isCleared(), p.cleared);
    }
    EXPECT_EQ(Run(*m), std::vector<DBResult>{DBResult::Desc::Success});
    // Four plays went into one transaction, and the file holds only the final record: the time
    // from the third play, the score from the third and the distance from the fourth.
    EXPECT_EQ(File("a/data/bestTimeMilliSec"), 35'000);
    EXPECT_EQ(File("a/data/bestHappyScore"), 90);
    EXPECT_EQ(File("a/data/bestMoveDist"), 80);
}

// Follows an unlock through memory, the list of changed stages and the file. Stage b needs only a,
// while c needs a and two challenges.
TEST_F(EpisodeModelTest, ClearingAStageUnlocksItsDependantsInTheSameTransaction) {
    auto m = Make();
    EXPECT_TRUE(m->userData()->GetStageData("a")->isPlayable());
    EXPECT_FALSE(m->userData()->GetStageData("b")->isPlayable());

    m->AddTransactionSetStageResult("a", true, 1, 1000, 0);
    EXPECT_EQ(m->updatedStages(), (std::vector<std::string>{"a", "b"})) << "c still needs its challenges";
    std::vector<std::string> presents;
    // The callback receives the present id of a challenge as it is cleared. Here "a/happy" carries
    // one, so exactly one id is expected.
    m->AddTransactionChallengeClear("a/happy", [&](const std::string& id) { presents.push_back(id); });
    EXPECT_EQ(presents, std::vector<std::string>{"resource/kanee"});
    EXPECT_EQ(m->updatedStages(), (std::vector<std::string>{"a", "b"})) << "a is listed once";
    EXPECT_EQ(Run(*m), std::vector<DBResult>{DBResult::Desc::Success});
    EXPECT_EQ(File("b/data/isPlayable"), true);
    EXPECT_EQ(File("a/happy"), true);
    // At this point c has its stage dependency but lacks "meta/star10" and "b/happy", so its saved
    // flag is still false.
    EXPECT_EQ(File("c/data/isPlayable"), false);

    // With a already cleared, these two challenges complete c's conditions. Clearing a challenge
    // must therefore check dependants again, just as clearing a stage does. Stage b itself is
    // never cleared, because c depends only on its challenge.
    m->AddTransactionChallengeClear("b/happy", {});
    m->AddTransactionChallengeClear("meta/star10", {});
    EXPECT_TRUE(m->userData()->GetStageData("c")->isPlayable());
    EXPECT_TRUE(m->CheckPlayable("c"));
}

TEST_F(EpisodeModelTest, StarChallengesLeaveOutClearAndEpisodeStarChallenges) {
    auto m = Make();
    m->AddTransactionChallengeClear("a/happy", {});
    m->AddTransactionChallengeClear("a/time", {});
    m->AddTransactionChallengeClear("a/clear", {});
    const auto a = m->GetStarChallengeInfo("a");
    // Stage a has four challenges. Its Clear challenge is left out of both numbers, which leaves
    // three stars, of which "happy" and "time" are cleared.
    EXPECT_EQ(a.clearedStarChallengeNum, 2);
    EXPECT_EQ(a.starChallengeNum, 3);
    const auto all = m->GetEpisodeStarChallengeInfo();
    EXPECT_EQ(all.clearedStarChallengeNum, 2);
    // Stage a gives 3, b gives 1 for "happy" and c gives 1 for "down". The meta stage adds
    // nothing, as its only challenge is of type EpisodeStar.
    EXPECT_EQ(all.starChallengeNum, 3 + 1 + 1);
    // The 10 is the parameter of "meta/star10". The other challenge c depends on, "b/happy", has
    // the parameter 50, which must not be added.
    EXPECT_EQ(m->GetUnLockStarNum("c"), 10) << "only the EpisodeStar dependency counts";
    EXPECT_EQ(m->GetUnLockStarNum("a"), 0);
}

// Each stage has just a Clear challenge, so clearing stage a is enough to make its all-challenges
// animation due as well.
TEST_F(EpisodeModelTest, TheFirstMapVisitAfterAClearMarksClearAndAllChallengeAnimationsTogether) {
    auto m = Make({{"a", StageType::Normal, {{"clear", Type::Clear}}, {}, {}},
                   {"b", StageType::Normal, {{"clear", Type::Clear}}, {"a"}, {}}});
    m->AddTransactionSetStageResult("a", true, 1, 1, 0);
    // This save empties the list of changed stages, so the list checked further down holds only
    // what the animation update adds.
    ASSERT_EQ(Run(*m), std::vector<DBResult>{DBResult::Desc::Success});
    m->AddTransactionUpdateStageAnimFlg();
    const auto* a = m->userData()->GetStageData("a");
    EXPECT_TRUE(a->unlockStageAnimPlayed());
    EXPECT_TRUE(a->clearStageAnimPlayed());
    EXPECT_TRUE(a->clearAllChallengeAnimPlayed());
    // Stage b was unlocked by a's clear, so its unlock animation is marked too, and that puts b on
    // the list beside a.
    EXPECT_TRUE(m->userData()->GetStageData("b")->unlockStageAnimPlayed());
    EXPECT_EQ(m->updatedStages(), (std::vector<std::string>{"a", "b"}));
    // A repeated visit finds the flags already set and must not list the stages a second time.
    m->AddTransactionUpdateStageAnimFlg();
    EXPECT_EQ(m->updatedStages().size(), 2u);
}

TEST_F(EpisodeModelTest, AFailedTransactionKeepsItsStagesListedForTheNextOne) {
    auto m = Make();
    m->AddTransactionSetStageResult("a", true, 5, 1000, 0);
    _store.failWrites = true;
    EXPECT_EQ(Run(*m), std::vector<DBResult>{DBResult::Desc::Failure});
    EXPECT_EQ(m->updatedStages(), (std::vector<std::string>{"a", "b"}));
    // Memory already holds the clear, but the failed write never reached the file, so the two
    // differ until a retry succeeds.
    EXPECT_EQ(File("a/data/isCleared"), false);

    _store.failWrites = false;
    // The play result is not added again. The stages left on the list are enough to write both the
    // clear of a and the unlock of b.
    EXPECT_EQ(Run(*m), std::vector<DBResult>{DBResult::Desc::Success});
    EXPECT_TRUE(m->updatedStages().empty());
    EXPECT_EQ(File("a/data/isCleared"), true);
    EXPECT_EQ(File("b/data/isPlayable"), true);

    // The counter is compared before and after an empty transaction, because the Success report
    // alone would not show whether the store was called.
    const int writes = _store.writes;
    EXPECT_EQ(Run(*m), std::vector<DBResult>{DBResult::Desc::Success});
    EXPECT_EQ(_store.writes, writes) << "nothing listed: Success without a write";
}

TEST_F(EpisodeModelTest, AStageTheFileLacksReadsAsItsCreationValues) {
    {
        // The inner scope ends the first model's life after it has written a file that knows only
        // stage "a" with one challenge. The model made afterwards has to merge that file with
        // larger master data.
        auto old = Make({{"a", StageType::Normal, {{"clear", Type::Clear}}, {}, {}}});
        old->AddTransactionSetStageResult("a", true, 7, 1000, 0);
        ASSERT_EQ(Run(*old), std::vector<DBResult>{DBResult::Desc::Success});
    }
    // The master data gains a challenge on "a" and two stages after the file was made.
    auto m = Make({{"a", StageType::Normal, {{"clear", Type::Clear}, {"new", Type::Happy, 1}}, {}, {}},
                   {"free", StageType::Normal, {{"clear", Type::Clear}}, {}, {}},
                   {"after", StageType::Normal, {{"clear", Type::Clear}, {"fit", Type::CompleteFit}}, {"free"}, {}}});
    const auto* a = m->userData()->GetStageData("a");
    EXPECT_EQ(a->bestHappyScore(), 7) << "stored values stay";
    EXPECT_TRUE(a->isCleared());
    // A fatal check, because the next line dereferences the result. The new challenge has no entry
    // in the file and must still exist in the record, uncleared.
    ASSERT_NE(a->GetChallengeData("a/new"), nullptr);
    EXPECT_FALSE(a->GetChallengeData("a/new")->isCleared());

    const auto* free = m->userData()->GetStageData("free");
    ASSERT_NE(free, nullptr);
    EXPECT_TRUE(free->isPlayable()) << "no dependency stages";
    EXPECT_FALSE(free->isCleared());
    const auto* after = m->userData()->GetStageData("after");
    ASSERT_NE(after, nullptr);
    // Stage "after" depends on "free", which is not cleared yet, so it starts locked although both
    // stages are equally new to the file.
    EXPECT_FALSE(after->isPlayable());
    EXPECT_EQ(after->challengeDataNum(), 2);
    // The stage has two challenges, but the Clear one gives no star, which leaves only "fit".
    EXPECT_EQ(m->GetStarChallengeInfo("after").starChallengeNum, 1);

    // Stages that came from master data alone must take part in unlocking and saving like the
    // stored ones.
    m->AddTransactionSetStageResult("free", true, 3, 500, 0);
    EXPECT_TRUE(m->userData()->GetStageData("after")->isPlayable());
    ASSERT_EQ(Run(*m), std::vector<DBResult>{DBResult::Desc::Success});
    EXPECT_EQ(File("free/data/isCleared"), true);
    EXPECT_EQ(File("after/data/isPlayable"), true);
    // Saving a stage also writes its uncleared challenges, so the key exists with the value false.
    EXPECT_EQ(File("after/fit"), false);
}

// An unreadable or stage-less file gives the creation values; the next
// transaction writes the whole record, and the storage keeps the unreadable
// bytes aside on that write.
TEST_F(EpisodeModelTest, AnUnreadableFileStartsFromCreationValuesAndTheNextTransactionWritesItWhole) {
    engine::ScopedLogCapture log;
    for (const char* bytes : {"{ garbled", "{}"}) {
        // Each round starts from an empty directory; otherwise the file or the aside copy from the
        // garbled round would be seen in the next one.
        std::filesystem::remove_all(_tmp.path());
        std::filesystem::create_directories(_tmp.path());
        WriteBytes(kFile, bytes);
        auto m = Make();
        ASSERT_TRUE(m->initialized()) << bytes;
        EXPECT_TRUE(log.Contains("trn_sync_user_episode1.json\" cannot be read")) << bytes;
        // Loading must leave the bytes alone, so a player who starts and quits without a
        // transaction still has the original file.
        EXPECT_EQ(ReadBytes(kFile), bytes) << "nothing is written before the next transaction";
        EXPECT_TRUE(m->userData()->GetStageData("a")->isPlayable());
        EXPECT_FALSE(m->userData()->GetStageData("b")->isPlayable());
        // All four stages are listed at once, although nothing was played. That is what makes the
        // next transaction write the complete record and not just the stages it changed.
        EXPECT_EQ(m->updatedStages().size(), 4u);

        m->AddTransactionSetStageResult("a", true, 120, 40000, 0);
        ASSERT_EQ(Run(*m), std::vector<DBResult>{DBResult::Desc::Success}) << bytes;
        const auto raw = ReadRaw(kFile);
        ASSERT_TRUE(raw.is_object()) << bytes;
        // Four stages with 8 data keys each give 32, and the 9 challenges bring the total to 41. A
        // new saved field on a stage changes the 8.
        EXPECT_EQ(raw.size(), 4u * 8 + 1 + 4 + 2 + 2) << "every stage and challenge key";
        EXPECT_EQ(File("a/data/isCleared"), true);
        EXPECT_EQ(File("b/data/isPlayable"), true);
        EXPECT_EQ(File("meta/data/isPlayable"), true);
        // The second character tells the two inputs apart: a blank in "{ garbled" and a closing
        // brace in "{}". Only the garbled bytes are kept aside; "{}" is valid JSON with no stages.
        EXPECT_EQ(AsideCopies(kFile).size(), bytes[1] == ' ' ? 1u : 0u) << bytes;
    }
}

// A model without a record (its master data failed) records nothing, so its
// transaction never reports a save.
TEST_F(EpisodeModelTest, AModelWithoutARecordNeverReportsASave) {
    // Built by hand because Make expects a successful initialization, and this episode id is not
    // in the source's map.
    EpisodeDataBaseModel m(_source, _store);
    Recorded<DBResult> init(m.onInitialized());
    m.Initialize("no-such-episode");
    ASSERT_EQ(init.values, std::vector<DBResult>{DBResult::Desc::Failure});
    m.AddTransactionSetStageResult("a", true, 1, 1, 0);
    // Failure is expected here even though nothing is listed. With a record, an empty list reports
    // Success, so the model has to tell the two cases apart.
    EXPECT_EQ(Run(m), std::vector<DBResult>{DBResult::Desc::Failure});
    EXPECT_FALSE(Exists(kFile));
}

// One unusable entry keeps every other stored value; the lost isPlayable of a
// stage without dependency stages comes back, and the next write keeps a
// copy of the old bytes and leaves a file that reads whole.
TEST_F(EpisodeModelTest, OneBadEntryDefaultsOnlyThatValue) {
    engine::ScopedLogCapture quiet;
    {
        // Writes a sound file with two played stages first, so the damage below touches two single
        // entries and leaves real values around them.
        auto old = Make();
        old->AddTransactionSetStageResult("a", true, 7, 1000, 0);
        old->AddTransactionSetStageResult("b", true, 5, 2000, 0);
        ASSERT_EQ(Run(*old), std::vector<DBResult>{DBResult::Desc::Success});
    }
    auto raw = ReadRaw(kFile);
    // Both entries remain valid JSON, but their type tags do not fit the values the record keeps,
    // so each is dropped alone. The file as a whole can still be parsed.
    raw["a/data/isPlayable"] = {{"__type", "int32"}, {"value", 1}};
    raw["b/data/bestHappyScore"] = {{"__type", "float"}, {"value", 5}};
    // The exact bytes are kept for the later comparison with the copy set aside.
    const std::string damaged = raw.dump();
    WriteBytes(kFile, damaged);

    auto m = Make();
    const auto* a = m->userData()->GetStageData("a");
    const auto* b = m->userData()->GetStageData("b");
    EXPECT_TRUE(a->isPlayable());
    EXPECT_EQ(a->bestHappyScore(), 7);
    EXPECT_TRUE(b->isCleared());
    EXPECT_EQ(b->bestTimeMilliSec(), 2000);
    // A lost score has nothing to be rebuilt from, so it falls back to 0. The flag of stage a can
    // be restored because a has no dependency stages.
    EXPECT_EQ(b->bestHappyScore(), 0);
    EXPECT_EQ(m->updatedStages(), std::vector<std::string>{"a"}) << "the restored flag is written next";

    ASSERT_EQ(Run(*m), std::vector<DBResult>{DBResult::Desc::Success});
    ASSERT_EQ(AsideCopies(kFile).size(), 1u);
    EXPECT_EQ(ReadBytes(AsideCopies(kFile).front()), damaged);
    EXPECT_EQ(File("a/data/isPlayable"), true);
    // Only a was listed, so b's lost score is not written as 0; its key is simply gone. The
    // unusable entry must not be carried over either, or the next load would meet it again.
    EXPECT_FALSE(ReadRaw(kFile).contains("b/data/bestHappyScore"));
    EXPECT_EQ(File("b/data/bestTimeMilliSec"), 2000);
    auto again = Make();
    EXPECT_EQ(again->userData()->GetStageData("b")->bestTimeMilliSec(), 2000);
    // An empty list after this reload shows that the repaired file needs no further restoring.
    EXPECT_TRUE(again->updatedStages().empty());
}

// ---------------------------------------------------------------- area model

class FakeAreaSource : public IMstAreaDataBase {
public:
    // Numbers the areas from 1 in the order given, puts them all in group 1 and uses the episode
    // id as symbol and name too.
    explicit FakeAreaSource(std::vector<std::string> episodeIds) {
        MstAreaData::Dictionary dict;
        int id = 1;
        for (const auto& e : episodeIds) {
            MstAreaData::Data d;
            engine::SerializationContext ctx;
            std::string error;
            const engine::Json j = {{"_areaId", id}, {"_dispNum", id}, {"_episodeId", e}, {"_symbolId", e},
                                    {"_name", e},    {"_note", ""},    {"_group", 1}};
            EXPECT_TRUE(engine::ReadValue(ctx, j, d, error)) << error;
            // The id is advanced only here, after the JSON has used it, so the dictionary key and
            // the entry's own _areaId agree.
            dict.Add(id++, std::move(d));
        }
        _table = MstAreaData(std::move(dict));
    }
    void QueryGetMstAreaData() override { _done.Publish(DBTaskResult<const MstAreaData*>::Success(&_table)); }
    MstQueryStream<MstAreaData> onCompleteQueryGetMstAreaData() const override { return _done.AsObservable(); }

private:
    MstAreaData _table;
    QueryCompletion<DBTaskResult<const MstAreaData*>> _done;
};

// Mixes two playable episodes with an unreadable file and an episode without master data, so the
// totals must cope with both kinds of trouble.
TEST_F(EpisodeModelTest, AreaTotalsCountClearedStagesAndStarsAndSkipModelsWithoutARecord) {
    _episodes.insert_or_assign("episode1", Episode("episode1", ThreeStages()));
    _episodes.insert_or_assign("episode2", Episode("episode2", ThreeStages()));
    // episode3 is active but its file is unreadable (nothing cleared, then);
    // episode4 has no master data.
    WriteBytes("trn_sync_user_episode3.json", "{ garbled");
    _episodes.insert_or_assign("episode3", Episode("episode3", ThreeStages()));
    FakeAreaSource areaSource({"episode1", "episode2", "episode3", "episode4"});
    AreaDataBaseModel area(areaSource);
    Recorded<DBResult> init(area.onInitialized());
    area.Initialize();
    ASSERT_EQ(init.values, std::vector<DBResult>{DBResult::Desc::Success});
    // The factory gives out a new source object per call, while all of them read the fixture's one
    // episode map.
    area.CreateEpisodeModels("user-1", [this] { return std::make_unique<FakeEpisodeSource>(&_episodes); });

    // An episode whose initialization fails still counts as active: episode4 is in the list with a
    // model that has no record, whereas the unknown episode5 has no model at all.
    ASSERT_EQ(area.ActiveEpisodeModels().size(), 4u);
    EXPECT_TRUE(area.EpisodeModel("episode1")->initialized());
    EXPECT_TRUE(area.EpisodeModel("episode3")->initialized()) << "creation values stand in for the unreadable file";
    EXPECT_FALSE(area.EpisodeModel("episode4")->initialized());
    EXPECT_EQ(area.EpisodeModel("episode5"), nullptr);

    auto* e1 = area.EpisodeModel("episode1");
    e1->AddTransactionSetStageResult("a", true, 1, 1, 0);
    e1->AddTransactionSetStageResult("b", true, 1, 1, 0);
    area.EpisodeModel("episode2")->AddTransactionSetStageResult("a", true, 1, 1, 0);
    // c is a boss stage: cleared but not playable, it adds no star.
    e1->editableUserData()->GetEditableStageData("c")->SetPlayResult(true, 0, 1, 0);

    // Stages a, b and c of episode1 and stage a of episode2 make 4. The calculation comes first
    // because the getter below returns the total it stored.
    EXPECT_EQ(area.CalculateClearedStageCount(), 4);
    EXPECT_EQ(area.clearedStageCount(), 4);
    // Per cleared stage its non-Clear challenges, cleared or not: a 3, b 1.
    EXPECT_EQ(area.CalculateStarCount(), 3 + 1 + 3);
    // Episode1 gives 3 for a and 1 for b, and episode2 gives 3 for a. The total must start again
    // from zero on each call, or this one would give 14.
    EXPECT_EQ(area.CalculateStarCount(), 7) << "a second count gives the same total";
    EXPECT_EQ(e1->userData()->GetStarCount("a"), 3);
}

}  // namespace
