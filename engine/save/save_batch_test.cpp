// Saves written together by a SaveStorage::Batch: what reaches the disk, when
// each save is reported, and how one failure stays with its own save.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/save/safe_file.h"
#include "engine/save/save_storage.h"
#include "engine/save/scoped_temp_folder.h"

namespace engine {
namespace {

std::string ReadFile(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

struct Reports {
    std::vector<std::pair<std::string, bool>> seen;
    SaveStorage::Done For(const std::string& what) {
        return [this, what](bool saved) { seen.emplace_back(what, saved); };
    }
};

class SaveBatchTest : public ::testing::Test {
protected:
    ScopedLogCapture _log;
    ScopedTempFolder _tmp;
    std::filesystem::path _folder = _tmp.path() / "data" / "pom";  // made by the first write
    SaveStorage _storage{_folder};
};

// The batch's files hold what the same calls made one by one give, byte for
// byte, and none of it is on disk or reported before Commit.
TEST_F(SaveBatchTest, EverySaveIsOnDiskAsThePlainCallsWouldWriteIt) {
    ScopedTempFolder plainFolder;
    SaveStorage plain(plainFolder.path());
    for (SaveStorage* s : {&_storage, &plain}) ASSERT_TRUE(s->SaveAll("b.json", {{"old", 1}, {"keep", true}}));

    Reports reports;
    {
        SaveStorage::Batch batch(_storage);
        batch.SaveAll("a.json", {{"n", 1}, {"s", "one"}}, reports.For("a1"));
        batch.SaveAll("b.json", {{"old", 2}, {"new", "x"}}, reports.For("b"));
        batch.SaveAll("a.json", {{"n", 2}, {"r", SaveValue(SaveRecord("Pom.Rec"))}}, reports.For("a2"));
        batch.Replace("c.json", {{"only", 3}}, reports.For("c"));
        EXPECT_EQ(batch.pending(), 4u);
        EXPECT_TRUE(reports.seen.empty());
        EXPECT_FALSE(std::filesystem::exists(_folder / "a.json"));
        EXPECT_EQ(_storage.LoadAs<std::int32_t>("b.json", "old").value, 1);  // loads see the disk
        batch.Commit();
        EXPECT_EQ(batch.pending(), 0u);
    }
    EXPECT_EQ(reports.seen,
              (std::vector<std::pair<std::string, bool>>{{"a1", true}, {"b", true}, {"a2", true}, {"c", true}}));

    ASSERT_TRUE(plain.SaveAll("a.json", {{"n", 1}, {"s", "one"}}));
    ASSERT_TRUE(plain.SaveAll("b.json", {{"old", 2}, {"new", "x"}}));
    ASSERT_TRUE(plain.SaveAll("a.json", {{"n", 2}, {"r", SaveValue(SaveRecord("Pom.Rec"))}}));
    ASSERT_TRUE(plain.Replace("c.json", {{"only", 3}}));
    for (const char* name : {"a.json", "b.json", "c.json"}) {
        EXPECT_EQ(ReadFile(_folder / name), ReadFile(plainFolder.path() / name)) << name;
    }
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(_folder), {}), 3);  // no temporary file left
    EXPECT_EQ(_storage.LoadAs<std::int32_t>("a.json", "n").value, 2);
    EXPECT_FALSE(_log.Contains("warning"));
}

// A save is reported only once the whole batch is on disk; the end of the batch
// commits what is left, and a report may gather into the batch again.
TEST_F(SaveBatchTest, ReportsComeAfterEveryFileOfTheBatchIsInPlace) {
    std::vector<std::string> onDiskAtReport;
    int reported = 0;
    auto check = [&](bool saved) {
        EXPECT_TRUE(saved);
        ++reported;
        for (const char* name : {"a.json", "b.json"}) onDiskAtReport.push_back(ReadFile(_folder / name));
    };
    {
        SaveStorage::Batch batch(_storage);
        batch.SaveAll("a.json", {{"k", 1}}, check);
        batch.SaveAll("b.json", {{"k", 2}}, [&](bool saved) {
            check(saved);
            batch.SaveAll("a.json", {{"later", true}}, check);
        });
        batch.Commit();
        EXPECT_EQ(reported, 2);
        EXPECT_EQ(batch.pending(), 1u);
    }
    EXPECT_EQ(reported, 3);
    const std::string a = R"({"k":{"__type":"int32","value":1}})";
    const std::string b = R"({"k":{"__type":"int32","value":2}})";
    EXPECT_EQ(onDiskAtReport, (std::vector<std::string>{a, b, a, b, ReadFile(_folder / "a.json"), b}));
    EXPECT_EQ(_storage.LoadAs<bool>("a.json", "later").value, true);
}

// One failing save is reported false, with a warning for a failed write; the
// good saves of the same batch are written.
TEST(SaveBatch, AFailedSaveFailsAloneAndTheOthersAreWritten) {
    struct Case {
        const char* what;
        std::string name;
        SaveStorage::ValueMap values;
        void (*prepare)(const std::filesystem::path& folder);
        const char* logged;
    } cases[] = {
        {"rejected name", "../out.json", {{"k", 1}}, nullptr, "rejected file name"},
        {"record without a type", "r.json", {{"k", SaveValue(SaveRecord(""))}}, nullptr, "record without a valid type"},
        {"temporary file blocked",
         "t.json",
         {{"k", 1}},
         [](const std::filesystem::path& folder) { std::filesystem::create_directories(folder / ".t.json.tmp" / "x"); },
         "writing \"t.json\" failed: open temporary file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ScopedTempFolder tmp;
        SaveStorage storage(tmp.path());
        if (c.prepare) c.prepare(tmp.path());
        ScopedLogCapture log;
        Reports reports;
        {
            SaveStorage::Batch batch(storage);
            batch.SaveAll("good1.json", {{"k", 1}}, reports.For("good1"));
            batch.SaveAll(c.name, c.values, reports.For("bad"));
            batch.Replace("good2.json", {{"k", 2}}, reports.For("good2"));
        }
        EXPECT_EQ(reports.seen,
                  (std::vector<std::pair<std::string, bool>>{{"good1", true}, {"bad", false}, {"good2", true}}));
        EXPECT_EQ(storage.LoadAs<std::int32_t>("good1.json", "k").value, 1);
        EXPECT_EQ(storage.LoadAs<std::int32_t>("good2.json", "k").value, 2);
        EXPECT_TRUE(log.Contains(c.logged)) << ::testing::PrintToString(log.lines());
    }
}

// Saves are applied to the files as they are at Commit: a plain save made in
// between stays, and a storage sealed or left without a folder in between
// writes nothing.
TEST_F(SaveBatchTest, CommitAppliesToTheFilesAsTheyAreThen) {
    Reports reports;
    SaveStorage::Batch batch(_storage);
    batch.SaveAll("a.json", {{"batch", 1}}, reports.For("a"));
    ASSERT_TRUE(_storage.SaveAll("a.json", {{"plain", 2}}));
    batch.Commit();
    EXPECT_EQ(_storage.LoadAs<std::int32_t>("a.json", "plain").value, 2);
    EXPECT_EQ(_storage.LoadAs<std::int32_t>("a.json", "batch").value, 1);

    batch.SaveAll("a.json", {{"batch", 3}}, reports.For("sealed a"));
    batch.SaveAll("b.json", {{"k", 1}}, reports.For("sealed b"));
    _storage.SealWrites();
    batch.Commit();
    EXPECT_EQ(reports.seen,
              (std::vector<std::pair<std::string, bool>>{{"a", true}, {"sealed a", false}, {"sealed b", false}}));
    EXPECT_EQ(_storage.LoadAs<std::int32_t>("a.json", "batch").value, 1);
    EXPECT_FALSE(std::filesystem::exists(_folder / "b.json"));

    _storage.SetFolder(_folder);
    batch.SaveAll("lost.json", {{"k", 1}}, reports.For("no folder"));
    _storage.SetFolder({});
    batch.Commit();
    EXPECT_EQ(reports.seen.back(), (std::pair<std::string, bool>{"no folder", false}));
    EXPECT_FALSE(std::filesystem::exists("lost.json"));
}

SafeFile::Write NewWrite(std::string name, std::string bytes, unsigned mode = 0644) {
    SafeFile::Write w;
    w.name = std::move(name);
    w.bytes = std::move(bytes);
    w.mode = mode;
    return w;
}

// The file primitive under the batch: each write's own outcome, a name given
// twice, and folders made on the way.
TEST(SafeFileWriteAll, EachWriteHasItsOwnOutcome) {
    ScopedTempFolder tmp;
    const auto folder = tmp.path() / "new" / "folder";
    std::vector<SafeFile::Write> writes{NewWrite("x", "one"), NewWrite("y", "two", 0600), NewWrite("x", "again")};
    EXPECT_FALSE(SafeFile::WriteAllAtomically(folder, writes));
    EXPECT_TRUE(writes[0].written);
    EXPECT_TRUE(writes[1].written);
    EXPECT_FALSE(writes[2].written);
    EXPECT_NE(writes[2].error.find("twice"), std::string::npos) << writes[2].error;
    EXPECT_EQ(ReadFile(folder / "x"), "one");
    EXPECT_EQ(ReadFile(folder / "y"), "two");
    EXPECT_EQ(std::filesystem::status(folder / "y").permissions() & std::filesystem::perms::group_read,
              std::filesystem::perms::none);

    std::vector<SafeFile::Write> none;
    EXPECT_TRUE(SafeFile::WriteAllAtomically(folder, none));
    std::vector<SafeFile::Write> blocked(1);
    blocked[0].name = "z";
    EXPECT_FALSE(SafeFile::WriteAllAtomically(folder / "x" / "below", blocked));
    EXPECT_NE(blocked[0].error.find("cannot create folder"), std::string::npos) << blocked[0].error;

    // A temporary file left by a crash is replaced (and does not lend its mode);
    // a folder in its place fails that write alone.
    const auto leftover = folder / SafeFile::TempNameFor("w");
    { std::ofstream(leftover) << "torn"; }
    std::filesystem::permissions(leftover, std::filesystem::perms::all);
    std::filesystem::create_directory(folder / SafeFile::TempNameFor("v"));
    std::vector<SafeFile::Write> again{NewWrite("w", "whole", 0600), NewWrite("v", "kept out")};
    EXPECT_FALSE(SafeFile::WriteAllAtomically(folder, again));
    EXPECT_TRUE(again[0].written) << again[0].error;
    EXPECT_FALSE(again[1].written);
    EXPECT_EQ(ReadFile(folder / "w"), "whole");
    EXPECT_EQ(std::filesystem::status(folder / "w").permissions() & std::filesystem::perms::others_all,
              std::filesystem::perms::none);
    EXPECT_FALSE(std::filesystem::exists(leftover));
    EXPECT_FALSE(std::filesystem::exists(folder / "v"));
}

}  // namespace
}  // namespace engine
