/*
 * Checks SaveStorage against real files in a temporary folder, looking at both the results its
 * calls return and the bytes they leave on disk. Tests in the fixture share one storage rooted at
 * a "save" folder, and many open a second one on that folder to read what was really written or to
 * act as another writer. Results carry two answers: completed tells whether the read worked, and
 * the value or map tells what was found. Tests that alter process-wide settings such as HOME put
 * the earlier value back.
 */
#include "engine/core/app_folders.h"
#include "engine/save/save_storage.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include <fstream>
#include <iterator>
#include <stdlib.h>

#include "engine/core/json_depth.h"
#include "engine/core/log.h"
#include "engine/save/scoped_temp_folder.h"

namespace engine {
namespace {

// Binary mode keeps the bytes as they are, so callers can compare whole files exactly. A file that
// cannot be opened gives an empty string, not an error.
std::string ReadFile(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Plants contents without going through SaveStorage, which is how tests create damaged or foreign
// files. It replaces the whole file but does not create parent folders, so a test must make the
// folder first.
void WriteFile(const std::filesystem::path& p, const std::string& bytes) {
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out << bytes;
}

// The members are set out of alphabetical order and the name contains quotes, so a comparison with
// the written bytes also covers sorting and escaping.
SaveRecord SettingsRecord() {
    SaveRecord r("Settings.Data");
    r.SetInt32("_storeVersion", 1);
    r.SetInt32("_status", 5);
    r.SetBool("_muted", true);
    r.SetString("_name", "Pom \"1\"");
    return r;
}

class SaveStorageTest : public ::testing::Test {
protected:
    ScopedLogCapture _log;
    // Must stay declared before _storage, whose initializer uses its path. Destruction runs in
    // reverse, so the storage is gone before the folder is removed.
    ScopedTempFolder _tmp;
    SaveStorage _storage{_tmp.path() / "save"};
    // Repeats the folder given to _storage; the two must name the same place or the disk checks
    // look at the wrong files.
    std::filesystem::path File(const std::string& name) const { return _tmp.path() / "save" / name; }
};

TEST_F(SaveStorageTest, EveryTypeRoundTripsThroughDisk) {
    // The smallest int32 is spelled -2147483647 - 1 because 2147483648 does not fit in an int
    // before the minus sign is applied.
    const SaveStorage::ValueMap values = {
        {"int/min", SaveValue(std::int32_t{-2147483647 - 1})},
        {"int/max", SaveValue(std::int32_t{2147483647})},
        {"int/zero", SaveValue(0)},
        {"bool/t", SaveValue(true)},
        {"bool/f", SaveValue(false)},
        {"str/empty", SaveValue("")},
        {"str/text", SaveValue("h\u00e9llo \"q\" \\ / \n")},
        {"class", SaveValue(SettingsRecord())},
        {"class/empty", SaveValue(SaveRecord("Empty"))},
    };
    ASSERT_TRUE(_storage.SaveAll("a.json", values));

    SaveStorage fresh(_tmp.path() / "save");  // reads the file, not the cache
    auto all = fresh.LoadAll("a.json");
    ASSERT_TRUE(all.completed);
    EXPECT_EQ(all.values, values);
    // Loading key by key must agree with LoadAll. An empty optional never equals a value, so a
    // lost key fails here too.
    for (const auto& [key, v] : values) {
        auto one = fresh.Load("a.json", key);
        ASSERT_TRUE(one.completed) << key;
        EXPECT_EQ(one.value, v) << key;
    }
    EXPECT_EQ(fresh.LoadAs<std::int32_t>("a.json", "int/min").value, std::int32_t{-2147483647 - 1});
    EXPECT_EQ(fresh.LoadAs<std::string>("a.json", "str/text").value, "h\u00e9llo \"q\" \\ / \n");
    EXPECT_EQ(fresh.LoadAs<SaveRecord>("a.json", "class").value, SettingsRecord());
}

TEST_F(SaveStorageTest, FileIsCompactJsonWithTypeAndValue) {
    ASSERT_TRUE(_storage.Save("b.json", "st1/data/isCleared", true));
    ASSERT_TRUE(_storage.Save("b.json", "n", 42));
    ASSERT_TRUE(_storage.Save("b.json", "s", "x y"));
    ASSERT_TRUE(_storage.Save("b.json", "class", SettingsRecord()));
    // Keys come out sorted, whatever order they were saved in: "st1/data/isCleared" was saved
    // first and is written last. Within an entry "__type" precedes "value" for the same reason.
    // The exact comparison catches any change in spacing, order or escaping.
    EXPECT_EQ(ReadFile(File("b.json")),
              R"({"class":{"__type":"Settings.Data","value":{"_muted":true,"_name":"Pom \"1\"","_status":5,)"
              R"("_storeVersion":1}},"n":{"__type":"int32","value":42},"s":{"__type":"string","value":"x y"},)"
              R"("st1/data/isCleared":{"__type":"bool","value":true}})");
}

TEST_F(SaveStorageTest, SavingAKeyReplacesOnlyThatKey) {
    ASSERT_TRUE(_storage.SaveAll("c.json", {{"a", 1}, {"b", 2}}));
    ASSERT_TRUE(_storage.Save("c.json", "a", 10));
    // An entry's type is not fixed by its first write: "a" goes from 1 to 10 to a string, while
    // "b" must keep its 2.
    ASSERT_TRUE(_storage.Save("c.json", "a", "now a string"));
    SaveStorage fresh(_tmp.path() / "save");
    auto all = fresh.LoadAll("c.json");
    ASSERT_TRUE(all.completed);
    EXPECT_EQ(all.values, (SaveStorage::ValueMap{{"a", "now a string"}, {"b", 2}}));
    EXPECT_EQ(fresh.Keys("c.json").keys, (std::vector<std::string>{"a", "b"}));
}

TEST_F(SaveStorageTest, WritesThatChangeNothingLeaveTheFileAlone) {
    ASSERT_TRUE(_storage.SaveAll("u.json", {{"a", 1}, {"b", "two"}}));
    // The stamp is the means of telling whether a write touched the file, since equal contents
    // alone would not show a needless rewrite.
    const SafeFile::Stamp written = SafeFile::StampOf(File("u.json"));
    // The steps depend on their order, as each starts from the file the one before left: {a:1,
    // b:"two"} through the first three, then {a:true, b:"two"}, {a:true} and finally {a:true,
    // c:3}.
    struct Step {
        const char* name;
        // A plain function pointer, so the lambdas can capture nothing and receive the storage as
        // an argument.
        bool (*write)(SaveStorage&);
        bool rewrites;
    } steps[] = {
        {"same pair", [](SaveStorage& s) { return s.Save("u.json", "a", 1); }, false},
        {"same pairs", [](SaveStorage& s) { return s.SaveAll("u.json", {{"b", "two"}, {"a", 1}}); }, false},
        {"same whole file", [](SaveStorage& s) { return s.Replace("u.json", {{"a", 1}, {"b", "two"}}); }, false},
        {"same value, other type", [](SaveStorage& s) { return s.Save("u.json", "a", true); }, true},
        {"fewer keys", [](SaveStorage& s) { return s.Replace("u.json", {{"a", true}}); }, true},
        {"new key", [](SaveStorage& s) { return s.Save("u.json", "c", 3); }, true},
    };
    SafeFile::Stamp before = written;
    for (const Step& step : steps) {
        ASSERT_TRUE(step.write(_storage)) << step.name;
        const SafeFile::Stamp after = SafeFile::StampOf(File("u.json"));
        EXPECT_EQ(after != before, step.rewrites) << step.name;
        // Each step is measured against the previous one, not against the first write; otherwise
        // every step after the first rewrite would seem to rewrite.
        before = after;
    }
    SaveStorage fresh(_tmp.path() / "save");
    EXPECT_EQ(fresh.LoadAll("u.json").values, (SaveStorage::ValueMap{{"a", true}, {"c", 3}}));

    // Another writer's bytes with the same contents stay as they are.
    const std::string other = R"({ "k": {"value": 7, "__type": "int32"} })";
    // The spacing and the order of the two fields differ from what SaveStorage writes, so a
    // rewrite with equal contents would show in the bytes.
    WriteFile(File("w.json"), other);
    ASSERT_TRUE(_storage.Save("w.json", "k", 7));
    EXPECT_EQ(ReadFile(File("w.json")), other);
    ASSERT_TRUE(_storage.Save("w.json", "k", 8));
    EXPECT_EQ(fresh.LoadAs<std::int32_t>("w.json", "k").value, 8);
}

// A missing file counts as an empty one: reads complete and find nothing. This keeps "nothing
// saved yet" apart from "saved but unreadable", where completed is false.
TEST_F(SaveStorageTest, MissingFile) {
    auto one = _storage.Load("none.json", "k");
    EXPECT_TRUE(one.completed);
    EXPECT_FALSE(one.value);
    auto typed = _storage.LoadAs<std::string>("none.json", "k");
    EXPECT_TRUE(typed.completed);
    EXPECT_FALSE(typed.value);
    auto all = _storage.LoadAll("none.json");
    EXPECT_TRUE(all.completed);
    EXPECT_TRUE(all.values.empty());
    EXPECT_TRUE(_storage.Keys("none.json").completed);
    auto each = _storage.LoadEach("none.json");
    EXPECT_TRUE(each.completed);
    EXPECT_TRUE(each.entries.empty());
    EXPECT_FALSE(_storage.Exists("none.json"));
    EXPECT_FALSE(_storage.KeyExists("none.json", "k"));
    // LoadKeys is stricter than the other loads: each key asked for must be present, so one absent
    // key fails the call, while an empty list has nothing to miss.
    EXPECT_FALSE(_storage.LoadKeys("none.json", {"k"}).completed);
    EXPECT_TRUE(_storage.LoadKeys("none.json", {}).completed);
    // An empty dictionary completes and creates nothing.
    EXPECT_TRUE(_storage.SaveAll("none.json", {}));
    EXPECT_FALSE(std::filesystem::exists(File("none.json")));
}

TEST_F(SaveStorageTest, TypeCheckedLoadsFailInsteadOfConverting) {
    // The entries look alike on purpose: 1, true and "1" would pass for one another under loose
    // conversion.
    ASSERT_TRUE(_storage.SaveAll("d.json", {{"i", 1}, {"b", true}, {"s", "1"}, {"class", SettingsRecord()}}));
    EXPECT_FALSE(_storage.LoadAs<bool>("d.json", "i").completed);
    EXPECT_FALSE(_storage.LoadAs<std::int32_t>("d.json", "b").completed);
    EXPECT_FALSE(_storage.LoadAs<std::int32_t>("d.json", "s").completed);
    EXPECT_FALSE(_storage.LoadAs<std::string>("d.json", "class").completed);
    EXPECT_FALSE(_storage.LoadAs<SaveRecord>("d.json", "i").completed);

    // The keys are asked for in the order s, i, but the result is a map, so the order of the
    // request does not matter.
    auto listed = _storage.LoadKeys("d.json", {"s", "i"});
    ASSERT_TRUE(listed.completed);
    EXPECT_EQ(listed.values, (SaveStorage::ValueMap{{"i", 1}, {"s", "1"}}));
    // One missing key fails the whole call, even though "i" could be read.
    EXPECT_FALSE(_storage.LoadKeys("d.json", {"i", "missing"}).completed);
}

TEST_F(SaveStorageTest, MalformedEntriesFailTheirLoadsOnly) {
    // WriteFile creates no folders and the storage has not written yet, so the save folder is made
    // here.
    std::filesystem::create_directories(File(""));
    // Valid JSON, but "bad" is an int32 out of range and "odd" has no "__type".
    WriteFile(File("e.json"), R"({"bad":{"__type":"int32","value":4294967296},"ok":{"__type":"bool","value":true},)"
                              R"("odd":{"value":1},"f":{"__type":"int32","value":1.5}})");
    // 4294967296 is above the int32 maximum of 2147483647 and would become 0 if cut to 32 bits;
    // 1.5 is not an integer. Both must be refused, not adjusted.
    for (const char* key : {"bad", "odd", "f"}) EXPECT_FALSE(_storage.Load("e.json", key).completed) << key;
    EXPECT_EQ(_storage.LoadAs<bool>("e.json", "ok").value, true);
    // LoadAll is all or nothing: the three malformed entries fail it although "ok" is fine.
    // LoadEach below completes on the same file and leaves the bad ones without a value.
    EXPECT_FALSE(_storage.LoadAll("e.json").completed);
    // KeyExists asks only whether the key is there, not whether its entry can be decoded.
    EXPECT_TRUE(_storage.KeyExists("e.json", "odd"));
    // LoadEach gives what Load gives, key by key.
    auto each = _storage.LoadEach("e.json");
    ASSERT_TRUE(each.completed);
    ASSERT_EQ(each.entries.size(), 4u);
    for (const auto& [key, value] : each.entries) {
        auto one = _storage.Load("e.json", key);
        EXPECT_EQ(value.has_value(), one.completed) << key;
        if (value) {
            EXPECT_EQ(*value, *one.value) << key;
        }
    }
    EXPECT_EQ(each.entries[3].first, "ok");  // sorted: bad, f, odd, ok
    EXPECT_TRUE(each.entries[3].second);
}

// A record called "int32" would be read back as a plain integer, and an unnamed one could not be
// identified, so both are refused before a file is created.
TEST_F(SaveStorageTest, RecordsNeedATypeNameOfTheirOwn) {
    EXPECT_FALSE(_storage.Save("r.json", "class", SaveRecord()));
    EXPECT_FALSE(_storage.Save("r.json", "class", SaveRecord("int32")));
    EXPECT_FALSE(std::filesystem::exists(File("r.json")));
}

TEST_F(SaveStorageTest, CorruptFileFailsAndIsKeptAsideByTheNextWrite) {
    std::filesystem::create_directories(File(""));
    // Cut off in the middle of a key, as an interrupted write would leave it.
    const std::string garbage = "{\"a\":{\"__type\":\"int32\",\"val";
    WriteFile(File("f.json"), garbage);

    std::vector<std::string> trace;
    Trace::SetSink([&](std::string_view l) { trace.emplace_back(l); });

    EXPECT_FALSE(_storage.Load("f.json", "a").completed);
    EXPECT_FALSE(_storage.LoadAll("f.json").completed);
    EXPECT_FALSE(_storage.Keys("f.json").completed);
    EXPECT_FALSE(_storage.LoadEach("f.json").completed);
    // With an unreadable file no key can be found, yet Exists on the next line still succeeds
    // because it does not depend on the contents.
    EXPECT_FALSE(_storage.KeyExists("f.json", "a"));
    EXPECT_TRUE(_storage.Exists("f.json"));
    EXPECT_EQ(ReadFile(File("f.json")), garbage);  // loads never touch it

    // Nothing can be merged from the damaged file, so the new one holds just "b", and the old
    // bytes survive under the numbered name.
    ASSERT_TRUE(_storage.Save("f.json", "b", 2));
    EXPECT_EQ(ReadFile(File("f.unreadable-1.json")), garbage);
    EXPECT_EQ(ReadFile(File("f.json")), R"({"b":{"__type":"int32","value":2}})");
    EXPECT_TRUE(_log.Contains("f.unreadable-1.json"));
    // One line in total: the failed loads above add none, and only moving the file aside is
    // traced.
    ASSERT_EQ(trace.size(), 1u);
    EXPECT_NE(trace[0].find("save: unreadable \"f.json\" kept as \"f.unreadable-1.json\""), std::string::npos);

    // A second corruption goes to the next free name.
    WriteFile(File("f.json"), "[1,2]");
    EXPECT_FALSE(_storage.Load("f.json", "b").completed);
    ASSERT_TRUE(_storage.SaveAll("f.json", {{"c", true}}));
    EXPECT_EQ(ReadFile(File("f.unreadable-2.json")), "[1,2]");
    EXPECT_EQ(ReadFile(File("f.unreadable-1.json")), garbage);
    Trace::SetSink(nullptr);
}

// A file nested deeper than the JSON limit would overflow the stack when written
// back: it is unreadable, and the next write keeps it aside untouched.
TEST_F(SaveStorageTest, FileNestedTooDeepIsUnreadableAndKeptAside) {
    // Wraps the number 1 in the given count of arrays: nested(2) is "[[1]]".
    auto nested = [](int levels) { return std::string(levels, '[') + "1" + std::string(levels, ']'); };
    struct Case {
        const char* name;
        std::string bytes;
        bool readable;
    };
    // The object around the entries counts as a level too. kMaxJsonDepth arrays inside it are
    // therefore one level too many, and kMaxJsonDepth - 1 arrays reach the limit exactly.
    const Case cases[] = {
        {"an entry nested 100000 deep", "{\"a\":" + nested(100000) + ",\"k\":{\"__type\":\"int32\",\"value\":1}}", false},
        {"an entry nested just past the limit", "{\"a\":" + nested(kMaxJsonDepth) + "}", false},
        {"an entry nested up to the limit", "{\"a\":" + nested(kMaxJsonDepth - 1) + ",\"k\":{\"__type\":\"int32\",\"value\":1}}",
         true},
    };
    std::filesystem::create_directories(File(""));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case needs an empty folder; a copy left by the case before would push the next one
        // to "unreadable-2".
        std::filesystem::remove_all(File(""));
        std::filesystem::create_directories(File(""));
        WriteFile(File("general.json"), c.bytes);
        EXPECT_EQ(_storage.Keys("general.json").completed, c.readable);
        ASSERT_TRUE(_storage.Save("general.json", "b", 2));
        // The copy must exist when the file was unreadable and must not when it was readable, so a
        // sound file is never set aside.
        EXPECT_EQ(std::filesystem::exists(File("general.unreadable-1.json")), !c.readable);
        if (!c.readable) {
            EXPECT_EQ(ReadFile(File("general.unreadable-1.json")), c.bytes);
            EXPECT_EQ(ReadFile(File("general.json")), R"({"b":{"__type":"int32","value":2}})");
        }
        auto loaded = _storage.Load("general.json", "b");
        ASSERT_TRUE(loaded.completed);
        ASSERT_TRUE(loaded.value.has_value());
    }
}

TEST_F(SaveStorageTest, ReplaceWritesExactlyTheGivenKeysAndKeepCopyLeavesTheFile) {
    ASSERT_TRUE(_storage.SaveAll("g.json", {{"a", 1}, {"b", true}}));
    const std::string before = ReadFile(File("g.json"));
    EXPECT_FALSE(_storage.KeepCopy("none.json"));  // nothing to copy
    // The copy takes its name from the same numbered series as damaged files, though this file is
    // readable. The returned name is relative to the save folder.
    auto copy = _storage.KeepCopy("g.json");
    ASSERT_TRUE(copy);
    EXPECT_EQ(*copy, "g.unreadable-1.json");
    EXPECT_EQ(ReadFile(File(*copy)), before);
    EXPECT_EQ(ReadFile(File("g.json")), before);

    // Unlike Save, Replace does not merge: "a" and "b" disappear.
    ASSERT_TRUE(_storage.Replace("g.json", {{"c", "x"}}));
    EXPECT_EQ(ReadFile(File("g.json")), R"({"c":{"__type":"string","value":"x"}})");
    EXPECT_FALSE(_storage.Load("g.json", "a").value);
    // An unreadable file is moved aside first, as by Save.
    WriteFile(File("g.json"), "{broken");
    ASSERT_TRUE(_storage.Replace("g.json", {{"d", 2}}));
    // Number 1 is already taken by the copy KeepCopy made, so the broken file gets number 2.
    EXPECT_EQ(ReadFile(File("g.unreadable-2.json")), "{broken");
    EXPECT_EQ(_storage.LoadAs<std::int32_t>("g.json", "d").value, 2);
}

TEST_F(SaveStorageTest, NamesThatLeaveTheFolderAreRejected) {
    // Covers both kinds of slash, an absolute path, a leading dot and two dots in a row, even
    // inside a name such as "x..json".
    const char* names[] = {"", ".", "..", "../escape.json", "a/b.json", "/abs.json", "a\\b.json", ".hidden",
                           "x..json"};
    for (const char* n : names) {
        const std::string name = n;
        EXPECT_FALSE(_storage.Save(name, "k", 1)) << name;
        EXPECT_FALSE(_storage.Load(name, "k").completed) << name;
        EXPECT_FALSE(_storage.LoadAll(name).completed) << name;
        EXPECT_FALSE(_storage.Exists(name)) << name;
        // Delete normally succeeds for a file that is not there, so a failure here shows that the
        // name itself was refused.
        EXPECT_FALSE(_storage.Delete(name)) << name;
    }
    EXPECT_TRUE(_log.Contains("rejected file name \"../escape.json\""));
    // Looks where the names would have landed outside the save folder, in case a call reported
    // failure but still wrote.
    EXPECT_FALSE(std::filesystem::exists(_tmp.path() / "escape.json"));
    EXPECT_FALSE(std::filesystem::exists(_tmp.path() / "abs.json"));
    EXPECT_FALSE(std::filesystem::exists(File("a")));
}

TEST_F(SaveStorageTest, NoFolderFailsEverything) {
    // Built without a path and never given one through SetFolder.
    SaveStorage none;
    EXPECT_FALSE(none.Save("a.json", "k", 1));
    EXPECT_FALSE(none.Load("a.json", "k").completed);
    EXPECT_FALSE(none.DeleteAll());
    EXPECT_TRUE(_log.Contains("no save folder"));
}

// The start-up check: a folder saves cannot be written to fails with the reason
// and leaves nothing behind; a missing one is created.
TEST_F(SaveStorageTest, PrepareFolderCreatesTheFolderOrSaysWhyNot) {
    // An ordinary file serves as the obstacle, both as the folder itself and as the parent of one.
    WriteFile(_tmp.path() / "file", "x");
    struct Case {
        std::filesystem::path folder;
        const char* reason;
    } cases[] = {
        {"", "no save folder"},
        {_tmp.path() / "file", "not a folder"},
        {_tmp.path() / "file" / "below", "Not a directory"},
        {"/proc/pom", ""},
    };
    for (const Case& c : cases) {
        SaveStorage storage;
        storage.SetFolder(c.folder);
        std::string reason;
        EXPECT_FALSE(storage.PrepareFolder(reason)) << c.folder;
        EXPECT_NE(reason.find(c.reason), std::string::npos) << c.folder << ": " << reason;
        // The system supplies some of the reasons, so their wording may vary, but there must
        // always be one to show.
        EXPECT_FALSE(reason.empty()) << c.folder;
    }
    EXPECT_EQ(ReadFile(_tmp.path() / "file"), "x");

    std::string reason;
    // Neither "new" nor "pom" exists, so more than one level has to be created.
    SaveStorage fresh(_tmp.path() / "new" / "pom");
    ASSERT_TRUE(fresh.PrepareFolder(reason)) << reason;
    EXPECT_TRUE(std::filesystem::is_empty(_tmp.path() / "new" / "pom"));  // the probe is gone
}

TEST_F(SaveStorageTest, FailedWritesAreWarnings) {
    // A plain file now occupies the path of the save folder, so nothing can be written beneath it.
    WriteFile(_tmp.path() / "save", "in the way");
    EXPECT_FALSE(_storage.Save("a.json", "k", 1));
    EXPECT_TRUE(_log.Contains("warning: save: writing \"a.json\" failed")) << ::testing::PrintToString(_log.lines());
}

TEST_F(SaveStorageTest, DeleteFileAndDeleteAll) {
    ASSERT_TRUE(_storage.Save("g.json", "k", 1));
    ASSERT_TRUE(_storage.Save("h.json", "k", 2));
    ASSERT_TRUE(_storage.Delete("g.json"));
    EXPECT_FALSE(_storage.Exists("g.json"));
    EXPECT_TRUE(_storage.Delete("g.json"));  // already gone
    EXPECT_TRUE(_storage.Exists("h.json"));

    // DeleteAll has to clear subfolders as well as save files, while the save folder itself stays.
    std::filesystem::create_directories(File("sub"));
    ASSERT_TRUE(_storage.DeleteAll());
    EXPECT_TRUE(std::filesystem::is_directory(File("")));
    EXPECT_TRUE(std::filesystem::is_empty(File("")));
    EXPECT_FALSE(_storage.Exists("h.json"));
    EXPECT_FALSE(_storage.Load("h.json", "k").value);  // no stale cached map
    EXPECT_TRUE(std::filesystem::exists(_tmp.path()));
}

// A data reset: the folder is emptied and stays empty for the run; the home
// folder and its parents are never deleted.
TEST_F(SaveStorageTest, SealedStorageRefusesWritesAndHomeIsNeverDeleted) {
    ASSERT_TRUE(_storage.Save("h.json", "k", 2));
    ASSERT_TRUE(_storage.DeleteAll());
    // From here Save and Replace are refused, so late saves cannot bring deleted data back. The
    // seal lasts until SetFolder is called.
    _storage.SealWrites();
    EXPECT_FALSE(_storage.Save("h.json", "k", 3));
    EXPECT_FALSE(_storage.Replace("h.json", {{"k", 3}}));
    EXPECT_TRUE(std::filesystem::is_empty(File("")));
    EXPECT_TRUE(_log.Contains("the save data was deleted in this run"));
    // The path is the same as before; calling SetFolder is what lifts the seal, not a different
    // location.
    _storage.SetFolder(_tmp.path() / "save");
    EXPECT_TRUE(_storage.Save("h.json", "k", 4)) << "a new folder is writable again";

    // HOME points into the test's folder, so a refusal that failed deletes nothing else.
    const char* saved = std::getenv("HOME");
    // Copied because the pointer from getenv may no longer be valid once setenv has changed the
    // variable.
    const std::string previous = saved != nullptr ? saved : "";
    const std::filesystem::path h = _tmp.path() / "home" / "player";
    std::filesystem::create_directories(h);
    WriteFile(h / "keep.txt", "x");
    setenv("HOME", h.c_str(), 1);
    // The third path leads back to home by way of "..", so the guard must compare resolved paths
    // and not their spelling.
    for (const std::filesystem::path& folder : {h, h.parent_path(), h / ".." / "player"}) {
        SaveStorage storage;
        storage.SetFolder(folder);
        EXPECT_FALSE(storage.DeleteAll()) << folder;
    }
    SaveStorage below;
    below.SetFolder(h / ".local" / "share" / "pom");
    EXPECT_TRUE(below.DeleteAll()) << "the save folder below home is deleted";
    // An unset HOME has to be unset again; setting it to an empty string would leave the process
    // in a different state.
    if (saved != nullptr) {
        setenv("HOME", previous.c_str(), 1);
    } else {
        unsetenv("HOME");
    }
    EXPECT_EQ(ReadFile(h / "keep.txt"), "x");
}

TEST_F(SaveStorageTest, ChangesMadeByAnotherWriterAreSeen) {
    // Both storages read the file before the other changes it, so an answer from an outdated cache
    // would show. The file goes from {k:1} to {j:2, k:1} and then to {j:2, k:3}.
    SaveStorage other(_tmp.path() / "save");
    ASSERT_TRUE(_storage.Save("i.json", "k", 1));
    ASSERT_EQ(other.LoadAs<std::int32_t>("i.json", "k").value, 1);
    ASSERT_TRUE(other.Save("i.json", "j", 2));
    ASSERT_TRUE(_storage.Save("i.json", "k", 3));  // merges into the other's file
    EXPECT_EQ(other.LoadAll("i.json").values, (SaveStorage::ValueMap{{"j", 2}, {"k", 3}}));
}

// Needs no fixture, since it only computes paths and writes no files.
TEST(SaveStorageFolders, DefaultFolderFollowsXdgDataHome) {
    const char* oldXdg = std::getenv("XDG_DATA_HOME");
    const std::string saved = oldXdg ? oldXdg : "";
    AppFolders::SetAppName("some-game");
    ::setenv("XDG_DATA_HOME", "/x/data", 1);
    EXPECT_EQ(SaveStorage::DefaultFolder(), std::filesystem::path("/x/data/some-game"));
    ::unsetenv("XDG_DATA_HOME");
    // Without XDG_DATA_HOME the folder falls back to .local/share below HOME; the check is skipped
    // where HOME is not set.
    if (const char* home = std::getenv("HOME")) {
        EXPECT_EQ(SaveStorage::DefaultFolder(), std::filesystem::path(home) / ".local/share/some-game");
    }
    if (oldXdg) ::setenv("XDG_DATA_HOME", saved.c_str(), 1);

    SaveStorage s;
    // The stored path is the normalized one, with "b/.." removed.
    s.SetFolder("/a/b/../c");
    EXPECT_EQ(s.folder(), std::filesystem::path("/a/c"));
}

}  // namespace
}  // namespace engine
