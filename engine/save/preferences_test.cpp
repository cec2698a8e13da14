/*
 * Checks that preferences reach the disk only through Save, live apart from the save data, and
 * survive an unreadable file. The tests call SetFolder on the current folder to drop the state in
 * memory, so that the next access has to read the file again.
 */
#include "engine/core/app_folders.h"
#include "engine/save/preferences.h"

#include <gtest/gtest.h>

#include <fstream>
#include <stdlib.h>

#include "engine/core/log.h"
#include "engine/save/save_storage.h"
#include "engine/save/scoped_temp_folder.h"

namespace engine {
namespace {

// The preferences are static and outlive each test, so every test gets its own temporary folder
// and TearDown points back at the default one.
class PreferencesTest : public ::testing::Test {
protected:
    void SetUp() override { Preferences::SetFolder(_tmp.path() / "config"); }
    void TearDown() override { Preferences::SetFolder(Preferences::DefaultFolder()); }
    ScopedTempFolder _tmp;
};

TEST_F(PreferencesTest, KeysPersistOnlyAfterSave) {
    EXPECT_FALSE(Preferences::HasKey("pl_prefskey_userid"));
    EXPECT_EQ(Preferences::GetString("pl_prefskey_userid", "dflt"), "dflt");
    Preferences::SetString("pl_prefskey_userid", "abc");
    Preferences::SetString("other", "x");
    EXPECT_EQ(Preferences::GetString("pl_prefskey_userid"), "abc");

    Preferences::SetFolder(_tmp.path() / "config");  // drops the unsaved changes
    EXPECT_FALSE(Preferences::HasKey("pl_prefskey_userid"));

    Preferences::SetString("pl_prefskey_userid", "abc");
    Preferences::SetString("other", "x");
    ASSERT_TRUE(Preferences::Save());
    Preferences::SetFolder(_tmp.path() / "config");
    EXPECT_EQ(Preferences::GetString("pl_prefskey_userid"), "abc");

    // Deleting must also be saved to last. The other key shows that Save rewrites the remaining
    // entries along with the removal.
    Preferences::DeleteKey("pl_prefskey_userid");
    ASSERT_TRUE(Preferences::Save());
    Preferences::SetFolder(_tmp.path() / "config");
    EXPECT_FALSE(Preferences::HasKey("pl_prefskey_userid"));
    EXPECT_EQ(Preferences::GetString("other"), "x");
}

// The two folders are siblings under one temporary folder, so DeleteAll on "data" must not reach
// into "config".
TEST_F(PreferencesTest, SurviveDeletingAllSaveData) {
    SaveStorage save(_tmp.path() / "data");
    ASSERT_TRUE(save.Save("trn_sync_user_item.json", "resource/kanee", 10));
    Preferences::SetString("pl_prefskey_userid", "abc");
    ASSERT_TRUE(Preferences::Save());

    ASSERT_TRUE(save.DeleteAll());
    EXPECT_FALSE(save.Exists("trn_sync_user_item.json"));
    Preferences::SetFolder(_tmp.path() / "config");
    EXPECT_EQ(Preferences::GetString("pl_prefskey_userid"), "abc");
}

TEST_F(PreferencesTest, DefaultFoldersAreApart) {
    const char* oldData = std::getenv("XDG_DATA_HOME");
    const char* oldConfig = std::getenv("XDG_CONFIG_HOME");
    // The values are copied because the pointers from getenv may not stay valid once the
    // environment is changed below.
    const std::string savedData = oldData ? oldData : "", savedConfig = oldConfig ? oldConfig : "";
    ::unsetenv("XDG_DATA_HOME");
    ::unsetenv("XDG_CONFIG_HOME");
    const auto data = SaveStorage::DefaultFolder();
    const auto config = Preferences::DefaultFolder();
    if (std::getenv("HOME")) {
        EXPECT_EQ(config, std::filesystem::path(std::getenv("HOME")) / ".config" / AppFolders::appName());
        // A config folder inside the data folder would give a relative path starting with a plain
        // name. For /h/a/b and /h/.config/x it is ../../.config/x, which starts with "..". An
        // empty result means no relative path exists, so they are apart too.
        const auto rel = config.lexically_relative(data);
        EXPECT_TRUE(rel.empty() || *rel.begin() == "..") << "config folder inside " << data;
    }
    ::setenv("XDG_CONFIG_HOME", "/x/config", 1);
    EXPECT_EQ(Preferences::DefaultFolder(), std::filesystem::path("/x/config") / AppFolders::appName());
    if (oldData) ::setenv("XDG_DATA_HOME", savedData.c_str(), 1);
    // This variable was set above, so it has to be unset again if it was absent before; the data
    // variable was only removed, so restoring an old value is enough.
    if (oldConfig) {
        ::setenv("XDG_CONFIG_HOME", savedConfig.c_str(), 1);
    } else {
        ::unsetenv("XDG_CONFIG_HOME");
    }
}

// The JSON lacks its closing brace, so even the complete entry "a" must not be loaded.
TEST_F(PreferencesTest, UnreadableFileReadsEmptyAndIsKeptAside) {
    std::filesystem::create_directories(_tmp.path() / "config");
    { std::ofstream(_tmp.path() / "config" / Preferences::FileName) << "{\"a\":1"; }
    // Capturing starts before the file is first read, since the message is logged during loading.
    ScopedLogCapture log;
    Preferences::SetFolder(_tmp.path() / "config");
    EXPECT_FALSE(Preferences::HasKey("a"));
    Preferences::SetString("b", "2");
    ASSERT_TRUE(Preferences::Save());
    // The old file takes the first free number, 1 in a fresh folder, while the new content gets
    // the normal name and is read back below.
    EXPECT_TRUE(std::filesystem::exists(_tmp.path() / "config" / "preferences.unreadable-1.json"));
    EXPECT_TRUE(log.Contains("unreadable"));
    Preferences::SetFolder(_tmp.path() / "config");
    EXPECT_EQ(Preferences::GetString("b"), "2");
}

}  // namespace
}  // namespace engine
