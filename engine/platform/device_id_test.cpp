/*
 * Runs the id store against real files in a temporary folder of its own for each test. The cases
 * cover a first start, a damaged file, a path taken by something other than a file, a folder that
 * cannot be made, and the text form of the id. Two tests also go through HeadlessPlatform, to
 * check that the id it hands out is the stored one or lasts for the run, and that it stays out of
 * the log.
 */
#include "engine/core/app_folders.h"
#include "engine/platform/device_id.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <set>
#include <string>

#include "engine/core/log.h"
#include "engine/platform/headless_platform.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

class DeviceIdTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The test's name in the path keeps tests from sharing files.
        dir = fs::temp_directory_path() /
              ("pom_device_id_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        // Clears what an aborted earlier run may have left behind.
        fs::remove_all(dir);
    }
    void TearDown() override { fs::remove_all(dir); }
    // getline drops the newline, so the result compares directly with an id.
    static std::string ReadFile(const fs::path& p) {
        std::ifstream in(p);
        std::string s;
        std::getline(in, s);
        return s;
    }
    fs::path dir;
};

TEST_F(DeviceIdTest, MadeOnceAndReused) {
    // Neither level exists yet, so storing the id has to create both.
    const fs::path folder = dir / "nested" / "pom";
    // Starts filled, so the check below also proves that LoadOrCreate clears it.
    std::string error = "x";
    const std::string first = DeviceIdStore(folder.string()).LoadOrCreate(&error);
    EXPECT_TRUE(error.empty()) << error;
    EXPECT_TRUE(DeviceIdStore::IsUuid(first)) << first;
    EXPECT_EQ(ReadFile(folder / "device_id"), first);
    // A new store object has no memory of the first, so an equal id must come from the file.
    EXPECT_EQ(DeviceIdStore(folder.string()).LoadOrCreate(), first);

    // The platform reads the same id and never logs it.
    PlatformConfig cfg;
    cfg.deviceIdFolder = folder.string();
    // Capturing begins before the platform is constructed, so messages from its construction are
    // covered.
    ScopedLogCapture log;
    HeadlessPlatform p(cfg);
    EXPECT_EQ(p.deviceUniqueIdentifier(), first);
    // Equal addresses show that the getter returns a reference to one kept string.
    EXPECT_EQ(&p.deviceUniqueIdentifier(), &p.deviceUniqueIdentifier());
    EXPECT_FALSE(log.Contains(first));
}

TEST_F(DeviceIdTest, ABrokenFileIsReplaced) {
    fs::create_directories(dir);
    {
        // The inner block closes the stream, so the text is on file before the store reads it.
        std::ofstream out(dir / "device_id");
        out << "not-a-uuid\n";
    }
    const std::string id = DeviceIdStore(dir.string()).LoadOrCreate();
    EXPECT_TRUE(DeviceIdStore::IsUuid(id));
    EXPECT_EQ(ReadFile(dir / "device_id"), id);
}

// Whatever sits at the file's path, start-up gets an id at once: only a regular
// file is read, and a new id replaces anything but a folder.
TEST_F(DeviceIdTest, SomethingOtherThanAFileAtThePathNeverBlocks) {
    struct Case {
        const char* name;
        std::function<void(const fs::path&)> make;
        // Whether the new id can take that place: a rename replaces a FIFO but not a directory.
        bool stored;
    };
    const Case cases[] = {
        {"a FIFO", [](const fs::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); }, true},
        {"a folder", [](const fs::path& p) { fs::create_directories(p); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(dir);
        fs::create_directories(dir);
        c.make(dir / "device_id");
        ::alarm(30);  // a blocking open ends the test run instead of hanging it
        std::string error;
        const std::string id = DeviceIdStore(dir.string()).LoadOrCreate(&error);
        ::alarm(0);
        EXPECT_TRUE(DeviceIdStore::IsUuid(id));
        EXPECT_EQ(error.empty(), c.stored) << error;
        if (c.stored) {
            EXPECT_TRUE(fs::is_regular_file(dir / "device_id"));
            EXPECT_EQ(ReadFile(dir / "device_id"), id);
            // Masking with perms::all leaves the permission bits, which must be exactly 0600: read
            // and write for the owner, nothing for others.
            EXPECT_EQ(fs::status(dir / "device_id").permissions() & fs::perms::all,
                      fs::perms::owner_read | fs::perms::owner_write);
            EXPECT_EQ(DeviceIdStore(dir.string()).LoadOrCreate(), id);
        }
    }
}

TEST_F(DeviceIdTest, UnwritableFolderKeepsTheIdForTheRunAndSaysWhy) {
    fs::create_directories(dir);
    {
        // A folder cannot be made beneath a plain file whatever rights the user has, so this fails
        // for root too, unlike a read-only folder.
        std::ofstream out(dir / "blocker");  // a file where the folder should be
    }
    PlatformConfig cfg;
    cfg.deviceIdFolder = (dir / "blocker" / "pom").string();
    ScopedLogCapture log;
    HeadlessPlatform p(cfg);
    const std::string id = p.deviceUniqueIdentifier();
    EXPECT_TRUE(DeviceIdStore::IsUuid(id));
    // Nothing was stored, so the same answer has to come from the platform's memory.
    EXPECT_EQ(p.deviceUniqueIdentifier(), id);
    EXPECT_TRUE(log.Contains("device id kept for this run only"));
    EXPECT_FALSE(log.Contains(id));
}

TEST_F(DeviceIdTest, UuidShapeAndDefaultFolder) {
    std::uint64_t n = 0;
    const std::string zero = DeviceIdStore::MakeUuid([] { return std::uint64_t{0}; });
    // With all random bits zero, only the fixed version and variant bits remain visible.
    EXPECT_EQ(zero, "00000000-0000-4000-8000-000000000000");
    std::set<std::string> ids;
    // Each id takes two draws, so n runs from 1 to 8 and the ids are the same on every run.
    for (int i = 0; i < 4; ++i) ids.insert(DeviceIdStore::MakeUuid([&] { return ++n * 0x9E3779B97F4A7C15ull; }));
    EXPECT_EQ(ids.size(), 4u);
    for (const std::string& s : ids) EXPECT_TRUE(DeviceIdStore::IsUuid(s)) << s;
    EXPECT_FALSE(DeviceIdStore::IsUuid("0000000000000-4000-8000-0000000000000"));
    // The shape is right here; only the upper-case letters make it fail.
    EXPECT_FALSE(DeviceIdStore::IsUuid("ABCDEF00-0000-4000-8000-000000000000"));

    const char* old = std::getenv("XDG_CONFIG_HOME");
    // Copied into a string because setenv may invalidate the pointer that getenv returned.
    std::optional<std::string> saved = old ? std::optional<std::string>(old) : std::nullopt;
    setenv("XDG_CONFIG_HOME", dir.c_str(), 1);
    AppFolders::SetAppName("some-game");
    EXPECT_EQ(DeviceIdStore::DefaultFolder(), (dir / "some-game").string());
    EXPECT_EQ(DeviceIdStore().filePath(), (dir / "some-game" / "device_id").string());
    if (saved) {
        setenv("XDG_CONFIG_HOME", saved->c_str(), 1);
    } else {
        // A variable that was absent is removed again, as an empty value would not be the same
        // state.
        unsetenv("XDG_CONFIG_HOME");
    }
}

}  // namespace
}  // namespace engine
