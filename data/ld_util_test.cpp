/*
 * Runs LDUtil against real files in a temporary folder that the fixture installs as the shared
 * storage's folder for each test. The tests move from missing files to round trips, type checks,
 * unreadable or rejected files, and finally batches. Results arrive through callbacks that run
 * inside the call, so locals captured by reference can be checked on the next line. The batch test
 * instead records trace lines and callbacks in one list, whose order and size show when each
 * commit happened.
 */
#include "data/ld_util.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/save/scoped_temp_folder.h"

namespace {

// A record with two required fields: another type name or a missing field gives none, which LDUtil
// reports as a failed load.
struct ScoreRecord {
    std::int32_t storeVersion = 1;
    std::int32_t score = 0;

    engine::SaveRecord ToSaveRecord() const {
        engine::SaveRecord r("ScoreRecord");
        r.SetInt32("_storeVersion", storeVersion);
        r.SetInt32("_score", score);
        return r;
    }
    static std::optional<ScoreRecord> FromSaveRecord(const engine::SaveRecord& r) {
        if (r.typeName() != "ScoreRecord") return std::nullopt;
        auto v = r.GetInt32("_storeVersion");
        auto s = r.GetInt32("_score");
        if (!v || !s) return std::nullopt;
        return ScoreRecord{*v, *s};
    }
    bool operator==(const ScoreRecord&) const = default;
};

// Has no fields, so the type name alone decides whether a stored record is accepted.
struct OtherRecord {
    engine::SaveRecord ToSaveRecord() const { return engine::SaveRecord("OtherRecord"); }
    static std::optional<OtherRecord> FromSaveRecord(const engine::SaveRecord& r) {
        if (r.typeName() != "OtherRecord") return std::nullopt;
        return OtherRecord{};
    }
};

class LDUtilTest : public ::testing::Test {
protected:
    void SetUp() override { engine::SaveStorage::Shared().SetFolder(_tmp.path()); }
    // Runs before _tmp is destroyed, so the shared storage no longer points at the temporary
    // folder when that goes away.
    void TearDown() override { engine::SaveStorage::Shared().SetFolder(engine::SaveStorage::DefaultFolder()); }
    engine::ScopedTempFolder _tmp{"pom-ldutil"};
};

TEST_F(LDUtilTest, MissingFileAnswersAtOnce) {
    LDUtil util("trn_sync_user_settings" + LDUtil::FileExtName);
    EXPECT_EQ(LDUtil::FileExtName, ".json");
    EXPECT_EQ(LDUtil::PassCode, "");
    EXPECT_FALSE(util.IsSettings());

    // Counts callbacks across four different calls; the total of 4 shows that each one answered
    // exactly once.
    int calls = 0;
    util.LoadValue<std::string>("class", [&](bool completed, std::optional<std::string> v) {
        ++calls;
        EXPECT_TRUE(completed);
        EXPECT_FALSE(v);
    });
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(util.LoadValue<ScoreRecord>("class"));
    EXPECT_FALSE(util.ExistKey("class"));
    EXPECT_FALSE(util.ExistSaveData());
    util.ExistSaveData([&](bool completed, bool exists) {
        ++calls;
        EXPECT_TRUE(completed);
        EXPECT_FALSE(exists);
    });
    util.LoadDictionary([&](bool completed, LDUtil::Dictionary d) {
        ++calls;
        EXPECT_TRUE(completed);
        EXPECT_TRUE(d.empty());
    });
    util.SaveDictionary({}, [&](bool completed) {
        ++calls;
        EXPECT_TRUE(completed);
    });
    EXPECT_EQ(calls, 4);
    EXPECT_FALSE(util.ExistSaveData());  // the empty dictionary wrote nothing
}

TEST_F(LDUtilTest, DictionariesAndValuesRoundTrip) {
    LDUtil util("trn_sync_user_episode1.json");
    bool saved = false;
    util.SaveDictionary({{"st1/data/isCleared", true}, {"st1/data/bestHappyScore", 120}, {"st1/c1", false}},
                        [&](bool completed) { saved = completed; });
    ASSERT_TRUE(saved);
    // Overwrites one key of the three. The full load further down still finds 3 entries, so a
    // single-value save merges into the file.
    ASSERT_TRUE(util.SaveValue<std::int32_t>("st1/data/bestHappyScore", 300));
    EXPECT_TRUE(std::filesystem::exists(_tmp.path() / "trn_sync_user_episode1.json"));

    util.LoadDictionary({"st1/data/bestHappyScore", "st1/c1"}, [](bool completed, LDUtil::Dictionary d) {
        EXPECT_TRUE(completed);
        EXPECT_EQ(d, (LDUtil::Dictionary{{"st1/c1", false}, {"st1/data/bestHappyScore", 300}}));
    });
    engine::ScopedLogCapture quiet;
    // One missing key fails the whole request, even though the other listed key is present.
    util.LoadDictionary({"st1/data/bestHappyScore", "st1/missing"},
                        [](bool completed, LDUtil::Dictionary) { EXPECT_FALSE(completed); });
    util.LoadDictionary([](bool completed, LDUtil::Dictionary d) {
        EXPECT_TRUE(completed);
        EXPECT_EQ(d.size(), 3u);
    });
    EXPECT_TRUE(util.ExistKey("st1/c1"));
    EXPECT_EQ(util.LoadValue<bool>("st1/data/isCleared"), true);

    // Re-targeting moves every operation to the other file.
    util.ResetFilePath("trn_sync_user_episode2.json");
    EXPECT_FALSE(util.ExistSaveData());
    EXPECT_FALSE(util.ExistKey("st1/c1"));
    // Episode 2 was never written, so this also pins that deleting a missing file counts as
    // success.
    ASSERT_TRUE(util.DeleteFile());
    util.ResetFilePath("trn_sync_user_episode1.json");
    ASSERT_TRUE(util.DeleteFile());
    EXPECT_FALSE(util.ExistSaveData());
}

TEST_F(LDUtilTest, RecordsUnderClassAreTypeChecked) {
    LDUtil util("trn_sync_user_mini_game1.json");
    bool saved = false;
    util.SaveValue("class", ScoreRecord{1, 950}, [&](bool completed) { saved = completed; });
    ASSERT_TRUE(saved);
    EXPECT_EQ(util.LoadValue<ScoreRecord>("class"), (ScoreRecord{1, 950}));

    engine::ScopedLogCapture quiet;
    int calls = 0;
    // The stored record itself loads, but its type name is ScoreRecord, so FromSaveRecord gives
    // none and the load is reported as not completed. A missing key would have completed.
    util.LoadValue<OtherRecord>("class", [&](bool completed, std::optional<OtherRecord> v) {
        ++calls;
        EXPECT_FALSE(completed);
        EXPECT_FALSE(v);
    });
    // Here the mismatch is found earlier: the entry is a record, not an integer, so the storage's
    // typed load fails.
    util.LoadValue<std::int32_t>("class", [&](bool completed, std::optional<std::int32_t>) {
        ++calls;
        EXPECT_FALSE(completed);
    });
    EXPECT_EQ(calls, 2);
}

TEST_F(LDUtilTest, UnreadableAndRejectedFilesReportNotCompleted) {
    engine::ScopedLogCapture quiet;
    { std::ofstream(_tmp.path() / "scenario.json") << "not json"; }
    LDUtil scenario("scenario.json");
    scenario.LoadDictionary([](bool completed, LDUtil::Dictionary) { EXPECT_FALSE(completed); });
    scenario.LoadValue<bool>("episode1", [](bool completed, std::optional<bool>) { EXPECT_FALSE(completed); });

    LDUtil escape("../outside.json");
    // Starts as true so that the false below must have come from the callback.
    bool completed = true;
    escape.SaveValue("k", true, [&](bool c) { completed = c; });
    EXPECT_FALSE(completed);
    escape.ExistSaveData([&](bool c, bool) { completed = c; });
    EXPECT_FALSE(completed);
    EXPECT_FALSE(std::filesystem::exists(_tmp.path().parent_path() / "outside.json"));
}

// Writes gathered by a batch reach the disk at its end; each then gets its trace
// line and callback in the order of the writes. A read of a file with a gathered
// write, and a new batch, commit what is gathered first.
TEST_F(LDUtilTest, BatchedWritesAnswerAtTheBatchEndInOrder) {
    engine::ScopedLogCapture quiet;
    std::vector<std::string> events;
    // Cuts each trace line after its first ']' and the character following it, leaving text such
    // as "save: wrote a.json" to compare.
    engine::Trace::SetSink([&](std::string_view line) { events.emplace_back(line.substr(line.find(']') + 2)); });
    LDUtil a("a.json");
    LDUtil b("b.json");
    // Builds a callback labelled with its file. what is captured by value because the callback
    // outlives this call; events is shared by reference and outlives the batches.
    auto answer = [&](const char* what) {
        return [&events, what](bool completed) { events.push_back(what + std::string(completed ? " ok" : " failed")); };
    };
    {
        LDUtil::Batch batch;
        a.SaveDictionary({{"k", 1}}, answer("a"));
        b.ReplaceDictionary({{"k", 2}}, answer("b"));
        // The temporary utility is gone before the batch ends, so its write depends on the path
        // copied when gathering. The rejected name is found only at the commit: it yields a failed
        // callback and no trace line, and the other two writes still succeed.
        LDUtil("bad/name.json").SaveDictionary({{"k", 3}}, answer("bad"));
        EXPECT_TRUE(events.empty());
        EXPECT_FALSE(std::filesystem::exists(_tmp.path() / "a.json"));
        // Pushed last inside the scope, so its place at the front of the list proves that no
        // report ran earlier.
        events.push_back("end");
    }
    EXPECT_EQ(events, (std::vector<std::string>{"end", "save: wrote a.json", "a ok", "save: wrote b.json", "b ok",
                                                "bad failed"}));
    events.clear();
    {
        LDUtil::Batch batch;
        a.SaveDictionary({{"k", 4}}, answer("a"));
        b.SaveDictionary({{"k", 5}}, answer("b"));
        EXPECT_EQ(LDUtil("c.json").LoadValue<std::int32_t>("k"), std::nullopt);
        EXPECT_TRUE(events.empty());  // another file: nothing committed
        // Reading a.json commits the whole batch, b.json included: two trace lines and two
        // callbacks make 4 events.
        EXPECT_EQ(a.LoadValue<std::int32_t>("k"), 4);
        EXPECT_EQ(events.size(), 4u);  // both written before the read
        a.SaveDictionary({{"k", 6}}, answer("a"));
        {
            // Opening the inner batch commits the outer one's pending write of 6, adding a trace
            // line and a callback: 4 + 2 = 6. Its own end adds two more for b.json, giving 8.
            LDUtil::Batch inner;
            EXPECT_EQ(events.size(), 6u);
            b.SaveDictionary({{"k", 7}}, answer("b"));
        }
        EXPECT_EQ(events.size(), 8u);
    }
    EXPECT_EQ(a.LoadValue<std::int32_t>("k"), 6);
    EXPECT_EQ(b.LoadValue<std::int32_t>("k"), 7);
    // The sink refers to the local events, so it must be removed before the test returns.
    engine::Trace::SetSink(nullptr);
}

}  // namespace
